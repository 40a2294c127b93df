// A texture whose pixels the program fills itself (movie frames): created
// once from a one-texture container built in memory, then uploaded whenever
// asked.
#pragma once

#include <cstdint>

#include "std/zokxstring.h"

class zokxCriTextureBuffer {
 public:
  zokxCriTextureBuffer() = default;
  ~zokxCriTextureBuffer();
  zokxCriTextureBuffer(const zokxCriTextureBuffer&) = delete;
  zokxCriTextureBuffer& operator=(const zokxCriTextureBuffer&) = delete;

  // Bytes per pixel of a container format code: 5 → 1, 6-13 → 2, 14-18 →
  // 4, 19 → 8, 20 → 16, others 0.
  static uint8_t BytesPerPixel(int32_t format);

  // Nothing when a texture exists. Builds the container (kind `option`),
  // takes a texture group, registers the id under ("zokxCriTextureBuffer",
  // name) and creates the texture, then fills it with 0xFF. False when the
  // creation fails (nothing is kept then).
  bool Create(const char* name, int32_t format, uint32_t width, uint32_t height, int32_t option);
  // Copies `size` bytes (at most the texture's pixel bytes) into the
  // texture; false without a texture or when it cannot be locked.
  bool Upload(const void* data, uint32_t size);
  // Gives the id, the group and its textures back.
  void Release();

  uint32_t GetTextureHandle() const { return handle_; }
  int32_t GetFormat() const { return format_; }
  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  uint8_t GetBytesPerPixel() const { return bytesPerPixel_; }
  // width x bytes per pixel x height.
  uint64_t GetPixelBytes() const { return uint64_t(width_) * bytesPerPixel_ * height_; }
  int32_t GetTextureGroup() const { return group_; }

 private:
  void* pixels_ = nullptr;
  int32_t format_ = -1;
  zokxString name_;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t handle_ = 0;
  int32_t group_ = -1;
  uint8_t bytesPerPixel_ = 0;
};

// The path under which read buffers register their textures.
extern const char kZokxCriTextureBufferPath[];  // "zokxCriTextureBuffer"
