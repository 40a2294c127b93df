#include "render/zokxchunksprite.h"

#include <cstring>
#include <new>

#include "memory/zokxmemory.h"
#include "model/zokxchunkmaterial.h"
#include "model/zokxmaterial.h"
#include "effects/zokxshadermanager.h"
#include "render/zokxsprite.h"
#include "render/zokxspriteanm.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbin/zokxtgbinparser.h"
#include "tgbin/zokxbinarystream.h"
#include "zokxhash.h"

const uint8_t kZokxSpriteAnmKeyWidth[7] = {8, 8, 2, 4, 0, 2, 8};

namespace {

// Reads payload parts, refusing sizes that the rest of the file cannot hold
// (the load then fails) and remembering how much was read.
struct PayloadReader {
  zokxTgbinParser* parser;
  zokxBinaryStream* stream;
  uint32_t got = 0;
  bool failed = false;

  bool Fits(uint64_t n) {
    if (n > parser->GetRemaining()) {
      parser->Fail();
      failed = true;
    }
    return !failed;
  }
  bool Read(void* out, uint64_t n) {
    if (failed || !Fits(n)) return false;
    const uint32_t k = stream->Read(out, static_cast<uint32_t>(n));
    got += k;
    if (k != n) failed = true;
    return !failed;
  }
  bool Words(uint32_t* out, uint64_t count) {
    if (!Read(out, count * 4)) return false;
    zorxByteSwap32Array(out, static_cast<uint32_t>(count));
    return true;
  }
  // `count` elements whose stored form takes `storedBytes` of the file.
  template <class T>
  T* Alloc(uint64_t count, uint64_t storedBytes) {
    if (failed || !Fits(storedBytes)) return nullptr;
    void* p = zokxNewArray(sizeof(T) * (count ? count : 1), __FILE__, __LINE__);
    if (!p) {
      parser->Fail();
      failed = true;
    }
    return static_cast<T*>(p);
  }
};

uint16_t Be16(const uint8_t* p) { return zokxReadBE16(p); }

}  // namespace

// ---- sprite ----

zokxChunkSprite::~zokxChunkSprite() {
  for (uint32_t i = 0; parts && i < partCount; ++i) {
    zokxDelete(parts[i].entriesU);
    zokxDelete(parts[i].entriesV);
  }
  zokxDelete(parts);
  zokxDelete(points);
  zokxDelete(textureEntries);
}

void* zokxChunkSprite::CreateInstance(zokxObjectTable*) {
  zokxSprite* s = ZOKX_NEW zokxSprite();
  if (s) s->SetChunk(this);
  return s;
}

uint32_t zokxChunkSprite::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) {
  PayloadReader r{parser, stream};
  uint8_t head[10] = {};
  if (!r.Read(head, 6)) return r.got;
  const uint16_t nParts = Be16(head), nPoints = Be16(head + 2), nTextures = Be16(head + 4);
  if (version >= 112) {
    if (!r.Read(head + 6, 4)) return r.got;
    spriteWidth = static_cast<int16_t>(Be16(head + 6));
    spriteHeight = static_cast<int16_t>(Be16(head + 8));
  }
  parts = r.Alloc<zokxSpritePart>(nParts, uint64_t(nParts) * 28);
  if (!parts) return r.got;
  for (uint32_t i = 0; i < nParts; ++i) new (&parts[i]) zokxSpritePart{};
  partCount = nParts;
  for (uint32_t i = 0; i < nParts; ++i) {
    uint8_t rec[28];
    if (!r.Read(rec, 28)) return r.got;
    zokxSpritePart& p = parts[i];
    p.value = zokxReadBE32(rec);
    p.countU = rec[4];
    p.countV = rec[5];
    p.stored[0] = rec[6];
    p.stored[1] = rec[7];
    for (int k = 0; k < 8; ++k) p.values[k] = Be16(rec + 8 + 2 * k);
    p.value2 = zokxReadBE32(rec + 24);
    for (int list = 0; list < 2; ++list) {
      const uint8_t n = list ? p.countV : p.countU;
      if (!n) continue;
      auto* e = r.Alloc<uint16_t[2]>(n, uint64_t(n) * 4);
      if (!e) return r.got;
      (list ? p.entriesV : p.entriesU) = e;
      if (!r.Read(e, uint64_t(n) * 4)) return r.got;
      zokxByteSwap16Array(e, 2u * n);
    }
  }
  points = r.Alloc<int16_t[2]>(nPoints, uint64_t(nPoints) * 4);
  if (!points || !r.Read(points, uint64_t(nPoints) * 4)) return r.got;
  zokxByteSwap16Array(points, 2u * nPoints);
  pointCount = nPoints;
  int16_t maxX = -32768, maxY = -32768, minX = 32767, minY = 32767;
  for (uint32_t i = 0; i < nPoints; ++i) {
    if (points[i][0] > maxX) maxX = points[i][0];
    if (points[i][0] < minX) minX = points[i][0];
    if (points[i][1] > maxY) maxY = points[i][1];
    if (points[i][1] < minY) minY = points[i][1];
  }
  pointsWidth = static_cast<int16_t>(maxX - minX);
  pointsHeight = static_cast<int16_t>(maxY - minY);
  textureEntries = r.Alloc<zokxChunkMapEntry*>(nTextures, uint64_t(nTextures) * 4);
  if (!textureEntries) return r.got;
  for (uint32_t i = 0; i < nTextures; ++i) {
    uint32_t index;
    if (!r.Words(&index, 1)) return r.got;
    textureEntries[i] = parser->GetMapEntry(index);
  }
  textureCount = nTextures;
  return r.got;
}

// ---- sprite animation ----

zokxChunkSpriteAnm::~zokxChunkSpriteAnm() {
  zokxDelete(tracks);
  zokxDelete(trackData);
}

void* zokxChunkSpriteAnm::CreateInstance(zokxObjectTable*) { return ZOKX_NEW zokxSpriteAnm(this); }

uint32_t zokxChunkSpriteAnm::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  PayloadReader r{parser, stream};
  uint8_t head[12];
  if (!r.Read(head, 12)) return r.got;
  const uint32_t k = zokxReadBE32(head);
  spriteEntry = parser->GetMapEntry(zokxReadBE32(head + 4));
  anmValue = Be16(head + 8);
  const uint16_t d = Be16(head + 10);
  // Every track takes at least its 4-byte head in the data.
  if (uint64_t(k) * 4 > d) {
    parser->Fail();
    return r.got;
  }
  tracks = r.Alloc<zokxSpriteAnmTrack>(k, 0);
  trackData = r.Alloc<uint8_t>(d, d);
  if (!tracks || !trackData || !r.Read(trackData, d)) return r.got;
  for (uint32_t i = 0; i < k; ++i) new (&tracks[i]) zokxSpriteAnmTrack();
  trackCount = k;
  trackDataSize = d;

  // The walk: a block whose keys would leave the data ends it.
  int32_t largest = 0;
  uint32_t at = 0;
  for (uint32_t t = 0; t < k; ++t) {
    at = (at + 3) & ~3u;
    if (at + 4 > d) break;
    uint8_t* p = trackData + at;
    zokxByteSwap16Array(p, 2);
    uint16_t flags;
    std::memcpy(&tracks[t].partId, p, 2);
    std::memcpy(&flags, p + 2, 2);
    at += 4;
    bool stop = false;
    for (int bit = 0; bit < 7 && !stop; ++bit) {
      const uint32_t width = kZokxSpriteAnmKeyWidth[bit];
      if (!width || !(flags & (1u << bit))) continue;
      at = (at + 3) & ~3u;
      if (at + 4 > d) {
        stop = true;
        break;
      }
      zorxByteSwap32Array(trackData + at, 1);
      int32_t n;
      std::memcpy(&n, trackData + at, 4);
      const uint64_t bytes = (uint64_t(n) + 1) * width;
      if (n < 0 || at + 4 + bytes > d) {
        stop = true;
        break;
      }
      uint8_t* keys = trackData + at + 4;
      if (width == 2)
        zokxByteSwap16Array(keys, static_cast<uint32_t>(n + 1));
      else
        zorxByteSwap32Array(keys, static_cast<uint32_t>(bytes / 4));
      tracks[t].slots[bit] = {n, keys};
      if (n > largest) largest = n;
      at += 4 + static_cast<uint32_t>(bytes);
    }
    if (stop) break;
  }
  length = static_cast<uint32_t>(largest) * 100;
  return r.got;
}

// ---- second sprite format ----

zokxChunkSprite2::~zokxChunkSprite2() {
  for (Group* g : groups) zokxDestroy(g);
  for (zokxMaterial* m : materials) zokxDestroy(m);
}

uint32_t zokxChunkSprite2::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  PayloadReader r{parser, stream};
  uint32_t w[3];
  if (!r.Words(w, 3)) return r.got;
  sprite2Value = w[0];
  sprite2Value2 = w[1];
  if (!r.Fits(uint64_t(w[2]) * 36)) return r.got;
  for (uint32_t i = 0; i < w[2]; ++i) {
    MaterialRecord m;
    if (!r.Read(&m, 36)) return r.got;
    m.shaderWord = zorxByteSwap32(m.shaderWord);
    materialRecords.push_back(m);
  }
  uint8_t block[40];
  if (!r.Read(block, 40)) return r.got;
  std::memcpy(blockName, block, 32);
  blockCount = zokxReadBE32(block + 32);
  blockValue = zokxReadBE32(block + 36);
  if (!r.Fits(uint64_t(blockCount) * 4)) return r.got;
  blockValues.resize(blockCount);
  if (!r.Words(blockValues.data(), blockCount)) return r.got;
  uint32_t groupCount;
  if (!r.Words(&groupCount, 1) || !r.Fits(uint64_t(groupCount) * 88)) return r.got;
  for (uint32_t g = 0; g < groupCount; ++g) {
    Group* group = ZOKX_NEW Group();
    if (!group || !r.Read(group->header, 88)) {
      zokxDestroy(group);
      return r.got;
    }
    uint8_t* h = group->header;
    for (uint32_t o : {32u, 36u, 40u, 44u, 48u, 52u, 56u, 60u, 64u, 68u, 72u, 76u, 80u, 84u})
      zorxByteSwap32Array(h + o, 1);
    std::memcpy(&group->vertexCount, h + 32, 4);
    std::memcpy(&group->layerCount, h + 36, 4);
    std::memcpy(&group->extraCount, h + 40, 4);
    const uint64_t nv = group->vertexCount, nc = uint64_t(group->layerCount) * nv, ne = group->extraCount;
    if (!r.Fits(nv * 48 + nc * 8 + ne * 16)) {
      zokxDestroy(group);
      return r.got;
    }
    group->vertices.resize(nv * 48);
    group->coords.resize(nc * 2);
    group->extras.resize(ne * 4);
    bool ok = r.Read(group->vertices.data(), nv * 48);
    for (uint64_t v = 0; ok && v < nv; ++v) {
      uint8_t* rec = group->vertices.data() + v * 48;
      zokxByteSwapVector3(rec);
      zokxByteSwapVector3(rec + 12);
      zokxByteSwapVector4(rec + 32);
    }
    ok = ok && r.Words(group->coords.data(), nc * 2) && r.Words(group->extras.data(), ne * 4);
    if (!ok) {
      zokxDestroy(group);
      return r.got;
    }
    groups.push_back(group);
  }
  return r.got;
}

void zokxChunkSprite2::PostLoad(zokxTgbinParser* parser) {
  zokxShaderManager* shaders = zokxShaderManager::Get();
  zokxTgbinDocument* doc = parser ? parser->GetDocument() : nullptr;
  if (!shaders || !doc) return;
  for (const MaterialRecord& m : materialRecords) {
    char name[33];
    std::memcpy(name, m.name, 32);
    name[32] = '\0';
    zokxChunkKey key = zokxChunkKey::Make(name);
    auto* material = static_cast<zokxChunkMaterial*>(zokxTgbinDocument::FindChunk(doc, &zokxChunkTypeMaterial, key));
    if (!material) continue;
    if (material->textureGroups && material->groupTotal) {
      zokxMaterialTextureGroup& g = material->textureGroups[0];
      g.shaderId = m.shaderWord & ~0x03000000u;
      g.shaderEntry = static_cast<uint32_t>(shaders->GetEntryIndex(g.shaderId));
      g.shaderFlags = static_cast<uint8_t>((m.shaderWord >> 24) & 0xF);
    }
    if (auto* object = static_cast<zokxMaterial*>(material->CreateInstance(nullptr))) materials.push_back(object);
  }
}

// ---- second sprite format's animation ----

zokxChunkSprite2Anm::~zokxChunkSprite2Anm() {
  for (Track* t : anmTracks) zokxDestroy(t);
  for (Curve* c : anmCurves) zokxDestroy(c);
}

uint32_t zokxChunkSprite2Anm::Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t) {
  PayloadReader r{parser, stream};
  uint8_t head[8];
  if (!r.Read(head, 8)) return r.got;
  std::memcpy(headerStored, head, 4);
  headerValue = zokxReadBE32(head + 4);
  uint32_t c[4];
  if (!r.Words(c, 4)) return r.got;
  trackCount = c[0];
  curveCount = c[1];
  value3 = c[2];
  value4 = c[3];
  if (!r.Fits(uint64_t(trackCount) * 52 + uint64_t(curveCount) * 8)) return r.got;
  for (uint32_t t = 0; t < trackCount; ++t) {
    Track* track = ZOKX_NEW Track();
    bool ok = track && r.Words(track->counts, 5) && r.Read(track->stored, 32);
    for (int k = 0; ok && k < 4; ++k) {
      const uint64_t n = uint64_t(track->counts[k]) * 2;
      ok = r.Fits(n * 4);
      if (ok) {
        track->keys[k].resize(n);
        ok = r.Words(track->keys[k].data(), n);
      }
    }
    ok = ok && r.Fits(uint64_t(track->counts[4]) * 8);
    for (uint32_t s = 0; ok && s < track->counts[4]; ++s) {
      uint32_t sub[2];
      ok = r.Words(sub, 2) && r.Fits(uint64_t(sub[1]) * 8);
      if (!ok) break;
      Track::SubTrack st;
      st.value = sub[0];
      st.keys.resize(uint64_t(sub[1]) * 2);
      ok = r.Words(st.keys.data(), uint64_t(sub[1]) * 2);
      if (ok) track->subTracks.push_back(std::move(st));
    }
    if (!ok) {
      zokxDestroy(track);
      return r.got;
    }
    anmTracks.push_back(track);
  }
  for (uint32_t i = 0; i < curveCount; ++i) {
    Curve* curve = ZOKX_NEW Curve();
    uint32_t w[2];
    bool ok = curve && r.Words(w, 2) && r.Fits(uint64_t(w[0]) * 36);
    if (ok) curve->value = w[1];
    for (uint32_t e = 0; ok && e < w[0]; ++e) {
      CurveEntry entry;
      uint32_t m;
      ok = r.Read(entry.name, 32) && r.Words(&m, 1) && r.Fits(uint64_t(m) * 8);
      if (!ok) break;
      entry.keys.resize(uint64_t(m) * 2);
      ok = r.Words(entry.keys.data(), uint64_t(m) * 2);
      if (ok) curve->entries.push_back(std::move(entry));
    }
    if (!ok) {
      zokxDestroy(curve);
      return r.got;
    }
    anmCurves.push_back(curve);
  }
  return r.got;
}
