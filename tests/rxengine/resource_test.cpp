#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/rxplatform.h"
#include "command/rxenginecommands.h"
#include "ddsbuilder.h"
#include "device/rxdevice.h"
#include "file/rxfilesystem.h"
#include "renderer/rxrenderer.h"
#include "resource/rxbuffer.h"
#include "resource/rxconstantbuffer.h"
#include "texture/rxrendertargetset.h"
#include "vertex/rxvertexbuffer.h"
#include "tempdir.h"
#include "texture/rxtexture.h"

namespace {

// A null device that is the process's current device, and a command list.
class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rxSetDeviceBackend(gpu::Backend::Null);
    rxWindowParams p;
    p.width = 64;
    p.height = 32;
    ASSERT_EQ(dev.Create(nullptr, p), kRxOk);
    ASSERT_EQ(rxDeviceD3D11::Current(), &dev);
    list = pool.AcquireList();
  }
  void TearDown() override { pool.Reset(); }
  // Executes what was recorded, in order.
  void Execute() {
    for (auto* n = list->FirstRun(); n; n = list->NextRun(n))
      for (rxDrawCommand* c = n->command; c; c = c->next) c->Execute();
    dev.Gpu()->finish();
  }
  std::vector<std::string> Log(const char* prefix) {
    dev.Gpu()->finish();
    std::vector<std::string> out;
    for (const std::string& l : dev.Gpu()->null()->log())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  rxDeviceD3D11 dev;
  rxCommandListPool pool{64 * 1024};
  rxCommandList* list = nullptr;
};

TEST_F(ResourceTest, HandlesRefuseASecondObjectAndStayEmptyAfterAFailure) {
  rxTextureHandle tex;
  ASSERT_EQ(tex.Create(16, 8, 19, 1, 0, 4, false), kRxOk);
  rxTexture* first = tex.Texture();
  EXPECT_EQ(tex.Create(16, 8, 19, 1, 0, 4, false), kRxFail);
  EXPECT_EQ(tex.CreateDepthStencil(16, 8, 29, 1, 0, 4, false), kRxFail);
  EXPECT_EQ(tex.Texture(), first);  // the old texture stays
  tex.Release();
  EXPECT_EQ(tex.Texture(), nullptr);

  struct Case {
    const char* name;
    uint32_t format, samples;
    bool depth;
  } failing[] = {
      {"format without a device equivalent", 5, 1, false},
      {"depth format outside the depth table", 19, 1, true},
      {"unsupported sample count", 19, 3, false},
  };
  for (const Case& c : failing) {
    rxTextureHandle h;
    rxResult r = c.depth ? h.CreateDepthStencil(8, 8, c.format, c.samples, 0, 4, false)
                         : h.Create(8, 8, c.format, c.samples, 0, 4, false);
    EXPECT_EQ(r, kRxFail) << c.name;
    EXPECT_EQ(h.Texture(), nullptr) << c.name;
  }
  rxTextureHandle failed;
  dev.Gpu()->null()->failCreations(1);
  EXPECT_EQ(failed.Create(8, 8, 19, 1, 0, 4, false), kRxFail);
  EXPECT_EQ(failed.Texture(), nullptr);

  rxConstantBufferHandle cb;
  EXPECT_EQ(cb.Create(1), kRxFail);
  EXPECT_EQ(cb.Create(16), kRxOk);
  EXPECT_EQ(cb.Create(16), kRxFail);
  EXPECT_EQ(cb.Size(), 16u);

  rxBuffer b;
  EXPECT_EQ(b.Create(nullptr, 64, 1, kRxBindVertex), kRxOk);
  EXPECT_EQ(b.Create(nullptr, 64, 1, kRxBindVertex), kRxFail);
  rxBuffer structured;
  EXPECT_EQ(structured.Create(nullptr, 64, 1, kRxBindStructuredRead), kRxFail);  // needs CreateStructured
  EXPECT_EQ(structured.GpuBuffer(), nullptr);
  EXPECT_EQ(structured.CreateStructured(nullptr, 16, 4, 1, kRxBindRawRead), kRxFail);  // not structured
  EXPECT_EQ(structured.CreateStructured(nullptr, 16, 4, 1, kRxBindStructuredRead), kRxOk);
  EXPECT_EQ(structured.ByteSize(), 64u);
}

TEST_F(ResourceTest, BufferUsageBindAndViews) {
  for (uint32_t usage : {0u, 1u, 2u, 5u}) EXPECT_EQ(rxToDeviceUsage(usage), gpu::Usage::Default) << usage;
  EXPECT_EQ(rxToDeviceUsage(3), gpu::Usage::Dynamic);
  EXPECT_EQ(rxToDeviceBind(0x43),
            gpu::BindVertex | gpu::BindIndex | gpu::BindShaderResource | gpu::BindUnorderedAccess);
  EXPECT_EQ(rxToDeviceBind(0x04), uint32_t(gpu::BindShaderResource));

  rxGpuBuffer raw;
  ASSERT_EQ(raw.Create(nullptr, 1024, 2, kRxBindRawRead), kRxOk);
  EXPECT_TRUE(raw.ShaderView());
  EXPECT_FALSE(raw.UnorderedView());
  EXPECT_EQ(dev.Gpu()->bufferDesc(raw.Buffer())->kind, gpu::BufferKind::Raw);

  rxGpuBuffer both;  // readable and writable: only the shader-readable view
  ASSERT_EQ(both.CreateStructured(nullptr, 16, 8, 2, kRxBindStructuredRead | kRxBindStructuredWrite), kRxOk);
  EXPECT_TRUE(both.ShaderView());
  EXPECT_FALSE(both.UnorderedView());
  EXPECT_EQ(dev.Gpu()->bufferDesc(both.Buffer())->stride, 16u);

  rxGpuBuffer writable;
  ASSERT_EQ(writable.CreateStructured(nullptr, 4, 8, 2, kRxBindStructuredWrite), kRxOk);
  EXPECT_FALSE(writable.ShaderView());
  EXPECT_TRUE(writable.UnorderedView());
}

TEST_F(ResourceTest, DeferredAndImmediateBufferUpdates) {
  rxBuffer b;
  ASSERT_EQ(b.Create(nullptr, 16, 1, kRxBindVertex), kRxOk);
  auto* p = static_cast<uint8_t*>(b.MapDeferred(list, 7));
  ASSERT_NE(p, nullptr);
  std::memset(p, 0x5A, 16);
  b.Unmap(0);  // nothing recorded for 0 bytes
  EXPECT_EQ(list->NodeCount(), 0u);
  b.Unmap(12);
  EXPECT_FALSE(b.Mapped());
  ASSERT_EQ(list->NodeCount(), 1u);
  EXPECT_STREQ(list->FirstRun()->command->GetName(), "UpdateBuffer");
  EXPECT_EQ(list->FirstRun()->command->key, 7u);
  Execute();
  auto* back = static_cast<uint8_t*>(b.GpuBuffer()->Readback());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back[11], 0x5A);
  EXPECT_EQ(back[12], 0);

  void* out = nullptr;
  std::memset(b.MapImmediate(&out), 0x33, 16);
  EXPECT_NE(out, nullptr);
  b.UnmapAll();
  EXPECT_EQ(static_cast<uint8_t*>(b.GpuBuffer()->Readback())[15], 0x33);

  rxBuffer frozen;  // usage 0 cannot be updated
  ASSERT_EQ(frozen.Create(nullptr, 16, 0, kRxBindVertex), kRxOk);
  std::memset(frozen.MapImmediate(nullptr), 0x44, 16);
  frozen.UnmapAll();
  EXPECT_EQ(static_cast<uint8_t*>(frozen.GpuBuffer()->Readback())[0], 0);

  rxBuffer empty;  // no GPU buffer: no memory taken, nothing recorded
  EXPECT_EQ(empty.MapDeferred(list, 1), nullptr);
  empty.Unmap(16);
  EXPECT_EQ(list->NodeCount(), 1u);
}

TEST_F(ResourceTest, VertexBuffersCountVerticesAndBoxTheirPositionsFromTheOrigin) {
  rxVertexLayout layout;
  layout.AddElement(34, 12);  // texture coordinate: two floats
  layout.AddElement(1, 4);    // position: three floats, at offset 8
  const float initial[2][5] = {{0, 0, 1, 1, 1}, {0, 0, 2, 2, 2}};
  rxVertexBuffer vb(layout);
  ASSERT_EQ(vb.Create(initial, sizeof initial, 1, kRxBindVertex, true), kRxOk);
  EXPECT_EQ(vb.Stride(), 20u);
  EXPECT_EQ(vb.VertexCount(), 2u);
  EXPECT_EQ(vb.Create(initial, sizeof initial, 1, kRxBindVertex, true), kRxFail);
  const rxStreamBinding* position = vb.Streams().Find(1);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->offset, 8u);
  EXPECT_EQ(position->stride, 20u);

  struct Case {
    const char* name;
    bool deferred;
  } cases[] = {{"deferred", true}, {"immediate", false}};
  for (const Case& c : cases) {
    // One vertex away from the origin: the box still holds the origin.
    const float moved[5] = {0, 0, 3, 4, 5};
    void* p = c.deferred ? vb.MapDeferred(list, 0) : vb.MapImmediate(nullptr);
    ASSERT_NE(p, nullptr) << c.name;
    std::memcpy(p, moved, sizeof moved);
    vb.Unmap(sizeof moved);
    EXPECT_EQ(vb.VertexCount(), 1u) << c.name;
    EXPECT_EQ(vb.BoxMin()[0], 0.0f) << c.name;
    EXPECT_EQ(vb.BoxMax()[2], 5.0f) << c.name;
    float copy[5];
    std::memcpy(copy, vb.CpuCopy(), sizeof copy);
    EXPECT_EQ(copy[4], 5.0f) << c.name;
    vb.Unmap(0);
  }
  rxVertexBuffer empty{rxVertexLayout{}};
  EXPECT_EQ(empty.Create(initial, sizeof initial, 1, kRxBindVertex, false), kRxFail);
}

TEST_F(ResourceTest, ConstantBufferHandleRecordsUpdatesAndBindsOnlyOnceUpdated) {
  rxConstantBufferHandle h;
  ASSERT_EQ(h.Create(4), kRxOk);
  rxDeviceShader vs;
  vs.masks[rxDeviceShader::kConstantBuffers] = 1u << 3;
  dev.SetShaders(&vs, nullptr);
  rxBindConstantBuffer(&dev, 7, 3, h.Buffer());
  EXPECT_TRUE(Log("setConstantBuffer").empty());  // never received data

  auto* p = static_cast<uint8_t*>(h.MapDeferred(list, 2));
  ASSERT_NE(p, nullptr);
  std::memset(p, 9, 4);
  h.Unmap();
  Execute();
  EXPECT_TRUE(h.Buffer()->HasData());
  rxBindConstantBuffer(&dev, 7, 3, h.Buffer());
  EXPECT_EQ(Log("setConstantBuffer").size(), 1u);  // the vertex stage only reads slot 3
  EXPECT_EQ(static_cast<uint8_t*>(h.Buffer()->Readback())[3], 9);
}

TEST_F(ResourceTest, RenderTargetSetsKeepOneSizeAndLowerTheColourCount) {
  rxTextureHandle a, b, c, small, depth;
  for (rxTextureHandle* h : {&a, &b, &c}) ASSERT_EQ(h->Create(16, 8, 19, 1, 0, 4, false), kRxOk);
  ASSERT_EQ(small.Create(8, 8, 19, 1, 0, 4, false), kRxOk);
  ASSERT_EQ(depth.CreateDepthStencil(16, 8, 29, 1, 0, 4, false), kRxOk);
  rxHolder<rxRenderTargetSet> holder{new rxRenderTargetSet};
  rxRenderTargetSet& set = *holder.object;

  rxSetRenderTarget(&holder, 0, &a);  // the first target gives the size
  EXPECT_EQ(set.width, 16u);
  EXPECT_EQ(set.height, 8u);
  rxSetRenderTarget(&holder, 1, &small);  // another size: nothing happens
  EXPECT_EQ(set.colourTargets[1], nullptr);
  EXPECT_EQ(set.colourCount, 1u);
  rxSetRenderTarget(&holder, 1, &b);
  rxSetRenderTarget(&holder, 2, &c);
  rxSetRenderTarget(&holder, rxRenderTargetSet::kDepthSlot, &depth);
  EXPECT_EQ(set.colourCount, 3u);  // the depth slot does not count

  rxSetRenderTarget(&holder, 1, nullptr);  // a hole below the top keeps the count
  EXPECT_EQ(set.colourCount, 3u);
  rxSetRenderTarget(&holder, 2, nullptr);  // lowered past the hole
  EXPECT_EQ(set.colourCount, 1u);
  rxSetRenderTarget(&holder, 0, nullptr);
  EXPECT_EQ(set.colourCount, 0u);
  EXPECT_EQ(set.width, 16u);  // the depth target still holds the size
  rxSetRenderTarget(&holder, rxRenderTargetSet::kDepthSlot, nullptr);
  EXPECT_EQ(set.width, 0u);
  EXPECT_EQ(set.height, 0u);
  rxSetRenderTarget(&holder, 0, &small);  // an empty set takes any size
  EXPECT_EQ(set.width, 8u);
  EXPECT_FALSE(set.SetTarget(8, nullptr));
  delete holder.object;
}

TEST_F(ResourceTest, DepthTargetsAndSampleCountRequests) {
  rxTextureHandle h;
  ASSERT_EQ(h.CreateDepthStencil(16, 8, 29, 1, 0, 4, false), kRxOk);
  rxTexture& t = *h.Texture();
  EXPECT_EQ(dev.Gpu()->textureDesc(t.Resource())->format, gpu::Format::D32F);
  EXPECT_TRUE(t.DepthView());
  EXPECT_TRUE(t.ShaderView());
  EXPECT_FALSE(t.TargetView());

  EXPECT_EQ(t.SampleCount(), 1u);
  EXPECT_EQ(t.Recreate(4), kRxOk);  // what the queued request runs
  EXPECT_EQ(t.SampleCount(), 4u);
  EXPECT_EQ(dev.Gpu()->textureDesc(t.Resource())->samples, 4u);
  EXPECT_TRUE(t.DepthView());  // still a depth target

  t.Reset();
  EXPECT_EQ(t.GetKind(), 0u);
  EXPECT_EQ(t.BindFlags(), 0xFFFFFFFFu);
  EXPECT_EQ(t.SampleCount(), 1u);
  EXPECT_FALSE(t.Resource());
}

TEST_F(ResourceTest, SampleCountRequestsRecreateTargetsAtTheFrameSwap) {
  rxTextureHandle colour, depth;  // outlive the renderer: released at once
  ASSERT_EQ(colour.Create(16, 8, 19, 1, 0, 4, false), kRxOk);
  ASSERT_EQ(depth.CreateDepthStencil(16, 8, 15, 1, 0, 0, false), kRxOk);
  {
    rxRenderer renderer(&dev, 64 * 1024);  // not started: the swap runs here
    colour.RequestSampleCount(1);          // the current count: nothing queued
    depth.RequestSampleCount(4);
    ASSERT_TRUE(renderer.TrySwap());
  }
  EXPECT_EQ(colour.Texture()->SampleCount(), 1u);
  EXPECT_EQ(depth.Texture()->SampleCount(), 4u);
  EXPECT_EQ(dev.Gpu()->textureDesc(depth.Texture()->Resource())->samples, 4u);
  EXPECT_TRUE(depth.Texture()->DepthView());  // re-created as a depth target
}

TEST_F(ResourceTest, LockingATextureRecordsItsWholeContents) {
  struct Case {
    const char* name;
    bool keepCopy;
  } cases[] = {{"list memory", false}, {"the CPU copy", true}};
  for (const Case& c : cases) {
    rxTextureHandle h;
    ASSERT_EQ(h.Create(4, 2, 19, 1, 0, 4, c.keepCopy), kRxOk) << c.name;
    void* out = nullptr;
    auto* p = static_cast<uint8_t*>(h.Lock(list, 0, &out));
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(out, p);
    EXPECT_TRUE(h.Locked());
    EXPECT_EQ(p == h.Texture()->CpuCopy(), c.keepCopy) << c.name;
    for (int i = 0; i < 32; ++i) p[i] = uint8_t(i);
    Execute();
    pool.Reset();
    list = pool.AcquireList();
    h.Unlock();
    EXPECT_FALSE(h.Locked());
    gpu::Image img;
    ASSERT_TRUE(dev.Gpu()->readTexture(h.Texture()->Resource(), 0, img));
    EXPECT_EQ(img.pixels[31], 31) << c.name;
  }
}

TEST_F(ResourceTest, BlockCompressedUploadsCountRowsInBlocksAndStayInBounds) {
  // 8x6 BC1: two block rows of 16 bytes on the device. The lock hands out
  // height x (bits x width / 8) = 24 bytes, less than the 32 the device
  // holds: only whole block rows present in the data are copied.
  const uint8_t level[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  std::vector<uint8_t> pixels(level, level + 16);
  pixels.resize(32, 0);
  rxImageDesc image;
  image.kind = 2;
  image.width = 8;
  image.height = 6;
  image.format = 49;  // BC1
  image.pixels = pixels.data();
  image.byteSize = pixels.size();
  rxTextureHandle h;
  ASSERT_EQ(h.CreateFromImage(image, 3, 4, false, 0), kRxOk);
  EXPECT_EQ(h.Texture()->ByteSize(), 24u);
  std::vector<uint8_t> data(24, 0xEE);
  EXPECT_EQ(dev.UpdateTexture(h.Texture(), data.data(), uint32_t(data.size())), kRxOk);
  gpu::Image img;
  ASSERT_TRUE(dev.Gpu()->readTexture(h.Texture()->Resource(), 0, img));
  ASSERT_EQ(img.pixels.size(), 32u);
  EXPECT_EQ(img.pixels[15], 0xEE);  // first block row copied
  EXPECT_EQ(img.pixels[16], 0);     // second one not present in the data

  // The exact device size goes in one piece.
  std::vector<uint8_t> full(32, 0x77);
  EXPECT_EQ(dev.UpdateTexture(h.Texture(), full.data(), 32), kRxOk);
  ASSERT_TRUE(dev.Gpu()->readTexture(h.Texture()->Resource(), 0, img));
  EXPECT_EQ(img.pixels[31], 0x77);
}

TEST_F(ResourceTest, ImagesDropLevelsAboveTheLimitAndCubesAreSixFaces) {
  // 16x16 RGBA8 with 3 levels, skip 1: the 16x16 level is dropped.
  std::vector<uint8_t> pixels(16 * 16 * 4 + 8 * 8 * 4 + 4 * 4 * 4, 0);
  pixels[16 * 16 * 4] = 0xAB;  // first texel of level 1
  rxImageDesc image;
  image.kind = 2;
  image.width = image.height = 16;
  image.mipCount = 3;
  image.format = 19;
  image.pixels = pixels.data();
  image.byteSize = pixels.size();
  rxTextureHandle h;
  ASSERT_EQ(h.CreateFromImage(image, 1, 4, true, 1), kRxOk);
  EXPECT_EQ(h.Texture()->Width(), 8u);
  EXPECT_EQ(h.Texture()->MipLevels(), 2u);
  EXPECT_EQ(h.Texture()->Name(), "MEMORY");
  EXPECT_EQ(h.Texture()->CpuCopy()[0], 0xAB);

  image.byteSize = pixels.size() - 1;  // data too short for the levels
  rxTextureHandle shortData;
  EXPECT_EQ(shortData.CreateFromImage(image, 1, 4, false, 0), kRxFail);
  EXPECT_EQ(shortData.Texture(), nullptr);

  std::vector<uint8_t> faces(6 * 4 * 4 * 4, 1);
  rxImageDesc cube;
  cube.kind = 5;
  cube.width = cube.height = 4;
  cube.format = 19;
  cube.pixels = faces.data();
  cube.byteSize = faces.size();
  rxTextureHandle c;
  ASSERT_EQ(c.CreateFromImage(cube, 1, 4, false, 0), kRxOk);
  EXPECT_EQ(c.Texture()->GetKind(), uint32_t(rxTexture::kCube));
  EXPECT_EQ(c.Texture()->ByteSize(), 6u * 4 * 4 * 4);
  void* p = c.Lock(list, 0);
  ASSERT_NE(p, nullptr);
  auto* lock = static_cast<rxDrawCommand_LockTexture*>(list->FirstRun()->command);
  EXPECT_EQ(lock->bytes, 6u * 4 * 4 * 4);
}

TEST_F(ResourceTest, TexturesLoadFromDdsFilesAndMemory) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  rxPlatformStart(rxPlatformParams());
  ASSERT_TRUE(rxAddPathAlias("T:", dir.Path().c_str()));
  DdsBuilder bc1;
  bc1.width = bc1.height = 256;
  bc1.mipCount = 9;
  bc1.fourCC = "DXT1";
  bc1.blockBytes = 8;
  const std::vector<uint8_t> bytes = bc1.Build();
  std::ofstream(dir / "bc1.dds", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  struct Case {
    const char* path;
    uint32_t skip;
    rxResult want;
    uint32_t width, mips;
  } cases[] = {
      {"T:/bc1.dds", 0, kRxOk, 256, 9},
      {"T:/bc1.dds", 2, kRxOk, 64, 7},  // the two largest levels dropped
      {"T:/missing.dds", 0, kRxFail, 0, 0},
  };
  for (const Case& c : cases) {
    rxTextureHandle h;
    EXPECT_EQ(h.LoadFromFile(c.path, 1, 4, false, c.skip), c.want) << c.path;
    if (c.want != kRxOk) {
      EXPECT_EQ(h.Texture(), nullptr);
      continue;
    }
    EXPECT_EQ(h.Texture()->Width(), c.width) << c.skip;
    EXPECT_EQ(h.Texture()->MipLevels(), c.mips) << c.skip;
    EXPECT_EQ(h.Texture()->Format(), 49u);  // BC1
    EXPECT_NE(h.Texture()->Name().find("bc1.dds"), std::string::npos);
    EXPECT_TRUE(h.Texture()->ShaderView());
  }
  rxPlatformStop();

  DdsBuilder yuy2;
  yuy2.fourCC = "YUY2";
  yuy2.bytesPerPixel = 2;
  const std::vector<uint8_t> refused = yuy2.Build();
  rxTextureHandle h;
  EXPECT_EQ(h.LoadFromMemory(refused.data(), refused.size(), 1, 4, false, 0), kRxFail);
  EXPECT_EQ(h.Texture(), nullptr);
  DdsBuilder rgba;
  const std::vector<uint8_t> plain = rgba.Build();
  ASSERT_EQ(h.LoadFromMemory(plain.data(), plain.size(), 1, 4, true, 0), kRxOk);
  EXPECT_EQ(h.Texture()->Name(), "MEMORY");
  ASSERT_NE(h.Texture()->CpuCopy(), nullptr);
  EXPECT_EQ(std::memcmp(h.Texture()->CpuCopy(), plain.data() + 128, 64), 0);  // level 0 behind the header
}

}  // namespace
