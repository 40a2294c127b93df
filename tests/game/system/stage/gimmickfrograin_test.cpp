// The QW stage's frog rain on its generated gimmick file: the three spots
// of a rain, the boot and the cut-in, the groups' drops and their hits,
// the rain's sounds, the round's end and the same rain from the same seed.
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/stage/gimmick/kxstagegimmickfrograin.h"
#include "animation/zokxanm.h"
#include "gimmickfixture.h"
#include "model/zokxclump.h"
#include "model/zokxmaterial.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxobjecttable.h"
#include "math/kxboundingvolume.h"
#include "system/stage/gimmick/kxstagegimmicksound.h"
#include "zokxrandom.h"

namespace {

using gimmicktest::GimmickFixture;
using FrogRain = kxStageGimmickFrogRain;
using FrogGroup = kxStageGimmickFrogGroup;

constexpr int32_t kQwIndex = 8;

// Seven spots along x (-600 .. 600) at y = 300.
std::vector<zokxVector3> FrogSpots() {
  std::vector<zokxVector3> spots;
  for (int i = 0; i < 7; ++i) spots.emplace_back(-600.0f + 200.0f * static_cast<float>(i), 300.0f, 0.0f);
  return spots;
}

class FrogRainTest : public GimmickFixture {
 protected:
  void SetUp() override {
    testsupport::GimmickDamageRowDesc row;
    row.key = "STAGE_6_QW";
    row.damage = 25.0f;
    StartDuel(kQwIndex, {row});
    LoadFile(FrogRain::kFile, testsupport::BuildStageContainer(testsupport::FrogRainSpecDesc()));
    Make(FrogSpots());
  }
  void TearDown() override {
    Remove(rain_);
    GimmickFixture::TearDown();
  }
  void Make(const std::vector<zokxVector3>& spots) {
    rain_ = MakeGimmick<FrogRain>();
    rain_->SetCandidateSpots(spots);
  }
  bool In(const char* state) const { return rain_->GetStates().IsState(state); }
  template <class Done>
  int32_t RunUntil(Done done, int32_t limit = 4000) {
    for (int32_t n = 0; n < limit; ++n) {
      if (done()) return n;
      rain_->Update();
    }
    return -1;
  }
  int32_t RunUntilState(const char* state) {
    return RunUntil([&] { return In(state); });
  }
  void BootToRain() {
    const zokxVector3& s = rain_->GetSwitchPosition();
    Place(1, s.x, s.y);
    Send("GimmickTrigger", 1);
    ASSERT_GE(RunUntilState("Falling"), 0);
  }
  int32_t SeCalls(int32_t index) {
    const std::string prefix = "Play 0x" + Hex(kxStageGimmickSound::GetSeId(index)) + " ";
    int32_t n = 0;
    for (const std::string& c : sound_.calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  int32_t VoiceCalls(int32_t index) {
    const std::string part = " " + std::to_string(kxStageGimmickSound::GetVoiceCue(index)) + " 0 -> ";
    int32_t n = 0;
    for (const std::string& c : sound_.calls) n += c.rfind("PlayBgm ", 0) == 0 && c.find(part) != std::string::npos;
    return n;
  }
  int32_t CallsWith(const std::string& prefix) {
    int32_t n = 0;
    for (const std::string& c : sound_.calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  static std::string Hex(int32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(id));
    return text;
  }

  FrogRain* rain_ = nullptr;
};

TEST_F(FrogRainTest, EachRainTakesTheSpotNearestEachFighterAndADrawnThird) {
  struct Case {
    const char* name;
    float x0, x1;
    int32_t a, b;
  } cases[] = {
      {"apart", -600, 600, 0, 6},
      {"both nearest spot 3", 10, -10, 3, 2},
      {"both on spot 5", 400, 400, 5, 4},
  };
  ASSERT_EQ(rain_->HasSwitch(), 1);
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(0, c.x0, 300);
    Place(1, c.x1, 300);
    if (first) {
      const zokxVector3& s = rain_->GetSwitchPosition();
      Place(1, s.x, s.y);
      Send("GimmickTrigger", 1);
      ASSERT_GE(RunUntilState("StartDemo"), 0);
      Place(1, c.x1, 300);
      ASSERT_GE(RunUntilState("Falling"), 0);
    } else {
      ASSERT_GE(RunUntilState("FallingBreak"), 0);
      ASSERT_GE(RunUntilState("Falling"), 451);
    }
    first = false;
    EXPECT_EQ(rain_->GetGroupSpot(0), c.a);
    EXPECT_EQ(rain_->GetGroupSpot(1), c.b);
    const int32_t third = rain_->GetGroupSpot(2);
    EXPECT_TRUE(third >= 0 && third < 7 && third != c.a && third != c.b) << third;
    for (int32_t g = 0; g < 3; ++g) {
      const zokxVector3& at = rain_->GetGroup(g)->GetPosition();
      EXPECT_EQ(at.x, FrogSpots()[rain_->GetGroupSpot(g)].x);
      EXPECT_TRUE(rain_->GetGroup(g)->GetStates().IsState("DangerSign"));
      EXPECT_TRUE(rain_->IsInDanger(zokxVector3(at.x, at.y, 0)));
    }
  }
}

// Too few spots: the groups without a spot take the origin; no spot at all
// draws nothing.
TEST_F(FrogRainTest, FewerThanThreeSpotsLeaveTheOtherGroupsAtTheOrigin) {
  const std::vector<std::vector<zokxVector3>> lists = {{}, {{500, 300, 0}}, {{500, 300, 0}, {-500, 300, 0}}};
  for (const auto& spots : lists) {
    SCOPED_TRACE(spots.size());
    Remove(rain_);
    Make(spots);
    Place(0, 500, 300);
    zokxRandomSeed(5);
    const uint32_t before = zokxRandom();
    zokxRandomSeed(5);
    BootToRain();
    for (int32_t g = 0; g < 3; ++g) {
      const bool hasSpot = g < static_cast<int32_t>(spots.size());
      EXPECT_EQ(rain_->GetGroupSpot(g), hasSpot ? g : -1) << g;
      if (!hasSpot) {
        EXPECT_EQ(rain_->GetGroup(g)->GetPosition().Length(), 0.0f) << g;
      }
    }
    EXPECT_EQ(zokxRandom(), before) << "no draw without a third spot";
    ASSERT_GE(RunUntilState("FallingBreak"), 0);
  }
}

TEST_F(FrogRainTest, TheSwitchRangeEndsJustBefore900AndABootRunsTheCutIn) {
  const zokxVector3& s = rain_->GetSwitchPosition();
  Fighter(0).SetGroundPosition(zokxVector3(s.x + 899.9f, s.y, 0));
  EXPECT_EQ(rain_->IsInTriggerRange(&Fighter(0)), 1);
  Fighter(0).SetGroundPosition(zokxVector3(s.x, s.y - 900.0f, 0));
  EXPECT_EQ(rain_->IsInTriggerRange(&Fighter(0)), 0);
  EXPECT_EQ(rain_->IsIdle(0, 0), 1);
  Place(1, s.x, s.y);
  Send("GimmickTrigger", 1);
  rain_->Update();
  EXPECT_TRUE(In("StartDemoWait"));
  EXPECT_EQ(VoiceCalls(48), 1);
  // More than 10 ticks, then the change at the next update.
  EXPECT_EQ(RunUntilState("StartDemo"), 12);
  EXPECT_EQ(rain_->HasDanger(), 1);
  EXPECT_EQ(Fighter(0).stageGimmickLock, 1);
  EXPECT_GT(RunUntilState("Falling"), 0);
  EXPECT_EQ(Fighter(0).stageGimmickLock, 0);
}

TEST_F(FrogRainTest, AGroupHitsEachFighterOncePerDropWhileItsBoxIsLive) {
  Place(0, -600, 300);
  Place(1, 600, 300);
  BootToRain();
  FrogGroup* group = rain_->GetGroup(0);
  for (int32_t drop = 0; drop < 2; ++drop) {
    SCOPED_TRACE(drop);
    ASSERT_GE(RunUntil([&] { return group->GetStates().IsState("Active"); }), 100);
    // The box goes live at tick 25 of the fall and off at tick 83.
    int32_t liveFrom = -1, liveTo = -1;
    for (int32_t frame = 0; group->GetStates().IsState("Active"); ++frame) {
      group->GetStrike().Collect(ContactOf(0, zokxVector3(1, 2, 3)));
      group->GetStrike().Collect(ContactOf(1, zokxVector3(4, 5, 6)));
      // The fall's tick the update starts from.
      const int32_t tick = static_cast<int32_t>(group->GetFallTick() + 0.5f);
      rain_->Update();
      const bool live = group->IsBoxLive();
      if (live && liveFrom < 0) liveFrom = tick;
      if (!live && liveFrom >= 0 && liveTo < 0) liveTo = tick;
      ASSERT_LT(frame, 200);
    }
    EXPECT_EQ(liveFrom, 25);
    EXPECT_EQ(liveTo, 83);
    ASSERT_EQ(Hits(0), 1);
    ASSERT_EQ(Hits(1), 1);
    const kxDamageInfo& hit = *Fighter(0).GetDamage()->GetIncomingHit(0);
    EXPECT_EQ(hit.damage, 25.0f);
    EXPECT_EQ(hit.hitStopFrames, FrogGroup::kHitStop);
    EXPECT_EQ(hit.hitPosition.z, 3.0f);
    ClearHits();
    ASSERT_GE(RunUntilState("FallingBreak"), 0);
    ASSERT_GE(RunUntilState("Falling"), 0);
  }
}

// A fighter exempt from the gimmicks passes through a falling group; the
// other is caught as usual.
TEST_F(FrogRainTest, AFighterExemptFromTheGimmicksIsNotCaught) {
  Place(0, -600, 300);
  Place(1, 600, 300);
  BootToRain();
  FrogGroup* group = rain_->GetGroup(0);
  ASSERT_GE(RunUntil([&] { return group->GetStates().IsState("Active"); }), 0);
  Fighter(0).gimmickExempt = 1;
  for (int32_t frame = 0; group->GetStates().IsState("Active") && frame < 200; ++frame) {
    group->GetStrike().Collect(ContactOf(0, zokxVector3()));
    group->GetStrike().Collect(ContactOf(1, zokxVector3()));
    rain_->Update();
  }
  EXPECT_EQ(Hits(0), 0);
  EXPECT_EQ(Hits(1), 1);
}

// The water tank's materials (its clumps' material objects).
std::vector<zokxMaterial*> FrogWaterMaterials(const kxStageGimmickFrogRain& rain) {
  std::vector<zokxMaterial*> out;
  const zokxAnm* player = rain.GetWater().GetPlayer();
  if (player == nullptr) return out;
  zokxVector<zokxClump*> clumps;
  player->FindClumps(nullptr, &clumps, false);
  for (const zokxClump* clump : clumps) {
    if (clump->objects == nullptr) continue;
    zokxObjectList materials;
    clump->objects->CollectByType(&zokxChunkTypeMaterial, &materials);
    for (zokxChunkObject* o : materials) out.push_back(static_cast<zokxMaterial*>(o));
  }
  return out;
}

// The groups' falls wait on their last frame; while the cut-in waits the
// tank's materials are held at value 1, and the cut-in's start gives them
// their own values back.
TEST_F(FrogRainTest, TheFallsWaitAtTheirEndAndTheTankLightsWhileTheCutInWaits) {
  for (int32_t g = 0; g < FrogRain::kGroupCount; ++g) EXPECT_FLOAT_EQ(rain_->GetGroup(g)->GetFallTick(), 100.0f) << g;
  const std::vector<zokxMaterial*> materials = FrogWaterMaterials(*rain_);
  ASSERT_FALSE(materials.empty());
  const float dim = 0.25f, one = 1.0f;
  uint32_t dimBits, oneBits;
  std::memcpy(&dimBits, &dim, 4);
  std::memcpy(&oneBits, &one, 4);
  for (zokxMaterial* m : materials) m->wordA = dimBits;
  const zokxVector3& s = rain_->GetSwitchPosition();
  Place(1, s.x, s.y);
  Send("GimmickTrigger", 1);
  rain_->Update();
  ASSERT_TRUE(In("StartDemoWait"));
  rain_->Update();
  for (zokxMaterial* m : materials) {
    EXPECT_EQ(m->wordA, oneBits);
    m->value16 = 7.0f;
  }
  ASSERT_GE(RunUntilState("StartDemo"), 0);
  for (zokxMaterial* m : materials) EXPECT_EQ(m->value16, 0.0f) << "reset from the chunk";
}

TEST_F(FrogRainTest, TheRainSoundPlaysOnceAndItsVoicesAtEveryRain) {
  BootToRain();
  for (int32_t rain = 1; rain <= 2; ++rain) {
    SCOPED_TRACE(rain);
    ASSERT_GE(RunUntilState("FallingBreak"), 0);
    EXPECT_EQ(SeCalls(43), 1);
    // Of the rain's three voices only 50 has a cue in the voice table.
    EXPECT_EQ(VoiceCalls(50), rain);
    ASSERT_GE(RunUntilState("Falling"), 0);
  }
}

// A round's end in the cut-in leaves the rain in "FallingBreak": it rains
// once more than 450 ticks have passed there, and only while the round is
// in play.
TEST_F(FrogRainTest, ARoundEndInTheCutInRainsAgain450TicksLater) {
  const zokxVector3& s = rain_->GetSwitchPosition();
  Place(1, s.x, s.y);
  Send("GimmickTrigger", 1);
  ASSERT_GE(RunUntilState("StartDemo"), 0);
  rain_->OnRoundEnd();
  EXPECT_TRUE(In("FallingBreak"));
  EXPECT_EQ(Fighter(1).stageGimmickLock, 0);
  rain_->OnRoundBegin();
  EXPECT_EQ(RunUntilState("Falling"), 452);
  ASSERT_GE(RunUntilState("FallingBreak"), 0);
  // The round is decided: no rain however long.
  Duel().GetJudge().SetInactive();
  for (int i = 0; i < 600; ++i) rain_->Update();
  EXPECT_TRUE(In("FallingBreak"));
  Duel().GetJudge().SetActive();
  EXPECT_EQ(RunUntilState("Falling"), 2);
}

TEST_F(FrogRainTest, AGroupsLandedHitComesBackToTheGroup) {
  BootToRain();
  FrogGroup* group = rain_->GetGroup(1);
  kxDamageInfo hit;
  ASSERT_EQ(group->FillDamageInfo(&hit), 1);
  hit.hitPosition.Set(7, 8, 9);
  sound_.calls.clear();
  kxStageGimmick::NotifyHitApplied(hit, &Fighter(0));
  EXPECT_EQ(CallsWith("PlayAt 0x" + Hex(4111) + " (7, 8, 9)"), 1);
  EXPECT_EQ(CallsWith("PlayAt 0x" + Hex(12295)) + CallsWith("PlayAt 0x" + Hex(12296)), 1);
  // Another gimmick's record does not reach the group.
  hit.senderObjectId = static_cast<int32_t>(rain_->GetId());
  sound_.calls.clear();
  kxStageGimmick::NotifyHitApplied(hit, &Fighter(0));
  EXPECT_EQ(CallsWith("PlayAt 0x" + Hex(4111)), 0);
}

// The factory of the stage makes the rain with its three groups in the
// character manager; the rain takes them along when it goes.
TEST_F(FrogRainTest, TheStageFactoryMakesTheRainAndItsGroups) {
  kxCharacterManager& characters = *kxGame::Get().owned.characterManager;
  const int32_t before = characters.GetCount();
  kxStageEffectFactoryMap factories;
  factories.RegisterAll();
  zokxVector<kxStageGimmick*> gimmicks;
  factories.CreateFor("STAGE_6_QW", &gimmicks, nullptr);
  ASSERT_EQ(gimmicks.size(), 1u);
  auto* rain = dynamic_cast<FrogRain*>(gimmicks[0]);
  ASSERT_NE(rain, nullptr);
  EXPECT_EQ(characters.GetCount(), before + 4);
  uint32_t ids[3];
  for (int32_t g = 0; g < 3; ++g) {
    ASSERT_NE(rain->GetGroup(g), nullptr);
    ids[g] = rain->GetGroup(g)->GetId();
  }
  EXPECT_TRUE(rain->GetStates().IsState("Idling"));
  Remove(rain);
  for (uint32_t id : ids) EXPECT_EQ(characters.Find(id), nullptr);
  EXPECT_EQ(characters.GetCount(), before);
}

uint32_t FrogMix(uint32_t h, uint32_t v) { return (h ^ v) * 16777619u; }

TEST_F(FrogRainTest, TheSameSeedGivesTheSameRainsFrameByFrame) {
  auto run = [&](uint32_t seed, std::vector<int32_t>* thirds) {
    Remove(rain_);
    zokxRandomSeed(seed);
    Make(FrogSpots());
    Place(0, -600, 300);
    Place(1, 600, 300);
    std::vector<uint32_t> frames;
    bool falling = false;
    for (int32_t frame = 0; frame < 6000; ++frame) {
      if (In("Idling") && rain_->triggered == 0) Send("GimmickTriggerDbg", 0);
      FrogGroup* group = rain_->GetGroup(frame % 3);
      if (group->GetStates().IsState("Active") && frame % 4 == 0)
        group->GetStrike().Collect(ContactOf(frame % 2, zokxVector3(static_cast<float>(frame), 0, 0)));
      rain_->Update();
      if (In("Falling") && !falling) thirds->push_back(rain_->GetGroupSpot(2));
      falling = In("Falling");
      uint32_t h = 2166136261u;
      for (int32_t g = 0; g < 3; ++g)
        h = FrogMix(FrogMix(h, static_cast<uint32_t>(rain_->GetGroupSpot(g))),
                    static_cast<uint32_t>(rain_->GetGroup(g)->GetStates().GetFrameCount()));
      h = FrogMix(h, static_cast<uint32_t>(rain_->GetStates().GetFrameCount()));
      h = FrogMix(h, static_cast<uint32_t>(Hits(0) * 16 + Hits(1)));
      frames.push_back(h);
    }
    ClearHits();
    return frames;
  };
  std::vector<int32_t> t1, t2, t3;
  const std::vector<uint32_t> first = run(31u, &t1);
  const std::vector<uint32_t> second = run(31u, &t2);
  ASSERT_GE(t1.size(), 8u);
  EXPECT_EQ(t1, t2);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  run(8888u, &t3);
  EXPECT_NE(t3, t1);
}

}  // namespace
