// The force-field cache: what Collect takes by scope, its capacity, and
// removal from the middle of the slots.
#include <gtest/gtest.h>

#include <vector>

#include "memory/zokxmemory.h"
#include "render/zokxchunkparticle.h"
#include "render/zokxparticleforcefieldcache.h"
#include "render/zokxparticleforcefieldlist.h"
#include "effects/zokxparticlenodelist.h"

namespace {

// Owns the fields' parameter blocks and a cache of 32 slots.
class ForceFieldCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { cache_ = zokxParticleForceFieldCache::Create(32); }
  void TearDown() override { zokxDestroy(cache_); }
  zokxParticleForceField* AddField(zokxParticleNodeList& list, uint32_t scope) {
    auto& params = params_.emplace_back();
    params.scope = scope;
    auto* field = ZOKX_NEW zokxParticleForceField();
    list.AddChild(field);
    return field;
  }
  // Blocks are bound once all are made (the vector may move them before).
  void Bind(zokxParticleNodeList& list) {
    size_t i = params_.size() - static_cast<size_t>(list.GetChildCount());
    for (zokxParticleNode* n = list.GetFirst(); n != nullptr; n = n->GetNext(), ++i)
      static_cast<zokxParticleForceField*>(n)->SetParams(&params_[i]);
  }

  zokxParticleForceFieldCache* cache_ = nullptr;
  std::vector<zokxParticleForceParams> params_;
};

TEST_F(ForceFieldCacheTest, EachFieldIsCollectedAtItsWidestScopeOnly) {
  struct Case {
    const char* name;
    uint32_t fieldScope;
    uint32_t collectScope;
    bool collected;
  };
  const Case cases[] = {
      {"own emitter, emitter cache", 0x1, 0x1, true},
      {"emitter and root (0x101), root cache", 0x101, 0x100, true},
      {"emitter and root (0x101), not the emitter cache", 0x101, 0x1, false},
      {"root and global, not the root cache", 0x10100, 0x100, false},
      {"every root, global cache", 0x10000, 0x10000, true},
      {"own emitter, not the global cache", 0x1, 0x10000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxParticleNodeList list;
    AddField(list, c.fieldScope);
    Bind(list);
    cache_->Clear();
    EXPECT_EQ(cache_->Collect(&list, c.collectScope), 1);
    EXPECT_EQ(cache_->GetCount(), c.collected ? 1 : 0);
  }
}

TEST_F(ForceFieldCacheTest, CollectingTwiceAddsNothingAndEndedFieldsAreSkipped) {
  zokxParticleNodeList list;
  zokxParticleForceField* a = AddField(list, 0x100);
  AddField(list, 0x100);
  zokxParticleForceField* ended = AddField(list, 0x100);
  Bind(list);
  ended->SetState(zokxParticleNode::kEnding);
  EXPECT_EQ(cache_->Collect(&list, 0x100), 1);
  EXPECT_EQ(cache_->Collect(&list, 0x100), 1);
  EXPECT_EQ(cache_->GetCount(), 2);
  EXPECT_EQ(cache_->Get(0), a);
  EXPECT_EQ(cache_->Get(2), nullptr);  // Get(count)
  EXPECT_EQ(cache_->Get(-1), nullptr);
}

TEST_F(ForceFieldCacheTest, AFullCacheCollectsNothing) {
  zokxParticleNodeList list;
  for (int i = 0; i < 33; ++i) AddField(list, 0x10000);
  Bind(list);
  EXPECT_EQ(cache_->Collect(&list, 0x10000), 1);  // stops at the capacity
  EXPECT_EQ(cache_->GetCount(), 32);
  zokxParticleForceField* last = cache_->Get(31);
  EXPECT_EQ(cache_->Collect(&list, 0x10000), 0);
  EXPECT_EQ(cache_->GetCount(), 32);
  EXPECT_EQ(cache_->Get(31), last);
}

TEST_F(ForceFieldCacheTest, RemovingSlotZeroMovesTheOthersUp) {
  zokxParticleNodeList list;
  zokxParticleForceField* a = AddField(list, 0x1);
  zokxParticleForceField* b = AddField(list, 0x1);
  zokxParticleForceField* c = AddField(list, 0x1);
  Bind(list);
  cache_->Collect(&list, 0x1);
  EXPECT_EQ(cache_->Remove(a), 1);
  EXPECT_EQ(cache_->GetCount(), 2);
  EXPECT_EQ(cache_->Get(0), b);
  EXPECT_EQ(cache_->Get(1), c);
  EXPECT_EQ(cache_->Get(2), nullptr);
  EXPECT_EQ(cache_->Remove(a), 0);
}

}  // namespace
