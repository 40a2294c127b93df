#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/damage/kxplayermultihitgenerator.h"
#include "battle/player/kxmultihitstate.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "zokxsystem.h"

namespace {

struct Hit {
  int32_t frame;
  int32_t kind;
  const kxPlayer* target;
  std::string coord, tag;
  float value;
  int32_t damageId;
  bool operator==(const Hit&) const = default;
};

// A fighter that records the hits its attack functions are asked for.
class RecordingPlayer : public kxPlayer {
 public:
  void AttackAsSelfDamage(kxPlayer* target, const kxDamageSpec* spec, const char* name) override {
    hits.push_back({kxGame::GetDuelFrame(), 7, target, name, "", 0.0f, spec->damageId});
  }
  void AttackAsScriptedWithRecovery(kxPlayer* target, const kxDamageSpec* spec, const char* name,
                                    const char* attackName, float recovery) override {
    hits.push_back({kxGame::GetDuelFrame(), 2, target, name, attackName, recovery, spec->damageId});
  }
  std::vector<int32_t> Frames() const {
    std::vector<int32_t> out;
    for (const Hit& h : hits) out.push_back(h.frame);
    return out;
  }
  std::vector<Hit> hits;
};

kxDamageSpec Block(int32_t count, int32_t interval, int16_t damageId = 1) {
  kxDamageSpec b;
  b.enabled = count;  // a motion event's hit count
  b.reserved144 = interval;
  b.damageId = damageId;
  return b;
}

class MultiHitGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = zokxSystem::Create();
    kxGame::Get().owned.duelManager = &duel_;
  }
  void TearDown() override {
    kxGame::Get().owned.duelManager = nullptr;
    kxDuelSpeedRate = 1.0f;
    zokxSystem::Destroy();
  }
  // Runs the owner's per-frame update for frames [from, to); `before` and
  // `after` add entries at a frame, before or after that frame's update.
  template <class Before, class After>
  void Run(kxPlayerMultiHitGenerator& gen, int32_t from, int32_t to, Before before, After after) {
    for (int32_t f = from; f < to; ++f) {
      duel_.GetTimerManager().allFrames = f;
      before(f);
      gen.Update();
      after(f);
    }
  }
  zokxSystem* system_ = nullptr;
  kxDuelManager duel_;
  RecordingPlayer owner_, target_;
};

TEST_F(MultiHitGenerator, HitsComeAtTheirDuelFrames) {
  const auto none = [](int32_t) {};
  struct Case {
    const char* name;
    int32_t fps, addFrame, count, interval;
    bool afterUpdate;
    std::vector<int32_t> frames;
  } cases[] = {
      {"count 3 interval 5 at 60", 60, 0, 3, 5, false, {0, 10, 20}},
      {"count 3 interval 5 at 30", 30, 0, 3, 5, false, {0, 5, 10}},
      {"interval 0 at 60: every duel frame", 60, 0, 4, 0, false, {0, 2, 4, 6}},
      {"interval 0 at 30", 30, 0, 3, 0, false, {0, 1, 2}},
      {"count 1", 60, 0, 1, 5, false, {0}},
      {"count 0 deals one hit", 60, 0, 0, 5, false, {0}},
      {"odd frame starts on the next even one", 60, 7, 3, 1, false, {8, 10, 12}},
      {"odd frame at 30 starts at once", 30, 7, 2, 1, false, {7, 8}},
      {"added after the update at 60", 60, 4, 3, 5, true, {5, 14, 24}},
      {"added after the update, count 1", 60, 4, 1, 5, true, {5}},
      {"added after the update, count 0", 60, 4, 0, 2, true, {5}},
      {"added after the update at 30", 30, 4, 3, 2, true, {5, 6, 8}},
  };
  for (const Case& c : cases) {
    system_->SetFrameRate(c.fps);
    owner_.hits.clear();
    kxPlayerMultiHitGenerator gen(&owner_);
    const auto add = [&](int32_t f) {
      if (f == c.addFrame) gen.AddInfoHits(&target_, Block(c.count, c.interval), "r_hand", "tag");
    };
    if (c.afterUpdate) {
      Run(gen, 0, 60, none, add);
    } else {
      Run(gen, 0, 60, add, none);
    }
    EXPECT_EQ(owner_.Frames(), c.frames) << c.name;
    EXPECT_TRUE(gen.GetEntries().empty()) << c.name;
  }
}

TEST_F(MultiHitGenerator, EntriesKeepTheirOwnRhythmAndArguments) {
  system_->SetFrameRate(60);
  kxPlayerMultiHitGenerator gen(&owner_);
  RecordingPlayer other;
  const auto add = [&](int32_t f) {
    if (f == 0) gen.AddInfoHits(&target_, Block(3, 5, 11), "", nullptr);
    if (f == 3) gen.AddDirectHits(&other, Block(2, 2, 22), "spine");
  };
  Run(gen, 0, 40, add, [](int32_t) {});
  const std::vector<Hit> expected = {
      {0, 2, &target_, "", "", -1.0f, 11},   {4, 7, &other, "spine", "", 0.0f, 22},
      {8, 7, &other, "spine", "", 0.0f, 22}, {10, 2, &target_, "", "", -1.0f, 11},
      {20, 2, &target_, "", "", -1.0f, 11},
  };
  EXPECT_EQ(owner_.hits, expected);
}

TEST_F(MultiHitGenerator, StoppedClockDealsNoHitTwice) {
  system_->SetFrameRate(60);
  kxPlayerMultiHitGenerator gen(&owner_);
  duel_.GetTimerManager().allFrames = 6;
  gen.AddDirectHits(&target_, Block(2, 3), "trall");
  for (int i = 0; i < 5; ++i) gen.Update();  // the duel clock stands still
  EXPECT_EQ(owner_.Frames(), (std::vector<int32_t>{6}));
  ASSERT_EQ(gen.GetEntries().size(), 1u);
}

TEST_F(MultiHitGenerator, CopiesCarryPendingEntriesAndTheAttackState) {
  system_->SetFrameRate(30);
  kxPlayerMultiHitGenerator gen(&owner_);
  gen.GetAttackState().Start(3, 10, 1, 5, 0);
  gen.GetAttackState().CountHit(42);
  gen.SetResetKind(2).AddInfoHits(&target_, Block(3, 4), "", "t");
  duel_.GetTimerManager().allFrames = 0;
  gen.Update();

  kxPlayerMultiHitGenerator copy(gen);
  EXPECT_EQ(copy.GetResetKind(), 2);
  EXPECT_EQ(copy.GetAttackState().GetTargets().size(), 1u);
  EXPECT_EQ(copy.GetAttackState().GetMaxHits(), 3);
  for (int32_t f = 1; f < 20; ++f) {
    duel_.GetTimerManager().allFrames = f;
    gen.Update();
    copy.Update();
  }
  // Each deals the two remaining hits itself.
  EXPECT_EQ(owner_.Frames(), (std::vector<int32_t>{0, 4, 4, 8, 8}));
}

TEST(MultiHitState, CountsHitsAndWaitsPerTarget) {
  kxDuelManager duel;
  kxGame::Get().owned.duelManager = &duel;
  kxPlayer owner;
  kxMultiHitState s(&owner);
  s.Start(3, 10, 0, 0, 0);
  EXPECT_EQ(s.GetInterval(), 9.0f);
  EXPECT_TRUE(s.CanHit(1));
  s.CountHit(1);
  EXPECT_TRUE(s.CanHit(1));  // the first hit leaves no wait
  s.CountHit(1);
  EXPECT_FALSE(s.CanHit(1));
  EXPECT_TRUE(s.HasHitsLeft(1));
  EXPECT_TRUE(s.CanHit(2));  // another target keeps its own count
  for (int i = 0; i < 8; ++i) s.Tick();
  EXPECT_FALSE(s.CanHit(1));
  s.Tick();
  EXPECT_TRUE(s.CanHit(1));
  s.CountHit(1);
  EXPECT_FALSE(s.CanHit(1));
  EXPECT_FALSE(s.HasHitsLeft(1));

  // Slow motion halves the countdown.
  kxDuelSpeedRate = 0.5f;
  s.Start(5, 3, 0, 0, 0);
  s.CountHit(1);
  s.CountHit(1);
  s.Tick();
  s.Tick();
  s.Tick();
  EXPECT_FALSE(s.CanHit(1));
  s.Tick();
  EXPECT_TRUE(s.CanHit(1));

  struct Case {
    int32_t interval;
    float wait;
  } cases[] = {{0, 0.0f}, {1, 0.0f}, {2, 1.0f}};
  for (const Case& c : cases) {
    s.Start(2, c.interval, 0, 0, 0);
    EXPECT_EQ(s.GetInterval(), c.wait) << c.interval;
  }
  s.Clear();
  EXPECT_FALSE(s.CanHit(1));
  EXPECT_FALSE(s.HasHitsLeft(7));
  kxGame::Get().owned.duelManager = nullptr;
  kxDuelSpeedRate = 1.0f;
}

TEST(MultiHitState, ZeroMaximumRefusesAndCountsBeyondTheMaximumKeepRising) {
  kxMultiHitState s;
  s.Start(0, 10, 2, 7, 9);
  EXPECT_FALSE(s.CanHit(1));
  EXPECT_FALSE(s.HasHitsLeft(1));
  s.Start(1, 10, 2, 7, 9);
  for (int i = 0; i < 4; ++i) s.CountHit(1);
  ASSERT_EQ(s.GetTargets().size(), 1u);
  EXPECT_EQ(s.GetTargets().front().count, 4);
  EXPECT_FALSE(s.CanHit(1));
  EXPECT_FALSE(s.HasHitsLeft(1));
  // A new attack drops the old targets.
  s.Start(1, 10, 2, 7, 9);
  EXPECT_TRUE(s.GetTargets().empty());
  EXPECT_TRUE(s.CanHit(1));
}

}  // namespace
