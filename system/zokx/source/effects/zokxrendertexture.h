#pragma once
// Off-screen images that passes borrow for the length of one draw. A render
// texture has a type, a size, a format, a usage mask and a base render-target
// id (colour targets at base + 2n, depth at base + 1, each plus the frame
// parity when double-buffered). The manager hands out the smallest free one
// that fits.

#include <cstdint>
#include <vector>

class zokxRenderTexture {
 public:
  zokxRenderTexture(uint32_t type, uint32_t width, uint32_t height, uint32_t format, uint32_t usage,
                    int32_t baseTargetId, bool doubleBuffered = false)
      : type(type),
        width(width),
        height(height),
        format(format),
        usage(usage),
        baseTargetId(baseTargetId),
        doubleBuffered(doubleBuffered) {}

  int32_t GetTargetId(uint32_t n) const;
  int32_t GetDepthTargetId() const;

  uint32_t type, width, height, format, usage;
  int32_t baseTargetId;
  bool doubleBuffered;
  bool inUse = false;
  uint32_t frameParity = 0;
};

class zokxRenderTextureManager {
 public:
  static zokxRenderTextureManager* GetInstance();

  // The manager does not own registered textures.
  void Register(zokxRenderTexture* texture);
  void Unregister(zokxRenderTexture* texture);
  // Among the free textures of that type and format whose usage shares a
  // bit with the mask and which are at least that size, the one of smallest
  // area, marked in use; null when there is none.
  zokxRenderTexture* Acquire(uint32_t type, uint32_t minWidth, uint32_t minHeight, uint32_t format, uint32_t usageMask);
  // Marks it free; null is ignored.
  void Release(zokxRenderTexture* texture);

  // The screen's scene texture (the source of depth copies) and the
  // off-screen one used while the off-screen mode is on.
  zokxRenderTexture* screenTexture = nullptr;
  zokxRenderTexture* offScreenTexture = nullptr;
  bool offScreenMode = false;
  // The reduced-size buffer's format, 0 without a reduction buffer.
  uint32_t reductionFormat = 0;

 private:
  std::vector<zokxRenderTexture*> textures_;
};
