// The talking Ripple fighter of id 3 as the battle makes it: through its
// factory slot from its generated files (motion rows with their motion
// commands and throws, skill rows and skill file, constants, special
// moves), facing the stand-in (or the disaster fighter, id 109) on the duel
// harness's floor with the game's skill system. Its moves by pad scripts,
// its objects thrown through the motions' skill launches and striking
// through the attack pass, its meter, held objects, palm leaf and talk, and
// the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm1.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm10.h"
#include "battle/player/kxpart2_player/wez/actioncommand/kxplact_2_wez_spm2.h"
#include "battle/player/kxpart2_player/wez/kxplayer_2_wez.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove_decorator.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskillobjectmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "battlehudbuilder.h"
#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "hudbattlescene.h"
#include "kxframework.h"
#include "kxgameobject.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "wezfighterbuilder.h"
#include "zokxhash.h"

namespace wezfighter {

using namespace testsupport;

constexpr int32_t kWezId = kTalkFighterId;
constexpr int32_t kStandIn = 2;
constexpr int32_t kZekId = kDisasterFighterId;
// Special move n is action 66 + n.
constexpr int32_t kCork = 67, kCrackers = 68, kCharge = 70, kTalk = 76, kLocked = 77;
constexpr int32_t kLight = 5, kMedium = 6, kHeavy = 7, kStyle = 9;
// PL_ANM_SPA_n is 302 + n.
constexpr int32_t kSpa01 = 303, kSpa11 = 313;

DuelFighterData WezData(int32_t standIn = kStandIn) {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kWezId, kZekId};
  data.standInId = standIn;
  data.skills = true;
  return data;
}

using rosterduel::HealthConditions;

// The sounds played and the side voices stopped while it is installed; the
// voices' lengths by text id (0 for the others).
class RecordingSound : public kxSndSys {
 public:
  RecordingSound() : previous_(kxSndSys::GetInstance()) { kxSndSys::SetInstance(this); }
  ~RecordingSound() override { kxSndSys::SetInstance(previous_); }
  bool IsBgmPlaying(int32_t) const override { return false; }
  void StopBgm(int32_t) override {}
  void StopMainBgm() override {}
  float GetVolumeFactor() const override { return 1.0f; }
  int32_t GetRunningFlag() const override { return 1; }
  int32_t GetVoiceCueLength(const char* textId) const override {
    auto it = lengths.find(textId != nullptr ? textId : "");
    return it != lengths.end() ? it->second : 0;
  }
  int32_t Play(int32_t soundId, int32_t) override {
    sounds.push_back(soundId);
    return -1;
  }
  void StopSideVoices(int32_t side) override { stoppedSides.push_back(side); }
  int32_t Count(int32_t id) const {
    int32_t n = 0;
    for (int32_t s : sounds) n += s == id ? 1 : 0;
    return n;
  }
  std::vector<int32_t> sounds, stoppedSides;
  std::map<std::string, int32_t> lengths;

 private:
  kxSndSys* previous_;
};

// The speaking lines the fighters start, with the logic frame of each.
struct Line {
  std::string id;
  int32_t slot;
  int32_t frame;
};
std::vector<Line>* g_lines = nullptr;
int32_t* g_lineFrame = nullptr;
int32_t RecordLine(const char* textId, int32_t, int32_t slot, int32_t, float, float, float) {
  if (g_lines != nullptr) g_lines->push_back({textId, slot, g_lineFrame != nullptr ? *g_lineFrame : -1});
  return 1;
}

// Each duel starts without the skill objects of the one before and numbers
// its objects alike.
void StartWezDuel(DuelHarness& h, uint32_t seed, bool threaded, int32_t enemy, uint32_t cpuSides = 0) {
  if (kxSkillObjectManager* skills = kxGame::Get().owned.skillObjectManager) skills->DeleteAllSkills();
  kxUiBattleHud::ClearProvokeNotices();
  rosterduel::StartFacingDuel(h, kWezId, enemy, seed, threaded, cpuSides);
}

kxSkillObjectManager& Skills() { return *kxGame::Get().owned.skillObjectManager; }

// The live objects of a skill by its id text.
std::vector<kxGameObjectSkill*> ObjectsOf(const std::string& skill) {
  std::vector<kxGameObjectSkill*> out;
  const uint32_t hash = NameCrc32String(skill.c_str());
  for (kxGameObjectSkill* o = Skills().First(); o != nullptr; o = Skills().Next())
    if (o->GetSkillIdHash() == hash && o->removalRequested == 0) out.push_back(o);
  return out;
}

class WezFighter : public ::testing::Test {
 protected:
  explicit WezFighter(int32_t standIn = kStandIn) : data_(WezData(standIn)), h_(60, &data_) {
    previousHooks_ = kxGetPlayerCaptionHooks();
    kxPlayerCaptionHooks hooks;
    hooks.play = &RecordLine;
    kxSetPlayerCaptionHooks(&hooks);
    g_lines = &lines_;
    g_lineFrame = &lineFrame_;
  }
  ~WezFighter() override {
    g_lines = nullptr;
    g_lineFrame = nullptr;
    kxSetPlayerCaptionHooks(&previousHooks_);
    Skills().DeleteAllSkills();
  }
  void Start(uint32_t seed, int32_t enemy = kStandIn, bool threaded = false, uint32_t cpuSides = 0) {
    StartWezDuel(h_, seed, threaded, enemy, cpuSides);
    lines_.clear();
  }
  kxPlayer_2_WEZ& Wez() { return static_cast<kxPlayer_2_WEZ&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Wez().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Wez().GetInput().GetButtonMask(kind); }
  void Step() {
    h_.Step();
    lineFrame_ = LogicFrame();
  }
  // The rows from the next logic frame on; the last row's pad holds for
  // `tail` more logic frames.
  void Play(std::vector<PadRow> rows, int32_t tail = 30) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, tail));
  }
  // Three directions, then the button, held for `hold` logic frames.
  void PlayMove(uint32_t d1, uint32_t d2, uint32_t d3, int32_t button, int32_t hold = 2) {
    Play({{0, d1, {}}, {1, d2, {}}, {2, d3, {}}, {3, d3 | Button(button), {}}, {3 + hold, 0, {}}});
  }
  // The command of the cork (down, down-forward, forward), the crackers
  // (down, down-back, back), the charge (forward, down, down-forward and
  // light), the talk (down, down-back, back and heavy) and the locked blow
  // (down, down-forward, forward and heavy).
  void Cork(int32_t button) { PlayMove(kPadDown, kPadDown | kPadRight, kPadRight, button); }
  void Crackers(int32_t button, int32_t hold) { PlayMove(kPadDown, kPadDown | kPadLeft, kPadLeft, button, hold); }
  void Charge() { PlayMove(kPadRight, kPadDown, kPadDown | kPadRight, kLight); }
  void TalkCommand() { PlayMove(kPadDown, kPadDown | kPadLeft, kPadLeft, kHeavy); }
  void LockedBlow() { PlayMove(kPadDown, kPadDown | kPadRight, kPadRight, kHeavy); }
  bool StepUntilAction(int32_t id, int32_t frames = 60) {
    for (int32_t i = 0; i < frames; ++i) {
      Step();
      if (Current() == id) return true;
    }
    return false;
  }
  bool StepUntilFree(int32_t frames = 400) {
    for (int32_t i = 0; i < frames; ++i) {
      Step();
      if (Wez().GetActionManager().IsInFreeState()) return true;
    }
    return false;
  }
  // The opponent stands `distance` from the fighter along the line between
  // them.
  void Place(float distance) {
    const zokxVector3& p = Wez().GetPositionRef();
    const zokxVector3& q = Enemy().GetPositionRef();
    zokxVector3 d(q.x - p.x, q.y - p.y, 0.0f);
    const float length = d.Length();
    d = length > 0.0f ? zokxVector3(d.x / length, d.y / length, 0.0f) : zokxVector3(1.0f, 0.0f, 0.0f);
    Enemy().SetPosition(zokxVector3(p.x + d.x * distance, p.y + d.y * distance, q.z));
  }
  std::vector<std::string> LineIds() const {
    std::vector<std::string> ids;
    for (const Line& l : lines_) ids.push_back(l.id);
    return ids;
  }

  HealthConditions conditions_;
  RecordingSound sound_;
  DuelFighterData data_;
  DuelHarness h_;
  std::vector<Line> lines_;
  int32_t lineFrame_ = 0;

 private:
  kxPlayerCaptionHooks previousHooks_;
};

// ---- The meter

TEST_F(WezFighter, TheChargeFillsTheMeterALevelAtATimeWithItsSoundBelowTheTop) {
  Start(11);
  kxPlayer_2_WEZ& w = Wez();
  EXPECT_STREQ(w.GetTypeInfo()->name, "kxPlayer_2_WEZ");
  EXPECT_EQ(w.GetMeterLevel(), 0);
  struct Case {
    int32_t level;
    int32_t sounds;
    uint32_t bits;
  } const cases[] = {{1, 1, 0x100u}, {2, 2, 0x200u}, {3, 3, 0x400u}, {3, 3, 0x400u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Charge();
    ASSERT_TRUE(StepUntilAction(kCharge));
    ASSERT_TRUE(StepUntilFree());
    EXPECT_EQ(w.GetMeterLevel(), c.level);
    EXPECT_EQ(sound_.Count(kxPlayer_2_WEZ::kMeterSound), c.sounds);
    uint32_t flags = 0;
    w.GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0x700u, c.bits);
  }
  EXPECT_FLOAT_EQ(w.stockGauge.GetValue(), 100.0f) << "clamped at the top";
  w.ResetStatusForRound();
  EXPECT_EQ(w.GetMeterLevel(), 0);
  uint32_t flags = 0;
  w.GetConditionFlags(&flags);
  EXPECT_EQ(flags & 0x700u, 0u);
}

// The cork thrown by the pad strikes the stand-in through the attack pass;
// its Ripple hit is scaled by the level's rate.
TEST_F(WezFighter, RippleProjectileHitsAreScaledByTheMetersRate) {
  struct Case {
    const char* what;
    float meter;
    bool dropRate;
    float lost;
  } const cases[] = {{"level 0 keeps the damage", 0.0f, false, 40.0f},
                     {"level 2 by SklAdjust_Lv2", 70.0f, false, 60.0f},
                     {"a missing rate gives 0", 70.0f, true, 0.0f}};
  uint32_t seed = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(seed++);
    kxPlayer_2_WEZ& w = Wez();
    Place(160.0f);
    w.stockGauge.SetClamped(c.meter);
    // Without any constant left the level's rate is missing.
    if (c.dropRate) w.GetConstParam().Clear();
    const float life = Enemy().GetLife();
    Cork(kMedium);
    ASSERT_TRUE(StepUntilAction(kCork));
    bool hit = false;
    for (int32_t i = 0; i < 120 && !hit; ++i) {
      Step();
      hit = Enemy().GetActionManager().GetCurrentId() == 16 || Enemy().GetLife() != life;
    }
    ASSERT_TRUE(hit) << "the cork struck";
    for (int32_t i = 0; i < 4; ++i) Step();
    EXPECT_NEAR(life - Enemy().GetLife(), c.lost, 0.01f);
  }
}

TEST_F(WezFighter, ALandedBlowBlursTheScreenForEightDuelFramesOnlyFromLevelOne) {
  struct Case {
    float meter;
    int32_t frames;
  } const cases[] = {{0.0f, 0}, {34.0f, 16}};
  uint32_t seed = 15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meter);
    Start(seed++);
    Place(70.0f);
    kxGame::GetDrawEnv().ResetBlur(0);
    Wez().stockGauge.SetClamped(c.meter);
    const float life = Enemy().GetLife();
    // The blow the talk can lock (the eleventh special move).
    LockedBlow();
    ASSERT_TRUE(StepUntilAction(kLocked));
    int32_t blurred = 0;
    bool landed = false;
    for (int32_t i = 0; i < 120; ++i) {
      Step();
      landed = landed || Enemy().GetLife() < life;
      if (landed && kxGame::GetDrawEnv().GetBlur(0).enabled != 0) ++blurred;
    }
    ASSERT_TRUE(landed);
    // The countdown runs from the hit's frame: one of its frames has gone
    // by when the frame ends.
    EXPECT_EQ(blurred, c.frames > 0 ? c.frames - 1 : 0) << "frames at 60 per second";
  }
}

// ---- Held objects

// The crackers thrown with the style button held stay held; let go before
// their "ReturnTime" they are forgotten and fly on.
TEST_F(WezFighter, HeldCrackersReturnAfterTheirTimeAtTheSpeedRateOrAreForgottenOnRelease) {
  struct Case {
    const char* what;
    float speed;
    bool release;
    int32_t decisions;  // of the first object until its return
  } const cases[] = {
      {"held at speed 1", 1.0f, false, 30}, {"held at speed 2", 2.0f, false, 15}, {"released", 1.0f, true, -1}};
  uint32_t seed = 21;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(seed++);
    kxPlayer_2_WEZ& w = Wez();
    w.SetGauge(100.0f);
    Place(400.0f);
    w.SetSpeedRate(c.speed);
    Crackers(kStyle, 200);
    ASSERT_TRUE(StepUntilAction(kCrackers));
    for (int32_t i = 0; i < 40 && w.heldSkills.empty(); ++i) Step();
    ASSERT_FALSE(w.heldSkills.empty()) << "the first throw was held";
    EXPECT_EQ(w.heldButton, kStyle);
    const int32_t first = w.heldSkills.front().objectId;
    EXPECT_FLOAT_EQ(w.heldSkills.front().returnTime, static_cast<float>(kTalkFighterReturnTime));
    if (c.release) Play({{0, 0, {}}});
    int32_t decisions = 0;
    float last = w.heldSkills.front().returnTime;
    for (int32_t i = 0; i < 200; ++i) {
      Step();
      const bool listed = !w.heldSkills.empty() && w.heldSkills.front().objectId == first;
      if (!listed) break;
      if (w.heldSkills.front().returnTime != last) ++decisions;
      last = w.heldSkills.front().returnTime;
    }
    kxGameObjectSkill* object = FindSkillObject(first);
    if (c.release) {
      EXPECT_TRUE(w.heldSkills.empty());
      EXPECT_EQ(w.heldButton, 0);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->GetCurrentActionId(), 0) << "no return";
    } else {
      EXPECT_EQ(decisions + 1, c.decisions) << "the last decision removes it";
      ASSERT_NE(object, nullptr);
      Step();
      Step();
      EXPECT_EQ(object->GetCurrentActionId(), kxPlayer_2_WEZ::kReturnAction);
    }
    w.SetSpeedRate(1.0f);
  }
}

// The computer's crackers pattern carries the text "Hold": its objects stay
// held with no button and come back.
TEST_F(WezFighter, TheComputerHoldsItsCrackersByItsHoldPattern) {
  Start(29, kStandIn, false, 1u);
  kxPlayer_2_WEZ& w = Wez();
  ASSERT_NE(w.GetCpu(), nullptr);
  int32_t first = -1;
  for (int32_t i = 0; i < 3000 && first < 0; ++i) {
    // A middle distance, and the gauge for the style strength.
    Place(260.0f);
    w.SetGauge(300.0f);
    Step();
    if (!w.heldSkills.empty()) first = w.heldSkills.front().objectId;
  }
  ASSERT_GE(first, 0) << "the computer threw its held crackers";
  EXPECT_EQ(w.cpuHold, 1);
  bool returned = false;
  for (int32_t i = 0; i < 120 && !returned; ++i) {
    Step();
    const kxGameObjectSkill* object = FindSkillObject(first);
    returned = object != nullptr && object->GetCurrentActionId() == kxPlayer_2_WEZ::kReturnAction;
  }
  EXPECT_TRUE(returned);
}

TEST_F(WezFighter, AnObjectThatIsGoneIsNotHeld) {
  Start(24);
  kxPlayer_2_WEZ& w = Wez();
  w.AddHeldSkill(0x7FFFFFFF, kStyle);
  w.AddHeldSkill(-1, kStyle);
  EXPECT_TRUE(w.heldSkills.empty());
  EXPECT_EQ(w.heldButton, 0);
}

// Released right after the style start, before its throw events, the move
// holds nothing; a plain start never holds.
TEST_F(WezFighter, CrackersHoldOnlyWhileTheStyleButtonIsHeldFromTheStart) {
  struct Case {
    const char* what;
    int32_t button;
    int32_t hold;
  } const cases[] = {{"style, let go before the throw", kStyle, 1}, {"medium, held", kMedium, 200}};
  uint32_t seed = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(seed++);
    Wez().SetGauge(100.0f);
    Place(400.0f);
    Crackers(c.button, c.hold);
    ASSERT_TRUE(StepUntilAction(kCrackers));
    int32_t thrown = 0;
    for (int32_t i = 0; i < 60 && Current() == kCrackers; ++i) Step();
    thrown = static_cast<int32_t>(ObjectsOf(kTalkFighterCrackersSkill).size());
    EXPECT_EQ(thrown, 2) << "both were thrown";
    EXPECT_TRUE(Wez().heldSkills.empty());
  }
}

// Back on the ground the returning crackers are caught; airborne, not.
TEST_F(WezFighter, ReturningCrackersAreCaughtOnlyOnTheGround) {
  struct Case {
    const char* what;
    bool jump;
    bool caught;
  } const cases[] = {{"standing", false, true}, {"in the air", true, false}};
  uint32_t seed = 27;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(seed++);
    kxPlayer_2_WEZ& w = Wez();
    w.SetGauge(100.0f);
    Place(400.0f);
    Crackers(kStyle, 200);
    ASSERT_TRUE(StepUntilAction(kCrackers));
    for (int32_t i = 0; i < 40 && w.heldSkills.empty(); ++i) Step();
    ASSERT_FALSE(w.heldSkills.empty());
    const int32_t first = w.heldSkills.front().objectId;
    // Until the first comes back; then up (a jump) or nothing.
    for (int32_t i = 0; i < 120 && FindSkillObject(first) != nullptr &&
                        FindSkillObject(first)->GetCurrentActionId() != kxPlayer_2_WEZ::kReturnAction;
         ++i)
      Step();
    // Its record is gone: the button may go.
    EXPECT_TRUE(w.heldSkills.empty() || w.heldSkills.front().objectId != first);
    Play({{0, c.jump ? kPadUp : 0u, {}}, {4, 0, {}}});
    bool catching = false, airborne = false;
    for (int32_t i = 0; i < 60; ++i) {
      Step();
      catching = catching || Current() == kxPlayer_2_WEZ::kCatchAction;
      airborne = airborne || w.IsOnGround() == 0;
    }
    EXPECT_EQ(airborne, c.jump);
    EXPECT_EQ(catching, c.caught);
  }
}

// ---- The moves

TEST_F(WezFighter, TheStyleButtonStartsTheThrownMovesWithTheirStyleMotion) {
  struct Case {
    int32_t action;
    int32_t button;
    int32_t anm;
  } const cases[] = {{kCork, kMedium, kSpa01},
                     {kCork, kStyle, kSpa11},
                     {kCrackers, kMedium, kSpa01 + 1},
                     {kCrackers, kStyle, kSpa11 + 1}};
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.action << " button " << c.button);
    Start(seed++);
    Wez().SetGauge(100.0f);
    if (c.action == kCork)
      Cork(c.button);
    else
      Crackers(c.button, 2);
    ASSERT_TRUE(StepUntilAction(c.action));
    EXPECT_EQ(Wez().GetCurrentAnmId(), c.anm);
    EXPECT_EQ(Wez().rippleCharged, c.button == kStyle ? 1 : 0);
  }
}

// The cork's hit arms the leaf only in the Ripple form; it falls at the next
// decision from "palmOfxZ" above the enemy's head.
TEST_F(WezFighter, TheRippleCorksHitCallsThePalmLeafOntoTheEnemysHead) {
  struct Case {
    int32_t button;
    bool leaf;
  } const cases[] = {{kMedium, false}, {kStyle, true}};
  uint32_t seed = 35;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Start(seed++);
    kxPlayer_2_WEZ& w = Wez();
    w.SetGauge(100.0f);
    Place(160.0f);
    Cork(c.button);
    ASSERT_TRUE(StepUntilAction(kCork));
    auto* move = IsKindOf<kxPlAct_2_WEZ_SPM1>(
        static_cast<kxPlAct_SpecialMove_Decorator*>(w.GetActionManager().GetCurrentAction())->GetInnermost());
    ASSERT_NE(move, nullptr);
    for (int32_t i = 0; i < 200 && Current() == kCork; ++i) Step();
    EXPECT_EQ(move->hitRecorded, 1) << "the cork struck while the move ran";
    EXPECT_EQ(w.palmLeafPending, c.leaf ? 1 : 0);
    zokxVector3 head;
    ASSERT_TRUE(Enemy().GetCoordPosition(&head, kxPlayer_2_WEZ::kPalmLeafCoord));
    Step();
    Step();
    const std::vector<kxGameObjectSkill*> leaves = ObjectsOf(kTalkFighterLeafSkill);
    ASSERT_EQ(leaves.size(), c.leaf ? 1u : 0u);
    EXPECT_EQ(w.palmLeafPending, 0);
    if (!c.leaf) continue;
    // Falling from 30 above the head ("palmOfxZ") at 6 a logic frame; the
    // head sways a little in the enemy's hit reaction over the two steps.
    const zokxVector3& at = leaves[0]->GetPositionRef();
    EXPECT_NEAR(at.x, head.x, 3.0f);
    EXPECT_NEAR(at.y, head.y, 3.0f);
    EXPECT_GT(at.z, head.z + 30.0f - 12.5f);
    EXPECT_LE(at.z, head.z + 30.0f + 0.01f);
    EXPECT_EQ(leaves[0]->creatorActionId, kCork) << "the cork's launch record";
  }
}

TEST_F(WezFighter, OnlyTheTalkAsksForALandingFromItsLandingEvent) {
  struct Case {
    int32_t action;
    bool land;
  } const cases[] = {{kCork, false}, {kCrackers, false}, {kTalk, true}};
  uint32_t seed = 41;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Start(seed++);
    kxPlayerActionManager& m = Wez().GetActionManager();
    ASSERT_TRUE(m.RequestAction(c.action, 0));
    m.ApplyRequest();
    ASSERT_EQ(Current(), c.action);
    Wez().NotifyMotionEvent(9, 0);
    EXPECT_EQ(m.IsPendingValid() && m.GetPending().id == kPlActLand, c.land);
  }
}

// ---- The talk

class WezTalk : public WezFighter {
 protected:
  explicit WezTalk(int32_t standIn = kStandIn) : WezFighter(standIn) {}
  // Runs the talk to its end; false when it does not start or end.
  bool RunTalk() {
    TalkCommand();
    if (!StepUntilAction(kTalk)) return false;
    for (int32_t i = 0; i < 1500 && Current() == kTalk; ++i) Step();
    return Current() != kTalk;
  }
};

TEST_F(WezTalk, AgainstTheStandInWezAndTheOpponentTalkInTurnAndEachLineWaitsItsVoice) {
  sound_.lengths = {{"2wez01_spm10_00", 1000}, {"7str_provoke_00", 500}};
  Start(51);
  ASSERT_TRUE(RunTalk());
  EXPECT_EQ(LineIds(), (std::vector<std::string>{"2wez01_spm10_00", "2wez01_7str_spm10_00", "2wez01_spm10_01",
                                                 "7str_provoke_00", "7str_2wez01_spm10_01"}));
  ASSERT_EQ(lines_.size(), 5u);
  for (size_t i = 0; i < lines_.size(); ++i) EXPECT_EQ(lines_[i].slot, i < 3 ? 1 : 2) << i;
  // A line holds its state for its voice's length in 30 Hz frames plus 12;
  // a missing voice for 12.
  const int32_t gaps[4] = {lines_[1].frame - lines_[0].frame, lines_[2].frame - lines_[1].frame,
                           lines_[3].frame - lines_[2].frame, lines_[4].frame - lines_[3].frame};
  EXPECT_EQ(gaps[0] - gaps[1], 30) << "1000 ms";
  EXPECT_EQ(gaps[1], gaps[2]) << "missing voices";
  EXPECT_EQ(gaps[3] - gaps[1], 15) << "500 ms";
  EXPECT_EQ(gaps[1], 12 + 2) << "more than its wait, applied on the next frame";
  EXPECT_EQ(sound_.stoppedSides, std::vector<int32_t>{0}) << "its own side's voices stop first";
  EXPECT_EQ(Wez().talkLock, 1);
}

// After the talk the locked move is refused for the rest of the battle,
// round resets included; the next set-up lifts the lock.
TEST_F(WezTalk, AfterTheTalkTheEleventhSpecialMoveIsRefused) {
  Start(52);
  kxPlayerActionManager& m = Wez().GetActionManager();
  LockedBlow();
  ASSERT_TRUE(StepUntilAction(kLocked)) << "before the talk it starts";
  ASSERT_TRUE(StepUntilFree());
  ASSERT_TRUE(RunTalk());
  ASSERT_TRUE(StepUntilFree());
  Wez().ResetMoveState();
  Wez().ResetStatusForRound();
  LockedBlow();
  EXPECT_FALSE(StepUntilAction(kLocked));
  EXPECT_FALSE(m.RequestAction(kLocked, 0));
  Start(53);
  EXPECT_EQ(Wez().talkLock, 0);
  LockedBlow();
  EXPECT_TRUE(StepUntilAction(kLocked)) << "a new battle";
}

class WezTalkWithOpponent22 : public WezTalk {
 protected:
  WezTalkWithOpponent22() : WezTalk(22) {}
};

// The stand-in is character 22 here: its answer is its second line.
TEST_F(WezTalkWithOpponent22, TheAnswerOfCharacter22IsItsSecondLine) {
  Start(54, 22);
  ASSERT_TRUE(RunTalk());
  ASSERT_EQ(lines_.size(), 5u);
  EXPECT_EQ(lines_[3].id, "7str_provoke_01");
}

// The talk's taunt reaches the opponent's HUD, but not character 109's nor
// a time-stopped opponent's.
TEST_F(WezTalk, TheTauntReachesOnlyAnOpponentThatIsNot109AndNotTimeStopped) {
  struct Case {
    const char* what;
    int32_t enemy;
    bool stopped;
    int32_t notices;
  } const cases[] = {
      {"the stand-in", kStandIn, false, 1}, {"109", kZekId, false, 0}, {"time-stopped", kStandIn, true, 0}};
  uint32_t seed = 55;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(seed++, c.enemy);
    if (c.stopped) h_.Duel().GetTimeStopManager().BeginTimeStop(0);
    ASSERT_EQ(Enemy().IsTimeStopped(), c.stopped);
    kxMotionEventRecord e{};
    std::snprintf(e.text, sizeof e.text, "%s", "SP_PROVOKE");
    e.value = 1.5f;
    Wez().ExecMotionCommand(&e, nullptr);
    const kxUiBattleHud::ProvokeNotice notice = kxUiBattleHud::GetProvokeNotice(1);
    EXPECT_EQ(notice.count, c.notices);
    if (c.notices > 0) {
      EXPECT_EQ(notice.kind, kxPlayer_2_WEZ::kProvokeKind);
      EXPECT_FLOAT_EQ(notice.value, 1.5f);
    }
    if (c.stopped) h_.Duel().GetTimeStopManager().EndTimeStop(0);
  }
}

// Against character 109: three lines, its answer when its silence has
// passed, and its face cut-in shown while it answers.
class WezTalkWithHud : public WezTalk {
 protected:
  void SetUp() override {
    for (const GameDataFile& f : BuildBattleHudFiles()) ASSERT_TRUE(h_.Load().Write(f.path, f.bytes));
    for (const char* code : {"8zek", "7str", "2wez"})
      for (const GameDataFile& f : BuildBattleHudFighterFiles(code)) ASSERT_TRUE(h_.Load().Write(f.path, f.bytes));
    kxFramework::Get().uiManager = &ui_;
    kxGame::Get().owned.uiObjectList = &list_;
  }
  void TearDown() override {
    kxFramework::Get().sceneManager->ScenePopAll();
    kxFramework::Get().sceneManager->Update();
    kxGame::Get().owned.uiObjectList = nullptr;
    kxFramework::Get().uiManager = nullptr;
  }
  kxUiManager ui_;
  kxUiObjectList list_;
};

TEST_F(WezTalkWithHud, Against109ThreeLinesAreVoicedAndItsAnswerWaitsForItsSilence) {
  Start(61, kZekId);
  ASSERT_NE(StartBattleHud(), nullptr);
  kxUiBattleSituation* answering = kxUiBattleManager::GetSideSituation(1);
  ASSERT_NE(answering, nullptr);
  kxUiAnm* frame = answering->GetAnm(kxUiBattleSituation::kFaceFrame);
  ASSERT_NE(frame, nullptr);
  TalkCommand();
  ASSERT_TRUE(StepUntilAction(kTalk));
  auto* talk = IsKindOf<kxPlAct_2_WEZ_SPM10>(Wez().GetActionManager().GetCurrentAction());
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->specialOpponent, 1);
  int32_t etalkFrom = -1, etalkTo = -1, shownWhileAnswering = 0;
  for (int32_t i = 0; i < 1500 && Current() == kTalk; ++i) {
    Step();
    const bool inAnswer = talk->GetCurrentStateName() == kxPlAct_2_WEZ_SPM10::kETalk;
    if (inAnswer && etalkFrom < 0) etalkFrom = LogicFrame();
    if (!inAnswer && etalkFrom >= 0 && etalkTo < 0) {
      etalkTo = LogicFrame();
      EXPECT_EQ(frame->playToActive, 0) << "hidden when the answer's state ends";
    }
    if (inAnswer && frame->playToActive != 0 && frame->visible != 0) ++shownWhileAnswering;
  }
  ASSERT_NE(Current(), kTalk);
  EXPECT_GT(shownWhileAnswering, 0);
  EXPECT_EQ(LineIds(), (std::vector<std::string>{"2wez01_spm10_00", "8zek01_2wez01_spm10_01", "2wez01_provoke_08"}));
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[1].slot, 2) << "on the enemy's side";
  EXPECT_EQ(lines_[1].frame - etalkFrom, kTalkSilenceFrames) << "when the silence ends";
}

// ---- Lockstep

// A duel against the stand-in: the charge, the held crackers and their
// return, the cork and the talk.
std::vector<uint32_t> RunWezDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartWezDuel(h, seed, threaded, kStandIn);
  kxPlayer& p = h.Fighter(0);
  p.SetGauge(200.0f);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  const uint32_t heavy = p.GetInput().GetButtonMask(kHeavy);
  const uint32_t style = p.GetInput().GetButtonMask(kStyle);
  const std::vector<PadRow> rows = {
      // The charge.
      {0, kPadRight, {}},
      {1, kPadDown, {}},
      {2, kPadDown | kPadRight, {}},
      {3, kPadDown | kPadRight | light, {}},
      {5, 0, {}},
      // The crackers held with the style button until their return.
      {40, kPadDown, {}},
      {41, kPadDown | kPadLeft, {}},
      {42, kPadLeft, {}},
      {43, kPadLeft | style, {}},
      {44, style, {}},
      {110, 0, {}},
      // The cork.
      {140, kPadDown, {}},
      {141, kPadDown | kPadRight, {}},
      {142, kPadRight, {}},
      {143, kPadRight | medium, {}},
      {145, 0, {}},
      // The talk.
      {220, kPadDown, {}},
      {221, kPadDown | kPadLeft, {}},
      {222, kPadLeft, {}},
      {223, kPadLeft | heavy, {}},
      {225, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 900; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  Skills().DeleteAllSkills();
  return sums;
}

TEST(WezLockstep, HeldThrowsCorkAndTalkReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  RecordingSound sound;
  const DuelFighterData data = WezData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunWezDuel(h, 92, false);
  const std::vector<uint32_t> threaded = RunWezDuel(h, 92, true);
  const std::vector<uint32_t> again = RunWezDuel(h, 92, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace wezfighter
