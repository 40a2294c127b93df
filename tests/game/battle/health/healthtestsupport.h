// Status conditions for the health-manager tests: every id but 35 gets a
// condition that logs its Begin and End, ends itself after args[4] duel
// frames when that is positive, and absorbs a repeated request for the ids
// that refresh a running condition.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/player/health/kxhealthcondition.h"
#include "battle/player/kxplayer.h"

namespace healthtest {

struct InstanceRecord {
  int32_t id = 0;
  int32_t begins = 0;
  int32_t ends = 0;
};

// Every condition made since the last Reset, in creation order.
std::vector<InstanceRecord>& Instances();

class RecordingCondition : public kxHealthCondition {
 public:
  RecordingCondition(kxPlayer* owner, const kxHealthRequest& request);
  void Begin() override;
  void End() override;
  int32_t Ctrl() override;
  int32_t OnRefresh() override;
  int32_t GetElapsedFrames() const override { return ticks_; }

 private:
  size_t index_;
  int32_t ticks_ = 0;
};

// Creates the factory with the recording condition for every id but 35 and
// forgets the instances of earlier tests.
void InstallRecordingFactory();
void RemoveFactory();

// A fighter whose gauge, accept query and main character the test sets.
class HealthFighter : public kxPlayer {
 public:
  float GetGaugeMax() const override { return 300.0f; }
  void SetGauge(float value) override { gauge = value; }
  kxPlayer* GetMainCharacter() const override { return mainCharacter; }
  bool AcceptsHealthCondition(int32_t id) const override { return id != refusedId; }

  float gauge = -1.0f;
  kxPlayer* mainCharacter = nullptr;
  int32_t refusedId = -1;
};

kxHealthRequest Request(int32_t id, float a0 = 0.0f, float a1 = 0.0f, float a2 = 0.0f, float a3 = 0.0f,
                        float a4 = 0.0f);

}  // namespace healthtest
