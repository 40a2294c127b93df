// Skinned and morphed render models drawn through the running bridge on the
// OpenGL device (llvmpipe): the skinning thread runs the compute kernels and
// the frame draws what they wrote.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "device/rxdevice.h"
#include "glbridge.h"
#include "renderbridge/zorx.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxskinning.h"
#include "zodbuilder.h"

namespace {

using testsupport::ZodAppendF32;
using testsupport::ZodAppendU32;
using testsupport::ZodMesh;
using testsupport::ZodModel;

using Pixel = std::array<uint8_t, 4>;
const Pixel kBlack{0, 0, 0, 255}, kYellow{255, 255, 0, 255};

struct Image {
  uint32_t width = 0, pitch = 0;
  std::vector<uint8_t> pixels;
  Pixel At(uint32_t x, uint32_t y) const {
    const uint8_t* p = pixels.data() + y * pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

void Capture(rxDevice* device, gpu::Device*, void* argument) {
  auto& out = *static_cast<Image*>(argument);
  rxImage img;
  if (!device || !device->CaptureBackBuffer(img)) return;
  out.width = img.width;
  out.pitch = img.rowPitch;
  out.pixels.assign(img.pixels.begin(), img.pixels.end());
}

// A skinned quad (strip order: top left, top right, bottom left, bottom
// right) of float3 positions and packed normals, yellow, every vertex on one
// bone.
void AddQuad(ZodMesh& m, float left, float top, float right, float bottom, uint32_t bone) {
  const float corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  for (const auto& c : corners) {
    ZodAppendU32(m.stream1, 0xFF00FFFF);  // bytes: 255, 255, 0, 255
    ZodAppendF32(m.stream2, c[0]);
    ZodAppendF32(m.stream2, c[1]);
    ZodAppendF32(m.stream2, 0.5f);
    ZodAppendU32(m.stream2, 0);  // packed normal
    for (uint32_t b : {bone, 0u, 0u, 0u}) ZodAppendU32(m.stream2, b);
    for (float w : {1.0f, 0.0f, 0.0f, 0.0f}) ZodAppendF32(m.stream2, w);
  }
  const uint16_t first = m.vertexCount;
  if (!m.indices.empty()) m.indices.push_back(0xFFFF);
  for (uint16_t i = 0; i < 4; ++i) m.indices.push_back(uint16_t(first + i));
  m.vertexCount = uint16_t(m.vertexCount + 4);
}

ZodModel Model(float upperLeft, float upperRight) {
  ZodModel model;
  model.value14 = 1;  // two bones
  auto& group = model.groups.emplace_back();
  group.flags = 0x10;  // never culled
  ZodMesh mesh;
  mesh.vertexCode = 0x14;
  mesh.uvCode = 0x02;
  mesh.value34 = 4;
  AddQuad(mesh, -0.25f, -0.1f, 0.25f, -0.9f, 0);        // lower half on bone 0
  AddQuad(mesh, upperLeft, 0.9f, upperRight, 0.1f, 1);  // upper half on bone 1
  testsupport::ZodMaterial material;
  material.shaderId = 0xBAD;  // the fallback shader: position and colour
  material.cull = 0x408;      // no culling
  mesh.materials.push_back(material);
  group.meshes.push_back(mesh);
  return model;
}

class SkinningGpu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(gl.Start(64, 64));  // kernels and fallback shader are the build's
    ASSERT_NE(zorxGetSkinning(), nullptr);
    zorxBridgeFlags = 7;
    zorxCreateModelManager(0, 0, 4096);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    zorxSetViewMatrix(identity);
    zorxSetProjectionMatrix(identity);
    zorxLoadIdentity();
  }
  void TearDown() override {
    for (uint32_t key : keys) zorxModelRelease(key);
    gl.Stop();
  }
  void Create(const ZodModel& model, uint32_t key) {
    std::vector<uint8_t> block = testsupport::BuildZodBlock(model, false);
    ASSERT_EQ(zorxModelCreate(block.data(), uint32_t(block.size()), key), 1);
    keys.push_back(key);
  }
  // Draws one frame and returns what it showed.
  template <class Draw>
  Image Frame(Draw draw) {
    Image image;
    zorxNextSequence();
    zorxSetViewport(0, 0, 64, 64, 0, 1);
    zorxSetClearColor(0, 0, 0, 1);
    zorxClear(7);
    draw();
    zorxEnqueueFunctionStage4(&Capture, &image);
    zorxFlip();
    zorxFlip();  // waits for the frame
    return image;
  }
  testsupport::GlBridge gl;
  std::vector<uint32_t> keys;
};

TEST_F(SkinningGpu, TwoBoneStripDrawsItsUpperHalfTurned) {
  Create(Model(-0.25f, 0.25f), 7);
  // Bone 0 in place, bone 1 turned 90 degrees about z (row vectors: x -> y,
  // y -> -x), so the upper half moves to the left.
  const float palette[2][16] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                                {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  int64_t cache = -1;
  const Image image = Frame([&] { zorxModelDrawSkinned(7, &palette[0][0], &cache); });
  ASSERT_EQ(image.width, 64u);
  EXPECT_EQ(cache, 0);
  EXPECT_EQ(image.At(32, 48), kYellow) << "the lower half stays";
  EXPECT_EQ(image.At(32, 16), kBlack) << "the upper half left its place";
  EXPECT_EQ(image.At(16, 32), kYellow) << "it lies turned on the left";
  EXPECT_EQ(image.At(48, 32), kBlack);

  // Unturned, the upper half is where the mesh has it.
  const float rest[2][16] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
  const Image still = Frame([&] { zorxModelDrawSkinned(7, &rest[0][0], &cache); });
  EXPECT_EQ(still.At(32, 16), kYellow);
  EXPECT_EQ(still.At(16, 32), kBlack);
}

TEST_F(SkinningGpu, MorphAtHalfWeightDrawsHalfwayBetweenBaseAndTarget) {
  // The target's upper half is 0.5 further right: at weight 0.5 it is drawn
  // 0.25 right of the base.
  Create(Model(-0.25f, 0.25f), 10);
  Create(Model(0.25f, 0.75f), 11);
  const float weights[2] = {0.5f, 0.5f};
  const int32_t targets[1] = {11};
  const Image image = Frame([&] { zorxModelDrawMorph(10, weights, targets, 1); });
  ASSERT_EQ(image.width, 64u);
  // Upper half spans x -0.25..0.25 at the base, 0.25..0.75 at the target,
  // 0..0.5 halfway: pixels 32..48.
  EXPECT_EQ(image.At(40, 16), kYellow) << "halfway";
  EXPECT_EQ(image.At(26, 16), kBlack) << "not the base's left part";
  EXPECT_EQ(image.At(54, 16), kBlack) << "not the target's right part";
  EXPECT_EQ(image.At(32, 48), kYellow) << "the lower half is the same in both";
}

}  // namespace
