#pragma once
// Cascaded shadow maps of one directional light. Every frame the shadow
// layer hands over the scene's view: Fit clears the shared depth atlas,
// splits the view's depth range into up to four overlapping cascades and
// fits a light view and projection to each (a perspective warp along the
// light when the light is not nearly parallel to the view, and texel
// snapping against shimmering); DrawCascades then draws the shadow layer's
// nodes once per cascade into the cascade's rectangle of the atlas. Model
// drawing asks for the bounds of the cascade being drawn to skip casters
// outside it; the material binding reads the cascade matrices, the split
// distances, the shadow colour and the atlas.

#include <cstdint>

#include "math/zokxmatrix.h"
#include "math/zokxvector.h"

class zokxLayer;
class zokxRenderTexture;
class zokxView;

class zokxShadowProjection {
 public:
  static constexpr int32_t kMaxCascades = 4;
  // The depth atlas every cascade draws into: as large as the cascade
  // rectangles of the shadow quality need (2048 x 5120 at the highest).
  static constexpr uint32_t kAtlasFormat = 0x00020000;
  // Overlap of neighbouring cascades, in view distance.
  static constexpr float kOverlap = 100.0f;

  struct Rect {
    float x, y, width, height;
  };
  // World-space box: minimum first.
  struct Bounds {
    float min[3];
    float max[3];
  };

  // The process-wide instance (null before Create and after Destroy).
  static void Create();
  static void Destroy();
  static zokxShadowProjection* GetInstance();
  virtual ~zokxShadowProjection() = default;

  // Makes the depth atlas at the size the cascade rectangles need, or makes
  // it again when they need another size; nothing without a render texture
  // manager. The first shadow layer frame with casters calls it; the atlas
  // is destroyed with the projection.
  void CreateAtlas();
  // What receivers sample: the atlas, or before the first caster a small
  // cleared stand-in (every receiver is lit, as in a cleared atlas); null
  // until the first shadow layer frame.
  zokxRenderTexture* GetAtlas() const { return atlas_; }
  static constexpr uint32_t kStandInSize = 4;
  // The atlas size the current cascade rectangles need.
  uint32_t GetAtlasWidth() const;
  uint32_t GetAtlasHeight() const;
  // The atlas clears its frame counts (clears recorded, clears skipped
  // because nothing was drawn into it since the last one).
  uint32_t GetAtlasClearCount() const { return atlasClears_; }
  uint32_t GetAtlasClearSkipCount() const { return atlasClearSkips_; }

  // Cascade count, clamped into 1-4 (every per-cascade array holds four).
  void SetCascadeCount(int32_t count);
  int32_t GetCascadeCount() const { return cascadeCount_; }
  // Square rectangles in the atlas: 0 at the top left, 1 below it, 2 below
  // that and 3 to the right of 2; only the rectangles the count uses change.
  void SetCascadeSizes(float s0, float s1, float s2, float s3);
  const Rect& GetRect(int32_t cascade) const { return rects_[Clamp(cascade)]; }

  // Per-frame values of the game screen.
  void SetEnabled(int32_t flag) { enabled_ = flag; }
  bool IsEnabled() const { return enabled_ != 0; }
  void SetShadowColor(const float colour[4]);
  void GetShadowColor(float out[4]) const;
  void SetCascadeValue(int32_t cascade, int32_t value);
  int32_t GetCascadeValue(int32_t cascade) const { return cascadeValues_[Clamp(cascade)]; }
  static int32_t GetDefaultCascadeValue(int32_t cascade);
  // Split i = v[i] below the count; the rest repeat the last one set.
  void SetSplits(const float splits[4]);
  // Ignored for a direction of (nearly) zero length or a negative distance.
  void SetLight(const zokxVector3& direction, float distance);

  // The shadow layer's frame: its view, the fit, and the cascades' draws.
  // casters: whether the cascades draw this frame (the atlas is made at
  // its size then; without, a stand-in does until the first caster).
  void SetCamera(zokxView* view) { view_ = view; }
  void Fit(bool casters = true);
  void DrawCascades(zokxLayer* layer);
  // One cascade's light view and projection for the depth range
  // [nearZ, farZ] (clamped to the view's planes and written back) and its
  // world-space bounds.
  void FitCascade(zokxMatrix44& lightView, zokxMatrix44& lightProjection, float& nearZ, float& farZ,
                  Bounds& bounds) const;

  // What model drawing reads.
  bool IsCasterCullingOn() const { return casterCulling_ != 0; }
  float GetCasterSphereScale() const { return casterSphereScale_; }
  const Bounds& GetCurrentCascadeBounds() const { return bounds_[Clamp(currentCascade_)]; }
  // Whether a caster's bounding sphere meets the current cascade's bounds.
  bool IsSphereInCurrentCascade(const float centre[3], float radius) const;
  int32_t GetCurrentCascade() const { return currentCascade_; }

  // What the material binding reads.
  // The distance where each cascade hands over to the next; the last one
  // ends short of its far plane, entries past the count repeat the last.
  void GetSplitVector(float out[4]) const;
  // Texture matrix x light projection x light view: a world point to the
  // cascade's atlas coordinates and depth.
  void GetShadowMatrix(int32_t cascade, zokxMatrix44& out) const;
  float GetCascadeNear(int32_t cascade) const { return cascadeNear_[Clamp(cascade)]; }
  float GetCascadeFar(int32_t cascade) const { return cascadeFar_[Clamp(cascade)]; }
  const zokxMatrix44& GetLightView(int32_t cascade) const { return lightView_[Clamp(cascade)]; }
  const zokxMatrix44& GetLightProjection(int32_t cascade) const { return lightProjection_[Clamp(cascade)]; }

  // The texel snap of one corner: x and z truncated toward zero onto
  // multiples of the step; y untouched.
  static zokxVector3 SnapPoint(const zokxVector3& point, float step);

  // Non-zero: model queuing skips models whose opacity is 0 or less.
  int32_t skipTransparentModels = 1;

 private:
  zokxShadowProjection();
  void DestroyAtlas();
  static int32_t Clamp(int32_t cascade) {
    return cascade < 0 ? 0 : cascade >= kMaxCascades ? kMaxCascades - 1 : cascade;
  }
  // Binds the atlas depth target; false when it cannot be bound.
  bool BindAtlas() const;

  int32_t enabled_ = 1;
  zokxRenderTexture* atlas_ = nullptr;
  // Something was drawn into the atlas (or it is new) since its last clear.
  bool atlasDirty_ = true;
  uint32_t atlasClears_ = 0;
  uint32_t atlasClearSkips_ = 0;
  zokxView* view_ = nullptr;
  zokxMatrix44 viewMatrix_;
  zokxMatrix44 inverseView_;
  zokxMatrix44 viewProjection_;
  zokxVector3 lightDirection_{0.0f, 0.0f, -1.0f};
  float lightDistance_ = 1000.0f;
  zokxMatrix44 lightView_[kMaxCascades];
  zokxMatrix44 lightProjection_[kMaxCascades];
  zokxMatrix44 textureMatrix_[kMaxCascades];
  // textureMatrix_ x lightProjection_ x lightView_ of each cascade.
  zokxMatrix44 shadowMatrix_[kMaxCascades];
  float splits_[kMaxCascades] = {200.0f, 800.0f, 1600.0f, 6000.0f};
  float cascadeNear_[kMaxCascades] = {};
  float cascadeFar_[kMaxCascades] = {};
  Rect rects_[kMaxCascades] = {};
  Bounds bounds_[kMaxCascades] = {};
  int32_t cascadeValues_[kMaxCascades] = {4, 2, 4, 2};
  int32_t currentCascade_ = 0;
  float shadowColor_[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  float casterSphereScale_ = 1.0f;
  int32_t casterCulling_ = 1;
  int32_t cascadeCount_ = kMaxCascades;
};
