#include "kxdebugprintf.h"

void kxDebugPrintf(const char*, ...) {}
