#include "effects/zokxposteffectdecal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "effects/zokxlayerpassops.h"
#include "effects/zokxmsaaresolve.h"
#include "effects/zokxrendertexture.h"
#include "effects/zokxscreenpass.h"
#include "effects/zokxview.h"
#include "math/zokxmathutil.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "zokxsystem.h"

namespace {
// Built during static initialisation, before the game's main function.
zokxPostEffectDecal g_decal;

constexpr uint32_t kSampler = 0x111222;
constexpr float kOrthoNear = 1.0f;
constexpr float kOrthoFar = 524288.0f;

zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
zokxVector3 Normalised(const zokxVector3& v) {
  const float l = std::sqrt(Dot(v, v));
  return l > 0.0f ? zokxVector3(v.x / l, v.y / l, v.z / l) : v;
}
zokxVector3 Add(const zokxVector3& a, const zokxVector3& b, float s) {
  return zokxVector3(a.x + b.x * s, a.y + b.y * s, a.z + b.z * s);
}

float RenderWidth() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetRenderWidth() != 0 ? static_cast<float>(s->GetRenderWidth()) : zokxViewLogicalWidth();
}
float RenderHeight() {
  const zokxSystem* s = zokxSystem::Get();
  return s != nullptr && s->GetRenderHeight() != 0 ? static_cast<float>(s->GetRenderHeight()) : zokxViewLogicalHeight();
}

// A vertex of the volume strip in the bridge's 64-byte polygon layout:
// position, normal (unused by the decal shader), colour, texture coordinate.
struct VolumeVertex {
  float position[4];
  float normal[4];
  float colour[4];
  float uv[4];
};
static_assert(sizeof(VolumeVertex) == 64, "the bridge's 64-byte vertex layout");

}  // namespace

void zokxCleanMatrix(zokxMatrix44& m) {
  float largest = 0.0f;
  for (const auto& row : m.m)
    for (float v : row) largest = std::max(largest, std::fabs(v));
  if (largest <= 1e-16f) return;
  const float limit = largest * 1e-8f;
  for (auto& row : m.m)
    for (float& v : row)
      if (std::fabs(v) < limit) v = 0.0f;
}

zokxPostEffectDecal* zokxPostEffectDecal::Get() { return &g_decal; }

void zokxPostEffectDecal::SetTargets(int32_t colour, int32_t secondColour, int32_t depth) {
  colourId = colour;
  secondColourId = secondColour;
  depthId = depth;
}

void zokxPostEffectDecal::Update() {
  if (view != nullptr && state == 1) Draw();
}

zokxVector3 zokxPostEffectDecal::CorrectedUp(const zokxVector3& up, const zokxVector3& direction) {
  const zokxVector3 u = Cross(Cross(up, direction), direction);
  return u.x == 0.0f && u.y == 0.0f ? zokxVector3(1.0f, 0.0f, 0.0f) : u;
}

void zokxPostEffectDecal::BuildDecalMatrix(const zokxVector3& p, const zokxVector3& d, const zokxVector3& s,
                                           const zokxVector3& up, float w, float h, float n, float f,
                                           zokxMatrix44& out) {
  // Look-at from p towards p + d: z from the target to the eye.
  const zokxMatrix44 view = zokxLookAtView(p, zokxVector3(-d.x, -d.y, -d.z), CorrectedUp(up, d));
  const float sw = w * s.x != 0.0f ? w * s.x : 1.0f, sh = h * s.y != 0.0f ? h * s.y : 1.0f;
  const float depth = f - n != 0.0f ? f - n : 1.0f;
  // Depth 0 at the near plane and 1 at the far plane, measured along the
  // direction (the view's z axis points back at the eye).
  zokxMatrix44 projection;
  projection.m[0][0] = 2.0f / sw;
  projection.m[1][1] = 2.0f / sh;
  projection.m[2][2] = -1.0f / depth;
  projection.m[2][3] = -n / depth;
  zokxMatrix44 mapping;
  mapping.m[0][0] = 0.5f;
  mapping.m[0][3] = 0.5f;
  mapping.m[1][1] = -0.5f;
  mapping.m[1][3] = 0.5f;
  zokxMatrix44 pv;
  zokxMatrix44::Multiply(projection, pv, view);
  zokxMatrix44::Multiply(mapping, out, pv);
}

void zokxPostEffectDecal::BuildGeometry(zokxDecalSlot& slot, zokxVector3* cornersOut) const {
  const zokxVector3& d = slot.direction;
  const zokxVector3 up = Normalised(CorrectedUp(slot.up, d));
  const zokxVector3 right = Normalised(Cross(up, d));
  const float hw = slot.scale.x * slot.width / 2.0f, hh = slot.scale.y * slot.height / 2.0f;
  zokxVector3 c[8];
  const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int k = 0; k < 4; ++k) {
    c[k] = Add(Add(slot.position, right, signs[k][0] * hw), up, signs[k][1] * hh);
    c[4 + k] = Add(c[k], d, slot.farDistance - slot.nearDistance);
  }
  if (cornersOut != nullptr) std::copy(c, c + 8, cornersOut);
  if (slot.mode != 0) {
    // A strip over the six faces of the box.
    static constexpr int kStrip[kVolumeVertices] = {3, 2, 7, 6, 5, 2, 1, 3, 0, 7, 4, 5, 0, 1};
    auto* vertices = static_cast<VolumeVertex*>(zokxAllocUntagged(sizeof(VolumeVertex) * kVolumeVertices));
    if (vertices == nullptr) return;
    for (uint32_t i = 0; i < kVolumeVertices; ++i) {
      const zokxVector3& p = c[kStrip[i]];
      vertices[i] = VolumeVertex{{p.x, p.y, p.z, 1.0f}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0.5f, 0.5f, 0, 0}};
    }
    slot.meshVertices = reinterpret_cast<float*>(vertices);
    slot.meshVertexCount = kVolumeVertices;
    return;
  }
  if (view == nullptr) return;
  float lo[3] = {HUGE_VALF, HUGE_VALF, HUGE_VALF}, hi[3] = {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
  for (const zokxVector3& corner : c) {
    zokxVector3 s;
    view->WorldToScreen(s, corner);
    if (s.z >= 1.0f) s.y = -s.y;
    const float v[3] = {s.x, s.y, s.z};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], v[k]);
      hi[k] = std::max(hi[k], v[k]);
    }
  }
  slot.screenRect[0] = lo[0];
  slot.screenRect[1] = lo[1];
  slot.screenRect[2] = std::fabs(hi[0] - lo[0]);
  slot.screenRect[3] = std::fabs(hi[1] - lo[1]);
  slot.zClipA = hi[2];
  slot.zClipB = lo[2];
}

void zokxPostEffectDecal::Draw() {
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  const float rw = RenderWidth(), rh = RenderHeight();
  zokxRenderTexture* work =
      textures != nullptr
          ? textures->Acquire(zokxRenderTexture::kSingle, static_cast<uint32_t>(rw), static_cast<uint32_t>(rh), 1, 1)
          : nullptr;
  if (work == nullptr) return;
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  int32_t colour = colourId, second = secondColourId, depth = depthId;
  const zokxSceneTargets t = zokxGetSceneTargets();
  if (t.multisample != 0 && t.resolved != nullptr) {
    colour = t.resolved->GetTargetId(0);
    second = t.resolved->GetTargetId(1);
    depth = t.resolved->GetDepthTargetId();
  }

  zokxView& v = *view;
  const float keptX = v.viewportX, keptY = v.viewportY, keptW = v.viewportWidth, keptH = v.viewportHeight;
  v.SetViewport(0.0f, 0.0f, zokxViewLogicalWidth(), zokxViewLogicalHeight());
  v.ApplyViewport();
  const float textureSize[4] = {keptW, keptH, 0.0f, 0.0f};
  const float adjust[4] = {keptX, keptY, keptW != 0.0f ? rw / keptW : 0.0f, keptH != 0.0f ? rh / keptH : 0.0f};
  // Clip depth -1..1 to the view's depth range.
  zokxMatrix44 depthMap;
  depthMap.m[2][2] = (v.maxDepth - v.minDepth) / 2.0f;
  depthMap.m[2][3] = (v.maxDepth + v.minDepth) / 2.0f;
  zokxMatrix44 viewProj, full, inverse;
  zokxMatrix44::Multiply(v.projection, viewProj, v.view);
  zokxMatrix44::Multiply(depthMap, full, viewProj);
  zokxMatrix44::Invert(full, inverse);
  zokxCleanMatrix(inverse);
  float invViewProj[16], matViewProj[16];
  zokxMatrix44::Transposed(inverse, invViewProj);
  zokxMatrix44::Transposed(viewProj, matViewProj);
  float clipNearFar[4] = {2.0f * v.nearZ * v.farZ, v.farZ - v.nearZ, v.farZ + v.nearZ, 0.0f};
  v.SetViewport(keptX, keptY, keptW, keptH);

  ops.setRenderTarget(work->GetTargetId(0));
  ops.beginSequence();
  ops.setClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  ops.clear(1);
  ops.nextSequence();
  ops.setDefaultRenderTarget();

  for (zokxDecalSlot& slot : slots) {
    if (slot.active == 0 || slot.visible == 0) continue;
    ops.setRenderTarget(work->GetTargetId(0));
    ops.beginSequence();
    zokxMatrix44 decal;
    BuildDecalMatrix(slot.position, slot.direction, slot.scale, slot.up, slot.width, slot.height, slot.nearDistance,
                     slot.farDistance, decal);
    float matDecal[16];
    zokxMatrix44::Transposed(decal, matDecal);
    clipNearFar[3] = static_cast<float>(static_cast<int32_t>(slot.clipWord));
    if (slot.mode != 0) {
      const int32_t shader = kZokxShaderDecalVolume;
      BuildGeometry(slot);
      ops.setShaderParam(shader, "g_matViewProj", matViewProj);
      ops.setShaderParam(shader, "textureSize", textureSize);
      ops.setShaderTexture(shader, "ps_texZ", depth, kSampler);
      ops.setShaderTexture(shader, "g_sampler0", static_cast<int32_t>(slot.textureId), kSampler);
      ops.setShaderParam(shader, "g_matInvViewProj", invViewProj);
      ops.setShaderParam(shader, "g_matDecal", matDecal);
      ops.setShaderParam(shader, "clipNearFar", clipNearFar);
      if (slot.meshVertices != nullptr && ops.drawPolygon != nullptr) {
        zorxPolygonDesc desc;
        desc.kind = 0;
        desc.flags = 0x1101;
        desc.shader = shader;
        desc.texture = static_cast<uint32_t>(second);
        slot.meshDesc = desc;
        ops.drawPolygon(desc, slot.meshVertices, slot.meshVertexCount);
      }
      zokxDelete(slot.meshVertices);
      slot.meshVertices = nullptr;
      slot.meshVertexCount = 0;
    } else {
      const int32_t shader = kZokxShaderDecalRect;
      v.ApplyViewport();
      BuildGeometry(slot);
      ops.setShaderParam(shader, "textureSize", textureSize);
      ops.setShaderParam(shader, "adjust", adjust);
      ops.setShaderTexture(shader, "ps_texZ", depth, kSampler);
      ops.setShaderTexture(shader, "g_sampler0", static_cast<int32_t>(slot.textureId), kSampler);
      ops.setShaderParam(shader, "g_matInvViewProj", invViewProj);
      ops.setShaderParam(shader, "g_matDecal", matDecal);
      ops.setShaderParam(shader, "clipNearFar", clipNearFar);
      const float zClip[4] = {slot.zClipA, slot.zClipB, slot.zClipC, 0.0f};
      ops.setShaderParam(shader, "zClip", zClip);
      const float decalColor[4] = {slot.color.x, slot.color.y, slot.color.z, 1.0f};
      ops.setShaderParam(shader, "decalColor", decalColor);
      zokxLayerSpriteDesc sprite;
      sprite.position[0] = slot.screenRect[0];
      sprite.position[1] = slot.screenRect[1];
      sprite.position[2] = kOrthoNear + 0.1f;
      sprite.origin[0] = slot.screenRect[0];
      sprite.origin[1] = slot.screenRect[1];
      sprite.size[0] = slot.screenRect[2];
      sprite.size[1] = slot.screenRect[3];
      for (float& c : sprite.colour) c = 1.0f;
      sprite.flags = 0x24221u;
      sprite.textureId = static_cast<uint32_t>(second);
      sprite.shader = shader;
      ops.loadIdentity();
      ops.drawSprite(sprite);
    }
    ops.nextSequence();
    ops.setDefaultRenderTarget();
  }

  // The decals over the scene colour; the mask plane keeps its values.
  zokxBeginScenePass(&v);
  float projection[16];
  ops.getProjection(projection);
  ops.setOrthoProjection(0.0f, rw, 0.0f, rh, kOrthoNear, kOrthoFar);
  ops.setTargetWriteMask(1, 0, zokxStageAll);
  ops.setShaderParam(kZokxShaderDecalComposite, "textureSize", textureSize);
  ops.setShaderTexture(kZokxShaderDecalComposite, "g_sampler0", work->GetTargetId(0), kSampler);
  zokxLayerSpriteDesc composite;
  composite.position[2] = kOrthoNear + 0.1f;
  composite.size[0] = rw;
  composite.size[1] = rh;
  for (float& c : composite.colour) c = 1.0f;
  composite.flags = 0x4220u;
  composite.textureId = static_cast<uint32_t>(colour);
  composite.shader = kZokxShaderDecalComposite;
  ops.loadIdentity();
  ops.drawSprite(composite);
  ops.setTargetWriteMask(1, 15, zokxStageAll);
  ops.setProjection(projection);
  zokxEndScenePass();

  // The composited scene back into the work texture (the copy later passes
  // may read).
  if (t.multisample != 0) zokxResolveMsaaScene();
  const zokxRenderTexture* post = t.Current();
  ops.setRenderTarget(work->GetTargetId(0));
  ops.beginSequence();
  if (post != nullptr) zokxFilterBlit(post->GetTargetId(0), 0.0f, 0.0f, rw, rh, 1.0f, 1.0f, 1, 0.0f, 0.0f);
  ops.nextSequence();
  ops.setDefaultRenderTarget();

  v.SetViewport(keptX, keptY, keptW, keptH);
  textures->Release(work);
}
