// The texture chunk: one texture container whose textures get ids from the
// texture id manager and GPU textures through the texture services while
// the chunk loads. Materials, sprites, fonts and models refer to the
// textures by id.
#pragma once

#include <cstdint>

#include "tgbin/zokxchunk.h"

class zokxChunkTexture : public zokxChunk {
 public:
  zokxChunkTexture() = default;
  ~zokxChunkTexture() override;

  // Payload: 12-byte header (byte 0, u16 values at 2 and 4, container size
  // at 8), then the container.
  uint32_t Load(zokxTgbinParser* parser, zokxBinaryStream* stream, uint16_t version) override;

  // Shows texture `index` of the container under the base id (texture
  // pattern animation); false when the bridge refuses or the index leaves
  // the sub-index byte.
  bool SetIndex(uint32_t index);
  // Shows the texture under the id `delta` further on as well (its colour
  // variation shifted: a model whose pattern asks for that variation draws
  // this one); false when the bridge refuses or the id would leave the
  // sub-index byte.
  bool ShiftColour(int32_t delta);

  uint32_t GetId() const { return currentId; }
  uint32_t GetBaseId() const { return baseId; }
  uint8_t GetTextureCount() const { return textureCount; }

  uint8_t headerByte = 0;
  uint16_t headerValue2 = 0;
  uint16_t headerValue4 = 0;
  uint8_t textureCount = 0;
  uint32_t currentId = 0;
  uint32_t currentIndex = 0;
  uint32_t baseId = 0;
  uint32_t containerSize = 0;
  uint8_t* ownedBuffer = nullptr;  // null for loaded textures
  uint32_t registered = 0;
  uint8_t documentTextureFlags = 0;
};

// The name of the cel-shading texture chunk, whose texture always has id
// 0x10000001.
extern const char kZokxCelShadeTextureName[];  // "celshade"
