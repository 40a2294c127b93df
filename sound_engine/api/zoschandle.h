// The client's handle on an engine object. It keeps the object alive by one
// reference, validates every operation against the engine's run and
// generation, and turns every change of sound state into a four-character
// command posted to the object (executed by the output thread at the start
// of the next mix period after zoscUpdate).
#pragma once

#include <cstdint>

#include "core/zoscresult.h"

class zoscObject;

class zoscHandle {
 public:
  static constexpr uint32_t kMagic = 0x876500;

  zoscHandle() = default;
  // Takes the source's target with one reference of its own; a source bound
  // in an earlier run leaves the copy unbound.
  zoscHandle(const zoscHandle& other);
  zoscHandle& operator=(const zoscHandle& other);
  virtual ~zoscHandle();

  // Copy assignment; a source bound in an earlier run unbinds this handle.
  void Assign(const zoscHandle& other);
  // Binds to the object with one reference. 0x80000020 when this is not a
  // handle (its magic is wrong).
  zoscResult Assign(zoscObject* object);
  // Binds to an object that arrives with its creation reference and drops
  // that reference whatever the binding answered.
  zoscResult Adopt(zoscObject* object);
  // Drops the reference (only while the run it was bound in goes on).
  void Reset();

  // Queries; none takes a lock or posts anything.
  bool IsDead() const;
  bool IsInvalid() const;
  const char* GetName() const;
  int32_t GetId() const;
  zoscResult GetPlayPosition(uint32_t* milliseconds) const;
  bool HasEnded() const;
  bool IsPaused() const;
  bool IsPlaying() const;

  // Commands: 0x80000019 for an invalid handle, else the queue's answer.
  zoscResult SetPitch(float pitch);
  zoscResult SetPan(float pan);
  zoscResult SetLowPass(float value);
  zoscResult SetPostGain(float db);
  zoscResult SetVolumeDb(float db, int fadeMs);
  zoscResult SetPaused(bool paused);
  zoscResult KeyOff(uint32_t fadeMs, uint32_t curve);
  zoscResult Stop(uint32_t fadeMs);
  zoscResult SetVelocity(float x, float y, float z);
  zoscResult SetPosition(float x, float y, float z);
  zoscResult SetUp(float x, float y, float z);
  zoscResult SetTarget(float x, float y, float z);
  // On a bank handle: plays the tone `cue` (key-on, fire and forget). With
  // voiceOut the new voice is bound to it, else it plays unreferenced.
  zoscResult Play(uint32_t cue, zoscHandle* voiceOut);
  // On a player handle: plays the tone `cue` of the bank `bankId` as a
  // positional voice attached to this player. 0x80000011 without the bank.
  zoscResult Play3D(int32_t bankId, uint32_t cue, zoscHandle* voiceOut);
  // Posts "rele" and marks the handle dead; an invalid handle answers 0 and
  // does nothing. The handle keeps its reference until it is reset.
  zoscResult Release();

  zoscObject* Target() const { return target_; }

 private:
  bool IsValid() const;
  bool BoundInCurrentRun() const;

  zoscObject* target_ = nullptr;
  uint32_t generation_ = 0;
  uint32_t magic_ = kMagic;
  bool dead_ = false;
};
