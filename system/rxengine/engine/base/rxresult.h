#pragma once
// 32-bit results of render-engine operations: 0 (or positive) is success.

#include <cstdint>

using rxResult = std::uint32_t;

constexpr rxResult kRxOk = 0;
constexpr rxResult kRxFail = 0x80000000u;               // any failure
constexpr rxResult kRxErrorGeneric = 0x80000001u;       // failure or not supported on the platform layer
constexpr rxResult kRxErrorFileAccess = 0x80010000u;    // a loader could not open or read its file
constexpr rxResult kRxErrorNotFound = 0x80010003u;      // file or path not found
constexpr rxResult kRxErrorNotOpen = 0x80010005u;       // the file object has no open file
constexpr rxResult kRxErrorCannotOpen = 0x80010006u;    // the platform failed to open the item
constexpr rxResult kRxErrorSharing = 0x80010007u;       // sharing or lock violation
constexpr rxResult kRxErrorExists = 0x80010008u;        // the item already exists
constexpr rxResult kRxErrorDeviceCreate = 0x80010010u;  // the graphics device cannot be created

constexpr bool rxSucceeded(rxResult r) { return (r & 0x80000000u) == 0; }
constexpr bool rxFailed(rxResult r) { return (r & 0x80000000u) != 0; }
