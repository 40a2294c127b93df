// The invisible-style fighter of id 101 as the battle makes it: through its
// factory slot from its generated files, facing the stand-in on the duel
// harness. The style's body swap and its once-only switches, the opacity
// cycle and its hold under a motion's own opacity, the countdown mark's
// count, radius, hold during directions, blow and clearing, the request
// check while it runs, the style movement moves' gauge rule, the back
// jump's landing stiffness, special move 17's computer rolls and the
// reaction its hits tell it, and a duel replayed bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "actionduel.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart5_player/quy/actioncommand/kxplact_h_hhh.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_land.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/kxpart5_player/quy/kxplayer_h_hhh.h"
#include "battle/player/kxplayer/action/kxplayeractionid.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "cmn/kxgame.h"
#include "duelharness.h"
#include "effectfixture.h"
#include "kxgameobject.h"
#include "memory/zokxmemory.h"
#include "quyfighterbuilder.h"
#include "sound/kxsndevent.h"
#include "sound/kxsndsys.h"
#include "battle/player/kxplayercombo.h"
#include "rosterduel.h"

namespace quyfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
// The standing pose every generated body has.
constexpr int32_t kStandAnm = 41;
using Quy = kxPlayer_H_HHH;

DuelFighterData QuyData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kQuyFighterId};
  data.standInId = kStandIn;
  data.stageWorld = true;
  return data;
}

kxMotionEventRecord Command(const char* name, int32_t a0 = 0, float value = 0.0f) {
  kxMotionEventRecord e;
  std::memset(&e, 0, sizeof e);
  std::strncpy(e.text, name, sizeof e.text - 1);
  e.a0 = a0;
  e.value = value;
  return e;
}

// The sounds the fighter plays at its place, in order.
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
  int32_t PlayAt(int32_t id, const zokxVector3&, const void*, int32_t, int32_t) override {
    played.push_back(id);
    return -1;
  }
  int32_t Count(int32_t id) const { return static_cast<int32_t>(std::count(played.begin(), played.end(), id)); }
  std::vector<int32_t> played;

 private:
  kxSndSys* previous_;
};

// The sound events' reads of one character: the events read the owner of
// every animation that arms them. The reads are counted and refused (the
// events then stop there), the previous reader comes back at the end.
class SoundEventReads {
 public:
  explicit SoundEventReads(const kxCharacterBase* watched) : previous_(kxSndEventManager::OwnerReader()) {
    if (GetSndEventManager() == nullptr) created_ = kxSndEventManager::Create() != nullptr;
    watched_ = watched;
    count_ = 0;
    kxSndEventOwnerReader reader;
    reader.view = &View;
    kxSndEventManager::SetOwnerReader(reader);
  }
  ~SoundEventReads() {
    kxSndEventManager::SetOwnerReader(previous_);
    if (created_) kxSndEventManager::Destroy();
    watched_ = nullptr;
  }
  SoundEventReads(const SoundEventReads&) = delete;
  SoundEventReads& operator=(const SoundEventReads&) = delete;
  static int32_t Count() { return count_; }
  static void Clear() { count_ = 0; }

 private:
  static bool View(const void* owner, kxSndEventOwnerView*) {
    if (owner == watched_) ++count_;
    return false;
  }
  static inline const kxCharacterBase* watched_ = nullptr;
  static inline int32_t count_ = 0;
  kxSndEventOwnerReader previous_;
  bool created_ = false;
};

// The effect engine for a test, with the common dust (effect 43) counted
// as the engine makes it.
class CountedEffects {
 public:
  CountedEffects() : table_(StillEffectFactories(), StillEffectFactories() + kStillEffectIds) {
    table_[kxPlayer::GetCommonEffectId(0)] = &MakeDust;
    dust_ = 0;
    effects_.emplace(table_.data(), kStillEffectIds);
  }
  static int32_t Dust() { return dust_; }

 private:
  static zokxEffect* MakeDust() {
    ++dust_;
    return ZOKX_NEW StillEffect();
  }
  static inline int32_t dust_ = 0;
  std::vector<zokxEffectManager::Factory> table_;
  std::optional<ScopedEffectManager> effects_;
};

class QuyFighter : public ::testing::Test {
 public:
  QuyFighter() : data_(QuyData()), h_(60, &data_) {}

  void StartDuel(uint32_t seed) {
    rosterduel::StartFacingDuel(h_, kQuyFighterId, kStandIn, seed, false);
    h_.Duel().GetJudge().SetActive();
    h_.Step();
  }
  Quy& Fighter() { return static_cast<Quy&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  void Run(const char* name, int32_t a0 = 0, float value = 0.0f) {
    const kxMotionEventRecord e = Command(name, a0, value);
    Fighter().ExecMotionCommand(&e, nullptr);
  }
  // The opponent `distance` away along the line between them, until the
  // next step puts the harness's sides back.
  void Place(float distance) {
    const zokxVector3& p = Fighter().GetPositionRef();
    const zokxVector3& q = Enemy().GetPositionRef();
    zokxVector3 d(q.x - p.x, q.y - p.y, 0.0f);
    const float length = d.Length();
    d = length > 0.0f ? zokxVector3(d.x / length, d.y / length, 0.0f) : zokxVector3(1.0f, 0.0f, 0.0f);
    Enemy().SetPosition(zokxVector3(p.x + d.x * distance, p.y + d.y * distance, q.z));
  }
  float FlashValue() { return Fighter().GetColorFlashes().GetEntry(1).value; }
  // Steps until the countdown has counted `count` frames (or 400 steps).
  void StepToCount(int32_t count) {
    for (int32_t i = 0; i < 400 && Fighter().countdownCount < count && Fighter().countdownActive != 0; ++i) h_.Step();
  }

  rosterduel::HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(QuyFighter, TheStyleSwapsTheBodyOnceAndOffKeepsOrPlaysTheReappearanceByItsArgument) {
  StartDuel(1);
  Quy& quy = Fighter();
  EXPECT_STREQ(quy.GetTypeInfo()->name, "kxPlayer_H_HHH");
  ASSERT_NE(quy.GetModel(), nullptr);
  EXPECT_FLOAT_EQ(quy.successTime, static_cast<float>(kQuySuccessTime)) << "the constants from the data";
  EXPECT_FLOAT_EQ(quy.countDownAreaRadius, static_cast<float>(kQuyAreaRadius));

  // Off while off reloads nothing.
  const kxGameObjDraw* own = quy.GetModel();
  quy.StyleOff(1, 1);
  EXPECT_EQ(quy.GetModel(), own);
  EXPECT_EQ(FlashValue(), 0.0f);

  // On swaps the body, keeping the animation frame and the enabled attack
  // shapes; on again changes nothing.
  quy.GetBodyShapes().Enable(0);
  const int32_t anm = quy.GetCurrentAnmId();
  const uint32_t time = quy.GetCurrentAnmTime();
  Run("STYLE_ON");
  const kxGameObjDraw* style = quy.GetModel();
  EXPECT_NE(style, own);
  EXPECT_EQ(quy.styleOn, 1);
  EXPECT_EQ(quy.opacityPhase, 3);
  EXPECT_EQ(quy.GetCurrentAnmId(), anm);
  EXPECT_EQ(quy.GetCurrentAnmTime(), time);
  EXPECT_TRUE(quy.GetBodyShapes().IsEnabled(0));
  uint32_t flags = 0;
  quy.GetConditionFlags(&flags);
  EXPECT_NE(flags & Quy::kInvisibleFlag, 0u);
  Run("STYLE_ON");
  EXPECT_EQ(quy.GetModel(), style);

  struct Case {
    int32_t argument;
    bool flash;
    int32_t camouflageAfter;
  };
  const Case cases[] = {{1, false, 1}, {0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "STYLE_OFF " << c.argument);
    quy.GetColorFlashes().ClearEntry(1);
    Run("STYLE_ON");
    quy.camouflageShown = 1;
    Run("STYLE_OFF", c.argument);
    EXPECT_EQ(quy.styleOn, 0);
    EXPECT_EQ(quy.opacityPhase, -1);
    EXPECT_FLOAT_EQ(quy.GetModelOpacity(), 1.0f);
    EXPECT_EQ(FlashValue() > 0.0f, c.flash);
    EXPECT_EQ(quy.camouflageShown, c.camouflageAfter);
  }
}

// The body swap restarts the animation on the new body without arming its
// sound events again (they played when the animation began); an animation
// the fighter starts arms them.
TEST_F(QuyFighter, TheBodySwapArmsNoSoundEventsOfTheAnimationItCarriesOver) {
  StartDuel(11);
  Quy& quy = Fighter();
  SoundEventReads reads(&quy);
  struct Case {
    const char* what;
    void (*act)(Quy&);
    int32_t reads;
  };
  const Case cases[] = {
      {"an animation started", [](Quy& q) { q.SetAnm(kStandAnm, 1.0f, -1, 0, 1, 0, 0); }, 1},
      {"the style's body swap", [](Quy& q) { q.StyleOn(); }, 0},
      {"the swap back", [](Quy& q) { q.StyleOff(0, 0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const kxGameObjDraw* before = quy.GetModel();
    SoundEventReads::Clear();
    c.act(quy);
    EXPECT_EQ(SoundEventReads::Count(), c.reads);
    if (c.reads == 0) {
      EXPECT_NE(quy.GetModel(), before) << "the body was swapped";
    }
    EXPECT_EQ(quy.bodySwapSoundLock, 0) << "the lock lasts only while the swap runs";
  }
}

TEST_F(QuyFighter, TheOpacityPulsesOverTwoSecondsAndHoldsUnderAMotionsOwnOpacity) {
  StartDuel(2);
  Quy& quy = Fighter();
  Run("STYLE_ON");
  // After n steps the model shows cycle frame n - 1.
  std::vector<float> opacity;
  for (int32_t i = 0; i < 120; ++i) {
    h_.Step();
    opacity.push_back(quy.GetModelOpacity());
  }
  struct Case {
    int32_t frame;
    float expected;
  };
  const Case cases[] = {{0, 1.0f},    {39, 1.0f},   {40, 1.0f}, {48, 0.5f}, {54, 0.125f},
                        {56, 0.001f}, {63, 0.001f}, {72, 0.5f}, {80, 1.0f}, {119, 1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(opacity[c.frame], c.expected, 1e-4f) << "cycle frame " << c.frame;

  // A motion's opacity holds the cycle where it stands; its reset resumes it.
  for (int32_t i = 0; i < 50; ++i) h_.Step();
  const int32_t stood = quy.opacityFrame;
  kxMotionEventRecord set = Command("");
  set.value = 0.5f;
  quy.OnME_OPACITY_SET(&set, nullptr);
  for (int32_t i = 0; i < 10; ++i) h_.Step();
  EXPECT_EQ(quy.opacityFrame, stood);
  EXPECT_FLOAT_EQ(quy.GetModelOpacity(), 0.5f);
  EXPECT_FLOAT_EQ(quy.motionOpacity, 0.5f);
  kxMotionEventRecord reset = Command("");
  quy.OnME_OPACITY_RESET(&reset, nullptr);
  h_.Step();
  EXPECT_EQ(quy.opacityFrame, (stood + 1) % 120);
}

// The six style effects show with the body; under a motion's own opacity
// they hide, after its reset they show again; the style's end plays the
// camouflage effect unless told not to.
TEST_F(QuyFighter, TheStyleEffectsHideUnderAMotionsOwnOpacityAndShowAfterItsReset) {
  CountedEffects effects;
  StartDuel(12);
  Quy& quy = Fighter();
  Run("STYLE_ON");
  h_.Step();
  const char* const names[] = {"INVISBLE_T0",         "INVISBLE_NECK",   "INVISBLE_UPPERARM_L",
                               "INVISBLE_UPPERARM_R", "INVISBLE_KNEE_L", "INVISBLE_KNEE_R"};
  auto hidden = [&](const char* name) {
    const int32_t handle = quy.GetEffects()->FindHandle(name);
    return zokxEffectManager::GetInstance()->IsHidden(handle);
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(quy.GetEffects()->IsPlaying(name));
    EXPECT_FALSE(hidden(name));
  }
  kxMotionEventRecord set = Command("");
  set.value = 0.5f;
  quy.OnME_OPACITY_SET(&set, nullptr);
  h_.Step();
  for (const char* name : names) EXPECT_TRUE(hidden(name)) << name << " under the motion's opacity";
  kxMotionEventRecord reset = Command("");
  quy.OnME_OPACITY_RESET(&reset, nullptr);
  h_.Step();
  for (const char* name : names) EXPECT_FALSE(hidden(name)) << name << " after the reset";
  // "STYLE_OFF" with an argument ends the style without the camouflage
  // effect; without one the camouflage plays.
  Run("STYLE_OFF", 1);
  for (const char* name : names) EXPECT_FALSE(quy.GetEffects()->IsPlaying(name)) << name << " after the style";
  EXPECT_FALSE(quy.GetEffects()->IsPlaying("CAMOUFLA"));
  Run("STYLE_ON");
  Run("STYLE_OFF");
  EXPECT_TRUE(quy.GetEffects()->IsPlaying("CAMOUFLA"));
}

TEST_F(QuyFighter, TheCountdownCountsInRangeRestartsOutsideAndBlowsTheOpponentAway) {
  StartDuel(3);
  Quy& quy = Fighter();
  kxHealthManager* health = Enemy().GetHealthManager();
  ASSERT_NE(health, nullptr);
  RecordingSound sound;
  Run("COUNTDOWN_STR");
  EXPECT_EQ(quy.countdownActive, 1);
  StepToCount(10);
  EXPECT_TRUE(health->IsConditionActive(Quy::kMarkCondition)) << "the mark on the opponent";
  EXPECT_GE(quy.countdownCount, 10);

  StepToCount(30);
  EXPECT_EQ(sound.Count(Quy::kTickSound), 1) << "the tick at 24";
  // Out of the mark's reach (a mark of a reach shorter than the distance
  // between them) the count starts again.
  auto remark = [&](float reach) {
    health->EndAll(Quy::kMarkCondition);
    kxHealthRequest request;
    request.conditionId = Quy::kMarkCondition;
    request.args[0] = reach;
    health->Add(request);
  };
  remark(quy.GetEnemyDistance(1) * 0.5f);
  for (int32_t i = 0; i < 6; ++i) h_.Step();
  EXPECT_EQ(quy.countdownCount, 0);
  EXPECT_EQ(quy.countdownActive, 1);

  // Only special move 10 may be asked for while it runs.
  struct Request {
    int32_t id;
    bool allowed;
  };
  for (const Request& r :
       {Request{kQuyMarkEnd, true}, Request{kQuyCountdown, false}, Request{49, false}, Request{kQuyStepDash, false}}) {
    const kxPlayerActionRequest pending{}, request{r.id, 14, -1};
    EXPECT_EQ(quy.CanChangeAction(pending, request), r.allowed) << "action " << r.id;
  }
  const kxPlayerActionRequest pending{}, fall{11, 0, -1};
  EXPECT_TRUE(quy.CanChangeAction(pending, fall)) << "the battle's own changes pass";

  // Back in range the blow comes at the count of "successTime".
  remark(static_cast<float>(kQuyAreaRadius));
  const float life = Enemy().GetLife();
  StepToCount(kQuySuccessTime - 1);
  EXPECT_EQ(quy.countdownCount, kQuySuccessTime - 1);
  EXPECT_EQ(sound.Count(Quy::kTickSound), 3) << "24 again and 48 after the restart";
  EXPECT_FLOAT_EQ(Enemy().GetLife(), life);
  for (int32_t i = 0; i < 2 && quy.countdownActive != 0; ++i) h_.Step();
  EXPECT_EQ(quy.countdownActive, 0) << "the mark ended with its blow";
  EXPECT_EQ(quy.countdownCount, 0);
  for (int32_t i = 0; i < 20; ++i) h_.Step();
  EXPECT_LT(Enemy().GetLife(), life);
  EXPECT_FALSE(health->IsConditionActive(Quy::kMarkCondition));
}

TEST_F(QuyFighter, TheMarkEndsByTheEndCommandTheRoundReviveAndItsOwnSidesTimeStop) {
  StartDuel(4);
  Quy& quy = Fighter();
  kxHealthManager* health = Enemy().GetHealthManager();
  struct Case {
    const char* what;
    void (*end)(QuyFighter*);
  };
  const Case cases[] = {
      {"COUNTDOWN_ED", [](QuyFighter* t) { t->Run("COUNTDOWN_ED"); }},
      {"a stage gimmick", [](QuyFighter* t) { t->Fighter().Interrupt(); }},
      {"a hit into a reaction", [](QuyFighter* t) { t->h_.ScriptAttack(1, DuelHarness::ScriptedAttack{}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run("COUNTDOWN_STR");
    for (int32_t i = 0; i < 6; ++i) h_.Step();
    ASSERT_TRUE(health->IsConditionActive(Quy::kMarkCondition));
    c.end(this);
    for (int32_t i = 0; i < 4; ++i) h_.Step();
    EXPECT_EQ(quy.countdownActive, 0);
    EXPECT_EQ(quy.countdownCount, 0);
    EXPECT_EQ(health->GetCount(Quy::kMarkCondition), 0) << "every instance of the mark ended";
  }
  // A purge that took the mark off puts it back only while it runs.
  quy.RestoreCountdown();
  h_.Step();
  EXPECT_FALSE(health->IsConditionActive(Quy::kMarkCondition));
}

// The own side's time stop (the opponent stopping time) ends the mark; the
// fighter's own stop leaves it running.
TEST_F(QuyFighter, TheOwnSidesTimeStopEndsTheMark) {
  struct Case {
    const char* what;
    int32_t stopper;
    bool ends;
  };
  const Case cases[] = {{"the opponent stops time", 1, true}, {"the fighter stops time", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(7);
    Quy& quy = Fighter();
    kxDuelTimeStopManager& stops = h_.Duel().GetTimeStopManager();
    stops.Setup();
    Run("COUNTDOWN_STR");
    h_.Step();
    ASSERT_NE(quy.countdownActive, 0);
    stops.BeginTimeStop(c.stopper, 1, kxDuelTimeStopManager::kPlane00);
    h_.Step();
    h_.Step();
    EXPECT_EQ(quy.countdownActive != 0, !c.ends);
    EXPECT_EQ(Enemy().GetHealthManager()->IsConditionActive(Quy::kMarkCondition), !c.ends);
    stops.EndTimeStop(c.stopper);
    h_.Step();
  }
}

// An effect that follows the fighter's body while the mark runs: the own
// side's time stop lets it go with the mark; the fighter's own stop keeps it.
TEST_F(QuyFighter, TheOwnSidesTimeStopReleasesTheEffectsOnTheMarksAnimation) {
  CountedEffects effects;
  struct Case {
    const char* what;
    int32_t stopper;
    uint32_t left;
  };
  const Case cases[] = {{"the opponent stops time", 1, 0u}, {"the fighter stops time", 0, 1u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(13);
    Quy& quy = Fighter();
    kxDuelTimeStopManager& stops = h_.Duel().GetTimeStopManager();
    stops.Setup();
    Run("COUNTDOWN_STR");
    h_.Step();
    ASSERT_NE(quy.countdownActive, 0);
    ASSERT_GE(quy.GetEffects()->PlayOnCoord(kxPlayer::GetCommonEffectId(1), "MARK", "t0", nullptr, 1, 0, nullptr, -1),
              0);
    quy.GetEffects()->Update();
    const kxAnmMirror& anm = quy.GetModel()->GetMainPlayer();
    ASSERT_EQ(anm.GetEffectCount(), 1u) << "the effect follows the body";
    stops.BeginTimeStop(c.stopper, 1, kxDuelTimeStopManager::kPlane00);
    h_.Step();
    h_.Step();
    EXPECT_EQ(quy.GetModel()->GetMainPlayer().GetEffectCount(), c.left);
    stops.EndTimeStop(c.stopper);
    h_.Step();
    quy.GetEffects()->StopAll(0);
  }
}

TEST_F(QuyFighter, WithoutAnOpponentTheCountdownCommandsSendNothingAndFailNothing) {
  StartDuel(5);
  Quy& quy = Fighter();
  quy.SetEnemy(nullptr);
  quy.successTime = 0.0f;
  Run("COUNTDOWN_STR");
  EXPECT_EQ(quy.countdownActive, 1);
  quy.UpdateCountdown();
  EXPECT_EQ(quy.countdownActive, 0) << "no opponent ends the mark at its blow";
  quy.RestoreCountdown();
  Run("COUNTDOWN_ED");
  Run("NEEDLE");
  zokxVector<uint32_t> keys;
  quy.EvalCpuCondition(&keys);
  EXPECT_TRUE(rosterduel::HasKey(keys, "EC_VISIBLE_ON"));
  EXPECT_FALSE(rosterduel::HasKey(keys, "EC_EN_IRON_DEFICIENCY"));
}

TEST_F(QuyFighter, TheStyleMovesCostGaugeOnlyOutOfANormalAttackOrMove) {
  StartDuel(6);
  Quy& quy = Fighter();
  kxPlayerActionManager& m = quy.GetActionManager();
  auto* dash = IsKindOf<kxPlAct_H_HHH_StyleStepDash>(m.GetAction(kQuyStepDash));
  ASSERT_NE(dash, nullptr) << "the step dash from the data";
  ASSERT_NE(IsKindOf<kxPlAct_H_HHH_StyleBackStepDash>(m.GetAction(kQuyBackStepDash)), nullptr);
  ASSERT_NE(IsKindOf<kxPlAct_H_HHH_StyleJump>(m.GetAction(kQuyStyleJump)), nullptr);
  ASSERT_NE(IsKindOf<kxPlAct_H_HHH_SPM17>(m.GetAction(kQuyCountdown)), nullptr);
  ASSERT_NE(IsKindOf<kxPlAct_H_HHH_Style>(m.GetAction(112)), nullptr);
  struct Case {
    const char* what;
    int32_t previous;
    float gauge, spent;
    bool flash;
  };
  const Case cases[] = {
      {"from neutral", kPlActNut, 100.0f, 0.0f, false},
      {"out of a normal move", 52, 100.0f, 50.0f, true},
      {"out of a normal attack", 49, 100.0f, 50.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSound sound;
    quy.GetColorFlashes().ClearEntry(1);
    quy.SetGauge(c.gauge);
    ASSERT_TRUE(dash->CanStart(c.previous));
    dash->Begin(c.previous, m.GetAction(c.previous));
    EXPECT_FLOAT_EQ(quy.GetGauge(), c.gauge - c.spent);
    EXPECT_EQ(quy.GetColorFlashes().GetEntry(1).value > 0.0f, c.flash);
    EXPECT_EQ(sound.Count(kxPlAct_H_HHH_StyleMove::kFlashSound), c.flash ? 1 : 0);
    dash->End(kPlActNut, m.GetAction(kPlActNut));
  }
  // The cost the start test asks is the one of the last start.
  quy.SetGauge(49.0f);
  EXPECT_FALSE(dash->CanStart(52));
  EXPECT_TRUE(dash->CanStart(kPlActNut));
  quy.styleOn = 1;
  EXPECT_FALSE(dash->CanStart(kPlActNut)) << "not while the style is on";
  quy.styleOn = 0;
  quy.SetGroundState(kxCharacterBase::kInAir);
  EXPECT_FALSE(dash->CanStart(kPlActNut)) << "not in the air";
}

TEST_F(QuyFighter, ABackStyleJumpSetsTheLandingStiffnessAndAForwardOneLeavesIt) {
  StartDuel(7);
  Quy& quy = Fighter();
  kxPlayerActionManager& m = quy.GetActionManager();
  auto* jump = IsKindOf<kxPlAct_H_HHH_StyleJump>(m.GetAction(kQuyStyleJump));
  ASSERT_NE(jump, nullptr);
  struct Case {
    int32_t direction;
    int32_t expected;
  };
  for (const Case& c : {Case{1, kQuyBackJumpLandStiff}, Case{0, 77}}) {
    SCOPED_TRACE(testing::Message() << "jumpDir " << c.direction);
    jump->jumpDirection = c.direction;
    quy.backJumpLandStiff = 77;
    jump->Begin(kPlActNut, m.GetAction(kPlActNut));
    jump->End(12, m.GetAction(12));
    EXPECT_EQ(quy.backJumpLandStiff, c.expected);
  }
}

// The style jump's start raises the dust on the floor under its "trall";
// the style step dash raises none.
TEST_F(QuyFighter, TheStyleJumpRaisesDustFromTheFloorUnderItsTrall) {
  CountedEffects effects;
  StartDuel(14);
  Quy& quy = Fighter();
  kxPlayerActionManager& m = quy.GetActionManager();
  struct Case {
    const char* what;
    int32_t move;
    int32_t dust;
  };
  const Case cases[] = {{"the style jump", kQuyStyleJump, 1}, {"the style step dash", kQuyStepDash, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kxPlayerActionCommand* move = m.GetAction(c.move);
    ASSERT_NE(move, nullptr);
    const int32_t before = CountedEffects::Dust();
    move->Begin(kPlActNut, m.GetAction(kPlActNut));
    quy.GetEffects()->Update();
    EXPECT_EQ(CountedEffects::Dust() - before, c.dust);
    move->End(kPlActNut, m.GetAction(kPlActNut));
    quy.GetEffects()->StopAll(0);
  }
}

// A style back jump lands stiff, yet its landing plays at its animation's
// normal speed (the jump flags it in its End); the same stiff landing
// entered otherwise slows its middle.
TEST_F(QuyFighter, TheStyleJumpsLandingKeepsItsNormalSpeed) {
  struct Case {
    const char* what;
    bool byJump;
    bool slows;
  };
  const Case cases[] = {{"after the style back jump", true, false}, {"a landing of its own", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(8);
    Quy& quy = Fighter();
    kxPlayerActionManager& m = quy.GetActionManager();
    if (c.byJump) {
      auto* jump = IsKindOf<kxPlAct_H_HHH_StyleJump>(m.GetAction(kQuyStyleJump));
      ASSERT_NE(jump, nullptr);
      jump->jumpDirection = 1;
      ASSERT_TRUE(m.RequestAction(kQuyStyleJump, 0));
      m.ApplyRequest();
      ASSERT_EQ(m.GetCurrentId(), kQuyStyleJump);
      for (int32_t i = 0; i < 300 && m.GetCurrentId() != 12; ++i) h_.Step();
    } else {
      // A fall from above the floor into the same stiffness.
      quy.backJumpLandStiff = kQuyBackJumpLandStiff;
      const zokxVector3 at = quy.GetPositionRef();
      quy.SetPosition(zokxVector3(at.x, at.y, at.z + 150.0f));
      quy.SetGroundState(kxCharacterBase::kInAir);
      ASSERT_TRUE(m.RequestActionNow(11, 0));
      for (int32_t i = 0; i < 300 && m.GetCurrentId() != 12; ++i) h_.Step();
    }
    ASSERT_EQ(m.GetCurrentId(), 12);
    auto* land = IsKindOf<kxPlAct_Land>(m.GetCurrentAction());
    ASSERT_NE(land, nullptr);
    EXPECT_LT(land->rate, 1.0f) << "a stiff landing";
    float slowest = quy.GetAnmSpeedRate();
    for (int32_t i = 0; i < 30 && m.GetCurrentId() == 12; ++i) {
      h_.Step();
      slowest = std::min(slowest, quy.GetAnmSpeedRate());
    }
    if (c.slows) {
      EXPECT_LT(slowest, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(slowest, 1.0f);
    }
  }
}

// Special move 17 in place of the generated one, keeping the motion event
// kinds the fighter's hits send it.
class Move17Events : public kxPlAct_SpecialMove {
 public:
  using kxPlAct_SpecialMove::kxPlAct_SpecialMove;
  bool IsExecutable(int32_t) override { return true; }
  bool OnMotionEvent(int32_t kind, int32_t parameter) override {
    kinds.push_back(kind);
    return kxPlAct_SpecialMove::OnMotionEvent(kind, parameter);
  }
  std::vector<int32_t> kinds;
};

// A hit of special move 17 tells the move the opponent's own reaction:
// 26 when the opponent, in a combo of its own, receives the attack on its
// armour, 24 when its hit-count word lets it react to the hit as to an
// item; a plain opponent, in its combo or with its hit-count word set but
// without such a reaction, gives 0.
TEST_F(QuyFighter, SpecialMoveSeventeensHitsTellTheMoveTheOpponentsOwnReaction) {
  constexpr int32_t kActSpm17 = 83, kCombo = 26, kItem = 24;
  struct Case {
    const char* what;
    bool inCombo;  // the opponent's combo runs: its blow lands before
    int32_t armour;
    int32_t hitCount;
    int32_t kind;
  } const cases[] = {
      {"a plain blow", false, 0, 0, 0},
      {"a blow into the opponent's combo", true, 0, 0, 0},
      {"a blow into the opponent's combo on armour", true, 1, 0, kCombo},
      {"a blow on armour", false, 1, 0, 0},
      {"a blow, hit-count word set", false, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartDuel(61);
    Quy& quy = Fighter();
    auto* move = quy.AddAction<Move17Events>(kActSpm17, "Spm17", 6);
    ASSERT_NE(move, nullptr);
    if (c.inCombo) {
      rosterduel::LandBlowInDamageSteps(Enemy(), quy, 10.0f);
      rosterduel::FinishDuelFrame();
      // The blow opened the opponent's combo.
      Enemy().GetCombo()->AddDirect(1);
      ASSERT_GT(Enemy().GetComboCount(), 0);
    }
    Enemy().SetSuperArmor(c.armour);
    Enemy().SetHitCount(c.hitCount);
    ASSERT_TRUE(quy.GetActionManager().RequestActionEx(kActSpm17, 6, true, false, 0, -1));
    quy.GetActionManager().ApplyRequest();
    ASSERT_EQ(quy.GetActionManager().GetCurrentId(), kActSpm17);
    move->kinds.clear();
    rosterduel::LandBlowInDamageSteps(quy, Enemy(), 10.0f);
    const auto sent = [&](int32_t kind) { return std::count(move->kinds.begin(), move->kinds.end(), kind); };
    EXPECT_GE(sent(c.kind), 1) << "kind " << c.kind;
    EXPECT_EQ(sent(kCombo), c.kind == kCombo ? 1 : 0);
    // A hit on armour has its own event of kind 24 from the hit processing.
    if (c.armour == 0) {
      EXPECT_EQ(sent(kItem), 0);
    }
    rosterduel::FinishDuelFrame();
    Enemy().SetSuperArmor(0);
    Enemy().SetHitCount(0);
  }
}

TEST_F(QuyFighter, TheComputersGiveUpRatesFollowTheDistanceBand) {
  Quy* quy = nullptr;
  {
    rosterduel::StartNumberedDuel(h_, kQuyFighterId, kStandIn, 8, false, 1u);
    h_.Duel().GetJudge().BeginRound();
    h_.Duel().GetJudge().SetActive();
    h_.Step();
    quy = static_cast<Quy*>(&h_.Fighter(0));
  }
  auto* move = IsKindOf<kxPlAct_H_HHH_SPM17>(quy->GetActionManager().GetAction(kQuyCountdown));
  ASSERT_NE(move, nullptr);
  float nearLimit = 0.0f, farLimit = 0.0f;
  ASSERT_TRUE(quy->GetCpuDistanceLimits(&nearLimit, &farLimit)) << "the computer drives side 0";
  ASSERT_LT(nearLimit, farLimit);
  // The pattern's rates by band: near none (the mark is never given up
  // there), middle and far the data's.
  struct Case {
    float distance;
    int32_t rate, counter;
  };
  const Case cases[] = {{nearLimit * 0.5f, 0, 0}, {(nearLimit + farLimit) * 0.5f, 20, 30}, {farLimit + 100.0f, 40, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance);
    Place(c.distance);
    int32_t rate = -1, counter = -1;
    ASSERT_TRUE(move->GetAbandonRates(&rate, &counter));
    EXPECT_EQ(rate, c.rate);
    EXPECT_EQ(counter, c.counter);
  }
}

// The computer's hold of special move 17: its give-up rate is rolled with
// the fighter's generator on the move's frames 0, 30, 60 ... only, so a
// hold given up in the middle band ends on one of those frames; in the near
// band (rate 0) it is never given up and lasts as long as the mark.
TEST_F(QuyFighter, TheComputersHoldOfTheCountdownRollsEveryThirtyFramesAndRateZeroHolds) {
  struct Case {
    const char* name;
    bool near;
  } const cases[] = {{"near band, rate 0", true}, {"middle band, rate 20", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t early = 0;
    for (uint32_t seed = 21; seed < 24; ++seed) {
      SCOPED_TRACE(seed);
      rosterduel::StartNumberedDuel(h_, kQuyFighterId, kStandIn, seed, false, 1u);
      h_.Duel().GetJudge().BeginRound();
      h_.Duel().GetJudge().SetActive();
      h_.Step();
      Quy& quy = Fighter();
      float nearLimit = 0.0f, farLimit = 0.0f;
      ASSERT_TRUE(quy.GetCpuDistanceLimits(&nearLimit, &farLimit));
      const float distance = c.near ? nearLimit * 0.5f : (nearLimit + farLimit) * 0.5f;
      kxPlayerActionManager& m = quy.GetActionManager();
      Place(distance);
      m.RequestAction(kQuyCountdown, 5);
      m.ApplyRequest();
      ASSERT_EQ(m.GetCurrentId(), kQuyCountdown);
      auto* move = IsKindOf<kxPlAct_H_HHH_SPM17>(m.GetCurrentAction());
      ASSERT_NE(move, nullptr);
      // The frame the hold ends (its end part begins) and whether the mark
      // still ran then.
      int32_t lastFrame = -1, markOnAtEnd = 0;
      for (int32_t i = 0; i < 600 && m.GetCurrentId() == kQuyCountdown; ++i) {
        const int32_t frame = m.GetFrameCounter().wholeFrames;
        const bool mark = quy.countdownActive != 0;
        Place(distance);
        h_.Step();
        if (lastFrame < 0 && m.GetCurrentId() == kQuyCountdown &&
            std::strcmp(move->GetCurrentStateName().c_str(), kxPlAct_H_HHH_SPM17::kStateEnd) == 0) {
          lastFrame = frame;
          markOnAtEnd = mark && quy.countdownActive != 0;
        }
      }
      ASSERT_NE(m.GetCurrentId(), kQuyCountdown) << "the move ended";
      if (markOnAtEnd != 0) {
        // Let go while the mark still ran: by a roll, whose end part comes
        // in on the update after it.
        EXPECT_FALSE(c.near) << "given up at frame " << lastFrame;
        EXPECT_LE(lastFrame % kxPlAct_H_HHH_SPM17::kRollInterval, 1) << "given up at frame " << lastFrame;
        EXPECT_GE(lastFrame, kxPlAct_H_HHH_SPM17::kRollInterval) << "the roll of frame 0 comes before the hold";
        ++early;
      }
    }
    if (!c.near) {
      EXPECT_GT(early, 0) << "a rate of 20 gives up some holds";
    }
  }
}

std::vector<uint32_t> RunQuyDuel(DuelHarness& h, bool threaded, bool* styled, bool* counted) {
  rosterduel::StartFacingDuel(h, kQuyFighterId, kStandIn, 101, threaded);
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  kxPlayer& quy = h.Fighter(0);
  const uint32_t light = quy.GetInput().GetButtonMask(5), style = quy.GetInput().GetButtonMask(9);
  h.Pads().SetFrames(0, MakePadFrames({{4, style, {}},
                                       {8, 0, {}},
                                       {120, kPadDown, {}},
                                       {121, kPadDown | kPadRight, {}},
                                       {122, kPadRight, {}},
                                       {123, kPadRight | light, {}},
                                       {220, 0, {}}},
                                      40));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 360; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
    const Quy& q = static_cast<const Quy&>(quy);
    if (q.styleOn != 0) *styled = true;
    if (q.countdownCount > 0) *counted = true;
  }
  return sums;
}

TEST(QuyLockstep, TheStyleAndTheCountdownReplayBitForBitInlineAndThreaded) {
  rosterduel::HealthConditions conditions;
  DuelFighterData data = QuyData();
  data.stageWorld = true;
  DuelHarness h(60, &data);
  bool styled = false, counted = false, unused = false;
  const std::vector<uint32_t> inlined = RunQuyDuel(h, false, &styled, &counted);
  const std::vector<uint32_t> threaded = RunQuyDuel(h, true, &unused, &unused);
  const std::vector<uint32_t> again = RunQuyDuel(h, false, &unused, &unused);
  EXPECT_TRUE(styled) << "the style button put the style on";
  EXPECT_TRUE(counted) << "the countdown move counted";
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace quyfighter
