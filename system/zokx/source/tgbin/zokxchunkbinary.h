// The generic payload chunk: a sized block of bytes, read by game code after
// finding the chunk by name. Its payload follows the container's scrambling.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"

class zokxChunkBinary : public zokxChunk {
 public:
  ~zokxChunkBinary() override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  uint8_t* data = nullptr;
  uint32_t dataSize = 0;
};
