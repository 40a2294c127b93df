// Particle emitters with their position sources, resources and force
// fields: the timing table, the emission rate and bursts, a still owner,
// placement between sources, lives from the particle generator, the
// sources' speed ratio, frozen force fields and empty resources.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "particlefixture.h"
#include "render/zokxparticle.h"
#include "render/zokxparticleemitter.h"
#include "render/zokxparticleforcefieldcache.h"
#include "render/zokxparticleforcefieldlist.h"
#include "render/zokxparticleposlist.h"
#include "render/zokxparticleresourcelist.h"
#include "render/zokxparticleroot.h"

using testsupport::ParticlePayload;
using testsupport::ParticleSwitchStart;
using testsupport::ParticleSwitchStop;

namespace {

class ParticleEmitterTest : public testsupport::ParticleFixture {
 protected:
  zokxParticleEmitter* Emitter(int32_t id, int32_t index = 0) {
    zokxParticleRoot* root = Manager()->FindRoot(id);
    return root != nullptr ? root->GetEmitter(index) : nullptr;
  }
  // New particles per frame over `frames` frames.
  std::vector<int32_t> Emitted(int32_t id, int frames) {
    std::vector<int32_t> out;
    zokxParticleEmitter* e = Emitter(id);
    for (int i = 0; i < frames && e != nullptr; ++i) {
      const int32_t before = e->GetLiveCount();
      Frame(id);
      out.push_back(e->GetLiveCount() - before);
    }
    return out;
  }
};

TEST_F(ParticleEmitterTest, EmissionFollowsTheTimingTableAndTheRate) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint32_t>> tables;
    uint8_t mode;
    float rate;
    std::vector<int32_t> perFrame;
  } cases[] = {
      {"no table never emits", {}, 0, 150.0f, {0, 0, 0, 0}},
      {"no start key never emits", {{ParticleSwitchStop(0), ParticleSwitchStop(20)}}, 0, 150.0f, {0, 0, 0, 0}},
      {"rate 150 at 60 a second", {{ParticleSwitchStart(0)}}, 0, 150.0f, {2, 3, 2, 3, 2, 3}},
      {"a plain stop key ends emission", {{ParticleSwitchStart(0), 40}}, 0, 150.0f, {2, 3, 0, 0}},
      {"a stop-and-end key ends the live particles too",
       {{ParticleSwitchStart(0), ParticleSwitchStop(40)}},
       0,
       150.0f,
       {2, 3, -5, 0}},
      // Frames reach 16, 33, 50, 66, 83, 100, 116 ms.
      {"burst 10 once per start key",
       {{ParticleSwitchStart(0), ParticleSwitchStart(100)}},
       1,
       10.0f,
       {10, 0, 0, 0, 0, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticlePayload p;
    p.emitters.push_back(testsupport::EmittingEmitter(c.rate, 1000));
    p.emitters[0].params.U8(0, c.mode);
    p.timingTables = c.tables;
    owner.frame = 0;
    const int32_t id = MakeRoot(p);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Emitted(id, static_cast<int>(c.perFrame.size())), c.perFrame);
    Manager()->RemoveAll();
  }
}

TEST_F(ParticleEmitterTest, StillOwnerEmitsOnceAtTimeZeroOnly) {
  struct Case {
    const char* name;
    int32_t frame;
    std::vector<int32_t> perFrame;
  } cases[] = {
      {"at time 0", 0, {5, 0, 0}},
      {"later", 600, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticlePayload p;
    p.emitters.push_back(testsupport::EmittingEmitter(5.0f, 1000));
    p.emitters[0].params.U8(0, 1);  // bursts of 5
    p.timingTables = {{ParticleSwitchStart(0)}};
    owner.frame = c.frame;
    const int32_t id = MakeRoot(p);
    std::vector<int32_t> out;
    for (size_t i = 0; i < c.perFrame.size(); ++i) {
      const int32_t before = Emitter(id)->GetLiveCount();
      Manager()->UpdateRoot(id);  // the owner's time stands
      out.push_back(Emitter(id)->GetLiveCount() - before);
    }
    EXPECT_EQ(out, c.perFrame);
    Manager()->RemoveAll();
  }
}

TEST_F(ParticleEmitterTest, LineShapeSpawnsOnTheSegmentBetweenTwoSources) {
  zokxTransformNode a, b;
  Place(a, 0.0f, 0.0f, 0.0f);
  Place(b, 10.0f, 0.0f, 0.0f);
  owner.sequence = {&a, &b};
  ParticlePayload p;
  p.emitters.push_back(testsupport::EmittingEmitter(20.0f, 1000));
  p.emitters[0].params.U8(0, 1).U8(1, 4).U8(2, 0).F32(20, 0.0f).F32(36, 3.0f);  // burst, shape 4, outwards, speed 3
  p.timingTables = {{ParticleSwitchStart(0)}};
  ParticlePayload::Position first, second;
  first.emitter = second.emitter = 1;
  p.positions = {first, second};
  const int32_t id = MakeRoot(p, false);
  Frame(id);
  zokxParticleEmitter* e = Emitter(id);
  ASSERT_EQ(e->GetLiveCount(), 20);
  for (zokxParticleNode* n = e->particles.GetFirst(); n != nullptr; n = n->next) {
    const auto* q = static_cast<zokxParticle*>(n);
    // Born on the segment and flying along it: one update has moved it by
    // its velocity already.
    EXPECT_GE(q->position.x, 0.0f);
    EXPECT_LE(q->position.x, 10.0f + 3.0f * 1.5f);
    EXPECT_EQ(q->position.y, 0.0f);
    EXPECT_EQ(q->position.z, 0.0f);
    EXPECT_GT(q->velocity.x, 0.0f);
    EXPECT_EQ(q->velocity.y, 0.0f);
    EXPECT_EQ(q->velocity.z, 0.0f);
  }
}

TEST_F(ParticleEmitterTest, LineShapeWithOneSourceActsAsTheSphere) {
  // The same draws from the same generator state give the same particles.
  std::vector<std::vector<float>> runs;
  for (uint8_t shape : {4, 2}) {
    zokxRandomResetForTest();
    Place(locator, 1.0f, 2.0f, 3.0f);
    ParticlePayload p;
    p.emitters.push_back(testsupport::EmittingEmitter(6.0f, 1000));
    p.emitters[0].params.U8(0, 1).U8(1, shape).U8(2, 0).F32(20, 5.0f).F32(36, 2.0f);
    p.timingTables = {{ParticleSwitchStart(0)}};
    owner.frame = 0;
    const int32_t id = MakeRoot(p);
    Frame(id);
    std::vector<float> values;
    for (zokxParticleNode* n = Emitter(id)->particles.GetFirst(); n != nullptr; n = n->next) {
      const auto* q = static_cast<zokxParticle*>(n);
      values.insert(values.end(), {q->position.x, q->position.y, q->position.z, q->velocity.x, q->velocity.y});
    }
    EXPECT_EQ(values.size(), 30u);
    runs.push_back(values);
    Manager()->RemoveAll();
  }
  EXPECT_EQ(runs[0], runs[1]);
}

// The particle generator as the emitter draws from it, for the expected
// values.
class Lcg2 {
 public:
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  float Float(float x) { return static_cast<float>(Next()) / 32767.0f * x; }

 private:
  uint64_t state_ = 0;
};

TEST_F(ParticleEmitterTest, LivesComeFromTheGeneratorsFirstValues) {
  ParticlePayload p;
  p.emitters.push_back(testsupport::EmittingEmitter(8.0f, 10));
  p.emitters[0].params.U8(0, 1).F32(32, 0.5f);  // a burst of 8, life 10 with ratio 0.5
  p.timingTables = {{ParticleSwitchStart(0)}};
  const int32_t id = MakeRoot(p);
  Frame(id);
  // Per particle, in order: life, force response, four placement draws
  // (angles, inner ratio, radius), speed, scale variation.
  Lcg2 g;
  std::vector<uint32_t> expected, lives;
  for (int i = 0; i < 8; ++i) {
    expected.push_back(static_cast<uint32_t>(10.0f * g.Float(0.5f) + 10.0f));
    for (int k = 0; k < 7; ++k) g.Next();
  }
  for (zokxParticleNode* n = Emitter(id)->particles.GetFirst(); n != nullptr; n = n->next)
    lives.push_back(static_cast<zokxParticle*>(n)->life);
  EXPECT_EQ(lives, expected);
  for (uint32_t life : lives) {
    EXPECT_GE(life, 10u);
    EXPECT_LE(life, 15u);
  }
}

TEST_F(ParticleEmitterTest, SpeedRatioBlendsHalfWayTowardsTheSquaredChange) {
  struct Case {
    const char* name;
    float step;  // the last frame's move, after two moves of 1
    float ratio;
  } cases[] = {
      {"standing still keeps the ratio", 0.0f, 0.5f},
      {"twice as fast", 2.0f, 0.75f},
      {"half as fast", 0.5f, 0.375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxTransformNode node;
    Place(node, 0.0f, 0.0f, 0.0f);
    zokxParticlePosList list;
    zokxParticleDescriptor d;
    d.kind = zokxParticleDescriptor::kObject;
    d.object = &node;
    ASSERT_EQ(list.Add(d), 1);
    float x = 0.0f;
    for (float step : {1.0f, 1.0f, c.step}) {
      x += step;
      Place(node, x, 0.0f, 0.0f);
      list.Ctrl(nullptr);
    }
    const auto* source = static_cast<zokxParticlePos*>(d.node);
    EXPECT_FLOAT_EQ(source->speedRatio, c.ratio);
    EXPECT_FLOAT_EQ(source->currentMotion.x, c.step);
  }
}

TEST_F(ParticleEmitterTest, FrozenForceFieldKeepsItsPlaceAndActing) {
  zokxTransformNode node;
  Place(node, 5.0f, 0.0f, 0.0f);
  zokxParticleObjectParams own;
  own.vector[0] = 1.0f;
  own.vector[1] = own.vector[2] = 0.0f;
  zokxParticleForceParams wind;
  wind.kind = 6;
  wind.rangeFlag = 0;
  wind.scope = 1;
  wind.strength = 2.0f;
  zokxParticleForceFieldList list;
  zokxParticleDescriptor d;
  d.kind = zokxParticleDescriptor::kObject;
  d.object = &node;
  d.params = &own;
  d.force = &wind;
  ASSERT_EQ(list.Add(d), 1);
  auto* field = static_cast<zokxParticleForceField*>(d.node);
  field->Freeze();  // the emitter stopped
  Place(node, 50.0f, 0.0f, 0.0f);
  list.Ctrl(nullptr);
  EXPECT_EQ(field->GetState(), zokxParticleNode::kRunning);
  EXPECT_EQ(field->worldPosition.x, 5.0f);
  EXPECT_EQ(field->fieldDirection.x, 1.0f);

  Manager()->RegisterForceFields(&list, 1);
  zokxParticle particle;
  particle.ApplyForceFields(Manager()->GetForceFieldCache(1));
  EXPECT_EQ(particle.velocity.x, 2.0f);
  Manager()->ClearForceFields(1);
}

TEST_F(ParticleEmitterTest, ResourceOfKindZeroAddsNothing) {
  zokxParticleResourceList list;
  zokxChunk chunk;
  struct Case {
    const char* name;
    uint32_t kind;
    int32_t added;
  } cases[] = {{"kind 0", 0, 0}, {"a texture", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxParticleDescriptor d;
    d.resource = &chunk;
    d.resourceKind = c.kind;
    d.value = 9;
    EXPECT_EQ(list.Add(&d), c.added);
  }
  EXPECT_EQ(list.Add(nullptr), 0);
  ASSERT_EQ(list.GetChildCount(), 1);
  EXPECT_EQ(list.GetRecord(0)->value, 9u);

  // A resource node without a resource answers with nothing.
  zokxParticleResource empty;
  zokxParticleResourceRecordQuery q;
  EXPECT_EQ(empty.Query(q), 0);
  EXPECT_EQ(q.record, nullptr);
}

}  // namespace
