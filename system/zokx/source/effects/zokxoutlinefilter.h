#pragma once
// The screen-space outline of the 3D scene: one full-screen pass that reads
// the scene colour, the scene's mask plane, the scene depth and a small
// colour palette and writes the outlined picture back into the scene. The
// outline layer runs it once per frame between the opaque and the
// transparent layers; the post-effect manager switches it on and off.

#include <cstdint>

class zokxView;

// Shader ids of the outline pass in the post-effect pack.
enum : int32_t {
  kZokxShaderOutline = 0x11000012,
  kZokxShaderOutlineDepthCopy = 0x1100003d,
  kZokxShaderOutlineMode = 0x1100003e,
};

class zokxOutlineFilter {
 public:
  // The process-wide filter (static: it exists for the whole process).
  static zokxOutlineFilter* GetInstance();
  virtual ~zokxOutlineFilter() = default;

  // The scene's colour plane, mask plane and depth the pass reads.
  void SetTargets(int32_t colourId, int32_t maskId, int32_t depthId);
  void SetView(zokxView* view) { view_ = view; }
  // Nothing without a view or unless enabled is exactly 1; otherwise the
  // pass with the outline-mode shader when the calling thread's draw
  // environment has an outline mode, else the plain one.
  void Draw();
  // The pass itself with the given shader.
  void Render(int32_t shader);

  // 1 draws; the post-effect manager writes it.
  int32_t enabled = 1;
  // The values of the manager's channels 9-11 (the pass does not read them).
  float values[3] = {0.0f, 0.0f, 0.0f};

 private:
  int32_t colourId_ = 0;
  int32_t maskId_ = 0;
  int32_t depthId_ = 0;
  zokxView* view_ = nullptr;
};
