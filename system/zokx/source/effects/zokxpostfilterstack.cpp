// The passes of the post filter stack after glare and depth of field, and
// the velocity passes of the object-motion-blur layer.
#include <cmath>

#include "effects/zokxdrawenv.h"
#include "effects/zokxpostfilter.h"
#include "effects/zokxpostfilterpass.h"
#include "effects/zokxscreenpass.h"
#include "effects/zokxview.h"
#include "math/zokxmatrix.h"

using namespace zokxPostPass;

namespace {
// Blur steps of the sun shafts.
constexpr int kSunShaftSteps = 3;
}  // namespace

void zokxPostFilterStack::DrawSunShafts(zokxRenderTexture* scene) {
  if (sunShaftsOn_ == 0 || sunValues_[2] == 0.0f || view_ == nullptr || scene == nullptr) return;
  zokxMatrix44 viewProjection;
  zokxMatrix44::Multiply(view_->projection, viewProjection, view_->view);
  zokxVector4 p;
  zokxMatrix44::TransformVector4(viewProjection, p,
                                 zokxVector4(sunPosition_[0], sunPosition_[1], sunPosition_[2], 1.0f));
  // Behind the near plane, or far outside the picture.
  if (near_ >= p.z || std::fabs(p.z / p.x) < 0.125f || std::fabs(p.z / p.y) < 0.125f || p.w == 0.0f) return;
  const float sx = (p.x / p.w + 1.0f) * 0.5f, sy = 1.0f - (p.y / p.w + 1.0f) * 0.5f;
  const float vx = viewport_[0], vy = viewport_[1], vw = viewport_[2], vh = viewport_[3];

  zokxRenderTexture* mask = Acquire(width_, height_, 1);
  if (mask == nullptr) return;
  const float qw = vw * 0.25f, qh = vh * 0.25f;
  // The sky (by depth) in the sun's colour at quarter size.
  ClearWhole(mask);
  {
    const int32_t s = kZokxShaderSunShaftMask;
    const float h = (maxDepth_ - minDepth_) * 0.5f;
    Open(Plane0(mask), 0.0f, 0.0f, qw, qh);
    MaskPlaneOff();
    zokxLayerSpriteDesc sprite = Sprite(0, 0, vw, vh, 0x4600, scene->GetDepthTargetId(), s);
    sprite.origin[0] = vx;
    sprite.origin[1] = vy;
    sprite.scale[0] = sprite.scale[1] = 0.25f;
    Param(s, "size", 1.0f, 1.0f, vx, vy);
    Param(s, "clip_PS3MERGEABLE", 2.0f * near_ * far_, far_ - near_, far_ + near_, 0.0f);
    Param(s, "zrange", h != 0.0f ? 1.0f / h : 0.0f, -2.0f * (h + minDepth_), 0.0f, 0.0f);
    Param(s, "sunshaftsParam", 0.0f, sunValues_[1], sunValues_[0], sunValues_[2]);
    Param(s, "sunProjPos", sx, sy, 0.5f, 16.0f / 9.0f);
    zokxGetLayerPassOps().setShaderParam(s, "sunColor", sunColor_);
    DrawSprite(sprite);
    End();
  }
  zokxRenderTexture* blur = Acquire(width_, height_, 1);
  if (blur == nullptr) {
    Release(mask);
    return;
  }
  ClearWhole(blur);
  const float cells[4][2] = {{0.0f, 0.0f}, {qw, 0.0f}, {0.0f, qh}, {qw, qh}};
  const int32_t b = Plane0(blur);
  const float bw = Width(blur), bh = Height(blur);
  // Streaks towards the sun, each step at half the length of the one before.
  float length = 0.01f * sunBlurLength_;
  int32_t source = Plane0(mask);
  const float* sourceCell = cells[0];
  for (int i = 0; i < kSunShaftSteps; ++i) {
    const float* cell = cells[i % 4];
    const int32_t s = kZokxShaderRadialBlurStep;
    Open(b, 0.0f, 0.0f, bw, bh);
    Param(s, "size", qw / (qw + 1.5f), qh / (qh + 1.5f), sourceCell[0], sourceCell[1]);
    Param(s, "center", sx, sy, qw / bw, qh / bh);
    Param(s, "param", -length, 0.0f, 0.0f, 0.0f);
    Texture(s, "texColor", source, kSamplerClamp);
    DrawSprite(Sprite(cell[0], cell[1], qw + 1.5f, qh + 1.5f, 0x4600, source, s));
    End();
    if (i == 0) {
      Release(mask);
      mask = nullptr;
    }
    source = b;
    sourceCell = cell;
    length *= 0.5f;
  }
  const float* result = cells[(kSunShaftSteps - 1) % 4];
  const int32_t color = scene->GetTargetId(0);
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  if (env != nullptr && env->sunShaftSoftComposite != 0) {
    // Blended with a copy of the scene by the composite shader.
    if (zokxRenderTexture* copy = Acquire(width_, height_, 1)) {
      Open(Plane0(copy), viewport_);
      zokxFilterBlit(color, 0.0f, 0.0f, vw, vh, 1.0f, 1.0f, 0, vx, vy);
      End();
      const int32_t s = kZokxShaderSunShaftComposite;
      Open(color, viewport_);
      MaskPlaneOff();
      Param(s, "size", vw, vh, 4.0f * vw, 4.0f * vh);
      Param(s, "offset", result[0] / vw, result[1] / vh, 0.0f, 0.0f);
      Texture(s, "texBlend", b, kSamplerClamp);
      DrawSprite(Sprite(0, 0, vw, vh, 0x4640, Plane0(copy), s));
      End();
      Release(copy);
    }
  } else {
    // Added by its alpha, scaled up from the quarter-size cell.
    Open(color, viewport_);
    MaskPlaneOff();
    zokxLayerSpriteDesc sprite = Sprite(0, 0, vw, vh, 0x642, b, -1);
    sprite.origin[0] = result[0];
    sprite.origin[1] = result[1];
    sprite.scale[0] = sprite.scale[1] = 4.0f;
    DrawSprite(sprite);
    End();
  }
  Release(blur);
}

void zokxPostFilterStack::DrawRadialBlur(zokxRenderTexture* scene) {
  if (radialOn_ == 0 || radialStrength_ == 0.0f || scene == nullptr) return;
  zokxRenderTexture* q = Acquire(width_, height_, 1);
  if (q == nullptr) return;
  const float vx = viewport_[0], vy = viewport_[1], vw = viewport_[2], vh = viewport_[3];
  const float hw = vw / 2.0f, hh = vh / 2.0f;
  const int32_t color = scene->GetTargetId(0);
  ClearWhole(q);
  {
    // The scene at half size.
    const int32_t s = kZokxShaderHalfCopy;
    Open(Plane0(q), 0.0f, 0.0f, hw, hh);
    MaskPlaneOff();
    zokxLayerSpriteDesc sprite = Sprite(0, 0, vw, vh, 0x4660, color, s);
    sprite.origin[0] = vx;
    sprite.origin[1] = vy;
    sprite.scale[0] = sprite.scale[1] = 0.5f;
    Texture(s, "texColor", color, kSamplerClamp);
    DrawSprite(sprite);
    End();
  }
  const int steps = radialQuality_ == 1 ? 2 : radialQuality_ == 2 ? 3 : 1;
  float step = 0.01f * radialLength_;
  for (int i = 0; i < steps && radialKind_ >= 0 && radialKind_ <= 2; ++i) {
    zokxRenderTexture* r = Acquire(width_, height_, 1);
    if (r == nullptr) break;
    ClearWhole(r);
    const float rw = Width(r), rh = Height(r);
    const int32_t source = Plane0(q);
    int32_t s = kZokxShaderRadialBlurStep;
    Open(Plane0(r), 0.0f, 0.0f, hw, hh);
    if (radialKind_ == 0) {
      Param(s, "center", radialCenter_[0] * 0.01f, radialCenter_[1] * 0.01f, hw / rw, hh / rh);
      Param(s, "param", -step, 0.0f, 0.0f, 0.0f);
      Texture(s, "texColor", source, kSamplerClamp);
    } else {
      s = radialKind_ == 1 ? kZokxShaderDirectionalBlur1 : kZokxShaderDirectionalBlur2;
      Param(s, "direction", radialCenter_[0], radialCenter_[1], hw * step / rw, hh * step / rh);
      Texture(s, "texColor", source, kSamplerBorder);
    }
    Param(s, "size", 1.0f, 1.0f, 0.0f, 0.0f);
    DrawSprite(Sprite(0, 0, hw, hh, 0x4600, source, s));
    End();
    Release(q);
    q = r;
    step *= 0.5f;
  }
  // The blurred half-size picture over the scene by the strength.
  Open(color, viewport_);
  MaskPlaneOff();
  zokxLayerSpriteDesc sprite = Sprite(0, 0, vw, vh, 0x661, Plane0(q), -1);
  sprite.scale[0] = sprite.scale[1] = 2.0f;
  sprite.colour[3] = radialStrength_;
  DrawSprite(sprite);
  End();
  Release(q);
}

void zokxPostFilterStack::DrawSceneSprite(int32_t color, int32_t shader, float alpha, const float* param) {
  const float vw = viewport_[2], vh = viewport_[3];
  Open(color, viewport_);
  MaskPlaneOff();
  Param(shader, "g_ScreenToUV", vw != 0.0f ? 1.0f / vw : 0.0f, vh != 0.0f ? 1.0f / vh : 0.0f, 0.0f, 0.0f);
  if (param != nullptr) zokxGetLayerPassOps().setShaderParam(shader, "param", param);
  zokxLayerSpriteDesc sprite = Sprite(0, 0, vw, vh, 0x4621, color, shader);
  sprite.colour[3] = alpha;
  DrawSprite(sprite);
  End();
}

void zokxPostFilterStack::DrawColorMask(int32_t color) {
  if (colorMaskOn_ == 0) return;
  zokxGetLayerPassOps().setShaderParam(kZokxShaderColorMask, "param2", colorMaskVector_);
  const float param[4] = {colorMaskValues_[0], colorMaskValues_[1], 0.0f, 0.0f};
  DrawSceneSprite(color, kZokxShaderColorMask, colorConvertStrength_, param);
}

void zokxPostFilterStack::DrawColorConversion(int32_t color) {
  if (colorConvertOn_ == 0 || colorConvertStrength_ == 0.0f) return;
  static constexpr int32_t kShaders[5] = {kZokxShaderColorConvert0, kZokxShaderColorConvert1, kZokxShaderColorConvert2,
                                          kZokxShaderColorConvert3, kZokxShaderColorConvert4};
  const int32_t mode = colorConvertMode_;
  const int32_t shader = mode >= 0 && mode <= 4 ? kShaders[mode] : kZokxShaderColorConvert0;
  const float param[4] = {colorConvertValues_[1], colorConvertValues_[2], 0.0f, 0.0f};
  DrawSceneSprite(color, shader, colorConvertStrength_, mode == 3 || mode == 4 ? param : nullptr);
}

void zokxPostFilterStack::DrawStepConversion(zokxRenderTexture* scene) {
  if (stepConvertOn_ == 0 || scene == nullptr || (stepColor1_[3] == 0.0f && stepColor2_[3] == 0.0f)) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  ops.setShaderParam(kZokxShaderStepConvert, "color1", stepColor1_);
  ops.setShaderParam(kZokxShaderStepConvert, "color2", stepColor2_);
  const float param[4] = {stepValues_[0], stepValues_[1], 0.0f, 0.0f};
  DrawSceneSprite(scene->GetTargetId(0), kZokxShaderStepConvert, 1.0f, param);
}

void zokxPostFilterStack::DrawBrightnessContrast(int32_t color) {
  if (brightnessContrastOn_ == 0) return;
  const float param[4] = {brightnessContrast_[0], brightnessContrast_[1], 0.0f, 0.0f};
  DrawSceneSprite(color, kZokxShaderBrightnessContrast, colorConvertStrength_, param);
}

void zokxPostFilterStack::DrawAntiAlias(zokxRenderTexture* scratch, int32_t color) {
  const int32_t selector = zokxPostEffectManager::GetInstance()->antiAliasSelector;
  if ((selector != 1 && selector != 2) || scratch == nullptr) return;
  const float vx = viewport_[0], vy = viewport_[1], vw = viewport_[2], vh = viewport_[3];
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  const int32_t target = Plane0(scratch);
  ClearWhole(scratch);
  const int32_t shader = selector == 1 ? kZokxShaderAntiAlias1 : kZokxShaderAntiAlias2;
  Open(target, viewport_);
  ops.setTargetWriteMask(1, 0, zokxStageFirst);
  Param(shader, "size0", 1.0f, 1.0f, vx, vy);
  Param(shader, "renderSize", vw, vh, vx, vy);
  DrawSprite(Sprite(0, 0, vw, vh, 0x4640, color, shader));
  End();
  // Back into the scene.
  Begin(color);
  ops.setTargetWriteMask(1, 0, zokxStageFirst);
  zokxFilterBlit(target, vx, vy, vw, vh, 1.0f, 1.0f, 0, vx, vy);
  End();
}

void zokxPostFilterStack::DrawCameraVelocity(int32_t velocityId, int32_t sceneDepthId) {
  if (view_ == nullptr) return;
  const float vx = viewport_[0], vy = viewport_[1], vw = viewport_[2], vh = viewport_[3];
  const int32_t s = kZokxShaderCameraVelocity;
  Open(velocityId, viewport_);
  // The depth range remapped onto the projection's depth.
  const float k = maxDepth_ != minDepth_ ? maxDepth_ / (maxDepth_ - minDepth_) : 1.0f;
  zokxMatrix44 remap;
  remap.m[2][2] = k;
  remap.m[3][2] = -k * minDepth_;
  zokxMatrix44 remapT;
  zokxMatrix44::Transposed(remap, remapT);
  zokxMatrix44 current, previous, inverse;
  zokxMatrix44::Multiply(remapT, current, view_->projection);
  zokxMatrix44::Multiply(current, current, view_->view);
  zokxMatrix44::Invert(current, inverse);
  zokxMatrix44::Multiply(remapT, previous, view_->previousProjection);
  zokxMatrix44::Multiply(previous, previous, view_->previousView);
  float matrix[16];
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  Param(s, "size", 1.0f, 1.0f, vx, vy);
  Param(s, "viewport", vw, vh, 0.0f, 0.0f);
  Param(s, "clip_PS3MERGEABLE", 2.0f * near_ * far_, far_ - near_, far_ + near_, 0.0f);
  ops.setShaderParam(s, "invViewProjMatrix", zokxMatrix44::Transposed(inverse, matrix));
  ops.setShaderParam(s, "viewProjMatrixPrev", zokxMatrix44::Transposed(previous, matrix));
  DrawSprite(Sprite(0, 0, vw, vh, 0x4600, sceneDepthId, s));
  End();
}

void zokxPostFilterStack::ClearVelocity(int32_t velocityId) {
  Open(velocityId, viewport_);
  zokxGetLayerPassOps().loadIdentity();
  // (0.5, 0.5) encodes no motion.
  zokxFilterFillColor(0.5f, 0.5f, 1.0f, 1.0f);
  End();
}
