#include "renderbridge/zorxbridgeflags.h"

std::atomic<uint32_t> zorxBridgeFlags{0};
