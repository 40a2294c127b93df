#include "effects/zokxshadowprojection.h"

#include <algorithm>
#include <cmath>

#include "effects/zokxlayer.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxrendertexture.h"
#include "math/zokxmathutil.h"
#include "effects/zokxview.h"
#include "memory/zokxmemory.h"
#include "zokxsystem.h"

namespace {

zokxShadowProjection* g_instance = nullptr;

constexpr int32_t kDefaultCascadeValues[zokxShadowProjection::kMaxCascades] = {4, 2, 4, 2};

zokxVector3 Transform(const zokxMatrix44& m, const zokxVector3& p) {
  zokxVector3 out;
  return zokxMatrix44::TransformPoint(m, out, p);
}

// The point (p, 1) through the matrix, divided by its w.
zokxVector3 Project(const zokxMatrix44& m, const zokxVector3& p) {
  const float x = m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3];
  const float y = m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3];
  const float z = m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3];
  const float w = m.m[3][0] * p.x + m.m[3][1] * p.y + m.m[3][2] * p.z + m.m[3][3];
  const float inv = w != 0.0f ? 1.0f / w : 1.0f;
  return zokxVector3(x * inv, y * inv, z * inv);
}

zokxVector3 Cross(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
float Dot(const zokxVector3& a, const zokxVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
zokxVector3 Normalised(const zokxVector3& v) {
  const float l = std::sqrt(Dot(v, v));
  return l > 0.0f ? zokxVector3(v.x / l, v.y / l, v.z / l) : v;
}

zokxMatrix44 LookAt(const zokxVector3& eye, const zokxVector3& target, const zokxVector3& up) {
  return zokxLookAtView(eye, zokxVector3(eye.x - target.x, eye.y - target.y, eye.z - target.z), up);
}

struct Box {
  zokxVector3 lo{HUGE_VALF, HUGE_VALF, HUGE_VALF};
  zokxVector3 hi{-HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
  void Add(const zokxVector3& p) {
    lo.x = std::min(lo.x, p.x);
    lo.y = std::min(lo.y, p.y);
    lo.z = std::min(lo.z, p.z);
    hi.x = std::max(hi.x, p.x);
    hi.y = std::max(hi.y, p.y);
    hi.z = std::max(hi.z, p.z);
  }
};

float Extent(float lo, float hi) { return hi - lo != 0.0f ? hi - lo : 1.0f; }

// The engine matrix as the bridge takes it (row vectors).
void ToBridge(const zokxMatrix44& m, float* out16) { zokxMatrix44::Transposed(m, out16); }

}  // namespace

void zokxShadowProjection::Create() {
  if (g_instance == nullptr) g_instance = ZOKX_NEW zokxShadowProjection();
}

void zokxShadowProjection::Destroy() {
  if (g_instance != nullptr) {
    g_instance->DestroyAtlas();
    zokxDestroy(g_instance);
  }
  g_instance = nullptr;
}

zokxShadowProjection* zokxShadowProjection::GetInstance() { return g_instance; }

zokxShadowProjection::zokxShadowProjection() { SetCascadeSizes(2048.0f, 2048.0f, 1024.0f, 1024.0f); }

void zokxShadowProjection::CreateAtlas() {
  zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance();
  if (textures == nullptr) return;
  const uint32_t width = GetAtlasWidth(), height = GetAtlasHeight();
  if (atlas_ != nullptr) {
    if (atlas_->GetWidth() == width && atlas_->GetHeight() == height) return;
    DestroyAtlas();
  }
  // Lent to the projection at once, so no pass borrows it.
  atlas_ = textures->CreateTexture(width, height, kAtlasFormat, 0, 1, 1);
  atlasDirty_ = true;
}

void zokxShadowProjection::DestroyAtlas() {
  if (atlas_ == nullptr) return;
  if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance()) textures->DestroyTexture(atlas_);
  atlas_ = nullptr;
}

uint32_t zokxShadowProjection::GetAtlasWidth() const {
  float w = 1.0f;
  for (int32_t i = 0; i < cascadeCount_; ++i) w = std::max(w, rects_[i].x + rects_[i].width);
  return static_cast<uint32_t>(std::ceil(w));
}

uint32_t zokxShadowProjection::GetAtlasHeight() const {
  float h = 1.0f;
  for (int32_t i = 0; i < cascadeCount_; ++i) h = std::max(h, rects_[i].y + rects_[i].height);
  return static_cast<uint32_t>(std::ceil(h));
}

void zokxShadowProjection::SetCascadeCount(int32_t count) { cascadeCount_ = std::clamp(count, 1, kMaxCascades); }

void zokxShadowProjection::SetCascadeSizes(float s0, float s1, float s2, float s3) {
  rects_[0] = {0.0f, 0.0f, s0, s0};
  if (cascadeCount_ >= 2) rects_[1] = {0.0f, s0, s1, s1};
  if (cascadeCount_ >= 3) rects_[2] = {0.0f, s0 + s1, s2, s2};
  if (cascadeCount_ >= 4) rects_[3] = {s2, s0 + s1, s3, s3};
}

void zokxShadowProjection::SetShadowColor(const float colour[4]) { std::copy(colour, colour + 4, shadowColor_); }

void zokxShadowProjection::GetShadowColor(float out[4]) const { std::copy(shadowColor_, shadowColor_ + 4, out); }

void zokxShadowProjection::SetCascadeValue(int32_t cascade, int32_t value) {
  if (cascade >= 0 && cascade < kMaxCascades) cascadeValues_[cascade] = value;
}

int32_t zokxShadowProjection::GetDefaultCascadeValue(int32_t cascade) { return kDefaultCascadeValues[Clamp(cascade)]; }

void zokxShadowProjection::SetSplits(const float splits[4]) {
  for (int32_t i = 0; i < kMaxCascades; ++i) splits_[i] = splits[std::min(i, cascadeCount_ - 1)];
}

void zokxShadowProjection::SetLight(const zokxVector3& direction, float distance) {
  if (Dot(direction, direction) <= 1e-6f || !(distance >= 0.0f)) return;
  lightDirection_ = direction;
  lightDistance_ = distance;
}

bool zokxShadowProjection::BindAtlas() const {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  if (atlas_ == nullptr || ops.bindRenderTarget == nullptr) return false;
  return ops.bindRenderTarget(atlas_->GetDepthTargetId()) != 0;
}

void zokxShadowProjection::Fit(bool casters) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  // Made on the first frame with casters, at the size the shadow quality's
  // cascades need; before that receivers sample a small stand-in holding
  // the cleared values. The whole atlas is cleared, stencil to 1, also with
  // shadows off, but only when something was drawn into it since the last
  // clear: an atlas nothing was drawn into still holds the cleared values.
  if (casters) {
    CreateAtlas();
  } else if (atlas_ == nullptr) {
    if (zokxRenderTextureManager* textures = zokxRenderTextureManager::GetInstance()) {
      atlas_ = textures->CreateTexture(kStandInSize, kStandInSize, kAtlasFormat, 0, 1, 1);
      atlasDirty_ = true;
    }
  }
  if (!atlasDirty_ && atlas_ != nullptr) {
    ++atlasClearSkips_;
  } else if (BindAtlas()) {
    atlasDirty_ = false;
    ++atlasClears_;
    const zokxSystem* system = zokxSystem::Get();
    const zokxView* main = system != nullptr ? system->GetMainView() : nullptr;
    ops.setViewport(0.0f, 0.0f, static_cast<float>(atlas_->GetWidth()), static_cast<float>(atlas_->GetHeight()),
                    main != nullptr ? main->minDepth : 0.0f, main != nullptr ? main->maxDepth : 1.0f);
    ops.beginSequence();
    if (ops.setClearStencil != nullptr) ops.setClearStencil(1);
    ops.clear(6);
    if (ops.setClearStencil != nullptr) ops.setClearStencil(0);
    ops.nextSequence();
    ops.setDefaultRenderTarget();
  }
  if (view_ == nullptr) return;
  viewMatrix_ = view_->view;
  viewProjection_ = view_->projection;
  zokxMatrix44::Invert(viewMatrix_, inverseView_);

  const int32_t count = cascadeCount_;
  cascadeNear_[0] = 0.0f;
  cascadeFar_[0] = splits_[0] + kOverlap;
  for (int32_t i = 1; i < count; ++i) {
    cascadeNear_[i] = splits_[i - 1] - kOverlap;
    cascadeFar_[i] = splits_[i] + kOverlap;
  }
  // The atlas the cascades need (the stand-in's texels are all alike, so
  // receivers read the same through it).
  const float atlasW = static_cast<float>(GetAtlasWidth()), atlasH = static_cast<float>(GetAtlasHeight());
  const float zmin = view_->minDepth, zmax = view_->maxDepth;
  for (int32_t i = 0; i < count; ++i) {
    currentCascade_ = i;
    FitCascade(lightView_[i], lightProjection_[i], cascadeNear_[i], cascadeFar_[i], bounds_[i]);
    // Clip space to the cascade's rectangle of the atlas (v downwards) and
    // clip depth -1..1 to the view's depth range.
    const Rect& r = rects_[i];
    zokxMatrix44& t = textureMatrix_[i];
    t = zokxMatrix44();
    t.m[0][0] = r.width / (2.0f * atlasW);
    t.m[0][3] = (r.x + r.width / 2.0f) / atlasW;
    t.m[1][1] = -r.height / (2.0f * atlasH);
    t.m[1][3] = (r.y + r.height / 2.0f) / atlasH;
    t.m[2][2] = (zmax - zmin) / 2.0f;
    t.m[2][3] = (zmax - zmin) / 2.0f + zmin;
    // Every model drawn this frame asks for it: made once here.
    zokxMatrix44 pv;
    zokxMatrix44::Multiply(lightProjection_[i], pv, lightView_[i]);
    zokxMatrix44::Multiply(t, shadowMatrix_[i], pv);
  }
}

void zokxShadowProjection::FitCascade(zokxMatrix44& lightView, zokxMatrix44& lightProjection, float& nearZ, float& farZ,
                                      Bounds& bounds) const {
  nearZ = std::max(nearZ, view_->nearZ);
  farZ = std::min(farZ, view_->farZ);

  // The cascade's frustum corners: clip-space points scaled by the plane
  // distance, back through the projection (w dropped) and the view.
  zokxMatrix44 inverseProjection;
  zokxMatrix44::Invert(viewProjection_, inverseProjection);
  zokxVector3 c[16];
  const float planes[2] = {nearZ, farZ};
  const float signs[4][2] = {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}};
  for (int plane = 0; plane < 2; ++plane) {
    const float d = planes[plane];
    for (int k = 0; k < 4; ++k) {
      const zokxVector3 clip(signs[k][0] * d, signs[k][1] * d, d);
      const zokxMatrix44& ip = inverseProjection;
      const zokxVector3 v(ip.m[0][0] * clip.x + ip.m[0][1] * clip.y + ip.m[0][2] * clip.z + ip.m[0][3] * d,
                          ip.m[1][0] * clip.x + ip.m[1][1] * clip.y + ip.m[1][2] * clip.z + ip.m[1][3] * d,
                          ip.m[2][0] * clip.x + ip.m[2][1] * clip.y + ip.m[2][2] * clip.z + ip.m[2][3] * d);
      c[plane * 4 + k] = Transform(inverseView_, v);
    }
  }
  // Eight more points pulled back along the light, so that casters between
  // the light and the cascade stay inside.
  const zokxVector3 L = Normalised(lightDirection_);
  for (int k = 0; k < 8; ++k)
    c[8 + k] = zokxVector3(c[k].x - L.x * lightDistance_, c[k].y - L.y * lightDistance_, c[k].z - L.z * lightDistance_);

  const zokxVector3 o = Transform(inverseView_, zokxVector3(0.0f, 0.0f, 0.0f));
  const zokxVector3 ahead = Transform(inverseView_, zokxVector3(0.0f, 0.0f, -1.0f));
  const zokxVector3 d(ahead.x - o.x, ahead.y - o.y, ahead.z - o.z);

  const zokxVector3& D = lightDirection_;
  zokxVector3 u = Normalised(Cross(Cross(D, d), D));
  if (u.x == 0.0f && u.y == 0.0f) u = zokxVector3(0.0f, 0.0f, -1.0f);
  zokxMatrix44 V = LookAt(o, zokxVector3(o.x + D.x, o.y + D.y, o.z + D.z), u);
  zokxMatrix44 P;

  Box world;
  for (const zokxVector3& p : c) world.Add(p);
  bounds = {{world.lo.x, world.lo.y, world.lo.z}, {world.hi.x, world.hi.y, world.hi.z}};

  Box light;
  for (const zokxVector3& p : c) light.Add(Transform(V, p));
  const float x0 = light.lo.x, y0 = light.lo.y, z0 = light.lo.z;
  const float x1 = light.hi.x, y1 = light.hi.y, z1 = light.hi.z;

  // Perspective warp along the light-space y axis, unless the light runs
  // (nearly) along the view.
  if (std::fabs(Dot(L, Normalised(d))) < 0.99f) {
    const float n = std::sqrt(nearZ * farZ) + nearZ + 800.0f;
    const float f = (y1 - y0) + n;
    zokxMatrix44 t;
    t.SetTranslation(-(x0 + x1) / 2.0f, -(y0 - n), -(z0 + z1) / 2.0f);
    zokxMatrix44::Multiply(t, V, V);
    const float wx = Extent(x0, x1), wz = Extent(z0, z1), wf = f - n != 0.0f ? f - n : 1.0f;
    P = zokxMatrix44(2.0f * n / wx, -(x1 + x0) / wx, 0.0f, 0.0f,  //
                     0.0f, f / wf, 0.0f, -f * n / wf,             //
                     0.0f, -(z1 + z0) / wz, 2.0f * n / wz, 0.0f,  //
                     0.0f, 1.0f, 0.0f, 0.0f);
  }

  // Texel snapping of the corners, then the crop of what they span.
  const float step = std::sqrt(Dot(zokxVector3(c[0].x - c[6].x, c[0].y - c[6].y, c[0].z - c[6].z),
                                   zokxVector3(c[0].x - c[6].x, c[0].y - c[6].y, c[0].z - c[6].z))) /
                     1024.0f;
  zokxMatrix44 PV;
  zokxMatrix44::Multiply(P, PV, V);
  Box crop;
  for (const zokxVector3& p : c) crop.Add(Project(PV, SnapPoint(p, step)));
  const float cx = Extent(crop.lo.x, crop.hi.x), cy = Extent(crop.lo.y, crop.hi.y), cz = Extent(crop.lo.z, crop.hi.z);
  const zokxMatrix44 O(2.0f / cx, 0.0f, 0.0f, -(crop.hi.x + crop.lo.x) / cx,  //
                       0.0f, 2.0f / cy, 0.0f, -(crop.hi.y + crop.lo.y) / cy,  //
                       0.0f, 0.0f, -1.0f / cz, crop.hi.z / cz,                //
                       0.0f, 0.0f, 0.0f, 1.0f);
  zokxMatrix44::Multiply(O, P, P);
  lightView = V;
  lightProjection = P;
}

zokxVector3 zokxShadowProjection::SnapPoint(const zokxVector3& p, float step) {
  if (!(step > 0.0f)) return p;
  return zokxVector3(std::trunc(p.x / step) * step, p.y, std::trunc(p.z / step) * step);
}

void zokxShadowProjection::DrawCascades(zokxLayer* layer) {
  const zokxLayerPassOps& ops = zokxGetLayerPassOps();
  float savedView[16], savedProjection[16];
  ops.getViewMatrix(savedView);
  ops.getProjection(savedProjection);
  const float zmin = view_ != nullptr ? view_->minDepth : 0.0f, zmax = view_ != nullptr ? view_->maxDepth : 1.0f;
  for (int32_t i = 0; i < cascadeCount_; ++i) {
    currentCascade_ = i;
    if (!BindAtlas()) continue;
    atlasDirty_ = true;
    const Rect& r = rects_[i];
    ops.setViewport(r.x, r.y, r.width, r.height, zmin, zmax);
    float m[16];
    ToBridge(lightView_[i], m);
    ops.setViewMatrix(m);
    ToBridge(lightProjection_[i], m);
    ops.setProjection(m);
    ops.beginSequence();
    if (layer != nullptr) layer->DrawNodes();
    ops.nextSequence();
    ops.setDefaultRenderTarget();
  }
  ops.setViewMatrix(savedView);
  ops.setProjection(savedProjection);
}

bool zokxShadowProjection::IsSphereInCurrentCascade(const float centre[3], float radius) const {
  const Bounds& b = GetCurrentCascadeBounds();
  for (int k = 0; k < 3; ++k)
    if (centre[k] + radius < b.min[k] || centre[k] - radius > b.max[k]) return false;
  return true;
}

void zokxShadowProjection::GetSplitVector(float out[4]) const {
  const int32_t count = cascadeCount_;
  for (int32_t i = 0; i < count; ++i)
    out[i] = i + 1 < count ? (cascadeFar_[i] + cascadeNear_[i + 1]) / 2.0f : cascadeFar_[i] - kOverlap;
  for (int32_t i = count; i < kMaxCascades; ++i) out[i] = out[count - 1];
}

void zokxShadowProjection::GetShadowMatrix(int32_t cascade, zokxMatrix44& out) const {
  out = shadowMatrix_[Clamp(cascade)];
}
