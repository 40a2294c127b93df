#include "effects/zokxchunklayerset.h"

#include "memory/zokxmemory.h"
#include "effects/zokxlayerset.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

zokxChunkLayerSet::~zokxChunkLayerSet() { zokxDelete(stringPool); }

void* zokxChunkLayerSet::CreateInstance(zokxObjectTable*) {
  return ZOKX_NEW zokxLayerSet(entry ? entry->GetName() : "", nullptr, this);
}

uint32_t zokxChunkLayerSet::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  uint8_t h[6];
  uint32_t got = stream->Read(h, 6);
  if (got != 6) return got;
  const uint32_t layers = h[0], selectors = h[1];
  poolSize = zokxReadBE16(h + 2);
  const uint16_t setOffset = zokxReadBE16(h + 4);
  if ((layers + selectors) * 8u + poolSize > parser->GetRemaining()) {
    parser->Fail();
    return got;
  }
  if (poolSize) {
    stringPool = static_cast<char*>(zokxMemAlloc(poolSize, kZokxAllocRaw, __FILE__, __LINE__));
    if (!stringPool) {
      parser->Fail();
      return got;
    }
  }
  // Every offset must name a string inside the pool; the pool's last byte
  // must end the last string (checked once the pool is read).
  bool bad = false;
  auto at = [&](uint16_t offset) -> const char* {
    if (offset >= poolSize) {
      bad = true;
      return nullptr;
    }
    return stringPool + offset;
  };
  setString = poolSize ? at(setOffset) : nullptr;
  for (uint32_t i = 0; i < layers; ++i) {
    uint8_t r[8];
    const uint32_t n = stream->Read(r, 8);
    got += n;
    if (n != 8) return got;
    layerDefs.push_back(zokxLayerDef{r[0], at(zokxReadBE16(r + 2)), at(zokxReadBE16(r + 4)),
                                     static_cast<int16_t>(zokxReadBE16(r + 6)), 1});
    if (r[0] > maxLayerId) maxLayerId = r[0];
  }
  for (uint32_t i = 0; i < selectors; ++i) {
    uint8_t r[8];
    const uint32_t n = stream->Read(r, 8);
    got += n;
    if (n != 8) return got;
    selectorDefs.push_back(
        zokxSelectorDef{r[0], at(zokxReadBE16(r + 2)), at(zokxReadBE16(r + 4)), at(zokxReadBE16(r + 6))});
    if (r[0] > maxLayerId) maxLayerId = r[0];
  }
  if (poolSize) {
    const uint32_t n = stream->Read(stringPool, poolSize);
    got += n;
    if (n != poolSize) return got;
    if (stringPool[poolSize - 1] != 0) bad = true;
  }
  if (bad) parser->Fail();
  return got;
}
