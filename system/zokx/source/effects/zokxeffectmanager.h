#pragma once
// The engine's single owner of running effects. Each play request creates an
// effect object (by the factory of its effect id, as a simple animated
// effect loaded from a file, or the object the request hands over), which
// the manager keeps in one of 318 slots of a fixed table and names by a
// handle: an integer key from 101 upward, taken from a counter and never
// handed out twice; -1 names no effect. An operation on a handle that names
// no active slot (never played, refused, stopped and released, or its slot
// taken again by a later play) does nothing and answers 0, false or null.
//
// Once a frame the manager updates (task "zokxEffectManager::Ctrl", 42),
// draws ("::Draw", 97) and resets the per-frame play counts ("::NextFrame",
// 126) of its effects. An effect ends in two steps: it is marked stop-now
// (Stop with no fade, a fade run out, or its update answering 0) and
// released at the start of the next update, where the manager finishes and
// deletes it. Per effect id a limit record can cap the live instances
// (evicting the oldest), the plays per frame, and play only every n-th
// request.
//
// The class is declared here, below the animation players that start trail
// sets through it; its implementation lives with the effect classes it runs
// (render/zokxeffectmanager.cpp).

#include <cstdint>

#include "std/zokxdeque.h"
#include "std/zokxstlallocator.h"
#include "std/zokxthread.h"
#include "std/zokxvector.h"

class zokxAnmBase;
class zokxChunk;
class zokxEffect;
class zokxEffectInterface;
class zokxEffectSimpleAnm;
class zokxLight;
struct zokxMatrix44;
class zokxTransformNode;
struct zokxEffectParam;
struct zokxVector3;

// A play request. The bits of `flags` (ORed into the effect's own flags)
// select which placement values are applied: kParentCoord, kPositionCoord,
// kPosition, kOffset, kDirection, kRotation, kScale (also makes the scale
// multiply the axes), kMatrix.
struct zokxEffectRequest {
  // Kinds: the factory of the effect id creates the object (any value but
  // the two others; the game uses kKindFactory), a simple animated effect
  // loaded from `path` and `chunkName`, or `object` itself.
  static constexpr int32_t kKindFactory = 1;
  static constexpr int32_t kKindSimpleAnm = 3;
  static constexpr int32_t kKindObject = 4;

  static constexpr uint32_t kParentCoord = 0x1;
  static constexpr uint32_t kPositionCoord = 0x2;
  static constexpr uint32_t kScale = 0x4;
  static constexpr uint32_t kPosition = 0x10;
  static constexpr uint32_t kOffset = 0x20;
  static constexpr uint32_t kDirection = 0x100;
  static constexpr uint32_t kRotation = 0x1000;
  static constexpr uint32_t kMatrix = 0x10000;

  virtual ~zokxEffectRequest() = default;
  // Kind 3: whether the new effect resets and steps its clumps' springs.
  virtual bool EnablesClumpDynamics() const { return false; }
  // Kind 4: deletes the object and clears the field.
  void DeleteObject();

  int32_t kind = kKindFactory;
  int32_t effectId = -1;
  uint32_t flags = 0;
  zokxTransformNode* parentCoord = nullptr;
  zokxTransformNode* positionCoord = nullptr;
  const zokxVector3* position = nullptr;
  const zokxVector3* offset = nullptr;
  const zokxVector3* direction = nullptr;
  const zokxVector3* rotation = nullptr;  // angles
  const zokxVector3* scale = nullptr;
  const zokxMatrix44* matrix = nullptr;
  int32_t level = 2;                                        // StopAll(level) releases levels up to its own
  int32_t updateAtOnce = 0;                                 // non-zero: one update right after creation
  const char* path = nullptr;                               // kind 3: the container file
  const char* chunkName = nullptr;                          // kind 3: the animation chunk
  zokxEffect* object = nullptr;                             // kind 4
  void (*preDraw)(zokxEffectSimpleAnm* effect) = nullptr;   // kind 3
  void (*postDraw)(zokxEffectSimpleAnm* effect) = nullptr;  // kind 3
};

struct zokxEffectSlot {
  int32_t index = 0;
  int32_t next = 0;  // next in the live list, or in the free list
  int32_t prev = 0;  // previous in the live list; slot 0: the free head
  int32_t effectId = -1;
  zokxEffect* object = nullptr;
  int32_t key = 0;
  int32_t level = 2;
  uint32_t flags = 0;
  int32_t fade = 0;
};

// Play limits of one effect id: at most `maximum` live instances (a play
// beyond stops the oldest) and `maximum` plays per frame; only every
// `interval`-th request of a run plays. A run ends when the last live
// instance ends.
struct zokxEffectLimit {
  int32_t effectId = -1;
  int32_t liveCount = 0;
  int32_t maximum = 0;
  int32_t interval = 1;
  int32_t requestCounter = 0;
  int32_t frameCount = 0;
  zokxDeque<int32_t> keys;  // live instances, oldest first
};

class zokxEffectManager : public zokxStlAllocator {
 public:
  using Factory = zokxEffect* (*)();
  using LightCallback = void (*)(zokxLight* light);

  static constexpr int32_t kSlotCount = 320;
  static constexpr int32_t kMaxLive = 318;
  static constexpr int32_t kFirstHandle = 101;

  static constexpr uint32_t kActive = 0x10;
  static constexpr uint32_t kStopNow = 0x100;
  static constexpr uint32_t kPaused = 0x1000;
  static constexpr uint32_t kHidden = 0x10000;
  static constexpr uint32_t kFadeRunning = 0x100000;  // fading stop, mode 0
  static constexpr uint32_t kFadeOut = 0x1000000;     // fading stop, mode 1
  static constexpr uint32_t kFinished = 0x80000000u;

  static zokxEffectManager* GetInstance();
  ~zokxEffectManager() override;

  // ---- set-up
  // Stores the factory table (`count` entries indexed by effect id; an id
  // outside it has no factory), makes the slot table when there is none and
  // empties it; handles start again at 101. 1.
  int32_t Initialize(const Factory* table, int32_t count);
  void SetFactoryTable(const Factory* table, int32_t count) {
    factories_ = table;
    factoryCount_ = table != nullptr ? count : 0;
  }
  // Sizes the limit table once (later calls do nothing).
  void SetLimitTableSize(int32_t count);
  // Limits an effect id (nothing before the table is sized or for an id
  // outside it); an existing record keeps its counters. An interval below 1
  // is stored as 1.
  void SetLimit(int32_t effectId, int32_t maximum, int32_t interval);
  // Called with every light of an effect's animations when the effect
  // starts or is shown (add) and when it ends or is hidden (remove); both
  // must be set for lights to be handed over.
  void SetLightAddCallback(LightCallback callback) { lightAdd_ = callback; }
  void SetLightRemoveCallback(LightCallback callback) { lightRemove_ = callback; }
  LightCallback GetLightAddCallback() const { return lightAdd_; }
  LightCallback GetLightRemoveCallback() const { return lightRemove_; }
  // Releases every effect up to level 8, frees the slot table and every
  // limit record.
  void Terminate();

  // ---- playing: the new handle, or -1 when refused
  int32_t Play(zokxEffectRequest& request) { return PlayRequest(request, nullptr); }
  // `anm` (kind 3 only): an animation the new effect takes over instead of
  // loading one.
  int32_t PlayRequest(zokxEffectRequest& request, zokxAnmBase* anm);
  // The trail set an animation's trail chunk describes: a trail group
  // played first, then one trail per trail record with the record's model,
  // the two coordinates its positions name in the animation (a trail with
  // fewer is dropped) and its force fields. The group's handle, or -1 (no
  // chunk, no source, or the group refused).
  int32_t PlayTrailSet(zokxChunk* trailChunk, zokxEffectInterface* positionSource);

  // ---- per handle
  // Fade 0 stops at the next update. Mode 0 lets the effect run `fade` more
  // updates; mode 1 also fades it out itself. True for an active slot.
  bool Stop(int32_t handle, int32_t fadeFrames, int32_t mode);
  // Released at once; true when the slot held an effect. A trail is
  // finished and deleted by the trail draw pool (after its workers).
  bool StopNow(int32_t handle);
  // The same, after killing the particle roots of the effect's animations.
  bool StopNowWithParticles(int32_t handle);
  // Sub-kind 1 stops the effect (with the int value as fade frames, mode 1,
  // or at once); any other record goes to the effect.
  int32_t ApplyRequest(int32_t handle, const zokxEffectParam& record);
  // Mode 0: whether the handle names an active slot.
  bool IsActive(int32_t handle, int32_t mode) const;
  bool IsPaused(int32_t handle) const;
  bool IsHidden(int32_t handle) const;
  // A paused effect is not updated but still drawn; its animation's roots
  // pause too. 1 for an active slot.
  int32_t SetPaused(int32_t handle, bool on);
  // A hidden effect is updated but not drawn, and its lights leave the
  // scene. 1 for an active slot.
  int32_t SetHidden(int32_t handle, bool on);
  void SetMatrix(int32_t handle, const zokxMatrix44* matrix);
  void SetPosition(int32_t handle, const zokxVector3* position);
  void SetOffset(int32_t handle, const zokxVector3* offset);
  void SetDirection(int32_t handle, const zokxVector3* direction);
  void SetScale(int32_t handle, const zokxVector3* scale);
  // The effect's speed (callers slow an effect with it).
  void SetEffectValue(int32_t handle, float value);
  // The effect stops following its parent / position coord.
  void ClearParentCoord(int32_t handle);
  void ClearPositionCoord(int32_t handle);
  // Moves the effect's placement by `delta` (its owner moved under it).
  void Carry(int32_t handle, const zokxVector3& delta);
  zokxAnmBase* GetEffectAnm(int32_t handle, int32_t n) const;
  zokxMatrix44* GetEffectMatrix(int32_t handle) const;
  zokxVector3* GetEffectScale(int32_t handle) const;
  int32_t UpdateEffectNow(int32_t handle);
  // The effect of an active slot, or null.
  zokxEffect* FindEffect(int32_t handle) const;

  // ---- all effects
  // Releases every live effect of a level up to `level` at once (without
  // calling its stop operations) and resets every limit record.
  void StopAll(int32_t level);
  void AddLights(zokxEffect* effect);
  void RemoveLights(zokxEffect* effect);
  void SetLightsRegistered(zokxEffect* effect, bool on);

  // ---- frame tasks
  void Ctrl();
  void Draw();
  void NextFrame();

  int32_t GetLiveCount() const { return liveCount_; }
  // The limit record of an effect id, or null.
  const zokxEffectLimit* GetLimit(int32_t effectId) const;

 private:
  zokxEffectManager();

  zokxEffectSlot* FindSlot(int32_t handle) const;
  zokxEffect* ActiveObject(int32_t handle) const;
  zokxEffectLimit* LimitOf(int32_t effectId) const;
  zokxEffect* CreateObject(zokxEffectRequest& request, zokxAnmBase* anm);
  bool StopNowImpl(int32_t handle, bool killParticles);
  void ReleaseSlot(int32_t index);
  void ForgetInstance(int32_t effectId, int32_t key);
  static void ResetLimit(zokxEffectLimit& limit);
  void ForEachLight(zokxEffect* effect, LightCallback callback, int32_t delta);

  zokxCriticalSection lock_;
  const Factory* factories_ = nullptr;
  int32_t factoryCount_ = 0;
  int32_t liveCount_ = 0;
  int32_t handleCounter_ = 100;
  zokxEffectSlot* slots_ = nullptr;
  LightCallback lightAdd_ = nullptr;
  LightCallback lightRemove_ = nullptr;
  zokxVector<zokxEffectLimit*> limits_;
};
