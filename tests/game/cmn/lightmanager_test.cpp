#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cmn/kxgame.h"
#include "cmn/kxgamedrawenv.h"
#include "cmn/light/cmnlightmanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxshaderconstants.h"
#include "model/zokxchunkcoord.h"
#include "model/zokxlight.h"

namespace {

std::unique_ptr<zokxLight> Ambient(float r, float g, float b, float weight) {
  auto light = std::make_unique<zokxLight>(1u);
  light->color = {r, g, b, 1.0f};
  light->intensity = weight;
  return light;
}

std::unique_ptr<zokxLightPoint> Point(const zokxVector3& at, float weight, float nearRange, float farRange) {
  zokxChunkLightPoint chunk;
  chunk.lightKind = 3;
  chunk.offset = at;
  chunk.intensity = weight;
  chunk.paramA = nearRange;
  chunk.paramB = farRange;
  auto light = std::make_unique<zokxLightPoint>(&chunk, nullptr);
  light->kind = 3;
  light->intensity = weight;
  return light;
}

void ExpectColor(const zokxColor& got, float r, float g, float b, const char* label) {
  EXPECT_NEAR(got.r, r, 1e-5f) << label;
  EXPECT_NEAR(got.g, g, 1e-5f) << label;
  EXPECT_NEAR(got.b, b, 1e-5f) << label;
}

TEST(LightManager, AmbientBlendByMaskOverTheDefaults) {
  cmnLightManager m;
  auto a = Ambient(1.0f, 0.0f, 0.0f, 1.0f);
  auto b = Ambient(0.0f, 1.0f, 0.0f, 0.0f);
  auto c = Ambient(0.0f, 0.0f, 1.0f, 0.5f);
  m.AddAmbient(a.get(), 1);
  m.AddAmbient(b.get(), 1);
  m.AddAmbient(c.get(), 1);
  cmnLightDefaults d;
  d.ambient = zokxColor(0.2f, 0.2f, 0.2f, 1.0f);
  d.ambient3 = zokxColor(0.3f, 0.4f, 0.5f, 1.0f);
  m.Update(d);
  // Weight 1 takes the first colour, weight 0 keeps it, 0.5 goes halfway to
  // the third.
  ExpectColor(m.ambient[0], 0.5f, 0.0f, 0.5f, "mask 1");
  ExpectColor(m.ambient[1], 0.3f, 0.4f, 0.5f, "mask 2 keeps the third ambient colour");
  ExpectColor(m.ambient[2], 0.5f, 0.0f, 0.5f, "every mask");
}

TEST(LightManager, ListsFromTheFirstMatchingMask) {
  cmnLightManager m;
  auto a = Ambient(1, 0, 0, 1);
  auto b = Ambient(0, 1, 0, 1);
  auto c = Ambient(0, 0, 1, 1);
  m.AddAmbient(a.get(), 2);
  m.AddAmbient(b.get(), 1);
  m.AddAmbient(c.get(), 1);
  struct Case {
    const char* label;
    int32_t mask;
    uint32_t capacity;
    std::vector<zokxLight*> want;
  } cases[] = {
      {"mask 1 skips the leading mask-2 light", 1, 4, {b.get(), c.get()}},
      {"mask 2 takes every later light too", 2, 4, {a.get(), b.get(), c.get()}},
      {"capacity bounds the copy", 2, 2, {a.get(), b.get()}},
      {"no light of the mask", 4, 4, {}},
  };
  for (const Case& k : cases) {
    const cmnLightManager::Entry* out[4] = {};
    const uint32_t n = m.GetAmbientLights(out, k.capacity, k.mask);
    ASSERT_EQ(n, k.want.size()) << k.label;
    for (uint32_t i = 0; i < n; ++i) EXPECT_EQ(out[i]->light, k.want[i]) << k.label << " " << i;
  }
}

TEST(LightManager, PointLightsAllUpToFourElseTheNegativeScoresBestFirst) {
  const zokxVector3 origin{0, 0, 0};
  // Weight 2 inside the near range scores d - 2d = -d seen from the origin;
  // beyond the far range or with no weight a light scores its camera
  // distance, never below 0.
  std::vector<std::unique_ptr<zokxLightPoint>> lights;
  lights.push_back(Point({1, 0, 0}, 2.0f, 100.0f, 200.0f));    // -1
  lights.push_back(Point({300, 0, 0}, 2.0f, 100.0f, 200.0f));  // beyond far
  lights.push_back(Point({0, 3, 0}, 2.0f, 100.0f, 200.0f));    // -3
  lights.push_back(Point({0, 0, 2}, 0.0f, 100.0f, 200.0f));    // no weight
  lights.push_back(Point({2, 0, 0}, 2.0f, 100.0f, 200.0f));    // -2
  cmnLightManager m;
  for (size_t i = 0; i < 4; ++i) m.AddPoint(lights[i].get(), 1);
  m.UpdateDistances(origin);
  const cmnLightManager::Entry* out[4] = {};
  ASSERT_EQ(m.GetPointLights(out, 4, origin, -1), 4u) << "four lights: all, whatever their distance";
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(out[i]->light, lights[i].get());

  m.AddPoint(lights[4].get(), 1);
  m.UpdateDistances(origin);
  ASSERT_EQ(m.GetPointLights(out, 4, origin, -1), 3u) << "five lights: only negative scores";
  EXPECT_EQ(out[0]->light, lights[2].get());
  EXPECT_EQ(out[1]->light, lights[4].get());
  EXPECT_EQ(out[2]->light, lights[0].get());
  // The ranking starts afresh on every call.
  ASSERT_EQ(m.GetPointLights(out, 4, origin, -1), 3u);

  // Into an engine light state: count, position, colour, range, intensity.
  zokxShaderLightBlock state;
  state.Init();
  m.SetPointLights(&state, origin, -1);
  ASSERT_EQ(state.pointCount, 3u);
  EXPECT_EQ(state.point[0].position[1], 3.0f);
  EXPECT_EQ(state.point[0].params[0], 100.0f);
  EXPECT_EQ(state.point[0].params[1], 200.0f);
  EXPECT_EQ(state.point[0].intensity, 2.0f);
}

TEST(LightManager, RemovingTwiceRemovesOnceAndOtherKindsNeverJoin) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.ClearLights();
  auto a = Ambient(1, 1, 1, 1);
  auto other = std::make_unique<zokxLight>(7u);
  auto notPoint = std::make_unique<zokxLight>(3u);  // kind 3 without a position
  env.AddLight(a.get(), 1);
  env.AddLight(a.get(), 2);
  env.AddLight(other.get(), 1);
  env.AddLight(notPoint.get(), 1);
  const cmnLightManager& m = env.GetLightManager();
  EXPECT_EQ(m.GetAmbientList().size(), 2u);
  EXPECT_TRUE(m.GetPointList().empty());
  env.RemoveLight(a.get());
  ASSERT_EQ(m.GetAmbientList().size(), 1u);
  EXPECT_EQ(m.GetAmbientList().front().mask, 2) << "the first entry of the light goes";
  env.RemoveLight(a.get());
  env.RemoveLight(a.get());
  EXPECT_TRUE(m.GetAmbientList().empty());
  env.RemoveLight(other.get());
}

TEST(LightManager, EffectLightsJoinTheGameDrawEnvironmentThroughTheHooks) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.ClearLights();
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  effects->SetLightAddCallback(&cmnLightManager::OnEffectLightAdded);
  effects->SetLightRemoveCallback(&cmnLightManager::OnEffectLightRemoved);
  auto a = Ambient(1, 1, 1, 1);
  effects->GetLightAddCallback()(a.get());
  ASSERT_EQ(env.GetLightManager().GetAmbientList().size(), 1u);
  EXPECT_EQ(env.GetLightManager().GetAmbientList().front().mask, 1);
  effects->GetLightRemoveCallback()(a.get());
  EXPECT_TRUE(env.GetLightManager().GetAmbientList().empty());
  effects->SetLightAddCallback(nullptr);
  effects->SetLightRemoveCallback(nullptr);
}

TEST(LightManager, PushedLightSetsFillTheEngineLightState) {
  kxGameDrawEnv& env = kxGame::GetDrawEnv();
  env.ClearLights();
  cmnLightManager& m = env.GetLightManager();
  // The draw environment's build fills the tables.
  m.InstallLightSets();
  cmnLightDefaults d;
  d.ambient = zokxColor(0.2f, 0.3f, 0.4f, 0.5f);
  d.ambient3 = zokxColor(0.1f, 0.1f, 0.1f, 1.0f);
  d.lightColor = zokxColor(0.25f, 0.25f, 0.25f, 1.0f);
  d.direction = zokxVector3(0, -1, 0);
  m.ambientLevel = 0.5f;
  m.Update(d);

  zokxDrawEnv drawEnv;
  zokxDrawEnv* previous = zokxDrawEnv::GetCurrent();
  zokxDrawEnv::SetCurrent(&drawEnv);
  struct Case {
    const char* label;
    bool ui;
    uint32_t set;
    float ambient[3];
    float light[3];
  } cases[] = {
      {"game 0: grey of the ambient level", false, 0, {0.5f, 0.5f, 0.5f}, {0.25f, 0.25f, 0.25f}},
      {"game 1: white", false, 1, {1, 1, 1}, {0.25f, 0.25f, 0.25f}},
      {"game 2: ambient scaled by the level", false, 2, {0.1f, 0.15f, 0.2f}, {0.25f, 0.25f, 0.25f}},
      // Twice each colour's alpha: 2 x 0.5 keeps the ambient, 2 x 1 doubles
      // the light.
      {"game 3: fighters", false, 3, {0.2f, 0.3f, 0.4f}, {0.5f, 0.5f, 0.5f}},
      // The stage's ambient and light, both at the level.
      {"game 4: stage", false, 4, {0.05f, 0.05f, 0.05f}, {0.125f, 0.125f, 0.125f}},
      {"UI 0: white", true, 0, {1, 1, 1}, {0.25f, 0.25f, 0.25f}},
      {"UI 3: fighters", true, 3, {0.2f, 0.3f, 0.4f}, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    drawEnv.PushScope();
    if (c.ui) {
      m.PushUiLightSets();
    } else {
      m.PushGameLightSets();
    }
    const zokxLightCallback fill = drawEnv.GetLightFunction(c.set);
    ASSERT_NE(fill, nullptr) << c.label;
    zokxShaderLightBlock state;
    state.Init();
    const zokxVector3 at{0, 0, 0};
    fill(&state, &drawEnv, &at);
    EXPECT_NEAR(state.c[0], c.ambient[0], 1e-5f) << c.label;
    EXPECT_NEAR(state.c[1], c.ambient[1], 1e-5f) << c.label;
    EXPECT_NEAR(state.c[2], c.ambient[2], 1e-5f) << c.label;
    EXPECT_NEAR(state.directional[0].second[0], c.light[0], 1e-5f) << c.label;
    EXPECT_EQ(state.directional[0].first[1], -1.0f) << c.label;
    EXPECT_EQ(state.directionalCount, 1u) << c.label;
    drawEnv.PopScope();
  }
  EXPECT_EQ(drawEnv.GetLightFunction(0), nullptr) << "the scope's end takes the table back";
  EXPECT_EQ(m.GetUiLightSets().GetCallback(2), nullptr) << "UI set 2 stays empty";
  zokxDrawEnv::SetCurrent(previous);
}

}  // namespace
