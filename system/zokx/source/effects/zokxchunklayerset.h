// The layer-set chunk: the render layers and layer selectors of a screen as
// two lists over a string pool, read into a render layer table (every row
// with thread flag 1). CreateInstance builds a zokxLayerSet named after the
// chunk from that table.
#pragma once

#include <cstdint>

#include "effects/zokxrenderlayertable.h"
#include "tgbin/zokxchunk.h"

class zokxChunkLayerSet : public zokxChunk {
 public:
  ~zokxChunkLayerSet() override;
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  zokxRenderLayerTable table;
  uint8_t maxLayerId = 0;
  uint16_t poolSize = 0;
  const char* setString = nullptr;
  char* stringPool = nullptr;
};
