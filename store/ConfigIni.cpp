#include "store/ConfigIni.h"
