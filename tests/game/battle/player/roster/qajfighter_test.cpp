// The burn fighter of id 18 as the battle makes it: through its factory
// slot from its generated files (motion rows with their motion commands,
// constants, special moves, accessory), facing the stand-in on the duel
// harness's floor. Its modes entered by pad scripts, the burn they place on
// the opponent and its damage by distance, its provoke and mode blow, its
// computer's keys, and the duel replayed bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/player/damage/kxplayerdamageexpression.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart2_player/qaj/actioncommand/kxplact_2_qaj_mode.h"
#include "battle/player/kxpart2_player/qaj/kxplayer_2_qaj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "constparambuilder.h"
#include "battle/player/roster/rosterduel.h"
#include "duelharness.h"
#include "fightertablebuilder.h"
#include "kxgameobject.h"
#include "modefighterbuilder.h"

namespace qajfighter {

using namespace testsupport;

constexpr int32_t kStandIn = 2;
// Special move n is action 66 + n.
constexpr int32_t kMode1Move = 67, kModeBlow = 70, kProvoke = 72;
constexpr int32_t kLight = 5, kMedium = 6, kHeavy = 7;
constexpr int32_t kSpa04 = 306, kSpa05 = 307;

DuelFighterData QajData() {
  DuelFighterData data = SyntheticDuelFighterData();
  data.roster = {kBurnFighterId};
  data.standInId = kStandIn;
  return data;
}

using rosterduel::HealthConditions;

void StartQajDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  kxUiBattleHud::ClearProvokeNotices();
  rosterduel::StartNumberedDuel(h, kBurnFighterId, kStandIn, seed, threaded);
  // The round is on: status conditions tick.
  h.Duel().GetJudge().BeginRound();
  h.Duel().GetJudge().SetActive();
  rosterduel::FaceEachOther(h);
}

class QajFighter : public ::testing::Test {
 protected:
  QajFighter() : data_(QajData()), h_(60, &data_) {}
  kxPlayer_2_QAJ& Qaj() { return static_cast<kxPlayer_2_QAJ&>(h_.Fighter(0)); }
  kxPlayer& Enemy() { return h_.Fighter(1); }
  int32_t LogicFrame() const { return h_.GetFrame() / 2; }
  int32_t Current() { return Qaj().GetActionManager().GetCurrentId(); }
  uint32_t Button(int32_t kind) { return Qaj().GetInput().GetButtonMask(kind); }
  int32_t Burns() { return Enemy().GetHealthManager()->GetCount(kxPlayer_2_QAJ::kBurnCondition); }
  void Play(std::vector<PadRow> rows) {
    const int32_t from = LogicFrame() + 1;
    for (PadRow& r : rows) r.frame += from;
    h_.Pads().SetFrames(0, MakePadFrames(rows, 30));
  }
  void PlayMove(uint32_t d1, uint32_t d2, uint32_t d3, int32_t button) {
    Play({{0, d1, {}}, {1, d2, {}}, {2, d3, {}}, {3, d3 | Button(button), {}}, {5, 0, {}}});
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
      if (Qaj().GetActionManager().IsInFreeState()) return true;
    }
    return false;
  }
  // Mode 1 through its move (down, down-forward, forward and light).
  void EnterMode1ByPad() {
    Qaj().SetGauge(300.0f);
    PlayMove(kPadDown, kPadDown | kPadRight, kPadRight, kLight);
    ASSERT_TRUE(StepUntilAction(kMode1Move));
    ASSERT_TRUE(StepUntilFree());
    ASSERT_EQ(Qaj().GetModeState(), 1);
  }
  // The opponent stands `distance` from the fighter along the line between
  // them.
  void Place(float distance) {
    const zokxVector3& p = Qaj().GetPositionRef();
    const zokxVector3& q = Enemy().GetPositionRef();
    zokxVector3 d(q.x - p.x, q.y - p.y, 0.0f);
    const float length = d.Length();
    d = length > 0.0f ? zokxVector3(d.x / length, d.y / length, 0.0f) : zokxVector3(1.0f, 0.0f, 0.0f);
    Enemy().SetPosition(zokxVector3(p.x + d.x * distance, p.y + d.y * distance, q.z));
  }
  // A logic frame: the status conditions take their requests.
  void Settle() {
    h_.Step();
    h_.Step();
  }
  bool BurnLookOn() { return Enemy().GetDamageExpression()->GetStatusCounter(kxPlayerDamageExpression::kRoast) > 0; }
  void Constants(const ConstParamBuilder& b) {
    const std::string text = b.Text();
    Qaj().GetConstParam().MergeText(text.data(), text.size());
  }

  HealthConditions conditions_;
  DuelFighterData data_;
  DuelHarness h_;
};

TEST_F(QajFighter, TheModeMovePlacesOneBurnThatLeavesWithTheMode) {
  StartQajDuel(h_, 11, false);
  EXPECT_STREQ(Qaj().GetTypeInfo()->name, "kxPlayer_2_QAJ");
  EnterMode1ByPad();
  Settle();
  EXPECT_EQ(Burns(), 1);
  // A second mode start while the opponent burns adds nothing.
  Qaj().StartMode1();
  Settle();
  EXPECT_EQ(Burns(), 1);
  struct Case {
    const char* what;
    void (*leave)(kxPlayer_2_QAJ&);
  };
  const Case cases[] = {
      {"the mode's end", [](kxPlayer_2_QAJ& q) { q.EndMode(); }},
      {"the style cancel", [](kxPlayer_2_QAJ& q) { q.CancelStyleMode(); }},
      {"the snail", [](kxPlayer_2_QAJ& q) { q.HasSnailsAnm(); }},
      {"the Stand attachment's reset", [](kxPlayer_2_QAJ& q) { q.ResetStandAttachment(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Qaj().StartMode1();
    Settle();
    ASSERT_EQ(Burns(), 1);
    c.leave(Qaj());
    Settle();
    EXPECT_EQ(Qaj().GetModeState(), 0);
    EXPECT_EQ(Burns(), 0);
  }
}

TEST_F(QajFighter, TheBurnLooksOnlyWithinTheReachItsConstantsGive) {
  struct Case {
    const char* what;
    float min, max, distance;
    bool look;
  };
  // The generated constants burn fully within 60 and not beyond 240.
  const Case cases[] = {
      {"at the minimum", 60.0f, 240.0f, 60.0f, true},
      {"halfway", 60.0f, 240.0f, 150.0f, true},
      {"beyond the maximum", 60.0f, 240.0f, 300.0f, false},
      {"minimum equal to maximum, within", 100.0f, 100.0f, 99.0f, true},
      {"minimum equal to maximum, beyond", 100.0f, 100.0f, 101.0f, false},
  };
  uint32_t seed = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQajDuel(h_, seed++, false);
    const std::string min = std::to_string(c.min), max = std::to_string(c.max);
    Constants(ConstParamBuilder("2qaj_constParam")
                  .Add("BurnDistanceMin", min)
                  .Add("BurnDistanceMax", max)
                  .Add("BurnDamage", "10"));
    Qaj().StartMode1();
    Place(c.distance);
    Settle();
    ASSERT_EQ(Burns(), 1);
    for (int32_t i = 0; i < 4; ++i) {
      Place(c.distance);
      h_.Step();
    }
    EXPECT_EQ(BurnLookOn(), c.look);
  }
}

TEST_F(QajFighter, TheBurnTakesLifeByDistanceAndMode) {
  enum Modes { kModeOne, kModeTwo, kTwoOverOne };
  struct Case {
    const char* what;
    float min, max, distance, damage;
    Modes modes;
    float share;  // of the damage, per tick
  };
  // "BurnDamageRateMode2" is 2.5 below.
  const Case cases[] = {
      {"at the minimum", 60.0f, 240.0f, 60.0f, 10.0f, kModeOne, 1.0f},
      {"within the minimum", 60.0f, 240.0f, 20.0f, 10.0f, kModeOne, 1.0f},
      {"halfway", 60.0f, 240.0f, 150.0f, 10.0f, kModeOne, 0.5f},
      {"beyond the maximum", 60.0f, 240.0f, 300.0f, 10.0f, kModeOne, 0.0f},
      {"minimum equal to maximum, within", 100.0f, 100.0f, 99.0f, 10.0f, kModeOne, 1.0f},
      {"damage 1 at the minimum", 60.0f, 240.0f, 60.0f, 1.0f, kModeOne, 1.0f},
      {"mode 2 at the minimum", 60.0f, 240.0f, 60.0f, 10.0f, kModeTwo, 2.5f},
      {"mode 2 halfway", 60.0f, 240.0f, 150.0f, 10.0f, kModeTwo, 1.25f},
      {"mode 2 over a mode-1 burn, at once", 60.0f, 240.0f, 60.0f, 10.0f, kTwoOverOne, 2.5f},
  };
  uint32_t seed = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartQajDuel(h_, seed++, false);
    Constants(ConstParamBuilder("2qaj_constParam")
                  .Add("BurnDistanceMin", std::to_string(c.min))
                  .Add("BurnDistanceMax", std::to_string(c.max))
                  .Add("BurnDamage", std::to_string(c.damage))
                  .Add("BurnDamageRateMode2", "2.5"));
    c.modes == kModeTwo ? Qaj().StartMode2() : Qaj().StartMode1();
    Place(c.distance);
    Settle();
    ASSERT_EQ(Burns(), 1);
    if (c.modes == kTwoOverOne) Qaj().StartMode2();
    // Three logic frames, a tick each.
    const float before = Enemy().GetLife();
    for (int32_t i = 0; i < 6; ++i) {
      Place(c.distance);
      h_.Step();
    }
    EXPECT_FLOAT_EQ(before - Enemy().GetLife(), 3.0f * c.damage * c.share);
    EXPECT_EQ(Burns(), 1);
  }
}

TEST_F(QajFighter, ModeTwoOverAModeOneBurnKeepsIt) {
  StartQajDuel(h_, 13, false);
  EnterMode1ByPad();
  Settle();
  ASSERT_EQ(Burns(), 1);
  Qaj().StartMode2();
  Settle();
  EXPECT_EQ(Burns(), 1) << "no second burn";
  EXPECT_EQ(Qaj().GetModeState(), 2);
  Qaj().EndMode();
  Settle();
  EXPECT_EQ(Burns(), 0);
}

TEST_F(QajFighter, TheModeBlowStartsWithTheModesAnimation) {
  StartQajDuel(h_, 14, false);
  kxPlayer_2_QAJ& q = Qaj();
  const auto* blow = IsKindOf<kxPlAct_2_QAJ_Mode>(q.GetActionManager().GetAction(kModeBlow));
  ASSERT_NE(blow, nullptr);
  EXPECT_EQ(blow->startAnimationIdOfMove, kSpa04);
  EXPECT_EQ(blow->modeAnimationId, kSpa05);
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    if (mode == 1) EnterMode1ByPad();
    // Forward, down, down-forward and heavy.
    PlayMove(kPadRight, kPadDown, kPadDown | kPadRight, kHeavy);
    ASSERT_TRUE(StepUntilAction(kModeBlow));
    EXPECT_EQ(blow->GetStartAnimationId(), mode == 0 ? kSpa04 : kSpa05);
    ASSERT_TRUE(StepUntilFree());
  }
}

TEST_F(QajFighter, TheProvokeReachesTheOpponentsHudUnlessItsTimeIsStopped) {
  StartQajDuel(h_, 15, false);
  // The generated provoke move (back, down, down-back and light) sends its
  // motion command's value.
  PlayMove(kPadLeft, kPadDown, kPadDown | kPadLeft, kLight);
  ASSERT_TRUE(StepUntilAction(kProvoke));
  ASSERT_TRUE(StepUntilFree());
  kxUiBattleHud::ProvokeNotice notice = kxUiBattleHud::GetProvokeNotice(1);
  EXPECT_EQ(notice.count, 1);
  EXPECT_EQ(notice.kind, 1);
  EXPECT_FLOAT_EQ(notice.value, 1.0f);
  EXPECT_EQ(kxUiBattleHud::GetProvokeNotice(0).count, 0);
  // The opponent held by a time stop hears nothing.
  kxMotionEventRecord e{};
  std::snprintf(e.text, sizeof e.text, "%s", "SP_PROVOKE");
  e.value = 2.5f;
  h_.Duel().GetTimeStopManager().BeginTimeStop(0);
  ASSERT_TRUE(Enemy().IsTimeStopped());
  Qaj().ExecMotionCommand(&e, nullptr);
  EXPECT_EQ(kxUiBattleHud::GetProvokeNotice(1).count, 1);
  h_.Duel().GetTimeStopManager().EndTimeStop(0);
  Qaj().ExecMotionCommand(&e, nullptr);
  notice = kxUiBattleHud::GetProvokeNotice(1);
  EXPECT_EQ(notice.count, 2);
  EXPECT_FLOAT_EQ(notice.value, 2.5f);
}

TEST_F(QajFighter, ComputerKeysFollowTheMode) {
  StartQajDuel(h_, 16, false);
  struct Case {
    int32_t mode;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {0, {"EC_MODE_N", "EC_MODE_OFF_N", "EC_MODE_OFF_K"}},
      {1, {"EC_MODE_ON_N", "EC_MODE_OFF_K"}},
      {2, {"EC_MODE_OFF_N", "EC_MODE_ON_K"}},
      {3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Qaj().SetModeState(c.mode);
    zokxVector<uint32_t> keys;
    Qaj().EvalCpuCondition(&keys);
    std::vector<uint32_t> expected;
    for (const char* key : c.keys) expected.push_back(kxHashedName(key).hash);
    EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.end()), expected);
  }
}

// ---- Lockstep

// Mode 1 by its move, the mode blow near the stand-in, the provoke, then
// mode 2 and its burn.
std::vector<uint32_t> RunQajDuel(DuelHarness& h, uint32_t seed, bool threaded) {
  StartQajDuel(h, seed, threaded);
  kxPlayer& p = h.Fighter(0);
  p.SetGauge(300.0f);
  const uint32_t light = p.GetInput().GetButtonMask(kLight);
  const uint32_t medium = p.GetInput().GetButtonMask(kMedium);
  const uint32_t heavy = p.GetInput().GetButtonMask(kHeavy);
  const std::vector<PadRow> rows = {
      {0, kPadDown, {}},
      {1, kPadDown | kPadRight, {}},
      {2, kPadRight, {}},
      {3, kPadRight | light, {}},
      {5, 0, {}},
      {40, kPadRight, {}},
      {70, kPadRight, {}},
      {71, kPadDown, {}},
      {72, kPadDown | kPadRight, {}},
      {73, kPadDown | kPadRight | heavy, {}},
      {75, 0, {}},
      {120, kPadLeft, {}},
      {121, kPadDown, {}},
      {122, kPadDown | kPadLeft, {}},
      {123, kPadDown | kPadLeft | light, {}},
      {125, 0, {}},
      {160, kPadDown, {}},
      {161, kPadDown | kPadLeft, {}},
      {162, kPadLeft, {}},
      {163, kPadLeft | medium, {}},
      {165, 0, {}},
  };
  h.Pads().SetFrames(0, MakePadFrames(rows, 60));
  std::vector<uint32_t> sums;
  for (int32_t i = 0; i < 420; ++i) {
    h.Step();
    sums.push_back(h.Checksum());
  }
  return sums;
}

TEST(QajLockstep, ModesAndTheBurnReplayBitForBitInlineAndThreaded) {
  HealthConditions conditions;
  const DuelFighterData data = QajData();
  DuelHarness h(60, &data);
  const std::vector<uint32_t> inlined = RunQajDuel(h, 41, false);
  const auto& q = static_cast<kxPlayer_2_QAJ&>(h.Fighter(0));
  EXPECT_NE(q.GetModeState(), 0) << "the script reached a mode";
  EXPECT_EQ(h.Fighter(1).GetHealthManager()->GetCount(kxPlayer_2_QAJ::kBurnCondition), 1) << "the opponent burns";
  const std::vector<uint32_t> threaded = RunQajDuel(h, 41, true);
  const std::vector<uint32_t> again = RunQajDuel(h, 41, false);
  ASSERT_EQ(inlined.size(), threaded.size());
  for (size_t i = 0; i < inlined.size(); ++i) {
    ASSERT_EQ(inlined[i], threaded[i]) << "inline against threaded, frame " << i;
    ASSERT_EQ(inlined[i], again[i]) << "two inline runs, frame " << i;
  }
}

}  // namespace qajfighter
