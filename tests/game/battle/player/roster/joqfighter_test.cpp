// The revolver fighter of id 8 as the battle makes it: through its factory
// slot from its generated files (motion rows with their shots and motion
// commands, its bullet and muzzle skills, special moves), facing the
// stand-in on the duel harness's floor with the game's skill system. Its
// moves entered by pad scripts and its style button: the gauge rule of
// four bullets, the computer keys, companions loading, placing and jumping
// off, bullets steered from companion to companion and kicked on, the
// shots' permissions and turning, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_f.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_l.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_ghha_s.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spm_02_ready.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_placement.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_reload.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_spmd_shoot.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_sty_01.h"
#include "battle/player/kxpart5_player/joq/actioncommand/kxplact_5_joq_throw.h"
#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "fightertablebuilder.h"
#include "joqfighterbuilder.h"
#include "kxgameobject.h"
#include "kxkernelmemory.h"
#include "motioneventbuilder.h"
#include "rosterduel.h"
#include "zokxhash.h"

namespace joqfighter {

using namespace testsupport;
using J = kxPlayer_5_JOQ;

constexpr int32_t kStandIn = 2;
// Special move n is action 66 + n.
constexpr int32_t kShot = 67, kShotFirst = 68, kShotLast = 69, kPlaceThree = 70, kPlaceOne = 71, kReload = 72,
                  kReady = 73, kReloadOne = 74, kFreeShot = 75, kStraightShot = 76;
constexpr int32_t kLight = 5, kMedium = 6, kHeavy = 7, kStyle = 9;

DuelFighterData JoqData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kJoqFighterId};
  data.standInId = kStandIn;
  data.skills = true;
  // The stand-in throws as every fighter does: its grabs catch with the
  // throw row in a wide box before the right hand on their first frames.
  AddThrows(data);
  return data;
}

void StartJoqDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  rosterduel::StartNumberedDuel(h, kJoqFighterId, kStandIn, seed, threaded);
  // The round's start, as the battle scene runs it.
  h.Fighter(0).ResetMoveState();
  rosterduel::FaceEachOther(h);
}

std::vector<uint32_t> Hashes(const std::vector<std::string>& keys) {
  std::vector<uint32_t> out;
  for (const std::string& key : keys) out.push_back(kxHashedName(key.c_str()).hash);
  return out;
}

zokxVector3 Plus(const zokxVector3& a, float x, float y, float z) { return zokxVector3(a.x + x, a.y + y, a.z + z); }

class JoqFighter : public ::testing::Test {
 protected:
  JoqFighter() : data_(JoqData()), h_(60, &data_) {}
  J& Joq() { return static_cast<J&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Joq().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Joq().GetInput().GetButtonMask(kind); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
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
  void Style() { Play({{0, Button(kStyle), {}}, {2, 0, {}}}); }
  // The style button pressed, and the frames until the style action has
  // had its first update.
  void PressStyle() {
    Style();
    for (int32_t i = 0; i < 8; ++i) h_.Step();
  }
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
      if (Joq().GetActionManager().IsInFreeState()) return true;
    }
    return false;
  }
  void StepToEvenFrame() {
    if (!kxGame::IsEvenDuelFrame()) h_.Step();
  }
  // The opponent `distance` away along the line between them (its ground
  // place too, which its position step keeps it on).
  void Place(float distance) {
    const zokxVector3& p = Joq().GetPositionRef();
    const zokxVector3& q = Enemy().GetPositionRef();
    zokxVector3 d(q.x - p.x, q.y - p.y, 0.0f);
    const float length = d.Length();
    d = length > 0.0f ? zokxVector3(d.x / length, d.y / length, 0.0f) : zokxVector3(1.0f, 0.0f, 0.0f);
    const zokxVector3 at(p.x + d.x * distance, p.y + d.y * distance, q.z);
    Enemy().SetGroundPosition(at);
    Enemy().SetPosition(at);
  }
  // The stand-in walks up until it stands at most `distance` from the
  // fighter; false when it never came that close.
  bool WalkUp(float distance) {
    auto apart = [&] {
      const zokxVector3& p = Joq().GetPositionRef();
      const zokxVector3& q = Enemy().GetPositionRef();
      return zokxVector3(q.x - p.x, q.y - p.y, 0.0f).Length();
    };
    const uint32_t toward = Enemy().GetPositionRef().x > Joq().GetPositionRef().x ? kPadLeft : kPadRight;
    h_.Pads().SetFrames(1, MakePadFrames({{LogicFrame() + 1, toward, {}}, {LogicFrame() + 200, 0, {}}}, 30));
    for (int32_t i = 0; i < 400 && apart() > distance; ++i) h_.Step();
    h_.Pads().SetFrames(1, MakePadFrames({{LogicFrame() + 1, 0, {}}}, 30));
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    return apart() <= distance + 10.0f;
  }
  // Companion i hangs in the air at `at`.
  void Hang(int32_t i, const zokxVector3& at) {
    J::YovSlot& s = Joq().yovSlots[i];
    s.state = J::kYovPlaced;
    s.position = at;
    s.target = at;
  }
  // The companions the fighter's cylinder holds, loaded at once.
  void Load(int32_t count) {
    J& j = Joq();
    for (int32_t i = 0; i < count; ++i) j.yovSlots[i].state = J::kYovLoaded;
    j.loadedCount = count;
  }
  // Enters a shot and steps until its bullet is recorded; the record (null
  // when none came).
  const J::BulletRecord* Fire(std::vector<uint32_t> keys, int32_t button, int32_t action) {
    const size_t before = Joq().bullets.size();
    PlayMove(std::move(keys), button);
    if (!StepUntilAction(action)) return nullptr;
    for (int32_t i = 0; i < 60 && Joq().bullets.size() == before; ++i) h_.Step();
    return Joq().bullets.size() > before ? &Joq().bullets.back() : nullptr;
  }
  kxGameObjectSkill* Bullet(const J::BulletRecord& r) { return Joq().FindBullet(r); }
  std::vector<uint32_t> Keys() {
    zokxVector<uint32_t> keys;
    Joq().EvalCpuCondition(&keys);
    return std::vector<uint32_t>(keys.begin(), keys.end());
  }
  static void Command(J& j, const char* text) {
    kxMotionEventRecord e{};
    std::snprintf(e.text, sizeof e.text, "%s", text);
    j.ExecMotionCommand(&e, nullptr);
  }

  DuelFighterData data_;
  DuelHarness h_;
  ScopedEffectManager effects_{StillEffectFactories()};
};

TEST_F(JoqFighter, TheFactoryMakesTheClassWithItsMovesCompanionsAndRoute) {
  StartJoqDuel(h_, 11, false);
  J& j = Joq();
  EXPECT_STREQ(j.GetTypeInfo()->name, "kxPlayer_5_JOQ");
  EXPECT_STREQ(j.GetTypeInfo()->parent->name, "kxPlayer");
  const kxPlayerActionManager& m = j.GetActionManager();
  struct Case {
    int32_t id;
    const char* outer;
    const char* inner;  // null: no decorator
  };
  const Case cases[] = {
      {kShot, "kxPlAct_5_JOQ_SPMD_Shoot", "kxPlAct_5_JOQ_SPM_02_Shoot"},
      {kShotFirst, "kxPlAct_5_JOQ_SPMD_Shoot", "kxPlAct_5_JOQ_SPM_02_Shoot"},
      {kPlaceThree, "kxPlAct_5_JOQ_SPMD_Placement", "kxPlAct_SpecialMove"},
      {kReload, "kxPlAct_5_JOQ_SPMD_Reload", "kxPlAct_SpecialMove"},
      {kReady, "kxPlAct_5_JOQ_SPM_02_Ready", nullptr},
      {kFreeShot, "kxPlAct_5_JOQ_SPMD_Shoot", "kxPlAct_5_JOQ_SPM_02_Shoot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    kxPlayerActionCommand* action = m.GetAction(c.id);
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->GetTypeInfo()->name, c.outer);
    if (c.inner == nullptr) continue;
    const auto* decorator = IsKindOf<kxPlAct_SpecialMove_Decorator>(action);
    ASSERT_NE(decorator, nullptr);
    ASSERT_NE(decorator->GetInner(), nullptr);
    EXPECT_STREQ(decorator->GetInner()->GetTypeInfo()->name, c.inner);
  }
  EXPECT_STREQ(kxPlAct_5_JOQ_SPM_02_Shoot::s_typeInfo.parent->name, "kxPlAct_5_JOQ_SPM_02_Ready");
  // The style action and the super attack's three actions, the start
  // behind a gauge cost of 200.
  EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_STY_01>(m.GetAction(kPlActStyle)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_Throw>(m.GetAction(kPlActThrow)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_GHHA_L>(m.GetAction(kPlActGhhaLeader)), nullptr);
  EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_GHHA_F>(m.GetAction(kPlActGhhaFollower)), nullptr);
  const auto* gha = IsKindOf<kxPlAct_SPMD_ConsumptionGauge>(m.GetAction(kPlActGhhaStart));
  ASSERT_NE(gha, nullptr);
  EXPECT_FLOAT_EQ(gha->startConsumption, 200.0f);
  EXPECT_NE(IsKindOf<kxPlAct_5_JOQ_GHHA_S>(gha->GetInner()), nullptr);
  const auto* ready = IsKindOf<kxPlAct_5_JOQ_SPM_02_Ready>(m.GetAction(kReady));
  for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(ready->directionAnimations[k], 302 + 11 + k) << k;
  EXPECT_EQ(IsKindOf<kxPlAct_5_JOQ_SPMD_Shoot>(m.GetAction(kShotLast))->bulletType, 2);
  EXPECT_EQ(IsKindOf<kxPlAct_5_JOQ_SPMD_Placement>(m.GetAction(kPlaceOne))->execPlacemented, 1);
  EXPECT_EQ(IsKindOf<kxPlAct_5_JOQ_SPMD_Reload>(m.GetAction(kReloadOne))->forSpm02, 1);
  EXPECT_EQ(std::vector<int32_t>(j.reloadMoveIds.begin(), j.reloadMoveIds.end()),
            (std::vector<int32_t>{kReload, kReloadOne}));
  // Medium, heavy, the third special move and the super attack.
  const int32_t route[4][2] = {{50, 6}, {51, 7}, {69, 7}, {114, 7}};
  for (int32_t i = 0; i < 4; ++i) {
    int32_t id = 0, button = 0;
    j.GetEasyBeatStepAt(i, &id, &button, nullptr);
    EXPECT_EQ(id, route[i][0]) << i;
    EXPECT_EQ(button, route[i][1]) << i;
  }
  EXPECT_EQ(j.GetCrisisKind(), 2);
  // Half weights for the listed special moves only.
  const kxActionComboWeight* weights = m.GetComboWeight();
  ASSERT_NE(weights, nullptr);
  for (const auto& [id, weight] :
       std::vector<std::pair<int32_t, float>>{{68, 0.5f}, {92, 0.5f}, {67, 1.0f}, {69, 1.0f}})
    EXPECT_FLOAT_EQ(weights->GetEntry(id)->GetDefault(), weight) << id;
  EXPECT_EQ(j.GetMagazine(), 6);
  for (int32_t i = 0; i < J::kYovCount; ++i) {
    EXPECT_EQ(j.yovSlots[i].effectNumber, 93 + i);
    EXPECT_EQ(j.GetYovState(i), J::kYovIdle) << "the round's reset";
  }
  EXPECT_EQ(j.GetYovState(6), J::kYovNone);
  EXPECT_EQ(j.GetYovState(-1), J::kYovNone);
  EXPECT_STREQ(J::GetYovName(3).c_str(), "YOV_No5");
  EXPECT_STREQ(J::GetYovName(6).c_str(), "");
  EXPECT_GE(kxPlayer::LookupNamedId(j.GetSkillTable(), J::kMuzzleSkillIndex), 0);
}

TEST_F(JoqFighter, ItsFactoriesAskThePlayersFirstAndKnowOnlyTheirWholeKeys) {
  StartJoqDuel(h_, 12, false);
  J& j = Joq();
  struct Case {
    const char* key;
    bool decorator;
    const char* made;  // null: none
  };
  const Case cases[] = {
      {"normal", false, "kxPlAct_SpecialMove"},
      {"5joq_spm02_ready", false, "kxPlAct_5_JOQ_SPM_02_Ready"},
      {"5joq_spm02_shoot", false, "kxPlAct_5_JOQ_SPM_02_Shoot"},
      {"5joq_spm02_shoo", false, nullptr},
      {"5joq_spm02_ready ", false, nullptr},
      {"5joq_shoot", false, nullptr},
      {"5joq_placement", true, "kxPlAct_5_JOQ_SPMD_Placement"},
      {"5joq_reload", true, "kxPlAct_5_JOQ_SPMD_Reload"},
      {"5joq_shoot", true, "kxPlAct_5_JOQ_SPMD_Shoot"},
      {"5JOQ_SHOOT", true, nullptr},
      {"5joq_reloa", true, nullptr},
      {"5joq_spm02_ready", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    kxPlAct_SpecialMove* made = c.decorator ? j.CreateSpmDecorator(zokxString(c.key), nullptr, "T", 6)
                                            : j.CreateSpecialMove(zokxString(c.key), "T", 6);
    if (c.made == nullptr) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetTypeInfo()->name, c.made);
    kxDelete(made);
  }
}

// ---- The gauge

TEST_F(JoqFighter, FourBulletsTurnAGuardedGainIntoALoss) {
  StartJoqDuel(h_, 21, false);
  J& j = Joq();
  struct Case {
    const char* what;
    int32_t magazine;
    float amount;
    int32_t kind;
    float change;
    bool stopped;
  };
  const Case cases[] = {
      {"four bullets: the gain is lost", 4, 100.0f, 3, -100.0f, false},
      {"three bullets", 3, 100.0f, 3, 100.0f, false},
      {"five bullets", 5, 100.0f, 3, 100.0f, false},
      {"a loss stays a loss", 4, -50.0f, 3, -50.0f, false},
      {"another kind", 4, 100.0f, 8, 100.0f, false},
      {"four bullets in the opponent's time stop", 4, 100.0f, 3, 100.0f, true},
  };
  kxDuelTimeStopManager& stops = h_.Duel().GetTimeStopManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stopped) stops.BeginTimeStop(1);
    ASSERT_EQ(j.IsTimeStopped(), c.stopped);
    j.SetGauge(100.0f);
    j.magazine = c.magazine;
    const float before = j.GetGauge();
    j.ChangeGauge(c.amount, c.kind);
    EXPECT_FLOAT_EQ(j.GetGauge() - before, c.change);
    if (c.stopped) stops.EndTimeStop(1);
  }
}

// The stand-in's common throw pays the thrown fighter its share as a
// guard-kind gain: holding exactly four bullets the fighter loses it.
TEST_F(JoqFighter, BeingThrownWithFourBulletsCostsTheThrowsGain) {
  StartJoqDuel(h_, 22, false);
  rosterduel::BeginFacingRound(h_);
  J& j = Joq();
  kxPlayer& thrower = Enemy();
  auto* common = IsKindOf<kxPlAct_Throw>(thrower.GetActionManager().GetAction(kPlActThrow));
  ASSERT_NE(common, nullptr);
  ASSERT_EQ(IsKindOf<kxPlAct_5_JOQ_Throw>(common), nullptr) << "the stand-in's throw is the common one";
  struct Case {
    int32_t magazine;
    float change;
  };
  for (const Case& c : {Case{4, -15.0f}, Case{6, 15.0f}, Case{3, 15.0f}}) {
    SCOPED_TRACE(c.magazine);
    ASSERT_TRUE(StepUntilFree());
    for (int32_t i = 0; i < 300 && !thrower.GetActionManager().IsInFreeState(); ++i) h_.Step();
    ASSERT_TRUE(WalkUp(70.0f));
    j.SetGauge(100.0f);
    j.magazine = c.magazine;
    thrower.GetActionManager().RequestAction(kPlActThrow, 0);
    thrower.GetActionManager().ApplyRequest();
    ASSERT_EQ(thrower.GetActionManager().GetCurrentId(), kPlActThrow);
    for (int32_t i = 0; i < 20 && common->phase != kxPlAct_Throw::kThrowing; ++i) h_.Step();
    ASSERT_EQ(common->phase, kxPlAct_Throw::kThrowing) << "the grab caught the fighter";
    EXPECT_FLOAT_EQ(j.GetGauge() - 100.0f, c.change);
    EXPECT_EQ(j.GetMagazine(), c.magazine);
    for (int32_t i = 0; i < 300 && Current() != kPlActDmgThrow && !j.GetActionManager().IsInFreeState(); ++i) h_.Step();
  }
}

TEST_F(JoqFighter, AConnectedThrowGoesOnIntoItsStyleButtonFollowUps) {
  StartJoqDuel(h_, 23, false);
  // The round runs: the fighters stand where they are put.
  rosterduel::BeginFacingRound(h_);
  J& j = Joq();
  kxPlayerActionManager& m = j.GetActionManager();
  auto* throwAction = IsKindOf<kxPlAct_5_JOQ_Throw>(m.GetAction(kPlActThrow));
  ASSERT_NE(throwAction, nullptr);
  struct Case {
    const char* what;
    std::vector<uint32_t> keys;
    int32_t next;
  };
  const uint32_t downBack = kPadDown | kPadLeft;
  const Case cases[] = {
      {"2-1-4 and style", {kPadDown, downBack, kPadLeft}, 84},
      {"down-back and style", {downBack}, 96},
      {"style alone", {}, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StepUntilFree());
    for (int32_t i = 0; i < 300 && !Enemy().GetActionManager().IsInFreeState(); ++i) h_.Step();
    // The grab's box reaches the stand-in close in front.
    ASSERT_TRUE(WalkUp(70.0f));
    j.SetGauge(100.0f);
    Enemy().SetGauge(100.0f);
    m.RequestAction(kPlActThrow, 0);
    m.ApplyRequest();
    ASSERT_EQ(Current(), kPlActThrow);
    for (int32_t i = 0; i < 20 && throwAction->phase != kxPlAct_Throw::kThrowing; ++i) h_.Step();
    ASSERT_EQ(throwAction->phase, kxPlAct_Throw::kThrowing) << "the grab caught the stand-in";
    EXPECT_EQ(Enemy().GetActionManager().GetCurrentId(), kPlActDmgThrow);
    // Both gains as spending-kind changes of the throw's 15.
    EXPECT_FLOAT_EQ(j.GetGauge(), 115.0f);
    EXPECT_FLOAT_EQ(Enemy().GetGauge(), 115.0f);
    std::vector<PadRow> rows;
    int32_t f = 2;
    for (uint32_t key : c.keys) rows.push_back({f++, key, {}});
    rows.push_back({f, (c.keys.empty() ? 0u : c.keys.back()) | Button(kStyle), {}});
    rows.push_back({f + 2, 0, {}});
    Play(rows);
    EXPECT_TRUE(StepUntilAction(c.next, 40)) << Current();
  }
}

// ---- The computer

TEST_F(JoqFighter, ComputerKeysFollowTheMagazineTheCylinderAndThePlacedCompanions) {
  StartJoqDuel(h_, 31, false);
  J& j = Joq();
  // B = 3, L = 0, P = 2.
  j.magazine = 3;
  Hang(1, Plus(j.GetPositionRef(), 0, 0, 100));
  Hang(4, Plus(j.GetPositionRef(), 0, 0, 120));
  EXPECT_EQ(
      Keys(),
      Hashes({"EC_REST_BELOW_BULLET_3", "EC_REST_BELOW_BULLET_4", "EC_REST_BELOW_BULLET_5", "EC_REST_OVER_BULLET_1",
              "EC_REST_OVER_BULLET_2", "EC_REST_OVER_BULLET_3", "EC_CHARGE_BELOW_BULLET_0", "EC_SET_OK",
              "EC_CHARGE_BELOW_BULLET_1", "EC_CHARGE_BELOW_BULLET_2", "EC_CHARGE_BELOW_BULLET_3",
              "EC_CHARGE_BELOW_BULLET_4", "EC_CHARGE_BELOW_BULLET_5", "EC_SET_BELOW_BULLET_2", "EC_SET_BELOW_BULLET_3",
              "EC_SET_BELOW_BULLET_4", "EC_SET_BELOW_BULLET_5", "EC_SET_OVER_BULLET_1", "EC_SET_OVER_BULLET_2"}));
  // Nothing placed and bullets left: a companion may be called.
  j.ResetYovs(true);
  Load(6);
  const std::vector<uint32_t> keys = Keys();
  const std::set<uint32_t> got(keys.begin(), keys.end());
  EXPECT_EQ(got.count(kxHashedName("EC_YOV_SET_OK").hash), 1u);
  EXPECT_EQ(got.count(kxHashedName("EC_CHARGE_OVER_BULLET_6").hash), 1u);
  EXPECT_EQ(got.count(kxHashedName("EC_SET_OK").hash), 0u);
}

// ---- Companions

TEST_F(JoqFighter, ACompanionLoadsOnlyCloserThanFiveToTheCylinder) {
  StartJoqDuel(h_, 41, false);
  J& j = Joq();
  zokxVector3 cylinder;
  ASSERT_TRUE(j.GetCoordPosition(&cylinder, J::kCylinderCoord));
  struct Case {
    float distance;
    bool loads;
  };
  for (const Case c : {Case{4.9f, true}, Case{5.0f, false}}) {
    SCOPED_TRACE(c.distance);
    j.ResetYovs(true);
    StepToEvenFrame();
    ASSERT_TRUE(j.GetCoordPosition(&cylinder, J::kCylinderCoord));
    j.yovSlots[2].state = J::kYovToGun;
    j.yovSlots[2].position = Plus(cylinder, c.distance, 0, 0);
    j.UpdateYovArrival();
    EXPECT_EQ(j.GetYovState(2), c.loads ? J::kYovLoaded : J::kYovToGun);
    EXPECT_EQ(j.GetLoadedCount(), c.loads ? 1 : 0);
  }
  // Called by the style button, the first idle companion flies there and
  // loads.
  j.ResetYovs(true);
  PressStyle();
  EXPECT_NE(j.GetYovState(0), J::kYovIdle);
  for (int32_t i = 0; i < 60 && j.GetLoadedCount() == 0; ++i) h_.Step();
  EXPECT_EQ(j.GetYovState(0), J::kYovLoaded);
  EXPECT_EQ(j.GetLoadedCount(), 1);
  EXPECT_EQ(j.CountIdleYovs(), 5);
}

TEST_F(JoqFighter, PlacementsAlternateTheirPatternsAndPlaceWhatIsIdle) {
  StartJoqDuel(h_, 51, false);
  J& j = Joq();
  zokxVector3 x, y;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  ASSERT_NE(duel, nullptr);
  kxDuelManager::Vec3 f, s, u;
  ASSERT_EQ(duel->GetDuelBasis(&f, &s, &u), 1);
  x = zokxVector3(f.x, f.y, f.z);
  y = zokxVector3(s.x, s.y, s.z);
  // Pattern 0 then 1 then 0; three companions go to entries 2, 1, 0.
  const float patterns[2][3][2] = {{{50, 10}, {-60, 10}, {20, 10}}, {{-50, -10}, {60, -10}, {-35, -10}}};
  const float heights[2][3] = {{-80, 10, 60}, {-80, 0, 60}};
  for (int32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    j.ResetYovs(true);
    const int32_t pattern = round % 2;
    EXPECT_EQ(j.placementPattern, pattern);
    zokxVector3 hand;
    ASSERT_TRUE(j.GetCoordPosition(&hand, J::kLeftHandCoord));
    Command(j, "PLACEMENT_YOV_3");
    for (int32_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const J::YovSlot& slot = j.yovSlots[i];
      ASSERT_EQ(slot.state, J::kYovPlaced);
      const float* e = patterns[pattern][2 - i];
      EXPECT_NEAR(slot.position.x, hand.x + e[0] * x.x + e[1] * y.x, 0.01f);
      EXPECT_NEAR(slot.position.y, hand.y + e[0] * x.y + e[1] * y.y, 0.01f);
      const float dz = slot.position.z - (hand.z + heights[pattern][2 - i]);
      EXPECT_GE(dz, -30.0f);
      EXPECT_LT(dz, 30.0f);
      EXPECT_GE(slot.target.z, 30.0f);
    }
    EXPECT_EQ(j.GetYovState(3), J::kYovIdle);
  }
  // Two idle: two placed, and the placement answers false.
  j.ResetYovs(true);
  for (int32_t i = 0; i < 4; ++i) j.yovSlots[i].state = J::kYovRiding;
  EXPECT_FALSE(j.PlaceYovs(3));
  EXPECT_EQ(j.GetYovState(4), J::kYovPlaced);
  EXPECT_EQ(j.GetYovState(5), J::kYovPlaced);
  EXPECT_FALSE(j.PlaceYovs(1)) << "nobody idle";
  // The move of three through the pad.
  j.ResetYovs(true);
  Qcb(kLight);
  ASSERT_TRUE(StepUntilAction(kPlaceThree));
  ASSERT_TRUE(StepUntilFree());
  EXPECT_EQ(j.CountIdleYovs(), 3);
  EXPECT_TRUE(j.IsAnyYovPlaced());
}

TEST_F(JoqFighter, RidersJumpOffBelowTheCeilingOntoDistinctOffsets) {
  StartJoqDuel(h_, 61, false);
  Place(900.0f);
  J& j = Joq();
  struct Case {
    float z;
    bool jumps;
  };
  for (const Case c : {Case{851.0f, false}, Case{850.0f, true}}) {
    SCOPED_TRACE(c.z);
    j.ResetYovs(true);
    j.bullets.clear();
    ASSERT_TRUE(StepUntilFree());
    Load(4);
    const J::BulletRecord* record = Fire({kPadDown, kPadDown | kPadRight, kPadRight}, kLight, kShot);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->bulletType, 0);
    EXPECT_EQ(record->riders, 4);
    EXPECT_EQ(j.GetLoadedCount(), 0);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(j.yovSlots[i].riddenBulletId, record->skillId);
    kxGameObjectSkill* bullet = Bullet(*record);
    ASSERT_NE(bullet, nullptr);
    zokxVector3 at = bullet->GetPositionRef();
    at.z = c.z;
    bullet->SetPosition(at);
    ASSERT_TRUE(j.HasRiddenBullet());
    EXPECT_EQ(j.DropRiders(), c.jumps);
    if (!c.jumps) {
      EXPECT_EQ(j.GetYovState(0), J::kYovRiding);
      continue;
    }
    std::set<std::pair<int32_t, int32_t>> targets;
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(j.GetYovState(i), J::kYovPlaced);
      targets.insert(
          {static_cast<int32_t>(j.yovSlots[i].target.x - at.x), static_cast<int32_t>(j.yovSlots[i].target.z)});
    }
    EXPECT_EQ(targets.size(), 4u) << "no two on one offset";
    EXPECT_EQ(record->riders, 0);
    EXPECT_EQ(bullet->requestedAnimation, 1);
    EXPECT_FALSE(j.HasRiddenBullet());
  }
}

TEST_F(JoqFighter, TheStyleButtonDropsRidersOrCallsOneCompanionNeverBoth) {
  StartJoqDuel(h_, 71, false);
  Place(900.0f);
  J& j = Joq();
  // In idle with bullets left: one companion called.
  PressStyle();
  EXPECT_NE(j.GetYovState(0), J::kYovIdle);
  EXPECT_EQ(j.GetYovState(1), J::kYovIdle);
  // A ridden bullet in flight while the shot still runs: the press makes
  // its rider jump and calls nobody.
  ASSERT_TRUE(StepUntilFree());
  for (int32_t i = 0; i < 60 && j.GetLoadedCount() == 0; ++i) h_.Step();
  ASSERT_EQ(j.GetLoadedCount(), 1);
  ASSERT_NE(Fire({kPadDown, kPadDown | kPadRight, kPadRight}, kLight, kShot), nullptr);
  ASSERT_EQ(Current(), kShot);
  ASSERT_TRUE(j.HasRiddenBullet());
  PressStyle();
  EXPECT_EQ(j.GetYovState(0), J::kYovPlaced);
  EXPECT_EQ(j.CountIdleYovs(), 5);
  // During a special move the button calls nobody.
  ASSERT_TRUE(StepUntilFree());
  Qcb(kHeavy);
  ASSERT_TRUE(StepUntilAction(kReload));
  PressStyle();
  EXPECT_EQ(j.CountIdleYovs(), 5);
}

// ---- Bullets

TEST_F(JoqFighter, ASteeredBulletGoesFromCompanionToCompanionThenToTheChest) {
  StartJoqDuel(h_, 81, false);
  Place(600.0f);
  J& j = Joq();
  const zokxVector3 p = j.GetPositionRef();
  Hang(1, Plus(p, 0, 0, 260));
  Hang(4, Plus(p, 0, 0, 380));
  const J::BulletRecord* record = Fire({kPadDown, kPadDown | kPadRight, kPadRight}, kMedium, kShotFirst);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->lastAimedIndex, 1) << "the first hanging companion";
  EXPECT_EQ(j.GetMagazine(), 5);
  kxGameObjectSkill* bullet = Bullet(*record);
  ASSERT_NE(bullet, nullptr);
  h_.Step();
  // Brought to companion 1, it is kicked on to 4, then from 4 to the chest.
  for (int32_t kicker : {1, 4}) {
    SCOPED_TRACE(kicker);
    bullet->SetPosition(Plus(j.yovSlots[kicker].position, 30, 0, 0));
    j.CheckBulletsNearPlaced();
    EXPECT_EQ(record->used[kicker], 1);
    EXPECT_EQ(j.GetYovState(kicker), J::kYovKicking);
  }
  EXPECT_EQ(record->lastAimedIndex, -1);
  // It now flies at the opponent's chest.
  const zokxVector3 chest = j.EnemyChest();
  const zokxVector3 d(chest.x - bullet->GetPositionRef().x, chest.y - bullet->GetPositionRef().y,
                      chest.z - bullet->GetPositionRef().z);
  const float along = (d.x * bullet->velocity.x + d.y * bullet->velocity.y + d.z * bullet->velocity.z) /
                      (d.Length() * bullet->velocity.Length());
  EXPECT_NEAR(along, 1.0f, 1e-3f);
}

TEST_F(JoqFighter, ANearestShotIsKickedWithinSixtyOnly) {
  StartJoqDuel(h_, 91, false);
  Place(600.0f);
  J& j = Joq();
  struct Case {
    float distance;
    bool kicked;
  };
  for (const Case c : {Case{60.0f, true}, Case{60.1f, false}}) {
    SCOPED_TRACE(c.distance);
    j.ResetYovs(true);
    j.bullets.clear();
    for (int32_t i = 0; i < 40; ++i) h_.Step();
    ASSERT_TRUE(StepUntilFree());
    Hang(2, Plus(j.GetPositionRef(), 0, 0, 300));
    j.magazine = 6;
    const J::BulletRecord* record = Fire({kPadDown, kPadDown | kPadRight, kPadRight}, kHeavy, kShotLast);
    ASSERT_NE(record, nullptr) << Current() << " " << j.GetMagazine() << " " << j.bullets.size();
    ASSERT_EQ(record->lastAimedIndex, 2);
    kxGameObjectSkill* bullet = Bullet(*record);
    ASSERT_NE(bullet, nullptr);
    h_.Step();
    bullet->SetPosition(Plus(j.yovSlots[2].position, 0, c.distance, 0));
    j.CheckBulletsNearPlaced();
    EXPECT_EQ(record->used[2], c.kicked ? 1 : 0);
    EXPECT_EQ(j.GetYovState(2), c.kicked ? J::kYovKicking : J::kYovPlaced);
  }
}

TEST_F(JoqFighter, AFreeShotSpendsNothingAndAVanishedBulletFreesItsRiders) {
  StartJoqDuel(h_, 101, false);
  Place(900.0f);
  J& j = Joq();
  const J::BulletRecord* free = Fire({kPadLeft, kPadRight}, kLight, kFreeShot);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->bulletType, 4);
  EXPECT_EQ(j.GetMagazine(), 6);
  ASSERT_TRUE(StepUntilFree());
  Load(2);
  const J::BulletRecord* ridden = Fire({kPadDown, kPadDown | kPadRight, kPadRight}, kLight, kShot);
  ASSERT_NE(ridden, nullptr);
  EXPECT_EQ(j.GetMagazine(), 5);
  kxGameObjectSkill* bullet = Bullet(*ridden);
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(j.GetYovState(1), J::kYovRiding);
  bullet->Vanish();
  for (int32_t i = 0; i < 4; ++i) h_.Step();
  EXPECT_EQ(j.GetYovState(0), J::kYovIdle);
  EXPECT_EQ(j.GetYovState(1), J::kYovIdle);
  EXPECT_EQ(j.CountIdleYovs(), 6);
}

// A steered or unsteered shot's hits count half toward the opponent's
// combo limits once fired; the free shot's are left as they were.
TEST_F(JoqFighter, AFiredShotCountsHalfTowardComboLimits) {
  StartJoqDuel(h_, 103, false);
  Place(900.0f);
  J& j = Joq();
  kxActionComboWeight* weights = j.GetActionManager().GetComboWeight();
  ASSERT_NE(weights, nullptr);
  struct Case {
    const char* what;
    std::vector<uint32_t> keys;
    int32_t button, action;
    float weight;
  };
  const Case cases[] = {
      // First: after a quarter circle the next one with heavy would be the
      // super attack's command.
      {"to the last hanging companion", {kPadDown, kPadDown | kPadRight, kPadRight}, kHeavy, kShotLast, 0.5f},
      {"unsteered", {kPadDown, kPadDown | kPadRight, kPadRight}, kLight, kShot, 0.5f},
      {"free, nobody boards", {kPadLeft, kPadRight}, kLight, kFreeShot, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StepUntilFree());
    j.ResetYovs(true);
    Hang(4, Plus(j.GetPositionRef(), 0, 0, 300));
    ASSERT_FLOAT_EQ(weights->GetEntry(c.action)->GetByTriple(0, 1, 0), 1.0f);
    const J::BulletRecord* record = Fire(c.keys, c.button, c.action);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(Bullet(*record)->creatorActionId, c.action);
    for (int32_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(weights->GetEntry(c.action)->GetByTriple(k, 1, k), c.weight);
  }
}

// ---- The time stop

// While the opponent stops time the companions stand still, except in the
// first two frames of a reaction to a blow.
TEST_F(JoqFighter, InATimeStopCompanionsMoveOnlyInABlowsFirstTwoFrames) {
  struct Case {
    const char* what;
    bool blow;
    int32_t framesIn;  // frames of the reaction before time stops
    bool moves;
  };
  const Case cases[] = {
      {"no reaction", false, 0, false},
      {"a reaction's first frame", true, 0, true},
      {"five frames into a reaction", true, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartJoqDuel(h_, 105, false);
    J& j = Joq();
    kxDuelTimeStopManager& stops = h_.Duel().GetTimeStopManager();
    ASSERT_TRUE(StepUntilFree());
    j.ResetYovs(true);
    if (c.blow) {
      DuelHarness::ScriptedAttack blow;
      blow.hitStop = 0;
      blow.guardStop = 0;
      h_.ScriptAttack(1, blow);
      for (int32_t i = 0; i < 10 && IsKindOf<kxPlAct_Damage>(j.GetActionManager().GetCurrentAction()) == nullptr; ++i)
        h_.Step();
      for (int32_t i = 0; i < c.framesIn; ++i) h_.Step();
      ASSERT_NE(IsKindOf<kxPlAct_Damage>(j.GetActionManager().GetCurrentAction()), nullptr);
    }
    stops.BeginTimeStop(1);
    ASSERT_TRUE(j.IsTimeStopped());
    // Companion 0 flies to the cylinder from high above.
    j.yovSlots[0].state = J::kYovToGun;
    const zokxVector3 from = Plus(j.GetPositionRef(), 0, 0, 400);
    j.yovSlots[0].position = from;
    h_.Step();
    EXPECT_EQ(j.yovSlots[0].position.z != from.z, c.moves) << j.yovSlots[0].position.z;
    stops.EndTimeStop(1);
  }
}

// ---- The staged events

// A normal attack of side 0 with companions out meets the judge's wait for
// an attack with a Stand out.
TEST_F(JoqFighter, ANormalAttackWithCompanionsOutMeetsTheStandAttackGoal) {
  StartJoqDuel(h_, 107, false);
  J& j = Joq();
  kxDuelJudge& judge = h_.Duel().GetJudge();
  struct Case {
    const char* what;
    bool companionsOut;
  };
  for (const Case& c : {Case{"companions out", true}, Case{"all held at the breast, effects stopped", false}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StepUntilFree());
    h_.Duel().SetupJudge();
    kxDuelJudge::ScmWait wait;
    wait.name = "SCM_STAND_ON_ATK";
    judge.AddGoal(wait);
    judge.SetActive();
    j.ResetYovs(true);
    if (!c.companionsOut) j.StartGhaYovs();
    ASSERT_EQ(j.IsAnyYovEffectPlaying(), c.companionsOut);
    Play({{0, Button(kLight), {}}, {2, 0, {}}});
    ASSERT_TRUE(StepUntilAction(kPlActAtkL, 20));
    EXPECT_EQ(judge.IsGoalPending(0), !c.companionsOut);
  }
}

// ---- The moves

TEST_F(JoqFighter, ShotsStartOnlyWhenTheirTypeMayBeFired) {
  StartJoqDuel(h_, 111, false);
  J& j = Joq();
  kxPlayerActionManager& m = j.GetActionManager();
  auto executable = [&](int32_t id) {
    auto* move = IsKindOf<kxPlAct_SpecialMove>(m.GetAction(id));
    return move != nullptr && move->IsExecutable(kMedium);
  };
  struct Case {
    const char* what;
    int32_t magazine;
    bool placed;
    bool first, free, straight, unsteered;
  };
  const Case cases[] = {
      {"full, nothing placed", 6, false, false, true, true, true},
      {"full, one placed", 6, true, true, true, true, true},
      {"empty, one placed", 0, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    j.ResetYovs(true);
    j.magazine = c.magazine;
    if (c.placed) Hang(3, Plus(j.GetPositionRef(), 0, 0, 200));
    EXPECT_EQ(executable(kShotFirst), c.first);
    EXPECT_EQ(executable(kFreeShot), c.free);
    EXPECT_EQ(executable(kStraightShot), c.straight);
    EXPECT_EQ(executable(kShot), c.unsteered);
  }
  // The one-companion placement needs one placed already, the one-bullet
  // reload one placed or kicking.
  j.ResetYovs(true);
  EXPECT_FALSE(executable(kPlaceOne));
  EXPECT_FALSE(executable(kReloadOne));
  EXPECT_TRUE(executable(kPlaceThree));
  EXPECT_TRUE(executable(kReload)) << "a plain reload never blocks";
  Hang(0, Plus(j.GetPositionRef(), 0, 0, 200));
  EXPECT_TRUE(executable(kPlaceOne));
  EXPECT_TRUE(executable(kReloadOne));
}

TEST_F(JoqFighter, TheReadyMoveTurnsTowardWhereTheNextBulletWouldGo) {
  StartJoqDuel(h_, 121, false);
  Place(300.0f);
  J& j = Joq();
  auto* ready = IsKindOf<kxPlAct_5_JOQ_SPM_02_Ready>(j.GetActionManager().GetAction(kReady));
  ASSERT_NE(ready, nullptr);
  zokxVector3 chest = j.GetPositionRef();
  chest.z += 0.6f * j.GetBodyHeight();
  const zokxVector3 facing = j.GetFacingTarget();
  struct Case {
    const char* what;
    int32_t button;
    // Companions 2 and 5 relative to the chest (forward, side, up); a
    // missing companion stays idle.
    float two[3];
    float five[3];
    bool both;
    int32_t direction;
  };
  const Case cases[] = {
      {"medium: the first, 2, straight overhead",
       kMedium,
       {0, 0, 41},
       {200, 0, 0},
       true,
       kxPlAct_5_JOQ_SPM_02_Ready::kUp},
      {"heavy: the last, 5, ahead", kHeavy, {0, 0, 41}, {200, 0, 0}, true, kxPlAct_5_JOQ_SPM_02_Ready::kForward},
      {"41 above but 50 aside: not up", kMedium, {0, 50, 41}, {200, 0, 0}, true, kxPlAct_5_JOQ_SPM_02_Ready::kRight},
      {"light: the nearer, 5, behind", kLight, {0, 0, 300}, {-80, 0, 0}, true, kxPlAct_5_JOQ_SPM_02_Ready::kBack},
      {"nothing placed: the opponent ahead",
       kMedium,
       {0, 0, 0},
       {0, 0, 0},
       false,
       kxPlAct_5_JOQ_SPM_02_Ready::kForward},
  };
  const zokxVector3 side(-facing.y, facing.x, 0.0f);
  auto at = [&](const float(&o)[3]) {
    return zokxVector3(chest.x + facing.x * o[0] + side.x * o[1], chest.y + facing.y * o[0] + side.y * o[1],
                       chest.z + o[2]);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    j.ResetYovs(true);
    if (c.both) {
      Hang(2, at(c.two));
      Hang(5, at(c.five));
    }
    ready->SetButton(c.button);
    const int32_t got = ready->SelectShootDirection();
    if (c.direction == kxPlAct_5_JOQ_SPM_02_Ready::kRight) {
      EXPECT_TRUE(got == kxPlAct_5_JOQ_SPM_02_Ready::kRight || got == kxPlAct_5_JOQ_SPM_02_Ready::kLeft) << got;
    } else {
      EXPECT_EQ(got, c.direction);
    }
  }
  // Entered from the pad, the move plays the animation it chose.
  j.ResetYovs(true);
  Hang(0, at({0, 0, 200}));
  PlayMove({kPadDown, kPadUp}, kLight);
  ASSERT_TRUE(StepUntilAction(kReady));
  EXPECT_EQ(ready->selectedDirection, kxPlAct_5_JOQ_SPM_02_Ready::kUp);
  EXPECT_EQ(j.GetCurrentAnmId(), ready->directionAnimations[kxPlAct_5_JOQ_SPM_02_Ready::kUp]);
}

TEST_F(JoqFighter, MotionCommandsReloadPlaceAndResetTheCompanions) {
  StartJoqDuel(h_, 131, false);
  J& j = Joq();
  struct Case {
    const char* command;
    int32_t magazineBefore;
    int32_t magazineAfter;
    int32_t idleAfter;
  };
  const Case cases[] = {
      {"RELOAD_ONE", 6, 6, 6},      {"RELOAD_ONE", 2, 3, 6}, {"RELOAD_ALL", 0, 6, 6}, {"PLACEMENT_YOV", 6, 6, 5},
      {"PLACEMENT_YOV_3", 6, 6, 3}, {"HHA_YOV", 6, 6, 0},    {"GHA_YOV", 6, 6, 0},    {"RELOAD_SOME", 4, 4, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    j.ResetYovs(true);
    j.magazine = c.magazineBefore;
    Command(j, c.command);
    EXPECT_EQ(j.GetMagazine(), c.magazineAfter);
    EXPECT_EQ(j.CountIdleYovs(), c.idleAfter);
  }
  // "RESET_YOV" leaves riders and kickers alone.
  j.yovSlots[0].state = J::kYovRiding;
  j.yovSlots[1].state = J::kYovKicking;
  j.yovSlots[2].state = J::kYovPlaced;
  Command(j, "RESET_YOV");
  EXPECT_EQ(j.GetYovState(0), J::kYovRiding);
  EXPECT_EQ(j.GetYovState(1), J::kYovKicking);
  EXPECT_EQ(j.GetYovState(2), J::kYovIdle);
}

// ---- The style action and the super attack

TEST_F(JoqFighter, TheStyleActionCallsAtOnceAndLoopsOnlyWhilePressesCall) {
  StartJoqDuel(h_, 151, false);
  J& j = Joq();
  kxPlayerActionManager& m = j.GetActionManager();
  struct Case {
    const char* what;
    int32_t pressEvery;  // logic frames; 0: never
    bool endsWithin40;
  };
  const Case cases[] = {{"no press: ends after its window", 0, true}, {"a press every 10: goes on", 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StepUntilFree());
    j.ResetYovs(true);
    std::vector<PadRow> rows;
    if (c.pressEvery > 0)
      for (int32_t f = 12; f < 80; f += c.pressEvery) {
        rows.push_back({f, Button(kStyle), {}});
        rows.push_back({f + 1, 0, {}});
      }
    rows.push_back({90, 0, {}});
    Play(rows);
    m.RequestAction(kPlActStyle, 0);
    m.ApplyRequest();
    h_.Step();
    h_.Step();
    EXPECT_NE(j.GetYovState(0), J::kYovIdle) << "called in the first update";
    EXPECT_EQ(j.GetYovState(1), J::kYovIdle);
    bool looped = false, ended = false;
    const auto* style = IsKindOf<kxPlAct_5_JOQ_STY_01>(m.GetAction(kPlActStyle));
    for (int32_t i = 0; i < 80 && !ended; ++i) {
      h_.Step();
      const std::string state = Current() == kPlActStyle ? style->GetCurrentStateName().c_str() : "";
      looped = looped || state == kxPlAct_5_JOQ_STY_01::kStateLoop;
      ended = Current() != kPlActStyle || state == kxPlAct_5_JOQ_STY_01::kStateEnd;
    }
    EXPECT_TRUE(looped);
    EXPECT_EQ(ended, c.endsWithin40);
    if (c.pressEvery > 0) {
      EXPECT_GE(6 - j.CountIdleYovs(), 3) << "a companion a press";
    }
  }
}

// Without a press the loop runs out one window after the start's call: its
// first update spends that call, fifteen more end it. A press held down
// calls one companion, not one an update.
TEST_F(JoqFighter, TheStyleActionCallsOnceAPressAndEndsAWindowAfterItsLastCall) {
  StartJoqDuel(h_, 153, false);
  J& j = Joq();
  kxPlayerActionManager& m = j.GetActionManager();
  const auto* style = IsKindOf<kxPlAct_5_JOQ_STY_01>(m.GetAction(kPlActStyle));
  ASSERT_NE(style, nullptr);
  struct Case {
    const char* what;
    int32_t holdFrom, holdTo;  // logic frames after the start; 0, 0: no press
    int32_t called;
    int32_t loopUpdates;
  };
  // The held press lands in the loop's second window and earns it a third.
  const Case cases[] = {{"no press", 0, 0, 1, 16}, {"one press held for 12 frames", 14, 26, 2, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StepUntilFree());
    j.ResetYovs(true);
    std::vector<PadRow> rows;
    if (c.holdTo > c.holdFrom) rows = {{c.holdFrom, Button(kStyle), {}}, {c.holdTo, 0, {}}};
    rows.push_back({120, 0, {}});
    Play(rows);
    m.RequestAction(kPlActStyle, 0);
    m.ApplyRequest();
    // Frames in the loop state; it updates on every second one.
    int32_t loopFrames = 0;
    for (int32_t i = 0; i < 200 && Current() == kPlActStyle; ++i) {
      h_.Step();
      if (Current() != kPlActStyle) break;
      const zokxString state = style->GetCurrentStateName();
      if (state == kxPlAct_5_JOQ_STY_01::kStateEnd) break;
      if (state == kxPlAct_5_JOQ_STY_01::kStateLoop) ++loopFrames;
    }
    EXPECT_EQ(loopFrames / 2, c.loopUpdates);
    EXPECT_EQ(6 - j.CountIdleYovs(), c.called);
  }
}

TEST_F(JoqFighter, ASuperAttackStartThatStopsShortSendsTheCompanionsBack) {
  StartJoqDuel(h_, 161, false);
  J& j = Joq();
  kxPlayerActionManager& m = j.GetActionManager();
  auto* start =
      IsKindOf<kxPlAct_5_JOQ_GHHA_S>(IsKindOf<kxPlAct_SpecialMove_Decorator>(m.GetAction(kPlActGhhaStart))->GetInner());
  ASSERT_NE(start, nullptr);
  struct Case {
    int32_t next;
    int32_t state;
  };
  for (const Case c : {Case{kPlActGhhaLeader, J::kYovGhaHold}, Case{kPlActNut, J::kYovIdle}}) {
    SCOPED_TRACE(c.next);
    Command(j, "GHA_YOV");
    start->End(c.next, m.GetAction(c.next));
    for (int32_t i = 0; i < J::kYovCount; ++i) EXPECT_EQ(j.GetYovState(i), c.state) << i;
  }
}

// ---- Lockstep

// A companion called and shot out on an unsteered bullet, its jump off,
// three placed, a steered shot kicked on, and a reload.
std::vector<uint32_t> RunJoqDuel(DuelHarness& h, uint32_t seed, bool threaded, std::set<int32_t>* states,
                                 std::set<int32_t>* actions) {
  StartJoqDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  const uint32_t heavy = p.GetInput().GetButtonMask(kHeavy);
  const uint32_t style = p.GetInput().GetButtonMask(kStyle);
  const std::vector<PadRow> rows = {
      {0, style, {}},
      {2, 0, {}},
      {30, kPadDown, {}},
      {31, kPadDown | kPadRight, {}},
      {32, kPadRight | light, {}},
      {34, 0, {}},
      {44, style, {}},
      {46, 0, {}},
      {80, kPadDown, {}},
      {81, kPadDown | kPadLeft, {}},
      {82, kPadLeft | light, {}},
      {84, 0, {}},
      {130, kPadDown, {}},
      {131, kPadDown | kPadRight, {}},
      {132, kPadRight | medium, {}},
      {134, 0, {}},
      {200, kPadDown, {}},
      {201, kPadDown | kPadLeft, {}},
      {202, kPadLeft | heavy, {}},
      {204, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  const auto& j = static_cast<const J&>(h.Fighter(0));
  for (int32_t i = 0; i < 600; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    for (int32_t k = 0; k < J::kYovCount; ++k) states->insert(j.GetYovState(k));
    actions->insert(j.GetActionManager().GetCurrentId());
  }
  return sums;
}

TEST(JoqLockstep, CompanionsShotsAndKicksReplayBitForBitInlineAndThreaded) {
  const DuelFighterData data = JoqData();
  DuelHarness h(60, &data);
  ScopedEffectManager effects{StillEffectFactories()};
  std::set<int32_t> states, actions;
  const std::vector<uint32_t> inlined = RunJoqDuel(h, 141, false, &states, &actions);
  const auto& j = static_cast<const J&>(h.Fighter(0));
  EXPECT_EQ(j.GetMagazine(), 6) << "the reload came after the shots";
  for (int32_t state : {J::kYovToGun, J::kYovLoaded, J::kYovRiding, J::kYovPlaced, J::kYovKicking})
    EXPECT_EQ(states.count(state), 1u) << "a companion was " << state;
  for (int32_t action : {static_cast<int32_t>(kPlActStyle), kShot, kPlaceThree, kShotFirst, kReload})
    EXPECT_EQ(actions.count(action), 1u) << "the duel played action " << action;
  const std::vector<uint32_t> threaded = RunJoqDuel(h, 141, true, &states, &actions);
  const std::vector<uint32_t> again = RunJoqDuel(h, 141, false, &states, &actions);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace joqfighter
