// The bomb fighter JOX (id 40) and its Stand WIJ01 (id 69) as the battle
// makes them: through the factory slot from their generated files, facing
// the stand-in on the duel harness's floor with the game's skills. The
// classes and their registrations, the bomb the fighter's order has the
// Stand set down and how a second one replaces it (the pending numbers),
// and the switch move that the bomb decorator allows only while a bomb
// lies, and the fighter's answer to its weight's heavy blow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxpart4_player/jox/actioncommand/kxplact_4_jox_ghha_start.h"
#include "battle/player/kxpart4_player/jox/actioncommand/kxplact_4_wij_spmd_bomb.h"
#include "battle/player/kxpart4_player/jox/kxplayer_4_jox.h"
#include "battle/player/kxpart4_player/jox/kxstand_4_wij.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut_crouch.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_run.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "joxfighterbuilder.h"
#include "kxgameobject.h"
#include "sound/kxsndsys.h"

namespace joxfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67;
constexpr int32_t kSpm2 = 68;
constexpr int32_t kGhhaStart = 124;
constexpr int32_t kLight = 5;

DuelFighterData BombFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kBombFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kBombFighterId, kStandIn, seed, threaded);
}

using rosterduel::HasKey;

bool Alive(int32_t id) {
  const kxGameObjectSkill* object = id >= 0 ? FindSkillObject(id) : nullptr;
  return object != nullptr && object->removalRequested == 0;
}

// A motion command of the Stand's animations: its text, kind and number.
kxMotionEventRecord Command(const char* text, int32_t kind, int32_t number) {
  kxMotionEventRecord record{};
  std::strncpy(record.text, text, sizeof record.text - 1);
  record.kind = static_cast<uint16_t>(kxFindMotionEventCommand("ME_GENERIC_TIMING"));
  record.mode = kind;
  record.a0 = number;
  return record;
}

class BombFighter : public ::testing::Test {
 protected:
  BombFighter() : data_(BombFighterData()), h_(60, &data_) {}
  kxPlayer_4_JOX& Jox() { return static_cast<kxPlayer_4_JOX&>(h_.Fighter(0)); }
  kxStand_4_WIJ01& Wij() { return *Jox().GetWij01(); }
  // The fighter's request as its command makes it, applied at once.
  bool Request(int32_t id) {
    kxPlayerActionManager& actions = Jox().GetActionManager();
    if (!actions.RequestActionEx(id, kLight, true, false, 0, -1)) return false;
    actions.ApplyRequest();
    return actions.GetCurrentId() == id;
  }
  // Steps until the fighter and its Stand are free again.
  void Settle() {
    for (int32_t i = 0; i < 240; ++i) {
      h_.Step();
      if (Jox().GetActionManager().IsInFreeState() && Wij().GetActionManager().GetCurrentId() != kSpm1 &&
          Wij().GetActionManager().GetCurrentId() != kSpm2)
        return;
    }
  }
  // The Stand sets a bomb down through its own move (the object its move
  // made; -1 when none came).
  int32_t PlaceThroughStand() {
    const int32_t before = Wij().GetLastSkillObjectId();
    kxPlayerActionManager& actions = Wij().GetActionManager();
    EXPECT_TRUE(actions.RequestActionEx(kSpm1, kLight, true, false, 0, -1));
    actions.ApplyRequest();
    for (int32_t i = 0; i < 30 && Wij().GetLastSkillObjectId() == before; ++i) h_.Step();
    const int32_t made = Wij().GetLastSkillObjectId();
    Settle();
    return made != before ? made : -1;
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(BombFighter, TheSlotMakesTheFighterWithItsStandMovesAndSuperStart) {
  StartDuel(h_, 11, false);
  kxPlayer& p = h_.Fighter(0);
  ASSERT_STREQ(p.GetTypeInfo()->name, "kxPlayer_4_JOX");
  EXPECT_NE(IsKindOf<kxPlayer_4_JOX_Base>(&p), nullptr);
  kxStand_4_WIJ01* wij = Jox().GetWij01();
  ASSERT_NE(wij, nullptr);
  EXPECT_EQ(wij->GetCharaId(), kxStand_4_WIJ01::kCharaId);
  EXPECT_STREQ(wij->GetCharaCode(), kBombStandCode);
  EXPECT_TRUE(wij->IsSetUp());
  EXPECT_EQ(Jox().standOnSpmEntries[2].actionId, 67);
  EXPECT_EQ(Jox().standActionIds2[49], 0);
  EXPECT_EQ(Jox().standActionIds2[50], 0);
  EXPECT_EQ(wij->standOffsetDefault.current.x, 20.0f) << "floats nearer than the kind's 60";
  // Both orders wear the bomb decorator: the placement unchecked, the switch
  // checked.
  struct Case {
    int32_t id;
    int32_t checkStandby;
  } const orders[] = {{kSpm1, 0}, {kSpm2, 1}};
  for (const Case& c : orders) {
    SCOPED_TRACE(c.id);
    auto* deco = IsKindOf<kxPlAct_4_WIJ_SPMD_Bomb>(p.GetActionManager().GetAction(c.id));
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(deco->checkStandby, c.checkStandby);
    EXPECT_NE(IsKindOf<kxPlAct_SPM_Owner_Stand>(deco->GetInnermost()), nullptr);
  }
  // The super start inside the gauge decorator, 200 to start.
  auto* gauge = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(p.GetActionManager().GetAction(kGhhaStart));
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_4_JOX_GHHA_Start>(gauge->GetInnermost()), nullptr);
  // The decorator key is matched whole; other keys are the style's.
  for (const char* key : {"4jox_bombDeco ", "4jox_bombdeco", "4jox_bomb"}) {
    kxPlAct_SpecialMove* inner = p.CreateSpecialMove("normal", "spm_1", 6);
    kxPlAct_SpecialMove* made = p.CreateSpmDecorator(key, inner, "spm_1", 6);
    EXPECT_EQ(IsKindOf<kxPlAct_4_WIJ_SPMD_Bomb>(made), nullptr) << key;
    kxDelete(made != nullptr ? made : inner);
  }
  kxCharacterBase* companion = kxCharacterFactory::Create(kBombStandId);
  ASSERT_NE(companion, nullptr);
  EXPECT_STREQ(companion->GetTypeInfo()->name, "kxPlayer") << "the Stand's slot is no fighter of its own";
  kxCharacterFactory::Destroy(companion);
}

TEST_F(BombFighter, TheOrderSetsTheBombDownAndASecondReplacesTheFirstOnlyWhileItActsForTheSide) {
  struct Case {
    const char* name;
    int32_t firstSide;  // the first bomb's current side when the second comes
    int32_t pending;    // the pending number before the second
    bool firstGoes;     // phase 1 puts the first out
    bool secondIsBomb;
  } const cases[] = {
      {"the first on the Stand's side: replaced", 0, 0, true, true},
      {"the first turned to the other side: untouched", 1, 0, false, true},
      {"pending 9: still a bomb", 0, 9, true, true},
      {"pending 12: handed over, the bomb kept", 0, 12, false, false},
  };
  uint32_t seed = 21;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, seed++, false);
    h_.Step();
    h_.Step();
    // The fighter's own order brings the Stand's move.
    ASSERT_TRUE(Request(kSpm1));
    for (int32_t i = 0; i < 30 && !Wij().HasBomb(); ++i) h_.Step();
    ASSERT_TRUE(Wij().HasBomb()) << "the order set a bomb down";
    const int32_t first = Wij().bombId;
    EXPECT_EQ(Wij().GetBomb()->GetSkillIdHash(), kBombSkillHash);
    EXPECT_EQ(Wij().GetBomb()->spawnSide, 0);
    Settle();
    Wij().GetBomb()->side = c.firstSide;
    if (c.pending != 0) {
      const kxMotionEventRecord pending = Command("BOM_NUMBER", kxStand_4_WIJ_Base::kPendingKind, c.pending);
      Wij().ExecMotionCommand(&pending, nullptr);
      EXPECT_EQ(Wij().pendingNumber, c.pending);
    }
    const int32_t second = PlaceThroughStand();
    ASSERT_GE(second, 0);
    EXPECT_EQ(Wij().bombId, c.secondIsBomb ? second : first);
    EXPECT_EQ(Wij().pendingNumber, 0) << "consumed by the object";
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    EXPECT_EQ(Alive(first), !c.firstGoes);
    // What is left goes with the case (the turned one back on its side).
    for (int32_t id : {first, second}) {
      if (kxGameObjectSkill* left = FindSkillObject(id)) {
        left->side = 0;
        left->Vanish();
      }
    }
    h_.Step();
  }
}

// The computer's bomb-distance keys by the fighter's distance from its
// bomb: 200 counts as both within and beyond 2 m. "RELEASE_BOM" takes the
// bomb away only while the pending number is below 10.
TEST_F(BombFighter, TheBombsDistanceKeysMeetAtTwoMetresAndTheReleaseWaitsForNoHandOver) {
  StartDuel(h_, 31, false);
  h_.Step();
  h_.Step();
  ASSERT_TRUE(Request(kSpm1));
  for (int32_t i = 0; i < 30 && !Wij().HasBomb(); ++i) h_.Step();
  ASSERT_TRUE(Wij().HasBomb());
  Settle();
  const zokxVector3 bomb = Wij().GetBomb()->GetPositionRef();
  struct Keys {
    float distance;
    bool below1, below2, over2, over3;
  } const keys[] = {
      {100.0f, true, true, false, false},  {150.0f, false, true, false, false}, {200.0f, false, true, true, false},
      {299.0f, false, false, true, false}, {300.0f, false, false, true, true},
  };
  for (const Keys& k : keys) {
    SCOPED_TRACE(k.distance);
    Jox().SetPosition(zokxVector3(bomb.x - k.distance, bomb.y, Jox().GetPositionRef().z));
    Wij().SetPosition(zokxVector3(bomb.x - k.distance, bomb.y, Wij().GetPositionRef().z));
    zokxVector<uint32_t> found;
    Jox().EvalCpuCondition(&found);
    EXPECT_EQ(HasKey(found, "EC_BOMBDIST_BELOW_1M"), k.below1);
    EXPECT_EQ(HasKey(found, "EC_BOMBDIST_BELOW_2M"), k.below2);
    EXPECT_EQ(HasKey(found, "EC_BOMBDIST_OVER_2M"), k.over2);
    EXPECT_EQ(HasKey(found, "EC_BOMBDIST_OVER_3M"), k.over3);
  }
  struct Release {
    int32_t pending;
    bool stays;
  } const releases[] = {{10, true}, {12, true}, {9, false}};
  for (const Release& r : releases) {
    SCOPED_TRACE(r.pending);
    ASSERT_TRUE(Wij().HasBomb());
    const int32_t id = Wij().bombId;
    const kxMotionEventRecord pending = Command("BOM_NUMBER", kxStand_4_WIJ_Base::kPendingKind, r.pending);
    Wij().ExecMotionCommand(&pending, nullptr);
    const kxMotionEventRecord release = Command("RELEASE_BOM", 0, 0);
    Wij().ExecMotionCommand(&release, nullptr);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    EXPECT_EQ(Alive(id), r.stays);
  }
}

// The heavy condition (5) as the health manager starts and ends it: while
// it holds, the fighter crouches and walks in its heavy poses; other
// conditions leave the poses alone.
TEST_F(BombFighter, TheHeavyConditionPutsTheCrouchAndWalkInTheirHeavyPosesWhileItHolds) {
  StartDuel(h_, 47, false);
  h_.Step();
  kxPlayerActionManager& actions = Jox().GetActionManager();
  auto* crouch = IsKindOf<kxPlAct_Nut_Crouch>(actions.GetAction(2));
  auto* run = IsKindOf<kxPlAct_Run>(actions.GetAction(3));
  ASSERT_NE(crouch, nullptr);
  ASSERT_NE(run, nullptr);
  kxHealthManager* health = Jox().GetHealthManager();
  ASSERT_NE(health, nullptr);
  struct Case {
    const char* name;
    int32_t condition;
    bool start;  // else end
    int32_t crouchAnm, frontAnm, backAnm;
  } const cases[] = {{"another condition", 9, true, 44, 72, 73},
                     {"heavy begins", 5, true, 469, 463, 466},
                     {"heavy ends", 5, false, 44, 72, 73}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.start) {
      kxHealthRequest request;
      request.conditionId = c.condition;
      request.args[0] = 600.0f;
      health->Add(request);
    } else {
      health->Remove(c.condition);
    }
    // The condition starts at the health manager's next update, its event
    // reaches the fighter at the event manager's update after that.
    for (int32_t i = 0; i < 6; ++i) h_.Step();
    EXPECT_EQ(health->IsConditionActive(c.condition), c.start);
    EXPECT_EQ(crouch->crouchAnm, c.crouchAnm);
    EXPECT_EQ(run->frontAnm, c.frontAnm);
    EXPECT_EQ(run->backAnm, c.backAnm);
  }
  health->Remove(9);
}

// The voices the fighter's side speaks, installed as the sound system
// while it lives.
class VoiceLog : public kxSndSys {
 public:
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  VoiceLog() : installed_(kxSndSys::GetInstance()) { kxSndSys::SetInstance(this); }
  ~VoiceLog() override { kxSndSys::SetInstance(installed_); }
  int32_t PlayVoice(int32_t voiceId, int32_t side, int32_t, const zokxVector3&) override {
    if (side == 0) voices.push_back(voiceId);
    return 0;
  }
  std::vector<int32_t> voices;

 private:
  kxSndSys* installed_;
};

// The fighter's weight set on the stand-in strikes it through the skill's
// own contact: its heavy request makes the fighter itself heavy, in the
// heavy pose, the weight lies down harmless (its phase 2) and the Stand
// says 8330 or 8331. A blow of the weight whose record carries no heavy
// request leaves the fighter as it is and the Stand says 8332 or 8333; a
// weight already lying down is not heard.
TEST_F(BombFighter, TheWeightsHeavyBlowMakesTheFighterHeavyAndTheStandSpeaks) {
  VoiceLog voices;
  StartDuel(h_, 63, false);
  h_.Step();
  h_.Step();
  kxPlayer_4_JOX& jox = Jox();
  kxPlayer& standIn = h_.Fighter(1);
  const int32_t skill = kxPlayer::LookupNamedId(jox.GetSkillTable(), kxPlayer::FindNameIndex(kHeavySlot));
  ASSERT_GE(skill, 0) << "the weight's slot";
  const float life = standIn.GetLife();
  const int32_t id = jox.EntrySkillAt(skill, standIn.GetPositionRef(), nullptr, nullptr);
  ASSERT_GE(id, 0);
  kxHealthManager* health = jox.GetHealthManager();
  ASSERT_NE(health, nullptr);
  int32_t anmAtHit = -1;
  for (int32_t i = 0; i < 20 && jox.heavySkillHit == 0; ++i) {
    h_.Step();
    if (jox.heavySkillHit != 0 && jox.GetModel() != nullptr) anmAtHit = jox.GetModel()->anmId;
  }
  ASSERT_EQ(jox.heavySkillHit, 1) << "the weight's blow reached the fighter's answer";
  EXPECT_LT(standIn.GetLife(), life) << "the blow struck the stand-in";
  EXPECT_EQ(anmAtHit, 469) << "the heavy pose";
  ASSERT_EQ(voices.voices.size(), 1u);
  EXPECT_TRUE(voices.voices[0] == 8330 || voices.voices[0] == 8331) << voices.voices[0];
  kxGameObjectSkill* weight = FindSkillObject(id);
  ASSERT_NE(weight, nullptr);
  // Past the blow's hit stop the weight lies down.
  for (int32_t i = 0; i < 40 && weight->GetCurrentActionId() != 1; ++i) h_.Step();
  EXPECT_TRUE(health->IsHeavyActive()) << "the fighter took the condition itself";
  EXPECT_EQ(weight->GetCurrentActionId(), 1) << "lying down";

  // The fighter's answer to further blows of the weight, by their record.
  struct Case {
    const char* name;
    int32_t action;  // the weight's action when the blow is heard
    bool heavyRequest;
    int32_t lowVoice;  // -1: nothing heard
  } const cases[] = {{"a blow without the heavy request", 0, false, 8332},
                     {"a blow of the weight lying down", 1, false, 8332},
                     {"a blow of the weight going out", 2, true, -1}};
  health->Remove(5);
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    voices.voices.clear();
    jox.heavySkillHit = 0;
    weight->actionControl.currentId = c.action;
    kxDamageInfo hit;
    hit.senderObjectId = id;
    if (c.heavyRequest) hit.spec.healthRequests[4].conditionId = 5;
    jox.OnSkillHit(hit, &standIn);
    EXPECT_EQ(jox.heavySkillHit, 0);
    if (c.lowVoice < 0) {
      EXPECT_TRUE(voices.voices.empty());
      continue;
    }
    ASSERT_EQ(voices.voices.size(), 1u);
    EXPECT_TRUE(voices.voices[0] == c.lowVoice || voices.voices[0] == c.lowVoice + 1) << voices.voices[0];
  }
  weight->actionControl.currentId = 1;
}

// The Stand's left hand: open (both twins shown, the gripping hand
// hidden) except while the fighter's super-attack start runs, when it
// grips the switch; the fighter's own animation change carries it over.
// So in every colour the fighter plays, which its Stand wears on its one
// body.
TEST_F(BombFighter, TheStandsLeftHandGripsTheSwitchOnlyDuringTheSuperAttackStart) {
  for (int32_t colour : {0, 1}) {
    SCOPED_TRACE(colour);
    h_.SetColours(colour, 1 - colour);
    StartDuel(h_, 67, false);
    ASSERT_EQ(Wij().GetColour(), colour);
    Jox().StandOnAtOnce(0);
    h_.Step();
    h_.Step();
    const std::string code = std::string(kBombStandCode) + "01";
    const auto shown = [&](const char* hand, const char* form) {
      return Wij().IsModelPartVisible((code + "t0 " + hand + form).c_str(), nullptr);
    };
    struct Case {
      const char* name;
      int32_t action;
      bool grips;
    } const cases[] = {{"the super-attack start", kGhhaStart, true}, {"back standing", 1, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Jox().ChangeAction(c.action, 0);
      Jox().GetActionManager().ApplyRequest();
      ASSERT_EQ(Jox().GetActionManager().GetCurrentId(), c.action);
      h_.Step();
      for (const char* form : {"", "_f"}) {
        EXPECT_EQ(shown("lefthand01", form), !c.grips) << form;
        EXPECT_EQ(shown("lefthand02", form), c.grips) << form;
      }
    }
  }
}

TEST_F(BombFighter, TheSwitchWaitsForABombAndSetsItOff) {
  StartDuel(h_, 41, false);
  h_.Step();
  h_.Step();
  auto* sw = IsKindOf<kxPlAct_SpecialMove>(Jox().GetActionManager().GetAction(kSpm2));
  ASSERT_NE(sw, nullptr);
  EXPECT_FALSE(sw->IsExecutable(kLight)) << "no bomb lies";
  ASSERT_TRUE(Request(kSpm1));
  for (int32_t i = 0; i < 30 && !Wij().HasBomb(); ++i) h_.Step();
  kxGameObjectSkill* bomb = Wij().GetBomb();
  ASSERT_NE(bomb, nullptr);
  const int32_t id = Wij().bombId;
  Settle();
  EXPECT_TRUE(sw->IsExecutable(kLight));
  // The switch sets it off.
  ASSERT_TRUE(Request(kSpm2));
  for (int32_t i = 0; i < 30 && Wij().bombId != -1; ++i) h_.Step();
  EXPECT_EQ(Wij().bombId, -1) << "the switch detonated it";
  kxGameObjectSkill* blast = FindSkillObject(id);
  ASSERT_NE(blast, nullptr);
  EXPECT_STREQ(blast->name, "SCM_4JOX_SPATK_01");
  h_.Step();
  h_.Step();
  EXPECT_EQ(blast->GetCurrentActionId(), 1) << "the blast";
  EXPECT_FALSE(sw->IsExecutable(kLight));
}

TEST_F(BombFighter, TheStandsBombLiesItsMinuteAndTheSwitchSetsItOffMeanwhile) {
  // At 60 frames a second the bomb's skill gives it 3,600 frames on the
  // floor; the Stand's move ending, the Stand going back and the fighter
  // standing idle take none of it.
  struct Case {
    const char* name;
    int32_t wait;  // steps after the fighter and its Stand are free again
    bool lies;
    bool thenSwitch;
  } const cases[] = {
      {"just before its minute", 3500, true, false},
      {"long after the Stand went back, the duel before left its bomb", 600, true, true},
      {"after its minute: gone by itself", 3700, false, false},
  };
  uint32_t seed = 51;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartDuel(h_, seed++, false);
    h_.Step();
    h_.Step();
    ASSERT_TRUE(Request(kSpm1));
    for (int32_t i = 0; i < 30 && !Wij().HasBomb(); ++i) h_.Step();
    ASSERT_TRUE(Wij().HasBomb()) << "the order set a bomb down";
    const int32_t id = Wij().bombId;
    Settle();
    for (int32_t i = 0; i < c.wait; ++i) h_.Step();
    EXPECT_EQ(Alive(id), c.lies);
    EXPECT_EQ(Wij().HasBomb(), c.lies);
    if (!c.thenSwitch) continue;
    ASSERT_TRUE(Request(kSpm2)) << "the switch is allowed while the bomb lies";
    for (int32_t i = 0; i < 30 && Wij().bombId != -1; ++i) h_.Step();
    EXPECT_EQ(Wij().bombId, -1);
    kxGameObjectSkill* blast = FindSkillObject(id);
    ASSERT_NE(blast, nullptr);
    EXPECT_STREQ(blast->name, "SCM_4JOX_SPATK_01");
    h_.Step();
    h_.Step();
    EXPECT_EQ(blast->GetCurrentActionId(), 1) << "the blast";
  }
}

// The fighter's duel: its order and switch on the pad, the bomb and its
// blast and the stand-in's blows, twice inline and once threaded.
std::vector<uint32_t> RunBombDuel(DuelHarness& h, uint32_t seed, bool threaded, bool* bombed) {
  StartDuel(h, seed, threaded);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {70, kPadDown, {}},
                                       {71, kPadDown | kPadLeft, {}},
                                       {72, kPadLeft, {}},
                                       {73, kPadLeft | light, {}},
                                       {80, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {100, heavy1, {}}, {102, 0, {}}}, 40));
  std::vector<uint32_t> sums;
  const auto* jox = IsKindOf<kxPlayer_4_JOX>(&h.Fighter(0));
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (jox != nullptr && jox->GetWij01()->HasBomb()) *bombed = true;
  }
  return sums;
}

TEST(BombLockstep, TheBombDuelReplaysBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = BombFighterData();
  DuelHarness h(60, &data);
  bool bombed = false;
  const std::vector<uint32_t> inlined = RunBombDuel(h, 61, false, &bombed);
  EXPECT_TRUE(bombed) << "the script set a bomb down";
  bool again = false, threadedBombed = false;
  const std::vector<uint32_t> threaded = RunBombDuel(h, 61, true, &threadedBombed);
  const std::vector<uint32_t> second = RunBombDuel(h, 61, false, &again);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], second[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace joxfighter
