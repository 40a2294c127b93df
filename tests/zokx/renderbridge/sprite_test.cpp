// The sprite renderer on the recording null device, with the effect and
// shaders the build writes into its data folder: what each draw records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxdynamicbuffer.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxsettings.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"
#include "bridgespritefixture.h"
#include "resource/rxbuffer.h"
#include "shader/rxpass.h"
#include "shader/rxshaderparamtable.h"
#include "testtempdir.h"
#include "uidisplaycamera.h"
#include "memory/zokxmemory.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayer.h"
#include "effects/zokxlayerpassops.h"
#include "render/zokxscreenstrip.h"
#include "renderbridge/zorxshader.h"
#include "zokxtext.h"
#include "zop4builder.h"
#include "ztp3builder.h"

#include <thread>

namespace {

// Records the sampling brackets around sprites.
struct SamplingRecorder : zorxRenderTargetManager {
  void PrepareSampling(uint32_t id, const zorxShader* shader) override {
    calls.push_back("prepare " + std::to_string(id) + (shader ? " shader" : ""));
  }
  void FinishSampling() override { calls.push_back("finish"); }
  std::vector<std::string> calls;
};

class BridgeSpriteTest : public testsupport::BridgeSpriteFixture {
 protected:
  void TearDown() override {
    zorxSetRenderTargetManager(nullptr);
    BridgeSpriteFixture::TearDown();
  }
  // Textures 100 + i of the given widths (height 4).
  void LoadTextures(const std::vector<uint16_t>& widths) {
    Ztp3Builder b;
    b.bigEndian = false;
    for (uint16_t w : widths) {
      Ztp3Texture t;
      t.width = w;
      t.height = 4;
      t.pixels = Ztp3SolidChain(t, {0x10, 0x20, 0x30, 0xFF});
      b.textures.push_back(t);
    }
    const std::vector<uint8_t> block = b.Build();
    ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), 100, 1), static_cast<int>(widths.size()));
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (rxDrawCommand* c : Commands()) out.push_back(c->GetName());
    return out;
  }
};

zorxSpriteDesc Desc(uint32_t flags, uint32_t texture = 0) {
  zorxSpriteDesc d;
  d.x = 10;
  d.y = 20;
  d.z = 5;
  d.width = 8;
  d.height = 4;
  d.flags = flags;
  d.texture = texture;
  return d;
}

TEST_F(BridgeSpriteTest, StartUpFindsTheTechniquesAndTheFirstConstantBuffer) {
  zorxSpriteRenderer* r = zorxGetSpriteRenderer();
  ASSERT_NE(r, nullptr);
  for (uint32_t i = 0; i < zorxSpriteRenderer::kTechniqueCount; ++i)
    EXPECT_NE(r->techniques[i], nullptr) << zorxSpriteRenderer::kTechniqueNames[i];
  zorxSpriteConstants* c = *zorxThreadSpriteConstants();
  ASSERT_NE(c, nullptr);
  // Matrix, texture size, colour, alpha reference at their HLSL offsets.
  const uint32_t offsets[4] = {0, 64, 80, 96};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c->variables[i] - c->block, offsets[i]) << i;
  EXPECT_EQ(zorxGetSpriteLayout(kZorxSpriteQuad)->Stride(), 16u);
  EXPECT_EQ(zorxGetSpriteLayout(kZorxSpritePoly)->Stride(), 36u);
  EXPECT_EQ(zorxGetSpriteLayout(kZorxSpritePart)->Stride(), 32u);
  EXPECT_EQ(zorxGetSpriteLayout(kZorxSpriteBatch)->Stride(), 40u);
  ASSERT_NE(*zorxThreadComputeSpriteBatch(), nullptr);
  EXPECT_NE((*zorxThreadComputeSpriteBatch())->vertices->GpuBuffer(), nullptr);
}

TEST_F(BridgeSpriteTest, SortKeysByFlags) {
  const uint32_t s = zorxGetSequence();
  // The sprite's depth is its world m32: -z with the identity matrix.
  const uint32_t depth = zorxDepthKey(-5.0f);
  struct Row {
    const char* name;
    uint32_t flags;
    uint64_t key;
  };
  const Row rows[] = {
      {"no blend ignores the depth", 0, zorxMakeSortKey(s, 0, 0)},
      {"stage flag without blend", 0x800, zorxMakeSortKey(s, 0, 0)},
      {"a preset is no blend", 0x3000000, zorxMakeSortKey(s, 0, 0)},
      {"colour blend: depth sorted", 0x1, zorxMakeSortKey(s, 3, depth)},
      {"alpha blend: depth sorted", 0x20000, zorxMakeSortKey(s, 3, depth)},
      {"blend with the stage flag", 0x1 | 0x800, zorxMakeSortKey(s, 2, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewList();
    const zorxSpriteDesc d = Desc(row.flags);
    EXPECT_EQ(zorxDrawSprite(&d), 1);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"ApplyShaderPass", "UpdateConstantBuffer", "BindShaderBuffer", "UpdateSampler",
                                        "BindSampler", "UpdateRenderState", "SetRenderState", "RenderPolygon"}));
    for (rxDrawCommand* c : Commands()) EXPECT_EQ(c->key, row.key) << c->GetName();
    ASSERT_EQ(All<rxDrawCommand_RenderPolygon>().size(), 1u);
    EXPECT_EQ(All<rxDrawCommand_RenderPolygon>()[0]->count, 6u);
  }
}

TEST_F(BridgeSpriteTest, TexturesAndTheTextureSizeConstant) {
  LoadTextures({8, 16, 8, 8, 8, 8, 8, 8});
  SamplingRecorder sampling;
  zorxSetRenderTargetManager(&sampling);

  // A textured sprite binds slot 0 and sets constant 1 to its size.
  zorxSpriteDesc d = Desc(0, 101);
  ASSERT_EQ(zorxDrawSprite(&d), 1);
  auto binds = All<rxDrawCommand_BindShaderBuffer>();
  ASSERT_EQ(binds.size(), 1u);
  ASSERT_EQ(binds[0]->textures.count, 1u);
  EXPECT_EQ(binds[0]->textures.entries[0].slot, 0);
  EXPECT_EQ(binds[0]->constantBuffers.count, 1u);
  EXPECT_EQ(Constant(1)[0], 16.0f);
  EXPECT_EQ(Constant(1)[1], 4.0f);

  // Without a texture nothing is bound and constant 1 keeps the last value.
  NewList();
  d = Desc(0, 999);
  ASSERT_EQ(zorxDrawSprite(&d), 1);
  binds = All<rxDrawCommand_BindShaderBuffer>();
  ASSERT_EQ(binds.size(), 1u);
  EXPECT_EQ(binds[0]->textures.count, 0u);
  EXPECT_EQ(binds[0]->constantBuffers.count, 1u);
  EXPECT_EQ(Constant(1)[0], 16.0f);

  // Eight textures go to slots 0 to 7, without sampling brackets.
  NewList();
  const uint32_t ids[8] = {100, 101, 102, 103, 104, 105, 106, 107};
  d = Desc(0);
  ASSERT_EQ(zorxDrawSpriteMultiTexture(&d, ids, 8), 1);
  binds = All<rxDrawCommand_BindShaderBuffer>();
  ASSERT_EQ(binds.size(), 1u);
  ASSERT_EQ(binds[0]->textures.count, 8u);
  for (uint16_t j = 0; j < 8; ++j) EXPECT_EQ(binds[0]->textures.entries[j].slot, j);
  EXPECT_EQ(Constant(1)[0], 8.0f);
  EXPECT_EQ(sampling.calls, (std::vector<std::string>{"prepare 101", "finish", "prepare 999", "finish"}));

  // The next sprite starts from an empty set again.
  NewList();
  d = Desc(0);
  ASSERT_EQ(zorxDrawSprite(&d), 1);
  EXPECT_EQ(All<rxDrawCommand_BindShaderBuffer>()[0]->textures.count, 0u);
}

TEST_F(BridgeSpriteTest, PartCornerColoursAndPolygonCentroids) {
  // Corner colours 1, 2, 3, 4 go to strip vertices 1, 2, 4, 3.
  zorxSpritePart part;
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 4; ++c) part.corners[k][c] = static_cast<float>(k + 1);
  part.left = 1;
  part.top = 2;
  part.right = 3;
  part.bottom = 4;
  struct PartRow {
    const char* name;
    uint32_t flags;
    float colours[4];
  };
  const PartRow partRows[] = {{"corner colours", kZorxSpritePartCornerColors, {1, 2, 4, 3}},
                              {"white without the flag", 0, {1, 1, 1, 1}}};
  for (const PartRow& row : partRows) {
    SCOPED_TRACE(row.name);
    NewList();
    zorxGetCpuRing()->NextFrame();
    zorxGetCpuRing()->BeginWrite(0);
    part.flags = row.flags;
    ASSERT_EQ(zorxDrawSpriteParts2D(&part, 1, 0, 2, 2, 0), 1);
    uint32_t count = 0;
    const auto* v = reinterpret_cast<const float*>(zorxGetCpuRing()->ViewData(0, &count));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(count, 4u);
    const float uv[4][2] = {{3, 2}, {1, 2}, {3, 4}, {1, 4}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(v[k * 8 + 2], uv[k][0]) << k;
      EXPECT_EQ(v[k * 8 + 3], uv[k][1]) << k;
      EXPECT_EQ(v[k * 8 + 4], row.colours[k]) << k;
      EXPECT_EQ(v[k * 8 + 7], row.colours[k]) << k;
    }
  }

  // A polygon's depth is its centroid through the world matrix (z negated).
  struct PolyRow {
    const char* name;
    std::vector<float> zs;
    float depth;
  };
  const PolyRow polyRows[] = {{"one vertex is its own centroid", {3}, -3.0f},
                              {"mean of three", {1, 2, 6}, -3.0f},
                              {"mean of four", {4, 4, 4, 8}, -5.0f}};
  for (const PolyRow& row : polyRows) {
    SCOPED_TRACE(row.name);
    NewList();
    std::vector<zorxSpritePolyVertex> verts(row.zs.size());
    for (size_t i = 0; i < verts.size(); ++i)
      verts[i] = zorxSpritePolyVertex{1, 2, row.zs[i], 0, {1, 1, 1, 1}, 0, 0, {}};
    ASSERT_EQ(zorxDrawSpritePoly2D(verts.data(), static_cast<uint32_t>(verts.size()), 0, 1), 1);
    const std::vector<rxDrawCommand*> cs = Commands();
    ASSERT_FALSE(cs.empty());
    EXPECT_EQ(cs.back()->key, zorxMakeSortKey(zorxGetSequence(), 3, zorxDepthKey(row.depth)));
  }
}

// Where the shader matrix takes a quad vertex (x, y), in viewport pixels.
TEST_F(BridgeSpriteTest, Sprite2DPlacementInPixels) {
  struct Row {
    const char* name;
    uint32_t anchor;
    int32_t rotation;
    float vx, vy;  // quad vertex
    float px, py;  // expected pixel
  };
  // A 40 x 20 sprite at (100, 50).
  const Row rows[] = {
      {"anchor 4: centre at the position", 4, 0, 0, 0, 100, 50},
      {"anchor 4: top right corner", 4, 0, 0.5f, 0.5f, 120, 40},
      {"anchor 0: top left at the position", 0, 0, -0.5f, 0.5f, 100, 50},
      {"anchor 8: bottom right at the position", 8, 0, 0.5f, -0.5f, 100, 50},
      {"quarter turn: the right edge points up", 4, 16384, 0.5f, 0, 100, 30},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zorxSpriteDesc d;
    d.x = 100;
    d.y = 50;
    d.width = 40;
    d.height = 20;
    d.anchor = row.anchor;
    d.rotation = row.rotation;
    float world[16] = {}, shader[16] = {};
    zorxPlaceSprite2D(nullptr, world, shader, &d, 0);
    float px, py;
    ToPixel(shader, row.vx, row.vy, &px, &py);
    EXPECT_NEAR(px, row.px, 1e-3f);
    EXPECT_NEAR(py, row.py, 1e-3f);
  }
}

TEST_F(BridgeSpriteTest, ViewPlacementsApplyTheViewOnce) {
  // A view that moves everything 10 along z, the identity projection.
  const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1};
  zorxSetViewMatrix(view);
  float world[16] = {}, shader[16] = {};
  zorxSpriteDesc d = Desc(0);
  d.z = 2;
  zorxPlaceSprite2D(nullptr, world, shader, &d, kZorxSpritePlaceInView);
  EXPECT_FLOAT_EQ(world[14], 8.0f);
  EXPECT_FLOAT_EQ(shader[14], 8.0f);
  // The polygon kinds: 3D ignores the thread's matrix.
  const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 5, 5, 1};
  zorxLoadMatrix(moved);
  zorxPlaceSpritePoly3D(nullptr, world, shader);
  EXPECT_FLOAT_EQ(world[12], 0.0f);
  EXPECT_FLOAT_EQ(world[14], 10.0f);
  zorxPlaceSpritePoly2D(nullptr, world, shader, kZorxSpritePlaceInView);
  EXPECT_FLOAT_EQ(world[12], 5.0f);
  EXPECT_FLOAT_EQ(world[14], -5.0f + 10.0f);
  EXPECT_FLOAT_EQ(shader[14], -5.0f + 10.0f);
  zorxLoadIdentity();
  // A 2D part has no extent in z: row 2 of its matrix is zero.
  zorxSpritePart part;
  part.rotationX = 16384;
  zorxPlaceSpritePart2D(nullptr, world, shader, &part, 3, 3, nullptr);
  EXPECT_FLOAT_EQ(world[8], 0.0f);
  EXPECT_FLOAT_EQ(world[9], 0.0f);
  EXPECT_FLOAT_EQ(world[10], 0.0f);
}

TEST_F(BridgeSpriteTest, EmptyShaderBufferSetRecordsEmptyLists) {
  rxShaderBindings set;
  rxDrawCommand_BindShaderBuffer* c = zorxRecordBindShaderBuffer(list, &set, 42);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->key, 42u);
  EXPECT_EQ(c->constantBuffers.count, 0u);
  EXPECT_EQ(c->textures.count, 0u);
  EXPECT_EQ(c->samplers.count, 0u);
  c->Execute();  // binds nothing
}

TEST_F(BridgeSpriteTest, MissingDataFailsStartUpAndTheBatch) {
  zorxReleaseSpriteRenderer();
  testsupport::TestTempDir empty;
  ASSERT_EQ(chdir(empty.path().c_str()), 0);
  rxDestroyFileSystem();
  rxCreateFileSystem();
  EXPECT_EQ(static_cast<uint32_t>(zorxInitSpriteRenderer()), 0x80000000u);
  EXPECT_EQ(zorxGetSpriteRenderer(), nullptr);
  const zorxSpriteDesc d = Desc(0);
  EXPECT_EQ(zorxDrawSprite(&d), 0);

  zorxComputeSpriteBatch* batch = nullptr;
  EXPECT_EQ(static_cast<uint32_t>(zorxCreateComputeSpriteBatch(&batch)), 0x80000000u);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->sprites, nullptr);
  EXPECT_EQ(batch->matrices, nullptr);
  EXPECT_EQ(batch->vertices, nullptr);
  zorxReleaseComputeSpriteBatch(&batch);
  EXPECT_EQ(batch, nullptr);
  zorxReleaseComputeSpriteBatch(&batch);  // an empty holder: nothing happens
  ASSERT_EQ(chdir(QEL_BUILD_ROOT), 0);
}

TEST_F(BridgeSpriteTest, CustomShaderReplacesThePasses) {
  LoadTextures({8});
  zorxCreateShaderManager();
  ASSERT_NE(zorxGetShaderManager(), nullptr);
  Zop4Builder b;
  b.shaders.push_back({77, Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/bridgeparamsVS.fxo"),
                       Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/bridgeparamsPS.fxo")});
  const std::vector<uint8_t> package = b.Build();
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 3), 1);
  zorxRegisterShaderThread();
  SamplingRecorder sampling;
  zorxSetRenderTargetManager(&sampling);
  struct Row {
    const char* name;
    int32_t shader;
    bool custom;  // the shader is found
  };
  const Row rows[] = {{"a known shader draws with its own bindings", 77, true},
                      {"an unknown shader: no pass, the sprite's own constants", 78, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewList();
    sampling.calls.clear();
    zorxSpriteDesc d = Desc(kZorxSpriteCustomShader, 100);
    d.shader = row.shader;
    ASSERT_EQ(zorxDrawSprite(&d), 1);
    const std::vector<std::string> names = Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "RenderPolygon");
    auto has = [&](const char* n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_FALSE(has("ApplyShaderPass"));
    EXPECT_EQ(names.front() == "SetShader", row.custom);
    EXPECT_EQ(has("BindShaderBuffer"), !row.custom);
    EXPECT_EQ(has("BindTexture"), row.custom);
    EXPECT_EQ(sampling.calls, (std::vector<std::string>{row.custom ? "prepare 100 shader" : "prepare 100", "finish"}));
  }
  zorxUnregisterShaderThread();
  zorxDestroyShaderManager();
}

TEST_F(BridgeSpriteTest, EveryDrawingThreadHasItsOwnSpriteState) {
  zorxSpriteConstants* main = *zorxThreadSpriteConstants();
  zorxSpriteConstants* other = nullptr;
  zorxComputeSpriteBatch* otherBatch = nullptr;
  bool releasedOnUnregister = false;
  std::thread t([&] {
    zorxInitThreadDrawState(0);
    zorxRegisterDrawThread();
    other = *zorxThreadSpriteConstants();
    otherBatch = *zorxThreadComputeSpriteBatch();
    zorxUnregisterDrawThread();
    releasedOnUnregister = *zorxThreadSpriteConstants() == nullptr && *zorxThreadComputeSpriteBatch() == nullptr;
    zorxReleaseThreadDrawState();
  });
  t.join();
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, main);
  EXPECT_NE(otherBatch, nullptr);
  EXPECT_TRUE(releasedOnUnregister);
  EXPECT_EQ(*zorxThreadSpriteConstants(), main);
}

TEST_F(BridgeSpriteTest, LayerSpriteCoversItsRectangle) {
  // The layers' full-screen sprite: position 0, size of the viewport.
  zokxLayerSpriteDesc s;
  s.size[0] = 640;
  s.size[1] = 480;
  s.flags = 0x200A1u;
  zokxBridgeLayerPassOps().drawSprite(s);
  ASSERT_EQ(All<rxDrawCommand_RenderPolygon>().size(), 1u);
  float px, py;
  ToPixel(Constant(0), -0.5f, 0.5f, &px, &py);
  EXPECT_NEAR(px, 0.0f, 1e-3f);
  EXPECT_NEAR(py, 0.0f, 1e-3f);
  ToPixel(Constant(0), 0.5f, -0.5f, &px, &py);
  EXPECT_NEAR(px, 640.0f, 1e-3f);
  EXPECT_NEAR(py, 480.0f, 1e-3f);
}

TEST_F(BridgeSpriteTest, TextStripsDrawAtOnceOrQueueOnALayer) {
  zokxDrawEnv* env = zokxDrawEnv::CreateForThread(64 * 1024);
  zokxTextVertex quad[4] = {};
  for (int i = 0; i < 4; ++i) {
    quad[i].x = 100.0f + 10.0f * (i / 2);
    quad[i].y = 50.0f + 10.0f * (i % 2);
    quad[i].r = quad[i].g = quad[i].b = quad[i].a = 1.0f;
  }
  zokxLayer layer("text", nullptr);
  struct Row {
    const char* name;
    bool screen;
    bool onLayer;
  };
  const Row rows[] = {{"screen strip at once", true, false},
                      {"screen strip queued", true, true},
                      {"strip through the matrix at once", false, false},
                      {"strip through the matrix queued", false, true}};
  testsupport::UseUiDisplayCamera(640, 480);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewList();
    zorxLoadIdentity();
    if (row.screen)
      zokxDrawScreenTextStrip(quad, 4, 0, 0x20, row.onLayer ? &layer : nullptr);
    else
      zokxDrawStripOnTarget(row.onLayer ? &layer : nullptr, quad, 4, 0, 0x20);
    EXPECT_EQ(layer.HasNodes(), row.onLayer);
    EXPECT_EQ(All<rxDrawCommand_RenderPolygon>().size(), row.onLayer ? 0u : 1u);
    if (row.onLayer) {
      // The queued copy draws when the layer draws its nodes.
      zorxLoadMatrix(std::vector<float>(16, 7.0f).data());
      layer.DrawNodes();
      layer.Clear();
      ASSERT_EQ(All<rxDrawCommand_RenderPolygon>().size(), 1u);
    }
    EXPECT_EQ(All<rxDrawCommand_RenderPolygon>()[0]->count, 4u);
    // Pixel rows grow downward: the first vertex lands on its own pixel.
    float px, py;
    ToPixel(Constant(0), 100, 50, &px, &py);
    EXPECT_NEAR(px, 100.0f, 1e-3f);
    EXPECT_NEAR(py, 50.0f, 1e-3f);
    if (!row.screen) {
      // Through the camera the strip lies between the near and far planes,
      // so depth clipping keeps it.
      const float* m = Constant(0);
      const float z = 100 * m[2] + 50 * m[6] + m[14], w = 100 * m[3] + 50 * m[7] + m[15];
      EXPECT_GT(z, 0.0f);
      EXPECT_LT(z, w);
    }
  }
  zorxLoadIdentity();
  zokxDrawEnv::SetCurrent(nullptr);
  zokxDestroy(env);
}

}  // namespace
