// Result codes of the sound engine: 0 for success, the high bit set for a
// failure. The values are part of the client interface.
#pragma once

#include <cstdint>

using zoscResult = uint32_t;

constexpr zoscResult kZoscOk = 0x00000000;
constexpr zoscResult kZoscAlreadyInitialized = 0x80000001;
constexpr zoscResult kZoscShutDown = 0x80000002;
constexpr zoscResult kZoscNotInitialized = 0x80000003;
constexpr zoscResult kZoscOutOfMemory = 0x80000004;
constexpr zoscResult kZoscNullPointer = 0x80000005;
constexpr zoscResult kZoscOutOfRange = 0x80000006;
constexpr zoscResult kZoscQueueFull = 0x80000007;
constexpr zoscResult kZoscUnknownCommand = 0x80000008;
constexpr zoscResult kZoscOutputFailed = 0x8000000d;
constexpr zoscResult kZoscNotFound = 0x80000011;
constexpr zoscResult kZoscUnsupported = 0x80000013;
constexpr zoscResult kZoscRefused = 0x80000014;
constexpr zoscResult kZoscUnknownSource = 0x80000015;
constexpr zoscResult kZoscBadRecord = 0x80000016;
constexpr zoscResult kZoscInvalidHandle = 0x80000019;
constexpr zoscResult kZoscNotAHandle = 0x80000020;
constexpr zoscResult kZoscAlreadyPresent = 0x80000021;
constexpr zoscResult kZoscTableFull = 0x80000024;
