// The glasses fighter of id 15 as the battle makes it: through its factory
// slot from its generated files (bodies with the glasses and the costume
// models, motion rows, special moves with its landing follow-up and axis
// move), facing the stand-in on the duel harness's floor. The glasses
// knocked off by counted hits through the attack pass and worn by its super
// attack's double, the landing follow-up, the axis move's turn, its
// knock-out voices and computer keys, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjattachdraw.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxobjectnames.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_exland.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_spa3.h"
#include "battle/player/kxpart2_player/ziv/actioncommand/kxplact_2_ziv_spmd_axismove.h"
#include "battle/player/kxpart2_player/ziv/kxplayer_2_ziv.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "modefighterbuilder.h"
#include "sound/kxsndsys.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"

namespace zivfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
// Special move n is action 66 + n.
constexpr int32_t kLeap = 69, kAxisMove = 71;

DuelFighterData ZivData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kGlassesFighterId, kWindFighterId, 13};
  data.standInId = kStandIn;
  return data;
}

using rosterduel::HealthConditions;

// The voices played while it is installed.
class VoiceRecord : public kxSndSys {
 public:
  VoiceRecord() : previous_(kxSndSys::GetInstance()) { kxSndSys::SetInstance(this); }
  ~VoiceRecord() override { kxSndSys::SetInstance(previous_); }
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t PlayVoice(int32_t voiceId, int32_t, int32_t, const zokxVector3&) override {
    voices.push_back(voiceId);
    return -1;
  }
  int32_t PlayVoiceFlat(int32_t voiceId, int32_t, int32_t, float, float, int32_t) override {
    voices.push_back(voiceId);
    return -1;
  }
  std::vector<int32_t> voices;

 private:
  kxSndSys* previous_;
};

void StartZivDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t enemy = kStandIn) {
  rosterduel::StartFacingDuel(h, kGlassesFighterId, enemy, seed, threaded);
}

class ZivFighter : public ::testing::Test {
 protected:
  ZivFighter() : data_(ZivData()), h_(60, &data_) {}
  kxPlayer_2_ZIV& Ziv() { return static_cast<kxPlayer_2_ZIV&>(h_.Fighter(0)); }
  int32_t Current() { return Ziv().GetActionManager().GetCurrentId(); }
  void Go(int32_t id) {
    ASSERT_TRUE(Ziv().GetActionManager().RequestAction(id, 0));
    Ziv().GetActionManager().ApplyRequest();
    ASSERT_EQ(Current(), id);
  }
  bool GlassesShown(int32_t costume) {
    Ziv().UpdateBookPages(0);
    const std::string model = costume == 0 ? "2ziv01" : "2ziv02";
    bool shown = true;
    for (const std::string& part : GlassesFighterParts(model))
      shown = Ziv().IsModelPartVisible(part.c_str(), nullptr) && shown;
    return shown;
  }
  // The stand-in's scripted attack of the row lands and its reaction runs
  // out.
  void HitWith(const char* row) {
    DuelHarness::ScriptedAttack attack;
    attack.row = row;
    attack.damage = 10.0f;
    h_.ScriptAttack(1, attack);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    for (int32_t i = 0; i < 300 && !Ziv().GetActionManager().IsInFreeState(); ++i) h_.Step();
    ASSERT_TRUE(Ziv().GetActionManager().IsInFreeState());
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(ZivFighter, TheThirdCountedHitKnocksTheGlassesOffUntilTheReset) {
  uint32_t seed = 31;
  for (int32_t costume : {0, 1}) {
    SCOPED_TRACE(costume);
    h_.SetCostumes(costume, 0);
    StartZivDuel(h_, seed++, false);
    kxPlayer_2_ZIV& z = Ziv();
    EXPECT_STREQ(z.GetTypeInfo()->name, "kxPlayer_2_ZIV");
    EXPECT_TRUE(GlassesShown(costume));
    // A stagger does not count; blows that knock it away do.
    HitWith("DAMAGE_ID_SMALL_UC");
    EXPECT_EQ(z.glassesHitsLeft, 3);
    HitWith("DAMAGE_ID_SMASH_ROLL");
    HitWith("DAMAGE_ID_SMASH_ROLL");
    EXPECT_EQ(z.glassesHitsLeft, 1);
    EXPECT_TRUE(GlassesShown(costume)) << "two counted hits leave them on";
    HitWith("DAMAGE_ID_SMASH_ROLL");
    EXPECT_EQ(z.glassesOn, 0);
    EXPECT_FALSE(GlassesShown(costume));
    z.ResetMoveState();
    EXPECT_EQ(z.glassesHitsLeft, 3);
    EXPECT_TRUE(GlassesShown(costume));
  }
}

TEST_F(ZivFighter, TheSuperAttackDoubleWearsTheGlassesWhileTheFighterDoes) {
  uint32_t seed = 37;
  for (int32_t costume : {0, 1}) {
    SCOPED_TRACE(costume);
    h_.SetCostumes(costume, 0);
    StartZivDuel(h_, seed++, false);
    kxPlayer_2_ZIV& z = Ziv();
    kxGameObjDraw* model = z.GetModel();
    ASSERT_NE(model, nullptr);
    // The double in the model's third part slot, an instance of the body
    // playing the fighter's current animation, as the model makes it for an
    // opponent whose super attack shows one.
    const int32_t playing = z.GetCurrentAnmId();
    model->SetupSubObjects(kGlassesFighterId, 0);
    kxGameObjAttachDesc* desc = model->GetAttachDesc(2);
    ASSERT_NE(desc, nullptr);
    desc->Reset();
    model->CreateAttach(2, desc, z.GetAnmData(playing, 0), model->modelCode.c_str(), kGlassesFighterId, nullptr, 0);
    kxGameObjAttachDraw* twin = model->GetAttach(2);
    ASSERT_NE(twin, nullptr);
    const std::vector<std::string> parts = GlassesFighterParts(costume == 0 ? "2ziv01" : "2ziv02");
    // The glasses models of the double: {shown, hidden}.
    auto count = [&]() {
      std::pair<int32_t, int32_t> n{0, 0};
      zokxVector<zokxClump*> clumps;
      const uint32_t found = twin->GetPlayer().FindClumps(nullptr, &clumps, true);
      for (uint32_t i = 0; i < found; ++i) {
        if (clumps[i] == nullptr) continue;
        clumps[i]->ForEachModel([&](zokxModel* m) {
          for (const std::string& part : parts)
            if (kxObjectNames::EndsWith(kxObjectNames::InstanceName(m), part.c_str()))
              ++((m->flags & zokxModel::kHidden) != 0 ? n.second : n.first);
        });
      }
      return n;
    };
    struct Step {
      const char* what;
      int32_t glasses;
      bool reset;
    };
    for (const Step& step :
         {Step{"glasses on, the double starts", 1, false}, Step{"glasses knocked off, the double starts", 0, false},
          Step{"glasses back, the double is reset", 1, true}, Step{"glasses off, the double is reset", 0, true}}) {
      SCOPED_TRACE(step.what);
      z.glassesOn = step.glasses;
      if (step.reset)
        z.ResetClone();
      else
        z.StartCloneAnm(playing);
      const std::pair<int32_t, int32_t> n = count();
      EXPECT_GT(n.first + n.second, 0) << "the double has the glasses models";
      EXPECT_EQ(step.glasses != 0 ? n.second : n.first, 0);
    }
    z.OnCloneAnm(nullptr);
  }
}

TEST_F(ZivFighter, TheLeapIntoTheLandingRunsItsFollowUpUnlessTheLandingIsCut) {
  StartZivDuel(h_, 32, false);
  kxPlayer_2_ZIV& z = Ziv();
  kxPlayerActionManager& m = z.GetActionManager();
  const auto* leap = IsKindOf<kxPlAct_2_ZIV_SPA3>(m.GetAction(kLeap));
  ASSERT_NE(leap, nullptr);
  EXPECT_EQ(leap->landTouchActId, kAxisMove);
  ASSERT_NE(dynamic_cast<kxPlAct_2_ZIV_ExLand*>(m.GetAction(kPlActLand)), nullptr);
  EXPECT_STREQ(m.GetAction(kPlActLand)->GetTypeInfo()->name, "kxPlAct_Land");
  // Into neutral: no follow-up.
  Go(kLeap);
  Go(kPlActNut);
  EXPECT_EQ(z.landFollowUpId, 0);
  // Into the landing: the follow-up runs at the landing's end.
  Go(kLeap);
  Go(kPlActLand);
  EXPECT_EQ(z.landFollowUpId, kAxisMove);
  EXPECT_FALSE(z.IsCpuRowEndedByLanding());
  bool followed = false;
  for (int32_t i = 0; i < 120 && !followed; ++i) {
    h_.Step();
    followed = Current() == kAxisMove;
  }
  EXPECT_TRUE(followed);
  EXPECT_EQ(z.landFollowUpId, 0);
  EXPECT_TRUE(z.IsCpuRowEndedByLanding());
  // A landing cut short drops it.
  Go(kPlActNut);
  Go(kLeap);
  Go(kPlActLand);
  Go(kPlActNut);
  EXPECT_EQ(z.landFollowUpId, 0);
  for (int32_t i = 0; i < 60; ++i) {
    h_.Step();
    ASSERT_NE(Current(), kAxisMove);
  }
}

TEST_F(ZivFighter, TheAxisMoveTurnFollowsTheFacingSideUnlessFrontMoveIsSet) {
  StartZivDuel(h_, 33, false);
  kxPlayer_2_ZIV& z = Ziv();
  auto* axisMove = IsKindOf<kxPlAct_2_ZIV_SPMD_AxisMove>(z.GetActionManager().GetAction(kAxisMove));
  ASSERT_NE(axisMove, nullptr);
  EXPECT_EQ(axisMove->defMoveAng, 30 * 182);
  EXPECT_EQ(axisMove->disMoveAng, 60 * 182);
  EXPECT_FLOAT_EQ(axisMove->disEnemeyToPlayer, 120.0f);
  axisMove->disEnemeyToPlayer = -1.0f;
  kxDuelManager::Vec3 axis{};
  h_.Duel().GetDuelAxis(&axis);
  struct Case {
    int32_t front, facing;
    float sign;  // of the turn from the axis
  };
  for (const Case& c : {Case{0, 0, -1.0f}, Case{0, 1, 1.0f}, Case{1, 0, -1.0f}, Case{1, 1, -1.0f}}) {
    SCOPED_TRACE(::testing::Message() << "front " << c.front << ", facing " << c.facing);
    axisMove->frontMoveFlg = c.front;
    z.SetFacingWords(c.facing, c.facing);
    Go(kAxisMove);
    const zokxVector3& d = axisMove->moveDirection;
    const float angle = c.sign * 30.0f * 182.0f * 9.58738e-5f;
    EXPECT_NEAR(d.x, axis.x * std::cos(angle) - axis.y * std::sin(angle), 1e-4f);
    EXPECT_NEAR(d.y, axis.x * std::sin(angle) + axis.y * std::cos(angle), 1e-4f);
    Go(kPlActNut);
  }
}

TEST_F(ZivFighter, KnockOutVoiceAgainstTwoOpponents) {
  VoiceRecord sound;
  struct Case {
    int32_t enemy, voice, expected;
  };
  uint32_t seed = 34;
  for (const Case& c : {Case{kWindFighterId, 8260, 8300}, Case{13, 8260, 8301}, Case{kStandIn, 8260, 8260},
                        Case{kWindFighterId, 8261, 8261}}) {
    SCOPED_TRACE(::testing::Message() << "enemy " << c.enemy << ", voice " << c.voice);
    StartZivDuel(h_, seed++, false, c.enemy);
    Ziv().SetVoiceEnabled(1);
    sound.voices.clear();
    Ziv().PlayVoiceSlotOnce(c.voice);
    EXPECT_EQ(sound.voices, std::vector<int32_t>{c.expected});
  }
}

TEST_F(ZivFighter, ComputerDistanceKeysAtAHundredAndSixty) {
  StartZivDuel(h_, 35, false);
  kxPlayer_2_ZIV& z = Ziv();
  const zokxVector3& p = z.GetPositionRef();
  const zokxVector3& q = h_.Fighter(1).GetPositionRef();
  zokxVector3 d(q.x - p.x, q.y - p.y, 0.0f);
  const float length = d.Length();
  h_.Fighter(1).SetPosition(zokxVector3(p.x + d.x / length * 160.0f, p.y + d.y / length * 160.0f, q.z));
  EXPECT_NEAR(z.GetNearestEnemyDistance(), 160.0f, 0.01f);
  zokxVector<uint32_t> keys;
  z.EvalCpuCondition(&keys);
  std::vector<uint32_t> expected;
  for (const char* key : {"EN_DIST_BELOW_200", "EC_EN_DIST_BELOW_200", "EN_DIST_BELOW_250", "EC_EN_DIST_BELOW_250",
                          "EN_DIST_OVER_050", "EN_DIST_OVER_100", "EN_DIST_OVER_150", "EC_EN_DIST_OVER_150"})
    expected.push_back(kxHashedName(key).hash);
  EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.end()), expected);
}

// ---- Lockstep

// The leap, its landing and follow-up, the axis move, and a blow of the
// stand-in that knocks it away.
std::vector<uint32_t> RunZivDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartZivDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(5);
  const uint32_t heavy = p.GetInput().GetButtonMask(7);
  const std::vector<PadRow> rows = {
      {0, kPadDown, {}},
      {1, kPadDown | kPadRight, {}},
      {2, kPadRight, {}},
      {3, kPadRight | light, {}},
      {5, 0, {}},
      {90, kPadRight, {}},
      {91, kPadDown, {}},
      {92, kPadDown | kPadRight, {}},
      {93, kPadDown | kPadRight | heavy, {}},
      {95, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 360; ++i) {
    if (i == 250) {
      DuelHarness::ScriptedAttack attack;
      attack.row = "DAMAGE_ID_SMASH_ROLL";
      h.ScriptAttack(1, attack);
    }
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(ZivLockstep, GlassesAndTheLandingFollowUpReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = ZivData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunZivDuel(h, 61, false);
  EXPECT_EQ(static_cast<kxPlayer_2_ZIV&>(h.Fighter(0)).glassesHitsLeft, 2) << "the blow counted";
  const std::vector<uint32_t> threaded = RunZivDuel(h, 61, true);
  const std::vector<uint32_t> again = RunZivDuel(h, 61, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace zivfighter
