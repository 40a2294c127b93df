#pragma once
// The buttons that went down this frame on everything a player may press at
// boot: input devices 0-7 read for the system's input owner, both keyboard
// records and the pointer buttons.

#include <cstdint>

uint32_t kxReadBootTriggers();
