// Collision components: registration with the collision manager, enabling, contact
// delivery, group sets and the cached box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collisionmanagerfixture.h"
#include "math/kxcollisioncomponent.h"

namespace {

// A component that records what reaches it.
class Probe : public Component {
 public:
  Probe(void* userData, kxCollisionHitFn hit) : Component(nullptr, userData, hit, 0) {}
  void GetBoundingSphere(kxSphere&) const override {}
  void GetAABB(kxAabb& out) const override {
    ++boxes;
    out.min = min;
    out.max = max;
    out.UpdateDerived();
  }
  void OnContact(kxCollisionContact*) override { log->push_back("OnContact"); }
  void OnEnable() override { log->push_back("OnEnable"); }
  void OnDisable() override { log->push_back("OnDisable"); }
  void Touch() { MarkShapeChanged(); }

  std::vector<std::string>* log = nullptr;
  mutable int boxes = 0;
  zokxVector3 min{0, 0, 0}, max{0, 0, 0};
};

void LogHit(void* userData, kxCollisionContact*) { static_cast<std::vector<std::string>*>(userData)->push_back("hit"); }

class CollisionComponent : public ::testing::Test {
 protected:
  testsupport::ScopedCollisionManager collision;
  std::vector<std::string> log;
};

TEST_F(CollisionComponent, RegisterTakesOneSlotAndUnregisterGivesItBack) {
  Probe a(&log, &LogHit), b(&log, &LogHit);
  a.log = b.log = &log;
  EXPECT_EQ(a.GetHandle(), -1);
  EXPECT_FALSE(a.IsEnabled());
  a.Register();
  const int32_t first = a.GetHandle();
  EXPECT_EQ(first, 0);
  a.Register();  // a second call keeps the handle
  EXPECT_EQ(a.GetHandle(), first);
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 1);
  EXPECT_TRUE(a.IsEnabled());  // a registered component is enabled
  b.Register();
  EXPECT_EQ(b.GetHandle(), 1);

  a.Unregister();
  EXPECT_EQ(a.GetHandle(), -1);
  EXPECT_FALSE(a.IsEnabled());
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 1);
  a.Unregister();  // nothing more to do
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 1);
  a.Register();  // the freed slot stays taken until the manager purges
  EXPECT_EQ(a.GetHandle(), 2);
  a.Unregister();
  collision.manager.Purge();
  a.Register();
  EXPECT_EQ(a.GetHandle(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(CollisionComponent, EnableAndDisableSwitchTheSlotOnlyWhileRegistered) {
  collision.Reset(0);
  Probe p(&log, &LogHit);
  p.log = &log;
  p.Register();  // no free slot
  EXPECT_EQ(p.GetHandle(), -1);
  p.Enable();
  p.Disable();
  EXPECT_FALSE(p.IsEnabled());
  EXPECT_TRUE(log.empty());  // neither OnEnable nor OnDisable

  collision.Reset(4);
  p.Register();  // a later call retries
  ASSERT_EQ(p.GetHandle(), 0);
  p.Disable();
  EXPECT_FALSE(p.IsEnabled());
  p.Enable();
  EXPECT_TRUE(p.IsEnabled());
  EXPECT_EQ(log, (std::vector<std::string>{"OnDisable", "OnEnable"}));
}

TEST_F(CollisionComponent, ContactReachesTheCallbackFirstAndOnContactAlways) {
  int record = 0;  // the record is only passed through
  auto* contact = reinterpret_cast<kxCollisionContact*>(&record);
  struct Row {
    const char* name;
    bool withUserData;
    kxCollisionHitFn hit;
    std::vector<std::string> want;
  };
  const Row rows[] = {
      {"callback then virtual", true, &LogHit, {"hit", "OnContact"}},
      {"no hit function", true, nullptr, {"OnContact"}},
      {"no user data", false, &LogHit, {"OnContact"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    log.clear();
    Probe p(r.withUserData ? &log : nullptr, r.hit);
    p.log = &log;
    p.DeliverContact(contact);
    EXPECT_EQ(log, r.want);
  }
}

TEST_F(CollisionComponent, GroupSetsOverlapWordByWord) {
  kxCollisionGroupSet hundred;
  hundred.Set(100);
  EXPECT_EQ(hundred.words[3], 1u << 4);
  struct Row {
    const char* name;
    std::vector<int> mask;
    bool overlaps;
  };
  const Row rows[] = {
      {"mask holding 100", {100}, true},
      {"mask of the other groups of the word", {96, 97, 101, 127}, false},
      {"same bit in another word", {4, 36, 68}, false},
      {"empty mask", {}, false},
      {"out of range groups are ignored", {-1, 128, 1000}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    kxCollisionGroupSet mask;
    for (int g : r.mask) mask.Set(g);
    EXPECT_EQ(mask.Intersects(hundred), r.overlaps);
    EXPECT_EQ(hundred.Intersects(mask), r.overlaps);
  }
}

TEST_F(CollisionComponent, CachedBoxIsRecomputedOnlyAfterAChange) {
  Probe p(&log, &LogHit);
  p.max = {1, 2, 3};
  EXPECT_TRUE(p.IsShapeChanged());  // a new component has no box yet
  EXPECT_EQ(p.GetCachedAABB().max.y, 2.0f);
  EXPECT_FALSE(p.IsShapeChanged());
  p.max = {5, 5, 5};
  EXPECT_EQ(p.GetCachedAABB().max.y, 2.0f);  // no change marked: the old box
  EXPECT_EQ(p.boxes, 1);
  p.Touch();
  EXPECT_EQ(p.GetCachedAABB().max.y, 5.0f);
  EXPECT_EQ(p.GetCachedAABB().centre.x, 2.5f);
  EXPECT_EQ(p.boxes, 2);
}

TEST_F(CollisionComponent, OwnerlessComponentHasIdMinusOneAndKeepsTwoPlacements) {
  Probe p(&log, &LogHit);
  EXPECT_EQ(p.GetOwnerId(), -1);
  zokxMatrix44 m;
  m.SetTranslation(1, 2, 3);
  p.SetPlacement2({4, 5, 6}, m);
  EXPECT_EQ(p.GetPlacement2().position.z, 6.0f);
  EXPECT_EQ(p.GetPlacement2().matrix.GetTranslation().y, 2.0f);
  EXPECT_EQ(p.GetPlacement().position.z, 0.0f);
}

}  // namespace
