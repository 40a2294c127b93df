// The hair fighter QUV of id 81 as the battle makes it: through the factory
// slot from its generated files, facing the stand-in on the duel harness's
// floor. Its style move's gauge rule, the super attack's stand-hair extra,
// the mode's end when the gauge runs out, the white-hair revival and its
// sealed gauge, the hair pull's rule, the hair-plant hooks, its animation
// substitution and hair parts, the computer's keys, the planting blow's
// plant and its removal when she goes down, the style action kept under an
// action restriction, the aura's visibility, the sealed style forms, the
// hair colour of her hair's models and a duel replayed bit for bit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthfighterclass.h"
#include "battle/player/kxpart4_player/quv/actioncommand/kxplact_4_quv.h"
#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxplayercombo.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxplayerallowedactions.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxhealthrequest.h"
#include "model/zokxclump.h"
#include "model/zokxmodel.h"
#include "zokxhash.h"
#include "cmn/kxanmmirror.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "quvfighterbuilder.h"
#include "rosterduel.h"

namespace quvfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
using Quv = kxPlayer_4_QUV;

DuelFighterData QuvData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQuvFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

class QuvFighter : public ::testing::Test {
 protected:
  QuvFighter() : data_(QuvData()), h_(60, &data_) {}

  void StartDuel(uint32_t seed, bool threaded = false) {
    if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
    rosterduel::StartDuelInRound(h_, kQuvFighterId, kStandIn, seed, threaded);
    StepLogic();
  }
  Quv& Fighter() { return static_cast<Quv&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  void StepLogic() {
    h_.Step();
    h_.Step();
  }
  kxPlAct_4_QUV_Style* Style() {
    return IsKindOf<kxPlAct_4_QUV_Style>(Fighter().GetActionManager().GetAction(kQuvStyle));
  }
  bool HasKey(const char* name) {
    zokxVector<uint32_t> keys;
    Fighter().EvalCpuCondition(&keys);
    const uint32_t hash = kxHashedName(name).hash;
    for (uint32_t k : keys)
      if (k == hash) return true;
    return false;
  }

  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(QuvFighter, TheStyleMoveNeedsItsCostToEnterAndNothingToLeave) {
  StartDuel(1);
  EXPECT_STREQ(Fighter().GetTypeInfo()->name, "kxPlayer_4_QUV");
  kxPlAct_4_QUV_Style* style = Style();
  ASSERT_NE(style, nullptr) << "the style move from the data";
  EXPECT_FLOAT_EQ(style->checkConsumption, static_cast<float>(kQuvStyleCost));
  EXPECT_EQ(Fighter().endStandActionId, kQuvStyleEnd) << "the end-stand form's action";
  struct Case {
    bool inMode;
    float gauge;
    bool air;
    bool allowed;
  };
  const Case cases[] = {
      {false, 100.0f, false, true}, {false, 99.0f, false, false}, {false, 300.0f, true, false},
      {true, 0.0f, false, true},    {true, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.inMode ? "in the mode" : "outside") << ", gauge " << c.gauge
                                    << (c.air ? ", in the air" : ""));
    Fighter().standHairMode = c.inMode ? 1 : 0;
    Fighter().SetGauge(c.gauge);
    Fighter().SetGroundState(c.air ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    EXPECT_EQ(style->IsExecutable(5), c.allowed);
  }
  // Entering spends the cost and starts the timed gauge; leaving spends
  // nothing and ends it.
  Fighter().standHairMode = 0;
  Fighter().SetGroundState(kxCharacterBase::kStanding);
  Fighter().SetGauge(250.0f);
  style->Begin(kPlActNut, nullptr);
  EXPECT_EQ(Fighter().standHairMode, 1);
  EXPECT_FLOAT_EQ(Fighter().GetGauge(), 150.0f);
  EXPECT_TRUE(Fighter().IsInTimeMode());
  uint32_t flags = 0;
  Fighter().GetConditionFlags(&flags);
  EXPECT_NE(flags & Quv::kStandOutFlag, 0u) << "counts as the Stand out";
  const float before = Fighter().GetGauge();
  style->Begin(kPlActNut, nullptr);
  EXPECT_EQ(Fighter().standHairMode, 0);
  EXPECT_FLOAT_EQ(Fighter().GetGauge(), before);
  EXPECT_FALSE(Fighter().IsInTimeMode());
}

TEST_F(QuvFighter, TheModeShowsTheRaisedHairAndSubstitutesItsAttacksAndIdlePose) {
  StartDuel(2);
  Quv& quv = Fighter();
  struct Case {
    int32_t mode, white;
    bool hair, stand, gray;
  };
  const Case cases[] = {
      {0, 0, true, false, false}, {1, 0, true, true, false}, {0, 1, false, true, true}, {1, 1, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " white " << c.white);
    quv.standHairMode = c.mode;
    quv.whiteHair = c.white;
    quv.RefreshLooks();
    EXPECT_EQ(quv.IsModelPartVisible(kQuvHairPart, nullptr), c.hair);
    EXPECT_EQ(quv.IsModelPartVisible(kQuvHairStandPart, nullptr), c.stand);
    EXPECT_EQ(quv.IsModelPartVisible(kQuvGrayHairPart, nullptr), c.gray);
  }
  quv.whiteHair = 0;
  struct Anm {
    int32_t requested, inMode;
  };
  for (const Anm& a :
       {Anm{255, 264}, Anm{257, 266}, Anm{260, 269}, Anm{263, 272}, Anm{1, 475}, Anm{42, 476}, Anm{303, 303}}) {
    quv.standHairMode = 0;
    EXPECT_EQ(quv.GetMappedAnmId(a.requested), a.requested);
    quv.standHairMode = 1;
    EXPECT_EQ(quv.GetMappedAnmId(a.requested), a.inMode) << a.requested;
  }
  quv.standHairMode = 0;
}

// Her two face clumps (and their "_f" twins) are weighed by her looks at
// each look step: the second after the revival, the first in the
// stand-hair mode, neither otherwise or while a presentation animation
// plays.
TEST_F(QuvFighter, HerFaceClumpsAreWeighedByHerLooks) {
  StartDuel(3);
  Quv& quv = Fighter();
  ASSERT_NE(quv.GetModel(), nullptr);
  auto weights = [&](int32_t i) {
    std::vector<float> out;
    kxAnmMirror& mirror = quv.GetModel()->GetMainPlayer();
    for (uint32_t a = 0; a < mirror.GetAttachmentCount(); ++a) {
      const kxAnmMirror::AttachmentRecord* part = mirror.GetAttachment(a);
      const std::string name = part->name.c_str();
      if (part->clump != nullptr && (name == Quv::kFaceClumps[i] || name == std::string(Quv::kFaceClumps[i]) + "_f"))
        out.push_back(part->clump->value);
    }
    return out;
  };
  ASSERT_FALSE(weights(0).empty()) << "both face clumps are on her model";
  ASSERT_FALSE(weights(1).empty());
  // A presentation animation her data has (the super attacks', the appeal
  // demos, the start, end and win demos).
  int32_t presentation = 0;
  for (const auto& range : {std::pair<int32_t, int32_t>{477, 503}, {546, 560}, {581, 595}})
    for (int32_t id = range.first; id <= range.second && presentation == 0; ++id)
      if (quv.GetModel()->GetAnm(id, 0) != nullptr) presentation = id;
  ASSERT_NE(presentation, 0);
  struct Case {
    const char* what;
    int32_t mode, white, anm;
    float first, second;
  } const cases[] = {
      {"plain", 0, 0, 0, 0.0f, 0.0f},
      {"stand-hair mode", 1, 0, 0, 1.0f, 0.0f},
      {"white hair", 0, 1, 0, 0.0f, 1.0f},
      {"white hair in the mode", 1, 1, 0, 0.0f, 1.0f},
      {"a presentation animation in the mode", 1, 0, -1, 0.0f, 0.0f},
      {"a presentation animation with white hair", 0, 1, -1, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quv.standHairMode = c.mode;
    quv.whiteHair = c.white;
    if (c.anm != 0) quv.SetAnm(presentation, 1.0f, -1, 0, 0, 0, 0);
    // The look step of the frame.
    quv.UpdateBookPages(0);
    ASSERT_TRUE(c.anm == 0 || quv.GetCurrentAnmId() == presentation);
    for (float w : weights(0)) EXPECT_FLOAT_EQ(w, c.first);
    for (float w : weights(1)) EXPECT_FLOAT_EQ(w, c.second);
    if (c.anm != 0) quv.SetAnm(1, 1.0f, -1, 0, 0, 0, 0);
  }
  quv.standHairMode = quv.whiteHair = 0;
}

// The super attack's start: the common rule's 100, and 300 more in the
// stand-hair mode.
TEST_F(QuvFighter, TheSuperStartSpendsThreeHundredMoreInTheModeOncePerStart) {
  StartDuel(3);
  Quv& quv = Fighter();
  kxPlayerActionManager* m = &quv.GetActionManager();
  float spent[2] = {0.0f, 0.0f};
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode != 0 ? "stand-hair" : "normal");
    kxPlAct_4_QUV_SPMD_HHAStart start(kxNew<kxPlAct_SpecialMove>(&quv, m, "hha_1", 8), &quv, m, "hha_1", 8);
    quv.standHairMode = mode;
    quv.superInStandHair = 0;
    quv.SetGauge(quv.GetGaugeMax());
    start.BeginDirection();
    spent[mode] = quv.GetGaugeMax() - quv.GetGauge();
    EXPECT_EQ(quv.superInStandHair, mode);
    const float after = quv.GetGauge();
    start.BeginDirection();
    EXPECT_FLOAT_EQ(quv.GetGauge(), after) << "once per start";
    kxBattleDirectionManager::Reset();
  }
  EXPECT_FLOAT_EQ(spent[0], 100.0f) << "the common rule's spend";
  // The full gauge (300) holds less than both: all of it goes.
  EXPECT_FLOAT_EQ(spent[1], quv.GetGaugeMax()) << "100 and 300 more";
  quv.standHairMode = 0;
}

// The gauge running out: idle, the mode ends at once (its end move);
// during a move or in the air it waits until the fighter can act on the
// ground.
TEST_F(QuvFighter, AGaugeRunOutEndsTheModeAtOnceWhenIdleElseOnTheGround) {
  struct Case {
    const char* name;
    int32_t action;
    bool air;
    bool atOnce;
  };
  const Case cases[] = {{"standing idle", kPlActNut, false, true},
                        {"in the air", kPlActFall, true, false},
                        {"in a move", kQuvPlant, false, false}};
  uint32_t seed = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(seed++);
    Quv& quv = Fighter();
    kxPlayerActionManager& m = quv.GetActionManager();
    quv.EnterStandHair(false, false);
    m.RequestAction(c.action, 0);
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentId(), c.action);
    quv.SetGroundState(c.air ? kxCharacterBase::kInAir : kxCharacterBase::kStanding);
    quv.OnTimeModeEnd(nullptr);
    const bool ended =
        m.GetCurrentId() == kQuvStyleEnd || (m.IsPendingValid() != 0 && m.GetPending().id == kQuvStyleEnd);
    EXPECT_EQ(ended, c.atOnce);
    EXPECT_EQ(quv.standEndPending, c.atOnce ? 0 : 1);
    if (c.atOnce) continue;
    quv.CtrlComboWeightStep();
    if (c.air) {
      EXPECT_EQ(quv.standEndPending, 1) << "still in the air";
      quv.SetGroundState(kxCharacterBase::kStanding);
      quv.CtrlComboWeightStep();
    }
    EXPECT_EQ(quv.standEndPending, 0);
    EXPECT_TRUE(m.GetCurrentId() == kQuvStyleEnd || (m.IsPendingValid() != 0 && m.GetPending().id == kQuvStyleEnd));
  }
}

// The revival: armed at match point against her side; getting up sets the
// life share, seals the gauge (HasGauge false for any amount) and disarms
// it, so that a second knock-out in the round is final; the round reset
// clears the white hair.
TEST_F(QuvFighter, AfterTheRevivalTheGaugeIsSealedUntilTheRoundResetAndASecondKnockOutIsFinal) {
  StartDuel(5);
  Quv& quv = Fighter();
  EXPECT_FLOAT_EQ(quv.reviveLife, quv.GetMaxLife() * kQuvRecoverLife * 0.01f) << "the data's life share";
  quv.SetGauge(150.0f);
  quv.dyingWord = 0;
  quv.ArmRevival();
  EXPECT_EQ(quv.IsDying(), h_.Duel().GetJudge().IsDecidingRoundFor(0)) << "armed only at match point against her";
  quv.dyingWord = 1;
  EXPECT_TRUE(quv.IsDying());
  quv.SetGauge(99.0f);
  EXPECT_FALSE(quv.IsDying()) << "needs the revival's gauge";
  quv.SetGauge(150.0f);
  quv.EnterStandHair(false, false);
  quv.OnReviveStep();
  EXPECT_EQ(quv.whiteHair, 1);
  EXPECT_FLOAT_EQ(quv.GetLife(), quv.reviveLife);
  EXPECT_FLOAT_EQ(quv.GetGauge(), 0.0f);
  for (float amount : {0.0f, 1.0f, 100.0f}) EXPECT_FALSE(quv.HasGauge(amount)) << amount;
  EXPECT_EQ(quv.IsGaugeClosed(), 1);
  quv.SetGauge(300.0f);
  EXPECT_FALSE(quv.HasGauge(0.0f)) << "sealed whatever it holds";
  EXPECT_FALSE(quv.IsDying()) << "a second knock-out is final";
  EXPECT_TRUE(HasKey("QUV_WHITE_HAIR"));
  quv.ResetMoveState();
  EXPECT_EQ(quv.whiteHair, 0);
  EXPECT_TRUE(quv.HasGauge(100.0f));
  EXPECT_TRUE(HasKey("QUV_WHITE_HAIR_NOT"));
}

TEST_F(QuvFighter, APullNeedsAnOpponentNotComboedAndNotInvincible) {
  StartDuel(6);
  Quv& quv = Fighter();
  struct Case {
    const char* name;
    bool comboed;
    bool invincible;
    bool pullable;
  };
  const Case cases[] = {{"standing", false, false, true},
                        {"in her combo", true, false, false},
                        {"invincible", false, true, false},
                        {"both", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (kxPlayerCombo* combo = quv.GetCombo()) combo->Reset();
    if (c.comboed) {
      ASSERT_NE(quv.GetCombo(), nullptr);
      quv.GetCombo()->AddHits(2);
    }
    Enemy().SetInvincibleWord(c.invincible ? 1 : 0);
    EXPECT_EQ(quv.IsEnemyPullable(), c.pullable);
    Enemy().SetInvincibleWord(0);
  }
  if (kxPlayerCombo* combo = quv.GetCombo()) combo->Reset();
}

TEST_F(QuvFighter, TheHairPlantHooksAnswerHerValueAndOnlyHers) {
  StartDuel(7);
  float value = -1.0f;
  Fighter().hairPlantValue = 3.0f;
  EXPECT_TRUE(kxHealthGetHairPlantValue(&Fighter(), &value));
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_TRUE(kxHealthResetHairPlantValue(&Fighter()));
  EXPECT_FLOAT_EQ(Fighter().hairPlantValue, 0.0f);
  value = -1.0f;
  EXPECT_FALSE(kxHealthGetHairPlantValue(&Enemy(), &value)) << "not that fighter";
  EXPECT_FLOAT_EQ(value, -1.0f);
  EXPECT_FALSE(kxHealthResetHairPlantValue(&Enemy()));
  EXPECT_TRUE(HasKey("QUV_EMMBED_HAIR_NOT"));
  EXPECT_TRUE(HasKey("QUV_ZUNBRA_NOT"));
}

// The planting blow's damage record plants her hair in the opponent it
// strikes; then only the pulling blow may start, and her going down pulls
// the plant out again.
TEST(QuvHairPlant, ThePlantingBlowPlantsItAndHerKnockDownRemovesIt) {
  rosterduel::HealthConditions conditions;
  const DuelFighterData data = QuvData();
  DuelHarness h(60, &data);
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kQuvFighterId, kStandIn, 21, false);
  auto& quv = static_cast<Quv&>(h.Fighter(0));
  kxPlayer& enemy = h.Fighter(1);
  const zokxVector3 at = quv.GetPositionRef();
  const float ahead = enemy.GetPositionRef().x > at.x ? 70.0f : -70.0f;
  enemy.SetPosition(zokxVector3(at.x + ahead, at.y, at.z));
  auto* plant = IsKindOf<kxPlAct_SpecialMove>(quv.GetActionManager().GetAction(kQuvPlant));
  auto* pull = IsKindOf<kxPlAct_SpecialMove>(quv.GetActionManager().GetAction(kQuvPull));
  ASSERT_NE(plant, nullptr);
  ASSERT_NE(pull, nullptr);
  EXPECT_FALSE(pull->IsExecutable(6)) << "no plant yet";
  quv.GetActionManager().RequestAction(kQuvPlant, 15);
  quv.GetActionManager().ApplyRequest();
  for (int32_t i = 0; i < 60 && !quv.EnemyHasHairPlant(); ++i) h.Step();
  ASSERT_TRUE(quv.EnemyHasHairPlant()) << "the blow's record plants it";
  EXPECT_FALSE(plant->IsExecutable(5));
  EXPECT_TRUE(pull->IsExecutable(6));
  // Knocked down: the down action's loop drops her items and the plant.
  quv.GetActionManager().RequestAction(kPlActDmgDown, 15);
  quv.GetActionManager().ApplyRequest();
  for (int32_t i = 0; i < 60 && quv.EnemyHasHairPlant(); ++i) h.Step();
  EXPECT_FALSE(quv.EnemyHasHairPlant());
}

// Before the fight the actions are restricted to the basic ones; her style
// action stays allowed.
TEST_F(QuvFighter, UnderTheActionRestrictionTheStyleActionStaysAllowed) {
  StartDuel(22);
  kxPlayerSetAllowedActions(&Fighter(), false);
  EXPECT_NE(Fighter().GetActionManager().IsEnabled(112), 0);
  EXPECT_EQ(Fighter().GetActionManager().IsEnabled(kQuvPlant), 0);
  // The common fighter keeps it back.
  kxPlayerSetAllowedActions(&Enemy(), false);
  EXPECT_EQ(Enemy().GetActionManager().IsEnabled(112), 0);
  kxPlayerSetAllowedActions(&Fighter(), true);
  EXPECT_NE(Fighter().GetActionManager().IsEnabled(kQuvPlant), 0);
}

// Every frame the aura group follows her visibility: shown while the model
// draws with some alpha, hidden while it is transparent or not drawn.
TEST_F(QuvFighter, TheAuraShowsOnlyWhileSheIsVisible) {
  StartDuel(23);
  kxGameObjDraw* model = Fighter().GetModel();
  ASSERT_NE(model, nullptr);
  struct Case {
    const char* what;
    float alpha;
    int32_t drawn;
    bool shown;
  } const cases[] = {{"drawn", 1.0f, 1, true},
                     {"transparent", 0.0f, 1, false},
                     {"not drawn", 1.0f, 0, false},
                     {"drawn again", 0.5f, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model->SetAlpha(c.alpha);
    model->visible = c.drawn;
    StepLogic();
    EXPECT_EQ(Fighter().GetEffects()->IsGroupVisible("AURA"), c.shown);
  }
}

// Under an action-sealing condition the style move becomes the sealed
// attack; its end-stand form still runs.
TEST(QuvSeal, TheSealedStyleMoveIsReplacedButItsEndFormRuns) {
  rosterduel::HealthConditions conditions;
  const DuelFighterData data = QuvData();
  DuelHarness h(60, &data);
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartDuelInRound(h, kQuvFighterId, kStandIn, 24, false);
  auto& quv = static_cast<Quv&>(h.Fighter(0));
  // A condition that seals the special moves.
  constexpr int32_t kMoveSeal = 28;
  kxHealthRequest seal;
  seal.conditionId = kMoveSeal;
  seal.args[0] = 600.0f;
  quv.AddHealthRequest(seal);
  h.Step();
  h.Step();
  ASSERT_TRUE(quv.GetHealthManager()->IsConditionActive(kMoveSeal));
  struct Case {
    int32_t move;
    int32_t runs;
  };
  for (const Case& c : {Case{kQuvStyle, kPlActUnableAttack}, Case{kQuvStyleEnd, kQuvStyleEnd}}) {
    SCOPED_TRACE(c.move);
    quv.GetActionManager().RequestAction(c.move, 0);
    quv.GetActionManager().ApplyRequest();
    EXPECT_EQ(quv.GetActionManager().GetCurrentId(), c.runs);
    quv.GetActionManager().RequestAction(kPlActNut, 15);
    quv.GetActionManager().ApplyRequest();
  }
}

// Her hair's models take the hair colour: the colour index, four more once
// the hair is white.
TEST_F(QuvFighter, HerHairModelsTakeTheHairColour) {
  StartDuel(25);
  zokxClump* clump = Fighter().GetModel()->clump;
  ASSERT_NE(clump, nullptr);
  auto patterns = [&] {
    std::vector<uint32_t> out;
    zokxVector<zokxModel*> found;
    clump->CollectObjectsByKey(&zokxChunkTypeModel, NameCrc32String(kQuvHairPart), &found);
    for (zokxModel* m : found) out.push_back(m->pattern);
    return out;
  };
  ASSERT_FALSE(patterns().empty());
  for (uint32_t p : patterns()) EXPECT_EQ(p, static_cast<uint32_t>(Fighter().GetColour()));
  // The looks refresh as the next animation starts.
  Fighter().whiteHair = 1;
  Fighter().GetActionManager().RequestAction(kQuvPlant, 15);
  Fighter().GetActionManager().ApplyRequest();
  StepLogic();
  for (uint32_t p : patterns()) EXPECT_EQ(p, static_cast<uint32_t>(Fighter().GetColour() + 4));
  Fighter().whiteHair = 0;
}

// A duel of the fighter from the generated data: the style move (down,
// down-forward, forward and light) into the stand-hair mode, its attacks,
// and the style move again out of it, twice inline and once threaded.
std::vector<uint32_t> RunQuvDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* entered) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartFacingDuel(h, kQuvFighterId, kStandIn, seed, threaded);
  kxPlayer& quv = h.Fighter(0);
  quv.SetGauge(300.0f);
  const uint32_t light = quv.GetInput().GetButtonMask(5), heavy = quv.GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {60, heavy, {}},
                                       {64, 0, {}},
                                       {150, kPadDown, {}},
                                       {151, kPadDown | kPadRight, {}},
                                       {152, kPadRight, {}},
                                       {153, kPadRight | light, {}},
                                       {157, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 400; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (static_cast<kxPlayer_4_QUV&>(quv).standHairMode != 0) *entered = true;
  }
  return sums;
}

TEST(QuvLockstep, TheStandHairModeReplaysBitForBitInlineAndThreaded) {
  DuelFighterData data = QuvData();
  data.stageWorld = true;
  DuelHarness h(60, &data);
  bool entered = false, unused = false;
  const std::vector<uint32_t> inlined = RunQuvDuel(h, 81, false, &entered);
  const std::vector<uint32_t> threaded = RunQuvDuel(h, 81, true, &unused);
  const std::vector<uint32_t> again = RunQuvDuel(h, 81, false, &unused);
  EXPECT_TRUE(entered) << "the style move raised the hair";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace quvfighter
