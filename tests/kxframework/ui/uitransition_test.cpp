// The open and close progress and the generic state-table step under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxupdatestatetable.h"
#include "ui/kxuitransition.h"

namespace {

class Recorder : public kxUiTransition {
 public:
  void OnProgress(float value) override { values.push_back(value); }
  void OnOpenRequested() override { hooks.push_back("openRequested"); }
  void OnCloseRequested() override { hooks.push_back("closeRequested"); }
  void OnOpenedEntered() override { hooks.push_back("opened"); }
  void OnClosedEntered() override { hooks.push_back("closed"); }
  // The values reported by `n` steps.
  std::vector<float> Steps(int n) {
    values.clear();
    for (int i = 0; i < n; ++i) Step();
    return values;
  }
  std::vector<float> values;
  std::vector<std::string> hooks;
};

void ExpectValues(const std::vector<float>& got, const std::vector<float>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << "value " << i;
}

TEST(UiTransition, OpensAndClosesOverTheSteps) {
  Recorder t;
  EXPECT_EQ(t.GetPhase(), kxUiTransition::kOpening);  // requested at construction
  ExpectValues(t.Steps(5), {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f});
  EXPECT_EQ(t.GetPhase(), kxUiTransition::kOpened);  // requested by the fifth step
  ExpectValues(t.Steps(1), {1.0f});
  EXPECT_FLOAT_EQ(t.GetProgress(), 1.0f);
  ExpectValues(t.Steps(3), {});  // opened: nothing more

  t.Close();
  EXPECT_EQ(t.GetPhase(), kxUiTransition::kClosing);
  ExpectValues(t.Steps(5), {0.8f, 0.6f, 0.4f, 0.2f, 0.0f});
  ExpectValues(t.Steps(1), {0.0f});
  EXPECT_EQ(t.GetPhase(), kxUiTransition::kClosed);
  EXPECT_EQ(t.hooks, (std::vector<std::string>{"opened", "closeRequested", "closed"}));

  t.hooks.clear();
  t.Close();  // closed already: ignored, no hook
  EXPECT_EQ(t.GetPhase(), kxUiTransition::kClosed);
  EXPECT_TRUE(t.hooks.empty());
  t.Open();
  EXPECT_EQ(t.hooks, std::vector<std::string>{"openRequested"});
  ExpectValues(t.Steps(2), {0.0f, 0.2f, 0.4f});
}

TEST(UiTransition, CloseWhileOpeningStartsFromTheReachedValue) {
  Recorder t;
  t.SetSteps(4);
  ExpectValues(t.Steps(2), {0.0f, 0.25f, 0.5f});
  t.Close();
  t.Close();  // still opening when asked again: requested again, no harm
  EXPECT_EQ(t.hooks, (std::vector<std::string>{"closeRequested", "closeRequested"}));
  // From 0.5 down; at 0 the steps wait for the count, then closed.
  ExpectValues(t.Steps(5), {0.25f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(t.GetPhase(), kxUiTransition::kClosed);
}

TEST(UiTransition, ZeroStepsOpenAndCloseInOneStep) {
  Recorder t;
  t.SetSteps(0);
  ExpectValues(t.Steps(1), {0.0f, 1.0f});
  EXPECT_EQ(t.GetPhase(), kxUiTransition::kOpened);
  ExpectValues(t.Steps(1), {1.0f});
  t.Close();
  ExpectValues(t.Steps(1), {0.0f});
  EXPECT_EQ(t.GetPhase(), kxUiTransition::kClosed);

  Recorder half;
  half.SetMaximum(0.5f);
  half.SetSteps(2);
  ExpectValues(half.Steps(3), {0.0f, 0.25f, 0.5f, 0.5f});
}

std::vector<std::string> g_calls;
void* Enter(void*) { return g_calls.push_back("enter"), nullptr; }
void* Frame(void* context) { return g_calls.push_back("frame"), context; }
void* Leave(void*) { return g_calls.push_back("leave"), nullptr; }

TEST(UpdateStateTable, RequestsTakeEffectAtTheNextStep) {
  const kxStateTableEntry entries[] = {
      {7, &Enter, &Frame, &Leave, nullptr},
      {9, nullptr, nullptr, nullptr, nullptr},
  };
  kxStateTable table;
  table.count = 2;
  table.entries = entries;
  int context = 0;
  EXPECT_EQ(UpdateStateTable(&table, &context), nullptr);  // nothing current
  EXPECT_EQ(table.FindFirst(8), nullptr);
  table.requested = table.FindFirst(7);
  EXPECT_EQ(UpdateStateTable(&table, &context), &context);
  EXPECT_EQ(table.previousPhase, -1);
  EXPECT_EQ(table.requested, nullptr);
  EXPECT_EQ(UpdateStateTable(&table, &context), &context);
  table.requested = table.FindFirst(9);
  EXPECT_EQ(UpdateStateTable(&table, &context), nullptr);
  EXPECT_EQ(table.previousPhase, 7);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"enter", "frame", "frame", "leave"}));
}

// A leave that requests another entry: the step goes to the entry the
// leave asked for, not to the one requested before it.
struct Redirect {
  kxStateTable* table = nullptr;
  std::vector<std::string> calls;
};
void* RedirectLeave(void* context) {
  auto* r = static_cast<Redirect*>(context);
  r->calls.push_back("leave 1");
  r->table->RequestState(3);
  return nullptr;
}
void* RedirectEnter2(void* context) { return static_cast<Redirect*>(context)->calls.push_back("enter 2"), nullptr; }
void* RedirectEnter3(void* context) { return static_cast<Redirect*>(context)->calls.push_back("enter 3"), nullptr; }
void* RedirectFrame3(void* context) { return static_cast<Redirect*>(context)->calls.push_back("frame 3"), context; }
void* RedirectFrame1(void* context) { return static_cast<Redirect*>(context)->calls.push_back("frame 1"), context; }

TEST(UpdateStateTable, ALeaveThatRequestsAnotherEntryGoesThere) {
  const kxStateTableEntry entries[] = {
      {1, nullptr, &RedirectFrame1, &RedirectLeave, nullptr},
      {2, &RedirectEnter2, nullptr, nullptr, nullptr},
      {3, &RedirectEnter3, &RedirectFrame3, nullptr, nullptr},
  };
  kxStateTable table;
  table.count = 3;
  table.entries = entries;
  Redirect r;
  r.table = &table;
  // With no current entry the enter and the update run in one step.
  table.RequestState(1);
  EXPECT_EQ(table.GetState(), 1) << "a pending request is the state";
  EXPECT_EQ(UpdateStateTable(&table, &r), &r);
  EXPECT_EQ(table.previousPhase, -1);
  table.RequestState(2);
  EXPECT_EQ(UpdateStateTable(&table, &r), &r);
  EXPECT_EQ(table.GetState(), 3);
  EXPECT_EQ(table.previousPhase, 1);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"frame 1", "leave 1", "enter 3", "frame 3"}));
}

TEST(UpdateStateTable, RequestingAnUnknownStateDropsThePendingRequest) {
  const kxStateTableEntry entries[] = {
      {4, nullptr, nullptr, nullptr, nullptr},
      {5, nullptr, nullptr, nullptr, nullptr},
      {5, nullptr, nullptr, nullptr, nullptr},
  };
  kxStateTable table;
  table.count = 3;
  table.entries = entries;
  EXPECT_EQ(table.GetState(), -1) << "nothing current, nothing pending";
  table.RequestState(5);
  EXPECT_EQ(table.requested, &entries[1]) << "the first entry of the id";
  table.RequestState(6);
  EXPECT_EQ(table.requested, nullptr);
  EXPECT_EQ(UpdateStateTable(&table, nullptr), nullptr);
  EXPECT_EQ(table.current, nullptr);
  table.RequestState(4);
  UpdateStateTable(&table, nullptr);
  table.RequestState(99);
  UpdateStateTable(&table, nullptr);
  EXPECT_EQ(table.GetState(), 4) << "the current entry stays";
}

}  // namespace
