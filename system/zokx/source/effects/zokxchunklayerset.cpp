#include "effects/zokxchunklayerset.h"

#include "memory/zokxmemory.h"
#include "effects/zokxlayerset.h"
#include "std/zokxvector.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

zokxChunkLayerSet::~zokxChunkLayerSet() { zokxDelete(stringPool); }

void* zokxChunkLayerSet::CreateInstance(zokxObjectTable*) {
  return ZOKX_NEW zokxLayerSet(entry ? entry->GetName() : "", nullptr, &table);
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
  // must end the last string. The records are read before the pool, so the
  // table is filled once the pool is in.
  struct Record {
    uint8_t id;
    uint16_t a, b, c;
  };
  zokxVector<Record> records;
  for (uint32_t i = 0; i < layers + selectors; ++i) {
    uint8_t r[8];
    const uint32_t n = stream->Read(r, 8);
    got += n;
    if (n != 8) return got;
    records.push_back(Record{r[0], zokxReadBE16(r + 2), zokxReadBE16(r + 4), zokxReadBE16(r + 6)});
    if (r[0] > maxLayerId) maxLayerId = r[0];
  }
  if (poolSize) {
    const uint32_t n = stream->Read(stringPool, poolSize);
    got += n;
    if (n != poolSize) return got;
  }
  bool bad = poolSize == 0 ? layers + selectors != 0 : stringPool[poolSize - 1] != 0;
  auto at = [&](uint16_t offset) -> const char* {
    if (offset >= poolSize) {
      bad = true;
      return nullptr;
    }
    return stringPool + offset;
  };
  setString = poolSize ? at(setOffset) : nullptr;
  for (uint32_t i = 0; i < records.size() && !bad; ++i) {
    const Record& r = records[i];
    if (i < layers) {
      const char* name = at(r.a);
      const char* kind = at(r.b);
      if (!bad) table.AddLayer(kind, name, r.id, static_cast<int16_t>(r.c), 1);
    } else {
      const char* name = at(r.a);
      const char* kind = at(r.b);
      const char* option = at(r.c);
      if (!bad) table.AddSelectRule(kind, name, r.id, option);
    }
  }
  if (bad) table.Clear();
  if (bad) parser->Fail();
  return got;
}
