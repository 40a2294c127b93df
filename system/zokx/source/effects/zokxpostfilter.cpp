#include "effects/zokxpostfilter.h"

#include "effects/zokxlayer.h"

#include "effects/zokxdrawenv.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxpostfilterpass.h"
#include "effects/zokxscreenpass.h"

using namespace zokxPostPass;

namespace {

zokxGlareAreas g_glareAreas;

// A cell of the atlas as {x, y, width, height}, its size divided by k.
struct Rect {
  float x, y, w, h;
};
Rect Cell(uint32_t n, float k = 1.0f) {
  const float* c = g_glareAreas.cells[n];
  return {c[0], c[1], c[2] / k, c[3] / k};
}

void ClearRect(int32_t target, const Rect& r) { zokxFilterClearRect(target, r.x, r.y, r.w, r.h); }
void GlareBlur(int32_t target, const Rect& d, int32_t texture, const Rect& s, int32_t dx, int32_t dy) {
  zokxFilterGlareBlur(target, d.x, d.y, d.w, d.h, texture, s.x, s.y, s.w, s.h, dx, dy);
}
void BlurPass(int32_t target, const Rect& d, int32_t texture, const Rect& s, float blur) {
  zokxFilterBlurPass(target, d.x, d.y, d.w, d.h, texture, s.x, s.y, s.w, s.h, blur, blur);
}
// A level's placement in its texture relative to the destination rectangle.
void SizeParam(int32_t shader, const char* name, const Rect& level, float width, float height) {
  Param(shader, name, level.w / width, level.h / height, level.x, level.y);
}

}  // namespace

zokxGlareAreas& zokxGetGlareAreas() { return g_glareAreas; }

float zokxGetGlareArea(uint32_t cell, uint32_t component) {
  if (cell > 8 || component > 3) return 0.0f;
  return g_glareAreas.cells[cell][component];
}

void zokxPostFilterStack::SetGlareAreas(uint32_t width, uint32_t height) {
  const uint32_t qw = width >> 2, qh = height >> 2;
  const uint32_t gx = (width - 3 * qw) >> 2, gy = (height - 3 * qh) >> 2;
  const uint32_t xs[3] = {gx, qw + 2 * gx, 2 * qw + 3 * gx};
  const uint32_t ys[3] = {gy, gy + (qh + gy), gy + 2 * (qh + gy)};
  for (uint32_t row = 0; row < 3; ++row)
    for (uint32_t column = 0; column < 3; ++column) {
      float* c = g_glareAreas.cells[row * 3 + column];
      c[0] = static_cast<float>(xs[column]);
      c[1] = static_cast<float>(ys[row]);
      c[2] = static_cast<float>(qw);
      c[3] = static_cast<float>(qh);
    }
}

// ---- the base: size, viewport, depth range ----

void zokxPostFilterBase::SetSize(int32_t width, int32_t height) {
  width_ = glare_.width = dof_.width = width;
  height_ = glare_.height = dof_.height = height;
}

void zokxPostFilterBase::SetViewport(float x, float y, float width, float height, float minDepth, float maxDepth) {
  const float rect[4] = {x, y, width, height};
  for (int i = 0; i < 4; ++i) viewport_[i] = glare_.viewport[i] = dof_.viewport[i] = rect[i];
  minDepth_ = dof_.minDepth = minDepth;
  maxDepth_ = dof_.maxDepth = maxDepth;
}

void zokxPostFilterBase::SetDepthRange(float nearZ, float farZ) {
  near_ = dof_.nearZ = nearZ;
  far_ = dof_.farZ = farZ;
}

void zokxPostFilterBase::SetQuality(int32_t mode) {
  if (mode >= 0 && mode <= 3) quality_ = mode;
}

// ---- glare and depth of field ----

bool zokxPostFilterBase::IsPlainCopy() const {
  const bool depth = dof_.dofOn != 0 || (dof_.softFocusOn != 0 && dof_.softFocusStrength > 0.0f);
  const bool glare = glareOn_ != 0 && glare_.GetParams().intensity != 0.0f;
  return !depth && !glare;
}

void zokxPostFilterBase::Draw(int32_t outputId, int32_t inputId, int32_t maskId) {
  const float vx = viewport_[0], vy = viewport_[1], vw = viewport_[2], vh = viewport_[3];
  const bool depth = dof_.dofOn != 0 || (dof_.softFocusOn != 0 && dof_.softFocusStrength > 0.0f);
  const bool glare = glareOn_ != 0 && glare_.GetParams().intensity != 0.0f;
  // The input as it is into the output.
  const auto copy = [&] {
    Begin(outputId);
    zokxFilterBlit(inputId, vx, vy, vw, vh, 1.0f, 1.0f, 0, vx, vy);
    End();
  };
  if (!depth && !glare) {
    copy();
    return;
  }
  glare_.scratch = 0;
  zokxRenderTexture* atlas = Acquire(width_, height_, 1);
  if (atlas == nullptr) {
    copy();
    return;
  }
  const int32_t a = Plane0(atlas);
  ClearWhole(atlas);
  const Rect c3 = Cell(3), c6 = Cell(6), c0 = Cell(0);
  zokxFilterDownsample(a, c3.x, c3.y, c3.w, c3.h, inputId, vx, vy, vw, vh);
  bool glared = false;
  if (glare) {
    zokxFilterDownsample(a, c6.x, c6.y, c6.w, c6.h, maskId, vx, vy, vw, vh);
    glared = glare_.Draw(a);
  }
  zokxRenderTexture* depthOutput = nullptr;
  bool depthRan = false;
  if (depth) {
    int32_t output = outputId;
    if (glared) {
      depthOutput = Acquire(width_, height_, 1);
      output = Plane0(depthOutput);
    }
    if (output >= 0) {
      const zokxRenderTexture* scene = zokxGetSceneTargets().Current();
      dof_.Draw(output, inputId, a, scene != nullptr ? scene->GetDepthTargetId() : -1);
      depthRan = true;
    }
  }
  if (glared) {
    // The glare of cell 0 added over the (depth-of-field) picture.
    Open(outputId, viewport_);
    zokxGetLayerPassOps().setTargetWriteMask(1, 0, zokxStageFirst);
    const int32_t picture = depthRan && depthOutput != nullptr ? Plane0(depthOutput) : inputId;
    const int32_t shader = kZokxShaderGlareComposite;
    Param(shader, "size0", 1.0f, 1.0f, vx, vy);
    SizeParam(shader, "size1", c0, vw, vh);
    Texture(shader, "tex1", a, kSamplerBorder);
    DrawSprite(Sprite(0, 0, vw, vh, 0x4640, picture, shader));
    End();
  } else if (!depthRan) {
    copy();
  }
  Release(depthOutput);
  Release(atlas);
}

bool zokxGlareFilter::Draw(int32_t a) {
  const Rect c0 = Cell(0), c1 = Cell(1), c2 = Cell(2), c3 = Cell(3), c6 = Cell(6);
  // Bright pass: the quarter-size scene of cell 3, weighed by the mask of
  // cell 6, into cell 1.
  {
    const int32_t shader = kZokxShaderGlareBrightPass;
    Open(a, c1.x, c1.y, c1.w, c1.h);
    SizeParam(shader, "size", c3, c1.w, c1.h);
    SizeParam(shader, "glareArea", c6, c1.w, c1.h);
    Param(shader, "param", params_.brightX, params_.brightY, 0.0f, params_.brightW);
    DrawSprite(Sprite(0, 0, c1.w, c1.h, 0x4600, a, shader));
    End();
  }
  zokxRenderTexture* p = Acquire(width, height, 3);
  zokxRenderTexture* q = Acquire(width, height, 3);
  const zokxSceneTargets t = zokxGetSceneTargets();
  const int32_t sw = t.screenWidth > 0 ? static_cast<int32_t>(t.screenWidth) : width;
  const int32_t sh = t.screenHeight > 0 ? static_cast<int32_t>(t.screenHeight) : height;
  zokxRenderTexture* w = Acquire(sw, sh, 1);
  if (p == nullptr || q == nullptr || w == nullptr) {
    Release(w);
    Release(q);
    Release(p);
    return false;
  }
  const int32_t P = Plane0(p), Q = Plane0(q), W = Plane0(w);
  // Level 0 (cell 2) and level 1 (cell 5 at half size) blurred through W.
  ClearWhole(w);
  ClearRect(W, c0);
  GlareBlur(W, c0, a, c1, 1, 0);
  GlareBlur(a, c2, W, c0, 0, 1);
  ClearRect(W, c0);
  const Rect c0h = Cell(0, 2), c5h = Cell(5, 2);
  GlareBlur(W, c0h, a, c2, 1, 0);
  GlareBlur(a, c5h, W, c0h, 0, 1);
  // Levels 2 (cell 8 at a quarter) and 3 (cell 7 at an eighth) through P into Q.
  ClearWhole(p);
  ClearWhole(q);
  ClearRect(P, c0);
  const Rect c0q = Cell(0, 4), c8q = Cell(8, 4), c0e = Cell(0, 8), c7e = Cell(7, 8);
  GlareBlur(P, c0q, a, c5h, 1, 0);
  GlareBlur(Q, c8q, P, c0q, 0, 1);
  ClearRect(P, c0);
  GlareBlur(P, c0e, Q, c8q, 1, 0);
  GlareBlur(Q, c7e, P, c0e, 0, 1);
  // The four levels, weighed, into cell 0 of W.
  {
    const int32_t shader = kZokxShaderGlareLevels;
    Open(W, c0.x, c0.y, c0.w, c0.h);
    SizeParam(shader, "size0", c2, c0.w, c0.h);
    SizeParam(shader, "size1", c5h, c0.w, c0.h);
    SizeParam(shader, "size2", c8q, c0.w, c0.h);
    SizeParam(shader, "size3", c7e, c0.w, c0.h);
    Texture(shader, "tex1", a, kSamplerBorder);
    Texture(shader, "tex2", Q, kSamplerBorder);
    Texture(shader, "tex3", Q, kSamplerBorder);
    const float k = params_.intensity * 0.25f;
    Param(shader, "param", k * params_.weights[0], k * params_.weights[1], k * params_.weights[2],
          k * params_.weights[3]);
    DrawSprite(Sprite(0, 0, c0.w, c0.h, 0x4640, a, shader));
    End();
  }
  // Back into cell 0 of the atlas.
  const float right = c0.x + c0.w, bottom = c0.y + c0.h;
  Open(a, 0.0f, 0.0f, right, bottom);
  zokxFilterBlit(W, 0.0f, 0.0f, right, bottom, 1.0f, 1.0f, 1, 0.0f, 0.0f);
  End();
  Release(w);
  Release(q);
  Release(p);
  return true;
}

void zokxDofFilter::Draw(int32_t outputId, int32_t inputId, int32_t a, int32_t depthId) {
  int32_t shader = 0;
  if (softFocusOn != 0)
    shader = dofOn == 0              ? kZokxShaderSoftFocus
             : skipCoefficients != 0 ? kZokxShaderSoftFocusDofSkip
                                     : kZokxShaderSoftFocusDof;
  else if (dofOn != 0)
    shader = skipCoefficients != 0 ? kZokxShaderDofSkip : kZokxShaderDof;
  else
    return;
  const float vx = viewport[0], vy = viewport[1], vw = viewport[2], vh = viewport[3];
  const float h = (maxDepth - minDepth) * 0.5f;
  const float clip[4] = {2.0f * nearZ * farZ, farZ - nearZ, farZ + nearZ, 0.0f};
  const float zrange[4] = {h != 0.0f ? 1.0f / h : 0.0f, -2.0f * (h + minDepth), 0.0f, 0.0f};
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const Rect c3 = Cell(3), c4 = Cell(4), c5 = Cell(5), c7 = Cell(7), c8 = Cell(8);
  const bool coefficients = dofOn != 0 && skipCoefficients == 0;
  if (coefficients) {
    // Per-pixel blur weights from the depth into cell 4, blurred twice.
    const int32_t s = kZokxShaderDofCoefficient;
    Open(a, c4.x, c4.y, c4.w, c4.h);
    Param(s, "size", vw / c4.w, vh / c4.h, vx, vy);
    ops.setShaderParam(s, "dofParam", dofParam);
    ops.setShaderParam(s, "clip_PS3MERGEABLE", clip);
    ops.setShaderParam(s, "zrange", zrange);
    DrawSprite(Sprite(0, 0, c4.w, c4.h, 0x4600, depthId, s), true);
    End();
    BlurPass(a, c5, a, c4, 1.0f);
    BlurPass(a, c4, a, c5, 1.0f);
  }
  // The blurred scene in cell 8.
  BlurPass(a, c7, a, c3, 0.5f);
  BlurPass(a, c8, a, c7, 0.5f);
  // The sharp and blurred pictures mixed by depth (and soft focus).
  Open(outputId, viewport);
  ops.setTargetWriteMask(1, 0, zokxStageFirst);
  ops.setTargetWriteMask(1, 15, zokxStageThird);
  Param(shader, "size", 1.0f, 1.0f, vx, vy);
  Param(shader, "sizeBlurred", c8.w / vw, c8.h / vh, c8.x, c8.y);
  Param(shader, "texSizeBlurred", static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f);
  Texture(shader, "texColorBlurred", a, kSamplerClamp);
  if (dofOn != 0) {
    ops.setShaderParam(shader, "dofParam", dofParam);
    ops.setShaderParam(shader, "clip_PS3MERGEABLE", clip);
    ops.setShaderParam(shader, "zrange", zrange);
    Texture(shader, "texZ", depthId, kSamplerPointClamp);
  }
  if (softFocusOn != 0) Param(shader, "softFocusParam", softFocusStrength, 0.0f, 0.0f, 0.0f);
  if (coefficients) {
    Param(shader, "sizeBlurCoeff", c4.w / vw, c4.h / vh, c4.x, c4.y);
    Param(shader, "texSizeBlurCoeff", static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f);
    Texture(shader, "texBlurCoeff", a, kSamplerClamp);
  }
  DrawSprite(Sprite(0, 0, vw, vh, 0x4640, inputId, shader), true);
  End();
}

// ---- the stack ----

zokxPostFilterStack::zokxPostFilterStack() = default;

void zokxPostFilterStack::SetRadialBlurStrength(float strength) {
  radialStrength_ = strength > 1.0f ? 1.0f : strength < 0.0f ? 0.0f : strength;
}

float* zokxPostFilterStack::FloatChannel(int32_t channel) {
  if (channel == 17) return &radialLength_;
  if (channel == 19) return &colorConvertStrength_;
  if (channel >= 22 && channel <= 24) return &sunValues_[channel - 22];
  if (channel >= 25 && channel <= 28) return &sunColor_[channel - 25];
  if (channel == 29) return &sunBlurLength_;
  if (channel == 30) return &sunSpare_;
  if (channel >= 31 && channel <= 33) return &sunPosition_[channel - 31];
  if (channel >= 34 && channel <= 45) {
    // The second block in the first block's channel order: values a, b, c,
    // colour, blur length, spare value, position.
    static constexpr int kSlot[12] = {8, 9, 10, 3, 4, 5, 6, 11, 7, 0, 1, 2};
    return &sunSecond_[kSlot[channel - 34]];
  }
  if (channel == 46 || channel == 47) return &brightnessContrast_[channel - 46];
  if (channel == 48 || channel == 49) return &colorMaskValues_[channel - 48];
  if (channel >= 50 && channel <= 53) return &colorMaskVector_[channel - 50];
  if (channel == 54 || channel == 55) return &stepValues_[channel - 54];
  if (channel >= 56 && channel <= 59) return &stepColor1_[channel - 56];
  if (channel >= 60 && channel <= 63) return &stepColor2_[channel - 60];
  if (channel >= 64 && channel <= 122) return &extra_[channel - 64];
  return nullptr;
}

void zokxPostFilterStack::Run(int32_t velocityId, int32_t sceneColorId, int32_t sceneMaskId) {
  const float vx = viewport_[0], vy = viewport_[1], vw = viewport_[2], vh = viewport_[3];
  zokxRenderTexture* scratch = Acquire(width_, height_, 1);
  zokxRenderTexture* scene = zokxGetSceneTargets().Current();
  // Without motion blur, glare and depth of field (or on a black scene
  // nothing was drawn into, where they give it back unchanged) the scene
  // would go into the scratch texture and back as it is: nothing to record.
  const bool roundTrip = motionBlurOn_ == 0 && (IsPlainCopy() || zokxIsSceneUntouched()) && scene != nullptr &&
                         scene->GetTargetId(0) == sceneColorId;
  if (scratch != nullptr && !roundTrip) {
    // The scene (with the motion blur of the velocity target) into the
    // scratch texture, which glare and depth of field read.
    Open(Plane0(scratch), viewport_);
    if (motionBlurOn_ != 0) {
      const int32_t shader = kZokxShaderMotionBlur;
      Param(shader, "size0", 1.0f, 1.0f, vx, vy);
      const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
      if (env == nullptr || env->velocityBinding == 0) {
        Param(shader, "size1", 1.0f, 1.0f, vx, vy);
        Texture(shader, "texVelocity", velocityId, kSamplerBorder);
      }
      DrawSprite(Sprite(0, 0, vw, vh, 0x4640, sceneColorId, shader));
    } else {
      zokxFilterBlit(sceneColorId, vx, vy, vw, vh, 1.0f, 1.0f, 0, vx, vy);
    }
    End();
    if (scene != nullptr) Draw(scene->GetTargetId(0), Plane0(scratch), sceneMaskId);
  }
  if (scene != nullptr) {
    DrawSunShafts(scene);
    DrawRadialBlur(scene);
    const int32_t color = scene->GetTargetId(0);
    DrawColorMask(color);
    DrawColorConversion(color);
    DrawStepConversion(scene);
    DrawBrightnessContrast(color);
    DrawAntiAlias(scratch, color);
  }
  Release(scratch);
}
