#include "model/zokxchunkmaterial.h"

#include <cstring>
#include <new>

#include "memory/zokxmemory.h"
#include "model/zokxmaterial.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"

namespace {
float ReadBEFloat(const uint8_t* p) {
  const uint32_t v = zokxReadBE32(p);
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
}  // namespace

zokxChunkMaterial::zokxChunkMaterial() = default;

zokxChunkMaterial::~zokxChunkMaterial() {
  for (uint32_t i = 0; textureGroups && i < groupTotal; ++i) zokxDelete(textureGroups[i].entries);
  zokxDelete(textureGroups);
}

void* zokxChunkMaterial::CreateInstance(zokxObjectTable* owner) { return ZOKX_NEW zokxMaterial(this, owner); }

uint32_t zokxChunkMaterial::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  const uint32_t headSize = version <= 96 ? 2 : version <= 98 ? 8 : 12;
  uint8_t head[12] = {};
  uint32_t got = stream->Read(head, headSize);
  if (got != headSize) return got;
  const uint16_t groups = zokxReadBE16(head);
  groupCount = static_cast<uint8_t>(groups);
  opacity = (headSize > 2 ? head[2] : 204) / 255.0f;
  materialValue = headSize > 2 ? ReadBEFloat(head + 4) : 1.0f;
  materialFlags = headSize > 8 ? zokxReadBE32(head + 8) : 0;
  for (int t = 0; t < 4; ++t) {
    uvOffsets[t][0] = uvOffsets[t][1] = 0;
    uvScales[t][0] = uvScales[t][1] = 1.0f;
  }
  paramPair[0] = paramPair[1] = paramC = paramD = 0;

  uint8_t block[16];
  for (int t = 0; t < 4; ++t) {
    if (!(materialFlags & (1u << t))) continue;
    const uint32_t n = stream->Read(block, 16);
    got += n;
    if (n != 16) return got;
    uvOffsets[t][0] = ReadBEFloat(block);
    uvOffsets[t][1] = ReadBEFloat(block + 4);
    uvScales[t][0] = ReadBEFloat(block + 8);
    uvScales[t][1] = ReadBEFloat(block + 12);
  }
  struct Optional {
    uint32_t bit, size;
    float* out;
  };
  for (const Optional& o : {Optional{4, 8, paramPair}, Optional{5, 4, &paramC}, Optional{6, 4, &paramD}}) {
    if (!(materialFlags & (1u << o.bit))) continue;
    const uint32_t n = stream->Read(block, o.size);
    got += n;
    if (n != o.size) return got;
    for (uint32_t i = 0; i < o.size / 4; ++i) o.out[i] = ReadBEFloat(block + 4 * i);
  }

  // Every group takes at least its 8-byte header.
  if (uint64_t(groups) * 8 > parser->GetRemaining()) {
    parser->Fail();
    return got;
  }
  if (groups) {
    textureGroups = static_cast<zokxMaterialTextureGroup*>(
        zokxNewArray(sizeof(zokxMaterialTextureGroup) * groups, __FILE__, __LINE__));
    if (!textureGroups) {
      parser->Fail();
      return got;
    }
    for (uint32_t i = 0; i < groups; ++i) new (&textureGroups[i]) zokxMaterialTextureGroup();
    groupTotal = groups;
  }
  for (uint32_t g = 0; g < groups; ++g) {
    const uint32_t n = stream->Read(block, 8);
    got += n;
    if (n != 8) break;
    const uint16_t entries = zokxReadBE16(block);
    zokxMaterialTextureGroup& group = textureGroups[g];
    group.entryCount = static_cast<uint8_t>(entries);
    if (!entries) continue;
    if (uint64_t(entries) * 4 > parser->GetRemaining()) {
      parser->Fail();
      return got;
    }
    group.entries =
        static_cast<zokxChunkMapEntry**>(zokxNewArray(sizeof(zokxChunkMapEntry*) * entries, __FILE__, __LINE__));
    if (!group.entries) {
      parser->Fail();
      return got;
    }
    for (uint32_t e = 0; e < entries; ++e) {
      uint8_t word[4];
      const uint32_t k = stream->Read(word, 4);
      got += k;
      if (k != 4) return got;
      group.entries[e] = parser->GetMapEntry(zokxReadBE32(word));
    }
  }
  return got;
}
