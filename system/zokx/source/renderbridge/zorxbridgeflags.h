#pragma once
// The render bridge's process-wide option word. The engine start sets it to 7.
//   bit 0: model and texture data arrive in the machine's byte order (no
//          pixel reversal, texture containers read without reversal);
//   bit 2: passed to texture lookups.

#include <atomic>
#include <cstdint>

extern std::atomic<uint32_t> zorxBridgeFlags;

constexpr uint32_t kZorxNativeByteOrder = 1;
constexpr uint32_t kZorxTextureLookupFlag = 4;
