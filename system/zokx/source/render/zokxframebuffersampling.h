#pragma once
// Captures the finished scene image into a render texture and wraps that
// render texture as an ordinary engine texture, so that sprite and material
// code can bind the captured image like a loaded texture. Four slots of
// render textures and four of wrappers; only slot 0 is filled.

#include <cstdint>

#include "texture/zokxtexture.h"

class zokxRenderTexture;

// An engine texture whose size and id are those of a render texture's first
// colour target.
class zokxRenderTargetTexture : public zokxChunkTexture {
 public:
  // Copies the width, height and GetTargetId(0); null clears them.
  void CopyFrom(const zokxRenderTexture* texture);
  uint16_t GetWidth() const { return width; }
  uint16_t GetHeight() const { return height; }

  uint16_t width = 0, height = 0;
};

class zokxFrameBufferSampling {
 public:
  static constexpr int kSlots = 4;
  // Deletes wrapper 0 (Destroy deletes the object).
  ~zokxFrameBufferSampling();

  // Null before Create and after Destroy.
  static zokxFrameBufferSampling* GetInstance();
  // Makes the object and wrapper 0.
  static void Create();
  // Creates the sampling render texture of slot 0 at the render size (lent
  // to nobody) and fills wrapper 0; a resize recreates both. Its video
  // memory is taken by the first capture or by the first GetTexture or
  // GetRenderTexture of the slot.
  static void Setup();
  // Copies the scene image into the slot's render texture (mode 1: cleared
  // to white first, alpha kept at 1).
  static void Capture(int32_t index, int32_t mode);
  // The slot's wrapper and render texture; null outside slots 0-3 and for
  // an empty slot.
  static zokxRenderTargetTexture* GetTexture(int32_t index);
  static zokxRenderTexture* GetRenderTexture(int32_t index);
  // Deletes wrapper 0 and the object.
  static void Destroy();

 private:
  zokxFrameBufferSampling() = default;
  static void OnResize(zokxRenderTexture* texture, void* data);
  void MakeSlot(int32_t index);

  zokxRenderTexture* textures_[kSlots] = {};
  zokxRenderTargetTexture* wrappers_[kSlots] = {};
};
