#pragma once
// Billboard batches of the render bridge: camera-facing textured quads
// drawn through the sprite renderer's 3D parts.

#include <cstdint>

// One billboard of a batch.
struct zorxBillboardRecord {
  float position[3] = {0, 0, 0};
  float source[4] = {0, 0, 0, 0};  // source rectangle: left, top, width, height in texels
  float scaleX = 1.0f, scaleY = 1.0f;
  int32_t rotation[3] = {0, 0, 0};  // 65536 a turn
  int32_t four = 4;
  float color[4] = {1, 1, 1, 1};
  float ones[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  uint32_t value = 0;
};

// A batch of billboards with one texture (id `texture`); each record is a
// camera-facing part at its position, `width` x `height` times its scale,
// turned by its rotations and tinted by its colour, blended by source alpha
// without depth writes. A samples the texture with point filtering, B with
// linear filtering. 1 drawn, 0 not (no renderer, or no vertex space).
int zorxDrawBillboardBatchA(const zorxBillboardRecord* records, uint32_t count, uint32_t texture, float width,
                            float height, uint32_t flags);
int zorxDrawBillboardBatchB(const zorxBillboardRecord* records, uint32_t count, uint32_t texture, float width,
                            float height, uint32_t flags);
