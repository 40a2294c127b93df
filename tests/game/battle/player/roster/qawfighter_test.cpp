// The gunslinger of id 97 as the battle makes it: through its factory slot
// from its generated files (motion rows with their skill rows and motion
// commands, the skill file, special moves, accessory), facing the stand-in
// on the duel harness's floor with the game's skill system. Its moves
// entered by pad scripts: the barrage and its shots, the bullets the
// connected and derived moves spend and the reloads give back, the two
// leaps and the hop with their landings, the charge, the power-up; its
// factories, computer keys and resets; and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spm02.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spm04.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_commandderived.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_connect.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_reload.h"
#include "battle/player/kxpart6_player/qaw/actioncommand/kxplact_6_qaw_spmd_shoot.h"
#include "battle/player/kxpart6_player/qaw/kxplayer_6_qaw.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_connect.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "qawfighterbuilder.h"
#include "sound/kxsndsys.h"
#include "uiwindowfixture.h"
#include "zokxhash.h"

namespace qawfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
// Special move n is action 66 + n.
constexpr int32_t kBarrage = 67, kLeap = 68, kShot = 69, kHop = 70, kConnect = 71, kReload = 72, kHeavyBlow = 73,
                  kLeapOnly = 74, kReloadOne = 75, kCharge = 76, kChargeLate = 77;
constexpr int32_t kLight = 5, kMedium = 6, kHeavy = 7;

DuelFighterData QawData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQawFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

void StartQawDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartFacingDuel(h, kQawFighterId, kStandIn, seed, threaded);
}

// The sounds the fighters play at their place.
class ShotSounds : public UiSoundRecorder {
 public:
  int32_t PlayAt(int32_t soundId, const zokxVector3&, const void*, int32_t, int32_t) override {
    played.push_back(soundId);
    return -1;
  }
};

// The muzzle flashes the effect manager made.
int32_t g_muzzleFlashes = 0;
zokxEffect* MakeMuzzleFlash() {
  ++g_muzzleFlashes;
  return StillEffectFactories()[0]();
}
const zokxEffectManager::Factory* QawEffectFactories() {
  static zokxEffectManager::Factory table[kStillEffectIds];
  std::copy(StillEffectFactories(), StillEffectFactories() + kStillEffectIds, table);
  table[kxPlayer_6_QAW::kSpendEffect] = &MakeMuzzleFlash;
  return table;
}

// The side-0 skill objects of a skill, by object id.
std::map<uint32_t, kxGameObjectSkill*> SkillsOf(const std::string& skill) {
  std::map<uint32_t, kxGameObjectSkill*> out;
  kxSkillObjectManager* objects = kxGame::Get().owned.skillObjectManager;
  const uint32_t key = NameCrc32String(skill.c_str());
  for (kxGameObjectSkill* o = objects->First(); o != nullptr; o = objects->Next())
    if (o->side == 0 && o->GetSkillIdHash() == key) out[static_cast<uint32_t>(o->objectId)] = o;
  return out;
}

std::vector<uint32_t> Hashes(const std::vector<const char*>& keys) {
  std::vector<uint32_t> out;
  for (const char* key : keys) out.push_back(kxHashedName(key).hash);
  return out;
}

class QawFighter : public ::testing::Test {
 protected:
  QawFighter() : data_(QawData()), h_(60, &data_) { kxSndSys::SetInstance(&sounds_); }
  ~QawFighter() override { kxSndSys::SetInstance(nullptr); }
  kxPlayer_6_QAW& Qaw() { return static_cast<kxPlayer_6_QAW&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Qaw().GetActionManager().GetCurrentId(); }
  std::string State() {
    kxPlayerActionCommand* action = Qaw().GetActionManager().GetCurrentAction();
    return action != nullptr ? action->GetCurrentStateName().c_str() : "";
  }
  uint32_t Button(int32_t kind) { return Qaw().GetInput().GetButtonMask(kind); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  // A command of the stick positions `keys` (one a logic frame) with the
  // button pressed on the last.
  void PlayMove(std::vector<uint32_t> keys, int32_t button) {
    std::vector<PadRow> rows;
    int32_t f = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      rows.push_back({f++, keys[i] | (i + 1 == keys.size() ? Button(button) : 0u), {}});
    rows.push_back({f + 2, 0, {}});
    Play(rows);
  }
  void Qcf(int32_t button) { PlayMove({kPadDown, kPadDown | kPadRight, kPadRight}, button); }
  void Qcb(int32_t button) { PlayMove({kPadDown, kPadDown | kPadLeft, kPadLeft}, button); }
  void Dp(int32_t button) { PlayMove({kPadRight, kPadDown, kPadDown | kPadRight}, button); }
  void DownUp(int32_t button) { PlayMove({kPadDown, kPadUp}, button); }
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Current() == id) return true;
    }
    return false;
  }
  bool StepUntilFree(int32_t frames = 300) {
    for (int32_t i = 0; i < frames; ++i) {
      h_.Step();
      if (Qaw().GetActionManager().IsInFreeState()) return true;
    }
    return false;
  }
  // The opponent stands `distance` from the fighter along the line between
  // them.
  void Place(float distance) {
    const zokxVector3& p = Qaw().GetPositionRef();
    const zokxVector3& q = Enemy().GetPositionRef();
    zokxVector3 d(q.x - p.x, q.y - p.y, 0.0f);
    const float length = d.Length();
    d = length > 0.0f ? zokxVector3(d.x / length, d.y / length, 0.0f) : zokxVector3(1.0f, 0.0f, 0.0f);
    Enemy().SetPosition(zokxVector3(p.x + d.x * distance, p.y + d.y * distance, q.z));
  }
  // The heavy blow, then forward and light into the barrage it derives
  // (one bullet); true when the barrage started.
  bool DeriveBarrage() {
    Qcf(kHeavy);
    if (!StepUntilAction(kHeavyBlow)) return false;
    // Forward and light while the blow runs.
    Play({{8, kPadRight, {}}, {9, kPadRight | Button(kLight), {}}, {11, 0, {}}});
    return StepUntilAction(kBarrage, 50);
  }
  int32_t Played(int32_t sound) const {
    int32_t n = 0;
    for (int32_t id : sounds_.played) n += id == sound ? 1 : 0;
    return n;
  }
  std::vector<uint32_t> Keys() {
    zokxVector<uint32_t> keys;
    Qaw().EvalCpuCondition(&keys);
    return std::vector<uint32_t>(keys.begin(), keys.end());
  }
  static void Command(kxPlayer_6_QAW& q, const char* text) {
    kxMotionEventRecord e{};
    std::snprintf(e.text, sizeof e.text, "%s", text);
    q.ExecMotionCommand(&e, nullptr);
  }

  ShotSounds sounds_;
  DuelFighterData data_;
  DuelHarness h_;
  ScopedEffectManager effects_{QawEffectFactories()};
};

TEST_F(QawFighter, TheFactoryMakesTheClassWithItsSixActionClassesAndRoute) {
  StartQawDuel(h_, 11, false);
  kxPlayer_6_QAW& q = Qaw();
  EXPECT_STREQ(q.GetTypeInfo()->name, "kxPlayer_6_QAW");
  EXPECT_STREQ(q.GetTypeInfo()->parent->name, "kxPlayer");
  kxPlayerActionManager& m = q.GetActionManager();
  struct Case {
    int32_t id;
    const char* name;
    const char* parent;
  };
  const Case cases[] = {
      {kBarrage, "kxPlAct_6_QAW_SPMD_Shoot", "kxPlAct_SpecialMove_Decorator"},
      {kLeap, "kxPlAct_6_QAW_SPM02", "kxPlAct_SPM_simpleSLE"},
      {kShot, "kxPlAct_6_QAW_SPMD_Shoot", "kxPlAct_SpecialMove_Decorator"},
      {kHop, "kxPlAct_6_QAW_SPM04", "kxPlAct_SPM_simpleSLE"},
      {kConnect, "kxPlAct_6_QAW_SPMD_Connect", "kxPlAct_SPMD_Connect"},
      {kReload, "kxPlAct_6_QAW_SPMD_Reload", "kxPlAct_SpecialMove_Decorator"},
      {kHeavyBlow, "kxPlAct_6_QAW_SPMD_CommandDerived", "kxPlAct_SPMD_CommandDerived"},
      {kLeapOnly, "kxPlAct_6_QAW_SPM02", "kxPlAct_SPM_simpleSLE"},
      {kReloadOne, "kxPlAct_6_QAW_SPMD_Reload", "kxPlAct_SpecialMove_Decorator"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    kxPlayerActionCommand* action = m.GetAction(c.id);
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->GetTypeInfo()->name, c.name);
    EXPECT_STREQ(action->GetTypeInfo()->parent->name, c.parent);
  }
  const auto* leap = IsKindOf<kxPlAct_6_QAW_SPM02>(m.GetAction(kLeap));
  ASSERT_NE(leap, nullptr);
  EXPECT_EQ(leap->landAnimationId, kxGetAnimationIdOfName("PL_ANM_SPA_11"));
  EXPECT_EQ(leap->loopCheckTrigger, 0) << "the leap reads no loop check";
  EXPECT_EQ(IsKindOf<kxPlAct_6_QAW_SPM02>(m.GetAction(kLeapOnly))->landAnimationId, 0);
  EXPECT_EQ(IsKindOf<kxPlAct_6_QAW_SPMD_Connect>(m.GetAction(kConnect))->connectActID, kShot);
  EXPECT_EQ(std::vector<int32_t>(q.reloadActionIds.begin(), q.reloadActionIds.end()),
            (std::vector<int32_t>{kReload, kReloadOne}));
  // Medium, heavy, then the fifth special move on light.
  const int32_t route[3][2] = {{50, 6}, {51, 7}, {71, 5}};
  for (int32_t i = 0; i < 3; ++i) {
    int32_t id = 0, button = 0;
    q.GetEasyBeatStepAt(i, &id, &button, nullptr);
    EXPECT_EQ(id, route[i][0]) << i;
    EXPECT_EQ(button, route[i][1]) << i;
  }
  EXPECT_EQ(q.GetBulletCount(), 5);
  EXPECT_EQ(q.landingAllowed, 1);
  EXPECT_EQ(q.chargeObjectId, -1);
  EXPECT_GE(kxPlayer::LookupNamedId(q.GetSkillTable(), kxPlayer_6_QAW::kShotSkillIndex), 0);
}

TEST_F(QawFighter, ItsFactoriesAskThePlayersFirstAndKnowOnlyTheirWholeKeys) {
  StartQawDuel(h_, 12, false);
  kxPlayer_6_QAW& q = Qaw();
  struct Case {
    const char* key;
    bool decorator;
    const char* made;  // null: none
  };
  const Case cases[] = {
      {"normal", false, "kxPlAct_SpecialMove"},
      {"6qaw_spm02", false, "kxPlAct_6_QAW_SPM02"},
      {"6qaw_spm04", false, "kxPlAct_6_QAW_SPM04"},
      {"6qaw_spm0", false, nullptr},
      {"6qaw_spm02 ", false, nullptr},
      {"6QAW_SPM02", false, nullptr},
      {"6qaw_shoot", false, nullptr},
      {"connect", true, "kxPlAct_SPMD_Connect"},
      {"cmdDerived", true, "kxPlAct_SPMD_CommandDerived"},
      {"6qaw_connect", true, "kxPlAct_6_QAW_SPMD_Connect"},
      {"6qaw_cmdDerived", true, "kxPlAct_6_QAW_SPMD_CommandDerived"},
      {"6qaw_reload", true, "kxPlAct_6_QAW_SPMD_Reload"},
      {"6qaw_shoot", true, "kxPlAct_6_QAW_SPMD_Shoot"},
      {"6qaw_shoo", true, nullptr},
      {"6qaw_spm02", true, nullptr},
      {"", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* made = c.decorator ? q.CreateSpmDecorator(zokxString(c.key), nullptr, "T", 6)
                                            : q.CreateSpecialMove(zokxString(c.key), "T", 6);
    if (c.made == nullptr) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeInfo()->name, c.made);
    kxDelete(made);
  }
}

TEST_F(QawFighter, TheBarrageFiresElevenShotsOfWhichTenDriveTheirBulletOn) {
  StartQawDuel(h_, 13, false);
  // Far enough that no bullet reaches the opponent while it is watched.
  Place(900.0f);
  Qcf(kLight);
  ASSERT_TRUE(StepUntilAction(kBarrage));
  EXPECT_EQ(Qaw().shooting, 1);
  // The highest action every bullet showed, by launch order.
  std::map<uint32_t, int32_t> actions;
  int32_t flashes = 0;
  std::map<uint32_t, bool> seenFlash;
  int32_t counterAtEnd = 0;
  for (int32_t i = 0; i < 200 && Current() == kBarrage; ++i) {
    counterAtEnd = Qaw().shotCounter;
    h_.Step();
    for (const auto& [id, bullet] : SkillsOf(kQawBulletSkill)) {
      EXPECT_NE(bullet->visuals.GetModel(), nullptr) << "the bullet's model from its own file";
      const int32_t action = bullet->GetCurrentActionId();
      if (actions.count(id) == 0 || actions[id] < action) actions[id] = action;
    }
    for (const auto& entry : SkillsOf(kQawShotSkill))
      if (!seenFlash[entry.first]) {
        seenFlash[entry.first] = true;
        ++flashes;
      }
  }
  EXPECT_EQ(counterAtEnd, kQawBarrageShots);
  EXPECT_EQ(flashes, kQawBarrageShots) << "a muzzle flash a shot";
  ASSERT_EQ(actions.size(), static_cast<size_t>(kQawBarrageShots));
  int32_t n = 0;
  for (const auto& [id, action] : actions) EXPECT_EQ(action, n++ < 10 ? 1 : 0) << "bullet " << n;
  // The move over, the shooting ends and its count starts again.
  EXPECT_EQ(Qaw().shooting, 0);
  EXPECT_EQ(Qaw().shotCounter, 0);
  EXPECT_EQ(Qaw().GetBulletCount(), 5) << "the barrage itself spends nothing";
}

TEST_F(QawFighter, AConnectedBlowSpendsABulletOnlyIntoAnotherShootingMove) {
  struct Case {
    const char* what;
    int32_t button;
    int32_t next;
    int32_t spent;
  };
  const Case cases[] = {
      {"light: its own connect, the single shot", kLight, kShot, 0},
      {"medium: the barrage", kMedium, kBarrage, 1},
      {"heavy: the leap", kHeavy, kLeap, 0},
  };
  uint32_t seed = 21;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQawDuel(h_, seed++, false);
    sounds_.played.clear();
    g_muzzleFlashes = 0;
    Dp(c.button);
    ASSERT_TRUE(StepUntilAction(kConnect));
    ASSERT_TRUE(StepUntilAction(c.next, 120));
    EXPECT_EQ(Qaw().GetBulletCount(), 5 - c.spent);
    EXPECT_EQ(Played(kxPlayer_6_QAW::kSpendSound), c.spent);
    ASSERT_TRUE(StepUntilFree());
    EXPECT_EQ(g_muzzleFlashes, c.spent) << "the muzzle flash";
  }
}

TEST_F(QawFighter, AnEmptyMagazineOffersNoDerivedMoveAndRefusesTheConnectsCancels) {
  StartQawDuel(h_, 31, false);
  EXPECT_EQ(Keys(), Hashes({"EC_REST_OVER_BULLET_1", "EC_REST_OVER_BULLET_2", "EC_REST_OVER_BULLET_3",
                            "EC_REST_OVER_BULLET_4", "EC_REST_OVER_BULLET_5"}));
  // Five derived barrages spend the magazine, one bullet each with its
  // flash and sound.
  for (int32_t shot = 1; shot <= 5; ++shot) {
    SCOPED_TRACE(shot);
    ASSERT_TRUE(DeriveBarrage());
    EXPECT_EQ(Qaw().GetBulletCount(), 5 - shot);
    ASSERT_TRUE(StepUntilFree());
  }
  EXPECT_EQ(Played(kxPlayer_6_QAW::kSpendSound), 5);
  EXPECT_EQ(Keys(), Hashes({"EC_REST_BELOW_BULLET_0", "EC_REST_BELOW_BULLET_1", "EC_REST_BELOW_BULLET_2",
                            "EC_REST_BELOW_BULLET_3", "EC_REST_BELOW_BULLET_4"}));
  // Empty: the blow's derived input goes unheard.
  EXPECT_FALSE(DeriveBarrage());
  EXPECT_EQ(Qaw().GetBulletCount(), 0);
  ASSERT_TRUE(StepUntilFree());
  // Empty: the connected blow refuses the barrage it could cancel into and
  // goes on into its own follow-up; full, it takes it.
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "empty");
    if (full) {
      Qcb(kHeavy);
      ASSERT_TRUE(StepUntilAction(kReload));
      ASSERT_TRUE(StepUntilFree());
      ASSERT_EQ(Qaw().GetBulletCount(), 5);
    }
    Dp(kLight);
    ASSERT_TRUE(StepUntilAction(kConnect));
    Play({{4, kPadDown, {}}, {5, kPadDown | kPadRight, {}}, {6, kPadRight | Button(kLight), {}}, {8, 0, {}}});
    int32_t next = 0;
    for (int32_t i = 0; i < 200 && (next == 0 || next == kConnect); ++i) {
      h_.Step();
      next = Current();
    }
    EXPECT_EQ(next, full ? kBarrage : kShot);
    EXPECT_EQ(Qaw().GetBulletCount(), full ? 4 : 0);
    ASSERT_TRUE(StepUntilFree());
  }
}

TEST_F(QawFighter, ReloadsRefillTheMagazineAndThePowerUpMakesOneAFullReload) {
  StartQawDuel(h_, 41, false);
  kxPlayer_6_QAW& q = Qaw();
  // One back at full stays full.
  DownUp(kLight);
  ASSERT_TRUE(StepUntilAction(kReloadOne));
  EXPECT_TRUE(q.IsReloadAction());
  ASSERT_TRUE(StepUntilFree());
  EXPECT_FALSE(q.IsReloadAction());
  EXPECT_EQ(q.GetBulletCount(), 5);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(DeriveBarrage());
    ASSERT_TRUE(StepUntilFree());
  }
  ASSERT_EQ(q.GetBulletCount(), 2);
  struct Case {
    const char* what;
    bool poweredUp;
    int32_t after;
  };
  const Case cases[] = {{"one back", false, 3}, {"powered up: all back", true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.poweredUp) {
      // The super attack powers the gun up.
      q.SetGauge(300.0f);
      PlayMove({kPadDown, kPadDown | kPadRight, kPadRight, kPadDown, kPadDown | kPadRight, kPadRight}, kHeavy);
      ASSERT_TRUE(StepUntilAction(114));
      ASSERT_TRUE(StepUntilFree());
      ASSERT_EQ(q.powerUp, 1);
      uint32_t flags = 0;
      q.GetConditionFlags(&flags);
      EXPECT_EQ(flags & 0x100u, 0x100u);
    }
    DownUp(kLight);
    ASSERT_TRUE(StepUntilAction(kReloadOne));
    ASSERT_TRUE(StepUntilFree());
    EXPECT_EQ(q.GetBulletCount(), c.after);
    EXPECT_EQ(q.powerUp, 0) << "the full reload spends the power";
    uint32_t flags = 0;
    q.GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0x100u, 0u);
  }
}

TEST_F(QawFighter, TheHopRunsThroughItsFirstLandingAndLandsAtTheNext) {
  StartQawDuel(h_, 51, false);
  Qcb(kMedium);
  ASSERT_TRUE(StepUntilAction(kHop));
  // The states the move is in a few frames after each landing.
  std::vector<std::string> afterLandings;
  std::vector<int32_t> landingFlags;
  bool airborne = false;
  int32_t settle = -1;
  for (int32_t i = 0; i < 400 && Current() == kHop; ++i) {
    h_.Step();
    const bool inAir = Qaw().IsOnGround() == 0;
    if (airborne && !inAir) {
      settle = 4;
      landingFlags.push_back(Qaw().landingAllowed);
    }
    airborne = inAir;
    if (settle > 0 && --settle == 0) afterLandings.push_back(State());
  }
  EXPECT_EQ(landingFlags, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(afterLandings, (std::vector<std::string>{"St", "Ed"}));
  EXPECT_TRUE(StepUntilFree());
}

TEST_F(QawFighter, TheLeapsLandIntoTheirLandingOrStraightIntoNeutral) {
  struct Case {
    const char* what;
    int32_t id;
    bool landing;
  };
  const Case cases[] = {{"the leap with its landing", kLeap, true}, {"the leap without", kLeapOnly, false}};
  uint32_t seed = 61;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQawDuel(h_, seed++, false);
    if (c.landing)
      Qcb(kLight);
    else
      DownUp(kMedium);
    ASSERT_TRUE(StepUntilAction(c.id));
    // Up, then down again.
    bool left = false;
    int32_t i = 0;
    for (; i < 200 && !(left && Qaw().IsOnGround() != 0); ++i) {
      h_.Step();
      left = left || Qaw().IsOnGround() == 0;
    }
    ASSERT_LT(i, 200);
    EXPECT_EQ(Qaw().GetTunnelCheck(), c.landing ? 0 : 1) << "the leap with its landing crosses over";
    bool sawLand = false;
    int32_t frames = 0;
    for (; frames < 120 && Current() == c.id; ++frames) {
      h_.Step();
      sawLand = sawLand || State() == kxPlAct_6_QAW_SPM02::kStateLand;
    }
    EXPECT_EQ(sawLand, c.landing);
    EXPECT_NE(Current(), c.id);
    // Without a landing the move ends at the landing; with one, when the
    // landing's animation has played (a third of a second).
    if (c.landing) {
      EXPECT_GE(frames, 10);
    } else {
      EXPECT_LE(frames, 6);
    }
    EXPECT_EQ(Qaw().GetTunnelCheck(), 1);
  }
}

TEST_F(QawFighter, TheChargeIsFollowedByIdAndEndedEvenWhenAlreadyGone) {
  struct Case {
    const char* what;
    int32_t id;
    bool aliveAtEnd;
  };
  const Case cases[] = {{"ended while it flies", kCharge, true}, {"gone before its end", kChargeLate, false}};
  uint32_t seed = 71;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQawDuel(h_, seed++, false);
    Place(900.0f);
    if (c.id == kCharge)
      DownUp(kHeavy);
    else
      PlayMove({kPadLeft, kPadRight}, kHeavy);
    ASSERT_TRUE(StepUntilAction(c.id));
    int32_t followed = -1;
    for (int32_t i = 0; i < 60 && followed < 0; ++i) {
      h_.Step();
      followed = Qaw().chargeObjectId;
    }
    ASSERT_GE(followed, 0);
    kxGameObjectSkill* charge = FindSkillObject(followed);
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->GetSkillIdHash(), kxPlayer_6_QAW::kChargeSkillKey);
    for (int32_t i = 0; i < 120 && Qaw().chargeObjectId >= 0; ++i) h_.Step();
    EXPECT_EQ(Qaw().chargeObjectId, -1);
    kxGameObjectSkill* after = FindSkillObject(followed);
    EXPECT_EQ(after != nullptr, c.aliveAtEnd);
    if (after != nullptr) {
      EXPECT_EQ(after->endRequested, 1) << "asked to end";
    }
    ASSERT_TRUE(StepUntilFree());
  }
}

TEST_F(QawFighter, MotionCommandsSetTheirWordsAndAnswerAnyText) {
  StartQawDuel(h_, 81, false);
  kxPlayer_6_QAW& q = Qaw();
  struct Case {
    const char* text;
    int32_t bullets, landing, power, tunnel;
  };
  // In order, each from the state the one before left.
  const Case cases[] = {
      {"POWER_UP", 5, 1, 1, 1},   {"CAN_NOT_LAND", 5, 0, 1, 1},  {"TUNNEL_CHECK_OFF", 5, 0, 1, 0},
      {"RELOAD_ONE", 5, 0, 1, 0}, {"NOT_A_COMMAND", 5, 0, 1, 0}, {"RELOAD_AL", 5, 0, 1, 0},
      {"CAN_LAND", 5, 1, 1, 0},   {"POWER_RESET", 5, 1, 0, 0},   {"TUNNEL_CHECK_ON", 5, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Command(q, c.text);
    EXPECT_EQ(q.GetBulletCount(), c.bullets);
    EXPECT_EQ(q.landingAllowed, c.landing);
    EXPECT_EQ(q.powerUp, c.power);
    EXPECT_EQ(q.GetTunnelCheck(), c.tunnel);
  }
  q.ConsumeBullet();
  q.ConsumeBullet();
  Command(q, "RELOAD_ONE");
  EXPECT_EQ(q.GetBulletCount(), 4);
  Command(q, "RELOAD_ALL");
  EXPECT_EQ(q.GetBulletCount(), 5);
}

TEST_F(QawFighter, ResetsRefillAndStopTheGunButKeepTheLandingFlagAndReloadMoves) {
  struct Case {
    const char* what;
    void (*reset)(kxPlayer_6_QAW&);
    bool clearsCharge;
  };
  const Case cases[] = {
      {"round", [](kxPlayer_6_QAW& q) { q.ResetStatusForRound(); }, false},
      {"damage", [](kxPlayer_6_QAW& q) { q.ResetDamageState(); }, true},
  };
  uint32_t seed = 91;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQawDuel(h_, seed++, false);
    Place(900.0f);
    kxPlayer_6_QAW& q = Qaw();
    // Reset while the charge flies.
    DownUp(kHeavy);
    ASSERT_TRUE(StepUntilAction(kCharge));
    for (int32_t i = 0; i < 20 && q.chargeObjectId < 0; ++i) h_.Step();
    ASSERT_GE(q.chargeObjectId, 0);
    const int32_t charge = q.chargeObjectId;
    c.reset(q);
    EXPECT_EQ(q.chargeObjectId, c.clearsCharge ? -1 : charge);
    ASSERT_TRUE(StepUntilFree());
    // Reset in mid-shooting, a bullet spent by the connected blow, the gun
    // powered up and the landing taken away by an animation.
    Dp(kMedium);
    ASSERT_TRUE(StepUntilAction(kBarrage, 120));
    for (int32_t i = 0; i < 12; ++i) h_.Step();
    ASSERT_EQ(q.shooting, 1);
    ASSERT_GT(q.shotCounter, 0);
    ASSERT_EQ(q.GetBulletCount(), 4);
    Command(q, "CAN_NOT_LAND");
    Command(q, "POWER_UP");
    c.reset(q);
    EXPECT_EQ(q.GetBulletCount(), 5);
    EXPECT_EQ(q.shooting, 0);
    EXPECT_EQ(q.shotCounter, 0);
    EXPECT_EQ(q.powerUp, 0);
    EXPECT_EQ(q.landingAllowed, 0);
    EXPECT_EQ(std::vector<int32_t>(q.reloadActionIds.begin(), q.reloadActionIds.end()),
              (std::vector<int32_t>{kReload, kReloadOne}));
  }
}

TEST_F(QawFighter, ComputerKeysTellTheOpponentsDamageFirstAndSkipItAlone) {
  StartQawDuel(h_, 101, false);
  // The connected blow strikes the opponent standing before the fighter.
  Place(80.0f);
  Dp(kHeavy);
  ASSERT_TRUE(StepUntilAction(kConnect));
  int32_t i = 0;
  for (; i < 60 && Enemy().GetActionManager().GetCurrentId() != kPlActDmgNormal; ++i) h_.Step();
  ASSERT_LT(i, 60) << "the blow struck";
  EXPECT_EQ(Keys(), Hashes({"EC_EN_ACT_DMG_ON", "EC_REST_OVER_BULLET_1", "EC_REST_OVER_BULLET_2",
                            "EC_REST_OVER_BULLET_3", "EC_REST_OVER_BULLET_4", "EC_REST_OVER_BULLET_5"}));
  // A fighter without an opponent has only its bullet keys.
  kxPlayer_6_QAW alone;
  alone.SetSide(0);
  alone.bulletCount = 3;
  zokxVector<uint32_t> keys;
  alone.EvalCpuCondition(&keys);
  EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.end()),
            Hashes({"EC_REST_BELOW_BULLET_3", "EC_REST_BELOW_BULLET_4", "EC_REST_OVER_BULLET_1",
                    "EC_REST_OVER_BULLET_2", "EC_REST_OVER_BULLET_3"}));
}

// ---- Lockstep

// The barrage, the connected blow into the barrage, the full reload, the
// hop and the charge.
std::vector<uint32_t> RunQawDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartQawDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  const uint32_t heavy = p.GetInput().GetButtonMask(kHeavy);
  const std::vector<PadRow> rows = {
      {0, kPadDown, {}},
      {1, kPadDown | kPadRight, {}},
      {2, kPadRight | light, {}},
      {4, 0, {}},
      {50, kPadRight, {}},
      {51, kPadDown, {}},
      {52, kPadDown | kPadRight | medium, {}},
      {54, 0, {}},
      {130, kPadDown, {}},
      {131, kPadDown | kPadLeft, {}},
      {132, kPadLeft | heavy, {}},
      {134, 0, {}},
      {170, kPadDown, {}},
      {171, kPadDown | kPadLeft, {}},
      {172, kPadLeft | medium, {}},
      {174, 0, {}},
      {240, kPadDown, {}},
      {241, kPadUp | heavy, {}},
      {243, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 600; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(QawLockstep, ShotsReloadsAndTheHopReplayBitForBitInlineAndThreaded) {
  const DuelFighterData data = QawData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunQawDuel(h, 111, false);
  const auto& q = static_cast<const kxPlayer_6_QAW&>(h.Fighter(0));
  EXPECT_EQ(q.GetBulletCount(), 5) << "the reload came after the spent bullet";
  const std::vector<uint32_t> threaded = RunQawDuel(h, 111, true);
  const std::vector<uint32_t> again = RunQawDuel(h, 111, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace qawfighter
