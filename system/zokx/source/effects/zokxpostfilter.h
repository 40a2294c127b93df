#pragma once
// The post filter stack: the chain of full-screen passes that turns the
// rendered scene into the final picture once per frame (motion-blur
// composite, glare, depth of field and soft focus, sun shafts, radial blur,
// colour mask, colour conversion, step conversion, brightness/contrast and
// anti-aliasing). Every pass records screen-aligned sprites with shaders of
// the post-effect pack and borrows its work textures from the render texture
// manager within the pass. A pass whose work texture cannot be borrowed is
// skipped and the chain goes on.

#include <cstdint>

#include "std/zokxstlallocator.h"

class zokxRenderTexture;
class zokxView;

// Shader ids of the filter stack's passes in the post-effect pack.
enum : int32_t {
  kZokxShaderGlareBrightPass = 0x11000000,
  kZokxShaderGlareLevels = 0x11000002,
  kZokxShaderGlareComposite = 0x11000005,
  kZokxShaderMotionBlur = 0x1100000c,
  kZokxShaderCameraVelocity = 0x1100000d,
  kZokxShaderDofSkip = 0x11000018,
  kZokxShaderDof = 0x11000019,
  kZokxShaderDofCoefficient = 0x1100001a,
  kZokxShaderSoftFocus = 0x1100001b,
  kZokxShaderSoftFocusDofSkip = 0x1100001c,
  kZokxShaderSoftFocusDof = 0x1100001d,
  kZokxShaderRadialBlurStep = 0x1100001e,
  kZokxShaderDirectionalBlur1 = 0x1100001f,
  kZokxShaderDirectionalBlur2 = 0x11000020,
  kZokxShaderHalfCopy = 0x11000021,
  kZokxShaderColorConvert0 = 0x11000022,
  kZokxShaderColorConvert1 = 0x11000023,
  kZokxShaderColorConvert2 = 0x11000024,
  kZokxShaderColorConvert3 = 0x11000025,
  kZokxShaderSunShaftComposite = 0x11000029,
  kZokxShaderSunShaftMask = 0x1100002e,
  kZokxShaderAntiAlias2 = 0x11000030,
  kZokxShaderAntiAlias1 = 0x11000032,
  kZokxShaderStepConvert = 0x11000033,
  kZokxShaderBrightnessContrast = 0x11000034,
  kZokxShaderColorMask = 0x11000035,
  kZokxShaderColorConvert4 = 0x11000038,
  kZokxShaderVelocityDepth = 0x1100005c,
};

// The glare atlas: nine cells {x, y, width, height} (screen pixels) of a
// 3 x 3 grid laid over one screen-size texture, numbered by rows.
struct zokxGlareAreas {
  float cells[9][4] = {};
};
// The process-wide table (recomputed by zokxPostFilterStack::SetGlareAreas).
zokxGlareAreas& zokxGetGlareAreas();
// A cell's component (0 x, 1 y, 2 width, 3 height); 0 for a cell above 8 or
// a component above 3.
float zokxGetGlareArea(uint32_t cell, uint32_t component);

class zokxPostFilter : public zokxStlAllocator {
 public:
  ~zokxPostFilter() override = default;
  // The filter's whole draw: three target or texture ids.
  virtual void Run(int32_t a, int32_t b, int32_t c) = 0;
  virtual void SetSize(int32_t width, int32_t height) = 0;
  virtual void SetViewport(float x, float y, float width, float height, float minDepth, float maxDepth) = 0;
  virtual void SetDepthRange(float nearZ, float farZ) = 0;
  virtual void SetQuality(int32_t mode) = 0;
};

// The glare parameter block, read and written as a whole.
struct zokxGlareParams {
  float brightW = 1.0f;
  float brightX = 0.5f;
  float brightY = 0.5f;
  float spare = 1.0f;
  float intensity = 1.0f;
  float weights[4] = {2.0f, 2.0f, 6.0f, 6.0f};
};

class zokxGlareFilter : public zokxStlAllocator {
 public:
  ~zokxGlareFilter() override = default;
  static zokxGlareParams DefaultParams() { return zokxGlareParams{}; }
  const zokxGlareParams& GetParams() const { return params_; }
  void SetParams(const zokxGlareParams& params) { params_ = params; }
  // The bright pass and the four blurred levels, composited into cell 0 of
  // the atlas; false (nothing composited) when a work texture is missing.
  bool Draw(int32_t atlasId);

  int32_t width = 0, height = 0;
  float viewport[4] = {};
  // Cleared by the owner before each glare run.
  int32_t scratch = 0;

 private:
  zokxGlareParams params_;
};

class zokxDofFilter : public zokxStlAllocator {
 public:
  ~zokxDofFilter() override = default;
  // Depth of field and soft focus from the input colour into the output,
  // with the atlas's cells as work area and the scene depth.
  void Draw(int32_t outputId, int32_t inputId, int32_t atlasId, int32_t depthId);

  int32_t width = 0, height = 0;
  float viewport[4] = {};
  float minDepth = 0.0f, maxDepth = 1.0f;
  float nearZ = 0.0f, farZ = 0.0f;
  int32_t dofOn = 0;
  int32_t softFocusOn = 0;
  // Skips the blur-coefficient pass: the final pass weighs by depth alone.
  int32_t skipCoefficients = 0;
  float dofParam[4] = {1000.0f, 400.0f, 10000.0f, 1.0f};
  float softFocusStrength = 0.0f;
};

class zokxPostFilterBase : public zokxPostFilter {
 public:
  ~zokxPostFilterBase() override = default;
  void Run(int32_t outputId, int32_t inputId, int32_t maskId) override { Draw(outputId, inputId, maskId); }
  // Glare and depth of field from the input into the output; a plain copy
  // when neither runs.
  void Draw(int32_t outputId, int32_t inputId, int32_t maskId);
  // Whether Draw would only copy its input (neither glare nor depth of
  // field runs at their values).
  bool IsPlainCopy() const;
  void SetSize(int32_t width, int32_t height) override;
  void SetViewport(float x, float y, float width, float height, float minDepth, float maxDepth) override;
  void SetDepthRange(float nearZ, float farZ) override;
  // Modes above 3 are ignored.
  void SetQuality(int32_t mode) override;

  void SetGlareEnabled(int32_t on) { glareOn_ = on; }
  void SetSunShaftsEnabled(int32_t on) { sunShaftsOn_ = on; }
  void SetDofEnabled(int32_t on) { dof_.dofOn = on; }
  void SetSoftFocusEnabled(int32_t on) { dof_.softFocusOn = on; }
  zokxGlareFilter& Glare() { return glare_; }
  zokxDofFilter& Dof() { return dof_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }

 protected:
  int32_t width_ = 0, height_ = 0;
  float viewport_[4] = {};
  float minDepth_ = 0.0f, maxDepth_ = 0.0f;
  float near_ = 0.0f, far_ = 0.0f;
  int32_t quality_ = 0;
  int32_t glareOn_ = 0;
  int32_t sunShaftsOn_ = 0;
  zokxGlareFilter glare_;
  zokxDofFilter dof_;
};

class zokxPostFilterStack : public zokxPostFilterBase {
 public:
  zokxPostFilterStack();
  ~zokxPostFilterStack() override = default;

  // The whole chain: the scene colour (with the velocity target's motion
  // blur when it is on) through glare and depth of field back into the
  // current scene target, then the later passes over it.
  void Run(int32_t velocityId, int32_t sceneColorId, int32_t sceneMaskId) override;
  // Recomputes the glare atlas's cells for a width x height screen.
  static void SetGlareAreas(uint32_t width, uint32_t height);

  void SetMotionBlurEnabled(int32_t on) { motionBlurOn_ = on; }
  void SetCamera(zokxView* view) { view_ = view; }
  zokxView* GetCamera() const { return view_; }
  void SetRadialBlurEnabled(int32_t on) { radialOn_ = on; }
  void SetRadialBlurKind(int32_t kind) { radialKind_ = kind; }
  void SetRadialBlurQuality(int32_t quality) { radialQuality_ = quality; }
  void SetRadialBlurLength(float length) { radialLength_ = length; }
  // Clamped into 0..1.
  void SetRadialBlurStrength(float strength);
  void GetRadialBlurCenter(float out[2]) const {
    out[0] = radialCenter_[0];
    out[1] = radialCenter_[1];
  }
  void SetRadialBlurCenter(const float center[2]) {
    radialCenter_[0] = center[0];
    radialCenter_[1] = center[1];
  }
  void SetColorConvertEnabled(int32_t on) { colorConvertOn_ = on; }
  void SetColorConvertMode(int32_t mode) { colorConvertMode_ = mode; }
  void SetColorConvertStrength(float strength) { colorConvertStrength_ = strength; }
  void GetColorConvertValues(float out[3]) const {
    for (int i = 0; i < 3; ++i) out[i] = colorConvertValues_[i];
  }
  void SetColorConvertValues(const float values[3]) {
    for (int i = 0; i < 3; ++i) colorConvertValues_[i] = values[i];
  }
  void SetBrightnessContrastEnabled(int32_t on) { brightnessContrastOn_ = on; }
  void SetColorMaskEnabled(int32_t on) { colorMaskOn_ = on; }
  void SetStepConvertEnabled(int32_t on) { stepConvertOn_ = on; }

  // Parameter channels 13-122 that are plain floats, by channel (null for a
  // channel that is not one); the post-effect manager writes through it.
  float* FloatChannel(int32_t channel);
  int32_t GetRadialBlurKind() const { return radialKind_; }
  int32_t GetRadialBlurQuality() const { return radialQuality_; }
  int32_t GetColorConvertMode() const { return colorConvertMode_; }

  // The later passes, each drawing into the scene target S.
  void DrawSunShafts(zokxRenderTexture* scene);
  void DrawRadialBlur(zokxRenderTexture* scene);
  void DrawStepConversion(zokxRenderTexture* scene);
  // The velocity the view's own motion gives every pixel, from its current
  // and previous matrices and the scene depth, into the velocity target.
  void DrawCameraVelocity(int32_t velocityId, int32_t sceneDepthId);
  // Fills the velocity target with the zero-motion value.
  void ClearVelocity(int32_t velocityId);

 private:
  void DrawColorMask(int32_t sceneColor);
  void DrawColorConversion(int32_t sceneColor);
  void DrawBrightnessContrast(int32_t sceneColor);
  // Through the chain's scratch texture and back into the scene.
  void DrawAntiAlias(zokxRenderTexture* scratch, int32_t sceneColor);
  // Binds the scene, the viewport and a sequence with the mask plane's writes
  // off, draws one full-viewport sprite of the scene with the shader and
  // closes the sequence (colour mask, conversion, brightness/contrast).
  void DrawSceneSprite(int32_t sceneColor, int32_t shader, float alpha, const float* param);

  int32_t motionBlurOn_ = 0;
  zokxView* view_ = nullptr;
  // Radial blur.
  int32_t radialOn_ = 0;
  int32_t radialKind_ = 0;
  int32_t radialQuality_ = 0;
  float radialCenter_[2] = {0.5f, 0.5f};
  float radialStrength_ = 1.0f;
  float radialLength_ = 0.04f;
  // Colour conversion.
  int32_t colorConvertOn_ = 0;
  int32_t colorConvertMode_ = 0;
  float colorConvertStrength_ = 1.0f;
  float colorConvertValues_[3] = {1.0f, -0.25f, 0.1f};
  // Sun shafts: position, colour, a spare value, the three values a, b, c
  // and the blur length; then a second block of the same layout no pass
  // reads.
  float sunPosition_[3] = {};
  float sunColor_[4] = {};
  float sunSpare_ = 1.0f;
  float sunValues_[3] = {1000.0f, 5000.0f, 1.0f};
  float sunBlurLength_ = 16.0f;
  float sunSecond_[12] = {0, 0, 0, 0, 0, 0, 0, 1.0f, 1000.0f, 5000.0f, 1.0f, 16.0f};
  // Brightness/contrast.
  int32_t brightnessContrastOn_ = 0;
  float brightnessContrast_[2] = {0.0f, 1.0f};
  // Colour mask.
  int32_t colorMaskOn_ = 0;
  float colorMaskValues_[2] = {};
  float colorMaskVector_[4] = {};
  // Step conversion.
  int32_t stepConvertOn_ = 0;
  float stepValues_[2] = {};
  float stepColor1_[4] = {};
  float stepColor2_[4] = {};
  // Channels 64-122.
  float extra_[59] = {};
};
