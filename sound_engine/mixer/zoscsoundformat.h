// Sound data identification: which codec decodes a block of sound data, the
// basic figures of a sound read from its first bytes, the in-place
// unscrambling of the engine's scrambled chunk files, and the two chunk
// finders of a bank's external data block. Nothing here allocates or keeps
// state, and nothing reads past the byte count it is given: a field that
// lies beyond the available bytes counts as absent.
#pragma once

#include <cstdint>

#include "core/zoscfourcc.h"
#include "core/zoscresult.h"

constexpr zoscResult kZoscFormatNullArgument = 0x80000001;
constexpr zoscResult kZoscFormatUnknown = 0x80000002;
constexpr zoscResult kZoscFormatTruncated = 0x80000004;
constexpr zoscResult kZoscFormatUnidentified = 0x80000005;
constexpr zoscResult kZoscFormatNotScrambled = 0x80000006;

// The mask of the scrambled chunk files. The two scrambled magics are the
// little-endian "RIFF" and big-endian "RIFX" first words under the mask.
constexpr uint32_t kZoscScrambleMask = 0x6C3A95E7;
constexpr uint32_t kZoscScrambledMagicLe = zoscFourCC("RIFF") ^ kZoscScrambleMask;
constexpr uint32_t kZoscScrambledMagicBe = zoscFourCC("RIFX") ^ kZoscScrambleMask;

struct zoscSoundFormatInfo {
  uint32_t codecId;
  uint32_t frames;
  uint32_t channels;
  uint32_t sampleRate;
  uint32_t loopStart;
  uint32_t loopEnd;
  // Bits per sample for RIFF data, the header word at 28 of "COPS"/"OPUS".
  uint32_t extra;
};

// 0 with the codec id; 0x80000001 for a null out or data; 0x80000004 when
// fewer than 12 bytes are available (out untouched) or when a RIFF file shows
// no usable chunk within them (id 0); 0x80000002 when nothing matches (id 0).
zoscResult zoscIdentifySound(const void* data, uint32_t available, uint32_t* outId);

// Identifies the data and fills the record by its id; 0x80000005 when no id
// results (null data included). The reserved argument is not read.
zoscResult zoscGetSoundFormatInfo(const void* data, uint32_t available, uint32_t reserved, zoscSoundFormatInfo* out);
// The same, 0x80000001 for a null out first.
zoscResult zoscGetSoundFormatInfoChecked(const void* data, uint32_t available, zoscSoundFormatInfo* out);

// Unscrambles a scrambled chunk file in place. 0; 0x80000001 for a null
// buffer; 0x80000006 when the data is not scrambled (left as it is);
// 0x80000004 for a size of 11 or less, a usable length of 12 or less, no
// data chunk, or a chunk that runs past the buffer or is larger than the
// data payload (the work then stays inside the buffer and the payload).
zoscResult zoscUnscrambleChunkFile(void* buffer, uint32_t size);

// The first "PACK", respectively "ADOF", chunk (its header) of a bank's
// external data block of `size` bytes; the chunks start at offset 12.
// 0x80000002 at an unknown chunk id, a header past the block, or when the
// walk ends without one; 0x80000001 for null arguments.
zoscResult zoscFindBankPackChunk(const void* block, uint32_t size, const uint8_t** outChunk);
zoscResult zoscFindBankOffsetChunk(const void* block, uint32_t size, const uint8_t** outChunk);
