// The generic payload chunk: a sized block of bytes, read by game code after
// finding the chunk by name. Its payload follows the container's scrambling.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"

class zokxChunkBinary : public zokxChunk {
 public:
  ~zokxChunkBinary() override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // A payload read in place lies in memory its document keeps; this moves it
  // into memory of the chunk's own (current heap). False when that memory
  // cannot be had.
  bool OwnPayload();

  uint8_t* data = nullptr;
  uint32_t dataSize = 0;

 private:
  bool inPlace_ = false;  // `data` lies in the document's load memory
};
