// Model-side pieces driven by the scene data: the ZOD index's texture count,
// the animation chunk's particle link, model primitive vertex setters and
// the spring controller's step order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "math/zokxcdspringctrl.h"
#include "memory/zokxmemory.h"
#include "animation/zokxchunkanm.h"
#include "model/zokxchunkclump.h"
#include "model/zokxmodelprimitive.h"
#include "texture/zokxtexture.h"
#include "tgbin/zokxtgbindocument.h"
#include "renderbridge/zokxzod.h"
#include "zodbuilder.h"
#include "zokxsystem.h"

namespace {

TEST(Zod, TextureCountFollowsGroupMeshAndMaterialTables) {
  // Material records: texture count (u16) at byte 10.
  uint8_t records[3][32] = {};
  const uint16_t counts[3] = {0, 3, 2};
  for (int i = 0; i < 3; ++i) std::memcpy(records[i] + zokxZod::kTextureCountOffset, &counts[i], 2);
  zokxZodMaterialEntry mats[3] = {
      {records[0], nullptr, nullptr, 0}, {records[1], nullptr, nullptr, 0}, {records[2], nullptr, nullptr, 0}};
  zokxZodMeshEntry group0Meshes[1] = {{nullptr, &mats[0], 1}};
  zokxZodMeshEntry group1Meshes[3] = {{nullptr, &mats[0], 1}, {nullptr, &mats[0], 1}, {nullptr, &mats[1], 2}};
  zokxZodGroupEntry groups[2] = {{nullptr, group0Meshes}, {nullptr, group1Meshes}};
  zokxZod zod;
  zod.groups = groups;
  EXPECT_EQ(zod.GetTextureCount(1, 2, 0), 3);
  EXPECT_EQ(zod.GetTextureCount(1, 2, 1), 2);
  EXPECT_EQ(zod.GetTextureCount(0, 0, 0), 0);  // no texture references

  // A never-built index frees nothing; a built one gives back its buffer
  // (to the engine heap it came from).
  { zokxZod unbuilt; }
  testsupport::ZodModel model;
  model.groups.emplace_back().meshes.emplace_back().materials.emplace_back();
  std::vector<uint8_t> block = testsupport::BuildZodBlock(model, false);
  auto* built = ZOKX_NEW zokxZod();
  ASSERT_TRUE(built->Build(block.data(), uint32_t(block.size())));
  EXPECT_EQ(built->MaterialCount(0, 0), 1u);
  zokxDestroy(built);
}

TEST(ParticleLink, OnlyAnimationChunksTakeTheParticleEntry) {
  zokxChunkMapEntry anm, clump, particleA, particleB, unloaded;
  anm.SetType(&zokxChunkTypeAnm);
  auto* anmChunk = ZOKX_NEW zokxChunkAnm();
  anm.SetChunk(anmChunk);
  clump.SetType(&zokxChunkTypeClump);
  clump.SetChunk(ZOKX_NEW zokxChunkClump());
  unloaded.SetType(&zokxChunkTypeAnm);
  EXPECT_EQ(anmChunk->particleEntry, nullptr);

  zokxLinkParticleToAnm(&particleA, &clump);  // not an animation: unchanged
  zokxLinkParticleToAnm(&particleA, &unloaded);
  zokxLinkParticleToAnm(&particleA, nullptr);
  EXPECT_EQ(anmChunk->particleEntry, nullptr);
  zokxLinkParticleToAnm(&particleA, &anm);
  zokxLinkParticleToAnm(&particleB, &anm);  // the later link stays
  EXPECT_EQ(anmChunk->particleEntry, &particleB);
}

// Writes a marker through each setter and reports the bytes it changed.
struct Span {
  size_t first, last;  // inclusive; first > last when nothing changed
};
Span Changed(const std::vector<uint8_t>& before, const uint8_t* after) {
  Span s{before.size(), 0};
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] != after[i]) {
      if (s.first > i) s.first = i;
      s.last = i;
    }
  }
  return s;
}

TEST(ModelPrimitive, SettersWriteTheirAttributeAtTheKindsOffsets) {
  enum Setter { kPos, kNormal, kColor, kTex };
  struct Case {
    uint32_t kind;
    Setter setter;
    uint32_t vertex;
    size_t first, last;  // expected changed bytes; first > last: none
  } cases[] = {
      {0, kColor, 3, 224, 239}, {2, kColor, 3, 160, 175}, {1, kColor, 0, 1, 0},    {3, kColor, 0, 1, 0},
      {3, kTex, 1, 48, 55},     {0, kTex, 0, 48, 55},     {0, kNormal, 1, 80, 91}, {1, kNormal, 0, 16, 27},
      {2, kNormal, 0, 1, 0},    {3, kPos, 2, 64, 75},     {0, kPos, 4, 1, 0},  // index past the count
      {0, kPos, 65536, 0, 11},                                                 // index taken modulo 65536
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " setter " << c.setter << " vertex " << c.vertex);
    zokxModelPrimitive prim;
    prim.Setup(4, 0, nullptr, 0, c.kind);
    const uint32_t stride = zokxPrimitiveVertices::Stride(c.kind);
    std::vector<uint8_t> before(prim.vertexArray.data, prim.vertexArray.data + 4 * stride);
    zokxPrimitiveVertices* v = &prim.vertexArray;
    switch (c.setter) {
      case kPos: zokxPrimitiveVertices::SetPosition(v, c.kind, c.vertex, zokxVector3(2.1f, 3.1f, 4.1f)); break;
      case kNormal: zokxPrimitiveVertices::SetNormal(v, c.kind, c.vertex, zokxVector3(2.1f, 3.1f, 4.1f)); break;
      case kColor: zokxPrimitiveVertices::SetColor(v, c.kind, c.vertex, 2.1f, 3.1f, 4.1f, 5.1f); break;
      case kTex: zokxPrimitiveVertices::SetTexCoord(v, c.kind, c.vertex, 2.1f, 3.1f); break;
    }
    const Span s = Changed(before, prim.vertexArray.data);
    if (c.first > c.last) {
      EXPECT_GT(s.first, s.last) << "changed " << s.first << ".." << s.last;
    } else {
      EXPECT_EQ(s.first, c.first);
      EXPECT_EQ(s.last, c.last);
    }
  }
}

TEST(ModelPrimitive, SetupDefaultsAndWholePrimitiveSetters) {
  zokxModelPrimitive prim;
  prim.Setup(2, 6, nullptr, 1, 2);
  EXPECT_EQ(prim.desc.texture, zokxModelPrimitive::kCelshadeTextureId);
  EXPECT_NE(prim.indices, nullptr);
  float color[4];
  std::memcpy(color, prim.vertexArray.data + 48 + 16, 16);  // vertex 1's colour
  EXPECT_EQ(color[0], 1.0f);
  EXPECT_EQ(color[3], 1.0f);
  prim.SetLayerId(268);
  EXPECT_EQ(prim.layerId, 268u);
  // The texture chunk's id at the time of the call; later changes stay out.
  zokxChunkTexture texture;
  texture.currentId = 0x00012301;
  prim.SetTexture(&texture);
  EXPECT_EQ(prim.desc.texture, 0x00012301u);
  texture.currentId = 0x00012302;
  EXPECT_EQ(prim.desc.texture, 0x00012301u);
  prim.SetTexture(nullptr);
  EXPECT_EQ(prim.desc.texture, 0x00012301u);
  // Kinds 4 and up allocate nothing, and every setter ignores them.
  zokxModelPrimitive none;
  none.Setup(2, 0, nullptr, 0, 4);
  EXPECT_EQ(none.vertexArray.data, nullptr);
  EXPECT_EQ(none.indices, nullptr);
  zokxPrimitiveVertices::SetPosition(&none.vertexArray, 4, 0, zokxVector3(1, 1, 1));
}

// Records every call in one shared log.
struct Log {
  std::vector<std::string> calls;
  std::vector<float> factors;
  std::vector<float> gravityZ;
};
struct FakeShape : zokxSpringShape {
  FakeShape(Log* l, std::string n) : log(l), name(std::move(n)) {}
  void Update() override { log->calls.push_back("update " + name); }
  Log* log;
  std::string name;
};
struct FakeChain : zokxSpringChain {
  FakeChain(Log* l, std::string n) : log(l), name(std::move(n)) {}
  void Reset() override { log->calls.push_back("reset " + name); }
  void PreStep(const zokxVector3& g, zokxSpringShape*, float, uint32_t, float t) override {
    log->calls.push_back("integrate " + name);
    log->gravityZ.push_back(g.z);
    log->factors.push_back(t);
  }
  void Constrain(zokxSpringShape*, float, uint32_t, float t) override {
    log->calls.push_back("constrain " + name);
    log->factors.push_back(t);
  }
  Log* log;
  std::string name;
};

TEST(SpringCtrl, StepOrderResetAndTimeFactor) {
  Log log;
  FakeShape shared(&log, "shared"), bound(&log, "bound");
  FakeChain a(&log, "a"), b(&log, "b");
  a.next = &b;
  zokxSpringCtrl ctrl;
  ctrl.chains = &a;
  ctrl.shapes = &shared;
  ctrl.boundShapes = &bound;
  EXPECT_EQ(ctrl.resetPending, 1u);
  const uint32_t saved = zokxSpringCtrl::Settings().frameRate;
  zokxSpringCtrl::Settings().frameRate = 60;

  ctrl.Step(50);  // first step: shapes, reset, then all integrates before constrains
  const std::vector<std::string> first = {"update shared", "update bound", "reset a",     "reset b",
                                          "integrate a",   "integrate b",  "constrain a", "constrain b"};
  EXPECT_EQ(log.calls, first);
  EXPECT_EQ(ctrl.resetPending, 0u);
  EXPECT_EQ(log.gravityZ, (std::vector<float>{-1.4f, -1.4f}));
  EXPECT_EQ(ctrl.timeFactor, 1.0f);

  log = Log();
  ctrl.Step(100);  // twice the ticks: time factor 0.5, no reset
  EXPECT_EQ(log.calls.size(), 6u);
  EXPECT_EQ(log.factors, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(log.gravityZ, (std::vector<float>{-0.7f, -0.7f}));

  log = Log();
  ctrl.Step(25);  // half the ticks: k = 2, twice the gravity
  EXPECT_EQ(log.factors, (std::vector<float>{2.0f, 2.0f, 2.0f, 2.0f}));
  EXPECT_EQ(log.gravityZ, (std::vector<float>{-2.8f, -2.8f}));
  EXPECT_EQ(ctrl.timeFactor, 2.0f);

  zokxSpringCtrl::Settings().frameRate = 30;
  log = Log();
  ctrl.Step(100);
  EXPECT_EQ(log.gravityZ, (std::vector<float>{-1.4f, -1.4f}));

  // An immediate reset leaves a pending one pending; a pending one happens
  // in the next step only.
  log = Log();
  ctrl.resetPending = 1;
  ctrl.Reset();
  EXPECT_EQ(ctrl.resetPending, 1u);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"reset a", "reset b"}));
  ctrl.Step(100);
  ctrl.Step(100);
  EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "reset a"), 2);

  // Without chains the shapes still update and a pending reset clears.
  zokxSpringCtrl empty;
  empty.shapes = &shared;
  log = Log();
  empty.Step(100);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"update shared"}));
  EXPECT_EQ(empty.resetPending, 0u);

  // With a system object its frame rate counts, not the stand-in setting.
  zokxSpringCtrl::Settings().frameRate = 60;
  zokxSystem::Create()->SetFrameRate(30);
  log = Log();
  ctrl.Step(100);
  EXPECT_EQ(log.gravityZ, (std::vector<float>{-1.4f, -1.4f}));
  zokxSystem::Destroy();
  zokxSpringCtrl::Settings().frameRate = saved;
  // The fakes live on the stack; controllers delete only what they own.
  ctrl.chains = nullptr;
  ctrl.shapes = ctrl.boundShapes = nullptr;
  empty.shapes = nullptr;
}

}  // namespace
