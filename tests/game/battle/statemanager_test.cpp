#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/player/kxstatemanager.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblock.h"
#include "memory/zokxmemoryblockmanager.h"

namespace {

// An owner that records every callback as "enter A<-Default",
// "leave Default->A", "change Default->A", "event A:7".
class Recorder {
 public:
  std::vector<std::string> log;
  kxStateManager* manager = nullptr;
  std::string requestFromCallback;  // requested by EnterRequesting
  bool changeInstead = false;

  void Enter(zokxString previous) { log.push_back("enter <-" + std::string(previous)); }
  void Leave(zokxString next) { log.push_back("leave ->" + std::string(next)); }
  void Changed(zokxString previous, zokxString next) {
    log.push_back("change " + std::string(previous) + "->" + std::string(next));
  }
  int32_t Event(int32_t argument) {
    log.push_back("event " + std::to_string(argument));
    return argument * 2;
  }
  int32_t Other(int32_t) { return 42; }
  void EnterRequesting(zokxString) {
    log.push_back("enter requesting");
    if (changeInstead)
      log.push_back("change answered " + std::to_string(manager->ChangeState(requestFromCallback.c_str())));
    else
      manager->RequestState(requestFromCallback.c_str());
  }
};

class StateManager : public ::testing::Test {
 protected:
  void SetUp() override { owner.manager = &states; }
  Recorder owner;
  kxStateManager states;
};

TEST_F(StateManager, WithoutDefaultStateEventsAnswerZeroAndUpdateCounts) {
  EXPECT_EQ(states.GetCurrentStateName(), "Default");
  EXPECT_EQ(states.SendEvent("Update", 0), 0);
  EXPECT_EQ(states.Update(), 0);
  EXPECT_EQ(states.Update(), 0);
  EXPECT_EQ(states.GetFrameCount(), 2);
}

TEST_F(StateManager, RequestsAndChangesFollowTheRules) {
  ASSERT_EQ(states.AddState("Default", &owner, &Recorder::Enter, &Recorder::Leave), 1);
  ASSERT_EQ(states.AddState("A", &owner, &Recorder::Enter, &Recorder::Leave), 1);
  ASSERT_EQ(states.AddState("B", &owner, &Recorder::Enter, nullptr), 1);
  ASSERT_EQ(states.SetChangeListener(&owner, &Recorder::Changed), 1);

  struct Step {
    const char* what;
    std::vector<const char*> requests;  // in order; unknown names included
    int32_t updateResult;
    const char* current;
    int32_t frameCount;
    std::vector<std::string> log;
  };
  const Step steps[] = {
      {"requesting the current state runs nothing and counts", {"Default"}, 0, "Default", 1, {}},
      {"the second request wins, a later unknown name keeps it",
       {"A", "B", "Nowhere"},
       1,
       "B",
       0,
       {"leave ->B", "enter <-Default", "change Default->B"}},
      {"frame count 1 on the next update", {}, 0, "B", 1, {}},
      {"a state without a leave callback", {"A"}, 1, "A", 0, {"enter <-B", "change B->A"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    owner.log.clear();
    for (const char* name : step.requests) states.RequestState(name);
    EXPECT_EQ(states.Update(), step.updateResult);
    EXPECT_EQ(states.GetCurrentStateName(), step.current);
    EXPECT_TRUE(states.GetRequestedStateName().empty());
    EXPECT_EQ(states.GetFrameCount(), step.frameCount);
    EXPECT_EQ(owner.log, step.log);
  }

  // Refusals leave everything as it was.
  EXPECT_EQ(states.RequestState(""), 0);
  EXPECT_EQ(states.RequestState("Nowhere"), 0);
  EXPECT_EQ(states.ChangeState("Nowhere"), 0);
  EXPECT_TRUE(states.IsState("A"));
  // ChangeState applies at once.
  owner.log.clear();
  EXPECT_EQ(states.ChangeState("Default"), 1);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"leave ->Default", "enter <-A", "change A->Default"}));
}

TEST_F(StateManager, AddStateAndEventRefusalsAndReplacement) {
  const int32_t before = kxStateManager::GetLiveCallbackCount();
  {
    kxStateManager local;
    struct Case {
      const char* what;
      int32_t result;
    };
    const Case cases[] = {
        {"new state", local.AddState("S", &owner, &Recorder::Enter, nullptr)},
        {"same name again", local.AddState("S", &owner, nullptr, &Recorder::Leave)},
        {"empty name", local.AddState("", &owner, &Recorder::Enter, nullptr)},
        {"null owner", local.AddState<Recorder>("T", nullptr, &Recorder::Enter, nullptr)},
        {"event on unknown state", local.AddStateEvent("T", "Update", &owner, &Recorder::Event)},
        {"empty event name", local.AddStateEvent("S", "", &owner, &Recorder::Event)},
        {"null handler", local.AddStateEvent("S", "Update", &owner, nullptr)},
        {"null listener", local.SetChangeListener<Recorder>(&owner, nullptr)},
    };
    const int32_t expected[] = {1, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].result, expected[i]) << cases[i].what;
    // One enter callback so far: the refused "same name" kept no leave.
    EXPECT_EQ(kxStateManager::GetLiveCallbackCount(), before + 1);
    ASSERT_EQ(local.ChangeState("S"), 1);  // the first state's enter ran

    ASSERT_EQ(local.AddStateEvent("S", "Update", &owner, &Recorder::Event), 1);
    EXPECT_EQ(local.SendEvent("Update", 21), 42);
    EXPECT_EQ(local.SendEvent("Missing", 1), 1);
    // Replacing deletes the old handler once: the count stays.
    ASSERT_EQ(local.AddStateEvent("S", "Update", &owner, &Recorder::Other), 1);
    EXPECT_EQ(kxStateManager::GetLiveCallbackCount(), before + 2);
    EXPECT_EQ(local.SendEvent("Update", 21), 42);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"enter <-Default", "event 21"}));
    owner.log.clear();
  }
  // Destruction deletes every callback and calls none.
  EXPECT_EQ(kxStateManager::GetLiveCallbackCount(), before);
  EXPECT_TRUE(owner.log.empty());
}

TEST_F(StateManager, ChangesFromCallbacksWaitForTheNextUpdate) {
  for (bool changeInstead : {false, true}) {
    SCOPED_TRACE(changeInstead ? "ChangeState" : "RequestState");
    kxStateManager local;
    owner.manager = &local;
    owner.log.clear();
    owner.changeInstead = changeInstead;
    owner.requestFromCallback = "Second";
    local.AddState("First", &owner, &Recorder::EnterRequesting, nullptr);
    local.AddState("Second", &owner, &Recorder::Enter, nullptr);
    ASSERT_EQ(local.ChangeState("First"), 1);
    EXPECT_TRUE(local.IsState("First"));
    EXPECT_EQ(local.GetRequestedStateName(), "Second");
    EXPECT_EQ(local.Update(), 1);
    EXPECT_TRUE(local.IsState("Second"));
    std::vector<std::string> expected = {"enter requesting"};
    if (changeInstead) expected.push_back("change answered 0");
    expected.push_back("enter <-First");
    EXPECT_EQ(owner.log, expected);
  }
}

// The heap table is the process's, and the tests before this one may have
// filled it: the case runs in a child process with a table of its own.
void ShortNamesAllocateNothingPerFrame() {
  // Every allocation in a stack heap shows in its used size.
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  ASSERT_NE(heaps, nullptr);
  heaps->SetHeapCount(2);
  const int slot = 1;
  heaps->CreateStackHeap(slot, "Stack", 0);
  zokxMemoryBlock* stack = heaps->GetHeap(slot);
  ASSERT_NE(stack, nullptr);
  PushHeapId(slot);
  {
    Recorder owner;
    kxStateManager states;
    states.AddState("Default", &owner, nullptr, nullptr);
    states.AddState("FifteenLetters_", &owner, nullptr, nullptr);
    states.AddStateEvent("Default", "Update", &owner, &Recorder::Other);
    states.AddStateEvent("FifteenLetters_", "Update", &owner, &Recorder::Other);
    const uint64_t used = stack->GetUsedSize();
    EXPECT_GT(used, 0u);  // the states and callbacks live in it
    for (int frame = 0; frame < 4; ++frame) {
      states.RequestState(frame % 2 == 0 ? "FifteenLetters_" : "Default");
      states.Update();
      EXPECT_EQ(states.SendEvent("Update", 0), 42);
      states.Update();
    }
    EXPECT_EQ(stack->GetUsedSize(), used);
  }
  PopHeapId();
  heaps->DestroyHeap(slot);
}

TEST(StateManagerHeap, ShortNamesAllocateNothingPerFrame) {
  EXPECT_EXIT(
      {
        ShortNamesAllocateNothingPerFrame();
        std::fflush(stdout);
        // The parent's heaps, dropped from this child's table, are not
        // leaks of the case: leave without the leak check.
        _exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
