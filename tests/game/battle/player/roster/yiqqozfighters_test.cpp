// The Stand fighters of ids 19 (the trap fighter, Stand KUJ of id 48) and
// 16 (the placement fighter, Stand WUV of id 47) as the battle makes them:
// through their factory slots from their generated files, facing the
// stand-in on the duel harness's floor with the battle root's collision
// passes, the stage's floor and the game's skills. Their classes and
// Stands, the special-move factories' keys, the trap laid where the Stand's
// seed reports the floor and set off by the button, the clock and the
// round, the bomb placed on the facing line with one side-step, the free
// state once per landing, the super attack against id 109, and each duel
// replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_qoz_spmd_canfreestate.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spm8.h"
#include "battle/player/kxpart3_player/qoz/actioncommand/kxplact_3_wuv_spmd_settingposskillfirelimit.h"
#include "battle/player/kxpart3_player/qoz/kxplayer_3_qoz.h"
#include "battle/player/kxpart3_player/qoz/kxstand_3_wuv.h"
#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spm2.h"
#include "battle/player/kxpart3_player/yiq/actioncommand/kxplact_3_kuj_spmd_guardderived.h"
#include "battle/player/kxpart3_player/yiq/kxplayer_3_yiq.h"
#include "battle/player/kxpart3_player/yiq/kxstand_3_kuj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "qozfighterbuilder.h"
#include "yiqfighterbuilder.h"

namespace yiqqozfighters {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kDisasterId = 109;
// The first special move of the fighter and of its Stand.
constexpr int32_t kSpm1 = 67;
constexpr int32_t kLight = 5;

DuelFighterData StandFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kTrapFighterId, kPlacementFighterId, kDisasterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, int32_t id, uint32_t seed, bool threaded, int32_t enemy = kStandIn) {
  rosterduel::StartFacingDuel(h, id, enemy, seed, threaded);
}

// The move a decorated entry wraps (the entry itself when undecorated).
kxPlayerActionCommand* Innermost(kxPlayerActionCommand* action) {
  if (auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action)) return decorator->GetInnermost();
  return action;
}

using rosterduel::HasKey;

// The live skill objects of a skill name on side 0.
std::vector<kxGameObjectSkill*> LiveSkills(const char* name) {
  std::vector<kxGameObjectSkill*> found;
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (objects == nullptr) return found;
  for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next())
    if (o->side == 0 && o->removalRequested == 0 &&
        (std::string(o->name) == name ||
         (o->GetSkillRecord() != nullptr && std::string(o->GetSkillRecord()->idName.text) == name)))
      found.push_back(o);
  return found;
}

class StandFighters : public ::testing::Test {
 protected:
  StandFighters() : data_(StandFighterData()), h_(60, &data_) {}
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  // Side 0 holds `held` (pad bits) from the next logic frame on for
  // `frames` logic frames, then lets go.
  void Hold(uint32_t held, int32_t frames) {
    const int32_t from = LogicFrame() + 1;
    h_.Pads().SetFrames(0, MakePadFrames({{from, held, {}}, {from + frames, 0, {}}}, 30));
  }
  uint32_t Button(int32_t kind) { return h_.Fighter(0).GetInput().GetButtonMask(kind); }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(StandFighters, EachIdMakesItsClassWithItsStandAndCompanionIdsMakePlainFighters) {
  struct Case {
    int32_t id;
    const char* className;
    int32_t standId;
    const char* standClass;
    const char* standCode;
    int32_t standOnThird;  // the Stand-on chain's third step
  } const cases[] = {
      {kTrapFighterId, "kxPlayer_3_YIQ", kTrapStandId, "kxStand_3_KUJ", kTrapStandCode, 72},
      {kPlacementFighterId, "kxPlayer_3_QOZ", kPlacementStandId, "kxStand_3_WUV", kPlacementStandCode, 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    StartDuel(h_, c.id, 11, false);
    kxPlayer& p = h_.Fighter(0);
    ASSERT_STREQ(p.GetTypeInfo()->name, c.className);
    auto* style = IsKindOf<kxPlayer_StandStyle>(&p);
    ASSERT_NE(style, nullptr) << "walks to the Stand style";
    EXPECT_NE(IsKindOf<kxPlayer>(&p), nullptr);
    kxCharacter_Stand* s = style->GetStandCharacter();
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->GetTypeInfo()->name, c.standClass);
    EXPECT_TRUE(s->IsSetUp());
    EXPECT_EQ(s->GetCharaId(), c.standId);
    EXPECT_STREQ(s->GetCharaCode(), c.standCode);
    EXPECT_EQ(style->standOnSpmEntries[2].actionId, c.standOnThird);
    // The fighter's order and the Stand's own move, registered under 67.
    EXPECT_NE(IsKindOf<kxPlAct_SPM_Owner_Stand>(Innermost(p.GetActionManager().GetAction(kSpm1))), nullptr);
    EXPECT_NE(IsKindOf<kxPlAct_SpecialMove>(s->GetActionManager().GetAction(kSpm1)), nullptr);
    // The companion's slot answers a plain fighter.
    kxCharacterBase* companion = kxCharacterFactory::Create(c.standId);
    ASSERT_NE(companion, nullptr);
    EXPECT_STREQ(companion->GetTypeInfo()->name, "kxPlayer");
    kxCharacterFactory::Destroy(companion);
  }
}

TEST_F(StandFighters, FactoriesMatchWholeKeysAndAskTheirParentsFirst) {
  StartDuel(h_, kTrapFighterId, 12, false);
  auto& yiq = static_cast<kxPlayer_3_YIQ&>(h_.Fighter(0));
  kxStand_3_KUJ* kuj = yiq.GetTrapStand();
  ASSERT_NE(kuj, nullptr);
  struct Case {
    const char* key;
    bool made;
  } const moves[] = {
      {"3kuj_qvbSpm", true},  {"3kuj_qvbSpmX", false}, {"3kuj_qvbSp", false},
      {"3KUJ_QVBSPM", false}, {"3kuj_qvbspm", false},  {"", false},
  };
  for (const Case& c : moves) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* move = kuj->CreateSpecialMove(c.key, "spm_1", 6);
    EXPECT_EQ(IsKindOf<kxPlAct_3_KUJ_SPM2>(move) != nullptr, c.made);
    kxDelete(move);
  }
  // A key of the Stand style is the style's class.
  kxPlAct_SpecialMove* order = yiq.CreateSpecialMove("standSpm", "spm_1", 6);
  EXPECT_NE(IsKindOf<kxPlAct_SPM_Owner_Stand>(order), nullptr);
  kxDelete(order);
  // Decorators: the Stand's own key wraps; an unknown one makes nothing and
  // the loaded entry stays the move itself.
  kxPlAct_SpecialMove* inner = kuj->CreateSpecialMove("3kuj_qvbSpm", "spm_1", 6);
  EXPECT_EQ(kuj->CreateSpmDecorator("3kuj_guardDerivedDecoX", inner, "spm_1", 6), nullptr);
  kxPlAct_SpecialMove* guard = kuj->CreateSpmDecorator("3kuj_guardDerivedDeco", inner, "spm_1", 6);
  ASSERT_NE(IsKindOf<kxPlAct_3_KUJ_SPMD_GuardDerived>(guard), nullptr);
  kxDelete(guard);
  // The generated data: the Stand's entry 67 is the trap move wrapped for
  // the guard follow-up to entry 68, with the distances of its buttons.
  auto* loaded = IsKindOf<kxPlAct_3_KUJ_SPMD_GuardDerived>(kuj->GetActionManager().GetAction(kSpm1));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->guardDerivedId, 68);
  auto* trap = IsKindOf<kxPlAct_3_KUJ_SPM2>(loaded->GetInnermost());
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->btnL, kTrapDistances[0]);
  EXPECT_EQ(trap->btnH, kTrapDistances[2]);
  EXPECT_EQ(kuj->minimumTime, 11);
  EXPECT_EQ(kuj->maximumTime, 60);
  // The placement fighter: its free-state decorator on its order, its
  // Stand's held move under the placement decorator.
  StartDuel(h_, kPlacementFighterId, 12, false);
  auto& qoz = static_cast<kxPlayer_3_QOZ&>(h_.Fighter(0));
  EXPECT_NE(IsKindOf<kxPlAct_3_QOZ_SPMD_CanFreeState>(qoz.GetActionManager().GetAction(kSpm1)), nullptr);
  kxCharacter_Stand* wuv = qoz.GetStandCharacter();
  auto* place = IsKindOf<kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit>(wuv->GetActionManager().GetAction(kSpm1));
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->minDist, kPlacementMinDist);
  auto* held = IsKindOf<kxPlAct_3_WUV_SPM8>(place->GetInnermost());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->btnPushBeginFrame, 4);
  kxPlAct_SpecialMove* none = wuv->CreateSpecialMove("3qoz_kigatukanaiStSpm ", "spm_1", 6);
  EXPECT_EQ(none, nullptr);
}

// The trap fighter orders its trap move with the light button held for
// `holdFrames` logic frames; the frames step until the trap is laid.
class TrapFighter : public StandFighters {
 protected:
  kxPlayer_3_YIQ& Yiq() { return static_cast<kxPlayer_3_YIQ&>(h_.Fighter(0)); }
  kxStand_3_KUJ& Kuj() { return *Yiq().GetTrapStand(); }
  void LayTrap(uint32_t seed, int32_t holdFrames) {
    StartDuel(h_, kTrapFighterId, seed, false);
    Hold(Button(kLight), holdFrames);
    h_.Step();
    h_.Step();
    ASSERT_TRUE(Yiq().GetActionManager().RequestActionEx(kSpm1, kLight, true, false, 0, -1));
    Yiq().GetActionManager().ApplyRequest();
    for (int32_t i = 0; i < 120 && Kuj().placed == 0; ++i) h_.Step();
    ASSERT_TRUE(Kuj().IsTrapLaid()) << "the seed reached the floor";
  }
  // Steps until the trap goes off (at most `frames`); the count it went off
  // on, -1 when it did not.
  int32_t CountAtGoingOff(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      const int32_t before = Kuj().holdCounter;
      h_.Step();
      if (Kuj().armed == 0) return before + 1;
    }
    return -1;
  }
};

TEST_F(TrapFighter, TheTrapLiesAheadOfTheSeedAndGoesOffByTheButtonOrTheClock) {
  struct Case {
    const char* name;
    int32_t holdFrames;  // logic frames the light button stays held
    int32_t goesOffOn;   // the counted frame the trap goes off on
  } const cases[] = {
      {"let go at once: after the minimum time", 1, 12},
      {"held throughout: past the maximum time", 400, 61},
      {"let go on the thirtieth logic frame: at once after it", 30, -2},
  };
  uint32_t seed = 41;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayTrap(seed++, c.holdFrames);
    kxStand_3_KUJ& kuj = Kuj();
    EXPECT_EQ(kuj.awaitedObject, -1);
    EXPECT_EQ(kuj.holdButton, kLight);
    EXPECT_EQ(kuj.distance, kTrapDistances[0]);
    // Lying on the floor ahead of where the seed landed.
    EXPECT_EQ(kuj.trapPosition.z, 0.0f);
    const float ahead = (kuj.trapPosition.x - Yiq().GetPositionRef().x) * Yiq().GetFacingShown().x;
    EXPECT_GT(ahead, kTrapDistances[0] * 0.5f);
    const int32_t laidAt = h_.GetFrame();
    const int32_t count = CountAtGoingOff(300);
    if (c.goesOffOn > 0) {
      EXPECT_EQ(count, c.goesOffOn);
    } else {
      // The release comes after the minimum time: the first counted frame
      // with the button up.
      EXPECT_GT(count, 11);
      EXPECT_LT(count, 40);
    }
    // One count on every second frame of the 60-frame duel.
    EXPECT_NEAR(h_.GetFrame() - laidAt, 2 * count, 2);
    EXPECT_EQ(kuj.placed, 0);
    EXPECT_EQ(LiveSkills(kTrapBlastSkill).size(), 1u) << "the blast at the trap";
  }
}

TEST_F(TrapFighter, CountingPausesInHitStopAndTheComputerSeesTheTrap) {
  LayTrap(51, 400);
  zokxVector<uint32_t> keys;
  Yiq().EvalCpuCondition(&keys);
  EXPECT_TRUE(HasKey(keys, "YIQ_TRAP_ON"));
  EXPECT_FALSE(HasKey(keys, "YIQ_TRAP_OFF"));
  EXPECT_TRUE(HasKey(keys, "STND_OFF") || HasKey(keys, "STND_ON")) << "then the style's keys";
  for (int32_t i = 0; i < 10; ++i) h_.Step();
  const int32_t counted = Kuj().holdCounter;
  EXPECT_GE(counted, 4);
  EXPECT_LE(counted, 6);
  Yiq().RequestFreezeA(10, true);
  h_.Step();
  h_.Step();
  const int32_t frozen = Kuj().holdCounter;
  for (int32_t i = 0; i < 12; ++i) h_.Step();
  EXPECT_EQ(Kuj().holdCounter, frozen) << "no count in hit stop";
  for (int32_t i = 0; i < 30; ++i) h_.Step();
  EXPECT_GT(Kuj().holdCounter, frozen) << "counting again";
  // Armed but not placed is no trap for the computer.
  Kuj().placed = 0;
  keys.clear();
  Yiq().EvalCpuCondition(&keys);
  EXPECT_TRUE(HasKey(keys, "YIQ_TRAP_OFF"));
}

TEST_F(TrapFighter, OnlyTheAwaitedObjectLaysItAndACinematicClearsItWithoutFiring) {
  LayTrap(61, 400);
  // A super attack's receiving side: cleared, nothing fired.
  Yiq().StartGhhaFollow();
  EXPECT_EQ(Kuj().armed, 0);
  EXPECT_EQ(Kuj().placed, 0);
  EXPECT_EQ(Kuj().trapPosition.x, 0.0f);
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  EXPECT_TRUE(LiveSkills(kTrapBlastSkill).empty());
  // A report of another object while the move's seed is awaited lays
  // nothing; the seed's own report does.
  kxStand_3_KUJ& kuj = Kuj();
  kuj.AwaitObject(kTrapDistances[1], 0x7FFF0000, kLight);
  kuj.NotifyMotionEvent(12, 0x7FFF0001);
  EXPECT_EQ(kuj.placed, 0);
  EXPECT_EQ(kuj.awaitedObject, 0x7FFF0000);
}

TEST_F(TrapFighter, TheBlastStrikesWhoStandsOnTheTrapAndTheRoundResetSetsItOff) {
  LayTrap(71, 8);
  // The stand-in steps onto the trap before it goes off.
  kxPlayer& enemy = h_.Fighter(1);
  enemy.SetPosition(Kuj().trapPosition);
  const float life = enemy.GetLife();
  CountAtGoingOff(300);
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_LT(enemy.GetLife(), life) << "the blast took its life";
  // A trap laid when the round's positions are reset goes off first.
  LayTrap(72, 400);
  Yiq().ResetMoveState();
  EXPECT_EQ(Kuj().armed, 0);
  EXPECT_EQ(LiveSkills(kTrapBlastSkill).size(), 1u);
}

class PlacementFighter : public StandFighters {
 protected:
  kxPlayer_3_QOZ& Qoz() { return static_cast<kxPlayer_3_QOZ&>(h_.Fighter(0)); }
  // The fighter orders its Stand's held move with the light button.
  void Order() {
    for (int32_t i = 0; i < 4 && Qoz().freeState == 0; ++i) h_.Step();
    ASSERT_TRUE(Qoz().GetActionManager().RequestActionEx(kSpm1, kLight, true, false, 0, -1));
    Qoz().GetActionManager().ApplyRequest();
  }
  kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit& Placement() {
    return *IsKindOf<kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit>(
        Qoz().GetStandCharacter()->GetActionManager().GetAction(kSpm1));
  }
};

TEST_F(PlacementFighter, TheBombLiesOnTheFacingLineAtLeastTheMinimumAhead) {
  StartDuel(h_, kPlacementFighterId, 81, false);
  kxPlAct_3_WUV_SPMD_SettingPosSkillFireLimit& place = Placement();
  Order();
  std::vector<kxGameObjectSkill*> bombs;
  for (int32_t i = 0; i < 30 && bombs.empty(); ++i) {
    h_.Step();
    bombs = LiveSkills(kPlacementBombSkill);
  }
  ASSERT_EQ(bombs.size(), 1u) << "the Stand's move fired it";
  kxGameObjectSkill& bomb = *bombs[0];
  kxPlayer& enemy = h_.Fighter(1);
  const zokxVector3 at = Qoz().GetPositionRef();
  const float facing = Qoz().GetFacingShown().x > 0.0f ? 1.0f : -1.0f;
  const float height = bomb.GetPositionRef().z;
  // Placed as the move fired it: the opponent's distance ahead (light
  // factor 1), at least the minimum.
  const float first = std::max((enemy.GetPositionRef().x - at.x) * facing, kPlacementMinDist);
  EXPECT_NEAR((bomb.GetPositionRef().x - at.x) * facing, first, 0.5f);
  EXPECT_GT(height, 20.0f) << "at its own height";
  struct Case {
    const char* name;
    float enemyAhead;  // along the facing
    float factor;
    int32_t button;
    float expected;
  } const cases[] = {
      {"three units ahead, factor 1: the minimum", 3.0f, 1.0f, kLight, kPlacementMinDist},
      {"behind: the minimum", -200.0f, 1.0f, kLight, kPlacementMinDist},
      {"far ahead: the distance times the light factor", 400.0f, 0.5f, kLight, 200.0f},
      {"far ahead with heavy: the heavy factor", 400.0f, 0.5f, 7, 240.0f},
  };
  const uint8_t slot = place.sideStepSlot;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enemy.SetPosition(zokxVector3(at.x + facing * c.enemyAhead, at.y, at.z));
    place.lAtkOffset = c.factor;
    place.SetButton(c.button);
    place.OnSkillAccepted(&bomb);
    EXPECT_NEAR((bomb.GetPositionRef().x - at.x) * facing, c.expected, 0.5f);
    EXPECT_NEAR(bomb.GetPositionRef().y, at.y, 0.5f);
    EXPECT_EQ(bomb.GetPositionRef().z, height);
  }
  EXPECT_EQ(place.sideStepSlot, slot) << "an object does not step aside from itself";
}

TEST_F(PlacementFighter, AnOverlapStepsTheNextBombAsideOnce) {
  StartDuel(h_, kPlacementFighterId, 82, false);
  std::vector<zokxVector3> places;
  for (int32_t n = 0; n < 2; ++n) {
    Order();
    for (int32_t i = 0; i < 12; ++i) h_.Step();
    const std::vector<kxGameObjectSkill*> bombs = LiveSkills(kPlacementBombSkill);
    ASSERT_EQ(bombs.size(), static_cast<size_t>(n + 1));
    places.push_back(bombs.back()->GetPositionRef());
    kxCharacter_Stand& wuv = *Qoz().GetStandCharacter();
    for (int32_t i = 0; i < 240 && (!Qoz().GetActionManager().IsInFreeState() ||
                                    wuv.GetActionManager().GetCurrentId() == kSpm1 || Qoz().freeState == 0);
         ++i)
      h_.Step();
  }
  // The second one met the first and took the first offset (100, 0).
  EXPECT_NEAR(places[1].x - places[0].x, 100.0f, 0.5f);
  EXPECT_NEAR(places[1].y - places[0].y, 0.0f, 0.5f);
  EXPECT_EQ(Placement().sideStepSlot, 1);
}

TEST_F(PlacementFighter, TheOrderRunsOncePerLandingAndTheSuperSwapsAgainstTheDisasterFighter) {
  StartDuel(h_, kPlacementFighterId, 83, false);
  kxPlayer_3_QOZ& q = Qoz();
  h_.Step();
  h_.Step();
  ASSERT_EQ(q.freeState, 1) << "standing";
  kxPlAct_SpecialMove* order = IsKindOf<kxPlAct_SpecialMove>(q.GetActionManager().GetAction(kSpm1));
  ASSERT_NE(order, nullptr);
  EXPECT_TRUE(order->IsExecutable(kLight));
  ASSERT_TRUE(q.GetActionManager().RequestActionEx(kSpm1, kLight, true, false, 0, -1));
  q.GetActionManager().ApplyRequest();
  EXPECT_EQ(q.freeState, 0) << "spent by the start";
  EXPECT_FALSE(order->IsExecutable(kLight));
  q.ResetMoveState();
  EXPECT_EQ(q.freeState, 0);
  // The second super attack against id 109 plays the third one, with the
  // Stand in or out.
  struct Case {
    int32_t enemy;
    int32_t standOut;
    int32_t plays;
  } const cases[] = {{kDisasterId, 0, 489}, {kDisasterId, 1, 489}, {kStandIn, 0, 483}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enemy * 10 + c.standOut);
    StartDuel(h_, kPlacementFighterId, 84, false, c.enemy);
    kxPlayer_3_QOZ& p = Qoz();
    if (c.standOut != 0) p.StandOnAtOnce(0);
    int32_t mapped = 0;
    p.MapStandAnimation(&mapped, 483);
    EXPECT_EQ(mapped, c.plays);
    ASSERT_TRUE(p.SetAnm(483, 1.0f, -1, 0, 0, 0, 0));
    EXPECT_EQ(p.GetCurrentAnmId(), c.plays);
  }
}

// Each fighter's duel: the order of its Stand's move on the pad, the
// Stand's objects and the stand-in's blows, twice inline and threaded.
struct StandRun {
  std::vector<uint32_t> sums;
  // The Stand ran its special move; the trap was laid.
  bool standMoved = false;
  bool trapLaid = false;
};

StandRun RunStandDuel(DuelHarness& h, int32_t id, uint32_t seed, bool threaded) {
  StartDuel(h, id, seed, threaded);
  const uint32_t light = h.Fighter(0).GetInput().GetButtonMask(kLight);
  const uint32_t heavy1 = h.Fighter(1).GetInput().GetButtonMask(7);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {60, kPadDown, {}},
                                       {61, kPadDown | kPadRight, {}},
                                       {62, kPadRight, {}},
                                       {63, kPadRight | light, {}},
                                       {80, 0, {}}},
                                      40));
  h.Pads().SetFrames(1, MakePadFrames({{30, heavy1, {}}, {32, 0, {}}, {100, heavy1, {}}, {102, 0, {}}}, 40));
  StandRun run;
  const auto* style = IsKindOf<kxPlayer_StandStyle>(&h.Fighter(0));
  const auto* yiq = IsKindOf<kxPlayer_3_YIQ>(&h.Fighter(0));
  // Long enough for the bombs to have gone before the next run starts.
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    run.sums.push_back(h.Checksum());
    if (style != nullptr && style->GetStandCharacter()->GetActionManager().GetCurrentId() == kSpm1)
      run.standMoved = true;
    if (yiq != nullptr && yiq->GetTrapStand()->IsTrapLaid()) run.trapLaid = true;
  }
  return run;
}

TEST(StandFighterLockstep, EachReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = StandFighterData();
  for (int32_t id : {kTrapFighterId, kPlacementFighterId}) {
    SCOPED_TRACE(id);
    DuelHarness h(60, &data);
    const StandRun inlined = RunStandDuel(h, id, 91, false);
    const StandRun threaded = RunStandDuel(h, id, 91, true);
    const StandRun again = RunStandDuel(h, id, 91, false);
    EXPECT_TRUE(inlined.standMoved) << "the pad ordered the Stand's move";
    EXPECT_EQ(inlined.trapLaid, id == kTrapFighterId);
    ASSERT_EQ(inlined.sums.size(), threaded.sums.size());
    for (size_t i = 0; i < inlined.sums.size(); ++i) {
      ASSERT_EQ(inlined.sums[i], threaded.sums[i]) << "inline against threaded, frame " << i;
      ASSERT_EQ(inlined.sums[i], again.sums[i]) << "two inline runs, frame " << i;
    }
  }
}

}  // namespace yiqqozfighters
