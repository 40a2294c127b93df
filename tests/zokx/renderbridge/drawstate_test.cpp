#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "state/rxrenderstatedesc.h"
#include "command/rxdrawcommand.h"
#include "renderbridge/zorx.h"

namespace {

TEST(ZorxSortKey, DepthKeysClampAndCentre) {
  const struct {
    float depth;
    uint32_t key;
  } cases[] = {
      {-4194304.0f, 0u},          {-1e30f, 0u},
      {0.0f, 0x80000000u},        {1.0f, 0x80000200u},
      {-1.0f / 512, 0x7FFFFFFFu}, {4194304.0f, 0xFFFFFFFFu},
      {1e30f, 0xFFFFFFFFu},
  };
  for (const auto& c : cases) EXPECT_EQ(zorxDepthKey(c.depth), c.key) << c.depth;
  EXPECT_EQ(zorxMakeSortKey(3, 2, 7), (uint64_t{3} << 35) | (uint64_t{2} << 32) | 7u);
}

// Points the calling thread's context at a list of its own for the test.
class LocalList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zorxHasThreadDrawState());
    saved = zorxGetThreadDrawContext()->commandList;
    zorxGetThreadDrawContext()->commandList = &list;
  }
  void TearDown() override {
    list.Reset();
    zorxGetThreadDrawContext()->commandList = saved;
  }
  // Executes the list's runs in key order as the render thread does.
  void execute() {
    list.SortByKey();
    rxCommandMerger merger;
    merger.Merge(list);
    merger.ExecuteAll();
  }
  rxCommandAllocator allocator{4096};
  rxCommandList list{&allocator};
  rxCommandList* saved = nullptr;
};

std::vector<std::string>* g_log = nullptr;
void Log(rxDevice*, gpu::Device*, void* argument) { g_log->push_back(static_cast<const char*>(argument)); }

TEST_F(LocalList, OnlyTheLastRunIsExtendedAndEqualKeysKeepRecordingOrder) {
  std::vector<std::string> log;
  g_log = &log;
  const zorxSortKey a = zorxMakeSortKey(1, 0, 0), b = zorxMakeSortKey(2, 0, 0);
  zorxRecordFunction(a, 33, &Log, (void*)"A1");
  zorxRecordFunction(a, 33, &Log, (void*)"A2");
  zorxRecordFunction(b, 33, &Log, (void*)"B");
  zorxRecordFunction(a, 33, &Log, (void*)"A3");
  std::vector<size_t> runLengths;
  for (auto* n = list.FirstRun(); n; n = list.NextRun(n)) {
    size_t len = 0;
    for (rxDrawCommand* c = n->command; c; c = c->next) ++len;
    runLengths.push_back(len);
  }
  EXPECT_EQ(runLengths, (std::vector<size_t>{2, 1, 1}));
  execute();
  EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "A3", "B"}));
  g_log = nullptr;
}

TEST_F(LocalList, FunctionCommandsCarryTheirNamesKindsAndStages) {
  zorxThreadDrawContext& c = *zorxGetThreadDrawContext();
  const uint32_t savedSequence = c.sequence;
  c.sequence = 5;
  zorxFunctionPair* p0 = zorxEnqueueFunction(&Log, nullptr);
  zorxEnqueueFunctionStage1(&Log, nullptr);
  zorxEnqueueFunctionStage2(&Log, nullptr);
  zorxEnqueueFunctionStage4(&Log, nullptr);
  c.sequence = savedSequence;
  ASSERT_NE(p0, nullptr);
  EXPECT_EQ(p0->function, &Log);
  std::vector<uint64_t> keys;
  for (auto* n = list.FirstRun(); n; n = list.NextRun(n)) {
    keys.push_back(n->command->key);
    EXPECT_EQ(n->command->kind, 33u);
    EXPECT_STREQ(n->command->GetClassName(), "rxDrawCommand_zorxDrawCommand_Function");
    EXPECT_STREQ(n->command->GetName(), "zorxDrawCommand_Function");
  }
  EXPECT_EQ(keys, (std::vector<uint64_t>{zorxMakeSortKey(5, 0, 0), zorxMakeSortKey(5, 1, 0), zorxMakeSortKey(5, 2, 0),
                                         zorxMakeSortKey(5, 4, 0)}));
}

// A sequence begun by zorxBeginSequence: viewport and scissor go into the old
// sequence, the two blend commands into the new one at stages 0 and 2.
TEST_F(LocalList, BeginSequenceSplitsItsCommandsAcrossTwoSequences) {
  const uint32_t old = zorxGetSequence();
  zorxBeginSequence();
  const uint32_t now = zorxGetSequence();
  EXPECT_GT(now, old);
  std::vector<std::pair<uint64_t, uint32_t>> got;
  for (auto* n = list.FirstRun(); n; n = list.NextRun(n))
    for (rxDrawCommand* c = n->command; c; c = c->next) got.push_back({c->key, c->kind});
  const std::vector<std::pair<uint64_t, uint32_t>> want = {{zorxMakeSortKey(old, 0, 0), 19},
                                                           {zorxMakeSortKey(old, 0, 0), 20},
                                                           {zorxMakeSortKey(now, 0, 0), 4},
                                                           {zorxMakeSortKey(now, 2, 0), 4}};
  EXPECT_EQ(got, want);
  // The two commands switch blending of the render engine's override state:
  // a render state inheriting the blend-on bits composes blend off at stage
  // 0 and on at stage 2.
  const bool ownGlobal = rxGlobalRenderState() == nullptr;
  rxCreateGlobalRenderState();
  rxGlobalRenderState()->blend[3] = 0x78004003;
  rxRenderStateDesc own;
  own.SetDefaults();
  list.SortByKey();
  rxCommandMerger merger;
  merger.Merge(list);
  ASSERT_EQ(merger.Size(), 3u);  // the old sequence's run, then stage 0, then stage 2
  merger.At(1)->Execute();
  EXPECT_EQ(rxGlobalRenderState()->blend[3], 0x78004002u);
  EXPECT_EQ(own.Compose(kRxOverrideBlendEnable).blend[3] & 1u, 0u);
  merger.At(2)->Execute();
  for (uint64_t word : rxGlobalRenderState()->blend) EXPECT_EQ(word & 1u, 1u);
  EXPECT_EQ(own.Compose(kRxOverrideBlendEnable).blend[3] & 1u, 1u);
  if (ownGlobal) rxDestroyGlobalRenderState();
}

// A thread started by zorxCreateThread can record at once; synchronising
// takes the shared sequence and the main thread's clear values.
TEST(ZorxThreadDrawState, CreatedThreadsHaveADrawStateAndSyncWithTheMainThread) {
  ASSERT_TRUE(zorxIsMainThread());
  zorxSetClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  zorxSetClearDepth(0.5f);
  zorxDrawContext& dc = *zorxCreateDrawContext();
  dc.sequenceCounter.store(9);
  struct Seen {
    bool hadState = false, main = true;
    uint32_t sequence = 0;
    float color[4] = {}, depth = 0;
    uint64_t capacity = 1;
  } seen;
  zorxThread t;
  zorxInitThread(&t);
  zorxCreateThread(
      &t,
      [](void* a) -> uint32_t {
        Seen& s = *static_cast<Seen*>(a);
        s.hadState = zorxHasThreadDrawState();
        s.main = zorxIsMainThread();
        s.capacity = zorxGetThreadMatrixStack().capacity;
        zorxSyncThreadContext();
        s.sequence = zorxGetSequence();
        const zorxThreadDrawContext* c = zorxGetThreadDrawContext();
        for (int i = 0; i < 4; ++i) s.color[i] = c->clearColor[i];
        s.depth = c->clearDepth;
        return 7;
      },
      &seen, 0, 0, 0, "draw state test", -1);
  EXPECT_EQ(zorxJoinThreadResult(&t), 7u);
  EXPECT_TRUE(seen.hadState);
  EXPECT_FALSE(seen.main);
  EXPECT_EQ(seen.capacity, 0u);
  EXPECT_EQ(seen.sequence, 9u);
  EXPECT_EQ(seen.color[2], 0.75f);
  EXPECT_EQ(seen.depth, 0.5f);
  // On the main thread a sync changes only the sequence.
  zorxSetClearColor(0, 0, 0, 1);
  zorxSyncThreadContext();
  EXPECT_EQ(zorxGetSequence(), 9u);
  EXPECT_EQ(zorxGetThreadDrawContext()->clearColor[3], 1.0f);
  zorxSetClearDepth(1.0f);
  dc.sequenceCounter.store(0);
}

}  // namespace

// The render lock is the bridge's recursive lock, held by the calling thread
// between the two calls.
TEST(ZorxRenderLock, HoldsTheBridgeLockBetweenOnAndOff) {
  zorxDrawContext& dc = *zorxCreateDrawContext();
  ASSERT_EQ(dc.lock.owner.load(), 0u);
  zorxSetRenderLock(1);
  EXPECT_TRUE(zorxIsRenderLocked());
  EXPECT_NE(dc.lock.owner.load(), 0u);
  EXPECT_EQ(dc.lock.depth, 1);
  zorxSetRenderLock(0);
  EXPECT_FALSE(zorxIsRenderLocked());
  EXPECT_EQ(dc.lock.owner.load(), 0u);
}
