// Voice groups: the limit rule with stealing and hold-off, volume fades, the
// level of an empty group and the ducker limit.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "object/zoscengine.h"
#include "object/zoscglobals.h"
#include "object/zoscgroup.h"
#include "zoscenginefixture.h"
#include "zoscfakevoice.h"

namespace {

class GroupTestOwner : public ZoscFakeVoiceLists::Owner {
 public:
  explicit GroupTestOwner(zoscGroup* group) : group_(group) {}
  void UpdateOwner() override { group_->Update(); }
  bool CanStart(const zoscVoice* voice) override { return group_->CanStart(voice); }
  bool ShouldKill(const zoscVoice* voice) override { return group_->ShouldKill(voice); }
  void Started(const zoscVoice* voice) override { group_->OnVoiceStarted(voice); }
  void Stopped(const zoscVoice* voice) override { group_->OnVoiceStopped(voice); }

 private:
  zoscGroup* group_;
};

zoscGroupDesc GroupTestDesc(uint32_t limit, uint32_t stealMode, uint32_t holdOffMs = 0) {
  zoscGroupDesc desc;
  desc.header.name = "Voices";
  desc.header.index = 3;
  desc.voiceLimit = limit;
  desc.stealMode = stealMode;
  desc.holdOffMs = holdOffMs;
  return desc;
}

// A running engine with 10 ms periods.
class ZoscGroupTest : public ::testing::Test {
 protected:
  void SetUp() override { zoscEngineTakeOutputFormat(2, 10000, 48000, 480); }
  // Records of linked groups outlive the engine's final updates.
  zoscGroupDesc linked_[2];
  ZoscEngineScope engine_;
};

TEST_F(ZoscGroupTest, LimitZeroStartsEveryVoiceAndKillsNone) {
  const zoscGroupDesc desc = GroupTestDesc(0, 1);
  zoscGroup group;
  ASSERT_EQ(group.Bind(&desc), kZoscOk);
  GroupTestOwner owner(&group);
  ZoscFakeVoiceLists lists(&owner);
  std::vector<ZoscFakeVoice*> voices;
  for (int i = 0; i < 6; ++i) voices.push_back(lists.Request(i % 5));
  lists.Tick();
  lists.Tick();
  EXPECT_TRUE(lists.refused.empty());
  for (ZoscFakeVoice* v : voices) EXPECT_TRUE(v->sounding);
  uint32_t sounding = 0;
  group.GetCounts(&sounding, nullptr);
  EXPECT_EQ(sounding, 6u);
}

TEST_F(ZoscGroupTest, StealingByPriorityAndStealMode) {
  struct Case {
    const char* name;
    uint32_t stealMode;
    int32_t sounding;  // priority of the two voices already sounding
    int32_t third;
    bool thirdStarts;
  };
  const Case cases[] = {
      {"steal mode 1, equal priority is refused", 1, 2, 2, false},
      {"steal mode 1, higher priority displaces the oldest", 1, 2, 3, true},
      {"steal mode 0, equal priority displaces the oldest", 0, 2, 2, true},
      {"steal mode 0, lower priority is refused", 0, 3, 1, false},
      {"steal mode 1, lower priority is refused", 1, 3, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zoscGroupDesc desc = GroupTestDesc(2, c.stealMode);
    zoscGroup group;
    ASSERT_EQ(group.Bind(&desc), kZoscOk);
    GroupTestOwner owner(&group);
    ZoscFakeVoiceLists lists(&owner);
    ZoscFakeVoice* first = lists.Request(c.sounding);
    lists.Tick();
    ZoscFakeVoice* second = lists.Request(c.sounding);
    lists.Tick();
    ASSERT_TRUE(first->sounding && second->sounding);
    ZoscFakeVoice* third = lists.Request(c.third);
    lists.Tick();
    EXPECT_EQ(third->sounding, c.thirdStarts);
    EXPECT_EQ(lists.refused.size(), c.thirdStarts ? 0u : 1u);
    // The displaced voice sounds until the next tick.
    EXPECT_TRUE(first->sounding);
    lists.Tick();
    EXPECT_EQ(first->sounding, !c.thirdStarts) << "the oldest voice is the one stopped";
    EXPECT_TRUE(second->sounding);
    EXPECT_EQ(third->sounding, c.thirdStarts);
    uint32_t sounding = 0;
    uint32_t limit = 0;
    group.GetCounts(&sounding, &limit);
    EXPECT_EQ(sounding, 2u);
    EXPECT_EQ(limit, 2u);
  }
}

// Whether a start is allowed after each of `ticks` group updates, beginning
// with the tick in which `first` voices were started.
std::vector<bool> GroupHoldOffTrace(zoscGroup& group, int first, int ticks, bool endVoices) {
  GroupTestOwner owner(&group);
  ZoscFakeVoiceLists lists(&owner);
  std::vector<ZoscFakeVoice*> started;
  for (int i = 0; i < first; ++i) started.push_back(lists.Request(2));
  lists.Tick();
  std::vector<bool> trace;
  trace.push_back(group.CanStart(nullptr));
  if (endVoices) {
    for (ZoscFakeVoice* v : started) lists.Stop(v);
  }
  for (int t = 0; t < ticks; ++t) {
    lists.Tick();
    trace.push_back(group.CanStart(nullptr));
  }
  return trace;
}

TEST_F(ZoscGroupTest, HoldOffBlocksStartsForItsPeriods) {
  struct Case {
    const char* name;
    uint32_t limit;
    int voices;
    bool endVoices;
  };
  const Case cases[] = {
      {"limit reached, voices still sounding", 2, 2, false},
      {"limit reached, voices ended", 2, 2, true},
      {"no limit: the first start holds off", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zoscGroupDesc desc = GroupTestDesc(c.limit, 0, 100);
    zoscGroup group;
    ASSERT_EQ(group.Bind(&desc), kZoscOk);
    EXPECT_EQ(group.Limiter()[kZoscLimitHoldOff], 10u);
    const std::vector<bool> trace = GroupHoldOffTrace(group, c.voices, 12, c.endVoices);
    // Blocked in the tick of the start and the nine after it.
    for (int t = 0; t < 10; ++t) EXPECT_FALSE(trace[t]) << "tick " << t;
    if (!c.endVoices && c.limit != 0) {
      // At the limit with steal mode 0 a voiceless start is allowed again.
      EXPECT_TRUE(trace[10]);
    } else {
      EXPECT_TRUE(trace[10]);
      EXPECT_TRUE(trace[11]);
    }
  }
}

TEST_F(ZoscGroupTest, SecondVoiceOfAnUnlimitedGroupWaitsForTheHoldOff) {
  const zoscGroupDesc desc = GroupTestDesc(0, 0, 50);
  zoscGroup group;
  ASSERT_EQ(group.Bind(&desc), kZoscOk);
  GroupTestOwner owner(&group);
  ZoscFakeVoiceLists lists(&owner);
  lists.Request(1);
  lists.Tick();
  ZoscFakeVoice* second = lists.Request(1);
  lists.Tick();
  EXPECT_FALSE(second->sounding);
  ASSERT_EQ(lists.refused.size(), 1u);
  for (int t = 0; t < 4; ++t) lists.Tick();
  ZoscFakeVoice* third = lists.Request(1);
  lists.Tick();
  EXPECT_TRUE(third->sounding) << "five periods after the first start";
}

TEST_F(ZoscGroupTest, VolumeFades) {
  zoscGroupDesc desc = GroupTestDesc(0, 0);
  desc.volumeDb = -3.0f;
  zoscGroup group;
  ASSERT_EQ(group.Bind(&desc), kZoscOk);
  group.Update();
  EXPECT_FLOAT_EQ(group.TotalVolume(), -3.0f);

  group.SetVolume(-6.0f, 0);
  group.Update();
  EXPECT_FLOAT_EQ(group.GetParam(0), -9.0f) << "a fade of 0 ms sets at once";
  EXPECT_FLOAT_EQ(group.TotalVolume(), -9.0f);

  group.SetVolume(-16.0f, 100);
  std::vector<float> values;
  for (int t = 0; t < 11; ++t) {
    group.Update();
    values.push_back(group.Block().Value(0, 0));
  }
  for (int t = 0; t < 9; ++t) EXPECT_NEAR(values[t], -6.0f - (t + 1), 1e-4f) << "tick " << t + 1;
  EXPECT_EQ(values[9], -16.0f) << "exactly the target at the tenth tick";
  EXPECT_EQ(values[10], -16.0f);
  EXPECT_FLOAT_EQ(group.TotalVolume(), -19.0f);
}

TEST_F(ZoscGroupTest, LevelEnergyAndPeak) {
  const zoscGroupDesc desc = GroupTestDesc(0, 0);
  zoscGroup group;
  ASSERT_EQ(group.Bind(&desc), kZoscOk);
  EXPECT_EQ(group.GetLevel(false), zoscGetFloorDb());
  group.Update();
  EXPECT_EQ(group.GetLevel(false), zoscGetFloorDb()) << "no voices";
  EXPECT_EQ(group.GetPeakDb(), zoscGroup::kNoPeakDb);

  ZoscFakeVoice a(1);
  ZoscFakeVoice b(1);
  a.energy = 0.01f;
  a.levelDb = -12.0f;
  b.energy = 0.09f;
  b.levelDb = -6.0f;
  group.OnVoiceUpdate(&a, 0);
  group.OnVoiceUpdate(&b, 0);
  group.OnVoiceUpdate(&b, 1);  // kind 1 adds nothing
  EXPECT_NEAR(group.GetLevel(false), -10.0f, 1e-4f);
  group.Update();
  EXPECT_EQ(group.GetPeakDb(), -6.0f);
  EXPECT_EQ(group.GetLevel(false), zoscGetFloorDb()) << "a new period starts empty";
}

TEST_F(ZoscGroupTest, KeyOffAndStopReachEveryVoiceForOneTick) {
  const zoscGroupDesc desc = GroupTestDesc(0, 0);
  zoscGroup group;
  ASSERT_EQ(group.Bind(&desc), kZoscOk);
  ZoscFakeVoice v(2);
  const uint8_t fade[4] = {50, 0, 0, 0};
  ASSERT_EQ(group.OnCommand(zoscFourCC("kyof"), fade, 4), kZoscOk);
  group.OnVoiceUpdate(&v, 0);
  EXPECT_TRUE(v.endings.empty()) << "pending until the next update";
  group.Update();
  group.OnVoiceUpdate(&v, 0);
  ASSERT_EQ(v.endings.size(), 1u);
  EXPECT_FALSE(v.endings[0].stop);
  EXPECT_EQ(v.endings[0].fadeMs, 50);
  group.Update();
  group.OnVoiceUpdate(&v, 0);
  EXPECT_EQ(v.endings.size(), 1u) << "for one tick only";
  group.StopAll(0);
  group.KeyOffAll(20);
  group.Update();
  group.OnVoiceUpdate(&v, 0);
  ASSERT_EQ(v.endings.size(), 2u);
  EXPECT_TRUE(v.endings[1].stop) << "a stop wins over a key-off";
}

TEST_F(ZoscGroupTest, ParentVolumeAndDuckerLimit) {
  zoscGroupDesc& parentDesc = linked_[0];
  parentDesc = GroupTestDesc(0, 0);
  parentDesc.header.index = 10;
  parentDesc.volumeDb = -2.0f;
  zoscGroupDesc& childDesc = linked_[1];
  childDesc = GroupTestDesc(0, 0);
  childDesc.header.index = 11;
  childDesc.volumeDb = -1.0f;
  childDesc.parentGroup = 10;
  auto* parent = zoscNew<zoscGroup>();
  auto* child = zoscNew<zoscGroup>();
  ASSERT_EQ(parent->Bind(&parentDesc), kZoscOk);
  ASSERT_EQ(child->Bind(&childDesc), kZoscOk);
  zoscAppendToList(kZoscListGroups, parent);
  zoscAppendToList(kZoscListGroups, child);
  parent->Update();
  child->Update();
  EXPECT_EQ(child->GetParent(), parent);
  EXPECT_FLOAT_EQ(child->TotalVolume(), -3.0f);
  parent->SetVolume(-4.0f, 0);
  parent->Update();
  child->Update();
  EXPECT_FLOAT_EQ(child->TotalVolume(), -7.0f) << "the parent's volume change reaches the child";

  for (int i = 0; i < zoscGroup::kMaxDuckers; ++i) EXPECT_EQ(child->AddDucker(nullptr, i), kZoscOk);
  EXPECT_EQ(child->AddDucker(nullptr, 4), 0x80000011u);
  EXPECT_EQ(child->DuckerCount(), 4u);
}

}  // namespace
