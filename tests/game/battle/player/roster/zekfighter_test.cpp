// The disaster fighter of id 109 as the battle makes it: through its
// character-factory slot from its generated files, facing the stand-in on
// the duel harness's floor. Its disaster level, the deferred launches of its
// first special move, the forced movement, the thinning of its skill
// families, its knock-out states and intro, and the duel replayed bit for
// bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_battlebegin.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_dmg_dead.h"
#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_spm01.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "model/zokxtransformnode.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxgameobject.h"
#include "fightertablebuilder.h"
#include "rosterduel.h"
#include "sound/kxsndsys.h"

namespace {

using namespace testsupport;

constexpr int32_t kZekId = kDisasterFighterId;
constexpr int32_t kStandIn = 2;
constexpr int32_t kSpm1 = 67, kSpm2 = 68;
constexpr uint32_t kQuakeHash = 0x354E4A52u, kBoltHash = 0x77163979u, kCloudHash = 0x04DD88B8u;

DuelFighterData ZekData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kZekId};
  data.standInId = kStandIn;
  data.skills = true;
  return data;
}

using rosterduel::HealthConditions;

// The sounds and voices played while it is installed.
class RecordingSound : public kxSndSys {
 public:
  RecordingSound() : previous_(kxSndSys::GetInstance()) { kxSndSys::SetInstance(this); }
  ~RecordingSound() override { kxSndSys::SetInstance(previous_); }
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char*) const override { return 0; }
  int32_t Play(int32_t soundId, int32_t) override {
    sounds.push_back(soundId);
    return -1;
  }
  int32_t PlayVoice(int32_t voiceId, int32_t, int32_t, const zokxVector3&) override {
    voices.push_back(voiceId);
    return -1;
  }
  int32_t PlayVoiceFlat(int32_t voiceId, int32_t, int32_t, float, float, int32_t) override {
    voices.push_back(voiceId);
    return -1;
  }
  int32_t PlaySupportVoice(int32_t voiceId, int32_t, const zokxVector3&) override {
    voices.push_back(voiceId);
    return -1;
  }
  int32_t Count(int32_t id) const { return static_cast<int32_t>(std::count(sounds.begin(), sounds.end(), id)); }
  bool HasVoice(int32_t id) const { return std::find(voices.begin(), voices.end(), id) != voices.end(); }
  std::vector<int32_t> sounds, voices;

 private:
  kxSndSys* previous_;
};

// Each duel starts without the skill objects of the one before and numbers
// its objects alike.
void StartZekDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  rosterduel::StartFacingDuel(h, kZekId, kStandIn, seed, threaded);
}

// Down, down-forward, forward and light: the first special move.
std::vector<PadRow> Spm1Rows(const kxPlayer& p, int32_t from) {
  const uint32_t light = p.GetInput().GetButtonMask(5);
  return {{from, kPadDown, {}},
          {from + 1, kPadDown | kPadRight, {}},
          {from + 2, kPadRight, {}},
          {from + 3, kPadRight | light, {}},
          {from + 5, 0, {}}};
}
// Down, down-back, back and medium: the second, the push.
std::vector<PadRow> Spm2Rows(const kxPlayer& p, int32_t from) {
  const uint32_t medium = p.GetInput().GetButtonMask(6);
  return {{from, kPadDown, {}},
          {from + 1, kPadDown | kPadLeft, {}},
          {from + 2, kPadLeft, {}},
          {from + 3, kPadLeft | medium, {}},
          {from + 5, 0, {}}};
}

kxMotionEventRecord ZekCommand(const char* name, std::vector<int32_t> values = {}, const char* text2 = "") {
  kxMotionEventRecord r{};
  std::snprintf(r.text, sizeof r.text, "%s", name);
  std::snprintf(r.text2, sizeof r.text2, "%s", text2);
  values.resize(5, 0);
  r.a0 = values[0];
  r.a1 = values[1];
  r.a2 = values[2];
  r.a3 = values[3];
  r.a4 = values[4];
  return r;
}

std::vector<kxGameObjectSkill*> LiveSkills(uint32_t hash) {
  zokxVector<kxGameObjectSkill*> list;
  CollectSkillObjectsByIdHash(&list, hash, -1);
  return std::vector<kxGameObjectSkill*>(list.begin(), list.end());
}

class ZekFighter : public ::testing::Test {
 protected:
  ZekFighter() : data_(ZekData()), h_(60, &data_) {}
  kxPlayer_T_TTT& Zek() { return static_cast<kxPlayer_T_TTT&>(h_.Fighter(0)); }
  void Start(uint32_t seed) {
    StartZekDuel(h_, seed, false);
    h_.Duel().GetJudge().SetActive();
  }
  // Steps until `done` holds (at most `limit` frames); whether it did.
  template <class F>
  bool StepUntil(F done, int32_t limit) {
    for (int32_t i = 0; i < limit; ++i) {
      if (done()) return true;
      h_.Step();
    }
    return done();
  }
  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
  RecordingSound sound_;
};

TEST_F(ZekFighter, ItsSlotMakesTheClassWithItsMoveAndConstants) {
  Start(11);
  kxPlayer_T_TTT& z = Zek();
  EXPECT_STREQ(z.GetTypeInfo()->name, "kxPlayer_T_TTT");
  EXPECT_NE(IsKindOf<kxPlAct_T_TTT_SPM01>(z.GetActionManager().GetAction(kSpm1)), nullptr) << "from \"Tttt01\"";
  EXPECT_EQ(z.disasterLifeThreshold[0], 0.6f);
  EXPECT_EQ(z.disasterLifeThreshold[1], 0.3f);
  EXPECT_EQ(z.guardDamageRate[1], 0.35f);
  EXPECT_EQ(z.spmFogSpeed, 0.5f);
  EXPECT_EQ(z.GetDeadDownLoopFrame(), 20);
  EXPECT_EQ(z.GetDeadRiseFrame(), 15);
  EXPECT_FALSE(z.IsEyeLookOn());
  // Only the exact key makes its move.
  struct Key {
    const char* key;
    bool own;
  };
  for (const Key& k : {Key{"Tttt01", true}, Key{"Tttt01x", false}, Key{"Tttt0", false}}) {
    SCOPED_TRACE(k.key);
    kxPlAct_SpecialMove* move = z.CreateSpecialMove(k.key, "SPM", 6);
    EXPECT_EQ(IsKindOf<kxPlAct_T_TTT_SPM01>(move) != nullptr, k.own);
    kxDelete(move);
  }
}

TEST_F(ZekFighter, DisasterLevelFollowsTheLifeRatio) {
  struct Case {
    const char* what;
    float lifeRatio;
    bool mode3;
    int32_t lifePercent;
    int32_t startLevel;
    int32_t level;
    int32_t rises;  // sounds 4377
  };
  const Case cases[] = {
      {"under both thresholds: 0 to 2 in one update", 0.2f, false, 100, 0, 2, 1},
      {"under the first only", 0.5f, false, 100, 0, 1, 1},
      {"over both", 0.8f, false, 100, 0, 0, 0},
      {"full life outside mode 3 keeps the level", 0.8f, false, 100, 2, 2, 0},
      {"mode 3 at the practice life: back to 0", 0.7f, true, 70, 2, 0, 0},
      {"mode 3 at the practice life under a threshold: rises again at once", 0.5f, true, 50, 2, 1, 0},
      {"mode 3 under the practice life keeps the level", 0.4f, true, 50, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(12);
    kxPlayer_T_TTT& z = Zek();
    kxDuelParam& param = h_.Duel().GetDuelParam();
    param.SetMode(c.mode3 ? 3 : 1);
    param.practice.lifePercent[0] = c.lifePercent;
    z.disasterLevel = c.startLevel;
    z.SetLifeAndRecovery(z.GetMaxLife() * c.lifeRatio);
    sound_.sounds.clear();
    // One update comes at the next even duel frame.
    h_.Step();
    h_.Step();
    EXPECT_EQ(z.disasterLevel, c.level);
    EXPECT_EQ(sound_.Count(kxPlayer_T_TTT::kLevelRiseSound), c.rises);
  }
}

TEST_F(ZekFighter, LevelGivesConditionBitsComputerKeysAndDamageRate) {
  Start(13);
  kxPlayer_T_TTT& z = Zek();
  kxPlayer& enemy = h_.Fighter(1);
  const uint32_t below1 = kxHashedName("EC_BELOW_DISASTER_1").hash, below2 = kxHashedName("EC_BELOW_DISASTER_2").hash,
                 over2 = kxHashedName("EC_OVER_DISASTER_2").hash, over3 = kxHashedName("EC_OVER_DISASTER_3").hash;
  struct Case {
    int32_t level;
    uint32_t bit;
    std::vector<uint32_t> keys;
    float rate;
  };
  const Case cases[] = {
      {0, 0x100u, {below1, below2}, 0.2f},
      {1, 0x200u, {below2, over2}, 0.35f},
      {2, 0x400u, {over2, over3}, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    z.disasterLevel = c.level;
    uint32_t flags = 0;
    z.GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0x700u, c.bit);
    zokxVector<uint32_t> keys;
    z.EvalCpuCondition(&keys);
    EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.end()), c.keys);
    // Its hit on the stand-in: attribute 16 scales the base damage by the
    // level's rate, other hits keep the defender's value.
    for (bool attribute : {true, false}) {
      kxDamageInfo hit;
      hit.attackerObjectId = static_cast<int32_t>(z.GetObjectId());
      hit.damage = 100.0f;
      if (attribute) hit.attributes.Set(16);
      enemy.ApplyDirectDamage(hit);
      EXPECT_FLOAT_EQ(hit.appliedDamage, attribute ? 100.0f * c.rate : 100.0f) << "attribute 16: " << attribute;
    }
  }
}

TEST_F(ZekFighter, FirstSpecialMoveLaunchesAroundTheOpponentOnceItsAnimationMovesOn) {
  struct Case {
    const char* what;
    bool hitBetween;
    int32_t launched;
  };
  for (const Case& c : {Case{"undisturbed", false, 2}, Case{"hit between", true, 0}}) {
    SCOPED_TRACE(c.what);
    Start(14);
    kxPlayer_T_TTT& z = Zek();
    h_.Pads().SetFrames(0, MakePadFrames(Spm1Rows(z, 0), 200));
    sound_.voices.clear();
    ASSERT_TRUE(StepUntil([&] { return z.GetActionManager().GetCurrentId() == kSpm1; }, 60));
    EXPECT_TRUE(sound_.HasVoice(kxPlayer_T_TTT::kSpm01Voice)) << "level 0's voice";
    ASSERT_TRUE(StepUntil([&] { return !z.deferredLaunch.records.empty(); }, 60));
    EXPECT_EQ(z.deferredLaunch.ownerContext.actionId, kSpm1);
    EXPECT_EQ(z.deferredLaunch.ownerContext.specialMove, 1);
    if (c.hitBetween) h_.ScriptAttack(1, DuelHarness::ScriptedAttack{});
    ASSERT_TRUE(StepUntil([&] { return z.deferredLaunch.records.size() == 2 || c.hitBetween; }, 60));
    if (!c.hitBetween) {
      EXPECT_EQ(z.deferredLaunch.armed, 0) << "the move's animation still plays";
    }
    ASSERT_TRUE(StepUntil([&] { return z.GetActionManager().GetCurrentId() != kSpm1; }, 200));
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    EXPECT_TRUE(z.deferredLaunch.records.empty());
    EXPECT_EQ(z.deferredLaunch.armed, 0);
    const std::vector<kxGameObjectSkill*> quakes = LiveSkills(kQuakeHash);
    ASSERT_EQ(static_cast<int32_t>(quakes.size()), c.launched);
    if (c.launched == 0) continue;
    EXPECT_EQ(z.trackedSkillIds.size(), 2u) << "the level-following family is tracked";
    // 40 before and 40 behind the opponent on the line between the two.
    const zokxVector3 e = h_.Fighter(1).GetPositionRef();
    std::vector<float> along;
    for (const kxGameObjectSkill* s : quakes) {
      const zokxVector3& at = s->GetPositionRef();
      along.push_back(at.x - e.x);
      EXPECT_NEAR(at.y, e.y, 0.5f);
    }
    std::sort(along.begin(), along.end());
    EXPECT_NEAR(along[0], -40.0f, 2.0f);
    EXPECT_NEAR(along[1], 40.0f, 2.0f);
  }
}

// A hit the fighter's counter stance takes (result 9) flashes the body on
// entry 1; during a special move that flash lifts at the fighter's fog
// speed ("spmFogSpd", 0.5), otherwise at the common flash's step.
TEST_F(ZekFighter, ACounteredHitInASpecialMoveLiftsTheFlashAtTheFogSpeed) {
  struct Case {
    const char* what;
    bool inMove;
    float step;
  };
  for (const Case& c : {Case{"in the first special move", true, 0.5f}, Case{"standing", false, 0.05f}}) {
    SCOPED_TRACE(c.what);
    Start(16);
    kxPlayer_T_TTT& z = Zek();
    if (c.inMove) {
      h_.Pads().SetFrames(0, MakePadFrames(Spm1Rows(z, 0), 200));
      ASSERT_TRUE(StepUntil([&] { return z.GetActionManager().GetCurrentId() == kSpm1; }, 60));
    }
    z.stylishGuardArmed = 1;
    const float life = z.GetLife();
    h_.ScriptAttack(1, DuelHarness::ScriptedAttack{});
    ASSERT_TRUE(StepUntil([&] { return z.GetColorFlashes().IsActive(1); }, 10)) << "countered";
    EXPECT_EQ(z.GetLife(), life) << "the counter took the hit";
    EXPECT_EQ(z.GetActionManager().GetCurrentId() == kSpm1, c.inMove);
    EXPECT_FLOAT_EQ(z.GetColorFlashes().GetEntry(1).step, c.step);
    EXPECT_EQ(z.GetColorFlashes().GetEntry(1).kind, kxColorFlash::kFadeOut);
  }
}

TEST_F(ZekFighter, ArmingDropsASupportCharactersLaunchesOutsideTheNeutralStance) {
  struct Case {
    const char* what;
    bool support;
    int32_t action;
    bool armed;
    size_t kept;
  };
  const Case cases[] = {
      {"a fighter", false, kSpm1, true, 1},
      {"a support character standing", true, kPlActNut, true, 1},
      {"a support character in another action", true, kSpm1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(15);
    kxPlayer_T_TTT& z = Zek();
    z.isSupport = c.support ? 1 : 0;
    kxPlayerActionManager& m = z.GetActionManager();
    if (m.GetCurrentId() != c.action) {
      ASSERT_TRUE(m.RequestActionEx(c.action, 5, true, false, 0, -1));
      m.ApplyRequest();
    }
    ASSERT_EQ(m.GetCurrentId(), c.action);
    const kxMotionEventRecord launch = ZekCommand("SET_SPM01_SKILL_TIMER", {0, 0, 30, 0, 0}, kDisasterSlots[0]);
    z.ExecMotionCommand(&launch, nullptr);
    ASSERT_EQ(z.deferredLaunch.records.size(), 1u);
    z.StartAnm(471);
    EXPECT_EQ(z.deferredLaunch.armed != 0, c.armed);
    EXPECT_EQ(z.deferredLaunch.records.size(), c.kept);
    z.isSupport = 0;
  }
}

TEST_F(ZekFighter, WithTheOpponentStraightAboveTheHipsOrientTheLaunch) {
  Start(16);
  kxPlayer_T_TTT& z = Zek();
  kxPlayer& enemy = h_.Fighter(1);
  const zokxVector3 own = z.GetPositionRef();
  enemy.SetPosition(zokxVector3(own.x, own.y, own.z + 150.0f));
  const kxMotionEventRecord launch = ZekCommand("SET_SPM01_SKILL_TIMER", {0, 0, 50, 0, 0}, kDisasterSlots[0]);
  z.ExecMotionCommand(&launch, nullptr);
  z.deferredLaunch.armed = 1;
  const zokxTransformNode* hips = z.FindCoord("trall");
  ASSERT_NE(hips, nullptr);
  const zokxMatrix44 trall = hips->GetWorldMatrix();
  z.LaunchDeferred();
  const std::vector<kxGameObjectSkill*> quakes = LiveSkills(kQuakeHash);
  ASSERT_EQ(quakes.size(), 1u);
  const zokxVector3 y = trall.GetAxisY();
  const zokxVector3 e = enemy.GetPositionRef();
  const zokxVector3& at = quakes[0]->GetPositionRef();
  EXPECT_NEAR(at.x, e.x - y.x * 50.0f, 0.5f) << "50 along the hips' -y";
  EXPECT_NEAR(at.y, e.y - y.y * 50.0f, 0.5f);
}

TEST_F(ZekFighter, ForcedMovementStepsOnOddDuelFramesAndHalfStepsBetween) {
  struct Case {
    const char* what;
    int32_t frames;
    int32_t fullSteps;
  };
  for (const Case& c : {Case{"value 2 = 0: once at once", 0, 0}, Case{"value 2 = 4", 4, 4}}) {
    SCOPED_TRACE(c.what);
    Start(17);
    kxPlayer_T_TTT& z = Zek();
    const float before = z.GetPositionRef().x;
    const float direction = z.GetForceDirection().x;
    ASSERT_NE(direction, 0.0f);
    const kxMotionEventRecord push = ZekCommand("HHA_FORCE_MOVE", {6, c.frames});
    z.ExecMotionCommand(&push, nullptr);
    if (c.frames == 0) {
      EXPECT_FLOAT_EQ((z.GetPositionRef().x - before) * direction, 6.0f);
      EXPECT_EQ(z.forceMoveFrames, -1);
      continue;
    }
    EXPECT_EQ(z.forceMoveFrames, 4);
    std::vector<float> steps;
    for (int32_t i = 0; i < 12; ++i) {
      const float x = z.GetPositionRef().x;
      h_.Step();
      steps.push_back((z.GetPositionRef().x - x) * direction);
    }
    EXPECT_EQ(z.forceMoveFrames, 0);
    // Four steps of 6, spread over the logic frames and the frames between
    // them; nothing once the count has run out.
    float total = 0.0f;
    for (float s : steps) total += s;
    EXPECT_NEAR(total, 6.0f * static_cast<float>(c.fullSteps), 1e-3f) << ::testing::PrintToString(steps);
    EXPECT_GT(std::count_if(steps.begin(), steps.end(), [](float s) { return s > 1e-3f; }), c.fullSteps)
        << "moving between the logic frames too";
    EXPECT_NEAR(steps.back(), 0.0f, 1e-3f);
  }
  // The second special move's push comes from its motion.
  Start(18);
  kxPlayer_T_TTT& z = Zek();
  h_.Pads().SetFrames(0, MakePadFrames(Spm2Rows(z, 0), 200));
  ASSERT_TRUE(StepUntil([&] { return z.forceMoveFrames > 0; }, 80)) << "its motion's command";
}

TEST_F(ZekFighter, ThinnedSkillsAreFiredByTheCompanionsAlive) {
  struct Case {
    const char* what;
    int32_t companions;
    int32_t companionsLeft;
    size_t pendingLeft;
    int32_t thinnedLeft;
  };
  const Case cases[] = {
      {"three companions: the first two end", 3, 1, 1, 1},
      {"none: every thinned skill ends", 0, 0, 0, 0},
      {"one: nothing changes", 1, 1, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(19);
    kxPlayer_T_TTT& z = Zek();
    const zokxVector3 at = z.GetPositionRef();
    auto launch = [&](int32_t slot) {
      const int32_t id = kxPlayer::LookupNamedId(z.GetSkillTable(), kxPlayer::FindNameIndex(kDisasterSlots[slot]));
      EXPECT_EQ(z.LaunchSkill(id, at, zokxVector3(1, 0, 0), zokxVector3(0, 0, 1)), 0);
      return FindSkillObject(z.GetLastSkillObjectId());
    };
    for (int32_t i = 0; i < c.companions; ++i) launch(2);
    for (int32_t i = 0; i < 2; ++i) z.OnSkillFired("EffectFire_8ZEK_BOLT", launch(1));
    // A name that is no firing by name is not kept.
    z.OnSkillFired("8ZEK_BOLT", launch(1));
    ASSERT_EQ(z.pendingFireSkillIds.size(), 2u);
    for (int32_t i = 0; i < 6; ++i) h_.Step();
    EXPECT_EQ(static_cast<int32_t>(LiveSkills(kCloudHash).size()), c.companionsLeft);
    EXPECT_EQ(z.pendingFireSkillIds.size(), c.pendingLeft);
    EXPECT_EQ(static_cast<int32_t>(LiveSkills(kBoltHash).size()) - 1, c.thinnedLeft)
        << "the third, not kept, stays alive";
  }
}

// The knock-out of this fighter: its voice and its states.
struct KnockOut {
  std::vector<std::string> states;
  std::vector<int32_t> voices;
  int32_t endAction = 0;
};

KnockOut RunKnockOut(DuelHarness& h, RecordingSound& sound, uint32_t seed, bool deciding) {
  StartZekDuel(h, seed, false);
  kxDuelJudge& judge = h.Duel().GetJudge();
  judge.SetActive();
  // A one-round match: any knock-out decides it.
  h.Duel().GetDuelParam().GetRule().SetRoundCount(deciding ? static_cast<int8_t>(judge.GetCurrentRound() + 1) : 5);
  auto& z = static_cast<kxPlayer_T_TTT&>(h.Fighter(0));
  sound.voices.clear();
  DuelHarness::ScriptedAttack blow;
  blow.damage = 5000.0f;
  h.ScriptAttack(1, blow);
  KnockOut out;
  kxPlayerActionManager& m = z.GetActionManager();
  for (int32_t i = 0; i < 600; ++i) {
    h.Step();
    if (m.GetCurrentId() == 152) {
      // The request of Begin applies at the action's first update.
      const std::string state = m.GetCurrentAction()->GetCurrentStateName().c_str();
      if (state != "Default" && (out.states.empty() || out.states.back() != state)) out.states.push_back(state);
    } else if (!out.states.empty()) {
      out.endAction = m.GetCurrentId();
      break;
    }
  }
  out.voices = sound.voices;
  return out;
}

TEST_F(ZekFighter, KnockOutGoesThroughItsOwnStatesWithOneOfSixVoices) {
  struct Case {
    const char* what;
    bool deciding;
    std::vector<std::string> states;
  };
  const Case cases[] = {
      {"a match-deciding knock-out", true, {"DeadDown", "DeadLoop", "DeadLeave"}},
      {"another knock-out", false, {"DeadDown", "DeadLoop", "DeadRise"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KnockOut first = RunKnockOut(h_, sound_, 41, c.deciding);
    EXPECT_EQ(first.states, c.states);
    EXPECT_EQ(first.endAction, 154);
    int32_t own = -1;
    for (int32_t v : first.voices)
      if (v >= 8252 && v <= 8257) own = v;
    EXPECT_NE(own, -1) << "one of 8252 to 8257";
    EXPECT_EQ(std::count(first.voices.begin(), first.voices.end(), 8260), 0) << "not the common knock-out voice";
    const KnockOut again = RunKnockOut(h_, sound_, 41, c.deciding);
    EXPECT_EQ(again.voices, first.voices) << "the same voice from the same seed";
  }
}

// Knocked out by a launching blow: the blown knock-out with its own voice,
// leaving at a speed of at least 20 along the ground.
TEST_F(ZekFighter, BlownKnockOutVoicesOneOfSixAndLeavesAtTwenty) {
  Start(42);
  kxPlayer_T_TTT& z = Zek();
  sound_.voices.clear();
  DuelHarness::ScriptedAttack blow;
  blow.row = "DAMAGE_ID_SMASH_ROLL";
  blow.damage = 5000.0f;
  h_.ScriptAttack(1, blow);
  const kxPlayerActionManager& m = z.GetActionManager();
  ASSERT_TRUE(StepUntil([&] { return m.GetCurrentId() == 153; }, 60)) << m.GetCurrentId();
  EXPECT_GE(std::fabs(z.GetMovement().forwardSpeed), 20.0f);
  int32_t own = 0;
  for (int32_t v : sound_.voices) own += v >= 8252 && v <= 8257 ? 1 : 0;
  EXPECT_EQ(own, 1) << ::testing::PrintToString(sound_.voices);
  EXPECT_EQ(std::count(sound_.voices.begin(), sound_.voices.end(), 8260), 0);
}

TEST_F(ZekFighter, IntroVariantFollowsTheSpeakingLineBit) {
  struct Case {
    uint32_t seed;
    int32_t first, second;
    const char* format;
    const char* voiceCode;
  };
  const Case cases[] = {
      {0x10u, 583, 584, "%s_FRAME_BTL_START_%dP_ZEK", "8zek"},
      {0x11u, 581, 582, "%s_FRAME_BTL_START_%dP", "8zew01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Start(20);
    kxPlayer_T_TTT& z = Zek();
    h_.Duel().GetSpeakingLine().SetSeed(c.seed);
    kxPlayerActionManager& m = z.GetActionManager();
    m.RequestAction(146, 0);
    m.ApplyRequest();
    auto* intro = IsKindOf<kxPlAct_T_TTT_BattleBegin>(m.GetCurrentAction());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(z.GetCurrentAnmId(), c.first);
    EXPECT_EQ(intro->loopAnm, c.second);
    EXPECT_STREQ(intro->GetLetteringFormat(), c.format);
    EXPECT_STREQ(z.GetBattleStartVoiceCode(), c.voiceCode);
    ASSERT_TRUE(StepUntil([&] { return z.GetCurrentAnmId() == c.second; }, 200)) << "then the second animation";
  }
}

TEST_F(ZekFighter, ActionsVoiceTheLevelHideTheCaneAndReplaceTheCommonVoice) {
  Start(21);
  kxPlayer_T_TTT& z = Zek();
  kxPlayerActionManager& m = z.GetActionManager();
  for (int32_t level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    z.disasterLevel = level;
    sound_.voices.clear();
    ASSERT_TRUE(m.RequestActionEx(kSpm1, 5, true, false, 0, -1));
    m.ApplyRequest();
    EXPECT_TRUE(sound_.HasVoice(8314 + level));
    m.RequestAction(kPlActNut, 0);
    m.ApplyRequest();
  }
  // The follower of the opponent's cinematic hides the cane for its whole
  // run; the part refresh takes the cane part away while it is hidden.
  const char* cane = kxPlayer_T_TTT::kCaneBody;
  ASSERT_TRUE(z.IsModelPartVisible(cane, nullptr)) << "the body carries the cane";
  auto* follower = m.GetAction(126);
  ASSERT_NE(follower, nullptr);
  follower->Begin(kPlActNut, m.GetAction(kPlActNut));
  EXPECT_EQ(z.caneHidden, 1);
  z.UpdateBookPages(0);
  EXPECT_FALSE(z.IsModelPartVisible(cane, nullptr));
  follower->End(kPlActNut, m.GetAction(kPlActNut));
  EXPECT_EQ(z.caneHidden, 0);
  EXPECT_TRUE(z.IsModelPartVisible(cane, nullptr));
  z.HideCane();
  z.ResetMoveState();
  EXPECT_EQ(z.caneHidden, 0);
  // The common callers' voice 8260 plays as 8296 and switches voices off.
  z.SetVoiceEnabled(1);
  sound_.voices.clear();
  z.PlayVoiceSlotOnce(8260);
  EXPECT_EQ(sound_.voices, std::vector<int32_t>{8296});
  EXPECT_EQ(z.GetVoiceEnabled(), 0);
  z.SetVoiceEnabled(1);
  // The round's reset starts it at level 2; the move state's at 0.
  z.ResetForRound();
  EXPECT_EQ(z.disasterLevel, 2);
  z.ResetMoveState();
  EXPECT_EQ(z.disasterLevel, 0);
}

// A duel against the stand-in: the first special move's launches, the
// push with its rain, then a knock-out.
std::vector<uint32_t> RunZekDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t* launchedOut) {
  StartZekDuel(h, seed, threaded);
  h.Duel().GetJudge().SetActive();
  kxPlayer& p = h.Fighter(0);
  std::vector<PadRow> rows = Spm1Rows(p, 0);
  const std::vector<PadRow> push = Spm2Rows(p, 120);
  rows.insert(rows.end(), push.begin(), push.end());
  h.Pads().SetFrames(0, MakePadFrames(rows, 200));
  std::vector<uint32_t> sums;
  auto& z = static_cast<kxPlayer_T_TTT&>(p);
  int32_t launched = 0;
  for (int32_t i = 0; i < 420; ++i) {
    if (i == 240) {
      DuelHarness::ScriptedAttack blow;
      blow.damage = 5000.0f;
      h.ScriptAttack(1, blow);
    }
    h.Step();
    sums.push_back(h.Checksum());
    launched = std::max(launched, static_cast<int32_t>(z.trackedSkillIds.size()));
  }
  if (launchedOut != nullptr) *launchedOut = launched;
  return sums;
}

TEST(ZekLockstep, LaunchesPushAndKnockOutReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = ZekData();
  DuelHarness h(60, &data);
  int32_t launched = 0;
  const std::vector<uint32_t> inlined = RunZekDuel(h, 93, false, &launched);
  const std::vector<uint32_t> threaded = RunZekDuel(h, 93, true, nullptr);
  const std::vector<uint32_t> again = RunZekDuel(h, 93, false, nullptr);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
  EXPECT_EQ(launched, 2) << "both launches fired";
}

}  // namespace
