// Spring dynamics: the controller built from a clump and its dynamics
// chunk (chains, nodes, parameters, node flags, shapes), and the step
// (integration, length and rest constraints, collisions, coords written
// back, the floor shared with another thread).
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "math/zokxcdspringctrl.h"
#include "memory/zokxmemory.h"
#include "model/zokxcdsprtree.h"
#include "model/zokxchunkclump.h"
#include "model/zokxchunkdynamics.h"
#include "model/zokxclump.h"
#include "std/zokxthread.h"
#include "tgbin/zokxtgbindocument.h"
#include "dynamicschunkwriter.h"
#include "scenechunkwriter.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"

using testsupport::ClumpPayload;
using testsupport::CoordPayload;
using testsupport::DynamicsPayload;
using testsupport::TgbinWriter;

namespace {

using Spring = DynamicsPayload::Spring;
using Shape = DynamicsPayload::Shape;

zokxVector3 At(const zokxTransformNode* n) { return n->GetWorldMatrix().GetTranslation(); }
float Distance(const zokxVector3& a, const zokxVector3& b) {
  return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z).Length();
}

// Six coords in a line along x, one unit apart, each under the one before;
// coord 0 sits at (0, 0, 10) on the clump. `names` replaces coord names.
class SpringTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    saved_ = zokxSpringCtrl::GetBuilder();
    zokxSpringCtrl::SetBuilder(&zokxSpringTree::BuildController);
    savedRate_ = zokxSpringCtrl::Settings().frameRate;
    zokxSpringCtrl::Settings().frameRate = 60;
  }
  void TearDown() override {
    for (zokxClump* c : clumps_) zokxDestroy(c);
    zokxSpringCtrl::SetBuilder(saved_);
    zokxSpringCtrl::Settings().frameRate = savedRate_;
    TgbinParseFixture::TearDown();
  }
  zokxClump* Make(const DynamicsPayload& dynamics, std::vector<std::string> names = {}) {
    TgbinWriter w;
    ClumpPayload clump;
    for (int i = 0; i < 6; ++i) {
      CoordPayload c;
      c.translation[0] = i == 0 ? 0.0f : 1.0f;
      c.translation[2] = i == 0 ? 10.0f : 0.0f;
      const std::string name = i < int(names.size()) && !names[i].empty() ? names[i] : "c" + std::to_string(i);
      clump.coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", name, c.Bytes(103), 103)));
      clump.parents.push_back(i == 0 ? 0xFFFF : uint16_t(i - 1));
    }
    DynamicsPayload p = dynamics;
    p.clump = w.LocalIndex(w.AddChunk("zokxChunkClump", "body", clump.Bytes(115), 115));
    w.AddChunk("zokxChunkDynamics", "dyn", p.Bytes(113), 113);
    zokxTgbinDocument* d = Parse(w.Write());
    if (!d) return nullptr;
    dynamics_ = static_cast<zokxChunkDynamics*>(d->FindChunk(&zokxChunkTypeDynamics, "dyn"));
    auto* c = static_cast<zokxClump*>(d->FindChunk(&zokxChunkTypeClump, "body")->CreateInstance(nullptr));
    clumps_.push_back(c);
    return c;
  }
  static std::vector<zokxTransformNode*> Coords(const zokxSpringChain* chain) {
    std::vector<zokxTransformNode*> out;
    for (zokxSpringNode* n = chain->firstNode; n; n = n->next) out.push_back(n->coord);
    return out;
  }
  static uint32_t Count(const zokxSpringChain* c) {
    uint32_t n = 0;
    for (; c; c = c->next) ++n;
    return n;
  }
  zokxChunkDynamics* dynamics_ = nullptr;

 private:
  std::vector<zokxClump*> clumps_;
  zokxSpringCtrl::Builder saved_ = nullptr;
  uint32_t savedRate_ = 60;
};

TEST_F(SpringTest, ChainsFollowTheHierarchyAndTheParameters) {
  zokxClump* clump = Make({0xFFFFFFFFu, {{0.5f, 1, 0.25f, 0.5f, 3, 3}, {0.75f, 0.5f, 0, 1, 5, 0}}, {}, {}});
  ASSERT_NE(clump, nullptr);
  zokxSpringCtrl* ctrl = clump->spring;
  ASSERT_NE(ctrl, nullptr);
  EXPECT_EQ(ctrl->resetPending, 1u);
  // The spring on 5 is under 3's parameters: no second chain.
  ASSERT_EQ(Count(ctrl->chains), 1u);
  const zokxSpringChain* chain = ctrl->chains;
  const std::vector<zokxTransformNode*> expected = {clump->GetCoordNode(3), clump->GetCoordNode(4),
                                                    clump->GetCoordNode(5)};
  EXPECT_EQ(Coords(chain), expected);
  EXPECT_EQ(chain->rootCoord, clump->GetCoordNode(2));
  EXPECT_EQ(chain->restOffset.x, 1.0f);
  const zokxSpringNode* n3 = chain->GetNode(0);
  const zokxSpringNode* n5 = chain->GetNode(2);
  EXPECT_EQ(chain->GetNode(3), nullptr);
  EXPECT_EQ(n3->child, chain->GetNode(1));
  EXPECT_EQ(n5->child, nullptr);
  EXPECT_EQ(n3->damping, 0.5f);
  EXPECT_EQ(chain->GetNode(1)->stiffness, 0.25f);
  EXPECT_EQ(chain->GetNode(1)->follow, 0.5f);
  EXPECT_EQ(n5->damping, 0.75f);  // its own parameters
  EXPECT_EQ(n5->lengthStrength, 0.5f);
  EXPECT_EQ(n3->length, 1.0f);
  EXPECT_EQ(n3->restDirection.x, 1.0f);
  EXPECT_EQ(n5->length, 1.0f);  // the last bone from the parent's coord
  EXPECT_EQ(n3->position.z, 10.0f);
}

TEST_F(SpringTest, BlurCoordsFollowAndNodeFlags) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    std::vector<Spring> springs;
    std::vector<uint16_t> flags;
    std::vector<int> coords;        // of the first chain's nodes
    std::vector<uint8_t> nodeBits;  // flags of those nodes
    std::vector<float> follow;      // records after creation
  };
  const uint8_t both = zokxSpringNode::kFlag0 | zokxSpringNode::kGravity;
  const Case cases[] = {
      {"a blur coord and what hangs below it get no node",
       {"", "", "", "", "hair_blur"},
       {{1, 1, 0, 1, 3, 1}},
       {0},
       {3},
       {both},
       {1}},
      {"flag 2 turns gravity off, flag 1 nothing the step reads",
       {},
       {{1, 1, 0, 0.5f, 3, 3}},
       {2, 1, 0},
       {3, 4, 5},
       {zokxSpringNode::kFlag0, zokxSpringNode::kGravity, both},
       {0.5f}},
      {"follow 0 and 1.5 become 1.0",
       {},
       {{1, 1, 0, 0, 1, 1}, {1, 1, 0, 1.5f, 4, 1}},
       {0, 0},
       {1, 2, 3, 4, 5},
       {both, both, both, both, both},
       {1, 1}},
      // The chain has three nodes, the chunk one flag: the others keep theirs.
      {"flags end before the nodes",
       {},
       {{1, 1, 0, 1, 3, 1}},
       {2},
       {3, 4, 5},
       {zokxSpringNode::kFlag0, both, both},
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicsPayload p;
    p.springs = c.springs;
    p.nodeFlags = c.flags;
    zokxClump* clump = Make(p, c.names);
    ASSERT_NE(clump, nullptr);
    ASSERT_NE(clump->spring->chains, nullptr);
    std::vector<zokxTransformNode*> expected;
    for (int i : c.coords) expected.push_back(clump->GetCoordNode(i));
    EXPECT_EQ(Coords(clump->spring->chains), expected);
    std::vector<uint8_t> bits;
    for (zokxSpringNode* n = clump->spring->chains->firstNode; n; n = n->next) bits.push_back(n->flags);
    EXPECT_EQ(bits, c.nodeBits);
    for (size_t i = 0; i < c.follow.size(); ++i) EXPECT_EQ(dynamics_->springs[i].follow, c.follow[i]);
  }
}

TEST_F(SpringTest, ShapesGoToTheGeneralListOrToTheNodesOfTheirChains) {
  DynamicsPayload p;
  // One chain: coords 1 to 5.
  p.springs = {{1, 1, 0, 1, 1, 5}};
  Shape general;
  general.coord = 2;
  Shape bound;
  bound.coord = 0;
  bound.flags = 1;
  bound.chain = 0;
  bound.chains = {0, 7};  // bound once; 7: no such chain
  Shape skipped;
  skipped.coord = 6;
  p.shapes = {general, bound, skipped};
  zokxClump* clump = Make(p);
  ASSERT_NE(clump, nullptr);
  zokxSpringCtrl* ctrl = clump->spring;
  ASSERT_EQ(Count(ctrl->chains), 1u);
  ASSERT_NE(ctrl->shapes, nullptr);
  EXPECT_EQ(ctrl->shapes->coord, clump->GetCoordNode(2));
  EXPECT_EQ(ctrl->shapes->next, nullptr);  // the bound one is not here, the third skipped
  ASSERT_NE(ctrl->boundShapes, nullptr);
  zokxSpringShape* s = ctrl->boundShapes;
  EXPECT_EQ(s->flags & zokxSpringShape::kBound, zokxSpringShape::kBound);
  EXPECT_EQ(s->chains.size(), 1u);
  for (zokxSpringChain* c = ctrl->chains; c; c = c->next)
    for (zokxSpringNode* n = c->firstNode; n; n = n->next) {
      ASSERT_EQ(n->boundShapes.size(), 1u);
      EXPECT_EQ(n->boundShapes[0], s);
    }
  // Clear takes the shape out of the nodes before anything is deleted.
  s->Unbind();
  EXPECT_TRUE(ctrl->chains->firstNode->boundShapes.empty());
  ctrl->Clear();
  EXPECT_EQ(ctrl->chains, nullptr);
  EXPECT_EQ(ctrl->shapes, nullptr);
}

TEST_F(SpringTest, WithoutUsableSpringsTheControllerHasShapesAndNoChains) {
  struct Case {
    const char* name;
    std::vector<Spring> springs;
  };
  const Case cases[] = {
      {"no spring records", {}},
      {"a spring on a coord the clump does not have", {{1, 1, 0, 1, 9, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicsPayload p;
    p.springs = c.springs;
    p.shapes = {Shape{}};
    zokxClump* clump = Make(p);
    ASSERT_NE(clump, nullptr);
    ASSERT_NE(clump->spring, nullptr);
    EXPECT_EQ(clump->spring->chains, nullptr);
    ASSERT_NE(clump->spring->shapes, nullptr);
    EXPECT_EQ(clump->spring->shapes->coord, clump->GetCoordNode(0));
    clump->UpdateDynamics(50);
    EXPECT_EQ(clump->spring->resetPending, 0u);
  }
}

// ---- the step on hand-made nodes ----

struct Bone {
  zokxTransformNode coordA, coordB;
  zokxSpringNode a, b;
  Bone() {
    a.coord = &coordA;
    b.coord = &coordB;
    a.child = &b;
    a.restDirection = zokxVector3(1, 0, 0);
    a.length = 1.0f;
    a.follow = 1.0f;
    b.follow = 1.0f;
  }
};

TEST(SpringStep, IntegrationGravityFloorAndDamping) {
  struct Case {
    const char* name;
    uint8_t flags;
    zokxVector3 velocity;
    float damping, floor, k;
    zokxVector3 force;
    float z, velocityZ;  // after
  };
  const uint8_t on = zokxSpringNode::kGravity;
  const float none = -3.40282347e38f;
  const Case cases[] = {
      {"a free node falls 1.4", on, {0, 0, 0}, 1, none, 1, {0, 0, -1.4f}, 5 - 1.4f, 0},
      {"without gravity it keeps z", 0, {0, 0, 0}, 1, none, 1, {0, 0, -1.4f}, 5, 0},
      {"the floor holds it", on, {0, 0, -10}, 1, 0, 1, {0, 0, -1.4f}, 0, -10},
      {"damping halves the carried velocity", on, {0, 0, -2}, 0.5f, none, 1, {0, 0, 0}, 4, -1},
      {"k scales the velocity, not the force", on, {0, 0, -1}, 1, none, 2, {0, 0, -2.8f}, 5 - 2 - 2.8f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxSpringNode n;
    n.flags = c.flags;
    n.position = zokxVector3(0, 0, 5);
    n.velocity = c.velocity;
    n.damping = c.damping;
    n.Integrate(c.force, c.floor, c.k);
    EXPECT_NEAR(n.position.z, c.z, 1e-5f);
    EXPECT_NEAR(n.velocity.z, c.velocityZ, 1e-5f);
    EXPECT_EQ(n.previousPosition.z, 5.0f);
  }
}

TEST(SpringStep, TheFloorHoldsNodesAndTip) {
  zokxTransformNode root, coord;
  root.world[0].SetTranslation(0, 0, 0.5f);
  zokxSpringChain chain;
  zokxSpringNode first, second;
  first.coord = &coord;
  second.coord = &coord;
  chain.firstNode = &first;
  first.next = &second;
  chain.rootCoord = &root;
  second.position = zokxVector3(1, 0, 0.5f);
  chain.tip = zokxVector3(2, 0, 0.5f);
  chain.PreStep(zokxVector3(0, 0, -1.4f), nullptr, 0.0f, 1, 1.0f);
  EXPECT_EQ(first.position.z, 0.5f);  // anchored on the root coord
  EXPECT_NE(first.flags & zokxSpringNode::kAnchored, 0);
  EXPECT_EQ(second.position.z, 0.0f);
  EXPECT_EQ(chain.tip.z, 0.0f);
  EXPECT_EQ(chain.previousTip.z, 0.5f);
  chain.firstNode = nullptr;  // on the stack
}

TEST(SpringStep, LengthStrengthAndBend) {
  struct Case {
    const char* name;
    zokxVector3 child;
    float strength;
    zokxVector3 constrained;  // of the child
    zokxVector3 xAxis;        // of the coord's new local matrix
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {"strength 1 restores the bone length", {3, 0, 0}, 1.0f, {1, 0, 0}, {1, 0, 0}},
      {"strength 0.5 goes half-way", {3, 0, 0}, 0.5f, {2, 0, 0}, {1, 0, 0}},
      {"a 90-degree bend keeps the rest rotation", {0, 1, 0}, 1.0f, {0, 1, 0}, {1, 0, 0}},
      {"a 45-degree bend turns the coord", {1, 1, 0}, 0.0f, {1, 1, 0}, {h, h, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bone bone;
    bone.a.lengthStrength = c.strength;
    bone.b.position = c.child;
    bone.a.ConstrainChild(nullptr, 1, 1.0f);
    EXPECT_NEAR(bone.b.constrainedPosition.x, c.constrained.x, 1e-5f);
    EXPECT_NEAR(bone.b.constrainedPosition.y, c.constrained.y, 1e-5f);
    const zokxMatrix44& m = bone.coordA.local;
    EXPECT_NEAR(m.m[0][0], c.xAxis.x, 1e-5f);
    EXPECT_NEAR(m.m[1][0], c.xAxis.y, 1e-5f);
    EXPECT_NEAR(m.m[2][0], c.xAxis.z, 1e-5f);
  }
}

TEST(SpringShape, PushOutKeepInsideAndSegment) {
  zokxSpringShape s;
  s.Update();  // no coord: unit sphere at the origin
  struct Case {
    const char* name;
    bool keepInside;
    zokxVector3 p;
    bool moved;
    zokxVector3 out;
  };
  const Case cases[] = {
      {"PushOut moves an inside point to the surface", false, {0.5f, 0, 0}, true, {1, 0, 0}},
      {"PushOut leaves an outside point", false, {2, 0, 0}, false, {9, 9, 9}},
      {"KeepInside moves an outside point to the surface", true, {2, 0, 0}, true, {1, 0, 0}},
      {"KeepInside leaves an inside point", true, {0.5f, 0, 0}, false, {9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxVector3 out(9, 9, 9);
    s.flags = 0;
    EXPECT_EQ(c.keepInside ? s.KeepInside(c.p, out) : s.PushOut(c.p, out), c.moved);
    EXPECT_NEAR(out.x, c.out.x, 1e-5f);
    EXPECT_NEAR(out.y, c.out.y, 1e-5f);
  }
  // Radii and centre from the local matrix, and the coord's place.
  zokxTransformNode coord;
  coord.world[0].SetTranslation(10, 0, 0);
  s.coord = &coord;
  zokxMatrix44::SetDiagonal(s.local, zokxVector3(2, 2, 2));
  s.Update();
  zokxVector3 out;
  EXPECT_TRUE(s.PushOut(zokxVector3(11, 0, 0), out));
  EXPECT_NEAR(out.x, 12.0f, 1e-5f);
  // Segment mode: a bone from outside through the sphere ends on it, one
  // bone length from its start, on the side of the old end.
  s.coord = nullptr;
  s.local.SetIdentity();
  s.Update();
  EXPECT_TRUE(s.CollideSegment(zokxVector3(0, 2, 0), zokxVector3(0.1f, 0, 0), std::sqrt(2.0f), out));
  EXPECT_NEAR(out.Length(), 1.0f, 1e-4f);
  EXPECT_NEAR(Distance(out, zokxVector3(0, 2, 0)), std::sqrt(2.0f), 1e-4f);
  EXPECT_GT(out.x, 0.0f);
  EXPECT_NEAR(out.z, 0.0f, 1e-5f);
  EXPECT_NE(s.flags & zokxSpringShape::kTouched, 0u);
  // A bone that stays outside: only its end is pushed out (here: nothing).
  EXPECT_FALSE(s.CollideSegment(zokxVector3(0, 2, 0), zokxVector3(2, 2, 0), 2.0f, out));
}

// ---- the whole step on a clump ----

TEST_F(SpringTest, AHangingChainKeepsItsBonesAndFallsUnderGravity) {
  DynamicsPayload p;
  p.springs = {{0.9f, 1, 0, 1, 2, 4}};
  zokxClump* clump = Make(p);
  ASSERT_NE(clump, nullptr);
  for (int step = 0; step < 20; ++step) {
    clump->UpdateMatrices();
    clump->UpdateDynamics(50);
  }
  clump->UpdateMatrices();
  EXPECT_EQ(clump->spring->timeFactor, 1.0f);
  // The chain starts at coord 2 (anchored on coord 1): its coords hang
  // below their rest height, each one bone from the one before.
  EXPECT_NEAR(At(clump->GetCoordNode(2)).z, 10.0f, 1e-4f);
  for (int i = 3; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(At(clump->GetCoordNode(i)).z, 10.0f - 0.1f);
    EXPECT_NEAR(Distance(At(clump->GetCoordNode(i)), At(clump->GetCoordNode(i - 1))), 1.0f, 1e-3f);
  }
}

TEST_F(SpringTest, AnAnimatedCoordIsFollowedExactly) {
  DynamicsPayload p;
  p.springs = {{1, 1, 0, 1, 2, 4}};
  zokxClump* clump = Make(p);
  ASSERT_NE(clump, nullptr);
  clump->UpdateDynamics(50);
  // The animation turns coord 3 by 90 degrees about z this frame.
  zokxTransformNode* c3 = clump->GetCoordNode(3);
  zokxMatrix44 turned;
  zokxMatrix44::RotationZ(turned, 3.14159265f / 2);
  turned.SetTranslation(1, 0, 0);
  c3->SetMatrix(turned);
  c3->animated = 1;
  clump->UpdateMatrices();
  const zokxVector3 animatedAt = At(c3);
  zokxVector3 childAt;
  zokxMatrix44::TransformPoint(c3->GetWorldMatrix(), childAt, zokxVector3(1, 0, 0));
  clump->UpdateDynamics(50);
  const zokxSpringNode* n3 = clump->spring->chains->GetNode(1);
  const zokxSpringNode* n4 = clump->spring->chains->GetNode(2);
  EXPECT_EQ(n3->position.x, animatedAt.x);
  EXPECT_EQ(n3->position.z, animatedAt.z);
  EXPECT_EQ(n3->velocity.Length(), 0.0f);
  // Its child starts the next bone from the animated pose.
  EXPECT_NEAR(At(clump->GetCoordNode(4)).x, childAt.x, 1e-4f);
  EXPECT_NEAR(At(clump->GetCoordNode(4)).y, childAt.y, 1e-4f);
  EXPECT_NEAR(n4->constrainedPosition.y, childAt.y, 1e-4f);
}

TEST_F(SpringTest, AStepOnAnotherThreadWaitsForTheHeldFloor) {
  DynamicsPayload p;
  p.springs = {{1, 1, 0, 1, 2, 4}};
  zokxClump* clump = Make(p);
  ASSERT_NE(clump, nullptr);
  clump->UpdateDynamics(50);
  zokxSpringSettings& settings = zokxSpringCtrl::Settings();
  zokxCriticalSection& lock = zokxSpringCtrl::DynamicsLock();
  // This thread holds the floor at 20 (above the chain) around its own step.
  lock.Lock();
  settings.floorHeight = 20.0f;
  std::promise<void> started;
  std::atomic<bool> done{false};
  std::thread other([&] {
    started.set_value();
    clump->UpdateMatrices();
    clump->UpdateDynamics(50);
    done = true;
  });
  started.get_future().wait();
  EXPECT_FALSE(done.load());
  settings.floorHeight = -3.40282347e38f;
  lock.Unlock();
  other.join();
  EXPECT_TRUE(done.load());
  // The other step never saw the floor of 20.
  for (zokxSpringNode* n = clump->spring->chains->firstNode; n; n = n->next) EXPECT_LT(n->position.z, 15.0f);
  EXPECT_LT(clump->spring->chains->tip.z, 15.0f);
}

}  // namespace
