#pragma once
// The engine's animation objects, innermost first: zokxAnmCore binds one
// animation chunk to the clumps it drives (one entry per clump entry of the
// chunk) and to the controller instances, counts frames and keeps the root
// transform and the object table of the animation's own objects;
// zokxAnmBase adds the standalone objects (cameras, lights, materials,
// models, morphs), the lookups by type and name, the particle root and the
// effect of the animation's scene file, and the pattern and model values it
// pushes to its clumps. The player zokxAnm and the light players build on
// them.
//
// Frames count engine time units, 3000 a second; the chunk's end frame is
// in the same units.

#include <cstdint>

#include "animation/zokxanmctrl.h"
#include "animation/zokxeffectinterface.h"
#include "math/zokxmatrix.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class zokxAnmBase;
class zokxCamera;
class zokxChunkAnm;
class zokxChunkMapEntry;
class zokxClump;
class zokxLight;
class zokxObjectTable;
class zokxTransformNode;
struct zokxChunkKey;
struct zokxChunkType;

// One clump entry of the bound chunk: the clump (null when the entry is
// unbound), the table the clump lives in, the objects the entry's object
// references name (null where none was found) and its attached objects.
// A borrowed clump belongs to someone else: the animation never deletes,
// steps or resets it.
struct zokxAnmEntry {
  zokxClump* clump = nullptr;
  zokxObjectTable* table = nullptr;
  zokxVector<void*> objects;
  zokxVector<void*> attached;
  uint8_t borrowed = 0;
};
using zokxAnmEntryList = zokxVector<zokxAnmEntry>;
using zokxAnmBindingList = zokxVector<zokxAnmCtrlBinding>;

// What the particle root and the effect of an animation ask their owner:
// its frame, end frame and speed, and the coord that an emitter follows.
class zokxAnmLink : public zokxEffectInterface {
 public:
  explicit zokxAnmLink(zokxAnmBase* owner) : owner_(owner) {}
  int32_t GetFrame() const override;
  int32_t GetEndFrame() const override;
  float GetSpeed() const override;
  virtual float GetSpeed2() const { return GetSpeed(); }
  // The coord of `coordKey`, inside the clump of `clumpKey` when that key is
  // set and names a bound clump; else any coord by instance name, then by
  // path.
  virtual zokxTransformNode* FindCoord(const zokxChunkKey& clumpKey, const zokxChunkKey& coordKey);
  void* FindObject(const zokxChunkKey& owner, const zokxChunkKey& name) override;

 private:
  zokxAnmBase* owner_;
};

class zokxAnmCore : public zokxStlAllocator {
 public:
  zokxAnmCore();
  ~zokxAnmCore() override;
  zokxAnmCore(const zokxAnmCore&) = delete;
  zokxAnmCore& operator=(const zokxAnmCore&) = delete;

  virtual int Query() const { return 0; }
  // Unbinds: entries and controllers released, frame and end frame 0,
  // every object of the table deleted.
  virtual void Release();
  // End of frame: every bound clump keeps this frame's matrices for the
  // motion blur of the next one.
  virtual void ApplyToClumps();
  virtual int32_t Step(int32_t frames) = 0;
  virtual void Apply() = 0;
  // Every bound clump (nothing while unbound).
  virtual void Draw();
  // Every bound clump takes the matrix as its placement.
  virtual void SetRootTransform(const zokxMatrix44& m);
  // Loop flag, end frame and frame from the chunk; speed 1.
  virtual void SetAnm(zokxChunkAnm* anm, int32_t frame);

  // Keeps the frame inside the animation after it moved by `delta`.
  // Forward past the end: a looping animation continues at frame mod end
  // frame, another stops at the end frame and returns the overshoot.
  // Backward below 0: a looping one continues from the end, another stops
  // at 0 and returns the (negative) frame. -1 otherwise.
  int32_t AdvanceFrame(float delta);
  // Deletes the tables (with the clumps) of the entries the animation
  // created and empties the list.
  void ReleaseEntries();
  // Destroys every binding (instance, and the target it owns).
  void ReleaseControllers();
  void CreateControllerList(uint32_t count);
  // The object a controller record addresses: standalone object [object]
  // for entry index 0xFFFF, else the object of a bound entry. Indices come
  // from the file: one past its list gives no target.
  void* ResolveTarget(uint16_t entryIndex, uint16_t objectIndex, const zokxVector<void*>* standalone) const;
  // One binding per controller record of the chunk: the template's
  // instance and its target (a record without a template stays empty).
  void BuildControllers(zokxChunkAnm* anm, const zokxVector<void*>* standalone);

  zokxChunkAnm* GetAnm() const { return anm_; }
  bool IsBound() const { return anm_ != nullptr; }
  zokxObjectTable* GetObjectTable() const { return objectTable_; }

  zokxChunkMapEntry* anmRef = nullptr;  // the bound chunk's entry
  zokxAnmEntryList entries;
  zokxAnmBindingList bindings;  // one per controller record
  uint16_t playFlags = 0;       // bit 0 loop
  int32_t frame = 0;            // rounded
  int32_t endFrame = 0;
  float frameValue = 0.0f;  // exact
  // Non-zero: a bound clump shows only the objects its entry attaches.
  uint32_t attachedOnly = 1;
  float speed = 1.0f;  // Step multiplies its frames by it
  float visibility = 1.0f;
  zokxMatrix44 rootTransform;

 protected:
  zokxChunkAnm* anm_ = nullptr;
  zokxObjectTable* objectTable_ = nullptr;  // standalone objects and aliases
};

class zokxAnmBase : public zokxAnmCore {
 public:
  zokxAnmBase();
  ~zokxAnmBase() override;

  void Release() override;
  void SetRootTransform(const zokxMatrix44& m) override;
  void SetAnm(zokxChunkAnm* anm, int32_t frame) override;
  virtual void PlayFrom(zokxChunkAnm* anm, int32_t frame) = 0;
  virtual void Play(zokxChunkAnm* anm) = 0;
  virtual void Update() = 0;
  // The particle root and the effect receive the pattern (a root created
  // later receives it when it is made).
  virtual void SetPattern(int32_t index);
  virtual void SetModelFloat(float value) { modelFloat = value; }
  virtual void SetModelInt(int32_t value) { modelInt = value; }
  virtual void SetShadowAndBlur(uint32_t shadow, uint32_t blur) {
    shadowValue = shadow;
    blurValue = blur;
  }
  // Lets the particle root go (the effect keeps running).
  virtual void StopEffects();

  bool IsEnd() const { return (playFlags & 1) == 0 && frame >= endFrame; }
  bool IsLoop() const { return (playFlags & 1) != 0; }
  // Visibility of the animation and of every bound clump.
  void SetVisibility(float value);
  // The play rate of the animation (kept for its owner; 1 initially).
  void SetPlaySpeed(float rate) { playRate = rate; }
  // The first bound clump's matrix := itself x inverse(root transform).
  void RebaseFirstClump();
  const zokxMatrix44& GetRootTransform() const { return rootTransform; }

  // The entries' clumps (null for unbound entries) whose name matches the
  // wildcard pattern (all with null); see the .cpp.
  uint32_t FindClumps(const char* pattern, zokxVector<zokxClump*>* out, bool instanceNames) const;
  // The n-th coord counting through the bound clumps in entry order.
  zokxTransformNode* GetCoord(uint32_t n) const;
  uint32_t GetCoordCount() const;
  // Objects by chunk type and name key: clumps among the entries, coords
  // among the clumps' coords, other types among the controller targets.
  void* FindObjectByKey(const zokxChunkType* type, const zokxChunkKey& key, bool instanceNames) const;
  uint32_t CollectObjectsByKey(const zokxChunkType* type, const zokxChunkKey& key, zokxVector<void*>* out,
                               bool instanceNames) const;
  uint32_t CollectObjectsAll(const zokxChunkType* type, zokxVector<void*>* out) const;
  uint32_t CollectObjects(const zokxChunkType* type, const char* pattern, zokxVector<void*>* out,
                          bool instanceNames) const;
  // Standalone lights (directional, point, ambient).
  zokxLight* GetLight(uint32_t n) const;
  uint32_t GetLightCount() const;
  // One object per object reference of the chunk, made in the animation's
  // table; lights follow the root transform.
  void BuildStandaloneObjects(zokxChunkAnm* anm);
  // The camera's view matrix V becomes inverse(root x inverse(V)).
  void ApplyRootToCamera();

  void CreateParticles();
  void ReleaseParticles();
  void KillParticles();
  void UpdateParticles();
  void RecreateParticles();
  // Advances the root by value / (3000 / frame rate) display frames.
  void StepParticles(float value);
  bool EnableParticleEmitter(uint32_t n);
  bool DisableParticleEmitter(uint32_t n);
  void CreateEffect();
  void StopEffect();
  void RecreateEffect();

  zokxAnmLink* GetLink() { return &link_; }

  zokxVector<void*> standalone;  // one per object reference of the chunk
  zokxCamera* camera = nullptr;  // the standalone camera a controller drives
  int32_t particleHandle = -1;
  uint32_t particlesAllowed = 1;
  int32_t effectHandle = -1;
  uint32_t effectsAllowed = 1;
  int32_t pattern = -1;
  float modelFloat = 0.0f;
  int32_t modelInt = 0;
  uint8_t particleFlag = 0;  // the root manager's flag when the root was made
  uint32_t shadowValue = 1;
  uint32_t blurValue = 1;
  float particleSpeed = 1.0f;
  float playRate = 1.0f;

 protected:
  // The pattern to the trail set the animation started.
  void PassPatternToEffect();
  void ReleaseBase();
  // Empties the standalone list; objects the table does not hold are
  // deleted (the table deletes its own).
  void FreeStandaloneObjects();

  zokxAnmLink link_;
};

// The chunk reference a named reference stands for (the reference itself
// when it is not a named one).
zokxChunkMapEntry* zokxAnmOwnRef(zokxChunkMapEntry* ref);
// The object of `clump` that a reference names: a coord node made from the
// same chunk, else the object filed in the clump's table under the
// reference's type and name.
void* zokxAnmFindClumpObject(const zokxClump* clump, const zokxChunkMapEntry* ref);

// The engine's frame rate (60 without an engine system or rate); one display
// frame is 3000 / rate animation units.
uint32_t zokxAnmFrameRate();
