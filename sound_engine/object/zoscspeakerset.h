// Speaker sets: where the output channels' loudspeakers stand around the
// listener, and the eight output gains of a sound coming from a direction.
// The engine-wide speaker mode folds the gains down to the real output:
// 0 none, 1 stereo fold-down, 2 a quadrant layout (every speaker moved to
// the centre of its quadrant), 3 the identity limited to the output channels.
//
// RMIC tables: five values per angle, interpolated by direction.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"

class zoscSpeakerSet : public zoscObject {
 public:
  static constexpr int kRoles = 8;
  static constexpr int kGains = 8;

  struct RingEntry {
    uint32_t channel = 0;
    float angle = 0.0f;
  };

  zoscSpeakerSet() = default;
  ~zoscSpeakerSet() override;

  // Re-prepares the set when it is dirty, or when the speaker mode is 2 and
  // the set was prepared for another mode.
  zoscResult Update() override;
  void Release() override { finished_ = true; }
  bool IsFinished() const override { return finished_; }
  // "rele" releases; every other code goes to the base.
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;

  // Binds name, id and record and prepares the set: 0x80000016 for a record
  // without speakers, 0x80000004 when the rings cannot be made.
  zoscResult Bind(const zoscSpeakerSetDesc* record);
  zoscResult Prepare();

  // Fills gains[8] for a sound of `role` (-1: none) coming from `azimuth`
  // degrees: a speaker of that role sounds alone; otherwise a spread part
  // over the outer ring (1 - focus), a directional part between the two
  // speakers around the azimuth and a centre part of `centre`. The
  // low-frequency speaker gets lowFrequency squared. The caller clears the
  // gains; the results are amplitudes after the speaker mode's matrix.
  virtual zoscResult Pan(int32_t role, float azimuth, float lowFrequency, float centre, float focus, float* gains);

  bool Quadrant() const { return quadrant_; }
  uint32_t RingCount() const { return ringCount_; }
  uint32_t OuterCount() const { return outerCount_; }
  // n + 2 and m + 2 entries: the wrap entries first and last.
  const RingEntry* FullRing() const { return full_; }
  const RingEntry* OuterRing() const { return outer_; }
  bool HasRole(int role) const { return role >= 0 && role < kRoles && rolePresent_[role]; }
  uint32_t RoleChannel(int role) const { return roleChannel_[role]; }

 private:
  const zoscSpeakerSetDesc* record_ = nullptr;
  zoscRelaxed<bool> finished_{false};
  bool quadrant_ = false;
  uint32_t speakerCount_ = 0;
  uint32_t ringCount_ = 0;
  uint32_t outerCount_ = 0;
  uint32_t capacity_ = 0;
  RingEntry* full_ = nullptr;
  RingEntry* outer_ = nullptr;
  bool rolePresent_[kRoles] = {};
  uint32_t roleChannel_[kRoles] = {};
};

// Applies the current speaker mode's matrix to eight gains in place.
void zoscApplySpeakerMode(float* gains);

class zoscRmic : public zoscObject {
 public:
  void Release() override { finished_ = true; }
  bool IsFinished() const override { return finished_; }
  // "rele" releases; every other code goes to the base.
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  void Bind(const zoscRmicDesc* record);
  // The five values at `angle` radians; false for an empty table.
  virtual bool Evaluate(float angle, float* values) const;

 private:
  const zoscRmicDesc* record_ = nullptr;
  zoscRelaxed<bool> finished_{false};
};
