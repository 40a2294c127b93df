// A model primitive dressed by a template model chunk whose material names a
// texture chunk, drawn through its layer on the GL device (llvmpipe): the
// texture reaches the screen at the primitive's texture coordinates, in
// each of the four vertex kinds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "effects/zokxlayer.h"
#include "effects/zokxshadermanager.h"
#include "materialchunkwriter.h"
#include "math/zokxvector.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxmodelprimitive.h"
#include "modelchunkwriter.h"
#include "polygongpufixture.h"
#include "renderbridge/zokxzotformat.h"
#include "renderbridge/zorxbridgeflags.h"
#include "texture/zokxtexture.h"
#include "texture/zokxtextureidmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "tgbinwriter.h"
#include "zodbuilder.h"
#include "zotbuilder.h"

namespace {

using testsupport::TgbinWriter;

constexpr uint32_t kOpaque = 2;  // a layer id of the default render layer table
// Read-back pixels: r | g << 8 | b << 16 | a << 24.
constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u, kBlue = 0xFFFF0000u, kWhite = 0xFFFFFFFFu;

class ModelPrimitiveGpu : public testsupport::PolygonLayerGpuFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PolygonLayerGpuFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(UseTexturedShader());
    // Texture chunks take ids from the id manager and hand their containers
    // (native order) to the bridge's texture manager.
    zorxBridgeFlags = kZorxNativeByteOrder;
    zokxTextureIdManager::Create(16);
    // With a shader manager the items run the template's path: its shaders
    // and materials applied to the draw state.
    zokxShaderManager::Create();
  }
  void TearDown() override {
    zokxShaderManager::Destroy();
    for (zokxTgbinDocument* d : docs_) zokxDestroy(d);  // the texture chunks release their ids
    docs_.clear();
    zokxTextureIdManager::Destroy();
    zorxBridgeFlags = 0;
    PolygonLayerGpuFixture::TearDown();
  }

  // A model chunk of one triangle whose material's first texture is a 2 x 2
  // texture: red, green on the top row, blue, white below.
  zokxChunkModel* TexturedTemplate() {
    testsupport::ZotTexture quads;
    quads.width = quads.height = 2;
    quads.format = 14;  // bytes blue, green, red, alpha
    quads.levels.resize(1);
    for (uint32_t c : {kRed, kGreen, kBlue, kWhite})
      quads.levels[0].insert(quads.levels[0].end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    std::vector<uint8_t> file = testsupport::ZotNative(0, {quads});
    EXPECT_TRUE(zokxZotConvertToNative(file.data(), static_cast<uint32_t>(file.size()), false));

    TgbinWriter w;
    const uint32_t texture =
        w.AddChunk("zokxChunkTexture", "quads", testsupport::TextureChunkPayload(file), 0, "data/test/p.tgbin");
    testsupport::MaterialPayload m;
    m.opacity = 255;
    m.groups = {{w.LocalIndex(texture)}};
    const uint32_t material = w.AddChunk("zokxChunkMaterial", "skin", m.Bytes(99), 99, "data/test/p.tgbin");
    testsupport::ZodModel zod;
    zod.sphere[3] = 1.0f;
    testsupport::ZodMesh& mesh = zod.groups.emplace_back().meshes.emplace_back();
    mesh.vertexCount = 3;
    mesh.stream1.assign(3 * 16, 0);
    mesh.indices = {0, 1, 2};
    mesh.materials.emplace_back();
    testsupport::ModelPayload p;
    p.zod = testsupport::BuildZodBlock(zod, true);
    p.materials = {{w.LocalIndex(material)}};
    w.AddChunk("zokxChunkModel", "template", p.Bytes(118), 118, "data/test/p.tgbin");
    zokxTgbinDocument* d = Parse(w.Write());
    EXPECT_NE(d, nullptr);
    if (d == nullptr) return nullptr;
    texture_ = static_cast<zokxChunkTexture*>(d->FindChunk(&zokxChunkTypeTexture, "quads"));
    return static_cast<zokxChunkModel*>(d->FindChunk(&zokxChunkTypeModel, "template"));
  }

  zokxChunkTexture* texture_ = nullptr;
};

TEST_F(ModelPrimitiveGpu, TheTemplatesTextureCoversTheScreenInEveryVertexKind) {
  zokxChunkModel* templ = TexturedTemplate();
  ASSERT_NE(templ, nullptr);
  ASSERT_NE(texture_, nullptr);
  // The screen's corners with the texture's corners: top left (0, 0),
  // bottom right (1, 1).
  const float corners[4][4] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {-1, -1, 0, 1}, {1, -1, 1, 1}};
  struct Case {
    const char* name;
    uint32_t kind;
    uint32_t primitiveType;  // 0 strip, 1 list
    int32_t indexCount;
  };
  const Case cases[] = {
      {"kind 0 (normal, colour, texture coordinate), indexed list", 0, 1, 6},
      {"kind 1 (normal, texture coordinate), indexed list", 1, 1, 6},
      {"kind 2 (colour, texture coordinate), strip", 2, 0, 0},
      {"kind 3 (texture coordinate only), strip", 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zokxModelPrimitive p;
    p.Setup(4, c.indexCount, templ, c.primitiveType, c.kind);
    ASSERT_EQ(p.desc.texture, texture_->GetId());
    for (uint32_t i = 0; i < 4; ++i) {
      zokxPrimitiveVertices::SetPosition(&p.vertexArray, c.kind, i, zokxVector3(corners[i][0], corners[i][1], 0.5f));
      zokxPrimitiveVertices::SetTexCoord(&p.vertexArray, c.kind, i, corners[i][2], corners[i][3]);
    }
    const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    for (int32_t i = 0; i < c.indexCount; ++i) p.indices[i] = quad[i];
    p.SetLayerId(kOpaque);

    set_->Clear();
    NewList();
    p.Draw();
    ASSERT_EQ(Layer(kOpaque)->GetNodeCount(), 1u);
    Layer(kOpaque)->DrawNodes();
    const std::vector<uint32_t> px = Execute();
    ASSERT_EQ(px.size(), size_t(kWidth) * kHeight);
    // Each texel covers one quarter of the 16 x 8 screen.
    for (uint32_t y = 0; y < kHeight; ++y)
      for (uint32_t x = 0; x < kWidth; ++x) {
        const bool right = x >= kWidth / 2, bottom = y >= kHeight / 2;
        const uint32_t want = bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
        EXPECT_EQ(px[y * kWidth + x], want) << x << "," << y;
      }
  }
}

}  // namespace
