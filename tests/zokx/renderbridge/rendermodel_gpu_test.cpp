// A render model drawn through the bridge on the OpenGL device (llvmpipe):
// a big-endian ZOD block converted by the registry, one mesh a joined strip
// of two quads with a textured package shader, one mesh shaded by the
// fallback shader with its vertex colours.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "device/rxdevice.h"
#include "glbridge.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxmodelpolygon.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "texture/rxtexture.h"
#include "vertex/rxindexbuffer.h"
#include "zodbuilder.h"
#include "zop4builder.h"
#include "ztp3builder.h"

namespace {

using testsupport::ZodMaterial;
using testsupport::ZodMesh;
using testsupport::ZodModel;
using testsupport::ZodTexture;

constexpr uint32_t kTexture = 0x10000020, kShader = 0x100, kKey = 42;

struct Image {
  uint32_t width = 0, height = 0, pitch = 0;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 4> At(uint32_t x, uint32_t y) const {
    const uint8_t* p = pixels.data() + y * pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

void Capture(rxDevice* device, gpu::Device*, void* argument) {
  auto& out = *static_cast<Image*>(argument);
  rxImage img;
  if (!device || !device->CaptureBackBuffer(img)) return;
  out.width = img.width;
  out.height = img.height;
  out.pitch = img.rowPitch;
  out.pixels.assign(img.pixels.begin(), img.pixels.end());
}

// A quad (strip order: top left, top right, bottom left, bottom right) of
// float3 positions and packed normals, with either a uv set or a colour.
void AddQuad(ZodMesh& m, float left, float top, float right, float bottom, bool uv, const uint8_t* colour) {
  const float corners[4][4] = {{left, top, 0, 0}, {right, top, 1, 0}, {left, bottom, 0, 1}, {right, bottom, 1, 1}};
  for (const auto& c : corners) {
    testsupport::ZodAppendF32(m.stream1, c[0]);
    testsupport::ZodAppendF32(m.stream1, c[1]);
    testsupport::ZodAppendF32(m.stream1, 0.5f);
    testsupport::ZodAppendU32(m.stream1, 0);  // packed normal
    if (colour)
      for (int i = 0; i < 4; ++i) testsupport::ZodAppendU8(m.stream1, colour[i]);
    if (uv) {
      testsupport::ZodAppendF32(m.stream1, c[2]);
      testsupport::ZodAppendF32(m.stream1, c[3]);
    }
  }
  m.vertexCount = uint16_t(m.vertexCount + 4);
}

class RenderModelGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl.Start(64, 64));  // the fallback shader is the build's
    zorxCreateShaderManager();
    zorxCreateModelManager(0, 0, 4096);
  }
  void TearDown() override {
    zorxModelRelease(kKey);
    gl.Stop();
  }
  testsupport::GlBridge gl;
};

TEST_F(RenderModelGpu, JoinedTexturedStripAndFallbackMeshCoverTheirPixels) {
  zorxBridgeFlags = 0;  // stored (big-endian) data: the registry converts the block
  Ztp3Texture t;
  t.format = 14;  // B8G8R8A8: red, green / blue, white
  t.width = t.height = 2;
  t.id = kTexture;
  t.pixels = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
  Ztp3Builder tb;
  tb.textures = {t};
  const std::vector<uint8_t> container = tb.Build();
  ASSERT_EQ(zorxLoadTextures(container.data(), container.size(), 0, 0), 1);
  Zop4Builder pb;
  pb.shaders = {{kShader, Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/modeltexturedVS.fxo"),
                 Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/modeltexturedPS.fxo")}};
  const std::vector<uint8_t> package = pb.Build();
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 0), 1);

  ZodModel model;
  auto& group = model.groups.emplace_back();
  group.sphere[3] = 2.0f;
  // The left half: two quads in one strip with a restart, textured with
  // point sampling and a white tint.
  ZodMesh textured;
  textured.vertexCode = 0x04;
  textured.uvCode = 0x11;
  AddQuad(textured, -1, 1, 0, 0, true, nullptr);
  AddQuad(textured, -1, 0, 0, -1, true, nullptr);
  textured.indices = {0, 1, 2, 3, 0xFFFF, 4, 5, 6, 7};
  ZodMaterial tm;
  tm.shaderId = kShader;
  tm.cull = 0x408;
  tm.textures.push_back(ZodTexture{kTexture, 0, {3, 3, 3}, 1, 1, 0});
  const uint32_t one = 0x3F800000;
  tm.params.push_back(testsupport::ZodParam{"ZO_tint", {one, one, one, one}});
  textured.materials.push_back(tm);
  group.meshes.push_back(textured);
  // The right half: yellow vertex colours, a shader id nobody loaded.
  ZodMesh plain;
  plain.vertexCode = 0x04;
  plain.uvCode = 0x02;
  const uint8_t yellow[4] = {255, 255, 0, 255};
  AddQuad(plain, 0, 1, 1, -1, false, yellow);
  plain.indices = {0, 1, 2, 3};
  ZodMaterial pm;
  pm.shaderId = 0xBAD;
  pm.cull = 0x408;
  plain.materials.push_back(pm);
  group.meshes.push_back(plain);

  std::vector<uint8_t> block = testsupport::BuildZodBlock(model, true);
  ASSERT_EQ(zorxModelCreate(block.data(), uint32_t(block.size()), kKey), 1);
  ASSERT_NE(zorxFindModelPolygon(kKey, 0, 0), nullptr);
  EXPECT_EQ(zorxFindModelPolygon(kKey, 0, 0)->indices->IndexCount(), 10u);  // 0 1 2 3 3 4 4 5 6 7

  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  zorxSetViewMatrix(identity);
  zorxSetProjectionMatrix(identity);
  zorxLoadIdentity();
  Image image;
  zorxNextSequence();
  zorxSetViewport(0, 0, 64, 64, 0, 1);
  zorxSetClearColor(0, 0, 0, 1);
  zorxClear(7);
  zorxModelDraw(kKey);
  zorxEnqueueFunctionStage4(&Capture, &image);
  zorxFlip();
  zorxFlip();  // waits for the frame
  ASSERT_EQ(image.width, 64u);
  ASSERT_EQ(image.height, 64u);

  const std::array<uint8_t, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
      white{255, 255, 255, 255}, yellowPx{255, 255, 0, 255};
  // Each left quarter shows the whole 2x2 texture.
  for (uint32_t top : {0u, 32u}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(image.At(8, top + 8), red);
    EXPECT_EQ(image.At(24, top + 8), green);
    EXPECT_EQ(image.At(8, top + 24), blue);
    EXPECT_EQ(image.At(24, top + 24), white);
  }
  // Every pixel of the right half is the fallback mesh's colour; the
  // degenerate joins leave no black seam in the left half.
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      if (x >= 32) {
        ASSERT_EQ(image.At(x, y), yellowPx) << x << "," << y;
      } else {
        ASSERT_NE(image.At(x, y)[3] == 255 && image.At(x, y)[0] + image.At(x, y)[1] + image.At(x, y)[2] == 0, true)
            << x << "," << y;
      }
    }
}

}  // namespace
