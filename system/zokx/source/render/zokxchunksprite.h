// Sprite chunks: sprite parts over a shared point table with their textures,
// keyed tracks per sprite part, and the second sprite format (materials,
// named blocks, vertex groups) with its two lists of keyed tracks.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"
#include "std/zokxvector.h"

// One sprite part: the 28 stored bytes (swapped) and its two entry lists.
struct zokxSpritePart {
  uint32_t value;
  uint8_t countU;
  uint8_t countV;
  uint8_t stored[2];
  uint16_t values[8];
  uint32_t value2;
  uint16_t (*entriesU)[2];
  uint16_t (*entriesV)[2];
};

class zokxChunkSprite : public zokxChunk {
 public:
  ~zokxChunkSprite() override;
  // A zokxSprite bound to this chunk.
  void* CreateInstance(zokxObjectTable* owner) override;
  // Counts; from version 112 the sprite size; parts with their entry lists;
  // the point table; the texture chunk indices.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  zokxSpritePart* parts = nullptr;
  int16_t (*points)[2] = nullptr;
  zokxChunkMapEntry** textureEntries = nullptr;
  uint16_t partCount = 0;
  uint16_t pointCount = 0;
  uint16_t textureCount = 0;
  int16_t pointsWidth = 0;
  int16_t pointsHeight = 0;
  int16_t spriteWidth = 0;
  int16_t spriteHeight = 0;
};

// A track of a sprite animation: per key slot (block bit 0-6, slot 4
// unused) the last key index and the first key in the track data.
struct zokxSpriteAnmTrack {
  uint16_t partId = 0;
  struct Slot {
    int32_t lastKey = 0;
    const uint8_t* keys = nullptr;
  } slots[7];
};

class zokxChunkSpriteAnm : public zokxChunk {
 public:
  ~zokxChunkSpriteAnm() override;
  // A zokxSpriteAnm bound to this chunk.
  void* CreateInstance(zokxObjectTable* owner) override;
  // 12-byte header {track count, sprite chunk index, anm value, data size},
  // then the track data, swapped in place. The walk stays inside the data.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  uint8_t* trackData = nullptr;
  uint32_t trackDataSize = 0;
  zokxChunkMapEntry* spriteEntry = nullptr;
  zokxSpriteAnmTrack* tracks = nullptr;
  uint32_t trackCount = 0;
  uint16_t anmValue = 0;
  uint32_t length = 0;
};

// Key widths of the sprite animation's block bits (0: no block).
extern const uint8_t kZokxSpriteAnmKeyWidth[7];

class zokxMaterial;

class zokxChunkSprite2 : public zokxChunk {
 public:
  ~zokxChunkSprite2() override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;
  // Gives the named material chunks their shader and builds their
  // materials; nothing without a shader manager.
  void PostLoad(zokxTgbinParser* parser) override;

  struct MaterialRecord {
    char name[32];
    uint32_t shaderWord;
  };
  struct Group {
    uint8_t header[88];  // the listed words swapped
    uint32_t vertexCount, layerCount, extraCount;
    zokxVector<uint8_t> vertices;  // vertexCount x 48 bytes, swapped
    zokxVector<uint32_t> coords;   // layerCount x vertexCount x 2 words
    zokxVector<uint32_t> extras;   // extraCount x 4 words
  };

  uint32_t sprite2Value = 0;
  uint32_t sprite2Value2 = 0;
  zokxVector<MaterialRecord> materialRecords;
  char blockName[32] = {};
  zokxVector<uint32_t> blockValues;
  uint32_t blockCount = 0;
  uint32_t blockValue = 0;
  zokxVector<Group*> groups;
  zokxVector<zokxMaterial*> materials;
};

class zokxChunkSprite2Anm : public zokxChunk {
 public:
  ~zokxChunkSprite2Anm() override;
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  struct Track {
    uint32_t counts[5];
    uint8_t stored[32];
    zokxVector<uint32_t> keys[4];  // c0, c1, c2 {u32, f32}, c3 {u32, u32}: two words a key
    struct SubTrack {
      uint32_t value;
      zokxVector<uint32_t> keys;
    };
    zokxVector<SubTrack> subTracks;
  };
  struct CurveEntry {
    char name[32];
    zokxVector<uint32_t> keys;
  };
  struct Curve {
    uint32_t value;
    zokxVector<CurveEntry> entries;
  };

  uint8_t headerStored[4] = {};
  uint32_t headerValue = 0;
  uint32_t trackCount = 0;
  uint32_t curveCount = 0;
  uint32_t value3 = 0;
  uint32_t value4 = 0;
  zokxVector<Track*> anmTracks;
  zokxVector<Curve*> anmCurves;
};
