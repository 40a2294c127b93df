// The derived-action decorators: follow-ups started by hits, catches,
// landings and chosen action events, by holding and releasing the move's
// button, by commands entered during the move, and by check points that
// ask for commands. They run in the action duel with the decorators the
// fighter's special-move data names.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actionduel.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_commandderived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_conditionalkeepon.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_messagederived.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_triggerkey.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "spmdatabuilder.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "zokxhash.h"

namespace {

using namespace testsupport;

constexpr int32_t kSpm = 67, kSpm2 = 68, kSpm3 = 69;
constexpr int32_t kRequestInput = 14;
constexpr uint32_t kCancelBit = 4096;

const std::vector<DuelFighterData::Motion> kMoveMotions = {
    {"PL_ANM_SPA_01", 600, false, {}},
    {"PL_ANM_SPA_02", 6000, false, {}},
    {"PL_ANM_SPA_03", 900, false, {}},
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

SpmIdSpec With(SpmIdSpec spec, Attributes attributes) {
  spec.extra = std::move(attributes);
  return spec;
}

// The fighters of the duel load `b` (their code is "7str") when it starts.
void PutSpm(ActionDuel& duel, const SpmDataBuilder& b) {
  ASSERT_TRUE(duel.Harness().Load().Write(b.Path(), b.Build()));
  ASSERT_NE(zokxTgbinDocManager::Get().LoadAndWait(b.Path().c_str(), false), nullptr);
}

// Move 1 (a long animation) decorated by `type` with `attributes`; moves 2
// and 3 plain.
SpmDataBuilder Decorated(const std::string& type, const Attributes& attributes) {
  SpmDataBuilder b("7str");
  b.Move(With({"spm", "1", "normal"}, {{"startAnmID", "2"}}))
      .Decorator(With({"spm", "1", type}, attributes))
      .Move(With({"spm", "2", "normal"}, {{"startAnmID", "2"}}))
      .Move(With({"spm", "3", "normal"}, {{"startAnmID", "2"}}));
  return b;
}

bool Request(ActionFighter& f, int32_t id, int32_t button = 5) {
  return f.GetActionManager().RequestActionEx(id, button, true, false, kRequestInput, -1);
}

// The {id, kind} of the manager's pending request; {0, -1} without one.
std::pair<int32_t, int32_t> Pending(ActionFighter& f) {
  const kxPlayerActionManager& m = f.GetActionManager();
  return m.IsPendingValid() != 0 ? std::make_pair(m.GetPending().id, m.GetPending().kind) : std::make_pair(0, -1);
}

void SetCancelBits(ActionFighter& f, uint32_t bits) {
  kxCancelMaskEvent e;
  e.op = kxCancelMaskEvent::kSet;
  e.bits = bits;
  f.GetActionManager().AddInputCommand(&e);
}

// Starts move 1 and runs its first frame.
void StartMove(ActionDuel& duel, int32_t button = 5) {
  ASSERT_TRUE(Request(duel.Fighter(0), kSpm, button));
  duel.StepDuelFrame();
  ASSERT_EQ(duel.CurrentAction(0), kSpm);
}

TEST(SpmDerived, AHitDerivesAtOnceWhileBit4096IsOpenOrWaitsForIt) {
  struct Case {
    const char* what;
    Attributes attributes;
    bool openAtHit;
    std::pair<int32_t, int32_t> atHit;      // the pending request right after the hit
    std::pair<int32_t, int32_t> afterOpen;  // after the first frame the bit is open
  };
  const std::pair<int32_t, int32_t> none{0, -1}, derived{kSpm2, 2};
  const Case cases[] = {
      {"open at the hit", {{"hitDrvID", "2"}, {"checkFlg", "true"}}, true, derived, derived},
      {"closed, no flags: at once", {{"hitDrvID", "2"}}, false, derived, derived},
      {"closed, waitCancelFlag: when it opens", {{"hitDrvID", "2"}, {"waitCancelFlag", "true"}}, false, none, derived},
      {"closed, checkFlg: never", {{"hitDrvID", "2"}, {"checkFlg", "true"}}, false, none, none},
      {"a guard is not a hit of hit type 0", {{"hitDrvID", "2"}, {"waitCancelFlag", "true"}}, false, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, Decorated("hitDerived", c.attributes));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    StartMove(duel);
    SetCancelBits(f, c.openAtHit ? kCancelBit : 0);
    const bool guard = std::string(c.what).find("guard") != std::string::npos;
    f.NotifyMotionEvent(guard ? 1 : 0, 0);
    EXPECT_EQ(Pending(f), c.atHit);
    if (Pending(f) == none) {
      duel.StepDuelFrame();
      EXPECT_EQ(duel.CurrentAction(0), kSpm) << "closed: the move goes on";
      SetCancelBits(f, kCancelBit);
      duel.StepDuelFrame();
    }
    EXPECT_EQ(Pending(f), c.afterOpen);
  }
}

TEST(SpmDerived, MessageCounterAndTouchDecoratorsByEventAndKind) {
  struct Case {
    const char* what;
    const char* type;
    Attributes attributes;
    bool airborne;
    int32_t event;  // -1: none delivered
    std::pair<int32_t, int32_t> pending;
  };
  const Case cases[] = {
      {"counter without attributes needs an id", "counterDerived", {}, false, 4, {0, -1}},
      {"counter on a catch, kind 10", "counterDerived", {{"counterDrvID", "2"}}, false, 4, {kSpm2, 10}},
      {"counter ignores a hit", "counterDerived", {{"counterDrvID", "2"}}, false, 0, {0, -1}},
      {"message 5 is the skill hit, kind 2",
       "messageDerived",
       {{"counterDrvID", "3"}, {"messageID", "5"}},
       false,
       6,
       {kSpm3, 2}},
      {"message 8 is the skill set-up, kind 11",
       "messageDerived",
       {{"counterDrvID", "3"}, {"messageID", "8"}},
       false,
       18,
       {kSpm3, 11}},
      {"message 9 is refused and never fires",
       "messageDerived",
       {{"counterDrvID", "3"}, {"messageID", "9"}},
       false,
       0,
       {0, -1}},
      {"touchCheck on the ground fires at the start",
       "touchDerived",
       {{"touchDrvID", "2"}, {"touchCheck", "true"}},
       false,
       -1,
       {kSpm2, 6}},
      {"touchCheck in the air waits for the landing",
       "touchDerived",
       {{"touchDrvID", "2"}, {"touchCheck", "true"}},
       true,
       -1,
       {0, -1}},
      {"a landing touches", "touchDerived", {{"touchDrvID", "2"}}, true, 9, {kSpm2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, Decorated(c.type, c.attributes));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    if (c.airborne) {
      zokxVector3 p = f.GetPositionRef();
      p.z += 300.0f;
      f.SetPosition(p);
      f.ResetVerticalMove(0.0f);
    }
    ASSERT_TRUE(Request(f, kSpm));
    f.GetActionManager().ApplyRequest();
    if (c.event >= 0) f.NotifyMotionEvent(c.event, 0);
    EXPECT_EQ(Pending(f), c.pending);
  }
}

// One "Decorator" element of `type` with the attribute text `attributes`,
// held by a data reader that lives as long as this.
class DecoratorElement {
 public:
  DecoratorElement(const std::string& type, const std::string& attributes) {
    const std::string text =
        "<spm><SpecialMove actID=\"1\" actKind=\"spm\" type=\"normal\"/>"
        "<Decorator actID=\"1\" actKind=\"spm\" type=\"" +
        type + "\" " + attributes + "/></spm>";
    data_.Parse(text.c_str(), text.size());
  }
  const cmnXmlElement* Get() const {
    return data_.GetEntries().size() == 1 && data_.GetEntries()[0].decorators.size() == 1
               ? data_.GetEntries()[0].decorators[0]
               : nullptr;
  }

 private:
  kxSpmData data_;
};

// A decorator of class T around a plain move of the fighter; the caller
// deletes it.
template <class T>
T* MakeDecorator(ActionFighter& f) {
  kxPlayerActionManager& m = f.GetActionManager();
  return kxNew<T>(kxNew<kxPlAct_SpecialMove>(&f, &m, "spm", 6), &f, &m, "spm", 6);
}

TEST(SpmDerived, AMessageIdOutsideTheTableRefusesItsData) {
  for (const char* id : {"-1", "9", "100"}) {
    SCOPED_TRACE(id);
    const DecoratorElement element("messageDerived", std::string("messageID=\"") + id + "\"");
    ASSERT_NE(element.Get(), nullptr);
    ActionDuel duel;
    duel.Start();
    auto* d = MakeDecorator<kxPlAct_SPMD_MessageDerived>(duel.Fighter(0));
    EXPECT_FALSE(d->ReadParameters(element.Get()));
    EXPECT_EQ(d->messageKind, -1);
    kxDelete(d);
  }
}

TEST(SpmDerived, TheTriggerKeyBuildsItsCommandFromPatternTriggerAndFrames) {
  struct Case {
    const char* what;
    const char* attributes;
    bool accepted;
    std::vector<uint32_t> steps;
    int32_t kind, window, hold;
  };
  const Case cases[] = {
      {"a quarter circle and medium",
       R"(key="boost" pattern="2a36" trigger="2" enableFrame="12" holdFrame="4")",
       true,
       {2, 4, 32},
       6,
       12,
       4},
      {"the style button without a pattern", R"(key="boost" trigger="5")", true, {}, 9, 0, 0},
      {"an unknown button id", R"(key="boost" pattern="8" trigger="12")", true, {128}, 0, 0, 0},
      {"no key", R"(pattern="2" trigger="1")", false, {}, 0, 0, 0},
      {"an empty key", R"(key="" trigger="1")", false, {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DecoratorElement element("triggerKey", c.attributes);
    ASSERT_NE(element.Get(), nullptr);
    ActionDuel duel;
    duel.Start();
    auto* d = MakeDecorator<kxPlAct_SPMD_TriggerKey>(duel.Fighter(0));
    EXPECT_EQ(d->ReadParameters(element.Get()), c.accepted);
    if (c.accepted) {
      std::vector<uint32_t> steps;
      for (const kxInputCommand::Step& step : d->command.steps) steps.push_back(step.condition);
      EXPECT_EQ(steps, c.steps);
      EXPECT_EQ(d->command.kind, c.kind);
      EXPECT_EQ(d->command.window, c.window);
      EXPECT_EQ(d->holdFrames, c.hold);
      EXPECT_EQ(d->GetKeyHash(), NameCrc32String("boost"));
    }
    kxDelete(d);
  }
}

// Started, the trigger-key move files its command in the fighter's keyed
// table, where a later move of the same key replaces it; fighter code then
// tests the key against the input.
TEST(SpmDerived, TheTriggerKeyFilesItsCommandUnderItsKeyForFighterCode) {
  struct Case {
    const char* what;
    std::vector<uint32_t> words;  // pad words of consecutive logic frames
    bool entered;
  };
  const Case cases[] = {
      {"down, then medium: the newer command", {kPadDown, kPadDown | kPadMedium, 0}, true},
      {"up, then light: the replaced command", {kPadUp, kPadUp | kPadLight, 0}, false},
      {"medium alone", {0, kPadMedium, 0}, false},
  };
  const DecoratorElement older("triggerKey", R"(key="boost" pattern="8" trigger="1" enableFrame="20")");
  const DecoratorElement newer("triggerKey", R"(key="boost" pattern="2" trigger="2" enableFrame="20")");
  const uint32_t boost = NameCrc32String("boost");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel;
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    EXPECT_EQ(f.FindKeyedCommand(boost), nullptr);
    EXPECT_FALSE(f.TestKeyedCommand(boost));
    for (const DecoratorElement* e : {&older, &newer}) {
      auto* d = MakeDecorator<kxPlAct_SPMD_TriggerKey>(f);
      ASSERT_TRUE(d->ReadParameters(e->Get()));
      d->Begin(0, nullptr);
      kxDelete(d);
    }
    ASSERT_NE(f.FindKeyedCommand(boost), nullptr);
    EXPECT_EQ(f.keyedCommands.size(), 1u);
    // Straight into the history: the fighter's own decisions would take
    // the attack presses first.
    kxPlayerInput& input = f.GetInput();
    for (const uint32_t word : c.words) {
      input.m_held = word;
      input.PushFrame(word);
    }
    EXPECT_EQ(f.TestKeyedCommand(boost), c.entered);
    EXPECT_FALSE(f.TestKeyedCommand(NameCrc32String("other")));
  }
}

// The frames since the move's start when the decorator's request was made,
// and its {id, kind}; -1 when none came within `limit` frames.
struct Derivation {
  int32_t frame = -1;
  std::pair<int32_t, int32_t> request{0, -1};
};
Derivation RunUntilDerived(ActionDuel& duel, int32_t limit) {
  ActionFighter& f = duel.Fighter(0);
  for (int32_t i = 0; i < limit; ++i) {
    duel.StepDuelFrame();
    if (Pending(f).first != 0) return {f.GetActionManager().GetFrameCounter().wholeFrames, Pending(f)};
    if (duel.CurrentAction(0) != kSpm) return {f.GetActionManager().GetFrameCounter().wholeFrames, {-1, -1}};
  }
  return {};
}

TEST(SpmDerived, HoldDelayDerivesOnReleaseNotBeforeMinDelayAndIsForcedAtMaxDelay) {
  struct Case {
    const char* what;
    int32_t releaseAt;  // logic frame of the release; -1 held
    Attributes attributes;
    std::pair<int32_t, int32_t> request;
    int32_t frameFrom, frameTo;  // the frames since the start it came at
  };
  const Attributes delays = {{"DelayedActID", "2"}, {"ForcedActID", "3"}, {"minDelay", "8"}, {"maxDelay", "14"}};
  const Case cases[] = {
      {"released before minDelay: at minDelay", 2, delays, {kSpm2, 3}, 8, 8},
      {"released after minDelay: at the release", 11, delays, {kSpm2, 3}, 10, 12},
      {"held: forced at maxDelay", -1, delays, {kSpm3, 5}, 14, 14},
      {"held without a forced id: the delayed one",
       -1,
       {{"DelayedActID", "2"}, {"minDelay", "8"}, {"maxDelay", "14"}},
       {kSpm2, 5},
       14,
       14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, Decorated("holdDelay", c.attributes));
    duel.Start();
    std::vector<PadRow> pad = {{0, kPadLight, {}}};
    if (c.releaseAt >= 0) pad.push_back({c.releaseAt, 0, {}});
    duel.SetPad(0, pad);
    duel.StepDuelFrame();
    StartMove(duel);
    const Derivation d = RunUntilDerived(duel, 30);
    EXPECT_EQ(d.request, c.request);
    // The counter moved on once more after the step that made the request.
    EXPECT_GE(d.frame - 1, c.frameFrom);
    EXPECT_LE(d.frame - 1, c.frameTo);
  }
}

// ---- Derived commands

// A data file whose move 1 derives into move 2 by a medium press (or the
// kind of `trigger`), the command marked for decorators only.
SpmDataBuilder CommandData(const Attributes& decorator, const Attributes& derived, const std::string& trigger = "1024",
                           int32_t window = 8) {
  SpmIdSpec spec = With({"spm", "1", "cmdDerived"}, decorator);
  spec.children.push_back({"Derived", derived});
  SpmDataBuilder b("7str");
  b.Move(With({"spm", "1", "normal"}, {{"startAnmID", "2"}}))
      .Decorator(spec)
      .Move(With({"spm", "2", "normal"}, {{"startAnmID", "2"}}))
      .Command({"spm", "2"}, {}, trigger, "2", window, true);
  return b;
}

TEST(SpmDerived, DerivedCommandsByCheckTypeAndStartWindow) {
  struct Case {
    const char* what;
    Attributes decorator;
    Attributes derived;
    int32_t pressAt;  // logic frame of the medium press
    int32_t openAt;   // logic frame the slot's bit opens
    bool derives;
    int32_t startAt = 1;  // logic frame the move starts
    // A lever command: neutral acts on an attack press before the move.
    bool lever = false;
  };
  const Case cases[] = {
      {"anyTime: a press before the bit opens derives when it opens",
       {},
       {{"actID", "2"}, {"afterStartCheck", "false"}},
       3,
       6,
       true},
      {"beforeTiming: a press before the bit opens",
       {{"inputCheckType", "beforeTiming"}},
       {{"actID", "2"}},
       3,
       6,
       true},
      {"beforeTiming: a press after the bit opened is ignored",
       {{"inputCheckType", "beforeTiming"}},
       {{"actID", "2"}},
       8,
       6,
       false},
      {"anyTime: a press after the bit opened", {}, {{"actID", "2"}}, 8, 6, true},
      {"afterStartCheck: a press before the start does not count", {}, {{"actID", "2"}}, 1, 5, false, 3, true},
      {"without afterStartCheck the whole window counts",
       {},
       {{"actID", "2"}, {"afterStartCheck", "false"}},
       1,
       5,
       true,
       3,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, CommandData(c.decorator, c.derived, c.lever ? "8" : "1024"));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    duel.SetPad(0, {{0, 0, {}}, {c.pressAt, c.lever ? kPadLeft : kPadMedium, {}}, {c.pressAt + 1, 0, {}}});
    while (duel.LogicFrame() < c.startAt) duel.StepDuelFrame();
    StartMove(duel);
    SetCancelBits(f, 0);
    bool derived = false;
    for (int32_t frame = duel.LogicFrame(); frame < 14 && !derived; frame = duel.LogicFrame()) {
      if (frame == c.openAt) SetCancelBits(f, kCancelBit);
      duel.StepDuelFrame();
      derived = duel.CurrentAction(0) == kSpm2 || Pending(f).first == kSpm2;
      if (Pending(f).first == kSpm2) {
        EXPECT_EQ(Pending(f).second, kxPlAct_SPMD_CommandDerived::kRequestKind);
      }
    }
    EXPECT_EQ(derived, c.derives);
  }
}

TEST(SpmDerived, AnyAttackCommandsTakeTheHeldButtonAndTheDerivedMoveSkipsTheCancelEffect) {
  struct Case {
    const char* what;
    const char* trigger;  // kind 16 or 17
    uint32_t pressed;     // pad bits of the press, then held
    int32_t button;
  };
  const Case cases[] = {
      {"kind 16, heavy and light held: heavy", "262144", kPadHeavy | kPadLight, 7},
      {"kind 16, medium held", "262144", kPadMedium, 6},
      {"kind 17, light held", "524288", kPadLight, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, CommandData({}, {{"actID", "2"}}, c.trigger));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    duel.SetPad(0, {{0, 0, {}}, {3, c.pressed, {}}});
    duel.StepDuelFrame();
    StartMove(duel);
    SetCancelBits(f, kCancelBit);
    duel.StepUntil([&] { return duel.CurrentAction(0) == kSpm2; }, 8);
    ASSERT_EQ(duel.CurrentAction(0), kSpm2);
    auto* move = IsKindOf<kxPlAct_SpecialMove>(f.GetActionManager().GetCurrentAction());
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->GetButton(), c.button);
    EXPECT_EQ(move->endRequested, 1) << "handed over with its end requested: no cancel effect";
    auto* chain = IsKindOf<kxPlAct_SpecialMove>(f.GetActionManager().GetAction(kSpm));
    EXPECT_TRUE(chain->IsDerivedFired());
  }
}

// ---- Conditions kept on

// Move 1 kept on by the "ConditionList" elements `conditions`, failing into
// move 2, whose one command (a medium press) is for decorators only.
SpmDataBuilder KeepOnData(const std::vector<Attributes>& conditions) {
  SpmIdSpec spec = With({"spm", "1", "conditionalKeepOn"}, {{"failedActID", "2"}});
  for (const Attributes& a : conditions) spec.children.push_back({"ConditionList", a});
  SpmDataBuilder b("7str");
  b.Move(With({"spm", "1", "normal"}, {{"startAnmID", "2"}}))
      .Decorator(spec)
      .Move(With({"spm", "2", "normal"}, {{"startAnmID", "2"}}))
      .Command({"spm", "2"}, {}, "1024", "2", 8, true);
  return b;
}

TEST(SpmDerived, ConditionalKeepOnFailsAtTheFirstCheckPointWithoutACondition) {
  struct Case {
    const char* what;
    std::vector<Attributes> conditions;  // ConditionList elements
    size_t conditionCount;
  };
  const Case cases[] = {
      {"no condition", {}, 0},
      {"a negative conditionID is skipped", {{{"conditionID", "-1"}, {"commandIndex", "0"}}}, 0},
      {"a huge conditionID is skipped", {{{"conditionID", "100000"}, {"commandIndex", "0"}}}, 0},
      {"256 is beyond the check points", {{{"conditionID", "256"}, {"commandIndex", "0"}}}, 0},
      {"a negative commandIndex is skipped", {{{"conditionID", "0"}, {"commandIndex", "-1"}}}, 0},
      {"condition 1 only: check point 0 has none", {{{"conditionID", "1"}, {"commandIndex", "0"}}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, KeepOnData(c.conditions));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    auto* keep = IsKindOf<kxPlAct_SPMD_ConditionalKeepOn>(f.GetActionManager().GetAction(kSpm));
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->conditions.size(), c.conditionCount);
    StartMove(duel);
    f.NotifyMotionEvent(19, 0);
    EXPECT_EQ(Pending(f), std::make_pair(kSpm2, 0));
  }
}

TEST(SpmDerived, AnEnteredConditionCarriesTheMoveToTheNextCheckPoint) {
  for (bool entered : {true, false}) {
    SCOPED_TRACE(entered ? "entered" : "not entered");
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, KeepOnData({{{"conditionID", "0"}, {"commandIndex", "0"}}}));
    duel.Start();
    ActionFighter& f = duel.Fighter(0);
    if (entered) duel.SetPad(0, {{2, kPadMedium, {}}, {3, 0, {}}});
    duel.StepDuelFrame();
    StartMove(duel);
    for (int32_t i = 0; i < 3; ++i) duel.StepDuelFrame();
    f.NotifyMotionEvent(19, 0);
    EXPECT_EQ(Pending(f).first, entered ? 0 : kSpm2);
    auto* keep = IsKindOf<kxPlAct_SPMD_ConditionalKeepOn>(f.GetActionManager().GetAction(kSpm));
    EXPECT_EQ(keep->checkIndex, entered ? 1 : 0);
    // The second check point has no condition.
    if (entered) {
      f.NotifyMotionEvent(19, 0);
      EXPECT_EQ(Pending(f), std::make_pair(kSpm2, 0));
    }
  }
}

// ---- Replay

TEST(SpmDerived, ADuelOfDerivedMovesReplaysFromItsSeed) {
  auto run = [](std::vector<uint32_t>* checksums) {
    ActionDuel duel({}, kMoveMotions);
    PutSpm(duel, CommandData({}, {{"actID", "2"}}));
    duel.Start(7);
    duel.SetPad(0, {{0, kPadLight, {}}, {4, 0, {}}, {6, kPadMedium, {}}, {7, 0, {}}, {20, kPadLight, {}}});
    duel.StepDuelFrame();
    Request(duel.Fighter(0), kSpm);
    for (int32_t i = 0; i < 40; ++i) {
      if (i == 5) SetCancelBits(duel.Fighter(0), kCancelBit);
      duel.StepDuelFrame();
      checksums->push_back(duel.Harness().Checksum());
    }
  };
  std::vector<uint32_t> first, second;
  run(&first);
  run(&second);
  EXPECT_EQ(first, second);
}

}  // namespace
