#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "memory/zokxmemory.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerpassops.h"
#include "effects/zokxlayerworker.h"

namespace {

// What the nodes of one pass saw.
struct PassRecord {
  std::mutex lock;
  std::vector<int> order;                // tags in drawing order
  std::vector<std::thread::id> threads;  // one per draw
  std::vector<zokxDrawEnv*> envs;        // the drawing thread's environment
  std::vector<std::string> threadNames;
  std::atomic<int> finished{0};
};

struct RecordNode : zokxDrawNode {
  RecordNode(PassRecord* r, int t) : record(r), tag(t) {}
  void Draw(zokxLayer*) override {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    {
      std::lock_guard<std::mutex> guard(record->lock);
      record->order.push_back(tag);
      record->threads.push_back(std::this_thread::get_id());
      record->envs.push_back(zokxDrawEnv::GetCurrent());
      record->threadNames.push_back(name);
    }
    record->finished.fetch_add(1);
  }
  PassRecord* record;
  int tag;
};

// Two nodes that each wait until the other is being drawn: they finish
// only when two threads draw them at the same time.
struct Meeting {
  std::mutex lock;
  std::condition_variable arrived;
  int count = 0;
};
struct MeetNode : RecordNode {
  MeetNode(PassRecord* r, int t, Meeting* m) : RecordNode(r, t), meeting(m) {}
  void Draw(zokxLayer* layer) override {
    {
      std::unique_lock<std::mutex> guard(meeting->lock);
      ++meeting->count;
      meeting->arrived.notify_all();
      met = meeting->arrived.wait_for(guard, std::chrono::seconds(20), [this] { return meeting->count >= 2; });
    }
    RecordNode::Draw(layer);
  }
  Meeting* meeting;
  bool met = false;
};

class LayerWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ops_ = zokxLayerPassOps{};
    ops_.beginSequence = [] {};
    ops_.nextSequence = [] {};
    ops_.pushMatrix = [] {};
    ops_.popMatrix = [] {};
    zokxSetLayerPassOps(&ops_);
    zokxLayerManager::Create();
    env_ = zokxDrawEnv::CreateForThread();
  }
  void TearDown() override {
    zokxLayerManager::StopSubThreads();
    zokxDrawEnv::SetCurrent(nullptr);
    zokxDestroy(env_);
    zokxLayerManager::Destroy();
    zokxSetLayerPassOps(nullptr);
  }
  zokxLayerPassOps ops_;
  zokxDrawEnv* env_ = nullptr;
};

TEST_F(LayerWorkerTest, EveryNodeIsDrawnOnceBeforeThePassReturns) {
  zokxLayerManager::StartSubThreads(4);
  ASSERT_NE(zokxLayerWorkerPool::Get(), nullptr);
  EXPECT_EQ(zokxLayerWorkerPool::Get()->GetStartedCount(), 4u);

  zokxLayerList list("list");
  zokxLayer layer("shared", nullptr);
  layer.threadFlag = 1;
  list.Insert(&layer);

  for (int count : {0, 1, 2, 7, 300}) {
    for (int pass = 0; pass < 40; ++pass) {
      PassRecord record;
      std::vector<RecordNode> nodes;
      nodes.reserve(count);
      for (int i = 0; i < count; ++i) nodes.emplace_back(&record, i);
      for (RecordNode& node : nodes) layer.AddNode(&node);

      list.Draw();
      // The pass has waited for every worker that took a node.
      ASSERT_EQ(record.finished.load(), count) << count << " nodes, pass " << pass;
      std::vector<int> seen(count, 0);
      for (int tag : record.order) ++seen[tag];
      for (int i = 0; i < count; ++i) ASSERT_EQ(seen[i], 1) << "node " << i << " of " << count;
      for (zokxDrawEnv* env : record.envs) ASSERT_EQ(env, env_);
      list.Clear();
      EXPECT_FALSE(layer.HasNodes());
    }
  }
  list.Remove(&layer);
}

TEST_F(LayerWorkerTest, WorkersDrawAlongsideTheCallingThread) {
  zokxLayerManager::StartSubThreads(4);
  zokxLayerList list("list");
  zokxLayer layer("shared", nullptr);
  list.Insert(&layer);

  PassRecord record;
  Meeting meeting;
  MeetNode a(&record, 0, &meeting), b(&record, 1, &meeting);
  layer.AddNode(&a);
  layer.AddNode(&b);
  list.Draw();
  EXPECT_TRUE(a.met);
  EXPECT_TRUE(b.met);
  ASSERT_EQ(record.threads.size(), 2u);
  EXPECT_NE(record.threads[0], record.threads[1]);
  const bool workerDrew =
      record.threadNames[0].rfind("LAYER_SUB_THREA", 0) == 0 || record.threadNames[1].rfind("LAYER_SUB_THREA", 0) == 0;
  EXPECT_TRUE(workerDrew);
  list.Remove(&layer);
}

TEST_F(LayerWorkerTest, ThreadFlagZeroOrNoPoolDrawsInOrderOnTheCaller) {
  struct Case {
    const char* name;
    bool pool;
    int32_t threadFlag;
  } cases[] = {
      {"workers running, flag 0", true, 0},
      {"no workers, flag 1", false, 1},
  };
  for (const Case& c : cases) {
    if (c.pool) zokxLayerManager::StartSubThreads(4);
    zokxLayerList list("list");
    zokxLayer layer("own", nullptr);
    layer.threadFlag = c.threadFlag;
    list.Insert(&layer);

    PassRecord record;
    std::vector<RecordNode> nodes;
    for (int i = 0; i < 50; ++i) nodes.emplace_back(&record, i);
    for (RecordNode& node : nodes) layer.AddNode(&node);
    list.Draw();

    std::vector<int> expected;
    for (int i = 0; i < 50; ++i) expected.push_back(i);
    EXPECT_EQ(record.order, expected) << c.name;
    for (std::thread::id id : record.threads) EXPECT_EQ(id, std::this_thread::get_id()) << c.name;
    list.Remove(&layer);
    zokxLayerManager::StopSubThreads();
    EXPECT_EQ(zokxLayerWorkerPool::Get(), nullptr);
  }
}

// Nodes added late (faded models blending over the rest) draw only after
// every other node of the layer, also when the others were added after them
// and when the workers share the pass; the list order puts them last too.
TEST_F(LayerWorkerTest, LateNodesDrawAfterEveryOtherNode) {
  struct Case {
    const char* name;
    bool pool;
    int32_t threadFlag;
  } cases[] = {
      {"on the caller", false, 0},
      {"shared with the workers", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.pool) zokxLayerManager::StartSubThreads(4);
    zokxLayerList list("list");
    zokxLayer layer("late", nullptr);
    layer.threadFlag = c.threadFlag;
    list.Insert(&layer);
    for (int pass = 0; pass < 20; ++pass) {
      PassRecord record;
      std::vector<RecordNode> nodes;
      nodes.reserve(60);
      for (int i = 0; i < 60; ++i) nodes.emplace_back(&record, i);
      // Tags 0-9 late, added first and between the others; 10-59 early.
      for (int i = 0; i < 60; ++i) {
        const int tag = i % 6 == 0 ? i / 6 : 10 + i - (i / 6 + 1);
        if (tag < 10)
          layer.AddLateNode(&nodes[tag]);
        else
          layer.AddNode(&nodes[tag]);
      }
      ASSERT_EQ(layer.GetNodeCount(), 60u);
      int listed = 0;
      for (zokxDrawNode* n = layer.GetFirstNode(); n != nullptr; n = n->next, ++listed)
        ASSERT_EQ(static_cast<RecordNode*>(n)->tag < 10, listed >= 50) << "list place " << listed;
      list.Draw();
      ASSERT_EQ(record.order.size(), 60u);
      for (int i = 0; i < 60; ++i) ASSERT_EQ(record.order[i] < 10, i >= 50) << "drawn " << i << ": " << record.order[i];
      // The list is whole again after the draw.
      listed = 0;
      for (zokxDrawNode* n = layer.GetFirstNode(); n != nullptr; n = n->next) ++listed;
      EXPECT_EQ(listed, 60);
      list.Clear();
      EXPECT_FALSE(layer.HasNodes());
    }
    list.Remove(&layer);
    zokxLayerManager::StopSubThreads();
  }
}

// The calling thread takes a pass's first node itself, so a worker is woken
// only for each node beyond it, at most every worker: a pass over one node
// (most layers of a frame) wakes none and is drawn on the caller.
TEST_F(LayerWorkerTest, APassWakesAWorkerOnlyForEachNodeBeyondTheFirst) {
  zokxLayerManager::StartSubThreads(4);
  zokxLayerWorkerPool* pool = zokxLayerWorkerPool::Get();
  ASSERT_NE(pool, nullptr);
  zokxLayerList list("list");
  zokxLayer layer("shared", nullptr);
  layer.threadFlag = 1;
  list.Insert(&layer);
  auto wakes = [pool] {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < 4; ++i) sum += pool->GetWorker(i)->GetWakeCount();
    return sum;
  };
  const struct {
    int nodes;
    uint32_t woken;
  } rows[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 4}, {40, 4}};
  for (const auto& row : rows) {
    PassRecord record;
    std::vector<RecordNode> nodes;
    nodes.reserve(row.nodes);
    for (int i = 0; i < row.nodes; ++i) nodes.emplace_back(&record, i);
    for (RecordNode& node : nodes) layer.AddNode(&node);
    const uint32_t before = wakes();
    list.Draw();
    EXPECT_EQ(wakes() - before, row.woken) << row.nodes << " nodes";
    ASSERT_EQ(record.finished.load(), row.nodes);
    if (row.nodes == 1) {
      EXPECT_EQ(record.threads[0], std::this_thread::get_id());
    }
    list.Clear();
  }
  list.Remove(&layer);
}

}  // namespace
