// Ducking rules: triggering on level and voice count, the delay - attack -
// hold - release envelope in periods, manual trigger and cancel, infinite
// hold, the proportional modes, and the output the target group applies.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "object/zoscducking.h"
#include "object/zoscengine.h"
#include "object/zoscgroup.h"
#include "zoscenginefixture.h"
#include "zoscfakevoice.h"

namespace {

constexpr int32_t kDuckWatchedId = 21;
constexpr int32_t kDuckTargetId = 22;

zoscDuckDesc DuckTestDesc(uint32_t mode) {
  zoscDuckDesc desc;
  desc.header.name = "MusicUnderVoice";
  desc.mode = mode;
  desc.watchedGroup = kDuckWatchedId;
  desc.targetGroup = kDuckTargetId;
  desc.thresholdDb = 0.0f;
  desc.depthDb = -10.0f;
  desc.lowPassFactor = 0.5f;
  desc.highPassFactor = 0.8f;
  desc.delayMs = 0;
  desc.attackMs = 100;
  desc.holdMs = 50;
  desc.releaseMs = 100;
  desc.voiceThreshold = 3;
  return desc;
}

// A running engine (10 ms periods) with a watched and a target group in the
// group list and one ducking between them, updated in the engine's order
// (duckings, groups, then the voices that feed the watched group's energy).
class DuckRig {
 public:
  explicit DuckRig(const zoscDuckDesc& desc) : desc_(desc) {
    zoscEngineTakeOutputFormat(2, 10000, 48000, 480);
    watchedDesc_.header.index = kDuckWatchedId;
    targetDesc_.header.index = kDuckTargetId;
    watched_ = zoscNew<zoscGroup>();
    target_ = zoscNew<zoscGroup>();
    EXPECT_EQ(watched_->Bind(&watchedDesc_), kZoscOk);
    EXPECT_EQ(target_->Bind(&targetDesc_), kZoscOk);
    zoscAppendToList(kZoscListGroups, watched_);
    zoscAppendToList(kZoscListGroups, target_);
    ducking_ = zoscNew<zoscDucking>();
    EXPECT_EQ(ducking_->Bind(&desc_), kZoscOk);
    zoscAppendToList(kZoscListDuckings, ducking_);
  }

  // One period; the watched group's voice has `energy` (1.0 is 0 dB).
  zoscDuckingOutput Step(float energy) {
    ducking_->Update();
    watched_->Update();
    target_->Update();
    voice_.energy = energy;
    if (energy > 0.0f) watched_->OnVoiceUpdate(&voice_, 0);
    zoscDuckingOutput out;
    ducking_->GetOutput(&out);
    return out;
  }

  std::vector<float> Offsets(int periods, float energy) {
    std::vector<float> offsets;
    for (int i = 0; i < periods; ++i) offsets.push_back(Step(energy).volumeDb);
    return offsets;
  }

  zoscDucking& Ducking() { return *ducking_; }
  zoscGroup& Watched() { return *watched_; }
  zoscGroup& Target() { return *target_; }

 private:
  // Records outlive the engine's final updates.
  zoscDuckDesc desc_;
  zoscGroupDesc watchedDesc_;
  zoscGroupDesc targetDesc_;
  ZoscEngineScope engine_;
  zoscGroup* watched_ = nullptr;
  zoscGroup* target_ = nullptr;
  zoscDucking* ducking_ = nullptr;
  ZoscFakeVoice voice_{1};
};

TEST(ZoscDucking, RecordChecks) {
  ZoscEngineScope engine;
  zoscEngineTakeOutputFormat(2, 10000, 48000, 480);
  zoscDucking ducking;
  EXPECT_EQ(ducking.Bind(nullptr), 0x80000005u);
  zoscDuckDesc desc = DuckTestDesc(0);
  desc.targetGroup = -1;
  EXPECT_EQ(ducking.Bind(&desc), 0x80000016u);
  desc = DuckTestDesc(0);
  desc.attackMs = 3;
  desc.releaseMs = 0;
  desc.holdMs = 10800001;
  ASSERT_EQ(ducking.Bind(&desc), kZoscOk);
  EXPECT_TRUE(ducking.InfiniteHold());
  zoscDuckingInfo info;
  ASSERT_EQ(ducking.GetInfo(&info), kZoscOk);
  EXPECT_FLOAT_EQ(info.attackMs, 10.0f) << "attack raised to 10 ms";
  EXPECT_FLOAT_EQ(info.releaseMs, 10.0f);
  EXPECT_EQ(ducking.GetInfo(nullptr), 0x80000005u);
}

TEST(ZoscDucking, LevelAtTheThresholdTriggers) {
  DuckRig rig(DuckTestDesc(0));
  rig.Step(0.5f);  // the level of this energy is read in the next period
  EXPECT_EQ(rig.Step(0.5f).active, 0) << "-3 dB stays below a 0 dB threshold";
  rig.Step(1.0f);
  EXPECT_EQ(rig.Step(1.0f).active, 1);
  EXPECT_NE(rig.Ducking().GetState(), zoscDucking::kIdle);
}

TEST(ZoscDucking, AttackHoldAndReleaseInEqualSteps) {
  DuckRig rig(DuckTestDesc(0));
  rig.Step(1.0f);
  const zoscDuckingOutput first = rig.Step(1.0f);  // idle -> delay
  EXPECT_EQ(first.active, 1);
  EXPECT_EQ(first.volumeDb, 0.0f);
  // The attack starts at 0 and reaches the depth after 10 updates. The
  // trigger ends in the middle of it: the attack goes on.
  std::vector<float> attack;
  for (int i = 0; i <= 10; ++i) attack.push_back(rig.Step(i < 4 ? 1.0f : 0.0f).volumeDb);
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(attack[i], -1.0f * i, 1e-4f) << "attack update " << i;
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kHold);
  // 50 ms of hold at depth (the update that reached it and four more),
  // then the release in ten equal steps back to 0.
  const std::vector<float> rest = rig.Offsets(15, 0.0f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rest[i], -10.0f) << "hold " << i;
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(rest[4 + i], -10.0f + i, 1e-4f) << "release " << i;
  EXPECT_EQ(rest[14], 0.0f);
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kIdle);
  zoscDuckingOutput out = rig.Step(0.0f);
  EXPECT_EQ(out.active, 0) << "inactive once idle without a trigger";
  EXPECT_EQ(out.lowPass, 1.0f);
}

TEST(ZoscDucking, TargetGroupAppliesTheOutput) {
  DuckRig rig(DuckTestDesc(0));
  rig.Ducking().Trigger();
  for (int i = 0; i < 13; ++i) rig.Step(0.0f);
  ASSERT_EQ(rig.Ducking().GetState(), zoscDucking::kHold);
  rig.Step(0.0f);
  EXPECT_EQ(rig.Target().DuckerCount(), 1u);
  EXPECT_EQ(rig.Target().GetDuckingDb(), -10.0f);
  EXPECT_EQ(rig.Target().Block().Value(0, 1), -10.0f);
  EXPECT_EQ(rig.Target().GetParam(3), 0.5f);
  EXPECT_EQ(rig.Target().GetParam(4), 0.8f);
  EXPECT_EQ(rig.Watched().DuckerCount(), 0u);
}

TEST(ZoscDucking, CancelDuringTheAttackReleasesTheRemainingShare) {
  DuckRig rig(DuckTestDesc(0));
  rig.Ducking().Trigger();
  rig.Step(0.0f);        // idle -> delay
  rig.Offsets(5, 0.0f);  // attack at 0, -1, -2, -3, -4
  rig.Ducking().Cancel();
  // Counter 5 of 10 left in the attack: 5 of the 10 release periods remain,
  // starting at the attack's share of the depth.
  const std::vector<float> release = rig.Offsets(7, 0.0f);
  EXPECT_NEAR(release[0], -5.0f, 1e-4f);
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(release[i], -5.0f + i, 1e-4f) << "release " << i;
  EXPECT_EQ(release[5], 0.0f);
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kIdle);
}

TEST(ZoscDucking, TriggerDuringTheReleaseAttacksFromTheCurrentOffset) {
  DuckRig rig(DuckTestDesc(0));
  rig.Ducking().Trigger();
  rig.Offsets(13, 0.0f);
  rig.Ducking().Cancel();
  const std::vector<float> release = rig.Offsets(4, 0.0f);  // -10, -9, -8, -7
  ASSERT_NEAR(release[3], -7.0f, 1e-4f);
  rig.Ducking().Trigger();
  const float atTrigger = rig.Step(0.0f).volumeDb;
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kAttack);
  EXPECT_NEAR(atTrigger, -7.0f, 1e-4f) << "the attack starts where the release was";
  float previous = atTrigger;
  for (int i = 0; i < 12 && rig.Ducking().GetState() == zoscDucking::kAttack; ++i) {
    const float now = rig.Step(0.0f).volumeDb;
    EXPECT_LE(now, previous + 1e-5f);
    previous = now;
  }
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kHold);
  EXPECT_EQ(previous, -10.0f);
}

TEST(ZoscDucking, HoldAboveThreeHoursStaysUntilCancelled) {
  for (uint8_t holdOnce : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(holdOnce);
    zoscDuckDesc desc = DuckTestDesc(0);
    desc.holdMs = 10800001;
    desc.holdOnce = holdOnce;
    DuckRig rig(desc);
    rig.Step(1.0f);
    rig.Step(1.0f);
    rig.Offsets(20, 0.0f);  // the trigger ended at once
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(rig.Step(0.0f).volumeDb, -10.0f) << "period " << i;
    EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kHold);
    rig.Ducking().Cancel();
    rig.Step(0.0f);
    EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kRelease);
  }
}

TEST(ZoscDucking, ManualTriggerInCountModeDucksByTheDepth) {
  zoscDuckDesc desc = DuckTestDesc(3);
  desc.maximumDepthDb = -30.0f;
  desc.voicesAtMaximum = 6;
  DuckRig rig(desc);
  rig.Offsets(3, 0.0f);
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kIdle) << "no voices, below the count threshold";
  rig.Ducking().Trigger();
  rig.Offsets(13, 0.0f);
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kHold);
  EXPECT_EQ(rig.Step(0.0f).volumeDb, -10.0f);
}

TEST(ZoscDucking, ProportionalModes) {
  struct Case {
    const char* name;
    uint32_t mode;
    float levelAtMaximum;
    uint32_t voicesAtMaximum;
    float energy;
    int voices;
    float depth;
  };
  const Case cases[] = {
      {"level halfway to the maximum", 2, 10.0f, 0, std::pow(10.0f, 0.5f), 0, -20.0f},
      {"level beyond the maximum", 2, 10.0f, 0, 1000.0f, 0, -30.0f},
      {"maximum level equal to the threshold", 2, 0.0f, 0, 1.0f, 0, -30.0f},
      {"count at the threshold", 3, 0.0f, 5, 0.0f, 3, -10.0f},
      {"count halfway", 3, 0.0f, 5, 0.0f, 4, -20.0f},
      {"maximum count equal to the threshold", 3, 0.0f, 3, 0.0f, 3, -30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zoscDuckDesc desc = DuckTestDesc(c.mode);
    desc.levelAtMaximumDb = c.levelAtMaximum;
    desc.voicesAtMaximum = c.voicesAtMaximum;
    desc.maximumDepthDb = -30.0f;
    DuckRig rig(desc);
    std::vector<ZoscFakeVoice> voices(static_cast<size_t>(c.voices));
    for (ZoscFakeVoice& v : voices) rig.Watched().OnVoiceStarted(&v);
    float last = 0.0f;
    for (int i = 0; i < 16; ++i) last = rig.Step(c.energy).volumeDb;
    EXPECT_FALSE(std::isnan(last));
    EXPECT_NEAR(last, c.depth, 1e-3f);
    EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kHold);
    for (ZoscFakeVoice& v : voices) rig.Watched().OnVoiceStopped(&v);
  }
}

TEST(ZoscDucking, LevelRetargetDuringHoldRunsAWholeAttack) {
  zoscDuckDesc desc = DuckTestDesc(2);
  desc.levelAtMaximumDb = 10.0f;
  desc.maximumDepthDb = -30.0f;
  DuckRig rig(desc);
  for (int i = 0; i < 14; ++i) rig.Step(1.0f);
  ASSERT_EQ(rig.Ducking().GetState(), zoscDucking::kHold);
  ASSERT_EQ(rig.Step(10.0f).volumeDb, -10.0f);
  // The level rose to the maximum: the next update re-targets to -30.
  rig.Step(10.0f);
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kAttack);
  std::vector<float> attack = rig.Offsets(11, 10.0f);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(attack[i], -10.0f - 2.0f * (i + 1), 1e-3f) << "update " << i;
  EXPECT_EQ(rig.Ducking().GetState(), zoscDucking::kHold);
}

}  // namespace
