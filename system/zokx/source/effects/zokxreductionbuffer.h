#pragma once
// The reduction buffer: the scale and colour format of the reduced-
// resolution layer passes and one screen-size render texture (two colour
// targets) that follows the screen size. One instance per process.

#include <cstdint>

class zokxRenderTexture;

class zokxReductionBuffer {
 public:
  // Creates the instance and its texture at the screen size (its targets
  // made when a reduced pass first borrows it); on an
  // allocation failure there is no instance. Nothing when one exists.
  static void Create();
  // Destroys the texture and the instance.
  static void Destroy();
  // Null before Create and after Destroy.
  static zokxReductionBuffer* GetInstance();
  // The texture's resize callback: recreates it at the screen size times
  // the scale, rounded up, keeping its depth, format and options.
  static void OnScreenResize(zokxRenderTexture* texture, void* buffer);

  virtual ~zokxReductionBuffer();

  // What the reduced passes use: the instance's scale and colour format,
  // or 1 and 0 without an instance.
  static float GetScale();
  static uint32_t GetColorFormat();

  float scale = 1.0f;
  uint32_t colorFormat = 0x20001;
  uint32_t textureOptions = 0x20;
  zokxRenderTexture* texture = nullptr;  // owned

 private:
  zokxReductionBuffer() = default;
};
