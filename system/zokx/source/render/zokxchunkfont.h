// The font chunk: a bitmap font's glyph table and its texture container,
// which becomes a GPU texture while the chunk loads; and the nub chunk, an
// opaque block of bytes for its users.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"

// The glyph table bound for drawing, with the texture index of its texture.
struct zokxFontBinding {
  const uint8_t* glyphTable = nullptr;
  int32_t textureIndex = -1;

  // Swaps a big-endian table of `size` bytes in place (unless the bridge
  // says glyph tables are already native) and binds it. The table must
  // hold its header and all the glyph records its count announces; -1 and
  // no binding otherwise, 0 on success.
  static int32_t Bind(zokxFontBinding* binding, uint8_t* table, uint32_t size);
  // Frees the GPU textures of the binding's texture index.
  static void Release(zokxFontBinding* binding);
};

class zokxChunkFont : public zokxChunk {
 public:
  zokxChunkFont() = default;
  ~zokxChunkFont() override;
  // Payload: {glyph table size A, container size B}, A bytes of glyph
  // table, B bytes of texture container.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  uint8_t* glyphTable = nullptr;
  uint32_t glyphTableSize = 0;
  zokxFontBinding fontBinding;
  float halfSize = 0;
  float sizeA = 0;
  float sizeB = 0;
  float sizeC = 0;
  int32_t textureIndex = -1;
  int32_t fontValue = -1;
  uint32_t textureHandle = 0;
};

class zokxChunkNub : public zokxChunk {
 public:
  ~zokxChunkNub() override;
  // Payload: u32 size N, then N bytes kept as they stand.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  uint8_t* nubData = nullptr;
  uint32_t nubSize = 0;
};
