// The per-frame draw-command buffer, the z-sort lists, the effect lock and
// the model primitive's draw node.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <vector>

#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxeffectlock.h"
#include "effects/zokxlayer.h"
#include "effects/zokxmodelprimitivedrawcommand.h"
#include "effects/zokxzsortmanager.h"
#include "model/zokxmodelprimitive.h"

namespace {

TEST(DrawCommandBuffer, AllocatesIn16ByteStepsUntilFullAndResetsPerFrame) {
  zokxDrawCommandBuffer none;
  EXPECT_EQ(none.Allocate(16), nullptr);  // no storage yet
  none.Init(0);
  EXPECT_EQ(none.Allocate(16), nullptr);  // size 0 makes none

  zokxDrawCommandBuffer buffer;
  buffer.Init(64);
  auto* start = static_cast<uint8_t*>(buffer.Allocate(1));
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(start) % 16, 0u);
  EXPECT_EQ(buffer.Allocate(1), start + 16);
  EXPECT_EQ(buffer.Allocate(0), start + 32);  // the current position, not advanced
  EXPECT_EQ(buffer.GetUsed(), 32u);
  buffer.Init(4096);  // a buffer with storage keeps it
  EXPECT_EQ(buffer.GetSize(), 64u);
  EXPECT_EQ(buffer.Allocate(33), nullptr);  // 32 bytes left
  EXPECT_EQ(buffer.GetUsed(), 32u);
  EXPECT_EQ(buffer.Allocate(32), start + 32);
  EXPECT_EQ(buffer.Allocate(1), nullptr);

  buffer.ResetFrame();
  EXPECT_EQ(buffer.GetPreviousUsed(), 64u);
  EXPECT_EQ(buffer.GetUsed(), 0u);
  EXPECT_EQ(buffer.Allocate(8), start);
}

class ZSortTest : public ::testing::Test {
 protected:
  void SetUp() override { zokxZSortManager::Get().Init(2); }
  void TearDown() override { zokxZSortManager::Get().Shutdown(); }
  static std::vector<const zokxZSortHandle::Entry*> Order(uint32_t list) {
    std::vector<const zokxZSortHandle::Entry*> order;
    zokxZSortManager::Get().ForEach(list, [&](const zokxZSortHandle::Entry& e) { order.push_back(&e); });
    return order;
  }
};

TEST_F(ZSortTest, EntriesGoAfterSmallerDepthsAndBeforeEqualOnes) {
  zokxZSortHandle first, second, third;
  for (zokxZSortHandle* h : {&first, &second, &third}) h->CreateEntries();
  ASSERT_EQ(first.GetEntryCount(), 2u);
  first.GetEntry(0)->depth = 5;
  second.GetEntry(0)->depth = 1;
  third.GetEntry(0)->depth = 5;
  for (zokxZSortHandle* h : {&first, &second, &third}) h->Insert();
  using Order = std::vector<const zokxZSortHandle::Entry*>;
  EXPECT_EQ(ZSortTest::Order(0), (Order{second.GetEntry(0), third.GetEntry(0), first.GetEntry(0)}));
  EXPECT_EQ(ZSortTest::Order(1).size(), 3u);  // every list gets its entry

  first.Insert();  // already linked: stays where it is
  EXPECT_EQ(ZSortTest::Order(0).back(), first.GetEntry(0));
  third.Remove();
  EXPECT_EQ(ZSortTest::Order(0), (Order{second.GetEntry(0), first.GetEntry(0)}));
  EXPECT_FALSE(third.GetEntry(0)->IsLinked());

  first.GetEntry(0)->value = 0.75f;
  EXPECT_EQ(first.GetValue(), 0.75f);  // the entry of the current list, 0
  // Destroying a handle whose entries are linked takes them out first.
  second.DestroyEntries();
  EXPECT_FALSE(second.HasEntries());
  EXPECT_EQ(ZSortTest::Order(0), (Order{first.GetEntry(0)}));
}

TEST_F(ZSortTest, ShutdownUnlinksEveryEntry) {
  zokxZSortHandle handle;
  handle.CreateEntries();
  handle.Insert();
  zokxZSortManager::Get().Shutdown();
  EXPECT_FALSE(handle.GetEntry(0)->IsLinked());
  handle.Remove();  // no lists: nothing to do
  handle.DestroyEntries();
  EXPECT_EQ(handle.GetValue(), 0.0f);
}

TEST(EffectLock, GuardsMarkWhatTheyHoldAndReleaseOnce) {
  zokxEffectLock::Guard before;
  zokxEffectLock::Acquire(before);
  EXPECT_FALSE(before.IsHeld());  // no lock yet
  zokxEffectLock::Create();
  {
    zokxEffectLock::Guard guard;
    zokxEffectLock::Acquire(guard);
    EXPECT_TRUE(guard.IsHeld());
    zokxEffectLock::Guard nested;  // the lock is recursive on one thread
    zokxEffectLock::Acquire(nested);
    zokxEffectLock::Release(nested);
    EXPECT_FALSE(nested.IsHeld());
    zokxEffectLock::Release(nested);  // not held: nothing
  }
  zokxEffectLock::Destroy();
  EXPECT_FALSE(zokxEffectLock::Exists());
}

struct RecordingPrimitive : zokxModelPrimitive {
  void Execute(zokxModelDrawState* state, const zokxView* view) override { draws.push_back({state, view}); }
  struct Call {
    zokxModelDrawState* state;
    const zokxView* view;
  };
  std::vector<Call> draws;
};

TEST(ModelPrimitiveDrawCommand, NodesComeFromTheBufferAndDrawWithTheirOwnState) {
  zokxDrawCommandBuffer buffer;
  buffer.Init(2 * ((sizeof(zokxModelPrimitiveDrawCommand) + 15) & ~size_t(15)));
  zokxModelPrimitiveDrawCommand* a = zokxModelPrimitiveDrawCommand::Create(&buffer);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->primitive, nullptr);
  EXPECT_EQ(a->next, nullptr);
  EXPECT_EQ(a->depth, 0.0f);
  EXPECT_EQ(a->renderState.shaderCount, 0u);
  EXPECT_EQ(a->renderState.boundMin[0], -FLT_MAX);  // an initial draw state: bounds unlimited
  zokxModelPrimitiveDrawCommand* b = zokxModelPrimitiveDrawCommand::Create(&buffer);
  ASSERT_NE(b, nullptr);
  const uint32_t used = buffer.GetUsed();
  EXPECT_EQ(zokxModelPrimitiveDrawCommand::Create(&buffer), nullptr);  // full: no node
  EXPECT_EQ(buffer.GetUsed(), used);
  EXPECT_EQ(zokxModelPrimitiveDrawCommand::Create(nullptr), nullptr);

  // One primitive in two layers: each node draws with its own state.
  RecordingPrimitive primitive;
  a->primitive = b->primitive = &primitive;
  zokxLayer first("first", nullptr), second("second", nullptr);
  a->Draw(&first);
  b->Draw(&second);
  ASSERT_EQ(primitive.draws.size(), 2u);
  EXPECT_EQ(primitive.draws[0].state, &a->renderState);
  EXPECT_EQ(primitive.draws[1].state, &b->renderState);
  EXPECT_EQ(primitive.draws[0].view, nullptr);  // layers without a view
}

}  // namespace
