// The sd04a stage's lightning on the generated gimmick file: the stage's
// brightness through the cut-in and the strikes (and its set-up value after
// every way out), the bolts' damage on their first contacts, the charged
// characters, the strike sound, the switch's reach, the warnings without the
// HUD and the same course from the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmicklightning.h"
#include "cmn/kxgamedrawenv.h"
#include "gimmickfixture.h"
#include "zokxrandom.h"

namespace {

using gimmicktest::GimmickFixture;
using Lightning = kxStageGimmickLightning;
using LightningWithWarnings = gimmicktest::WithEndedWarnings<Lightning>;

constexpr int32_t kYijIndex = 5;
// The brightness the stage has before the gimmick is set up: not 1, so that
// a restore to a constant shows.
constexpr float kSetUpBrightness = 0.8f;

class LightningTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_4_YIJ";
    row.damage = 30.0f;
    StartDuel(kYijIndex, {row});
    LoadFile(Lightning::kFile, testsupport::BuildStageContainer(testsupport::LightningSpecDesc()));
    previousBrightness_ = kxGame::GetDrawEnv().GetBrightnessRate();
    kxGame::GetDrawEnv().SetBrightnessRate(kSetUpBrightness);
    kxFramework::Get().eventManager->AddListener(this, &LightningTest::Heard);
  }
  void TearDown() override {
    kxFramework::Get().eventManager->RemoveListener(this);
    if (gimmick_ != nullptr) Remove(gimmick_);
    ClearHits();
    for (int32_t side = 0; side < 2; ++side) {
      Fighter(side).SetCharaId(0);
      Fighter(side).gimmickExempt = 0;
    }
    kxGame::GetDrawEnv().SetBrightnessRate(previousBrightness_);
    GimmickFixture::TearDown();
  }
  static void Heard(void* self, const kxEventRecord* event) {
    if (event->nameHash == kxEventNameHash(Lightning::kChargeEvent) && event->argCount == 1)
      static_cast<LightningTest*>(self)->charged.push_back(static_cast<int32_t>(event->args[0].value));
  }
  static float Brightness() { return kxGame::GetDrawEnv().GetBrightnessRate(); }
  bool In(const char* state) const { return gimmick_->GetStates().IsState(state); }
  void Frame() {
    gimmick_->Update();
    kxFramework::Get().eventManager->Update();
  }
  int32_t RunUntilState(const char* state, int32_t limit = 3000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (In(state)) return n;
      Frame();
    }
    return -1;
  }
  // Booted (its cut-in still to come) with warnings that end at once.
  LightningWithWarnings* Boot() {
    auto* g = MakeGimmick<LightningWithWarnings>();
    gimmick_ = g;
    g->Boot();
    return g;
  }
  // Into the strikes, run until bolt 0's box is live.
  void StrikeLive() {
    ASSERT_GE(RunUntilState("DangerExecute"), 0);
    for (int32_t n = 0; n < 60 && gimmick_->GetPart(0)->live == 0; ++n) Frame();
    ASSERT_NE(gimmick_->GetPart(0)->live, 0);
  }
  void Touch(int32_t part, int32_t side) {
    kxCollisionContact c = ContactOf(side, gimmick_->GetPart(part)->position);
    gimmick_->GetPart(part)->collision->DeliverContact(&c);
  }
  int32_t Count(const std::string& prefix) const {
    int32_t n = 0;
    for (const std::string& c : sound_.calls)
      if (c.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  static std::string Se(const char* how, int32_t index) {
    char text[40];
    std::snprintf(text, sizeof text, "%s 0x%x ", how, kxStageGimmickSound::GetSeId(index));
    return text;
  }
  static std::string Voice(int32_t index) {
    return "PlayBgm 2 " + std::to_string(kxStageGimmickSound::GetVoiceCue(index)) + " ";
  }

  Lightning* gimmick_ = nullptr;
  std::vector<int32_t> charged;
  float previousBrightness_ = 1.0f;
};

TEST_F(LightningTest, TheStageDarkensForTheCutInEasesThroughTheStrikesAndComesBackToItsSetUpValue) {
  Boot();
  EXPECT_EQ(gimmick_->GetBaseBrightness(), kSetUpBrightness);
  ASSERT_GE(RunUntilState("FirstDemo"), 0);
  Frame();
  EXPECT_EQ(Brightness(), Lightning::kDarkBrightness) << "the cut-in's first update";
  ASSERT_GE(RunUntilState("DangerRequest"), 0);
  EXPECT_EQ(Brightness(), kSetUpBrightness) << "the cut-in's end";
  ASSERT_GE(RunUntilState("DangerExecute"), 0);
  // Toward 0.3 by 30 % of the rest per update, snapping within 0.05; back
  // the same way once the bolts have ended.
  auto course = [](float from, float to) {
    std::vector<float> steps;
    for (float b = from; b != to;) {
      b += (to - b) * 0.3f;
      if (std::fabs(b - to) < 0.05f) b = to;
      steps.push_back(b);
    }
    return steps;
  };
  std::vector<float> seen;
  for (int32_t n = 0; n < 200 && (In("DangerExecute") || seen.empty() || seen.back() != kSetUpBrightness); ++n) {
    const float before = Brightness();
    Frame();
    if (Brightness() != before) seen.push_back(Brightness());
  }
  std::vector<float> expected = course(kSetUpBrightness, Lightning::kDarkBrightness);
  const size_t down = expected.size();
  for (float b : course(Lightning::kDarkBrightness, kSetUpBrightness)) expected.push_back(b);
  ASSERT_GT(down, 3u);
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(In("Wait"));
  // "Wait" never asks for another strike in the round.
  for (int32_t n = 0; n < 1000; ++n) Frame();
  EXPECT_TRUE(In("Wait"));
}

TEST_F(LightningTest, EveryWayOutOfTheCutInOrTheStrikesLeavesTheSetUpBrightness) {
  struct Case {
    const char* name;
    const char* during;
    std::function<void()> leave;
    const char* after;  // null: released
  } cases[] = {
      {"round end in the cut-in", "FirstDemo", [this] { gimmick_->OnRoundEnd(); }, "Sleep"},
      {"round end in the strikes", "DangerExecute", [this] { gimmick_->OnRoundEnd(); }, "Sleep"},
      {"may-act lost in the strikes", "DangerExecute",
       [this] {
         gimmick_->finished = 1;
         Frame();
       },
       "Wait"},
      {"release in the strikes", "DangerExecute", [this] { gimmick_->Release(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boot();
    ASSERT_GE(RunUntilState(c.during), 0);
    for (int32_t n = 0; n < 3; ++n) Frame();
    ASSERT_LT(Brightness(), kSetUpBrightness - 0.1f) << "darkened";
    c.leave();
    EXPECT_EQ(Brightness(), kSetUpBrightness);
    if (c.after != nullptr) {
      EXPECT_TRUE(In(c.after));
      for (int32_t p = 0; p < Lightning::kPartTotal; ++p) {
        EXPECT_EQ(gimmick_->GetPart(p)->anm.drawEnabled, 0) << p;
        EXPECT_EQ(gimmick_->GetPart(p)->live, 0) << p;
      }
      // The next updates keep it.
      gimmick_->finished = 0;
      for (int32_t n = 0; n < 5; ++n) Frame();
      EXPECT_EQ(Brightness(), kSetUpBrightness);
    }
    Remove(gimmick_);
    gimmick_ = nullptr;
    kxGame::GetDrawEnv().SetBrightnessRate(kSetUpBrightness);
  }
}

TEST_F(LightningTest, ABoltHurtsEachFighterOnceOnItsFirstContactUpdate) {
  // A previous facing that differs from the facing shown: the hit runs
  // against the previous one.
  Fighter(0).GetPreviousVectors()[3] = zokxVector3(0.6f, 0.8f, 0.0f);
  Boot();
  StrikeLive();
  sound_.calls.clear();
  // Both fighters in bolt 0, twice in the update; again on the next ones.
  for (int32_t n = 0; n < 3; ++n) {
    for (int32_t side : {0, 1, 0, 1}) Touch(0, side);
    Frame();
  }
  ASSERT_EQ(Hits(0), 1);
  ASSERT_EQ(Hits(1), 1);
  const kxDamageInfo* hit = Fighter(0).GetDamage()->GetIncomingHit(0);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->hitStopFrames, Lightning::kHitStop);
  EXPECT_FLOAT_EQ(hit->attackDirection.x, -0.6f);
  EXPECT_FLOAT_EQ(hit->attackDirection.y, -0.8f);
  EXPECT_FLOAT_EQ(hit->hitPosition.x, gimmick_->GetPart(0)->position.x);
  EXPECT_TRUE(charged.empty());
  // The landed hit: the hit voice and the hit sound at its position; none
  // for a fighter that gimmicks do not hurt.
  Fighter(1).gimmickExempt = 1;
  gimmick_->OnHitApplied(*hit, &Fighter(1));
  EXPECT_EQ(Count(Voice(36)), 0);
  gimmick_->OnHitApplied(*hit, &Fighter(0));
  EXPECT_EQ(Count(Voice(36)), 1);
  EXPECT_EQ(Count(Se("PlayAt", 22)), 1);
}

TEST_F(LightningTest, TheChargedCharactersGetTheirEventInsteadOfTheDamage) {
  for (int32_t chara : Lightning::kChargedCharacters) {
    SCOPED_TRACE(chara);
    charged.clear();
    Fighter(1).SetCharaId(chara);
    Boot();
    StrikeLive();
    sound_.calls.clear();
    Touch(0, 1);
    Touch(0, 0);
    Frame();
    Frame();
    EXPECT_EQ(Hits(1), 0);
    EXPECT_EQ(Hits(0), 1) << "the other fighter is hurt";
    EXPECT_EQ(charged, (std::vector<int32_t>{1}));
    EXPECT_EQ(Count(Voice(36)), 0);
    EXPECT_EQ(Count(Se("PlayAt", 22)), 0);
    Remove(gimmick_);
    gimmick_ = nullptr;
    ClearHits();
  }
}

TEST_F(LightningTest, TheBoltsStartingTogetherPlayOneStrikeSoundAtTheLastBolt) {
  Boot();
  ASSERT_GE(RunUntilState("DangerRequest"), 0);
  sound_.calls.clear();
  ASSERT_GE(RunUntilState("Wait"), 0);
  const zokxVector3& p = gimmick_->GetPart(Lightning::kPartTotal - 1)->position;
  char at[64];
  std::snprintf(at, sizeof at, "(%g, %g, %g)", p.x, p.y, p.z);
  ASSERT_EQ(Count(Se("PlayAt", 23)), 1);
  for (const std::string& c : sound_.calls)
    if (c.rfind(Se("PlayAt", 23), 0) == 0) {
      EXPECT_NE(c.find(at), std::string::npos) << c;
    }
}

TEST_F(LightningTest, TheSwitchReachesFiveHundredAcrossTheFloor) {
  gimmick_ = MakeGimmick<Lightning>();
  const zokxVector3 s = gimmick_->GetArea().anm.position;
  struct Case {
    float dx;
    int32_t in;
  } cases[] = {{0.0f, 1}, {500.0f, 1}, {500.1f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Place(0, s.x + c.dx, s.y);
    EXPECT_EQ(gimmick_->IsInTriggerRange(&Fighter(0)), c.in);
  }
}

TEST_F(LightningTest, WithoutTheHudsNoticesTheWarningsWaitWithoutReplayingTheirSounds) {
  gimmick_ = MakeGimmick<Lightning>();
  gimmick_->firstDemoPending = 0;
  gimmick_->Boot();
  for (int32_t n = 0; n < 400; ++n) Frame();
  EXPECT_TRUE(In("DangerRequest"));
  EXPECT_EQ(gimmick_->GetWarning(), nullptr);
  EXPECT_EQ(Count(Se("Play", 43)), 0);
  EXPECT_EQ(Count(Voice(33)), 0);
}

TEST_F(LightningTest, OneSeedGivesTheSameSpotsHitsAndBrightnessFrameByFrame) {
  Place(0, -400.0f, 200.0f);
  Place(1, 400.0f, 200.0f);
  auto run = [&](uint32_t seed) {
    zokxRandomSeed(seed);
    if (gimmick_ != nullptr) Remove(gimmick_);
    ClearHits();
    kxGame::GetDrawEnv().SetBrightnessRate(kSetUpBrightness);
    auto* g = MakeGimmick<LightningWithWarnings>();
    gimmick_ = g;
    g->Boot();
    std::vector<uint32_t> frames;
    std::vector<int32_t> spots;
    for (int32_t frame = 0; frame < 400; ++frame) {
      // Every live bolt touches the fighter standing on its spot.
      for (int32_t p = 0; p < Lightning::kPartTotal; ++p)
        if (g->GetPart(p)->live != 0)
          for (int32_t side = 0; side < 2; ++side) {
            zokxVector3 at;
            Fighter(side).GetPosition(&at);
            if (std::fabs(at.x - g->GetPart(p)->position.x) < 1.0f) Touch(p, side);
          }
      Frame();
      if (In("DangerExecute") && spots.empty())
        for (int32_t p = 0; p < Lightning::kPartTotal; ++p) spots.push_back(g->GetPart(p)->spot);
      const float b = Brightness();
      uint32_t bits;
      std::memcpy(&bits, &b, 4);
      uint32_t h = 2166136261u;
      for (uint32_t v : {static_cast<uint32_t>(g->GetStates().GetFrameCount()), static_cast<uint32_t>(Hits(0)),
                         static_cast<uint32_t>(Hits(1)), bits, static_cast<uint32_t>(g->GetPart(0)->spot),
                         static_cast<uint32_t>(g->GetPart(1)->spot), static_cast<uint32_t>(g->GetPart(2)->spot)})
        h = (h ^ v) * 16777619u;
      frames.push_back(h);
    }
    return std::make_pair(spots, frames);
  };
  const auto first = run(4242u);
  const auto second = run(4242u);
  ASSERT_EQ(first.first.size(), 3u);
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_EQ(Hits(0), 1) << "the bolts on the fighters' spots hurt them";
  EXPECT_EQ(Hits(1), 1);
}

}  // namespace
