// A ducking rule from a DUCK record: it watches one group's level or voice
// count and runs a delay - attack - hold - release envelope whose output
// (a volume offset in dB, low-pass and high-pass factors, an active flag)
// the target group reads in its own update. Clients can trigger and cancel
// it by command. Runs on the output thread; duckings are updated before the
// groups.
#pragma once

#include <cstdint>

#include "core/zoscdescriptors.h"
#include "object/zoscobject.h"

class zoscGroup;

struct zoscDuckingOutput {
  float volumeDb = 0.0f;
  float lowPass = 1.0f;
  float highPass = 1.0f;
  uint8_t active = 0;
};

struct zoscDuckingInfo {
  int32_t state = 0;
  float delayMs = 0.0f;
  float attackMs = 0.0f;
  float holdMs = 0.0f;
  float releaseMs = 0.0f;
  float thresholdDb = 0.0f;
  float depthDb = 0.0f;
  float lowPass = 1.0f;
  float highPass = 1.0f;
};

class zoscDucking : public zoscObject {
 public:
  enum State : int32_t { kIdle = 0, kDelay = 1, kAttack = 2, kHold = 3, kRelease = 4 };

  zoscDucking() = default;

  // 0x80000005 without a record, 0x80000016 for one without a target group.
  zoscResult Bind(const zoscDuckDesc* desc);

  zoscResult Update() override;
  void Release() override { released_ = true; }
  bool IsFinished() const override { return released_; }
  zoscResult OnCommand(uint32_t code, const uint8_t* value, uint32_t valueSize) override;
  // Fills a zoscDuckingInfo and clears the changed flag.
  zoscResult GetInfo(void* out) override;
  bool HasChanged() const override { return changed_; }

  virtual void Trigger();
  virtual void Cancel();
  virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
  virtual void SetWatchedGroup(zoscGroup* group) { watched_ = group; }
  virtual void GetOutput(zoscDuckingOutput* out) const;

  State GetState() const { return state_; }
  uint32_t Counter() const { return counter_; }
  bool InfiniteHold() const { return infiniteHold_; }

 private:
  // The depth of this update: the record's, or in the proportional modes
  // interpolated towards the maximum depth.
  float Detect(bool* triggered) const;
  void SetIdleOutput();

  bool released_ = false;
  zoscGroup* watched_ = nullptr;
  uint32_t counter_ = 0;
  uint32_t delay_ = 0;
  uint32_t attack_ = 0;
  uint32_t hold_ = 0;
  uint32_t release_ = 0;
  float target_ = 0.0f;
  float start_ = 0.0f;
  State state_ = kIdle;
  bool manual_ = false;
  bool cancel_ = false;
  bool infiniteHold_ = false;
  bool changed_ = false;
  bool enabled_ = true;
  bool resolved_ = false;
  zoscDuckingOutput output_;
  const zoscDuckDesc* desc_ = nullptr;
};
