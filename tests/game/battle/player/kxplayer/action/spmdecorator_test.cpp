// The special-move decorators: the ones that decide whether a move may
// start, what it starts from, which animation it starts with, its gauge
// cost, slow motion, falls, battle directions and the super-attack start,
// the ones that act when the data is read, and the ones that answer action
// events. Most run in the action duel with the decorators the fighter's
// special-move data names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actionduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_clearskilllink.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_crisismode_executability.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_direction.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_disablecancelfrom.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_executability_timestop.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_getactid.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_groupset.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_hhastart.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"
#include "spmdatabuilder.h"
#include "testfighter.h"
#include "tgbin/zokxtgbindocmanager.h"

namespace {

using namespace testsupport;

constexpr int32_t kNut = 1, kFall = 11, kAtkL = 49, kNmm1 = 52, kSpm = 67, kSpm2 = 68;
constexpr int32_t kRequestInput = 14;
constexpr int32_t kAnmSpa01 = 303, kAnmSpa02 = 304, kAnmSpa03 = 305;

const std::vector<DuelFighterData::Motion> kMoveMotions = {
    {"PL_ANM_SPA_01", 600, false, {}},
    {"PL_ANM_SPA_02", 3000, false, {}},
    {"PL_ANM_SPA_03", 900, false, {}},
};

// The fighters of the duel load `b` (their code is "7str") when it starts.
void PutSpm(ActionDuel& duel, const SpmDataBuilder& b) {
  ASSERT_TRUE(duel.Harness().Load().Write(b.Path(), b.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
}

bool Request(ActionFighter& f, int32_t id, int32_t button = 5) {
  return f.GetActionManager().RequestActionEx(id, button, true, false, kRequestInput, -1);
}

// The fighter 300 above the floor, starting to fall.
void Lift(ActionFighter& f) {
  zokxVector3 p = f.GetPositionRef();
  p.z += 300.0f;
  f.SetPosition(p);
  f.ResetVerticalMove(0.0f);
}

SpmIdSpec With(SpmIdSpec spec, std::vector<std::pair<std::string, std::string>> attributes) {
  spec.extra = std::move(attributes);
  return spec;
}

// ---- Chains

// A move that counts its destruction.
class CountedMove : public kxPlAct_SpecialMove {
 public:
  CountedMove(kxPlayer* owner, kxPlayerActionManager* manager, int32_t* deleted)
      : kxPlAct_SpecialMove(owner, manager, "spm", 6), deleted_(deleted) {}
  ~CountedMove() override { ++*deleted_; }

 private:
  int32_t* deleted_;
};

class CountedDecorator : public kxPlAct_SpecialMove_Decorator {
 public:
  CountedDecorator(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager, int32_t* deleted)
      : kxPlAct_SpecialMove_Decorator(inner, owner, manager, "spm", 6), deleted_(deleted) {}
  ~CountedDecorator() override { ++*deleted_; }

 private:
  int32_t* deleted_;
};

TEST(SpmDecorators, DeletingTheOutermostDeletesTheWholeChain) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  int32_t deleted = 0;
  kxPlAct_SpecialMove* chain = kxNew<CountedMove>(&f, &m, &deleted);
  for (int32_t i = 0; i < 3; ++i) chain = kxNew<CountedDecorator>(chain, &f, &m, &deleted);
  ASSERT_TRUE(m.RegisterAction(kSpm, chain));
  // Replacing the registered chain deletes it.
  ASSERT_TRUE(m.RegisterAction(kSpm, kxNew<kxPlAct_SpecialMove>(&f, &m, "spm", 6)));
  EXPECT_EQ(deleted, 4);
}

// A move that counts its steps and keeps the event-group word that its
// start and its end saw.
class WordWatchingMove : public kxPlAct_SpecialMove {
 public:
  using kxPlAct_SpecialMove::kxPlAct_SpecialMove;
  bool Ctrl() override {
    ++ctrls;
    return kxPlAct_SpecialMove::Ctrl();
  }
  void Begin(int32_t previousId, kxPlayerActionCommand* previous) override {
    wordAtBegin = owner->eventGroupBits;
    kxPlAct_SpecialMove::Begin(previousId, previous);
  }
  void End(int32_t nextId, kxPlayerActionCommand* next) override {
    wordAtEnd = owner->eventGroupBits;
    kxPlAct_SpecialMove::End(nextId, next);
  }
  int32_t ctrls = 0;
  uint32_t wordAtBegin = 0, wordAtEnd = 0;
};

TEST(SpmDecorators, AChainOfThreeRunsTheMoveOnceAndAnswersItsOwnFields) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  auto* move = kxNew<WordWatchingMove>(&f, &m, "spm", 6);
  kxPlAct_SpecialMove* outer = move;
  kxPlAct_SpecialMove_Decorator* layers[3] = {};
  for (kxPlAct_SpecialMove_Decorator*& layer : layers) {
    layer = kxNew<kxPlAct_SpecialMove_Decorator>(outer, &f, &m, "spm", 6);
    outer = layer;
  }
  ASSERT_TRUE(m.RegisterAction(kSpm, outer));
  kxPlAct_SpecialMove_Decorator* top = layers[2];
  EXPECT_EQ(top->GetInnermost(), move);
  top->Ctrl();
  EXPECT_EQ(move->ctrls, 1) << "each layer hands the step on once";
  top->RequestEnd();
  EXPECT_EQ(top->endRequested, 1);
  EXPECT_EQ(move->endRequested, 1) << "the move's start reads the request too";

  struct Case {
    const char* what;
    int32_t outerA, outerB, moveA, moveB;
    bool open;
  };
  const Case cases[] = {
      {"the move's window open, the decorator's closed", 0, 0, 1, 1, false},
      {"the decorator's first window", 1, 0, 0, 0, true},
      {"the decorator's second window", 0, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    top->windowA = c.outerA, top->windowB = c.outerB;
    move->windowA = c.moveA, move->windowB = c.moveB;
    EXPECT_EQ(top->IsCancelWindowOpen(), c.open) << c.what;
  }
  top->button = kxPlAct_SpecialMove::kButtonLight;
  move->button = kxPlAct_SpecialMove::kButtonHeavy;
  EXPECT_EQ(top->GetButtonStrength(), 1u) << "the strength of the decorator's own button";
  EXPECT_EQ(move->GetButtonStrength(), 4u);
}

// ---- Event groups

MotionEventSpec SuperArmorFor(uint32_t required) {
  MotionEventSpec e;
  e.kind = 175;  // ME_SUPERARMOR_ON
  e.frame = 2;
  e.requiredBits = required;
  return e;
}

TEST(SpmDecorators, TheGroupSetWordSelectsTheMovesMotionEvents) {
  ActionDuel duel({}, {{"PL_ANM_SPA_02", 3000, false, {SuperArmorFor(1024)}}});
  SpmDataBuilder b("7str");
  const char* groups[] = {"3", "0", "6", "-1", nullptr};
  for (int32_t i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    b.Move(With({"spm", n, "normal"}, {{"startAnmID", "2"}}));
    if (groups[i] != nullptr)
      b.Decorator(With({"spm", n, "groupSet"}, {{"eventGroupID", groups[i]}}));
    else
      b.Decorator({"spm", n, "groupSet"});
  }
  // Two layers: the first element is the inner one.
  b.Move(With({"spm", "6", "normal"}, {{"startAnmID", "2"}}))
      .Decorator(With({"spm", "6", "groupSet"}, {{"eventGroupID", "2"}}))
      .Decorator(With({"spm", "6", "groupSet"}, {{"eventGroupID", "4"}}));
  b.Move(With({"spm", "7", "normal"}, {{"startAnmID", "2"}}));
  PutSpm(duel, b);
  duel.Start();
  ActionFighter& f = duel.Fighter(0);

  auto* two = IsKindOf<kxPlAct_SPMD_GroupSet>(f.GetActionManager().GetAction(72));
  ASSERT_NE(two, nullptr);
  auto* twoInner = IsKindOf<kxPlAct_SPMD_GroupSet>(two->GetInner());
  ASSERT_NE(twoInner, nullptr);
  EXPECT_EQ(two->eventGroupBit, 2048u) << "each layer reads its own element";
  EXPECT_EQ(twoInner->eventGroupBit, 512u);

  struct Case {
    const char* what;
    int32_t move;
    uint32_t word;  // the group bits of the condition flags during the move
    bool fires;     // the event of group 3
  };
  const Case cases[] = {
      {"group 3", 67, 1024, true},    {"group 0", 68, 0, false},      {"group 6", 69, 0, false},
      {"group -1", 70, 0, false},     {"no attribute", 71, 0, false}, {"the inner layer writes last", 72, 512, false},
      {"no decorator", 73, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A bit that the hit-group decorator left: a group-set start overwrites
    // it.
    f.eventGroupBits = c.move == 73 ? 0u : 4096u;
    f.SetSuperArmor(0);
    ASSERT_TRUE(Request(f, c.move));
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), c.move);
    uint32_t flags = 0;
    f.GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0x1F00u, c.word);
    for (int32_t i = 0; i < 6; ++i) duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), c.move);
    EXPECT_EQ(f.IsSuperArmor(), c.fires);
    f.GetActionManager().RequestFallAndApply();
    flags = 0;
    f.GetConditionFlags(&flags);
    EXPECT_EQ(flags & 0x1F00u, 0u) << "after the end";
  }
  // The plain move's motion outside any group: the event stays silent.
  EXPECT_FALSE(f.IsSuperArmor());

  // A new round clears the word as well.
  ASSERT_TRUE(Request(f, 67));
  duel.StepDuelFrame();
  ASSERT_EQ(f.eventGroupBits, 1024u);
  f.ResetMoveState();
  EXPECT_EQ(f.eventGroupBits, 0u);
}

TEST(SpmDecorators, TwoGroupSetLayersWriteOuterThenInnerAndZeroTwiceAtTheEnd) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  auto* move = kxNew<WordWatchingMove>(&f, &m, "spm", 6);
  auto* inner = kxNew<kxPlAct_SPMD_GroupSet>(move, &f, &m, "spm", 6);
  auto* outer = kxNew<kxPlAct_SPMD_GroupSet>(inner, &f, &m, "spm", 6);
  inner->eventGroupBit = 512;
  outer->eventGroupBit = 2048;
  ASSERT_TRUE(m.RegisterAction(kSpm, outer));
  f.Become(kSpm);
  EXPECT_EQ(move->wordAtBegin, 512u) << "the inner layer's bit is written after the outer one's";
  EXPECT_EQ(f.eventGroupBits, 512u);
  outer->End(kNut, nullptr);
  EXPECT_EQ(move->wordAtEnd, 0u);
  EXPECT_EQ(f.eventGroupBits, 0u);
}

// ---- Executability

TEST(SpmDecorators, ExecTypeOfTheModeAndTimeStopDecorators) {
  struct Case {
    int32_t execType;
    bool inState;  // in the mode / stopping time
    bool executable;
  };
  const Case cases[] = {
      {1, true, true}, {1, false, false}, {2, true, false}, {2, false, true}, {3, true, true}, {3, false, true},
  };
  ActionDuel duel;
  duel.Start();
  ActionFighter& f = duel.Fighter(0);
  kxPlayerActionManager& m = f.GetActionManager();
  auto* mode =
      kxNew<kxPlAct_SPMD_CrisisMode_Executability>(kxNew<kxPlAct_SpecialMove>(&f, &m, "spm", 6), &f, &m, "spm", 6);
  auto* stop =
      kxNew<kxPlAct_SPMD_Executability_TimeStop>(kxNew<kxPlAct_SpecialMove>(&f, &m, "spm", 6), &f, &m, "spm", 6);
  ASSERT_TRUE(m.RegisterAction(kSpm, mode));
  ASSERT_TRUE(m.RegisterAction(kSpm2, stop));
  kxDuelTimeStopManager& timeStop = duel.Harness().Duel().GetTimeStopManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "execType " << c.execType << (c.inState ? " in state" : " out of state"));
    mode->execType = stop->execType = c.execType;
    f.styleWord = c.inState ? 1 : 0;
    // Side 0 stops time: it holds side 1.
    timeStop.stopping[0] = timeStop.stopped[1] = c.inState ? 1 : 0;
    EXPECT_EQ(mode->IsExecutable(5), c.executable) << "mode";
    EXPECT_EQ(stop->IsExecutable(5), c.executable) << "time stop";
  }
  timeStop.stopping[0] = timeStop.stopped[1] = 0;
}

TEST(SpmDecorators, DisableCancelKeepsTheMoveFromNormalAttacksOrMoves) {
  struct Case {
    const char* what;
    const char* attribute;
    int32_t from;
    bool starts;
  };
  const Case cases[] = {
      {"NA from neutral", "NA", kNut, true},           {"NA from a light attack", "NA", kAtkL, false},
      {"NA from a normal move", "NA", kNmm1, true},    {"NMM from a normal move", "NMM", kNmm1, false},
      {"NMM from a light attack", "NMM", kAtkL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFighter f;
    kxPlayerActionManager& m = f.GetActionManager();
    auto* d = kxNew<kxPlAct_SPMD_DisableCancelFrom>(kxNew<kxPlAct_SpecialMove>(&f, &m, "spm", 6), &f, &m, "spm", 6);
    (std::string(c.attribute) == "NA" ? d->fromNormalAttack : d->fromNormalMove) = 1;
    ASSERT_TRUE(m.RegisterAction(kSpm, d));
    m.RegisterAction(kNmm1, kxNew<kxPlAct_SpecialMove>(&f, &m, "nmm_1", 6));
    m.MakeRequestCurrent({c.from, 0, -1});
    EXPECT_EQ(m.RequestActionEx(kSpm, 5, true, false, kRequestInput, -1), c.starts);
  }
}

// ---- Gauge

// A fighter of the mode style, outside a duel.
class ModeFighter : public kxPlayer_ModeStyle {
 public:
  ModeFighter() {
    GetActionManager().SetOwner(this);
    GetActionManager().BuildDefaultActions();
  }
};

TEST(SpmDecorators, TheSuperAttackStartNeedsAndPays100Gauge) {
  struct Case {
    const char* what;
    int32_t mode;  // -1: no mode style
    float gauge;
    bool executable;
    float gaugeAfter;
    bool superFlags;
  };
  const Case cases[] = {
      {"a plain fighter with 150", -1, 150.0f, true, 50.0f, false},
      {"a plain fighter with 100", -1, 100.0f, true, 0.0f, false},
      {"a plain fighter with 99", -1, 99.0f, false, 99.0f, false},
      {"mode 0 pays like anyone", 0, 120.0f, true, 20.0f, false},
      {"mode 1 pays and sets the flags", 1, 120.0f, true, 20.0f, true},
      {"mode 1 without the gauge", 1, 50.0f, false, 50.0f, false},
      {"mode 2 starts for free", 2, 0.0f, true, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestFighter plain;
    ModeFighter styled;
    kxPlayer& f = c.mode < 0 ? static_cast<kxPlayer&>(plain) : static_cast<kxPlayer&>(styled);
    styled.SetModeState(c.mode);
    kxPlayerActionManager& m = f.GetActionManager();
    auto* start = kxNew<kxPlAct_SPMD_HHAStart>(kxNew<kxPlAct_SpecialMove>(&f, &m, "hha_1", 6), &f, &m, "hha_1", 6);
    ASSERT_TRUE(m.RegisterAction(114, start));
    start->ReadParameters(nullptr);
    EXPECT_EQ(start->directionType, 9);
    f.SetGauge(c.gauge);
    EXPECT_EQ(start->IsExecutable(14), c.executable);
    if (c.executable) {
      ASSERT_TRUE(m.RequestActionEx(114, 14, true, false, kRequestInput, -1));
      m.ApplyRequest();
      EXPECT_EQ(f.GetStateFlags() & 0x1u, 0x1u) << "the running super move locks control";
    }
    EXPECT_FLOAT_EQ(f.GetGauge(), c.gaugeAfter);
    EXPECT_EQ(styled.GetSuperFlag(0) != 0 && styled.GetSuperFlag(1) != 0, c.superFlags);
  }
}

TEST(SpmDecorators, GaugeConsumptionAtTheStartAndEveryFrame) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> attributes;
    float gauge;
    bool starts;
    float afterStart;  // after the first duel frame of the move
    float afterThree;  // two frames later
  };
  const Case cases[] = {
      {"start and keep", {{"startConsumption", "30"}, {"keepConsumption", "2.5"}}, 50.0f, true, 17.5f, 12.5f},
      {"too little gauge", {{"startConsumption", "30"}}, 20.0f, false, 20.0f, 20.0f},
      {"allowed with too little",
       {{"startConsumption", "30"}, {"canExecuteWithNotEnoughGauge", "true"}},
       20.0f,
       true,
       0.0f,
       0.0f},
      {"checkOnly pays nothing", {{"startConsumption", "30"}, {"checkOnly", "true"}}, 40.0f, true, 40.0f, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, SpmDataBuilder("7str")
                     .Move(With({"spm", "1", "normal"}, {{"startAnmID", "2"}}))
                     .Decorator(With({"spm", "1", "gaugeCnsm"}, c.attributes)));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    f.SetGauge(c.gauge);
    EXPECT_EQ(Request(f, kSpm), c.starts);
    duel.StepDuelFrame();
    EXPECT_FLOAT_EQ(f.GetGauge(), c.afterStart);
    duel.StepDuelFrame();
    duel.StepDuelFrame();
    EXPECT_FLOAT_EQ(f.GetGauge(), c.afterThree);
    auto* move = IsKindOf<kxPlAct_SpecialMove>(f.GetActionManager().GetAction(kSpm));
    EXPECT_TRUE(move->ConsumesGauge(5));
  }
}

// ---- Starting and animation

TEST(SpmDecorators, AFallMoveInTheAirNeverBeginsItsMove) {
  for (bool airborne : {true, false}) {
    SCOPED_TRACE(airborne ? "in the air" : "on the ground");
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, SpmDataBuilder("7str")
                     .Move(With({"spm", "1", "normal"}, {{"startAnmID", "2"}}))
                     .Decorator({"spm", "1", "fallSPMD"}));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    if (airborne) Lift(f);
    ASSERT_TRUE(Request(f, kSpm));
    bool anmStarted = false;
    std::vector<int32_t> actions;
    for (int32_t i = 0; i < 3; ++i) {
      duel.StepDuelFrame();
      anmStarted = anmStarted || f.GetCurrentAnmId() == kAnmSpa02;
      actions.push_back(duel.CurrentAction(0));
    }
    EXPECT_EQ(anmStarted, !airborne);
    EXPECT_EQ(actions.back(), airborne ? kFall : kSpm);
  }
}

TEST(SpmDecorators, TheStartAnimationByStrengthPositionAndState) {
  // Entries: heavy on the ground; light or medium in the air; light on the
  // ground only with the move's attack flag 0x100; light on the ground after
  // the light attack's animation.
  auto entry = [](const char* anm, const char* attack, const char* high,
                  std::vector<std::pair<std::string, std::string>> more = {}) {
    SpmChildSpec s{"SelectAnmList", {{"startAnmID", anm}, {"attackFlag", attack}, {"highFlag", high}}};
    s.attributes.insert(s.attributes.end(), more.begin(), more.end());
    return s;
  };
  SpmIdSpec select{"spm", "1", "startAnmSelect"};
  select.children = {entry("3", "4", "1"), entry("2", "3", "2"),
                     entry("2", "1", "1", {{"checkGroupEx1", "true"}, {"groupEx1On", "true"}}),
                     entry("3", "1", "1", {{"checkBeforeAnm", "true"}, {"beforeAnmID", "NM_1"}})};
  struct Case {
    const char* what;
    int32_t button;
    bool airborne;
    uint32_t attackFlags;
    bool afterNormalMove;
    int32_t anm;
  };
  const Case cases[] = {
      {"heavy on the ground", 7, false, 0, false, kAnmSpa03},
      {"medium in the air", 6, true, 0, false, kAnmSpa02},
      {"no entry fits: the move's own animation", 6, false, 0, false, kAnmSpa01},
      {"light on the ground with the attack flag 0x100", 5, false, 0x100, false, kAnmSpa02},
      {"light on the ground without it", 5, false, 0, false, kAnmSpa01},
      {"the fourth button fits nothing", 9, false, 0x100, false, kAnmSpa01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, SpmDataBuilder("7str").Move(With({"spm", "1", "normal"}, {{"startAnmID", "1"}})).Decorator(select));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    if (c.airborne) Lift(f);
    auto* chain = IsKindOf<kxPlAct_SpecialMove>(f.GetActionManager().GetAction(kSpm));
    ASSERT_NE(chain, nullptr);
    chain->SetAttackFlags(c.attackFlags);
    ASSERT_TRUE(Request(f, kSpm, c.button));
    duel.StepDuelFrame();
    EXPECT_EQ(f.GetCurrentAnmId(), c.anm);
  }
}

TEST(SpmDecorators, SlowMotionByItsTiming) {
  struct Case {
    int32_t timing;
    bool atStart, onHit, onCatch;
  };
  const Case cases[] = {
      {0, false, false, false}, {2, true, false, false}, {1, false, true, false},
      {4, false, false, true},  {7, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timing);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, SpmDataBuilder("7str")
                     .Move(With({"spm", "1", "normal"}, {{"startAnmID", "2"}}))
                     .Decorator(With({"spm", "1", "slomo"},
                                     {{"timing", std::to_string(c.timing)}, {"rate", "0.5"}, {"duration", "12"}})));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    kxDuelTimerManager::SlowMotion& slow = duel.Harness().Duel().GetTimerManager().slow;
    // A request made, whether or not the duel's clock took it up yet.
    float rate = 0.0f;
    auto requested = [&] {
      const bool r = slow.requested != 0 || slow.active != 0;
      rate = slow.requested != 0 ? slow.requestedRate : slow.rate;
      slow = kxDuelTimerManager::SlowMotion{};
      return r;
    };
    ASSERT_TRUE(Request(f, kSpm));
    duel.StepDuelFrame();
    EXPECT_EQ(requested(), c.atStart) << "start";
    if (c.atStart) {
      EXPECT_FLOAT_EQ(rate, 0.5f);
    }
    for (int32_t kind : {0, 24, 26}) {
      f.NotifyMotionEvent(kind, 0);
      EXPECT_EQ(requested(), c.onHit) << "event " << kind;
    }
    f.NotifyMotionEvent(4, 0);
    EXPECT_EQ(requested(), c.onCatch) << "catch";
    f.NotifyMotionEvent(1, 0);
    EXPECT_FALSE(requested()) << "a guard";
  }
}

// ---- The battle direction

TEST(SpmDecorators, TheDirectionWaitsForAnotherSidesDirectionAndIsAbortedByBlockingKinds) {
  struct Case {
    const char* what;
    int32_t runningKind;  // of side 1's direction (0: none)
    bool aborted;
  };
  const Case cases[] = {
      {"no other direction", 0, false},
      {"another side's cut-in", 4, false},
      {"kind 1", 1, true},
      {"kind 2", 2, true},
      {"kind 3", 3, true},
  };
  const bool made = kxBattleDirectionManager::Get() == nullptr;
  if (made) kxBattleDirectionManager::Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, SpmDataBuilder("7str")
                     .Move(With({"spm", "1", "normal"}, {{"startAnmID", "1"}}))
                     .Decorator(With({"spm", "1", "direction"}, {{"directionType", "10"}, {"endCutInCnt", "3"}})));
    duel.Start();
    kxBattleDirectionManager::Reset();
    if (c.runningKind != 0) kxBattleDirectionManager::BeginDirection(1, c.runningKind);
    ActionFighter& f = duel.Fighter(0);
    ASSERT_TRUE(Request(f, kSpm));
    duel.StepDuelFrame();
    auto* direction = IsKindOf<kxPlAct_SPMD_Direction>(f.GetActionManager().GetAction(kSpm));
    ASSERT_NE(direction, nullptr);
    if (c.aborted) {
      EXPECT_EQ(direction->aborted, 1);
      duel.StepDuelFrame();
      EXPECT_EQ(duel.CurrentAction(0), kNut);
      EXPECT_EQ(kxBattleDirectionManager::GetKind(), c.runningKind) << "the other direction goes on";
      continue;
    }
    // Waiting: the move does not run, so its 6-frame animation ends without
    // ending it.
    if (c.runningKind != 0) {
      for (int32_t i = 0; i < 8; ++i) duel.StepDuelFrame();
      EXPECT_EQ(duel.CurrentAction(0), kSpm);
      EXPECT_EQ(direction->begun, 0);
      EXPECT_GT(direction->waitedFrames, 6);
      kxBattleDirectionManager::EndDirection(c.runningKind);
      duel.StepDuelFrame();
    }
    EXPECT_EQ(direction->begun, 1);
    EXPECT_EQ(kxBattleDirectionManager::GetKind(), 10);
    EXPECT_EQ(kxBattleDirectionManager::GetActor(), 0);
    EXPECT_EQ(f.directionCameraFlag, 1);
    // The direction ends after its 3 frames of its own.
    for (int32_t i = 0; i < 3; ++i) duel.StepDuelFrame();
    EXPECT_EQ(direction->ended, 1);
    EXPECT_EQ(kxBattleDirectionManager::GetKind(), 0);
    EXPECT_EQ(f.cameraReturnFlag, 1);
    EXPECT_FLOAT_EQ(f.GetGravityRate(), 1.0f);
  }
  kxBattleDirectionManager::Reset();
  if (made) kxBattleDirectionManager::Destroy();
}

// ---- Decorators that act on the data

TEST(SpmDecorators, LoadTimeDecoratorsActOnTheData) {
  ActionDuel duel({}, kMoveMotions);
  PutSpm(duel, SpmDataBuilder("7str")
                   .Move({"spm", "1", "normal"})
                   .Decorator(With({"spm", "1", "setExecuteFlag"}, {{"executeFlag", "288"}}))
                   .Decorator(With({"spm", "1", "replaceComboWeightId"},
                                   {{"replaceID", "2"}, {"replaceActKind", "nmm"}, {"asOwnerIndex", "1"}}))
                   .Decorator({"spm", "1", "styleMark"})
                   .Move({"spm", "2", "normal"})
                   .Decorator(With({"spm", "2", "replaceComboWeightId"}, {{"replaceID", "4"}}))
                   .Decorator(With({"spm", "2", "specificActionCancelDisable"}, {{"actionName", "Attack_L"}})));
  duel.Start();
  kxPlayerActionManager& m = duel.Fighter(0).GetActionManager();
  auto* first = IsKindOf<kxPlAct_SpecialMove_Decorator>(m.GetAction(kSpm));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetConditionFlags(), 288u);
  EXPECT_EQ(first->GetInnermost()->IsStyleActionMarked(), 1);
  EXPECT_EQ(first->GetComboWeightIndexMode(), 1);
  EXPECT_EQ(m.GetComboWeight()->GetEntry(kSpm)->replacementId, 53);
  EXPECT_EQ(m.GetComboWeight()->GetEntry(kSpm2)->replacementId, 70) << "the kind defaults to spm";

  // The slots fighter code hands over: with a tag the last fitting one, the
  // first without one.
  kxSpmData data;
  const std::string text =
      "<spm><SpecialMove actID=\"1\" actKind=\"spm\" type=\"normal\"/>"
      "<Decorator actID=\"1\" actKind=\"spm\" type=\"x\" selectTag=\"B\"/>"
      "<Decorator actID=\"1\" actKind=\"spm\" type=\"x\"/></spm>";
  data.Parse(text.c_str(), text.size());
  ASSERT_EQ(data.GetEntries().size(), 1u);
  ASSERT_EQ(data.GetEntries()[0].decorators.size(), 2u);
  ActionFighter& f = duel.Fighter(0);
  kxPlAct_SPMD_GetActId::Slot slots[4] = {{0, "A"}, {0, "B"}, {0, ""}, {0, "C"}};
  auto* get = kxNew<kxPlAct_SPMD_GetActId>(kxNew<kxPlAct_SpecialMove>(&f, &m, "spm", 6), &f, &m, "spm", 6);
  get->SetTarget(slots, 4);
  get->LoadParameters(data.GetEntries()[0].decorators[0], &data);
  EXPECT_EQ(slots[2].actionId, 67) << "the last slot of the tag or without one";
  EXPECT_EQ(slots[1].actionId, 0);
  get->LoadParameters(data.GetEntries()[0].decorators[1], &data);
  EXPECT_EQ(slots[0].actionId, 67);
  kxDelete(get);
}

// ---- Decorators that answer action events

TEST(SpmDecorators, ActionEventsOfTheEventDecorators) {
  ActionDuel duel({}, kMoveMotions);
  PutSpm(duel, SpmDataBuilder("7str")
                   .Move(With({"spm", "1", "normal"}, {{"startAnmID", "2"}}))
                   .Decorator(With({"spm", "1", "hitGroupSet"}, {{"eventGroupID", "3"}}))
                   .Move(With({"spm", "2", "normal"}, {{"startAnmID", "2"}}))
                   .Decorator(With({"spm", "2", "hitGroupSet"}, {{"eventGroupID", "5"}, {"onGuardEnable", "true"}}))
                   .Decorator(With({"spm", "2", "contactExit"}, {{"resetVelocity", "true"}}))
                   .Move(With({"spm", "3", "normal"}, {{"startAnmID", "2"}}))
                   .Decorator({"spm", "3", "timeStopped"}));
  duel.Start();
  ActionFighter& f = duel.Fighter(0);
  struct Case {
    const char* what;
    int32_t move;
    int32_t event;
    uint32_t groupBits;
    int32_t after;  // the action the next frame
  };
  const Case cases[] = {
      {"a hit sets group 3", kSpm, 0, 1024, kSpm},
      {"a guard does not without onGuardEnable", kSpm, 1, 0, kSpm},
      {"a guard sets group 5 with it", kSpm2, 1, 4096, kSpm2},
      {"a catch too", kSpm2, 4, 4096, kSpm2},
      {"a contact ends the move", kSpm2, 8, 0, kNut},
      {"the other side's time stop drops the move", 69, 22, 0, kNut},
      {"a time skip does not (event type 0)", 69, 23, 0, 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.eventGroupBits = 0xFFFFu;
    ASSERT_TRUE(Request(f, c.move));
    duel.StepDuelFrame();
    ASSERT_EQ(duel.CurrentAction(0), c.move);
    EXPECT_EQ(f.eventGroupBits & 0x1F00u, 0x1F00u & ~(c.move == kSpm    ? 1024u
                                                      : c.move == kSpm2 ? 4096u
                                                                        : 0u))
        << "the start clears the move's bit only";
    f.eventGroupBits = 0;
    f.GetMovement().forwardSpeed = 5.0f;
    f.NotifyMotionEvent(c.event, 0);
    EXPECT_EQ(f.eventGroupBits, c.groupBits);
    duel.StepDuelFrame();
    EXPECT_EQ(duel.CurrentAction(0), c.after);
    if (c.event == 8) {
      EXPECT_EQ(f.GetMovement().forwardSpeed, 0.0f);
    }
    f.GetActionManager().RequestFallAndApply();
  }
}

TEST(SpmDecorators, TheSkillLinkIsClearedAtTheStart) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  ASSERT_TRUE(m.RegisterAction(
      kSpm, kxNew<kxPlAct_SPMD_ClearSkillLink>(kxNew<kxPlAct_SpecialMove>(&f, &m, "spm", 6), &f, &m, "spm", 6)));
  EXPECT_EQ(m.GetAction(kSpm)->GetTypeInfo(), &kxPlAct_SpecialMove_Decorator::s_typeInfo);
  f.SetLastSkillObjectId(12);
  f.Become(kSpm);
  EXPECT_EQ(f.GetLastSkillObjectId(), -1);
}

}  // namespace
