// The Stand fighter VIW of id 42 with its Stand KIV (id 71) as the battle
// makes them: through the factory slot from their generated files, facing
// the stand-in on the duel harness's floor. The Stand's closer place, the
// first normal move's knock-back and slower animation, the combo weight,
// the auto-combo routes, the computer's keys, the fighter's end taking its
// Stand along, and a duel with the Stand out replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxpart8_player/viw/kxplayer_8_viw.h"
#include "battle/player/kxpart8_player/viw/kxstand_8_kiv.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "actionduel.h"
#include "bossstandfighterbuilder.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "rosterduel.h"

namespace viwfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kViw = kStandFighterId;
constexpr int32_t kStandMove = 67, kBallMove = 69, kFirstNormalMove = 52;
constexpr int32_t kLight = 5, kMedium = 6, kHeavy = 7, kStyleButton = 9;
constexpr int32_t kNutAnm = 41;  // "PL_ANM_BAS_NUT"

DuelFighterData ViwData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kViw};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartViwDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  // The skill objects of an earlier duel go with it.
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartNumberedDuel(h, kViw, kStandIn, seed, threaded);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  rosterduel::FaceEachOther(h);
}

class ViwFighter : public ::testing::Test {
 protected:
  ViwFighter() : data_(ViwData()), h_(60, &data_) {}
  kxPlayer_8_VIW& Viw() { return static_cast<kxPlayer_8_VIW&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Viw().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Viw().GetInput().GetButtonMask(kind); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Current() == id) return true;
    }
    return false;
  }
  bool StepUntilFree(int32_t frames = 200) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Viw().GetActionManager().IsInFreeState()) return true;
    }
    return false;
  }
  void StandOutByPad() {
    Play({{0, Button(kStyleButton), {}}, {2, 0, {}}});
    ASSERT_TRUE(StepUntilAction(kPlActStyle));
    ASSERT_TRUE(StepUntilFree());
    ASSERT_TRUE(Viw().IsStandOut());
  }
  // Starts an animation and applies it at once.
  void PlayAnm(int32_t anmId) {
    Viw().SetAnm(anmId, 1.0f, -1, 0, 0, 0, 0);
    Viw().ApplyPendingAnimation(0, 1, 0);
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(ViwFighter, ItsStandFloatsCloserAndItsRoutesAndWeightAreItsOwn) {
  StartViwDuel(h_, 11, false);
  EXPECT_STREQ(Viw().GetTypeInfo()->name, "kxPlayer_8_VIW");
  kxStand_8_KIV* kiv = Viw().GetKiv();
  ASSERT_NE(kiv, nullptr);
  EXPECT_STREQ(kiv->GetTypeInfo()->name, "kxStand_8_KIV");
  EXPECT_EQ(kiv->GetCharaId(), kxStand_8_KIV::kCharaId);
  EXPECT_EQ(Viw().standCharaId, kxStand_8_KIV::kCharaId);
  for (const kxStandOffset* offset : {&kiv->standOffsetDefault, &kiv->standOffset}) {
    EXPECT_FLOAT_EQ(offset->current.x, 30.0f);
    EXPECT_FLOAT_EQ(offset->current.y, 50.0f);
    EXPECT_FLOAT_EQ(offset->current.z, 10.0f);
  }
  EXPECT_NE(kiv->GetModel(), nullptr) << "its body from the fighter's files";
  // The Stand knows only its idle actions.
  EXPECT_EQ(kiv->GetActionManager().GetAction(kPlActAtkL), nullptr);
  const kxComboWeightEntry* weight = Viw().GetActionManager().GetComboWeight()->GetEntry(kFirstNormalMove);
  ASSERT_NE(weight, nullptr);
  EXPECT_FLOAT_EQ(weight->GetByLast(2), 3.0f);
  struct Step {
    int32_t action, button;
  };
  const Step own[] = {{50, 6}, {51, 7}, {67, 7}, {69, 7}, {114, 7}};
  for (int32_t i = 0; i < 5; ++i) {
    int32_t action = 0, button = 0, retry = 0;
    Viw().GetEasyBeatStepAt(i, &action, &button, &retry);
    EXPECT_EQ(action, own[i].action) << i;
    EXPECT_EQ(button, own[i].button) << i;
  }
  const Step out[] = {{50, 6}, {51, 7}, {73, 5}, {114, 7}};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Viw().standOnSpmEntries[i].actionId, out[i].action) << i;
    EXPECT_EQ(Viw().standOnSpmEntries[i].kind, out[i].button) << i;
  }
}

TEST_F(ViwFighter, TheFirstNormalMovesHitsPushFurther) {
  struct Case {
    const char* what;
    int32_t action;
    int32_t knockBack;
  };
  const Case cases[] = {{"the first normal move", kFirstNormalMove, 35}, {"the medium attack", kPlActAtkM, 10}};
  uint32_t seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartViwDuel(h_, seed++, false);
    Viw().GetActionManager().RequestAction(c.action, 0);
    Viw().GetActionManager().ApplyRequest();
    ASSERT_EQ(Current(), c.action);
    kxDamageSpec spec;
    spec.knockBack = 10;
    spec.damage = 80.0f;
    kxMotionEventRecord e{};
    e.kind = 32;  // "ME_ATKHIT_ON"
    e.damage = &spec;
    std::snprintf(e.text2, sizeof e.text2, "%s", "blow");
    EXPECT_NE(Viw().OnME_ATKHIT_ON(&e, nullptr), 0);
    const kxDamageSpec* group = Viw().GetHitShapeGroupSpec(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->knockBack, c.knockBack);
    EXPECT_FLOAT_EQ(group->damage, 80.0f);
    EXPECT_EQ(spec.knockBack, 10) << "the event's record stays as it was";
  }
}

TEST_F(ViwFighter, TheFirstNormalMovesAnimationPlaysSlowerUntilAnotherStarts) {
  StartViwDuel(h_, 30, false);
  const int32_t normal = kxPlayer_8_VIW::kFirstNormalAnm;
  ASSERT_TRUE(Viw().HasAnm(normal));
  struct Case {
    const char* what;
    int32_t anm;
    float rate;
  };
  const Case cases[] = {
      {"into the first normal move", normal, 0.8f},
      {"into it again", normal, 0.8f},
      {"into another", kNutAnm, 1.0f},
      {"into yet another", kNutAnm, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayAnm(c.anm);
    EXPECT_EQ(Viw().GetCurrentAnmId(), c.anm);
    EXPECT_FLOAT_EQ(Viw().GetAnmSpeedRate(), c.rate);
    EXPECT_FLOAT_EQ(Viw().GetAnmSecondSpeedRate(), c.rate);
  }
  // By its command (forward and medium), as the battle plays it.
  ASSERT_TRUE(StepUntilFree());
  Play({{0, kPadRight, {}}, {1, kPadRight | Button(kMedium), {}}, {3, 0, {}}});
  ASSERT_TRUE(StepUntilAction(kFirstNormalMove));
  h_.Step();
  EXPECT_EQ(Viw().GetCurrentAnmId(), normal);
  EXPECT_FLOAT_EQ(Viw().GetAnmSpeedRate(), 0.8f);
}

TEST_F(ViwFighter, TheComputersKeysComeBeforeTheStyles) {
  StartViwDuel(h_, 40, false);
  const uint32_t reeling = kxHashedName("EC_EN_ACT_DMG_ON").hash;
  const uint32_t ball = kxHashedName("EC_SKL_BALL04_ON").hash;
  const uint32_t standOff = kxHashedName("STND_OFF").hash;
  auto keys = [&] {
    zokxVector<uint32_t> out;
    Viw().EvalCpuCondition(&out);
    return std::vector<uint32_t>(out.begin(), out.end());
  };
  EXPECT_EQ(keys(), std::vector<uint32_t>{standOff});
  Enemy().GetActionManager().RequestAction(kPlActDmgNormal, 0);
  Enemy().GetActionManager().ApplyRequest();
  EXPECT_EQ(keys(), (std::vector<uint32_t>{reeling, standOff}));
  // The ball move (down, down-forward, forward and heavy) puts the ball in
  // play.
  Enemy().GetActionManager().RequestAction(kPlActNut, 0);
  Enemy().GetActionManager().ApplyRequest();
  Play({{0, kPadDown, {}},
        {1, kPadDown | kPadRight, {}},
        {2, kPadRight, {}},
        {3, kPadRight | Button(kHeavy), {}},
        {5, 0, {}}});
  ASSERT_TRUE(StepUntilAction(kBallMove));
  const kxGameObjectSkill* shot = nullptr;
  for (int32_t i = 0; i < 30 && shot == nullptr; ++i) {
    h_.Step();
    shot = FindSkillObject(Viw().GetLastSkillObjectId());
  }
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetSkillIdHash(), kxPlayer_8_VIW::kBallSkillHash);
  Enemy().GetActionManager().RequestAction(kPlActDmgCollapse, 0);
  Enemy().GetActionManager().ApplyRequest();
  EXPECT_EQ(keys(), (std::vector<uint32_t>{reeling, ball, standOff}));
}

TEST_F(ViwFighter, ItsStandComesOutForItsMoveAndLeavesWithTheFighter) {
  StartViwDuel(h_, 50, false);
  StandOutByPad();
  kxStand_8_KIV* kiv = Viw().GetKiv();
  ASSERT_NE(kiv, nullptr);
  Play({{0, kPadRight, {}},
        {1, kPadDown, {}},
        {2, kPadDown | kPadRight, {}},
        {3, kPadDown | kPadRight | Button(kLight), {}},
        {5, 0, {}}});
  ASSERT_TRUE(StepUntilAction(kStandMove));
  EXPECT_TRUE(Viw().IsStandOut());
  // The fighter's end takes its Stand out of the character manager.
  kxCharacterManager& manager = Viw().GetCharacterManager();
  const uint32_t id = kiv->GetId();
  ASSERT_EQ(manager.Find(id), kiv);
  auto* own = kxNew<kxPlayer_8_VIW>(manager);
  ASSERT_NE(own, nullptr);
  kxStand_8_KIV* ownStand = own->GetKiv();
  ASSERT_NE(ownStand, nullptr);
  const uint32_t ownStandId = ownStand->GetId();
  EXPECT_EQ(manager.Find(ownStandId), ownStand);
  kxDelete(own);
  EXPECT_EQ(manager.Find(ownStandId), nullptr);
}

// ---- Lockstep

// The Stand called, its blow, the first normal move and the ball.
std::vector<uint32_t> RunViwDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartViwDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  const uint32_t heavy = p.GetInput().GetButtonMask(kHeavy);
  const uint32_t style = p.GetInput().GetButtonMask(kStyleButton);
  const std::vector<PadRow> rows = {
      {0, style, {}},
      {2, 0, {}},
      {40, kPadRight, {}},
      {60, kPadRight, {}},
      {61, kPadDown, {}},
      {62, kPadDown | kPadRight, {}},
      {63, kPadDown | kPadRight | light, {}},
      {65, 0, {}},
      {110, kPadRight, {}},
      {111, kPadRight | medium, {}},
      {113, 0, {}},
      {150, kPadDown, {}},
      {151, kPadDown | kPadRight, {}},
      {152, kPadRight, {}},
      {153, kPadRight | heavy, {}},
      {155, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(ViwLockstep, TheStandOutDuelReplaysBitForBitInlineAndThreaded) {
  const DuelFighterData data = ViwData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunViwDuel(h, 45, false);
  EXPECT_TRUE(static_cast<kxPlayer_8_VIW&>(h.Fighter(0)).IsStandOut()) << "the script called the Stand";
  const std::vector<uint32_t> threaded = RunViwDuel(h, 45, true);
  const std::vector<uint32_t> again = RunViwDuel(h, 45, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace viwfighter
