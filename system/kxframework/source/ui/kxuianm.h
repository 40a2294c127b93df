#pragma once
// The animated user-interface element: a node of a UI file whose animation
// chunk drives a group of clumps. It plays on UI time (3000 units a
// second), can play to a time, loop a range, hold, run backwards and hide
// itself at the end; on top of the animation it takes an offset, a post
// scale, a mirror and a tint, and it can follow a node of another element.
//
// Player kind 0 plays through the light player (keys and clump matrices
// only); any other kind through the full player, with the particles and the
// effect of the animation's scene file.

#include <cstdint>
#include <string>
#include <vector>

#include "effects/zokxshaderconstants.h"
#include "math/zokxmatrix.h"
#include "math/zokxvector.h"
#include "std/zokxvector.h"
#include "ui/kxuiobject.h"

class zokxAnmCore;
class zokxChunkAnm;
class zokxClump;

// A tint record of the matrix elements: the colour (alpha 0-1) and the
// draw parameter pushed around the element's draw, which lives with the
// record because drawing may read it after the element's draw returns.
struct kxUiTint {
  float r = 0, g = 0, b = 0, a = 0;
  zokxDrawEnvParam param;
  void Set(float red, float green, float blue, float alpha);
};

// The follow rules of the elements placed by a local matrix L (animation
// and clump elements), with W the followed node's world matrix; each
// returns 1 when it changed L.
//   "pos"        L := identity with W's translation
//   "matrix"     L := W
//   "pos_only"   L's translation := W's
//   "pos_scale"  L := identity scaled by W's axis lengths, W's translation
// Values within 0.001 of the current ones count as unchanged.
int32_t kxUiFollowPos(zokxMatrix44& local, const zokxMatrix44& world);
int32_t kxUiFollowWholeMatrix(zokxMatrix44& local, const zokxMatrix44& world);
int32_t kxUiFollowPosOnly(zokxMatrix44& local, const zokxMatrix44& world);
int32_t kxUiFollowPosScale(zokxMatrix44& local, const zokxMatrix44& world);

// The transform setters of the matrix elements; each returns true when it
// changed something (a change is one of at least the float epsilon).
// Translation; scale as the diagonal of the axes (compared with the axis
// lengths); offset (null ignored; a non-zero one sets adjust bit 0 for good
// and the switch becomes bit 0); post scale (sets adjust bit 1, switch 2).
bool kxUiSetMatrixTranslation(zokxMatrix44& matrix, float x, float y, float z);
bool kxUiSetMatrixScale(zokxMatrix44& matrix, float x, float y, float z);
bool kxUiSetAdjustOffset(zokxVector3& offset, uint32_t& adjustBits, int32_t& adjustSwitch, const zokxVector3* value);
bool kxUiSetAdjustPostScale(zokxVector3& postScale, uint32_t& adjustBits, int32_t& adjustSwitch,
                            const zokxVector3& value);

// Draws with the tint's parameter pushed in a scope of the thread's draw
// environment (the caller's parameter comes back when the scope ends), or
// plainly without a tint of alpha above 0 or without an environment.
bool kxUiPushTint(kxUiTint* tint);
void kxUiPopTint();

// A drawn lettering picture (an element of a language's UI file) as a run
// of the game reports it beside a captured frame: its box in the layout's
// units and its node. While recording is on, every animation and clump of
// such a file that draws adds its clumps' boxes; off (the default) nothing
// is recorded. Elements of any thread are recorded.
struct kxUiDrawnLettering {
  float x0, y0, x1, y1;
  std::string node;
};
void kxUiRecordDrawnLettering(bool on);
std::vector<kxUiDrawnLettering> kxUiTakeDrawnLettering();
// Records the clump's box under the element's node when recording is on and
// the element comes from a language's UI file.
void kxUiNoteDrawnLettering(const kxUiObject& element, zokxClump* clump);

template <class DrawFn>
void kxUiDrawTinted(kxUiTint* tint, DrawFn draw) {
  const bool pushed = kxUiPushTint(tint);
  draw();
  if (pushed) kxUiPopTint();
}

class kxUiAnm : public kxUiObject {
  KX_DECLARE_TYPEINFO()

 public:
  enum PlayState : int32_t { kRunning = 0, kStopped = 1, kHeld = 2, kNotLoaded = 3 };

  explicit kxUiAnm(int32_t layerIndex);
  // Deletes the player, the tint and the link; the base drops the file.
  ~kxUiAnm() override;

  // Binds the animation chunk of `nodeName` in the UI file `path` (keeping a
  // reference on the file) to a new player of the kind, at time 0; 1 when
  // found or when a player exists already, 0 otherwise. Running either way.
  int32_t Load(const char* path, const char* nodeName, int32_t playerKind = 0);
  // Plays the node's chunk of another file with the same player: the old
  // file's reference goes, time 0, play-to and loop cleared. Without the
  // chunk only the node name changes.
  void ReplaceFile(const char* path, const char* nodeName);

  // ---- playback (times in 1/3000 s) ----
  void Play() { playState = kRunning; }
  void Hold() { playState = kHeld; }
  void Stop();
  // Holds a running element at the time.
  void SetTime(int32_t time);
  // Frames count at the system's frame rate.
  void SetFrame(int32_t frame);
  void PlayFromFrame(int32_t frame);
  int32_t GetTime() const;
  int32_t GetEndTime() const;
  void SetSpeed(float speed);
  float GetSpeed() const;
  bool IsReversed() const { return GetSpeed() < 0.0f; }
  // Plays until the time (clamped to the end time) and stops there.
  void PlayTo(int32_t time);
  void CancelPlayTo();
  void SetLoop(int32_t flag);
  void SetLoopAll(int32_t flag);
  void SetLoopRange(int32_t start, int32_t end);
  // Sets and evaluates the time, then loops the range.
  void SetLoopRangeAt(int32_t time, int32_t start, int32_t end);
  void ClearLoop();
  int32_t IsLooping() const;
  // 1 without a player; else not looping and at the end (forward) or at 0
  // (backward).
  int32_t IsAtEnd() const;
  int32_t IsFinished() const { return IsAtEnd() != 0 || playState != kRunning ? 1 : 0; }

  // ---- transform ----
  void SetPosition(float x, float y, float z) override;
  void SetScale(float x, float y, float z) override;
  void SetMatrix(const zokxMatrix44& matrix) override;
  void SetMatrixNow(const zokxMatrix44& matrix);
  void SetOffset(const zokxVector3* offset) override;
  void SetPostScale(const zokxVector3& scale) override;
  // Each call toggles a mirror about the y (resp. x) axis.
  void MirrorX();
  void MirrorY();
  void ResetTransform() override;
  void MarkDirty() override { dirty = 1; }
  const zokxMatrix44& GetMatrix() const { return localMatrix; }
  const zokxVector3& GetOffset() const { return offset; }
  // The player's opacity, given to every clump it animates.
  void SetAlpha(float alpha) override;
  float GetAlpha() const;
  void SetColor(float r, float g, float b, float a);
  const kxUiTint* GetColor() const { return tint; }

  // ---- nodes ----
  zokxTransformNode* GetNode(const zokxChunkKey& key) override { return FindNode(key); }
  zokxTransformNode* FindNode(const zokxChunkKey& key) override;
  int32_t GetNodeWorldMatrix(zokxMatrix44* out, const zokxChunkKey& key);
  uint32_t CollectObjects(const zokxChunkType* type, const zokxChunkKey& key, zokxVector<void*>* out,
                          int32_t instanceNames);
  // Size of the animated clumps' world boxes merged with the origin,
  // computed on the first request.
  float GetWidth();
  float GetHeight();
  void ComputeSize();

  // ---- following ----
  // Follows `nodeName` of `target` in the mode ("pos", "matrix", "pos_only",
  // "pos_scale"; another mode leaves the link inert).
  void AttachTo(kxUiObject* target, const char* nodeName, const char* mode, int32_t followOpacity);
  int32_t FollowNow();
  void SetFollowOpacity(int32_t flag);
  zokxTransformNode* GetFollowNode() const { return attachment != nullptr ? attachment->node : nullptr; }
  void ReleaseChild() override;

  void Ctrl() override;
  void Draw() override;
  // The player's root transform from the local matrix; `force` evaluates
  // the animation at the current time first. Then the mirror, offset and
  // post scale, and the clump matrices.
  void UpdateTransform(int32_t force);

  zokxAnmCore* GetPlayer() const { return player; }
  int32_t GetPlayerKind() const { return playerKind; }

  // New elements take it as their unscaled-time switch.
  static int32_t defaultUnscaledTime;

  int32_t playToActive = 0;
  int32_t loopActive = 0;
  int32_t unscaledTime;
  int32_t hideAtEnd = 0;
  int32_t playState = kNotLoaded;
  int32_t playToTarget = 0;
  int32_t loopStart = 0;
  int32_t loopEnd = 0;
  zokxAnmCore* player = nullptr;
  int32_t playerKind = 0;
  kxUiNodeAttachment* attachment = nullptr;
  kxUiTint* tint = nullptr;
  zokxMatrix44 localMatrix;
  zokxMatrix44 mirrorMatrix;
  uint32_t adjustBits = 0;
  zokxVector3 offset{0, 0, 0};
  zokxVector3 postScale{1, 1, 1};
  int32_t adjustSwitch = 0;
  int32_t mirrorActive = 0;
  int32_t dirty = 1;
  float width = -1.0f, height = -1.0f;

 private:
  void BindChunk(zokxChunkAnm* chunk);
  void EvaluatePlayer();
  void UpdatePlayerClumps();
};
