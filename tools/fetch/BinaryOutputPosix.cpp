#include "BinaryOutput.h"

// The standard streams carry bytes unchanged here already.
void UseBinaryOutput() { }
