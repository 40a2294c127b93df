#include "renderbridge/zorxbillboard.h"

#include "renderbridge/zorxsprite.h"

namespace {
// Billboards go out as camera-facing parts, a few at a time.
int DrawBillboards(const zorxBillboardRecord* records, uint32_t count, uint32_t texture, float width, float height,
                   uint32_t flags) {
  if (records == nullptr) return 0;
  constexpr uint32_t kChunk = 32;
  zorxSpritePart parts[kChunk];
  int drawn = 0;
  for (uint32_t first = 0; first < count; first += kChunk) {
    const uint32_t n = count - first < kChunk ? count - first : kChunk;
    for (uint32_t i = 0; i < n; ++i) {
      const zorxBillboardRecord& r = records[first + i];
      zorxSpritePart& p = parts[i];
      p = zorxSpritePart();
      p.x = r.position[0];
      p.y = r.position[1];
      p.z = r.position[2];
      const float w = width != 0.0f ? width : 1.0f;
      const float h = height != 0.0f ? height : 1.0f;
      p.left = r.source[0] / w;
      p.top = r.source[1] / h;
      p.right = (r.source[0] + r.source[2]) / w;
      p.bottom = (r.source[1] + r.source[3]) / h;
      p.scaleX = r.scaleX;
      p.scaleY = r.scaleY;
      p.rotationX = r.rotation[0];
      p.rotationY = r.rotation[1];
      p.rotationZ = r.rotation[2];
      for (int k = 0; k < 4; ++k) p.color[k] = r.color[k];
      p.flags = kZorxSpriteUseColor;
    }
    drawn = zorxDrawSpriteParts3D(parts, n, texture, width, height, flags);
    if (drawn == 0) break;
  }
  return drawn;
}
}  // namespace

int zorxDrawBillboardBatchA(const zorxBillboardRecord* records, uint32_t count, uint32_t texture, float width,
                            float height, uint32_t flags) {
  return DrawBillboards(records, count, texture, width, height, flags | 1u | kZorxSpriteNoDepthWrite);
}

int zorxDrawBillboardBatchB(const zorxBillboardRecord* records, uint32_t count, uint32_t texture, float width,
                            float height, uint32_t flags) {
  return DrawBillboards(records, count, texture, width, height,
                        flags | 1u | kZorxSpriteNoDepthWrite | kZorxSpriteLinear);
}
