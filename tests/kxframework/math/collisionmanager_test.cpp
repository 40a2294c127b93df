// The collision manager: slots and the priority list, the immediate pass and
// its deliveries, the deferred passes with their contact blocks, the grid
// and the self test.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "collisionmanagerfixture.h"
#include "math/kxboundingvolume.h"
#include "math/kxcollisioncontact.h"
#include "math/kxcollisionmanager.h"

namespace {

// What a sphere's hit callback does: log "receiver>other" (the other side
// named by its one group) and run an optional action.
struct Probe {
  std::string name;
  std::vector<std::string>* log = nullptr;
  std::vector<std::string>* names = nullptr;  // by group
  std::function<void()> action;
};

void OnHit(void* user, kxCollisionContact* c) {
  auto* p = static_cast<Probe*>(user);
  std::string other = "?";
  for (int g = 0; g < 128; ++g) {
    if (c->otherGroups.Has(g) && static_cast<size_t>(g) < p->names->size()) other = (*p->names)[g];
  }
  p->log->push_back(p->name + ">" + other);
  if (p->action) p->action();
}

class CollisionManager : public ::testing::Test {
 protected:
  ~CollisionManager() override {
    for (BVSphere* s : spheres)
      if (s != nullptr) kxDelete(s);
  }

  // An overlapping unit sphere at the origin in group `group` (its name is
  // the group's) reacting to the groups of `mask`.
  BVSphere* Make(const std::string& name, int group, std::vector<int> mask, int priority = 9, uint32_t passBits = 1) {
    if (names.size() <= static_cast<size_t>(group)) names.resize(static_cast<size_t>(group) + 1);
    names[static_cast<size_t>(group)] = name;
    probes.push_back(std::make_unique<Probe>());
    Probe* probe = probes.back().get();
    probe->name = name;
    probe->log = &log;
    probe->names = &names;
    BVSphere* s = kxNew<BVSphere>(nullptr, probe, &OnHit);
    s->Set({0, 0, 0}, {0, 0, 0}, 1.0f);
    kxCollisionGroupSet groups, masks;
    groups.Set(group);
    for (int m : mask) masks.Set(m);
    s->SetGroup(groups);
    s->SetMask(masks);
    s->priority = priority;
    s->passBits = passBits;
    s->Register();
    spheres.push_back(s);
    return s;
  }
  Probe& ProbeOf(size_t i) { return *probes[i]; }
  // Deletes sphere i (once).
  void Delete(size_t i) {
    kxDelete(spheres[i]);
    spheres[i] = nullptr;
  }
  int RecordedContacts() const {
    int n = 0;
    for (int i = 0; i < collision.manager.GetUsedBlockCount(); ++i) n += collision.manager.GetBlock(i)->count / 2;
    return n;
  }

  testsupport::ScopedCollisionManager collision;
  std::vector<std::string> log, names;
  std::vector<std::unique_ptr<Probe>> probes;
  std::vector<BVSphere*> spheres;
};

TEST_F(CollisionManager, SlotsRunOutAtTheSlotCountAndComeBackAfterThePass) {
  kxCollisionManager& m = collision.manager;
  BVSphere* s = Make("s", 1, {});
  std::vector<int32_t> handles{s->GetHandle()};
  for (int i = 1; i < 1024; ++i) handles.push_back(m.Add(s));
  EXPECT_EQ(handles.front(), 0);
  EXPECT_EQ(handles.back(), 1023);
  EXPECT_EQ(m.Add(s), -1);  // the 1025th
  EXPECT_EQ(m.Add(nullptr), -1);
  m.Remove(500);
  EXPECT_FALSE(m.IsEnabled(500));
  EXPECT_EQ(m.Add(s), -1);  // removed, not yet free
  m.ExecutePass(1, 0);
  EXPECT_EQ(m.Add(s), 500);
  for (int32_t h = 1; h < 1024; ++h) m.Remove(h);
  m.Purge();
  EXPECT_FALSE(m.IsEnabled(-1));
  EXPECT_FALSE(m.IsEnabled(1024));
}

TEST_F(CollisionManager, PassIndexIsTheLowestOfTheFirstThreeBits) {
  const struct {
    uint32_t bits;
    int32_t index;
  } rows[] = {{0, -1}, {1, 0}, {2, 1}, {6, 1}, {4, 2}, {8, -1}, {0xFFFFFFF8u, -1}};
  for (const auto& r : rows) EXPECT_EQ(kxCollisionManager::PassIndex(r.bits), r.index) << r.bits;
}

TEST_F(CollisionManager, ImmediatePassWalksByPriorityAndRegistrationOrder) {
  Make("first9", 1, {1, 2, 3}, 9);
  Make("five", 2, {1, 2, 3}, 5);
  Make("third9", 3, {1, 2, 3}, 9);
  collision.manager.ExecutePass(1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"five>first9", "first9>five", "five>third9", "third9>five", "first9>third9",
                                           "third9>first9"}));
  // Disabled, removed or switched off by the execute flag: nothing.
  log.clear();
  collision.manager.SetExecuteFlag(0);
  collision.manager.ExecutePass(1, 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(CollisionManager, PushAndAttackPassesSplitByPassBitZero) {
  Make("A", 1, {2}, 9, 1);  // pass bit 0 set
  Make("B", 2, {1}, 5, 0);  // pass bit 0 clear, before A in priority order
  collision.manager.ExecutePass(1, 0);
  EXPECT_TRUE(log.empty());  // A has no later partner
  collision.manager.ExecutePass(0, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"B>A", "A>B"}));
}

TEST_F(CollisionManager, OnlyTheSideWhoseMaskMeetsTheOtherReceives) {
  Make("A", 1, {2});
  Make("B", 2, {});
  Make("C", 3, {});  // neither reacts to the other
  collision.manager.ExecutePass(1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"A>B"}));
}

TEST_F(CollisionManager, SelfDisablingCallbackStopsFurtherTestsOfItsComponent) {
  BVSphere* a = Make("A", 1, {2, 3}, 1);
  Make("B", 2, {}, 2);
  Make("C", 3, {}, 3);
  ProbeOf(0).action = [a] { a->Disable(); };
  collision.manager.ExecutePass(1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"A>B"}));
  EXPECT_FALSE(a->IsEnabled());
}

TEST_F(CollisionManager, CallbacksDeletingEitherComponentRunClean) {
  // A's callback deletes B: B gets nothing. C's callback deletes C itself:
  // D still gets its record.
  Make("A", 1, {2}, 1);
  Make("B", 2, {1}, 2);
  ProbeOf(0).action = [this] { Delete(1); };
  Make("C", 3, {4}, 3);
  Make("D", 4, {3}, 4);
  ProbeOf(2).action = [this] { Delete(2); };
  collision.manager.ExecutePass(1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"A>B", "C>D", "D>C"}));
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 2);

  // The deferred pass delivers after the walk: a receiver deleted by an
  // earlier callback gets nothing.
  log.clear();
  Make("E", 5, {6}, 5, 2);
  Make("F", 6, {5}, 6, 2);
  ProbeOf(4).action = [this] { Delete(5); };
  collision.manager.ExecuteDeferred(2);
  EXPECT_EQ(log, (std::vector<std::string>{"E>F"}));
}

TEST_F(CollisionManager, DeferredPassFillsBlocksOf127Contacts) {
  // Eight pass members against sixteen others: 128 contacts.
  for (int i = 0; i < 8; ++i) Make("x", 1, {2}, 1, 2);
  for (int i = 0; i < 16; ++i) Make("y", 2, {1}, 2, 0);
  collision.manager.ExecuteDeferred(2);
  ASSERT_EQ(collision.manager.GetUsedBlockCount(), 2);
  EXPECT_EQ(collision.manager.GetBlock(0)->count, 254u);
  EXPECT_EQ(collision.manager.GetBlock(1)->count, 2u);
  EXPECT_EQ(log.size(), 256u);
  // A pass of another bit records nothing and keeps the blocks.
  collision.manager.ExecuteDeferred(1);
  EXPECT_EQ(RecordedContacts(), 0);
  EXPECT_EQ(collision.manager.GetBlockCount(), 2);
}

TEST_F(CollisionManager, GridPlacesBoxesByLevelAndOverflow) {
  kxCollisionGrid grid;
  grid.Build(2);
  EXPECT_EQ(grid.GetCellCount(), 593);
  EXPECT_EQ(grid.GetLevelCount(1, 2), 3);
  struct Row {
    const char* name;
    zokxVector3 centre;
    float half;
    int32_t cell;
  };
  const Row rows[] = {
      // x -3300 .. -3100 spans level-0 cells 0 and 1, one level-1 cell.
      {"two level-0 cells, one level-1 cell", {-3200, 150, 150}, 50, 500 + 0 + (2 + 1 * 5) * 5},
      {"inside one level-0 cell", {-3900, -3900, -900}, 50, 0},
      {"outside the bounds", {9000, 0, 0}, 50, 593},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    BVObb box(nullptr, nullptr, nullptr);
    box.SetCenter(r.centre);
    box.SetHalfExtents(r.half, r.half, r.half);
    kxCollisionManager::SlotEntry entry;
    entry.component = &box;
    grid.Clear();
    ASSERT_TRUE(grid.Insert(entry));
    EXPECT_EQ(entry.gridCell, r.cell);
  }
  BVObb box(nullptr, nullptr, nullptr);
  kxCollisionManager::SlotEntry a, b, c;
  a.component = b.component = c.component = &box;
  grid.Clear();
  EXPECT_TRUE(grid.Insert(a));
  EXPECT_TRUE(grid.Insert(b));
  EXPECT_FALSE(grid.Insert(c));  // every item in use
  EXPECT_EQ(grid.GetItemsInUse(), 2);
}

TEST_F(CollisionManager, GridPassMatchesThePlainWalkAndFallsBackWhenFull) {
  struct Row {
    const char* name;
    int32_t capacity;
  };
  const Row rows[] = {{"enough items", 16}, {"items run out", 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    collision.Reset(1024, 1, r.capacity);
    log.clear();
    // Two pass members and three others around the origin, one far away
    // (outside the grid's bounds) and one in another cell.
    for (int i = 0; i < 2; ++i) Make("p", 1, {2}, 1, 2);
    for (int i = 0; i < 3; ++i) Make("o", 2, {1}, 2, 0);
    Make("far", 2, {1}, 2, 0)->Set({9000, 0, 0}, {0, 0, 0}, 1.0f);
    Make("apart", 2, {1}, 2, 0)->Set({1000, 1000, 0}, {0, 0, 0}, 1.0f);
    collision.manager.ExecuteDeferred(2);
    EXPECT_EQ(RecordedContacts(), 6);
    EXPECT_EQ(log.size(), 12u);
    for (BVSphere*& s : spheres) {
      kxDelete(s);
      s = nullptr;
    }
    collision.manager.Purge();
  }
}

TEST_F(CollisionManager, RepeatingPassTestsComponentsRegisteredByCallbacks) {
  Make("A", 1, {2, 3}, 1, 2);
  Make("B", 2, {1, 3}, 2, 0);
  // A pass member linked behind the others meets B, outside the pass, and
  // not A, a pass member before it.
  ProbeOf(0).action = [this] {
    if (spheres.size() == 2) Make("C", 3, {1, 2}, 9, 2);
  };
  collision.manager.ExecuteDeferredRepeating(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A>B", "B>A", "C>B", "B>C"}));
}

TEST_F(CollisionManager, SelfTestFillsSixteenBlocks) {
  collision.manager.SelfTest();
  EXPECT_EQ(collision.manager.GetUsedBlockCount(), 16);
  EXPECT_EQ(RecordedContacts(), 2016);
  EXPECT_EQ(collision.manager.GetRegisteredCount(), 0);
}

}  // namespace

namespace {

// A scene of many shapes of mixed kinds for the immediate pass, built the
// same way from a seed: each component is in its own group, so a contact
// names both sides, or (`classes` above 0) component i is in group
// i % classes with that group's mask, so that the components share a few
// pairs of sets, as a battle's do. Callbacks of a few components reshape, enable, add or
// delete others, or change their groups and masks while the pass runs.
class SortedPassScene {
 public:
  explicit SortedPassScene(uint32_t seed) : rng_(seed) {}
  ~SortedPassScene() {
    for (Component* c : components_)
      if (c != nullptr) kxDelete(c);
  }

  // `spread` scales the positions along each axis, so that a scene can be
  // long along any one of them.
  // `onlyAction` other than 0: the callbacks do that action alone.
  void Build(int32_t count, bool mutate, const zokxVector3& spread = zokxVector3(1.0f, 1.0f, 0.3f),
             int32_t onlyAction = 0, int32_t classes = 0) {
    std::vector<kxCollisionGroupSet> classMasks(static_cast<size_t>(classes));
    for (kxCollisionGroupSet& mask : classMasks)
      for (int32_t m = 0; m < classes; ++m)
        if (Draw(3) == 0) mask.Set(m);
    for (int32_t i = 0; i < count; ++i) {
      const int32_t kind = static_cast<int32_t>(Draw(8));
      Component* c = nullptr;
      const zokxVector3 p(Coordinate() * spread.x, Coordinate() * spread.y, Coordinate() * spread.z);
      if (kind <= 3) {
        auto* s = kxNew<BVSphere>(nullptr, &users_[static_cast<size_t>(i)], &OnSceneHit);
        s->Set(p, zokxVector3(Coordinate() * 0.2f, Coordinate() * 0.2f, 0.0f), 5.0f + static_cast<float>(Draw(30)));
        c = s;
      } else if (kind <= 5) {
        auto* b = kxNew<BVObb>(nullptr, &users_[static_cast<size_t>(i)], &OnSceneHit);
        const float angle = static_cast<float>(Draw(628)) * 0.01f;
        b->SetCenter(p);
        b->SetAxes(zokxVector3(std::cos(angle), std::sin(angle), 0.0f),
                   zokxVector3(-std::sin(angle), std::cos(angle), 0.0f), zokxVector3(0.0f, 0.0f, 1.0f));
        b->SetHalfExtents(5.0f + static_cast<float>(Draw(40)), 5.0f + static_cast<float>(Draw(40)), 20.0f);
        c = b;
      } else if (kind == 6) {
        auto* k = kxNew<BVCapsule>(nullptr, &users_[static_cast<size_t>(i)], &OnSceneHit);
        k->SetSegment(p, zokxVector3(p.x + Coordinate() * 0.2f, p.y, p.z + 30.0f), 4.0f + static_cast<float>(Draw(20)));
        c = k;
      } else {
        // A plane touches everything below it: always tested.
        auto* plane = kxNew<BVPlane>(nullptr, &users_[static_cast<size_t>(i)], &OnSceneHit);
        plane->SetFromPoints(zokxVector3(0, 0, -50), zokxVector3(1, 0, -50), zokxVector3(0, 1, -50));
        c = plane;
      }
      kxCollisionGroupSet group, mask;
      if (classes > 0) {
        group.Set(i % classes);
        mask = classMasks[static_cast<size_t>(i % classes)];
      } else {
        group.Set(i);
        for (int32_t m = 0; m < count; ++m)
          if (Draw(3) == 0) mask.Set(m);
      }
      c->SetGroup(group);
      c->SetMask(mask);
      c->priority = static_cast<int32_t>(Draw(4));
      c->passBits = Draw(2);
      users_[static_cast<size_t>(i)] = User{this, i};
      c->Register();
      if (Draw(10) == 0) c->Disable();
      components_.push_back(c);
    }
    if (mutate) {
      actions_.assign(static_cast<size_t>(count), 0);
      for (int32_t i = 0; i < count; ++i) {
        const int32_t action = static_cast<int32_t>(Draw(12));
        actions_[static_cast<size_t>(i)] = onlyAction == 0 ? action : (action < 6 ? onlyAction : 0);
      }
    }
  }

  void Run(kxCollisionManager& manager) {
    manager.ExecutePass(1, 0);
    manager.ExecutePass(0, 1);
  }
  const std::vector<std::string>& Log() const { return log_; }

 private:
  struct User {
    SortedPassScene* scene;
    int32_t index;
  };
  static void OnSceneHit(void* user, kxCollisionContact* c) {
    const User& u = *static_cast<User*>(user);
    u.scene->Hit(u.index, *c);
  }
  void Hit(int32_t index, const kxCollisionContact& c) {
    int32_t other = -1;
    for (int32_t g = 0; g < 128 && other < 0; ++g)
      if (c.otherGroups.Has(g)) other = g;
    log_.push_back(std::to_string(index) + ">" + std::to_string(other) + "@" + std::to_string(c.value));
    if (static_cast<size_t>(index) >= actions_.size()) return;
    const int32_t action = actions_[static_cast<size_t>(index)];
    actions_[static_cast<size_t>(index)] = 0;  // once
    const size_t target = static_cast<size_t>((index * 7 + 3) % static_cast<int32_t>(components_.size()));
    Component* t = components_[target];
    if (action == 1 && t != nullptr && t->GetShapeKind() == kShapeSphere) {
      // Moves a sphere onto the one that was hit.
      static_cast<BVSphere*>(t)->Set(zokxVector3(0, 0, 0), zokxVector3(0, 0, 0), 400.0f);
    } else if (action == 2 && t != nullptr) {
      t->Enable();
    } else if (action == 3 && users_.size() > components_.size()) {
      const int32_t i = static_cast<int32_t>(components_.size());
      auto* s = kxNew<BVSphere>(nullptr, &users_[static_cast<size_t>(i)], &OnSceneHit);
      s->Set(zokxVector3(0, 0, 0), zokxVector3(10, 0, 0), 300.0f);
      kxCollisionGroupSet group, mask;
      group.Set(i);
      for (int32_t m = 0; m < i; m += 2) mask.Set(m);
      s->SetGroup(group);
      s->SetMask(mask);
      users_[static_cast<size_t>(i)] = User{this, i};
      s->Register();
      components_.push_back(s);
    } else if (action == 4 && t != nullptr && static_cast<int32_t>(target) != index) {
      kxDelete(t);
      components_[target] = nullptr;
    } else if (action == 5 && t != nullptr) {
      // Widens a mask: pairs that the sets kept apart at the start of the
      // pass become pairs to test.
      kxCollisionGroupSet all;
      for (int32_t g = 0; g < 128; ++g) all.Set(g);
      t->SetMask(all);
    } else if (action == 6 && t != nullptr) {
      // Moves a component into the group of the one being hit.
      kxCollisionGroupSet group;
      group.Set(index);
      t->SetGroup(group);
    }
  }
  uint32_t Draw(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }
  float Coordinate() { return static_cast<float>(static_cast<int32_t>(Draw(500)) - 250); }

  std::minstd_rand rng_;
  std::vector<Component*> components_;
  std::vector<User> users_ = std::vector<User>(128);
  std::vector<int32_t> actions_;
  std::vector<std::string> log_;
};

// The sorted pass delivers the same contacts in the same order as the full
// walk, also when callbacks change the scene under it, and whichever axis
// the scene is longest along (the axis the boxes are swept on).
TEST(CollisionManagerSortedPass, MatchesTheFullWalk) {
  struct Case {
    uint32_t seed;
    int32_t count;
    bool mutate;
    zokxVector3 spread = zokxVector3(1.0f, 1.0f, 0.3f);
    int32_t onlyAction = 0;
    int32_t classes = 0;
  };
  const Case cases[] = {{1, 100, false},
                        {2, 100, false},
                        {3, 40, false},
                        {4, 100, true},
                        {5, 100, true},
                        {6, 60, true},
                        {7, 100, false, zokxVector3(0.05f, 1.0f, 0.05f)},
                        {8, 100, true, zokxVector3(0.05f, 1.0f, 0.05f)},
                        {9, 100, false, zokxVector3(0.05f, 0.05f, 1.0f)},
                        {10, 100, true, zokxVector3(0.05f, 0.05f, 1.0f)},
                        // Callbacks that only change masks or groups: the
                        // pairs those sets kept apart become pairs to test.
                        {11, 100, true, zokxVector3(1.0f, 1.0f, 0.3f), 5},
                        {12, 100, true, zokxVector3(1.0f, 1.0f, 0.3f), 6},
                        {13, 60, true, zokxVector3(1.0f, 1.0f, 0.3f), 5},
                        // A few shared pairs of sets: the sweep pairs the
                        // boxes of each two that meet (one way or both,
                        // or a set with itself).
                        {14, 100, false, zokxVector3(1.0f, 1.0f, 0.3f), 0, 6},
                        {15, 100, true, zokxVector3(1.0f, 1.0f, 0.3f), 0, 5},
                        {16, 100, false, zokxVector3(0.05f, 1.0f, 0.05f), 0, 4},
                        {17, 100, true, zokxVector3(1.0f, 1.0f, 0.3f), 5, 7},
                        {18, 60, true, zokxVector3(1.0f, 1.0f, 0.3f), 6, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + (c.mutate ? " with callbacks" : "") +
                 (c.onlyAction != 0 ? " of action " + std::to_string(c.onlyAction) : "") +
                 (c.classes != 0 ? " in " + std::to_string(c.classes) + " groups" : ""));
    std::vector<std::string> logs[2];
    for (int sorted = 0; sorted < 2; ++sorted) {
      testsupport::ScopedCollisionManager collision;
      collision.manager.SetSortedPassMinimum(sorted != 0 ? 1 : 1 << 30);
      SortedPassScene scene(c.seed);
      scene.Build(c.count, c.mutate, c.spread, c.onlyAction, c.classes);
      scene.Run(collision.manager);
      logs[sorted] = scene.Log();
    }
    EXPECT_GT(logs[0].size(), 25u);
    EXPECT_EQ(logs[1], logs[0]);
  }
}

}  // namespace
