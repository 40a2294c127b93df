// The layer-set chunk: the render layers and layer selectors of a screen as
// two lists over a string pool. CreateInstance builds a zokxLayerSet.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"
#include "std/zokxvector.h"

struct zokxLayerDef {
  uint8_t id;
  const char* name;
  const char* kindName;
  int16_t sortKey;
  uint32_t one;
};

struct zokxSelectorDef {
  uint8_t id;
  const char* name;
  const char* kindName;
  const char* third;
};

class zokxChunkLayerSet : public zokxChunk {
 public:
  ~zokxChunkLayerSet() override;
  void* CreateInstance(zokxObjectTable* owner) override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  zokxVector<zokxLayerDef> layerDefs;
  zokxVector<zokxSelectorDef> selectorDefs;
  uint8_t maxLayerId = 0;
  uint16_t poolSize = 0;
  const char* setString = nullptr;
  char* stringPool = nullptr;
};
