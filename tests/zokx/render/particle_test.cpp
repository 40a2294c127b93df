// Particles and their elements: the fade over a life, scale and colour
// keys, hiding on a zero scale, billboards without a texture, the speed
// field's floor, and the one-shot nodes that give a particle's animation or
// clump its first update.
#include <gtest/gtest.h>

#include <vector>

#include "animation/zokxanm.h"
#include "model/zokxclump.h"
#include "particlefixture.h"
#include "render/zokxparticle.h"
#include "render/zokxparticleforcefieldcache.h"
#include "render/zokxparticleforcefieldlist.h"
#include "texture/zokxtexture.h"

namespace {

class ParticleTest : public testsupport::ParticleFixture {};

TEST_F(ParticleTest, LifeOfTenFadesInAndOutOverItsEnds) {
  zokxParticleElm e;
  e.kind = zokxParticleElm::kTexture;
  e.SetLife(10, 0.1f, 0.1f);
  EXPECT_FLOAT_EQ(e.fadeInRate, 1.0f);
  EXPECT_FLOAT_EQ(e.fadeOutRate, 1.0f);
  EXPECT_EQ(e.fadeOutStart, 9u);
  EXPECT_EQ(e.fadeState, zokxParticleElm::kFadingIn);
  struct Step {
    float fade;
    int32_t state;
    int32_t alive;
  };
  std::vector<Step> expected;
  for (int i = 1; i <= 9; ++i) expected.push_back({1.0f, zokxParticleElm::kShown, 1});
  expected.push_back({1.0f, zokxParticleElm::kFadingOut, 1});  // age 10 starts the fade-out
  expected.push_back({0.0f, zokxParticleElm::kFaded, 0});      // age 11: faded, past its life
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const int32_t alive = e.Update(1);
    EXPECT_FLOAT_EQ(e.fade, expected[i].fade);
    EXPECT_EQ(e.fadeState, expected[i].state);
    EXPECT_EQ(alive, expected[i].alive);
  }
}

TEST_F(ParticleTest, ScaleAndColourKeys) {
  const zokxVector3 k1(2.0f, 2.0f, 2.0f), k2(4.0f, 4.0f, 4.0f), k3(0.0f, 0.0f, 0.0f);
  struct Case {
    const char* name;
    float middle;
    float scaleAt04;  // at 0.4 of the life
  } cases[] = {
      {"middle point 0 keeps key 1", 0.0f, 2.0f},
      {"middle point 0.5 blends key 1 into key 2", 0.5f, 3.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxParticleElm e;
    e.kind = zokxParticleElm::kTexture;
    e.SetLife(10, 0.0f, 0.0f);
    e.SetScaleKeys(k1, k2, k3, c.middle);
    e.SetScale(k1);
    for (int i = 0; i < 4; ++i) e.Update(1);
    EXPECT_FLOAT_EQ(e.currentScale.x, c.scaleAt04);
  }

  struct Tint {
    const char* name;
    zokxVector4 key2;
    int32_t tinted;
  } tints[] = {
      {"all keys 1.0 draw untinted", zokxVector4(1, 1, 1, 1), 0},
      {"one component off tints", zokxVector4(1, 1, 0.5f, 1), 1},
      {"alpha alone tints", zokxVector4(1, 1, 1, 0.5f), 1},
  };
  const zokxVector4 white(1, 1, 1, 1);
  for (const Tint& t : tints) {
    SCOPED_TRACE(t.name);
    zokxParticleElm e;
    e.SetColorKeys(white, t.key2, white, 0.5f);
    EXPECT_EQ(e.tinted, t.tinted);
  }

  // A colour middle point at the very end holds key 2 at the end of life.
  zokxParticleElm e;
  e.kind = zokxParticleElm::kTexture;
  e.SetLife(2, 0.0f, 0.0f);
  e.SetColorKeys(white, zokxVector4(0.5f, 0.5f, 0.5f, 0.5f), zokxVector4(0, 0, 0, 0), 1.0f);
  e.Update(1);
  e.Update(1);
  EXPECT_FLOAT_EQ(e.currentColor.x, 0.5f);
  EXPECT_FLOAT_EQ(e.alpha, 0.5f);
}

TEST_F(ParticleTest, ZeroScaleAxisHidesUntilItGrowsAgain) {
  zokxParticle p;
  p.object = ZOKX_NEW zokxClump();
  p.kind = zokxParticleElm::kModel;
  p.SetLife(100, 0.0f, 0.0f);
  struct Case {
    const char* name;
    zokxVector3 factor;
    int32_t visible;
  } cases[] = {
      {"all axes", zokxVector3(1, 1, 1), 1},
      {"y axis at zero", zokxVector3(1, 0, 1), 0},
      {"z axis below zero", zokxVector3(1, 1, -1), 0},
      {"grown again", zokxVector3(0.5f, 0.5f, 0.5f), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.scaleFactor = c.factor;
    EXPECT_EQ(p.Ctrl(nullptr), 1);
    EXPECT_EQ(p.visible, c.visible);
  }
}

TEST_F(ParticleTest, BillboardWithoutTextureKeyIsNeverDrawn) {
  struct Case {
    const char* name;
    uint32_t textureId;
    size_t drawn;
  } cases[] = {{"texture key 0", 0, 0}, {"texture key 7", 7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::DrawnBillboards::Get().Clear();
    zokxChunkTexture texture;
    texture.currentId = c.textureId;
    zokxParticle p;
    ASSERT_TRUE(p.MakeTextureBillboard(&texture, 3, 0));
    p.SetLife(10, 0.0f, 0.0f);
    p.Ctrl(nullptr);
    p.Draw();  // the draw workers are off: drawn on this thread
    Manager()->FlushBillboards();
    EXPECT_EQ(testsupport::DrawnBillboards::Get().values.size(), c.drawn);
  }
}

TEST_F(ParticleTest, SpeedFieldCannotTurnTheSpeedNegative) {
  zokxParticleObjectParams own;
  zokxParticleForceParams speed;
  speed.kind = 1;
  speed.rangeFlag = 0;
  speed.scope = 1;
  speed.strength = -0.4f;
  zokxParticleForceFieldList list;
  zokxParticleDescriptor d;
  d.kind = zokxParticleDescriptor::kVector;
  d.params = &own;
  d.force = &speed;
  ASSERT_EQ(list.Add(d), 1);
  Manager()->RegisterForceFields(&list, 1);
  zokxParticle p;
  std::vector<float> factors;
  for (int i = 0; i < 4; ++i) {
    p.ApplyForceFields(Manager()->GetForceFieldCache(1));
    factors.push_back(p.speedFactor);
  }
  EXPECT_FLOAT_EQ(factors[0], 0.6f);
  EXPECT_FLOAT_EQ(factors[1], 0.2f);
  EXPECT_EQ(factors[2], 0.0f);
  EXPECT_EQ(factors[3], 0.0f);
  Manager()->ClearForceFields(1);
}

TEST_F(ParticleTest, OneShotNodesRunOnceAndHandOverTheTransform) {
  // Nodes without their object do nothing and end.
  zokxParticleElm empty;
  EXPECT_EQ(zokxParticleAnmNode(&empty).Ctrl(nullptr), 0);
  EXPECT_EQ(zokxParticleClumpNode(&empty).Ctrl(nullptr), 0);

  struct Case {
    const char* name;
    uint32_t transformSwitch;
    float column0;
  } cases[] = {
      {"switch set: the element's matrix, first column scaled", zokxParticleRootManager::kElementTransform, 6.0f},
      {"switch clear: the player's transform untouched", 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager()->transformSwitch = c.transformSwitch;
    zokxParticleElm e;
    e.object = ZOKX_NEW zokxAnm();
    e.kind = zokxParticleElm::kAnimation;
    e.world.m[0][0] = 3.0f;
    e.world.SetTranslation(1.0f, 2.0f, 3.0f);
    e.scaleMultiplier.Set(2.0f, 1.0f, 1.0f);
    zokxParticleAnmNode node(&e);
    EXPECT_EQ(node.Ctrl(nullptr), 0);
    EXPECT_FLOAT_EQ(e.GetAnm()->rootTransform.m[0][0], c.column0);
  }
  Manager()->transformSwitch = 0;
}

TEST_F(ParticleTest, ParticleLeavesItsDriverWhenDeletedBeforeItRan) {
  // A model particle's driver waits in the manager's list for its next
  // update; deleting the particle first takes the driver along.
  zokxParticle* p = ZOKX_NEW zokxParticle();
  p->object = ZOKX_NEW zokxClump();
  p->kind = zokxParticleElm::kModel;
  auto* driver = ZOKX_NEW zokxParticleClumpNode(p);
  int32_t id = -1;
  ASSERT_EQ(Manager()->AddChild(driver, &id), 1);
  p->driverId = id;
  EXPECT_EQ(Manager()->FindById(id), driver);
  zokxDestroy(p);
  EXPECT_EQ(Manager()->FindById(id), nullptr);
}

}  // namespace
