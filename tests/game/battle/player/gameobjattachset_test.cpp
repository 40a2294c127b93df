// Attach sets: components owned by index, switched and placed by index, and
// cleared out of the collision manager and the owner before deletion.
#include <gtest/gtest.h>

#include <vector>

#include "battle/player/kxgameobjattachset.h"
#include "battle/player/kxhitshapegroup.h"
#include "collisionmanagerfixture.h"
#include "kxgameobject.h"

namespace {

void ExpectVector(const zokxVector3& v, float x, float y, float z) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.z, z);
}

class Actor : public kxGameActor {
 public:
  using kxGameActor::kxGameActor;
};

// A box that notes, as it is deleted, whether it was still registered.
struct WatchedBox : BVObb {
  WatchedBox(kxGameActor* owner, std::vector<int32_t>* handlesAtDeletion)
      : BVObb(owner, nullptr, nullptr), log(handlesAtDeletion) {}
  ~WatchedBox() override { log->push_back(GetHandle()); }
  std::vector<int32_t>* log;
};

class AttachSet : public ::testing::Test {
 protected:
  void SetUp() override { actor = static_cast<Actor*>(things.Get(things.Create<Actor>())); }
  void TearDown() override { things.Remove(actor->GetId()); }

  // Fills a box set the way the box builder does: count, owner, then one
  // registered component per index.
  void Fill(kxGameObjAttachSet& set, int32_t count) {
    set.Setup(count, actor);
    for (int32_t i = 0; i < count; ++i) {
      auto* box = kxNew<WatchedBox>(actor, &deleted);
      box->Register();
      ASSERT_TRUE(set.AddShape(i, box));
    }
  }

  testsupport::ScopedCollisionManager collision;
  kxGameObjectRegistry registry;
  kxGameObjectContainer<kxGameObject> things{&registry};
  Actor* actor = nullptr;
  std::vector<int32_t> deleted;
};

TEST_F(AttachSet, ClearUnregistersAndDetachesEveryComponentBeforeDeletingIt) {
  {
    kxGameObjAttachSet set;
    Fill(set, 3);
    EXPECT_EQ(collision.manager.GetRegisteredCount(), 3);
    EXPECT_EQ(actor->GetComponents().size(), 3u);
    set.Clear();
    EXPECT_EQ(deleted, (std::vector<int32_t>{-1, -1, -1})) << "each box left the manager before its deletion";
    EXPECT_EQ(collision.manager.GetRegisteredCount(), 0);
    EXPECT_TRUE(actor->GetComponents().empty());
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_EQ(set.Get(0), nullptr);
    ExpectVector(set.GetOffsetFactors(0), 0, 0, 0);

    Fill(set, 2);  // the destructor clears as well
  }
  EXPECT_EQ(deleted.size(), 5u);
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 0);
  EXPECT_TRUE(actor->GetComponents().empty());
}

TEST_F(AttachSet, UnacceptedComponentIsOwnedButNotIndexed) {
  collision.Reset(1);
  kxGameObjAttachSet set;
  Fill(set, 2);  // the manager has room for the first box only
  EXPECT_NE(set.Get(0), nullptr);
  EXPECT_EQ(set.Get(1), nullptr);
  EXPECT_EQ(set.GetComponents().size(), 2u);
  EXPECT_EQ(set.FindIndexByHandle(set.Get(0)->GetHandle()), 0);
  set.Clear();
  EXPECT_EQ(deleted.size(), 2u);
}

TEST_F(AttachSet, DisableAllAlsoZeroesTheOffsetFactors) {
  kxGameObjAttachSet set;
  Fill(set, 2);
  set.SetOffsetFactors(1, 0, 20, 100);
  const zokxVector3 origin(5, 6, 7), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1), half(1, 2, 3);
  set.PlaceOnAxes(1, origin, x, y, z, half);
  ExpectVector(*set.GetShapePosition(1), 5, 26, 107);
  EXPECT_TRUE(set.IsEnabled(1));

  set.DisableAll();
  EXPECT_FALSE(set.IsEnabled(0));
  EXPECT_FALSE(set.IsEnabled(1));
  ExpectVector(set.GetOffsetFactors(1), 0, 0, 0);
  set.PlaceOnAxes(1, origin, x, y, z, half);
  ExpectVector(*set.GetShapePosition(1), 5, 6, 7);
  float hx = 0, hy = 0, hz = 0;
  set.GetShapeSize(1, hx, hy, hz);
  EXPECT_EQ(hx, 1);
  EXPECT_EQ(hy, 2);
  EXPECT_EQ(hz, 3);

  set.Enable(0);
  EXPECT_TRUE(set.IsEnabled(0));
  EXPECT_FALSE(set.IsEnabled(1));
}

TEST_F(AttachSet, PlaceAlongBuildsAxesFromTheFacingAndIgnoresAZeroDirection) {
  kxGameObjAttachSet set;
  Fill(set, 1);
  set.SetOffsetFactors(0, 2, 0, 0);
  const zokxVector3 half(1, 1, 1);
  set.PlaceAlong(0, zokxVector3(10, 0, 0), zokxVector3(0, 3, 0), half);
  const BVObb* box = set.Get(0);
  ExpectVector(box->GetAxisX(), 0, 1, 0);
  ExpectVector(box->GetAxisY(), -1, 0, 0);
  ExpectVector(box->GetAxisZ(), 0, 0, 1);
  ExpectVector(box->GetCenter(), 10, 2, 0);

  set.PlaceAlong(0, zokxVector3(50, 50, 50), zokxVector3(0, 0, 0), zokxVector3(9, 9, 9));
  ExpectVector(box->GetCenter(), 10, 2, 0);
  EXPECT_EQ(box->GetHalfExtentX(), 1);

  set.PlaceOnAxesNoExtents(0, zokxVector3(0, 0, 0), zokxVector3(1, 0, 0), zokxVector3(0, 1, 0), zokxVector3(0, 0, 1));
  ExpectVector(box->GetCenter(), 2, 0, 0);
  EXPECT_EQ(box->GetHalfExtentX(), 1) << "half extents untouched";
}

TEST_F(AttachSet, IndexOutsideTheSetDoesNothing) {
  kxGameObjAttachSet set;
  Fill(set, 2);
  set.SetOffsetFactors(0, 4, 4, 4);
  for (int32_t index : {-1, 2, 1000}) {
    SCOPED_TRACE(index);
    set.SetOffsetFactors(index, 1, 1, 1);
    ExpectVector(set.GetOffsetFactors(index), 0, 0, 0);
    set.Disable(index);
    set.PlaceAlong(index, zokxVector3(1, 1, 1), zokxVector3(1, 0, 0), zokxVector3(1, 1, 1));
    EXPECT_EQ(set.GetShapePosition(index), nullptr);
    EXPECT_EQ(set.Get(index), nullptr);
    EXPECT_FALSE(set.IsEnabled(index));
    float hx = 7;
    set.GetShapeSize(index, hx, hx, hx);
    EXPECT_EQ(hx, 7);
  }
  EXPECT_TRUE(set.IsEnabled(0));
  EXPECT_TRUE(set.IsEnabled(1));
  ExpectVector(set.GetOffsetFactors(0), 4, 4, 4);
  EXPECT_FALSE(set.AddShape(2, nullptr));
}

TEST_F(AttachSet, CapsuleSegmentMarksAChangeOnlyWhenSomethingDiffers) {
  kxGameObjCapsuleSet set;
  set.Setup(1, actor);
  auto* capsule = kxNew<BVCapsule>(actor, nullptr, nullptr);
  capsule->Register();
  ASSERT_TRUE(set.AddShape(0, capsule));
  const zokxVector3 a(0, 0, 100), b(0, 0, 150);
  set.SetSegment(0, a, b, 20);
  ExpectVector(set.GetCentre(0), 0, 0, 125);

  struct Case {
    const char* name;
    zokxVector3 a, b;
    float radius;
    bool changed;
  } cases[] = {
      {"same", a, b, 20, false},
      {"radius within 1.1920929e-7", a, b, 20 + 1e-7f, false},
      {"radius by more", a, b, 20.5f, true},
      {"end a moved", zokxVector3(0, 1, 100), b, 20, true},
      {"end b moved", a, zokxVector3(0, 0, 151), 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set.SetSegment(0, a, b, 20);
    capsule->GetCachedAABB();  // clears the changed mark
    set.SetSegment(0, c.a, c.b, c.radius);
    EXPECT_EQ(capsule->IsShapeChanged(), c.changed);
  }

  set.SetSegment(0, a, b, 20);
  set.SetRadius(0, 30);
  zokxVector3 ea, eb;
  set.GetEnds(0, ea, eb);
  ExpectVector(ea, 0, 0, 100);
  ExpectVector(eb, 0, 0, 150);
  EXPECT_EQ(capsule->GetRadius(), 30);

  capsule->GetCachedAABB();
  set.SetSegment(1, zokxVector3(9, 9, 9), b, 1);  // no such index
  EXPECT_FALSE(capsule->IsShapeChanged());
  ExpectVector(set.GetCentre(1), 0, 0, 0);
}

TEST_F(AttachSet, SphereSetMarksEverySegmentAndDisableAllOnlyDisables) {
  kxGameObjShapeSet set;
  set.Setup(1, actor);
  auto* sphere = kxNew<BVSphere>(actor, nullptr, nullptr);
  sphere->Register();
  ASSERT_TRUE(set.AddShape(0, sphere));
  set.SetSegment(0, zokxVector3(1, 2, 3), zokxVector3(4, 5, 6), 7);
  sphere->GetCachedAABB();
  set.SetSegment(0, zokxVector3(1, 2, 3), zokxVector3(4, 5, 6), 7);
  EXPECT_TRUE(sphere->IsShapeChanged()) << "the same values still mark the shape";
  set.DisableAll();
  EXPECT_FALSE(set.IsAnyEnabled());
  set.EnableAll();
  EXPECT_TRUE(set.IsEnabled(0));
}

TEST_F(AttachSet, BuildersFillSetsFromAHitBoxRecord) {
  kxHitBoxParam param;
  param.resultId = 1;
  param.priority = 4;
  param.passBits = 0x6;
  param.groups.Set(3);
  param.mask.Set(70);
  struct Case {
    const char* what;
    int32_t count;
  };
  const Case cases[] = {{"three shapes", 3}, {"none", 0}, {"negative count", -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    param.count = c.count;
    const int32_t built = c.count > 0 ? c.count : 0;
    kxGameObjAttachSet boxes;
    Fill(boxes, 2);  // the builder clears what the set held
    kxGameObjCapsuleSet capsules;
    EXPECT_TRUE(kxHitObbGroup::Build(boxes, actor, param, nullptr));
    EXPECT_EQ(kxHitCapsuleGroup::Build(capsules, actor, param, nullptr), 1);
    EXPECT_EQ(boxes.GetCount(), built);
    EXPECT_EQ(capsules.GetCount(), built);
    EXPECT_EQ(collision.manager.GetRegisteredCount(), 2 * built);
    EXPECT_EQ(actor->GetComponents().size(), static_cast<size_t>(2 * built));
    for (int32_t i = 0; i < built; ++i) {
      const BVObb* box = boxes.Get(i);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->ownerKind, 1);
      EXPECT_EQ(box->priority, 4);
      EXPECT_EQ(box->passBits, 0x6u);
      EXPECT_TRUE(box->GetGroup().Has(3));
      EXPECT_TRUE(box->GetMask().Has(70));
      EXPECT_EQ(boxes.FindIndexByHandle(box->GetHandle()), i);
      ExpectVector(boxes.GetOffsetFactors(i), 0, 0, 0);
      ASSERT_NE(capsules.Get(i), nullptr);
      EXPECT_EQ(capsules.Get(i)->ownerKind, 1);
      EXPECT_TRUE(capsules.Get(i)->GetMask().Has(70));
    }
  }
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 0);
}

}  // namespace
