#pragma once
// Two light animation players on the engine's animation core: zokxAnmSimple
// (effects: it also drives a particle root) and zokxAnmLite (user-interface
// animations). Both play an animation chunk on the clumps bound to it.
//
// The core here holds what these players use of the engine's animation
// code: the bound chunk, the clump binding (one entry per clump entry of the
// chunk, with the clump made from its chunk and the objects controllers
// address), the controller entries, frame, time, length, loop flag and
// speed, the chunk setup and the frame wrap.

#include <cstdint>

#include "animation/zokxanmctrl.h"
#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class zokxChunkAnm;
class zokxClump;
class zokxObjectTable;

// One clump entry of the bound chunk: the clump made from its chunk (null
// when the entry has none), the table it was made in, and the clump's
// objects in the order of the entry's object references (null where the
// clump has no such object).
struct zokxAnmEntry {
  zokxClump* clump = nullptr;
  zokxObjectTable* table = nullptr;
  zokxVector<void*> objects;
};

class zokxAnmCore : public zokxStlAllocator {
 public:
  zokxAnmCore() = default;
  ~zokxAnmCore() override;
  zokxAnmCore(const zokxAnmCore&) = delete;
  zokxAnmCore& operator=(const zokxAnmCore&) = delete;

  virtual int Query() const { return 0; }
  // Unbinds the chunk; deletes the controllers and the clumps it made.
  virtual void Release();
  // time += frames x speed; frame = time + 0.5 truncated; then the wrap.
  virtual int32_t Step(int32_t frames);
  // Every controller sets its target at the current frame; then every bound
  // clump is marked for a new matrix computation.
  virtual void Apply();
  // Draws every bound clump (nothing without a chunk).
  virtual void Draw();
  // Loop flag and length from the chunk, speed 1, frame and time = start.
  virtual void SetupChunk(zokxChunkAnm* chunk, int32_t startFrame);
  // Computes the matrices of every bound clump.
  void Update();

  // Forward: past the length a looping animation continues at the frame
  // modulo the length, another stops at the length. Backward: below 0 a
  // looping one continues from the end, another stops at 0. -1 while inside
  // the animation (or after wrapping), else the overshoot.
  int32_t WrapFrame(float advance);

  // Binds a clump made elsewhere (it is not deleted with the binding).
  void BindClump(zokxClump* clump);
  // A new binding: one entry per clump entry of the chunk, its clump made
  // from the entry's clump chunk in a table of its own, its objects looked
  // up in that clump.
  void BuildBinding(zokxChunkAnm* anm);
  // Deletes the clumps and tables the binding made and empties it.
  void ReleaseBinding();
  // Deletes every controller and empties the entries.
  void ReleaseControllers();
  // One entry per controller record of the chunk: the template's instance
  // and its target, a clump object of a bound entry or, for a standalone
  // record, `standalone[object index]` (none without that list).
  void BuildControllers(zokxChunkAnm* anm, const zokxVector<void*>* standalone);

  zokxChunkAnm* chunk = nullptr;
  zokxVector<zokxClump*> clumps;  // the bound clumps
  zokxVector<zokxAnmEntry> binding;
  zokxVector<zokxAnmCtrlSlot> entries;  // one per controller record
  int32_t frame = 0;
  float time = 0.0f;
  int32_t length = 0;
  int32_t loop = 0;
  float speed = 1.0f;
  uint32_t bindingOption = 0;
};

// The animation base: the core with the particle root of effects.
class zokxAnmBase : public zokxAnmCore {
 public:
  // Releases the particle root (its handle becomes -1).
  void StopEffects();

  int32_t particleRoot = -1;  // handle, -1 none
  float particleRate = 1.0f;
};

// The particle root manager as these players use it; the particle code
// installs the operations.
struct zokxAnmParticleOps {
  void (*advance)(int32_t root, int32_t ticks) = nullptr;
  void (*update)(int32_t root) = nullptr;
  void (*draw)(int32_t root) = nullptr;
  void (*release)(int32_t root) = nullptr;
};
void zokxSetAnmParticleOps(const zokxAnmParticleOps* ops);

class zokxAnmSimple : public zokxAnmBase {
 public:
  explicit zokxAnmSimple(zokxChunkAnm* chunk);
  ~zokxAnmSimple() override;

  // The core's step, then the particle root advances by the integer part of
  // frames x speed x particle rate, in engine time steps.
  int32_t Step(int32_t frames) override;
  // The core's apply, then the particle root's update.
  void Apply() override;
  // The bound clumps, then the particle root (handle above 0).
  void Draw() override;
  // Stops the effects, binds the chunk's clumps anew, makes one object per
  // standalone object of the chunk, fills the entries (a camera target
  // becomes the special target) and sets the chunk up at the start frame.
  virtual void SetAnm(zokxChunkAnm* chunk, int32_t startFrame);
  void SetAnm(zokxChunkAnm* chunk) { SetAnm(chunk, 0); }

  zokxObjectTable* GetObjectTable() const { return objectTable_; }
  const zokxVector<void*>& GetObjects() const { return objects_; }

  void* specialTarget = nullptr;  // the camera a controller drives, or null

 private:
  void ReleaseObjects();

  zokxObjectTable* objectTable_ = nullptr;
  zokxVector<void*> objects_;  // one per standalone object reference
};

class zokxAnmLite : public zokxAnmCore {
 public:
  explicit zokxAnmLite(zokxChunkAnm* chunk);
  ~zokxAnmLite() override;
  // Keeps the clump binding when it still fits the chunk (see KeepsBinding),
  // otherwise binds anew; then the entries, and the chunk set up at frame 0.
  void SetAnm(zokxChunkAnm* chunk);
  // Whether the binding fits the chunk: as many clumps as the chunk names,
  // each made from the chunk's clump, and every object the chunk addresses
  // still found in its clump (the objects are refreshed on the way).
  bool KeepsBinding(zokxChunkAnm* chunk);
};
