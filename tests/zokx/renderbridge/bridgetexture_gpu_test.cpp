#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "draw/rxbridgecommands.h"
#include "device/rxdevice.h"
#include "glbridge.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxpolygon.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"
#include "texture/rxtexture.h"
#include "resource/rxbuffer.h"
#include "device/rxgpubuffer.h"
#include "zop4builder.h"
#include "ztp3builder.h"

namespace {

// The bridge on the OpenGL device with "ROOT:" at the build tree, where the
// generated data files are.
class BridgeTextureGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl.Start(64, 64));
    ASSERT_NE(zorxGetTextureManager(), nullptr);
    gpu = rxDeviceD3D11::Current()->Gpu();
  }
  void TearDown() override { gl.Stop(); }
  // Loads texture 0x10000010 (2 x 2: red, green / blue, white) from a
  // big-endian container and returns the package holding shader 77, our
  // textured shader pair.
  void LoadQuartersTexture() {
    zorxBridgeFlags = 0;
    Ztp3Texture t;
    t.format = 14;  // B8G8R8A8: red, green / blue, white
    t.width = t.height = 2;
    t.id = 0x10000010;
    t.pixels = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
    Ztp3Builder tb;
    tb.textures = {t};
    const std::vector<uint8_t> container = tb.Build();
    ASSERT_EQ(zorxLoadTextures(container.data(), container.size(), 0, 0), 1);
  }
  static std::vector<uint8_t> TexturedShaderPackage() {
    Zop4Builder pb;
    pb.shaders = {{77, Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/bridgeparamsVS.fxo"),
                   Zop4ReadFile(QEL_TEST_SHADER_DIR "/out/bridgeparamsPS.fxo")}};
    return pb.Build();
  }
  std::array<uint8_t, 4> Texel(const rxTexture* t, uint32_t subresource, uint32_t x, uint32_t y) {
    gpu::Image img;
    if (!t || !gpu->readTexture(t->Resource(), subresource, img)) return {};
    const uint8_t* p = img.pixels.data() + y * img.rowPitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  testsupport::GlBridge gl;
  gpu::Device* gpu = nullptr;
};

TEST_F(BridgeTextureGpu, MissingTextureImageIsTheGeneratedCheckerboard) {
  rxTextureHandle* error = zorxGetTextureManager()->GetErrorTexture();
  ASSERT_NE(error, nullptr);
  const rxTexture* t = error->Texture();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 64u);
  EXPECT_EQ(t->Height(), 64u);
  const std::array<uint8_t, 4> magenta{255, 0, 255, 255}, black{0, 0, 0, 255};
  EXPECT_EQ(Texel(t, 0, 0, 0), magenta);
  EXPECT_EQ(Texel(t, 0, 8, 0), black);
  EXPECT_EQ(Texel(t, 0, 9, 9), magenta);
}

// A big-endian container's textures reach the GPU in the right byte order;
// a 16-bit texture arrives as 8-bit RGBA with its smaller levels filtered.
TEST_F(BridgeTextureGpu, BigEndianContainerTexturesReadBack) {
  zorxBridgeFlags = 0;  // data in big-endian order
  Ztp3Texture bgra;
  bgra.format = 14;  // B8G8R8A8
  bgra.width = bgra.height = 4;
  bgra.id = 0x10000001;
  bgra.pixels = Ztp3SolidChain(bgra, {0x30, 0x20, 0x10, 0xFF});
  Ztp3Texture rgb565;
  rgb565.format = 8;
  rgb565.width = rgb565.height = 2;
  rgb565.mipCount = 2;
  rgb565.id = 0x10000002;
  // Level 0: red, green / blue, white; level 1 as stored is not used.
  rgb565.pixels = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  Ztp3Builder b;
  b.bigEndian = true;
  b.textures = {bgra, rgb565};
  const std::vector<uint8_t> block = b.Build();
  ASSERT_EQ(zorxLoadTextures(block.data(), block.size(), 0, 0), 2);

  const rxTexture* t0 = zorxGetTextureManager()->Find(0x10000001)->handle->Texture();
  ASSERT_NE(t0, nullptr);
  const std::array<uint8_t, 4> bgraTexel{0x30, 0x20, 0x10, 0xFF};
  EXPECT_EQ(Texel(t0, 0, 3, 3), bgraTexel);  // stored as B8G8R8A8: bytes as given

  const rxTexture* t1 = zorxGetTextureManager()->Find(0x10000002)->handle->Texture();
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1->Format(), 19u);
  EXPECT_EQ(t1->MipLevels(), 2u);
  const std::array<uint8_t, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  EXPECT_EQ(Texel(t1, 0, 0, 0), red);
  EXPECT_EQ(Texel(t1, 0, 1, 0), green);
  EXPECT_EQ(Texel(t1, 0, 0, 1), blue);
  // Level 1: the average (0.5, 0.5, 0.5) stored in 5/6/5 bits: 16/31, 32/63, 16/31.
  const std::array<uint8_t, 4> grey{132, 130, 132, 255};
  EXPECT_EQ(Texel(t1, 1, 0, 0), grey);
}

// The centre texel of each quarter of the back buffer, read at the end of
// the frame on the render thread.
struct Quarters {
  std::vector<std::array<uint8_t, 4>> texels;
};
void CaptureQuarters(rxDevice* device, gpu::Device*, void* argument) {
  auto& q = *static_cast<Quarters*>(argument);
  rxImage img;
  if (!device || !device->CaptureBackBuffer(img)) return;
  for (uint32_t y : {img.height / 4, 3 * img.height / 4})
    for (uint32_t x : {img.width / 4, 3 * img.width / 4}) {
      const uint8_t* p = img.pixels.data() + y * img.rowPitch + x * 4;
      q.texels.push_back({p[0], p[1], p[2], p[3]});
    }
}

// A texture from a big-endian ZTP3 container drawn over the whole target by
// our shader pair from a ZOP4 package, with its constants and sampler set
// through the bridge's shader parameters.
TEST_F(BridgeTextureGpu, ContainerTextureDrawnWithPackageShader) {
  ASSERT_NO_FATAL_FAILURE(LoadQuartersTexture());

  const std::vector<uint8_t> package = TexturedShaderPackage();
  zorxCreateShaderManager();
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 0), 1);
  zorxShader* shader = zorxFindShader(77);
  ASSERT_NE(shader, nullptr);
  ASSERT_NE(shader->VertexShader(), nullptr);
  ASSERT_GE(shader->VertexShader()->attributes.size(), 2u);

  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const float white[4] = {1, 1, 1, 1};
  const float alphaTest = -1.0f;
  const float tint[3] = {1, 1, 1};
  zorxSetShaderParam(zorxGetShaderParam(77, "g_matWorldViewProj"), identity);
  zorxSetShaderParam(zorxGetShaderParam(77, "color"), white);
  zorxSetShaderParam(zorxGetShaderParam(77, "alphaTestVal"), &alphaTest);
  zorxSetShaderParam(zorxGetShaderParam(77, "tint"), tint);
  // Point filtering (filter codes 1, 1, 1), clamped addressing.
  const uint64_t point = 0x2 | 0x2 << 4 | 0x2 << 8 | 0x1 << 12 | 0x1 << 16 | 0x1 << 20;
  zorxSetShaderTexture(zorxGetShaderParam(77, "diffuse"), 0x10000010, point, 0.0f);

  // Two clockwise triangles over the target: position (x, y, z), uv.
  const float quad[] = {-1, 1, 0.5f, 0, 0, 1, 1,  0.5f, 1, 0, -1, -1, 0.5f, 0, 1,
                        1,  1, 0.5f, 1, 0, 1, -1, 0.5f, 1, 1, -1, -1, 0.5f, 0, 1};
  rxBuffer vertices;
  ASSERT_EQ(vertices.Create(quad, sizeof quad, 1, kRxBindVertex), kRxOk);

  Quarters quarters;
  zorxNextSequence();
  zorxSetViewport(0, 0, 64, 64, 0, 1);
  zorxSetClearColor(0, 0, 0, 1);
  zorxClear(7);
  const zorxSortKey key = zorxStageKey(0);
  shader->Apply(key);
  auto* draw = zorxGetCommandList()->New<rxDrawCommand_RenderPolygon>(key);
  ASSERT_NE(draw, nullptr);
  const std::vector<uint32_t>& ids = shader->VertexShader()->attributes;
  draw->streams.Insert(ids[0], rxStreamBinding{vertices.GpuBuffer(), 6, 20, 0, 0});
  draw->streams.Insert(ids[1], rxStreamBinding{vertices.GpuBuffer(), 6, 20, 12, 0});
  draw->drawKind = 0;
  draw->start = 0;
  draw->count = 6;
  zorxEnqueueFunctionStage4(&CaptureQuarters, &quarters);
  zorxFlip();
  zorxFlip();  // waits for the frame
  zorxDestroyShaderManager();

  const std::vector<std::array<uint8_t, 4>> want = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  EXPECT_EQ(quarters.texels, want);
}

// An immediate polygon whose description names a package shader and a
// texture: the shader manager sets the shader up with the thread's
// world-view-projection matrix and binds the texture at slot 0 with the
// description's sampler value. A shader id nobody loaded draws nothing.
TEST_F(BridgeTextureGpu, PolygonDrawnWithItsPackageShaderAndTexture) {
  ASSERT_NO_FATAL_FAILURE(LoadQuartersTexture());
  const std::vector<uint8_t> package = TexturedShaderPackage();
  ASSERT_FALSE(zorxHasPolygonShaderHooks());
  zorxCreateShaderManager();
  EXPECT_TRUE(zorxHasPolygonShaderHooks());
  ASSERT_EQ(zorxLoadShaders(package.data(), package.size(), 0, 0, 0), 1);

  // A zero matrix would draw nothing: only the set-up's own matrix shows
  // the quad.
  const float zero[16] = {};
  const float white[4] = {1, 1, 1, 1};
  const float alphaTest = -1.0f;
  const float tint[3] = {1, 1, 1};
  zorxSetShaderParam(zorxGetShaderParam(77, "g_matWorldViewProj"), zero);
  zorxSetShaderParam(zorxGetShaderParam(77, "color"), white);
  zorxSetShaderParam(zorxGetShaderParam(77, "alphaTestVal"), &alphaTest);
  zorxSetShaderParam(zorxGetShaderParam(77, "tint"), tint);
  // Looking down -z: the quad at z = -0.5 lies between the planes.
  zorxSetOrthoProjection(-1, 1, -1, 1, 0, 1);

  // Layout 3: position and texture coordinate, four floats each.
  const float quad[6][8] = {{-1, 1, -0.5f, 1, 0, 0, 0, 0},  {1, 1, -0.5f, 1, 1, 0, 0, 0},
                            {-1, -1, -0.5f, 1, 0, 1, 0, 0}, {1, 1, -0.5f, 1, 1, 0, 0, 0},
                            {1, -1, -0.5f, 1, 1, 1, 0, 0},  {-1, -1, -0.5f, 1, 0, 1, 0, 0}};
  zorxPolygonDesc d;
  d.kind = 1;
  d.layout = 3;
  d.flags = 0x20;  // no culling
  d.shader = 78;   // not loaded
  d.texture = 0x10000010;
  // Point filtering, clamped addressing.
  d.sampler = 0x2 | 0x2 << 4 | 0x2 << 8 | 0x1 << 12 | 0x1 << 16 | 0x1 << 20;

  Quarters quarters;
  zorxNextSequence();
  zorxSetViewport(0, 0, 64, 64, 0, 1);
  zorxSetClearColor(0, 0, 0, 1);
  zorxClear(7);
  EXPECT_EQ(zorxDrawPolygon(&d, quad, 6), 0);
  d.shader = 77;
  EXPECT_EQ(zorxDrawPolygon(&d, quad, 6), 1);
  zorxEnqueueFunctionStage4(&CaptureQuarters, &quarters);
  zorxFlip();
  zorxFlip();  // waits for the frame
  zorxDestroyShaderManager();
  EXPECT_FALSE(zorxHasPolygonShaderHooks());

  const std::vector<std::array<uint8_t, 4>> want = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  EXPECT_EQ(quarters.texels, want);
}

}  // namespace
