// The capsule fighter of id 27 (Stand KIQ of id 56) as the battle makes it:
// through its factory slot from its generated files, facing the stand-in on
// the duel harness's floor with the game's skills. Its class and Stand, the
// factories of "Ffff01" and "Vvvv01", the magazine through shots and reload
// commands, the shots of its moves (without input, after the input delay,
// on touch), the clearing of earlier capsules, the distortion and the round
// reset, the condition bit and the virus damper's mode, its computer keys
// and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "actionduel.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthfighterclass.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_kiq_spmd_shootvirus.h"
#include "battle/player/kxpart5_player/xej/actioncommand/kxplact_5_xej_spmd_01.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart5_player/xej/kxstand_5_kiq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxcpuactionnametable.h"
#include "battle/player/kxplayer/cpu/kxcpuplayer.h"
#include "battle/player/kxplayer/cpu/kxcpusequencer.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerskilltable.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_owner_stand.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "battle/supportchara/kxsupportchara.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "cpudatabuilder.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "rosterfightermodule.h"
#include "xejfighterbuilder.h"

namespace xejfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67;
constexpr int32_t kSpm2 = 68;
constexpr int32_t kSpm3 = 69;
constexpr int32_t kLight = 5;

DuelFighterData XejFighterData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kXejFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  data.stageWorld = true;
  return data;
}

using rosterduel::HealthConditions;

void StartDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartNumberedDuel(h, kXejFighterId, kStandIn, seed, threaded);
  for (int32_t side = 0; side < 2; ++side) {
    kxPlayer& f = h.Fighter(side);
    rosterduel::FaceInNeutral(f);
    // The round has begun: the fighters are under control.
    f.EnterReadyState();
  }
}

using rosterduel::HasKey;

// A motion command record of that name.
kxMotionEventRecord Command(const char* name) {
  kxMotionEventRecord event{};
  std::strncpy(event.text, name, sizeof event.text - 1);
  return event;
}

// The capsules of one kind on the field, not marked for removal.
std::vector<kxGameObjectSkill*> LiveCapsules(int32_t kind) {
  std::vector<kxGameObjectSkill*> found;
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  if (objects == nullptr) return found;
  const std::string name = XejCapsuleSkill(kind);
  for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next())
    if (o->removalRequested == 0 && o->GetSkillRecord() != nullptr && name == o->GetSkillRecord()->idName.text)
      found.push_back(o);
  return found;
}

// The command notices the sides' HUDs hear.
std::vector<std::pair<int32_t, int32_t>>& Notices() {
  static std::vector<std::pair<int32_t, int32_t>> notices;
  return notices;
}
void RecordNotice(kxPlayer*, int32_t side, int32_t command) { Notices().push_back({side, command}); }
// How often side 0's HUD heard of a fired capsule.
int32_t ShotNotices() {
  const auto shot = std::pair<int32_t, int32_t>{0, kxPlAct_5_KIQ_SPMD_ShootVirus::kHudShotCommand};
  return static_cast<int32_t>(std::count(Notices().begin(), Notices().end(), shot));
}

class CapsuleFighter : public ::testing::Test {
 protected:
  CapsuleFighter() : data_(XejFighterData()), h_(60, &data_) {
    kxPlayerActionManager::SetHudNotify(&RecordNotice);
    Notices().clear();
  }
  ~CapsuleFighter() override { kxPlayerActionManager::SetHudNotify(nullptr); }
  kxPlayer_5_XEJ& Xej() { return static_cast<kxPlayer_5_XEJ&>(h_.Fighter(0)); }
  kxStand_5_KIQ& Kiq() { return *Xej().GetKiq(); }
  void Start(uint32_t seed) { StartDuel(h_, seed, false); }
  // The fighter starts one of its special moves with the light button.
  bool Order(int32_t id) {
    kxPlayerActionManager& actions = Xej().GetActionManager();
    if (!actions.RequestActionEx(id, kLight, true, false, 0, -1)) return false;
    actions.ApplyRequest();
    return actions.GetCurrentId() == id;
  }
  // Frames until the magazine drops below `count` or `frames` have gone;
  // the frame of the Stand's move it dropped at (0: it did not).
  int32_t StepUntilShot(int32_t count, int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Kiq().capsuleCount < count) return Kiq().GetActionManager().GetClockFrames();
    }
    return 0;
  }
  void Reload(const char* command, bool byStand) {
    const kxMotionEventRecord event = Command(command);
    if (byStand)
      Kiq().ExecMotionCommand(&event, nullptr);
    else
      Xej().ExecMotionCommand(&event, nullptr);
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(CapsuleFighter, TheSlotMakesTheFighterWithItsStandAndItsDecoratedMoves) {
  Start(11);
  kxPlayer_5_XEJ& xej = Xej();
  ASSERT_STREQ(xej.GetTypeInfo()->name, "kxPlayer_5_XEJ");
  kxStand_5_KIQ* kiq = xej.GetKiq();
  ASSERT_NE(kiq, nullptr);
  EXPECT_NE(IsKindOf<kxCharacter_Stand>(kiq), nullptr);
  EXPECT_TRUE(kiq->IsSetUp());
  EXPECT_EQ(kiq->GetCharaId(), kXejStandId);
  EXPECT_STREQ(kiq->GetCharaCode(), kXejStandCode);
  EXPECT_EQ(kxGame::Get().owned.characterManager->Find(kiq->GetId()), kiq);
  EXPECT_EQ(kiq->standOffsetDefault.current.x, 25.0f);
  EXPECT_EQ(kiq->standOffset.current.x, 25.0f);
  EXPECT_EQ(kiq->standOffset.current.z, 10.0f);
  EXPECT_EQ(kiq->capsuleCount, 6);
  EXPECT_EQ(kiq->distortion, 0);
  EXPECT_EQ(xej.GetCrisisKind(), 2);
  EXPECT_EQ(xej.standRushBlockTable[49], 0);
  EXPECT_EQ(xej.standRushBlockTable[50], 0);
  EXPECT_EQ(xej.standRushBlockTable[51], 1);
  EXPECT_EQ(xej.standOnSpmEntries[2].actionId, 71);
  // The Stand's distorted body is loaded with the fighter; the capsule
  // skills lie in the fighter's slots 772-775.
  EXPECT_NE(kxGetLoadedDocument(("data/spc/" + std::string(kXejDistortedBody) + "bod1.tgbin").c_str()), nullptr);
  for (int32_t slot = 772; slot <= 775; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_STREQ(kxPlayerSkillTable::GetSlotName(slot), kXejCapsuleSlots[slot - 772]);
    EXPECT_GE(kxPlayer::LookupNamedId(xej.GetSkillTable(), slot), 0);
  }
  // The fighter's moves wrap their inner move in "Ffff01", the Stand's in
  // "Vvvv01", each with the data's parameters.
  struct MoveCase {
    int32_t id;
    int32_t execType;
  } const moves[] = {{kSpm1, 3}, {kSpm2, 2}, {kSpm3, 1}};
  for (const MoveCase& c : moves) {
    SCOPED_TRACE(c.id);
    auto* form = IsKindOf<kxPlAct_5_XEJ_SPMD_01>(xej.GetActionManager().GetAction(c.id));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->execType, c.execType);
  }
  EXPECT_NE(IsKindOf<kxPlAct_SPM_Owner_Stand>(
                static_cast<kxPlAct_5_XEJ_SPMD_01*>(xej.GetActionManager().GetAction(kSpm1))->GetInnermost()),
            nullptr);
  struct ShotCase {
    int32_t id;
    int32_t shootType;
    int32_t delay;
    int32_t leftHand;
    int32_t onlyTouch;
  } const shots[] = {{kSpm1, 2, 0, 0, 0}, {kSpm2, 1, kXejInputDelay, 1, 0}, {kSpm3, 0, 0, 1, 1}};
  for (const ShotCase& c : shots) {
    SCOPED_TRACE(c.id);
    auto* shot = IsKindOf<kxPlAct_5_KIQ_SPMD_ShootVirus>(kiq->GetActionManager().GetAction(c.id));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->shootType, c.shootType);
    EXPECT_EQ(shot->inputDelayCnt, c.delay);
    EXPECT_EQ(shot->bLeftHand, c.leftHand);
    EXPECT_EQ(shot->bShootOnlyTouch, c.onlyTouch);
  }
}

TEST_F(CapsuleFighter, TheFactoriesMatchTheWholeDecoratorNameOnly) {
  Start(12);
  struct Case {
    const char* key;
    bool fighters;
    bool stands;
  } const cases[] = {
      {"Ffff01", true, false}, {"Ffff0", false, false}, {"Ffff011", false, false}, {"ffff01", false, false},
      {"Vvvv01", false, true}, {"Vvvv0", false, false}, {"Vvvv01x", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* fighter = Xej().CreateSpmDecorator(c.key, nullptr, "spm_1", 6);
    EXPECT_EQ(IsKindOf<kxPlAct_5_XEJ_SPMD_01>(fighter) != nullptr, c.fighters);
    if (!c.fighters) {
      EXPECT_EQ(fighter, nullptr) << "the Stand style knows no such name";
    }
    kxDelete(fighter);
    kxPlAct_SpecialMove* stand = Kiq().CreateSpmDecorator(c.key, nullptr, "spm_1", 6);
    EXPECT_EQ(IsKindOf<kxPlAct_5_KIQ_SPMD_ShootVirus>(stand) != nullptr, c.stands);
    kxDelete(stand);
  }
  // A support character's Stand makes the support form.
  Kiq().isSupport = 1;
  kxPlAct_SpecialMove* support = Kiq().CreateSpmDecorator("Vvvv01", nullptr, "spm_1", 6);
  EXPECT_NE(IsKindOf<kxPlAct_5_KIQ_SPMD_Support_ShootVirus>(support), nullptr);
  kxDelete(support);
  Kiq().isSupport = 0;
}

TEST_F(CapsuleFighter, ShotsEmptyTheMagazineAndReloadsFillItWithinSix) {
  Start(21);
  struct Step {
    const char* what;  // "shot", or a reload command ("S:" by the Stand)
    int32_t result;    // a shot's answer
    int32_t count;
  } const steps[] = {
      {"shot", 1, 5}, {"shot", 1, 4},          {"shot", 1, 3},        {"shot", 1, 2},
      {"shot", 1, 1}, {"RELOAD_HALF", 0, 4},   {"RELOAD_HALF", 0, 6}, {"S:RELOAD_HALF", 0, 6},
      {"shot", 1, 5}, {"S:RELOAD_ALL", 0, 6},  {"shot", 1, 5},        {"shot", 1, 4},
      {"shot", 1, 3}, {"shot", 1, 2},          {"shot", 1, 1},        {"shot", 1, 0},
      {"shot", 0, 0}, {"S:RELOAD_HALF", 0, 3}, {"RELOAD_ALL", 0, 6},  {"UNKNOWN", 0, 6},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (std::strcmp(s.what, "shot") == 0) {
      EXPECT_EQ(Kiq().ShootCapsule(2, true), s.result);
    } else if (std::strncmp(s.what, "S:", 2) == 0) {
      Reload(s.what + 2, true);
    } else {
      Reload(s.what, false);
    }
    EXPECT_EQ(Kiq().capsuleCount, s.count);
  }
  // An empty magazine refuses, a support character's Stand fires and goes
  // below nothing; a hand the body lacks refuses too.
  Kiq().capsuleCount = 0;
  Kiq().isSupport = 1;
  EXPECT_EQ(Kiq().ShootCapsule(1, false), 1);
  EXPECT_EQ(Kiq().capsuleCount, -1);
  Kiq().isSupport = 0;
  Kiq().capsuleCount = 3;
  // The round, the movement reset and the revive fill it.
  Kiq().ResetMoveState();
  EXPECT_EQ(Kiq().capsuleCount, 6);
}

TEST_F(CapsuleFighter, ANewCapsuleClearsTheSidesEarlierOnes) {
  Start(22);
  struct Case {
    int32_t shootType;
    int32_t kind;  // of the launched capsule
  } const cases[] = {{2, 2}, {0, 0}, {1, 2}};
  std::vector<kxGameObjectSkill*> previous;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shootType);
    ASSERT_EQ(Kiq().ShootCapsule(c.shootType, true), 1);
    for (kxGameObjectSkill* o : previous) EXPECT_NE(o->removalRequested, 0) << "the earlier capsule goes";
    const std::vector<kxGameObjectSkill*> launched = LiveCapsules(c.kind);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0]->side, 0);
    previous = launched;
    h_.Step();
  }
  // Distorted, the Stand launches the distorted kinds.
  Kiq().distortion = 1;
  ASSERT_EQ(Kiq().ShootCapsule(0, false), 1);
  EXPECT_EQ(LiveCapsules(1).size(), 1u);
  ASSERT_EQ(Kiq().ShootCapsule(1, false), 1);
  EXPECT_EQ(LiveCapsules(3).size(), 1u);
  EXPECT_TRUE(LiveCapsules(1).empty());
}

TEST_F(CapsuleFighter, TheOrderFiresWithoutInputOnceTheWindowOpens) {
  struct Case {
    const char* name;
    int32_t capsules;
    int32_t after;  // the magazine after the move
  } const cases[] = {{"a full magazine", 6, 5}, {"one left", 1, 0}, {"an empty one", 0, 0}};
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    Kiq().capsuleCount = c.capsules;
    Notices().clear();
    ASSERT_TRUE(Order(kSpm1));
    // The capsule leaves in the step after the window has opened, once.
    int32_t opened = -1;
    int32_t shots = 0;
    for (int32_t i = 0; i < 60; ++i) {
      const int32_t before = Kiq().capsuleCount;
      h_.Step();
      if (Kiq().capsuleCount < before) {
        ++shots;
        EXPECT_EQ(i, opened + 1);
      }
      if (opened < 0 && Kiq().GetActionManager().GetCurrentId() == kSpm1 &&
          Kiq().GetActionManager().HasCancelFlag(kxPlAct_5_KIQ_SPMD_ShootVirus::kShotWindow))
        opened = i;
    }
    EXPECT_GE(opened, 0);
    EXPECT_EQ(shots, c.capsules > 0 ? 1 : 0);
    EXPECT_EQ(Kiq().capsuleCount, c.after);
    EXPECT_EQ(LiveCapsules(2).size(), c.capsules > 0 ? 1u : 0u);
    EXPECT_EQ(ShotNotices(), 0) << "the shot without input is not shown";
  }
}

TEST_F(CapsuleFighter, TheDistortionAllowsItsMovesUntilTheNextRound) {
  Start(41);
  kxPlayer_5_XEJ& xej = Xej();
  auto* undistorted = IsKindOf<kxPlAct_SpecialMove>(xej.GetActionManager().GetAction(kSpm2));
  auto* distorted = IsKindOf<kxPlAct_SpecialMove>(xej.GetActionManager().GetAction(kSpm3));
  auto* always = IsKindOf<kxPlAct_SpecialMove>(xej.GetActionManager().GetAction(kSpm1));
  ASSERT_NE(distorted, nullptr);
  ASSERT_NE(undistorted, nullptr);
  ASSERT_NE(always, nullptr);
  const kxGameObjDraw* firstBody = Kiq().GetModel();
  uint32_t flags = 0;
  struct State {
    const char* name;
    bool distorted;
  };
  const auto expect = [&](const State& s) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(xej.IsStandDistorted(), s.distorted);
    EXPECT_EQ(distorted->IsExecutable(kLight), s.distorted);
    EXPECT_EQ(undistorted->IsExecutable(kLight), !s.distorted);
    EXPECT_TRUE(always->IsExecutable(kLight));
    flags = 0;
    xej.GetConditionFlags(&flags);
    EXPECT_EQ((flags & kxPlayer_5_XEJ::kDistortedCondition) != 0, s.distorted);
    bool alternate = !s.distorted;
    EXPECT_TRUE(kxHealthGetVirusDamperMode(&xej, &alternate));
    EXPECT_EQ(alternate, s.distorted);
  };
  expect({"at the start", false});
  // The distortion move's motion command switches the Stand's body.
  ASSERT_TRUE(Order(kSpm2));
  for (int32_t i = 0; i < 30 && !xej.IsStandDistorted(); ++i) h_.Step();
  expect({"after the distortion move", true});
  ASSERT_NE(Kiq().GetModel(), nullptr);
  EXPECT_NE(Kiq().GetModel(), firstBody) << "the distorted body";
  // A second distortion keeps it.
  const kxMotionEventRecord again = Command("START_DISTORTION");
  xej.ExecMotionCommand(&again, nullptr);
  expect({"distorted twice", true});
  // The next round starts undistorted with a full magazine.
  Kiq().capsuleCount = 2;
  Kiq().ResetStatusForRound();
  expect({"the next round", false});
  EXPECT_EQ(Kiq().capsuleCount, 6);
  // Another fighter is no fighter of the virus damper.
  bool alternate = false;
  EXPECT_FALSE(kxHealthGetVirusDamperMode(&h_.Fighter(1), &alternate));
}

TEST_F(CapsuleFighter, TheInputShotIsLookedForOnlyAfterTheDelay) {
  // The Stand's second move fires by forward and an attack, pressed for one
  // logic frame `press` frames after the order (-1: never); the frame of
  // the move it fires in (0: never), as the move counts after that step
  // (the move itself reads one frame less in its step, so the delay of
  // five lets the shot go in the move's sixth frame, counted 7).
  struct Case {
    const char* name;
    int32_t press;
    int32_t fires;
  } const cases[] = {
      {"no press", -1, 0},
      {"pressed in the move's first frame, out of the buffer by the sixth", 0, 0},
      {"pressed in the delay, found once it has passed", 2, kXejInputDelay + 2},
      {"pressed in the delay's last frame", 5, kXejInputDelay + 2},
      {"pressed after the delay", 10, 11},
  };
  uint32_t seed = 51;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    Kiq().distortion = 1;
    Notices().clear();
    ASSERT_TRUE(Order(kSpm3));
    const uint32_t light = Xej().GetInput().GetButtonMask(kLight);
    const int32_t now = h_.Pads().GetFrame();
    if (c.press >= 0)
      h_.Pads().SetFrames(0, MakePadFrames({{now + c.press, kPadRight | light, {}}, {now + c.press + 1, 0u, {}}}, 4));
    int32_t fired = 0;
    // Until the move ends.
    for (int32_t i = 0; i < 60 && fired == 0; ++i) {
      h_.Step();
      if (Kiq().capsuleCount < 6) fired = Kiq().GetActionManager().GetClockFrames();
      if (Kiq().GetActionManager().GetCurrentId() != kSpm2) break;
    }
    EXPECT_EQ(fired, c.fires);
    EXPECT_EQ(ShotNotices(), c.fires != 0 ? 1 : 0) << "a fired input shot is shown once";
  }
}

TEST_F(CapsuleFighter, TheTouchShotWaitsForAContactInsideTheWindow) {
  struct Case {
    const char* name;
    int32_t contactKind;  // -1 none
    bool fires;
  } const cases[] = {
      {"no contact", -1, false},
      {"guarded", 1, true},
      {"landed", 0, true},
      {"another notice", 3, false},
  };
  uint32_t seed = 61;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    Notices().clear();
    ASSERT_TRUE(Order(kSpm1 + 4));
    // The shot is asked for at once; the Stand's blow runs and the damage
    // side's notice reaches its move.
    const uint32_t light = Xej().GetInput().GetButtonMask(kLight);
    h_.Pads().SetFrames(0, MakePadFrames({{0, kPadRight | light, {}}, {2, 0, {}}}, 1));
    for (int32_t i = 0; i < 8; ++i) h_.Step();
    ASSERT_EQ(Kiq().GetActionManager().GetCurrentId(), kSpm3);
    EXPECT_EQ(Kiq().capsuleCount, 6);
    if (c.contactKind >= 0) Kiq().NotifyMotionEvent(c.contactKind, 0);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    EXPECT_EQ(Kiq().capsuleCount < 6, c.fires);
    EXPECT_EQ(ShotNotices(), c.fires ? 1 : 0);
  }
}

// The throw's shot through the Stand's real blow: the Stand's kick meets
// the opponent inside the shot window, guarded (the opponent holds back and
// takes the guard hit, no damage) or landed (one blow of damage), and the
// capsule flies; a kick that meets no one fires nothing. (The Stand's contact is judged by the
// Stand's own hit list: its owner's, untouched by the order move, refused
// every contact.)
TEST_F(CapsuleFighter, TheTouchShotFiresWhenTheStandsKickIsGuardedOrLands) {
  constexpr int32_t kGuardHit = 134;
  struct Case {
    const char* name;
    float gap;  // how far ahead of the fighter the opponent stands
    bool holdsBack;
    bool fires;
    bool guards;
    int32_t blows;  // frames the opponent's life drops on
  } const cases[] = {
      {"guarded", 60.0f, true, true, true, 0},
      {"landed", 60.0f, false, true, false, 1},
      {"out of reach", 400.0f, false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No pad script of the case before reaches this one's first frame.
    h_.Pads().SetFrames(0, {});
    h_.Pads().SetFrames(1, {});
    Start(61);
    Notices().clear();
    kxPlayer& enemy = h_.Fighter(1);
    zokxVector3 at = Xej().GetPositionRef();
    at.x += enemy.GetPositionRef().x > at.x ? c.gap : -c.gap;
    enemy.SetPosition(at);
    h_.Step();
    ASSERT_TRUE(Order(kSpm1 + 4));
    const uint32_t light = Xej().GetInput().GetButtonMask(kLight);
    h_.Pads().SetFrames(0, MakePadFrames({{0, kPadRight | light, {}}, {2, 0, {}}}, 1));
    // Side 1 faces the fighter: right is back.
    h_.Pads().SetFrames(1, MakePadFrames({{0, c.holdsBack ? kPadRight : 0u, {}}}, 60));
    bool guarded = false;
    int32_t blows = 0;
    float life = enemy.GetLife();
    for (int32_t i = 0; i < 60; ++i) {
      h_.Step();
      if (enemy.GetActionManager().GetCurrentId() == kGuardHit) guarded = true;
      if (enemy.GetLife() < life) ++blows;
      life = enemy.GetLife();
    }
    EXPECT_EQ(Kiq().capsuleCount < 6, c.fires);
    EXPECT_EQ(ShotNotices(), c.fires ? 1 : 0);
    EXPECT_EQ(guarded, c.guards);
    EXPECT_EQ(blows, c.blows);
  }
}

// The computer's capsule row (the generated one: "Capsule" orders the first
// special move) fires the Stand's capsule once the Stand's move has run
// "general1" frames, with no input; a row of another name that orders the
// same move never fires it, nor does a frame the shot window has passed.
TEST_F(CapsuleFighter, TheComputersCapsuleRowFiresOnceItsFrameHasCome) {
  struct Case {
    const char* name;
    const char* action;
    int32_t general1;
    bool fires;
  } const cases[] = {
      {"the capsule row", "Capsule", kXejCpuShotFrame, true},
      {"the capsule row, later in the window", "Capsule", 10, true},
      {"the capsule row, past the window", "Capsule", kXejShotClose[0] + 4, false},
      {"another row", "Order", kXejCpuShotFrame, false},
  };
  kxCpuActionNameTable::Get().Build();
  uint32_t seed = 75;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(seed++);
    kxPlayer_5_XEJ& xej = Xej();
    std::vector<CpuAttributes> actions, rows;
    XejFighterModule().AddCpuRows(&actions, &rows);
    for (CpuAttributes& a : actions)
      for (auto& [key, value] : a)
        if (key == "uid" && value == "Capsule") {
          value = c.action;
          for (auto& [k, v] : a)
            if (k == "general1") v = std::to_string(c.general1);
        }
    std::vector<CpuAttributes> capsuleRow;
    for (CpuAttributes& row : rows)
      for (auto& [key, value] : row)
        if (key == "Act1" && value == "Capsule") {
          value = c.action;
          capsuleRow.push_back(row);
        }
    ASSERT_EQ(capsuleRow.size(), 1u);
    kxCpuActionDefMap defs;
    BuildCpuActionDefs(actions, &defs);
    kxCpuPattern pattern;
    BuildCpuPattern(capsuleRow, defs, &pattern);
    ASSERT_EQ(pattern.rows.size(), 1u);
    ASSERT_NE(xej.SetupCpu(), 0);
    ASSERT_NE(xej.GetCpu(), nullptr);
    xej.GetCpuPlayer()->GetSequencer().SetRow(&pattern.rows.front());
    bool ordered = false;
    int32_t firedAt = 0;
    for (int32_t i = 0; i < 60 && firedAt == 0; ++i) {
      h_.Step();
      ordered = ordered || xej.GetActionManager().GetCurrentId() == kSpm1;
      if (Kiq().capsuleCount < 6) firedAt = Kiq().GetActionManager().GetClockFrames();
    }
    EXPECT_TRUE(ordered) << "the computer ordered the move";
    EXPECT_EQ(firedAt != 0, c.fires) << firedAt;
    if (c.fires) {
      EXPECT_GT(firedAt, c.general1) << "not before its frame";
      EXPECT_LE(firedAt, c.general1 + 2);
    }
    EXPECT_EQ(ShotNotices(), 0) << "the shot without input is not shown";
    xej.GetCpuPlayer()->GetSequencer().SetRow(nullptr);
    xej.ReleaseCpu();
  }
  kxCpuActionNameTable::Get().Clear();
}

// A fighter of id 27 as side 0's support character: each move of its Stand
// begins with one capsule more and fires, without input and without
// waiting for the input delay, as soon as the shot window is open, so that
// a whole move leaves the magazine as it found it (unless it was full).
TEST_F(CapsuleFighter, ASupportCharactersShotIsTheCapsuleItsMoveAdds) {
  struct Case {
    const char* name;
    int32_t capsules;
    bool windowOpen;
    int32_t begun;  // the magazine once the move has begun
    int32_t after;  // and after its shot
  } const cases[] = {
      {"three", 3, true, 4, 3},
      {"none", 0, true, 1, 0},
      {"a full magazine", 6, true, 6, 5},
      {"the window shut", 3, false, 4, 4},
  };
  uint32_t seed = 81;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rosterduel::StartNumberedDuel(h_, kXejFighterId, kStandIn, seed++, false, 0, kXejFighterId);
    kxSupportChara* support = h_.Duel().GetSupport(0);
    ASSERT_NE(support, nullptr);
    auto* body = IsKindOf<kxPlayer_5_XEJ>(support->GetFighter());
    ASSERT_NE(body, nullptr);
    kxStand_5_KIQ* kiq = body->GetKiq();
    ASSERT_NE(kiq, nullptr);
    ASSERT_TRUE(kiq->IsSupportStand());
    kxPlayerActionManager& m = kiq->GetActionManager();
    // The input shot's move: the support form needs neither.
    auto* shot = IsKindOf<kxPlAct_5_KIQ_SPMD_Support_ShootVirus>(m.GetAction(kSpm2));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(IsKindOf<kxPlAct_5_KIQ_SPMD_Support_ShootVirus>(Kiq().GetActionManager().GetAction(kSpm2)), nullptr)
        << "side 0's own Stand shoots in the plain form";
    Notices().clear();
    kiq->capsuleCount = c.capsules;
    ASSERT_TRUE(m.RequestActionEx(kSpm2, kLight, true, false, 0, -1));
    m.ApplyRequest();
    ASSERT_EQ(m.GetCurrentAction(), shot);
    EXPECT_EQ(kiq->capsuleCount, c.begun);
    if (c.windowOpen) {
      kxCancelMaskEvent open;
      open.bits = kxPlAct_5_KIQ_SPMD_ShootVirus::kShotWindow;
      m.AddInputCommand(&open);
    }
    EXPECT_EQ(shot->TryShoot(), c.windowOpen ? 1 : 0);
    EXPECT_EQ(shot->TryShoot(), 0) << "once a move";
    EXPECT_EQ(kiq->capsuleCount, c.after);
    EXPECT_EQ(ShotNotices(), c.windowOpen ? 1 : 0);
  }
}

TEST_F(CapsuleFighter, TheComputerSeesWhetherTheMagazineHoldsCapsules) {
  Start(71);
  struct Case {
    int32_t count;
    bool none;
    bool have;
  } const cases[] = {{0, true, false}, {1, false, true}, {6, false, true}, {-1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Kiq().capsuleCount = c.count;
    zokxVector<uint32_t> keys;
    Xej().EvalCpuCondition(&keys);
    EXPECT_EQ(HasKey(keys, "CUPSULE_NON"), c.none);
    EXPECT_EQ(HasKey(keys, "CUPSULE_HAVE"), c.have);
    EXPECT_TRUE(HasKey(keys, "STND_OFF"));
  }
}

// One scripted duel: the order's shot, the distortion, the distorted input
// shot and a reload; the checksum after every frame.
std::vector<uint32_t> RunCapsuleDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t* lowest) {
  StartDuel(h, seed, threaded);
  auto& xej = static_cast<kxPlayer_5_XEJ&>(h.Fighter(0));
  const uint32_t light = xej.GetInput().GetButtonMask(kLight);
  const uint32_t medium = xej.GetInput().GetButtonMask(6);
  h.Pads().SetFrames(0, MakePadFrames({{2, kPadDown, {}},
                                       {3, kPadDown | kPadRight, {}},
                                       {4, kPadRight, {}},
                                       {5, kPadRight | light, {}},
                                       {9, 0, {}},
                                       {80, kPadDown, {}},
                                       {81, kPadDown | kPadLeft, {}},
                                       {82, kPadLeft, {}},
                                       {83, kPadLeft | light, {}},
                                       {87, 0, {}},
                                       {160, kPadDown, {}},
                                       {161, kPadDown | kPadRight, {}},
                                       {162, kPadRight, {}},
                                       {163, kPadRight | medium, {}},
                                       {167, 0, {}},
                                       {176, kPadRight | light, {}},
                                       {178, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  *lowest = 6;
  for (int32_t i = 0; i < 360; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    if (const kxStand_5_KIQ* kiq = xej.GetKiq()) *lowest = std::min(*lowest, kiq->capsuleCount);
  }
  return sums;
}

TEST(CapsuleFighterLockstep, TheDuelReplaysBitForBitInlineAndThreaded) {
  const HealthConditions conditions;
  const DuelFighterData data = XejFighterData();
  DuelHarness h(60, &data);
  int32_t lowest[3] = {};
  const std::vector<uint32_t> inlined = RunCapsuleDuel(h, 91, false, &lowest[0]);
  const std::vector<uint32_t> threaded = RunCapsuleDuel(h, 91, true, &lowest[1]);
  const std::vector<uint32_t> again = RunCapsuleDuel(h, 91, false, &lowest[2]);
  EXPECT_LT(lowest[0], 6) << "a capsule was fired";
  EXPECT_EQ(lowest[0], lowest[1]);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace xejfighter
