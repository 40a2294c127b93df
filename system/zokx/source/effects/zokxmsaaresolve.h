#pragma once
// The scene's render targets as the layer passes see them, and the passes
// that move the scene between the multisampled scene target and its
// single-sampled copy. Every pass records one screen-aligned sprite with a
// shader of the post-effect pack and leaves the default target bound.

#include <cstdint>

class zokxRenderTexture;

// Shader ids of the multisample passes in the post-effect pack.
enum : int32_t {
  // One plane into a target: colour, mask plane and depth for 2, 4 and 8
  // samples (0x11000050 + 3 * plane + sample index).
  kZokxShaderResolveColor2 = 0x11000050,
  kZokxShaderResolveDepth8 = 0x11000058,
  // The whole scene (two colour planes and depth) for 2, 4 and 8 samples.
  kZokxShaderResolveScene2 = 0x11000059,
  kZokxShaderResolveScene4 = 0x1100005a,
  kZokxShaderResolveScene8 = 0x1100005b,
  // The resolved scene back into the multisampled one.
  kZokxShaderRestoreScene = 0x1100005d,
};

struct zokxSceneTargets {
  zokxRenderTexture* scene = nullptr;     // two colour planes and depth; multisampled while multisampling
  zokxRenderTexture* resolved = nullptr;  // the same layout, single-sampled
  zokxRenderTexture* copy = nullptr;      // one colour plane that receives the scene depth
  zokxRenderTexture* velocity = nullptr;  // per-pixel motion: one colour plane with its own depth
  int32_t multisample = 0;                // not 0: multisampling on
  uint32_t sampleCount = 1;               // 1, 2, 4 or 8
  int32_t sceneTargetSwitch = 0;          // not 0: the frame draws into `scene`
  float renderWidth = 0.0f, renderHeight = 0.0f;
  float screenWidth = 0.0f, screenHeight = 0.0f;
  // What post passes read: the resolved target while multisampling.
  zokxRenderTexture* Current() const { return multisample != 0 ? resolved : scene; }
};

// The system object's scene targets (all null without one).
zokxSceneTargets zokxGetSceneTargets();
// Replaces where they come from (tests); null restores the system object.
using zokxSceneTargetSource = zokxSceneTargets (*)();
void zokxSetSceneTargetSource(zokxSceneTargetSource source);

// Resolves one plane of the scene target (0 colour, 1 mask plane, 2 depth)
// into the target id. Nothing without a scene target, or for a sample count
// other than 2, 4, 8 or a plane other than 0-2.
void zokxResolveMsaaPlane(int32_t targetId, int32_t plane);
// Resolves both colour planes and the depth of the scene target into the
// resolved scene target. Nothing without it or for another sample count.
void zokxResolveMsaaScene();
// Copies the resolved scene target (both planes and depth) back into the
// multisampled scene target.
void zokxRestoreMsaaScene();
// A screen pass into the scene: binds the scene target when the frame draws
// into one, applies the view (when given) and begins a draw sequence; the
// end starts the next sequence and binds the default target again.
class zokxView;
void zokxBeginScenePass(const zokxView* view);
void zokxEndScenePass();
// Copies the current scene target's mask plane into the second screen-size
// scratch texture, where the next layer's nodes find it as scratch target 1.
void zokxCopySceneMaskToScratch();
