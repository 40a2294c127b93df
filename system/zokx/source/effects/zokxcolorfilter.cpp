#include "effects/zokxcolorfilter.h"

#include <algorithm>
#include <cmath>

#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "zokxsystem.h"

void zokxColorFilter::DrawIfEnabled() {
  if (drawSwitch != 1) return;
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const zokxLayerSetRef* ref = env != nullptr ? env->GetCurrentLayerRef() : nullptr;
  if (ref == nullptr || ref->GetSecondaryLayer() == nullptr) return;
  Draw();
}

int32_t zokxFilterBlendMode(int32_t mode) { return mode == 0 || mode == 2 || mode == 3 ? mode : 1; }

void zokxColorFilterDrawCommand::Draw(zokxLayer* /*layer*/) { zokxColorFilterManager::DrawFilters(list); }

namespace {

constexpr float kOrthoNear = 1.0f;
constexpr float kOrthoFar = 524288.0f;

// The frame every filter draw shares: the viewport's size, the view saved
// and an orthographic projection over (-1, 1); the scene's mask plane is
// kept out of the filter sprite's writes.
struct FilterFrame {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  float width = 0, height = 0;
  float view[16] = {};
  FilterFrame() {
    float viewport[6] = {};
    ops.getViewport(viewport);
    width = viewport[2];
    height = viewport[3];
    ops.getViewMatrix(view);
    ops.setOrthoProjection(-1, 1, -1, 1, kOrthoNear, kOrthoFar);
    ops.setTargetWriteMask(1, 0, zokxStageSecond);
  }
  void Draw(uint32_t flags, int32_t texture, int32_t shader) {
    zokxLayerSpriteDesc s;
    s.position[2] = 300.0f;  // the depth of every screen pass
    s.size[0] = width;
    s.size[1] = height;
    s.colour[0] = s.colour[1] = s.colour[2] = s.colour[3] = 1.0f;
    s.flags = flags;
    s.textureId = static_cast<uint32_t>(texture);
    s.shader = shader;
    ops.loadIdentity();
    ops.drawSprite(s);
    ops.setTargetWriteMask(1, 15, zokxStageThird);
    ops.setViewMatrix(view);
  }
  void Param(int32_t shader, const char* name, float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    ops.setShaderParam(shader, name, v);
  }
};

float Inverse(float v) { return 1.0f / v; }

}  // namespace

void zokxColorFilterRadial::SetColors(const float centre[4], const float inner[4], const float outer[4]) {
  std::copy(centre, centre + 4, colorCenter);
  std::copy(inner, inner + 4, colorInner);
  std::copy(outer, outer + 4, colorOuter);
}

void zokxColorFilterRadial::Draw() {
  if (!Visible()) return;
  FilterFrame f;
  const float m = std::min(f.width, f.height);
  const float t = threshold;
  const float e = (f.width / m) / size[0], g = (f.height / m) / size[1];
  // The distance from the centre to the farthest screen corner, scaled.
  const float cx = center[0] < 0.5f ? 1.0f : 0.0f, cy = center[1] < 0.5f ? 1.0f : 0.0f;
  const float length = std::hypot((center[0] - cx) * e, (center[1] - cy) * g);
  const int32_t shader = kZokxShaderFilterRadial;
  f.Param(shader, "size", f.width, f.height, e, g);
  f.Param(shader, "scale", e, g, t, Inverse(1.0f - t + 0.0001f));
  f.Param(shader, "uvCenterAndInvLengthAndInvThreshold", center[0] * e, center[1] * g, Inverse(length),
          Inverse(t + 0.0001f));
  f.ops.setShaderParam(shader, "colorCenter", colorCenter);
  f.ops.setShaderParam(shader, "colorInner", colorInner);
  f.ops.setShaderParam(shader, "colorOuter", colorOuter);
  f.Draw(0x7E00u | static_cast<uint32_t>(blendMode), zokxGetColorFilterTexture(), shader);
}

void zokxColorFilterLinear::Draw() {
  if (!Visible()) return;
  FilterFrame f;
  const float m = std::min(f.width, f.height);
  const float sx = f.width / m, sy = f.height / m;
  const float dx = center[0], dy = center[1], t = threshold;
  // The normalised scaled direction against its signs: |nx| + |ny|; a zero
  // direction normalises to (1, 0).
  float nx = dx * sx, ny = dy * sy;
  const float n = std::hypot(nx, ny);
  if (n > 1e-6f) {
    nx /= n;
    ny /= n;
  } else {
    nx = 1.0f;
    ny = 0.0f;
  }
  const float length = nx * (nx < 0 ? -1.0f : 1.0f) + ny * (ny < 0 ? -1.0f : 1.0f);
  const int32_t shader = kZokxShaderFilterLinear;
  f.Param(shader, "sizeAndDirection", f.width, f.height, dx * sx, dy * sy);
  f.Param(shader, "uvOriginAndInvLengthAndInvThreshold", dx < 0 ? 1.0f : 0.0f, dy < 0 ? 1.0f : 0.0f, Inverse(length),
          Inverse(t + 0.0001f));
  f.Param(shader, "scale", sx, sy, t, Inverse(1.0f - t + 0.0001f));
  f.ops.setShaderParam(shader, "colorCenter", colorCenter);
  f.ops.setShaderParam(shader, "colorInner", colorInner);
  f.ops.setShaderParam(shader, "colorOuter", colorOuter);
  f.Draw(0x7E00u | static_cast<uint32_t>(blendMode), zokxGetColorFilterTexture(), shader);
}

void zokxColorFilterNoise::Draw() {
  if (color[3] <= 0.0f) return;
  FilterFrame f;
  const int32_t shader = kZokxShaderFilterNoise;
  f.ops.setShaderTexture(shader, "texNoise", zokxGetColorFilterTexture(), 0);
  f.ops.setShaderParam(shader, "noiseColor", color);
  f.Param(shader, "resolution", f.width * 0.125f, f.height * 0.125f, 0, 0);
  f.Draw(0x7E01u, textureId, shader);
}

void zokxColorFilterPattern::Draw() {
  if (color[3] <= 0.0f) return;
  FilterFrame f;
  const int32_t shader = kZokxShaderFilterPattern;
  const zokxSystem* system = zokxSystem::Get();
  const zokxRenderTexture* scene = system != nullptr ? system->GetSceneTarget() : nullptr;
  f.ops.setShaderTexture(shader, "texPattern", textureId, 0);
  f.ops.setShaderTexture(shader, "texID", scene != nullptr ? scene->GetTargetId(1) : -1, 0);
  f.ops.setShaderParam(shader, "patternColor", color);
  f.Param(shader, "resolution", f.width, f.height, 0, 0);
  f.Draw(0x7E01u, zokxGetColorFilterTexture(), shader);
}
