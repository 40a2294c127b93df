#pragma once
// Two light animation players on the engine's animation core: zokxAnmSimple
// (effects: it also drives a particle root) and zokxAnmLite (user-interface
// animations). Both play an animation chunk on the clumps bound to it.
//
// The core here holds what these players use of the engine's animation
// code: the bound chunk and clumps, frame, time, length, loop flag and
// speed, the chunk setup and the frame wrap. The chunk's payload (its length
// and loop flag, entries and clump binding) is read by the animation code,
// which installs its reader.

#include <cstdint>

#include "std/zokxstlallocator.h"
#include "std/zokxvector.h"

class zokxChunkAnm;
class zokxClump;

class zokxAnmCore : public zokxStlAllocator {
 public:
  // Length and loop flag of an animation chunk's payload.
  using ChunkInfoReader = void (*)(const zokxChunkAnm* chunk, int32_t* length, int32_t* loop);
  static void SetChunkInfoReader(ChunkInfoReader reader);

  zokxAnmCore() = default;
  ~zokxAnmCore() override;
  zokxAnmCore(const zokxAnmCore&) = delete;
  zokxAnmCore& operator=(const zokxAnmCore&) = delete;

  virtual int Query() const { return 0; }
  // Unbinds the chunk and the clumps.
  virtual void Release();
  // time += frames x speed; frame = time + 0.5 truncated; then the wrap.
  virtual int32_t Step(int32_t frames);
  // Marks every bound clump's matrices for recomputation.
  virtual void Apply();
  // Draws every bound clump (nothing without a chunk).
  virtual void Draw();
  // Loop flag and length from the chunk, speed 1, frame and time = start.
  virtual void SetupChunk(zokxChunkAnm* chunk, int32_t startFrame);
  // Computes the matrices of every bound clump.
  void Update();

  // Looping: modulo the length; otherwise clamped at it. -1 while inside
  // the animation, else the frames by which the end was passed.
  int32_t WrapFrame(float advance);

  void BindClump(zokxClump* clump);

  zokxChunkAnm* chunk = nullptr;
  zokxVector<zokxClump*> clumps;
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
  int32_t particleRoot = -1;  // handle, -1 none
  float particleRate = 1.0f;
};

// The particle root manager as these players use it; the particle code
// installs the operations.
struct zokxAnmParticleOps {
  void (*advance)(int32_t root, int32_t ticks) = nullptr;
  void (*update)(int32_t root) = nullptr;
  void (*draw)(int32_t root) = nullptr;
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
  virtual void SetAnm(zokxChunkAnm* chunk, int32_t startFrame);
  void SetAnm(zokxChunkAnm* chunk) { SetAnm(chunk, 0); }
};

class zokxAnmLite : public zokxAnmCore {
 public:
  explicit zokxAnmLite(zokxChunkAnm* chunk);
  ~zokxAnmLite() override;
  void SetAnm(zokxChunkAnm* chunk);
};
