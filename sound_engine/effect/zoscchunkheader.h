// The header of one interchange-file chunk: a four-character identifier, a
// 32-bit size (little-endian in RIFF files, big-endian in "PLVQ" and FORM
// files), the payload and a pad byte after an odd size. The containers
// "RIFF", "PLVQ", "FORM" and "LIST" answer their form type and a size of 4
// and are entered rather than skipped.
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

constexpr zoscResult kZoscChunkPastEnd = 0x80000001;  // the chunk runs past the bytes
constexpr zoscResult kZoscChunkNoId = 0x80000002;     // fewer than 4 bytes
constexpr zoscResult kZoscChunkNoSize = 0x80000003;   // fewer than 8 bytes

// Fills id, size and consumed (the bytes to the next chunk, never more than
// `available`). A chunk whose pad byte is the only thing missing ends the
// walk with 0 and consumed = available.
zoscResult zoscReadChunkHeader(const void* data, uint32_t available, uint32_t littleEndian, uint32_t* id,
                               uint32_t* size, uint32_t* consumed);
