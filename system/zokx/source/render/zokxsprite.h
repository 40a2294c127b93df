// The per-instance state of a sprite described by a sprite chunk: size,
// scale, offset, colour and per-part and per-point values, which drawing
// code changes and the render bridge draws.
#pragma once

#include <cstdint>

#include "std/zokxstlallocator.h"

class zokxChunkSprite;

class zokxSprite : public zokxStlAllocator {
 public:
  struct Part {
    float offset[2];
    float scale[2];
    float pair[2];
    float colour[4];
    uint64_t values[2];
  };

  // No chunk, empty arrays, then Reset.
  zokxSprite();
  ~zokxSprite() override;
  zokxSprite(const zokxSprite&) = delete;
  zokxSprite& operator=(const zokxSprite&) = delete;

  virtual int32_t Query() const { return 0; }

  // Size (0, 0, 0), scale (1, 1), offset (0, 0), colour (1, 1, 1, 1) and
  // 0, the two values 15968 and 0, dirty.
  void Reset();
  // Binds a sprite chunk (nothing for null or the chunk already bound):
  // rebuilds the part and point arrays to its counts and takes its size.
  void SetChunk(zokxChunkSprite* chunk);

  zokxChunkSprite* GetChunk() const { return chunk_; }
  uint32_t GetPartCount() const { return partCount_; }
  uint32_t GetPointCount() const { return pointCount_; }
  Part* GetParts() const { return parts_; }
  float (*GetPoints() const)[3] { return points_; }

  float size[3];
  float scale[2];
  float offset[2];
  float colour[4];
  float colourExtra;
  uint32_t value1;
  uint32_t value2;
  uint8_t dirty;

 private:
  void FreeArrays();

  zokxChunkSprite* chunk_ = nullptr;
  Part* parts_ = nullptr;
  uint32_t partCount_ = 0;
  float (*points_)[3] = nullptr;
  uint32_t pointCount_ = 0;
};
