#include <gtest/gtest.h>

#include "collisionmanagerfixture.h"
#include "gameobject/kxgameobjectworld.h"
#include "math/kxboundingvolume.h"

namespace {

class GameObjectWorld : public ::testing::Test {
 protected:
  testsupport::ScopedCollisionManager collision;
  kxGameObjectRegistry registry;
};

TEST_F(GameObjectWorld, StageObjectShapeIsInGroupEightAndTestsNothing) {
  kxGameObjectWorld world(&registry);
  kxWorldStageObject* stage = world.CreateStageObject();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(world.Find(stage->GetId()), stage);
  EXPECT_EQ(registry.Find(stage->GetId()), stage);
  BVStage* shape = stage->GetShape();
  ASSERT_NE(shape, nullptr);
  EXPECT_STREQ(shape->GetTypeInfo()->name, "BVStage");
  EXPECT_EQ(shape->GetShapeKind(), 2);
  EXPECT_EQ(shape->ownerKind, 3);
  EXPECT_EQ(shape->priority, 9);
  EXPECT_NE(shape->GetHandle(), -1);
  EXPECT_EQ(shape->GetOwner(), stage);
  EXPECT_EQ(shape->GetOwnerId(), static_cast<int32_t>(stage->GetId()));
  EXPECT_TRUE(shape->GetMask().IsEmpty());
  EXPECT_EQ(shape->passBits, 0u);
  EXPECT_TRUE(shape->IsEnabled());
  for (int g = 0; g < 128; ++g) EXPECT_EQ(shape->GetGroup().Has(g), g == 8) << g;
  // A component whose mask includes group 8 collides with it.
  kxCollisionGroupSet fighterMask;
  fighterMask.Set(8);
  EXPECT_TRUE(fighterMask.Intersects(shape->GetGroup()));
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 1);
  world.Remove(stage->GetId());  // deletes the object and its shape
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 0);
}

TEST_F(GameObjectWorld, FailedRegistrationRunsTheFailureHandlerAndStillRegisters) {
  collision.Reset(0);
  struct Counting : kxWorldStageObject {
    using kxWorldStageObject::kxWorldStageObject;
    void OnSetupFailed() override { ++failures; }
    int failures = 0;
  };
  kxGameObjectWorld world(&registry);
  Counting* stage = kxNew<Counting>(world);
  EXPECT_FALSE(stage->Setup());
  EXPECT_EQ(stage->failures, 1);
  world.AddCharacter(stage);
  EXPECT_EQ(world.Find(stage->GetId()), stage);

  kxWorldStageObject* plain = world.CreateStageObject();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetShape()->GetHandle(), -1);
  EXPECT_EQ(world.Find(plain->GetId()), plain);
}

TEST_F(GameObjectWorld, WeakPointManagerStartsAtMinusOne) {
  kxGameObjectWorld world(&registry);
  kxWeakPointManager* wp = world.CreateWeakPointManager();
  ASSERT_NE(wp, nullptr);
  EXPECT_EQ(wp->GetValue(), -1);
  EXPECT_EQ(world.Find(wp->GetId()), wp);
  EXPECT_EQ(world.GetCount(), 1);
  const zokxVector3 zero = kxGetZeroVector();
  EXPECT_EQ(zero.x + zero.y + zero.z, 0.0f);
}

}  // namespace
