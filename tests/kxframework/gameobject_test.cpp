#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kxgameactor.h"
#include "kxgameobject.h"
#include "math/kxactorcomponent.h"
#include "math/kxnavobstaclebox.h"

namespace {

std::vector<std::string> g_events;

class Thing : public kxGameObject {
 public:
  explicit Thing(kxGameObjectContainerInterface& container, bool lookUp = false) : kxGameObject(container) {
    if (lookUp) {
      auto& c = static_cast<kxGameObjectContainer<Thing>&>(container);
      seenDuringConstruction = c.Has(GetId()) && c.Get(GetId()) == nullptr;
    }
  }
  ~Thing() override { g_events.push_back("delete " + std::to_string(GetId())); }
  bool seenDuringConstruction = false;
};

class ThingContainer : public kxGameObjectContainer<Thing> {
 public:
  using kxGameObjectContainer<Thing>::kxGameObjectContainer;
  void OnRemove(Thing* object) override {
    g_events.push_back("remove " + (object != nullptr ? std::to_string(object->GetId()) : std::string("null")));
  }
};

class GameObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kxGameObjectRegistry::ResetIds();
    g_events.clear();
  }
  kxGameObjectRegistry registry;
};

class Counted : public kxActorComponent {
 public:
  static int deleted;
  using kxActorComponent::kxActorComponent;
  ~Counted() override { ++deleted; }
};
int Counted::deleted = 0;

class TestActor : public kxGameActor {
 public:
  using kxGameActor::kxGameActor;
  void OnPositionChanged() override { ++changes; }
  int changes = 0;
};

}  // namespace

TEST_F(GameObjectTest, IdsStartAtZeroAndWrapAfterFFFFFFFE) {
  EXPECT_EQ(registry.NewId(), 0u);
  EXPECT_EQ(registry.NewId(), 1u);
  kxGameObjectRegistry::SetNextIdForTesting(0xFFFFFFFDu);
  EXPECT_EQ(registry.NewId(), 0xFFFFFFFDu);
  EXPECT_EQ(registry.NewId(), 0xFFFFFFFEu);
  EXPECT_EQ(registry.NewId(), 0u);
  kxGameObjectRegistry::ResetIds();
}

TEST_F(GameObjectTest, CreationReservesTheIdThenStoresTheObject) {
  ThingContainer things(&registry);
  const uint32_t id = things.Create<Thing>(true);
  EXPECT_EQ(id, 0u);
  ASSERT_NE(things.Get(id), nullptr);
  EXPECT_TRUE(things.Get(id)->seenDuringConstruction);
  EXPECT_EQ(registry.Find(id), things.Get(id));
  EXPECT_TRUE(registry.Exists(id));
  EXPECT_EQ(registry.Find(77), nullptr);
  EXPECT_FALSE(registry.Exists(77));
  things.Detach();
}

TEST_F(GameObjectTest, RegistryAsksContainersInOrderAndSkipsReservedEntries) {
  ThingContainer first(&registry);
  ThingContainer second(&registry);
  // The same id reserved (empty) in the first and stored in the second.
  Thing* inSecond = kxNew<Thing>(second);
  second.Store(inSecond);
  first.Add(inSecond);
  EXPECT_TRUE(first.Has(inSecond->GetId()));
  EXPECT_EQ(first.Get(inSecond->GetId()), nullptr);
  EXPECT_EQ(registry.Find(inSecond->GetId()), inSecond);
  // Add keeps an entry that is already stored.
  second.Add(inSecond);
  EXPECT_EQ(second.Get(inSecond->GetId()), inSecond);
  first.Detach();
  second.Detach();
}

TEST_F(GameObjectTest, RegisterDropsAdjacentDuplicatesAndUnregisterRemovesTheFirst) {
  ThingContainer a(&registry);  // registered once
  registry.Register(&a);        // adjacent duplicate: dropped
  EXPECT_EQ(registry.GetContainers().size(), 1u);
  ThingContainer b(&registry);
  registry.Register(&a);  // not adjacent: kept
  EXPECT_EQ(registry.GetContainers().size(), 3u);
  registry.Unregister(&a);
  EXPECT_EQ(registry.GetContainers().front(), &b);
  EXPECT_EQ(registry.GetContainers().back(), &a);
  registry.Unregister(&a);
  registry.Unregister(&a);  // absent: nothing
  b.Detach();
  EXPECT_TRUE(registry.GetContainers().empty());
}

TEST_F(GameObjectTest, RemoveCallsOnRemoveBeforeDeleting) {
  ThingContainer things(&registry);
  const uint32_t a = things.Create<Thing>();
  const uint32_t b = things.Create<Thing>();
  things.Remove(99);  // no entry: nothing
  things.Remove(b);
  EXPECT_EQ(g_events, (std::vector<std::string>{"remove 1", "delete 1"}));
  EXPECT_EQ(things.GetCount(), 1);
  g_events.clear();
  Thing* reservedOnly = kxNew<Thing>(things);  // reserved, never stored
  things.RemoveAll();
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"remove " + std::to_string(a), "delete " + std::to_string(a), "remove null"}));
  EXPECT_EQ(things.GetCount(), 0);
  kxDelete(reservedOnly);
  things.Detach();
}

TEST_F(GameObjectTest, ActorDeletesEachComponentOnceAndItsAgent) {
  ThingContainer unused(&registry);
  kxGameObjectContainer<kxGameActor> actors(&registry);
  const uint32_t id = actors.Create<TestActor>();
  auto* actor = static_cast<TestActor*>(actors.Get(id));
  Counted::deleted = 0;
  auto* c1 = kxNew<Counted>(*actor);
  kxNew<Counted>(*actor);
  actor->AddComponent(c1);  // already attached: no duplicate
  kxNavObstacleBox* agent = actor->GetNavAgent();
  EXPECT_EQ(actor->GetNavAgent(), agent);
  EXPECT_EQ(actor->GetComponents().size(), 3u);
  actor->SetPosition(zokxVector3(1, 2, 3));
  EXPECT_EQ(agent->box.min.x, 1.0f);
  EXPECT_EQ(actor->GetStoredPosition().z, 3.0f);
  EXPECT_EQ(actor->changes, 1);
  actor->SetStoredPosition(4, 5, 6);
  EXPECT_EQ(actor->GetPositionRef().x, 1.0f);
  EXPECT_EQ(actor->changes, 2);
  // The box stands on the position: radius across, height tall, raised by
  // the offset, and follows every move.
  agent->radius = 2.0f;
  agent->height = 10.0f;
  agent->offset = 4.0f;
  actor->SetPosition(zokxVector3(10, 20, 30));
  EXPECT_EQ(agent->box.min.x, 8.0f);
  EXPECT_EQ(agent->box.max.y, 22.0f);
  EXPECT_EQ(agent->box.min.z, 29.0f);
  EXPECT_EQ(agent->box.max.z, 39.0f);
  EXPECT_EQ(agent->GetCenter().z, 34.0f);
  actors.Detach();
  EXPECT_EQ(Counted::deleted, 2);
  unused.Detach();
}

TEST_F(GameObjectTest, ActorGeometry) {
  kxGameObjectContainer<kxGameActor> actors(&registry);
  kxGameActor* self = actors.Get(actors.Create<kxGameActor>());
  kxGameActor* a = actors.Get(actors.Create<kxGameActor>());
  kxGameActor* b = actors.Get(actors.Create<kxGameActor>());
  a->SetPosition(zokxVector3(3, 4, 12));
  b->SetPosition(zokxVector3(0, 5, 0));
  EXPECT_FLOAT_EQ(self->DistanceTo(*a), 13.0f);
  EXPECT_FLOAT_EQ(self->DistanceToXY(*a), 5.0f);
  EXPECT_FLOAT_EQ(self->DistanceSquaredTo(*a), 169.0f);

  zokxVector3 out;
  EXPECT_TRUE(self->DirectionTo(a->GetPositionRef(), &out));
  EXPECT_FLOAT_EQ(out.z, 12.0f / 13.0f);
  EXPECT_TRUE(self->DirectionToXY(a->GetPositionRef(), &out));
  EXPECT_FLOAT_EQ(out.x, 0.6f);
  EXPECT_EQ(out.z, 0.0f);
  EXPECT_FALSE(self->DirectionTo(self->GetPositionRef(), &out));
  EXPECT_EQ(out.x, 0.0f);

  EXPECT_FLOAT_EQ(self->CosineBetween(*a, *b, true), 0.8f);
  EXPECT_FLOAT_EQ(self->CosineBetween(*a, *b, false), 4.0f / 13.0f);
  EXPECT_EQ(self->CosineBetween(*self, *b, false), 0.0f);
  actors.Detach();
}

TEST_F(GameObjectTest, DestroyedContainerIsNoLongerAsked) {
  ThingContainer kept(&registry);
  const uint32_t keptId = kept.Create<Thing>();
  uint32_t goneId = 0;
  {
    ThingContainer gone(&registry);
    registry.Register(&kept);
    registry.Register(&gone);  // registered twice, apart
    goneId = gone.Create<Thing>();
    EXPECT_TRUE(registry.Exists(goneId));
    gone.RemoveAll();
    // Destroyed without Detach: every entry leaves the registry.
  }
  EXPECT_FALSE(registry.Exists(goneId));
  EXPECT_EQ(registry.Find(goneId), nullptr);
  EXPECT_NE(registry.Find(keptId), nullptr);
  EXPECT_EQ(registry.GetContainers().size(), 2u);  // the two entries of `kept`
  {
    // Registering drops the adjacent twin of `kept`.
    ThingContainer detached(&registry);
    detached.Detach();  // the destructor then has nothing left to remove
  }
  EXPECT_EQ(registry.GetContainers().size(), 1u);
  EXPECT_NE(registry.Find(keptId), nullptr);
  kept.Detach();
  EXPECT_TRUE(registry.GetContainers().empty());
}
