#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_jmp.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_nut.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_specialmove.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "memory/zokxmemory.h"
#include "cmn/kxgame.h"
#include "kernelmanagers.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "testfighter.h"

namespace {

using testsupport::RecordingAction;
using testsupport::TestFighter;

kxPlAct_SpecialMove* AddSpecialMove(TestFighter& f, int32_t id, uint32_t flags) {
  kxPlAct_SpecialMove* move = ZOKX_NEW kxPlAct_SpecialMove(&f, &f.GetActionManager(), "Spm", 6);
  move->conditionFlags = flags;
  f.GetActionManager().RegisterAction(id, move);
  return move;
}

TEST(ActionManager, PrioritiesDecideUnlessTheCancelMaskOpensTheId) {
  struct Case {
    const char* name;
    int32_t current;
    int32_t pending;  // forced request left pending (0 none)
    int32_t request;
    uint32_t moveFlags;  // of the special move at 67
    bool accepted;
  };
  // Id 8 holds a priority-9 action, id 24 a second jump (priority 5); the
  // cancel mask opens only the fighters' own window, so ids with a class
  // pass only as special moves.
  const Case cases[] = {
      {"a current 9 yields to the lowest", 8, 0, 1, 0, true},
      {"a jump does not beat a jump", 9, 0, 24, 0, false},
      {"an attack beats an attack", 113, 0, 125, 0, true},
      {"a lower priority is refused", 113, 0, 1, 0, false},
      {"pending guard refuses priority 6", 134, 134, 125, 0, false},
      {"pending guard lets a reaction through", 134, 134, 16, 0, true},
      {"pending guard lets a 0x100 special move through", 134, 134, 67, 0x100, true},
      {"pending guard refuses a special move without 0x100", 134, 134, 67, 0x20, false},
      {"pending guard refuses 0x100 when the guard is not current", 1, 134, 67, 0x100, false},
  };
  for (const Case& c : cases) {
    TestFighter f;
    kxPlayerActionManager& m = f.GetActionManager();
    m.RegisterAction(8, ZOKX_NEW kxPlAct_Nut(&f, &m, "Nine", 9));
    m.RegisterAction(24, ZOKX_NEW kxPlAct_Jmp(&f, &m, "Jmp2", 5));
    AddSpecialMove(f, 67, c.moveFlags);
    f.Become(c.current);
    f.OpenCancel(kCancelExtra | kCancelSpecialMove);
    if (c.pending != 0) {
      ASSERT_TRUE(m.RequestAction(c.pending, 0)) << c.name;
    }
    EXPECT_EQ(m.RequestActionNow(c.request, 0), c.accepted) << c.name;
  }
}

TEST(ActionManager, CancelMaskOpensIdsByClass) {
  struct Case {
    const char* name;
    uint32_t mask;
    int32_t id;
    bool allowed;
  };
  const Case cases[] = {
      {"mask 0 refuses a classless id", 0, 1, false},      {"any bit opens a classless id", kCancelExtra, 1, true},
      {"front step through the move bit", 0x8, 5, true},   {"front step through its own bit", 0x800000, 5, true},
      {"front step shut by the jump bit", 0x10, 5, false}, {"axis move through the move bit", 0x8, 7, true},
      {"axis move through its own bit", 0x200, 7, true},   {"axis move shut by the jump bit", 0x10, 7, false},
      {"special moves through 0x40", 0x40, 80, true},      {"all bits open everything", 0xFFFFFFFF, 51, true},
  };
  for (const Case& c : cases) {
    TestFighter f;
    f.Become(1);
    f.OpenCancel(c.mask);
    EXPECT_EQ(f.GetActionManager().IsCancelAllowed(c.id), c.allowed) << c.name;
  }
}

TEST(ActionManager, CancelEventsApplyByFrameAndConditions) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  f.Become(1);
  // Animation events at 9998 apply at once, in the order the animation
  // gives them; the one at frame 3 waits.
  auto event = [](int32_t kind, int32_t frame, uint32_t bits) {
    kxMotionEventRecord r{};
    r.kind = kind;
    r.frame = frame;
    r.mode = static_cast<int32_t>(bits);
    return r;
  };
  f.motionEvents = {event(141, 9998, 0x11), event(139, 9998, 0x4), event(140, 9998, 0x10), event(139, 3, 0x100)};
  m.ResetCommandList(5);
  EXPECT_TRUE(m.HasCancelFlag(0x4));
  EXPECT_EQ(m.GetCancelMask(), 0x5u);
  EXPECT_EQ(m.GetCancelEventCount(), 1);

  // An event whose required flags fail is dropped for good.
  m.ResetCancelWindows();
  const kxCancelMaskEvent gated{-1, 0x2, kxCancelMaskEvent::kOr, 0x8, 0};
  m.AddInputCommand(&gated);
  EXPECT_FALSE(m.HasCancelFlag(0x2));
  f.SetEventCondition(0x8);
  EXPECT_FALSE(m.HasCancelFlag(0x2));
  EXPECT_EQ(m.GetCancelEventCount(), 0);

  // A basic hit reaction with a neutral pending opens its fixed set.
  f.Become(16);
  ASSERT_TRUE(m.RequestAction(1, 0));
  m.HasCancelFlag(0);
  EXPECT_EQ(m.GetCancelMask(), 0xFFD8BF7Fu);
}

TEST(ActionManager, CountdownsAndRequestKinds) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  f.Become(1);
  f.OpenCancel(0xFFFFFFFF);
  m.SetCountdown(3, 2);
  EXPECT_FALSE(m.RequestActionUnforced(3, 0));
  EXPECT_TRUE(m.RequestAction(3, 0));
  m.CtrlCountdowns();
  m.CtrlCountdowns();
  EXPECT_EQ(m.GetCountdown(kxPlayerActionManager::kAllCountdowns), 0);

  // Kind 2 waits through ApplyRequest for the update; kind 14 is refused
  // while it waits.
  f.Become(1);
  ASSERT_TRUE(m.RequestAction(3, 2));
  EXPECT_FALSE(m.RequestAction(4, 14));
  m.ApplyRequest();
  EXPECT_EQ(m.GetCurrentId(), 1);
  EXPECT_EQ(m.GetPending().id, 3);
  m.Update();
  EXPECT_EQ(m.GetCurrentId(), 3);
  // The walk's first step finds the lever released and asks for neutral.
  EXPECT_EQ(m.GetPending().id, 1);
}

TEST(ActionManager, StatusConditionsSubstituteRequests) {
  struct Case {
    const char* name;
    int32_t condition;
    int32_t groundState;
    int32_t id;
    int32_t kind;
    int32_t expected;
  };
  const Case cases[] = {
      {"snails turn a heavy attack into Nut", 52, 1, 51, 0, 1},
      {"heavy turns Nut into crouch", 5, 1, 1, 0, 2},
      {"seal 6 grounded", 6, 1, 49, 0, 149},
      {"seal 6 airborne", 6, 0, 49, 0, 150},
      {"seal 12 grounded", 12, 1, 49, 0, 149},
      {"seal 12 airborne", 12, 0, 49, 0, 150},
      {"kind 15 never changes", 52, 1, 51, 15, 51},
      {"no condition keeps the id", 0, 1, 51, 0, 51},
  };
  for (const Case& c : cases) {
    TestFighter f;
    if (c.condition != 0) f.conditions[c.condition] = 1;
    f.groundState = c.groundState;
    EXPECT_EQ(f.GetActionManager().SubstituteAction({c.id, c.kind, -1}, 0), c.expected) << c.name;
  }
  TestFighter exempt;
  exempt.conditions[52] = 1;
  exempt.GetActionManager().SetSubstitutionExempt(51, 1);
  EXPECT_EQ(exempt.GetActionManager().SubstituteAction({51, 0, -1}, 0), 51);
}

TEST(ActionManager, DefaultTableAndSlots) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  EXPECT_EQ(m.GetAction(8), nullptr);
  kxPlayerActionCommand* nut = m.GetAction(113);
  ASSERT_NE(IsKindOf<kxPlAct_Nut>(nut), nullptr);
  EXPECT_STREQ(nut->GetName(), "Nut");
  EXPECT_EQ(nut->GetPriority(), 6);
  EXPECT_STREQ(m.GetActionName(143), "None");
  EXPECT_EQ(m.GetAction(143)->GetPriority(), 8);

  // A second build deletes the first set: the live state callbacks stay.
  const int32_t live = kxStateManager::GetLiveCallbackCount();
  ASSERT_TRUE(m.BuildDefaultActions());
  EXPECT_EQ(kxStateManager::GetLiveCallbackCount(), live);

  kxPlAct_Nut* spare = ZOKX_NEW kxPlAct_Nut(&f, &m, "Spare", 1);
  for (int32_t id : {0, 161, -1}) EXPECT_FALSE(m.RegisterAction(id, spare)) << id;
  zokxDestroy(spare);
  // The fighter's own add refuses the same ids and keeps no stray action
  // (the leak check of the test run sees one left behind).
  for (int32_t id : {0, 161}) EXPECT_EQ(f.AddAction<kxPlAct_Nut>(id, "Stray", 1), nullptr) << id;
  for (int32_t id : {-1, 200, 8}) EXPECT_FALSE(m.RequestAction(id, 0)) << id;
  EXPECT_EQ(m.GetAction(-1), nullptr);
  EXPECT_EQ(m.GetHudCommandId(-1), -1);
  EXPECT_EQ(m.IsEnabled(161), 0);
}

TEST(ActionManager, AChangeRunsItsStepsInOrder) {
  TestFighter f;
  kxPlayerActionManager& m = f.GetActionManager();
  m.RegisterAction(8, ZOKX_NEW RecordingAction(&f, "A", 1));
  m.RegisterAction(24, ZOKX_NEW RecordingAction(&f, "B", 1));
  f.Become(8);
  f.log.clear();
  ASSERT_TRUE(m.RequestAction(24, 0));
  m.ApplyRequest();
  const std::vector<std::string> expected = {"reset",    "clearAnm",        "A.End",   "changed",
                                             "clearAnm", "B.SetStartFrame", "B.Begin", "B.PostBegin"};
  EXPECT_EQ(f.log, expected);
  EXPECT_EQ(m.GetPrevious().id, 8);
  EXPECT_EQ(m.GetCancelMask(), 0u);

  // A change to the neutral ends a movement first.
  f.log.clear();
  f.Become(1);
  ASSERT_FALSE(f.log.empty());
  EXPECT_EQ(f.log.front(), "round");
}

// What a listener heard: event name hash and integer arguments.
struct HeardEvent {
  uint32_t hash;
  std::vector<int32_t> args;
};

void Hear(void* listener, const kxEventRecord* record) {
  HeardEvent e{record->nameHash, {}};
  for (uint32_t i = 0; i < record->argCount; ++i) e.args.push_back(static_cast<int32_t>(record->args[i].value));
  static_cast<std::vector<HeardEvent>*>(listener)->push_back(e);
}

TEST(ActionManager, ChangesAnnounceTheActionAndTheReturnToNeutral) {
  struct Case {
    const char* name;
    int32_t from;
    int32_t to;
    bool support;
    bool secondCharacter;
    bool changed;
    bool neutral;
  };
  const Case cases[] = {
      {"a reaction back to Nut", 16, 1, false, false, true, true},
      {"a reaction into the jump preparation", 16, 10, false, false, true, true},
      {"crouch to stand is no return", 2, 1, false, false, true, false},
      {"a move that is not neutral", 1, 3, false, false, true, false},
      {"a support fighter announces no return", 16, 1, true, false, true, false},
      {"a second character announces nothing", 16, 1, false, true, false, false},
  };
  const uint32_t changedHash = kxEventNameHash("ChangedAction");
  const uint32_t neutralHash = kxEventNameHash("TriggerNeutral");
  testsupport::InstallKernelManagers();
  kxEventManager* events = kxFramework::Get().eventManager;
  for (const Case& c : cases) {
    std::vector<HeardEvent> heard;
    events->AddListener(&heard, &Hear);
    TestFighter main, f;
    f.SetSide(1);
    f.isSupport = c.support ? 1 : 0;
    if (c.secondCharacter) f.mainCharacter = &main;
    // The take-off's own start test (up held) is not what is tested here.
    if (c.to == 10) f.GetActionManager().RegisterAction(10, ZOKX_NEW RecordingAction(&f, "Jmp_Prepare", 3));
    f.Become(c.from);
    events->Update();
    heard.clear();
    f.GetActionManager().RequestAction(c.to, 4);
    f.GetActionManager().Update();
    // Posted now, heard at the event manager's next update.
    EXPECT_TRUE(heard.empty()) << c.name;
    events->Update();
    bool sawChanged = false, sawNeutral = false;
    for (const HeardEvent& e : heard) {
      if (e.hash == changedHash) {
        sawChanged = true;
        EXPECT_EQ(e.args, (std::vector<int32_t>{1, c.to, 4})) << c.name;
      }
      if (e.hash == neutralHash) {
        sawNeutral = true;
        EXPECT_EQ(e.args, std::vector<int32_t>{1}) << c.name;
      }
    }
    EXPECT_EQ(sawChanged, c.changed) << c.name;
    EXPECT_EQ(sawNeutral, c.neutral) << c.name;
    events->RemoveListener(&heard);
  }
  testsupport::RemoveKernelManagers();
}

TEST(ActionManager, StartFrameStampsTheDuelFrame) {
  kxDuelManager duel;
  kxGame::Get().owned.duelManager = &duel;
  duel.GetTimerManager().allFrames = 42;
  TestFighter main, support;
  support.isSupport = 1;
  struct Case {
    const char* name;
    TestFighter* fighter;
    int32_t frame;
    int32_t expected;
  };
  const Case cases[] = {
      {"now", &main, -1, 42},
      {"now for a support fighter", &support, -1, 1000042},
      {"a given frame", &support, 0, 0},
  };
  for (const Case& c : cases) {
    kxPlayerActionCommand* action = c.fighter->GetActionManager().GetAction(1);
    action->SetStartFrame(c.frame);
    EXPECT_EQ(action->GetStartFrame(), c.expected) << c.name;
  }
  kxGame::Get().owned.duelManager = nullptr;
}

}  // namespace
