#include "queries/FormOperations.h"
