// The trail model (which texture of its billboard's materials it keeps, the
// material values it reports) and the trail draw item (taken from the
// draw-command buffer, executed with or without a shader manager).
#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "animation/zokxtrailmodel.h"
#include "model/zokxtransformnode.h"
#include "render/zokxchunktrail.h"
#include "render/zokxtrailbase.h"
#include "effects/zokxdrawcommandbuffer.h"
#include "effects/zokxshadermanager.h"
#include "effects/zokxtraildrawitem.h"
#include "faketextureservices.h"
#include "materialchunkwriter.h"
#include "modelchunkwriter.h"
#include "render/zokxmodelprimitivedraw.h"
#include "renderbridge/zorxmatrixstack.h"
#include "renderbridge/zorxpolygon.h"
#include "scenechunkwriter.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinparsefixture.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"
#include "zotbuilder.h"

namespace {

using testsupport::BillboardPayload;
using testsupport::MaterialPayload;
using testsupport::ModelPayload;
using testsupport::TgbinWriter;

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

class TrailModelTest : public testsupport::TgbinParseFixture {
 protected:
  void SetUp() override {
    TgbinParseFixture::SetUp();
    zokxTextureIdManager::Create(16);
  }
  void TearDown() override {
    for (zokxTgbinDocument* d : docs_) zokxDestroy(d);
    docs_.clear();
    zokxTextureIdManager::Destroy();
    TgbinParseFixture::TearDown();
  }
  // A texture chunk named `name` holding one 4 x 4 texture.
  static uint32_t AddTexture(TgbinWriter& w, const std::string& name) {
    testsupport::ZotTexture t;
    t.width = t.height = 4;
    t.format = 3;
    t.levels = testsupport::ZotLevels(0, 3, 4, 4, false, 1, 0x40);
    return w.AddChunk("zokxChunkTexture", name, testsupport::TextureChunkPayload(testsupport::ZotBigEndian(0, {t})), 0,
                      "t.tgbin");
  }
  // A billboard over a model of one group whose meshes use one material
  // each; `materials[m][e]` lists the texture names of entry e of material
  // m (entries without textures are empty lists). No material at all gives
  // a billboard over a model chunk that did not load.
  zokxChunkBillboard* Billboard(const std::vector<std::vector<std::vector<std::string>>>& materials,
                                BillboardPayload bb = {}) {
    TgbinWriter w;
    std::vector<uint32_t> textures;
    uint32_t model = 0;
    if (materials.empty()) {
      model = w.AddChunk("zokxChunkModelUnloaded", "m", {0});
    } else {
      std::vector<std::string> names;
      std::vector<uint32_t> materialIndices;
      testsupport::ZodModel zod;
      zod.sphere[3] = 1.0f;
      auto& group = zod.groups.emplace_back();
      for (size_t m = 0; m < materials.size(); ++m) {
        MaterialPayload payload;
        for (const auto& entry : materials[m]) {
          std::vector<uint32_t>& list = payload.groups.emplace_back();
          for (const std::string& name : entry) {
            size_t k = 0;
            while (k < names.size() && names[k] != name) ++k;
            if (k == names.size()) {
              names.push_back(name);
              textures.push_back(AddTexture(w, name));
            }
            list.push_back(w.LocalIndex(textures[k]));
          }
        }
        const uint32_t index = w.AddChunk("zokxChunkMaterial", "mat" + std::to_string(m), payload.Bytes(99), 99);
        materialIndices.push_back(w.LocalIndex(index));
        testsupport::ZodMesh& mesh = group.meshes.emplace_back();
        mesh.vertexCount = 3;
        mesh.stream1.assign(3 * 16, 0);
        mesh.indices = {0, 1, 2};
        mesh.materials.emplace_back();
      }
      ModelPayload p;
      p.zod = testsupport::BuildZodBlock(zod, true);
      p.materials = {materialIndices};
      model = w.AddChunk("zokxChunkModel", "m", p.Bytes(118), 118);
    }
    bb.modelIndex = w.LocalIndex(model);
    w.AddChunk("zokxChunkBillboard", "bb", bb.Bytes(100), 100);
    zokxTgbinDocument* d = Parse(w.Write());
    EXPECT_NE(d, nullptr);
    return d != nullptr ? static_cast<zokxChunkBillboard*>(d->FindChunk(&zokxChunkTypeBillboard, "bb")) : nullptr;
  }

  testsupport::FakeTextureServices gpu_;
};

TEST_F(TrailModelTest, KeepsTextureZeroOfEntryIOfTheLastMaterialThatHasIt) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::vector<std::string>>> materials;
    const char* want;  // the kept texture chunk's name, null for none
  };
  const Case cases[] = {
      {"a model without materials keeps both null", {}, nullptr},
      {"one material: entry 0", {{{"a", "b"}}}, "a"},
      {"material 1 gives texture 0 of its entry 1", {{{"a"}}, {{"b"}, {"c"}}}, "c"},
      {"material 1 without an entry 1 leaves material 0's", {{{"a"}}, {{"b"}}}, "a"},
      {"material 1's entry 1 without textures leaves null", {{{"a"}}, {{"b"}, {}}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxChunkBillboard* chunk = Billboard(c.materials);
    ASSERT_NE(chunk, nullptr);
    zokxTrailModel model(chunk);
    ASSERT_EQ(model.materialObjects.size(), c.materials.size());
    if (c.want == nullptr) {
      EXPECT_EQ(model.texture, nullptr);
      EXPECT_EQ(model.textureChunk, nullptr);
      continue;
    }
    ASSERT_NE(model.textureChunk, nullptr);
    EXPECT_STREQ(model.textureChunk->GetName(), c.want);
    ASSERT_NE(model.texture, nullptr);
    EXPECT_EQ(model.texture, model.textureChunk->GetChunk());
    EXPECT_NE(model.texture->GetId(), 0u);
  }
}

// A trail drawn with a model takes its polygon's state flags from the
// model's first material and its texture from the model's texture set.
TEST_F(TrailModelTest, ATrailTakesItsStateAndTextureFromItsModel) {
  zokxChunkBillboard* chunk = Billboard({{{"a"}}});
  ASSERT_NE(chunk, nullptr);
  zokxTrailParams params = {};
  params.historyLength = 4;
  params.subdivisions = 2;
  zokxTransformNode edge0, edge1;
  zokxTrailBase trail;
  trail.SetParams(&params);
  trail.parentCoord = &edge0;
  trail.positionCoord = &edge1;
  trail.CreateResources();
  EXPECT_EQ(trail.drawDesc.flags, zokxTrailBase::kDefaultStateFlags);
  EXPECT_EQ(trail.drawDesc.texture, 0u);
  trail.SetModel(chunk);
  ASSERT_NE(trail.GetModel(), nullptr);
  ASSERT_NE(trail.GetModel()->texture, nullptr);
  trail.RunDraw();
  // The material's blend code 0, render value 0 (stage 4, no depth write)
  // and no culling.
  EXPECT_EQ(trail.drawDesc.flags, 0x400u | 0x100u | 0x20u);
  const uint32_t base = trail.GetModel()->texture->GetBaseId();
  EXPECT_NE(base, 0u);
  EXPECT_EQ(trail.drawDesc.texture, base);
  // A pattern beyond the set's one texture keeps the set's first.
  trail.SetPattern(3);
  trail.RunDraw();
  EXPECT_EQ(trail.drawDesc.texture, base);
  // Without its attachments the trail keeps its state until they return.
  trail.SetPattern(0);
  trail.parentCoord = nullptr;
  trail.drawDesc.texture = 99;
  trail.RunDraw();
  EXPECT_EQ(trail.drawDesc.texture, 99u);
  trail.parentCoord = &edge0;
  trail.RunDraw();
  EXPECT_EQ(trail.drawDesc.texture, base);
}

TEST_F(TrailModelTest, ReportsTheBillboardsCurrentMaterialTrackValues) {
  // Constant tracks: pairs A and B, words A, B and C, pairs C and D (words B
  // and C keep the stored size and the tracks' layout in step).
  BillboardPayload bb;
  bb.frameCount = 1;
  bb.frameTicks = 100;
  for (int track : {4, 5, 6, 7, 8, 9, 10}) bb.trackFlags |= 1u << (1 + 2 * track);
  bb.words = {Bits(0.5f), Bits(1.5f), Bits(2.0f), Bits(3.0f), 0x12345678u, 1,
              2,          Bits(4.0f), Bits(5.0f), Bits(6.0f), Bits(7.0f)};
  zokxChunkBillboard* chunk = Billboard({}, bb);
  ASSERT_NE(chunk, nullptr);
  const zokxTrailModel model(chunk);
  zokxTrailMaterialValues v;
  model.GetMaterialValues(&v);
  const float want[8] = {0.5f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
  const float got[8] = {v.pairA[0], v.pairA[1], v.pairB[0], v.pairB[1], v.pairC[0], v.pairC[1], v.pairD[0], v.pairD[1]};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(got[i], want[i]) << "value " << i;
  EXPECT_EQ(v.wordA, 0x12345678u);
}

// The polygon calls of item execution, with the matrix in force at each.
struct PolygonLog {
  struct Call {
    const zorxPolygonDesc* desc;
    const void* vertices;
    uint32_t vertexCount;
    float matrix[16];
  };
  static std::vector<Call> calls;
  static int Draw(const zorxPolygonDesc* d, const void* v, uint32_t n) {
    Call c{d, v, n, {}};
    zorxGetMatrix(c.matrix);
    calls.push_back(c);
    return 1;
  }
  static int DrawIndexed(const zorxPolygonDesc*, const void*, uint32_t, const uint16_t*, uint32_t) { return 0; }
};
std::vector<PolygonLog::Call> PolygonLog::calls;
const zokxPrimitiveDrawOps kLogOps{&PolygonLog::Draw, &PolygonLog::DrawIndexed};

class TrailDrawItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zokxSetPrimitiveDrawOps(&kLogOps);
    PolygonLog::calls.clear();
    desc.shader = 0x1F002;
    // A stack of the test's own, so that pushes keep what they cover.
    savedStack_ = zorxGetThreadMatrixStack();
    zorxSetMatrixStack(stack_, 8);
  }
  void TearDown() override {
    zorxGetThreadMatrixStack() = savedStack_;
    zokxShaderManager::Destroy();
    zokxSetPrimitiveDrawOps(nullptr);
  }
  zorxMatrixStack savedStack_;
  alignas(16) float stack_[8 * 16] = {};
  zorxPolygonDesc desc;
  float vertices[8 * 12] = {};
};

TEST_F(TrailDrawItemTest, CreateTakesTheItemFromTheBufferOrGivesNull) {
  zokxDrawCommandBuffer roomy(4096), full(4096), none;
  while (full.Allocate(64) != nullptr) {
  }
  EXPECT_EQ(zokxTrailDrawItem::Create(&full, &desc, vertices, 8), nullptr) << "a full buffer";
  EXPECT_EQ(zokxTrailDrawItem::Create(&none, &desc, vertices, 8), nullptr) << "a buffer without storage";
  EXPECT_EQ(zokxTrailDrawItem::Create(nullptr, &desc, vertices, 8), nullptr) << "no buffer";

  zokxTrailDrawItem* item = zokxTrailDrawItem::Create(&roomy, &desc, vertices, 8);
  ASSERT_NE(item, nullptr);
  EXPECT_GE(roomy.GetUsed(), sizeof(zokxTrailDrawItem));
  EXPECT_EQ(item->desc, &desc);
  EXPECT_EQ(item->vertices, vertices);
  EXPECT_EQ(item->vertexCount, 8);
  EXPECT_EQ(item->next, nullptr);
  EXPECT_EQ(item->depth, 0.0f);
  EXPECT_EQ(item->drawState.shaderCount, 0u);
  EXPECT_EQ(item->drawState.direction[0], 1.0f);
}

TEST_F(TrailDrawItemTest, WithoutAShaderManagerAnItemDrawsNothingAndKeepsItsState) {
  zokxDrawCommandBuffer buffer(4096);
  zokxTrailDrawItem* item = zokxTrailDrawItem::Create(&buffer, &desc, vertices, 8);
  ASSERT_NE(item, nullptr);
  item->drawState.params[0] = 0.5f;
  item->drawState.params[3] = 0.25f;
  zokxModelDrawState before;
  std::memcpy(&before, &item->drawState, sizeof before);
  item->Execute(nullptr);
  EXPECT_TRUE(PolygonLog::calls.empty());
  EXPECT_EQ(std::memcmp(&before, &item->drawState, sizeof before), 0);
}

TEST_F(TrailDrawItemTest, ExecuteDrawsThePolygonUnderIdentityWithTheShaderAndFixedValues) {
  zokxShaderManager::Create();
  zokxDrawCommandBuffer buffer(4096);
  zokxTrailDrawItem* item = zokxTrailDrawItem::Create(&buffer, &desc, vertices, 8);
  ASSERT_NE(item, nullptr);
  item->drawState.params[0] = 0.5f;
  item->drawState.params[1] = 0.3f;
  item->drawState.params[2] = 0.2f;
  item->drawState.params[3] = 0.25f;
  // A placement of the caller's that the item must neither use nor change.
  zorxPushMatrix();
  zorxTranslateMatrix(5, 6, 7);
  float outer[16];
  zorxGetMatrix(outer);
  item->Execute(nullptr);

  ASSERT_EQ(PolygonLog::calls.size(), 1u);
  const PolygonLog::Call& c = PolygonLog::calls[0];
  EXPECT_EQ(c.desc, &desc);
  EXPECT_EQ(c.vertices, vertices);
  EXPECT_EQ(c.vertexCount, 8u);
  float identity[16];
  zorxMatrix44Identity(identity);
  EXPECT_EQ(std::memcmp(c.matrix, identity, sizeof identity), 0) << "drawn under identity";
  float after[16];
  zorxGetMatrix(after);
  EXPECT_EQ(std::memcmp(after, outer, sizeof outer), 0) << "the caller's matrix back";
  zorxPopMatrix();

  uint32_t x;
  std::memcpy(&x, &item->drawState.params[0], 4);
  EXPECT_EQ(x, 0x00800000u);
  EXPECT_EQ(item->drawState.params[1], 1.0f);
  EXPECT_EQ(item->drawState.params[2], 1.0f);
  EXPECT_EQ(item->drawState.params[3], 0.25f) << "value Y stays";
  ASSERT_EQ(item->drawState.shaderCount, 1u);
  EXPECT_EQ(uint32_t(item->drawState.shaders[0]), zokxShaderManager::Get()->GetEntryIndex(0x1F002));
}

}  // namespace
