#include "render/zokxsprite.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "render/zokxchunksprite.h"

zokxSprite::zokxSprite() { Reset(); }

zokxSprite::~zokxSprite() { FreeArrays(); }

void zokxSprite::Reset() {
  size[0] = size[1] = size[2] = 0;
  scale[0] = scale[1] = 1.0f;
  offset[0] = offset[1] = 0;
  colour[0] = colour[1] = colour[2] = colour[3] = 1.0f;
  colourExtra = 0;
  value1 = 15968;
  value2 = 0;
  dirty = 1;
}

void zokxSprite::FreeArrays() {
  PushHeap();
  zokxDelete(parts_);
  zokxDelete(points_);
  PopHeap();
  parts_ = nullptr;
  points_ = nullptr;
  partCount_ = pointCount_ = 0;
}

void zokxSprite::SetChunk(zokxChunkSprite* chunk) {
  if (!chunk || chunk == chunk_) return;
  chunk_ = chunk;
  FreeArrays();
  PushHeap();
  if (chunk->partCount) {
    parts_ = static_cast<Part*>(zokxNewArray(sizeof(Part) * chunk->partCount, __FILE__, __LINE__));
    if (parts_) {
      partCount_ = chunk->partCount;
      for (uint32_t i = 0; i < partCount_; ++i) parts_[i] = Part{{0, 0}, {1, 1}, {0, 0}, {1, 1, 1, 1}, {0, 0}};
    }
  }
  if (chunk->pointCount) {
    points_ = static_cast<float(*)[3]>(zokxNewArray(sizeof(float[3]) * chunk->pointCount, __FILE__, __LINE__));
    if (points_) {
      pointCount_ = chunk->pointCount;
      std::memset(points_, 0, sizeof(float[3]) * pointCount_);
    }
  }
  PopHeap();
  size[0] = chunk->spriteWidth;
  size[1] = chunk->spriteHeight;
  dirty = 1;
}
