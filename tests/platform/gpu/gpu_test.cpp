#include "gpu/gpu.h"
#include "gpu/gpublocks.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <tuple>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace gpu;

std::unique_ptr<Device> makeDevice(Backend b, uint32_t w = 64, uint32_t h = 32, void* window = nullptr) {
  DeviceDesc d;
  d.backend = b;
  d.width = w;
  d.height = h;
  d.window = window;
  std::string err;
  auto dev = Device::create(d, &err);
  EXPECT_TRUE(dev) << err;
  return dev;
}

ViewHandle rtvOf(Device& dev, TextureHandle t) {
  ViewDesc v;
  v.kind = ViewKind::RenderTarget;
  v.texture = t;
  return dev.createView(v);
}

uint32_t pixel(const Image& img, uint32_t x, uint32_t y) {
  const uint8_t* p = &img.pixels[size_t(y) * img.rowPitch + x * 4];
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Clear, present and capture: the common path of every back end.
void clearPresentCapture(Device& dev) {
  ViewHandle rtv = rtvOf(dev, dev.backBuffer());
  ASSERT_TRUE(rtv);
  const float colour[4] = {1.0f, 0.5f, 0.0f, 1.0f};
  dev.clearRenderTarget(rtv, colour);
  dev.present(0);
  Image img;
  ASSERT_TRUE(dev.readTexture(dev.backBuffer(), 0, img));
  EXPECT_EQ(img.width, dev.width());
  EXPECT_EQ(img.height, dev.height());
  EXPECT_EQ(pixel(img, 0, 0), 0xFF8000FFu);
  EXPECT_EQ(pixel(img, img.width - 1, img.height - 1), 0xFF8000FFu);
  dev.destroy(rtv);
}

TEST(NullDevice, ClearPresentCaptureAndLog) {
  auto dev = makeDevice(Backend::Null);
  ASSERT_TRUE(dev);
  dev->null()->clearLog();
  clearPresentCapture(*dev);
  auto log = dev->null()->log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].rfind("clearRenderTarget", 0), 0u);
  EXPECT_EQ(log[1], "present 0");
  EXPECT_EQ(log[2].rfind("destroy view", 0), 0u);
}

// With filling off, clears, draws and texture copies leave the targets as
// they were while uploads still land; on again, a clear fills.
TEST(NullDevice, FillingOffDropsClearsAndCopiesButNotUploads) {
  auto dev = makeDevice(Backend::Null);
  ASSERT_TRUE(dev);
  TextureDesc td;
  td.width = 4;
  td.height = 4;
  td.bind = BindRenderTarget | BindShaderResource;
  TextureHandle a = dev->createTexture(td), b = dev->createTexture(td);
  ViewHandle rtv = rtvOf(*dev, a);
  ASSERT_TRUE(rtv);
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  dev->clearRenderTarget(rtv, grey);
  EXPECT_TRUE(dev->filling());
  dev->setFilling(false);
  EXPECT_FALSE(dev->filling());
  dev->clearRenderTarget(rtv, red);
  dev->clearRect(rtv, Rect{0, 0, 2, 2}, red);
  dev->copyTexture(a, b);
  Image img;
  ASSERT_TRUE(dev->readTexture(a, 0, img));
  EXPECT_EQ(pixel(img, 0, 0), 0x808080FFu);
  EXPECT_EQ(pixel(img, 3, 3), 0x808080FFu);
  std::vector<uint8_t> texels(4 * 4 * 4, 0);  // opaque blue
  for (size_t i = 2; i < texels.size(); i += 4) texels[i] = 0xFF, texels[i + 1] = 0xFF;
  dev->updateTexture(a, 0, nullptr, texels.data(), 16, 0);
  ASSERT_TRUE(dev->readTexture(a, 0, img));
  EXPECT_EQ(pixel(img, 1, 1), 0x0000FFFFu) << "the upload lands";
  dev->setFilling(true);
  dev->clearRenderTarget(rtv, red);
  ASSERT_TRUE(dev->readTexture(a, 0, img));
  EXPECT_EQ(pixel(img, 2, 2), 0xFF0000FFu);
  dev->destroy(rtv);
  dev->destroy(a);
  dev->destroy(b);
}

// Clears of part of a target write only the rectangle's pixels, clipped to
// the target; with the log off, nothing more is logged but clears still fill.
TEST(NullDevice, RectangleClearsAndTheLogSwitch) {
  auto dev = makeDevice(Backend::Null);
  ASSERT_TRUE(dev);
  TextureDesc td;
  td.width = 8;
  td.height = 6;
  td.bind = BindRenderTarget | BindShaderResource;
  TextureHandle t = dev->createTexture(td);
  ViewHandle rtv = rtvOf(*dev, t);
  ASSERT_TRUE(rtv);
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  dev->clearRenderTarget(rtv, grey);
  dev->clearRect(rtv, Rect{2, 1, 5, 4}, red);
  dev->null()->setLogging(false);
  const size_t logged = dev->null()->log().size();
  dev->clearRect(rtv, Rect{6, 4, 20, 20}, blue);  // clipped to the corner
  dev->clearRect(rtv, Rect{3, 3, 3, 5}, blue);    // empty
  EXPECT_EQ(dev->null()->log().size(), logged);
  dev->null()->setLogging(true);
  Image img;
  ASSERT_TRUE(dev->readTexture(t, 0, img));
  for (uint32_t y = 0; y < 6; ++y) {
    for (uint32_t x = 0; x < 8; ++x) {
      uint32_t want = 0x808080FFu;
      if (x >= 2 && x < 5 && y >= 1 && y < 4) want = 0xFF0000FFu;
      if (x >= 6 && y >= 4) want = 0x0000FFFFu;
      EXPECT_EQ(pixel(img, x, y), want) << x << "," << y;
    }
  }
  dev->destroy(rtv);
  dev->destroy(t);
}

// A whole clear to the colour the target was last cleared to still leaves
// every pixel that colour when something wrote into the target between the
// two clears.
TEST(NullDevice, ASecondWholeClearCoversWhatWasWrittenSinceTheFirst) {
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  const struct {
    const char* name;
    void (*between)(Device& dev, TextureHandle t, ViewHandle rtv, const float* red);
  } rows[] = {
      {"nothing", [](Device&, TextureHandle, ViewHandle, const float*) {}},
      {"a rectangle clear",
       [](Device& dev, TextureHandle, ViewHandle rtv, const float* red) {
         dev.clearRect(rtv, Rect{1, 1, 3, 3}, red);
       }},
      {"a whole clear to another colour",
       [](Device& dev, TextureHandle, ViewHandle rtv, const float* red) { dev.clearRenderTarget(rtv, red); }},
      {"an update",
       [](Device& dev, TextureHandle t, ViewHandle, const float*) {
         const std::vector<uint8_t> white(8 * 6 * 4, 0xFF);
         dev.updateTexture(t, 0, nullptr, white.data(), 8 * 4, 0);
       }},
      {"a copy",
       [](Device& dev, TextureHandle t, ViewHandle, const float* red) {
         TextureDesc td;
         td.width = 8;
         td.height = 6;
         td.bind = BindRenderTarget | BindShaderResource;
         TextureHandle source = dev.createTexture(td);
         ViewHandle sourceRtv = rtvOf(dev, source);
         dev.clearRenderTarget(sourceRtv, red);
         dev.copyTexture(t, source);
         dev.destroy(sourceRtv);
         dev.destroy(source);
       }},
  };
  for (const auto& row : rows) {
    auto dev = makeDevice(Backend::Null);
    ASSERT_TRUE(dev);
    TextureDesc td;
    td.width = 8;
    td.height = 6;
    td.bind = BindRenderTarget | BindShaderResource;
    TextureHandle t = dev->createTexture(td);
    ViewHandle rtv = rtvOf(*dev, t);
    ASSERT_TRUE(rtv);
    dev->clearRenderTarget(rtv, grey);
    row.between(*dev, t, rtv, red);
    dev->clearRenderTarget(rtv, grey);
    Image img;
    ASSERT_TRUE(dev->readTexture(t, 0, img)) << row.name;
    int others = 0;
    for (uint32_t y = 0; y < 6; ++y)
      for (uint32_t x = 0; x < 8; ++x) others += pixel(img, x, y) != 0x808080FFu;
    EXPECT_EQ(others, 0) << row.name;
    dev->destroy(rtv);
    dev->destroy(t);
  }
}

// What a whole clear leaves is what every later reader of the target sees:
// a capture, a copy, the pixels around a rectangle clear; and a clear of one slice of an array leaves the others.
TEST(NullDevice, AWholeClearReadsBackThroughEveryPath) {
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  constexpr uint32_t kGrey = 0x808080FFu, kRed = 0xFF0000FFu, kZero = 0;
  TextureDesc td;
  td.width = 8;
  td.height = 6;
  td.arraySize = 2;
  td.bind = BindRenderTarget | BindShaderResource;
  const struct {
    const char* name;
    uint32_t sub;  // the subresource read back
    // Runs after slice 0 was cleared grey; returns the texture to read.
    TextureHandle (*after)(Device& dev, TextureHandle t, const TextureDesc& td, const float* red);
    uint32_t (*want)(uint32_t x, uint32_t y);
  } rows[] = {
      {"a capture", 0, [](Device&, TextureHandle t, const TextureDesc&, const float*) { return t; },
       [](uint32_t, uint32_t) { return kGrey; }},
      {"the slice not cleared", 1, [](Device&, TextureHandle t, const TextureDesc&, const float*) { return t; },
       [](uint32_t, uint32_t) { return kZero; }},
      {"a copy", 0,
       [](Device& dev, TextureHandle t, const TextureDesc& td, const float*) {
         TextureHandle copy = dev.createTexture(td);
         dev.copyTexture(copy, t);
         return copy;
       },
       [](uint32_t, uint32_t) { return kGrey; }},
      {"a rectangle clear", 0,
       [](Device& dev, TextureHandle t, const TextureDesc&, const float* red) {
         ViewDesc v;
         v.kind = ViewKind::RenderTarget;
         v.texture = t;
         v.sliceCount = 1;
         dev.clearRect(dev.createView(v), Rect{1, 1, 3, 3}, red);
         return t;
       },
       [](uint32_t x, uint32_t y) { return x >= 1 && x < 3 && y >= 1 && y < 3 ? kRed : kGrey; }},
  };
  for (const auto& row : rows) {
    auto dev = makeDevice(Backend::Null);
    ASSERT_TRUE(dev);
    TextureHandle t = dev->createTexture(td);
    ViewDesc v;
    v.kind = ViewKind::RenderTarget;
    v.texture = t;
    v.sliceCount = 1;
    ViewHandle rtv = dev->createView(v);
    ASSERT_TRUE(rtv);
    dev->clearRenderTarget(rtv, grey);
    TextureHandle read = row.after(*dev, t, td, red);
    Image img;
    ASSERT_TRUE(dev->readTexture(read, row.sub, img)) << row.name;
    int wrong = 0;
    for (uint32_t y = 0; y < 6; ++y)
      for (uint32_t x = 0; x < 8; ++x) wrong += pixel(img, x, y) != row.want(x, y);
    EXPECT_EQ(wrong, 0) << row.name;
  }
}

TEST(NullDevice, CreationFailuresGiveEmptyHandles) {
  auto dev = makeDevice(Backend::Null);
  ASSERT_TRUE(dev);
  TextureDesc bad;
  bad.width = 0;
  EXPECT_FALSE(dev->createTexture(bad));
  // Beyond a device's largest side (a setting of 100000 x 100000, or a
  // damaged header) the texture is refused instead of allocated; the largest
  // side is taken.
  for (const auto& [width, height, made] :
       {std::tuple{16384u, 1u, true}, {16385u, 1u, false}, {1u, 100000u, false}, {4294967295u, 4294967295u, false}}) {
    TextureDesc sized;
    sized.width = width;
    sized.height = height;
    EXPECT_EQ(bool(dev->createTexture(sized)), made) << width << " x " << height;
  }
  EXPECT_FALSE(dev->createBuffer(BufferDesc{}));
  ViewDesc dangling;
  dangling.texture = TextureHandle{999};
  EXPECT_FALSE(dev->createView(dangling));
  dev->null()->failCreations(1);
  EXPECT_FALSE(dev->createSampler(SamplerDesc{}));
  EXPECT_TRUE(dev->createSampler(SamplerDesc{}));
}

TEST(NullDevice, ResizeBuffersKeepsHandleAndChangesSize) {
  auto dev = makeDevice(Backend::Null, 64, 32);
  ASSERT_TRUE(dev);
  TextureHandle bb = dev->backBuffer();
  EXPECT_FALSE(dev->resizeBuffers(0, 10));
  ASSERT_TRUE(dev->resizeBuffers(20, 10));
  EXPECT_EQ(dev->backBuffer(), bb);
  EXPECT_EQ(dev->width(), 20u);
  Image img;
  ASSERT_TRUE(dev->readTexture(bb, 0, img));
  EXPECT_EQ(img.width, 20u);
  EXPECT_EQ(img.height, 10u);
}

TEST(NullDevice, BufferAndTextureDataRoundTrip) {
  auto dev = makeDevice(Backend::Null);
  ASSERT_TRUE(dev);
  BufferDesc bd;
  bd.size = 8;
  const uint8_t init[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  BufferHandle b = dev->createBuffer(bd, init);
  const uint8_t patch[2] = {9, 9};
  dev->updateBuffer(b, 6, patch, 2);
  uint8_t out[8];
  ASSERT_TRUE(dev->readBuffer(b, 0, 8, out));
  EXPECT_EQ(out[5], 6);
  EXPECT_EQ(out[7], 9);
  EXPECT_FALSE(dev->readBuffer(b, 4, 8, out));  // past the end
}

// ---- OpenGL on llvmpipe -------------------------------------------------

TEST(OpenGLGpu, ClearPresentCaptureHeadless) {
  auto dev = makeDevice(Backend::GL);
  ASSERT_TRUE(dev);
  EXPECT_GE(dev->caps().maxSamples, 1u);
  clearPresentCapture(*dev);
}

// Direct3D conventions: row 0 is the top for clip space, viewports and
// scissors; clockwise triangles are front faces.
TEST(OpenGLGpu, KeepsTopLeftOriginAndClockwiseFrontFaces) {
  auto dev = makeDevice(Backend::GL, 32, 32);
  ASSERT_TRUE(dev);
  std::string log;
  ShaderDesc vs;
  vs.stage = Stage::Vertex;
  vs.glsl = R"(#version 450
layout(location = 0) in vec2 pos;
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(pos, 0.5, 1.0); })";
  ShaderDesc ps;
  ps.stage = Stage::Pixel;
  ps.glsl = R"(#version 450
layout(location = 0) out vec4 colour;
layout(std140, binding = 16) uniform Colour { vec4 c; };
void main() { colour = c; })";
  ShaderHandle v = dev->createShader(vs, &log);
  ASSERT_TRUE(v) << log;
  ShaderHandle p = dev->createShader(ps, &log);
  ASSERT_TRUE(p) << log;
  VertexElement el{"POSITION", 0, Format::RG32F, 0, 0};
  InputLayoutHandle il = dev->createInputLayout(&el, 1, v);
  ASSERT_TRUE(il);
  // Two triangles in the top half of clip space (y up): the first clockwise
  // on screen, the second counter-clockwise (culled as a back face).
  const float tris[] = {-1, 1, 0, 1, -1, 0,   // clockwise on screen: top-left quadrant
                        0,  1, 1, 0, 1,  1};  // counter-clockwise: top-right quadrant
  BufferDesc bd;
  bd.size = sizeof(tris);
  bd.bind = BindVertex;
  BufferHandle vb = dev->createBuffer(bd, tris);
  BufferDesc cd;
  cd.size = 16;
  cd.bind = BindConstant;
  const float red[4] = {1, 0, 0, 1};
  BufferHandle cb = dev->createBuffer(cd, red);
  ViewHandle rtv = rtvOf(*dev, dev->backBuffer());
  const float black[4] = {0, 0, 0, 1};
  dev->clearRenderTarget(rtv, black);
  dev->setRenderTargets(1, &rtv, {});
  Viewport vp{0, 0, 32, 32, 0, 1};
  dev->setViewports(1, &vp);
  RasterizerDesc rd;  // cull back faces, clockwise front
  dev->setRasterizerState(dev->createRasterizerState(rd));
  DepthStencilDesc dd;
  dd.depthEnable = false;
  dev->setDepthStencilState(dev->createDepthStencilState(dd), 0);
  dev->setShader(Stage::Vertex, v);
  dev->setShader(Stage::Pixel, p);
  dev->setConstantBuffer(Stage::Pixel, 0, cb);
  dev->setInputLayout(il);
  dev->setVertexBuffer(0, vb, 8, 0);
  dev->setTopology(Topology::TriangleList);
  dev->draw(6, 0);
  // A scissored clear of the bottom-left corner measured from the top.
  const float green[4] = {0, 1, 0, 1};
  dev->clearRect(rtv, Rect{0, 28, 4, 32}, green);
  Image img;
  ASSERT_TRUE(dev->readTexture(dev->backBuffer(), 0, img));
  EXPECT_EQ(pixel(img, 2, 2), 0xFF0000FFu) << "clockwise triangle at the top left";
  EXPECT_EQ(pixel(img, 29, 2), 0x000000FFu) << "counter-clockwise triangle culled";
  EXPECT_EQ(pixel(img, 2, 24), 0x000000FFu) << "nothing in the bottom half";
  EXPECT_EQ(pixel(img, 1, 30), 0x00FF00FFu) << "rectangle clear from the top";
}

// Programs are linked when a draw first binds them: a pixel shader whose
// source does not compile still gets a handle, its draws write nothing, and
// the device goes on drawing with the next shader.
TEST(OpenGLGpu, AShaderThatDoesNotLinkDrawsNothing) {
  auto dev = makeDevice(Backend::GL, 8, 8);
  ASSERT_TRUE(dev);
  ShaderDesc vs;
  vs.stage = Stage::Vertex;
  vs.glsl = R"(#version 450
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? -3.0 : 1.0, 0.5, 1.0); })";
  ShaderDesc broken;
  broken.stage = Stage::Pixel;
  broken.glsl = "#version 450\nlayout(location = 0) out vec4 colour;\nvoid main() { colour = undefinedName; }";
  ShaderDesc red;
  red.stage = Stage::Pixel;
  red.glsl = "#version 450\nlayout(location = 0) out vec4 colour;\nvoid main() { colour = vec4(1, 0, 0, 1); }";
  ShaderHandle v = dev->createShader(vs);
  ShaderHandle pBroken = dev->createShader(broken);
  ShaderHandle pRed = dev->createShader(red);
  ASSERT_TRUE(v && pBroken && pRed);
  ViewHandle rtv = rtvOf(*dev, dev->backBuffer());
  const float black[4] = {0, 0, 0, 1};
  dev->clearRenderTarget(rtv, black);
  dev->setRenderTargets(1, &rtv, {});
  Viewport vp{0, 0, 8, 8, 0, 1};
  dev->setViewports(1, &vp);
  RasterizerDesc rd;
  rd.cull = Cull::None;
  dev->setRasterizerState(dev->createRasterizerState(rd));
  DepthStencilDesc dd;
  dd.depthEnable = false;
  dev->setDepthStencilState(dev->createDepthStencilState(dd), 0);
  dev->setShader(Stage::Vertex, v);
  dev->setTopology(Topology::TriangleList);
  const struct {
    ShaderHandle pixel;
    uint32_t expected;
  } draws[] = {{pBroken, 0x000000FFu}, {pRed, 0xFF0000FFu}};
  for (const auto& d : draws) {
    dev->setShader(Stage::Pixel, d.pixel);
    dev->draw(3, 0);
    Image img;
    ASSERT_TRUE(dev->readTexture(dev->backBuffer(), 0, img));
    EXPECT_EQ(pixel(img, 4, 4), d.expected);
  }
}

TEST(OpenGLGpu, TextureUploadFromOtherThreadsIsMarshalled) {
  auto dev = makeDevice(Backend::GL);
  ASSERT_TRUE(dev);
  TextureDesc td;
  td.width = 4;
  td.height = 2;
  td.format = Format::BGRA8Unorm;
  std::vector<uint8_t> px(4 * 4 * 2);
  for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i);
  SubresourceData sd{px.data(), 16, 32};
  TextureHandle t[4];
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { t[i] = dev->createTexture(td, &sd); });
  for (auto& th : threads) th.join();
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(t[i]);
    Image img;
    ASSERT_TRUE(dev->readTexture(t[i], 0, img));
    EXPECT_EQ(img.pixels, px);
  }
}

TEST(OpenGLGpu, TimestampQueries) {
  auto dev = makeDevice(Backend::GL);
  ASSERT_TRUE(dev);
  QueryHandle dj = dev->createQuery(QueryKind::TimestampDisjoint);
  QueryHandle a = dev->createQuery(QueryKind::Timestamp), b = dev->createQuery(QueryKind::Timestamp);
  dev->begin(dj);
  dev->end(a);
  dev->end(b);
  dev->end(dj);
  TimestampDisjoint d;
  uint64_t ta = 0, tb = 0;
  while (!dev->queryResult(a, &ta, nullptr)) {
  }
  while (!dev->queryResult(b, &tb, nullptr)) {
  }
  ASSERT_TRUE(dev->queryResult(dj, nullptr, &d));
  EXPECT_FALSE(d.disjoint);
  EXPECT_GE(tb, ta);
}

// Block-compressed texels as the software rasterisers keep them: each block
// kind decoded to its plain texels (end points widened, the interpolated
// colours and alphas of both modes, BC1's transparent black).
std::vector<uint8_t> blockIndices2(const uint32_t (&index)[16]) {
  uint32_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= index[i] << (2 * i);
  return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
}
std::vector<uint8_t> blockChannel3(uint8_t a0, uint8_t a1, const uint32_t (&index)[16]) {
  uint64_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= uint64_t(index[i]) << (3 * i);
  std::vector<uint8_t> b = {a0, a1};
  for (int i = 0; i < 6; ++i) b.push_back(uint8_t(bits >> (8 * i)));
  return b;
}
std::vector<uint8_t> blockColour565(uint16_t c0, uint16_t c1, const uint32_t (&index)[16]) {
  std::vector<uint8_t> b = {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8)};
  for (uint8_t x : blockIndices2(index)) b.push_back(x);
  return b;
}

TEST(GpuBlockDecode, EveryBlockKindDecodesToItsPlainTexels) {
  const uint32_t ramp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
  const uint32_t ramp8[16] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0};
  auto concat = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<uint8_t> bc2Alpha(8);
  for (int i = 0; i < 8; ++i) bc2Alpha[i] = uint8_t((2 * i + 1) << 4 | (2 * i));  // texel i: alpha nibble i
  struct Case {
    const char* what;
    Format format;
    std::vector<uint8_t> block;
    // Texels 0 to 3 (and texel 7) of the decoded block, as RGBA.
    uint32_t texels[5];
  } cases[] = {
      {"BC1, four colours (red over blue)",
       Format::BC1Unorm,
       blockColour565(0xF800, 0x001F, ramp),
       {0xFF0000FF, 0x0000FFFF, 0xAA0055FF, 0x5500AAFF, 0x5500AAFF}},
      {"BC1, three colours and transparent black",
       Format::BC1UnormSrgb,
       blockColour565(0x0000, 0x07E0, ramp),
       {0x000000FF, 0x00FF00FF, 0x007F00FF, 0x00000000, 0x00000000}},
      {"BC2, explicit alpha; its colours always four",
       Format::BC2Unorm,
       concat(bc2Alpha, blockColour565(0x0000, 0x07E0, ramp)),
       {0x00000000, 0x00FF0011, 0x00550022, 0x00AA0033, 0x00AA0077}},
      {"BC3, eight alphas",
       Format::BC3Unorm,
       concat(blockChannel3(255, 0, ramp8), blockColour565(0xFFFF, 0xFFFF, ramp)),
       {0xFFFFFFFF, 0xFFFFFF00, 0xFFFFFFDB, 0xFFFFFFB6, 0xFFFFFF24}},
      {"BC3, six alphas, zero and one",
       Format::BC3UnormSrgb,
       concat(blockChannel3(0, 255, ramp8), blockColour565(0xFFFF, 0xFFFF, ramp)),
       {0xFFFFFF00, 0xFFFFFFFF, 0xFFFFFF33, 0xFFFFFF66, 0xFFFFFFFF}},
      {"BC4, red", Format::BC4Unorm, blockChannel3(200, 100, ramp8), {0xC8, 0x64, 0xBA, 0xAB, 0x72}},
      {"BC5, red and green",
       Format::BC5Unorm,
       concat(blockChannel3(200, 100, ramp8), blockChannel3(10, 20, ramp8)),
       {0xC80A, 0x6414, 0xBA0C, 0xAB0E, 0x72FF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Format plain = blockDecodedFormat(c.format);
    ASSERT_NE(plain, Format::Unknown);
    const uint32_t size = formatInfo(plain).blockBytes;
    std::vector<uint8_t> out(16 * size, 0xEE);
    ASSERT_TRUE(decodeBlocks(c.format, c.block.data(), uint32_t(c.block.size()), 4, 4, out.data(), 4 * size));
    const int at[5] = {0, 1, 2, 3, 7};
    for (int k = 0; k < 5; ++k) {
      uint32_t got = 0;
      for (uint32_t b = 0; b < size; ++b) got = got << 8 | out[at[k] * size + b];
      EXPECT_EQ(got, c.texels[k]) << "texel " << at[k];
    }
  }
  EXPECT_EQ(blockDecodedFormat(Format::BC1UnormSrgb), Format::RGBA8UnormSrgb);
  EXPECT_EQ(blockDecodedFormat(Format::BC7Unorm), Format::Unknown);
  EXPECT_EQ(blockDecodedFormat(Format::RGBA8Unorm), Format::Unknown);
  uint8_t none[4] = {};
  EXPECT_FALSE(decodeBlocks(Format::BC7Unorm, none, 16, 4, 4, none, 16));
  // A 2 x 2 level (the last mips) writes its own texels only.
  const std::vector<uint8_t> red = blockColour565(0xF800, 0xF800, ramp);
  std::vector<uint8_t> small(4 * 4 * 4, 0xEE);
  ASSERT_TRUE(decodeBlocks(Format::BC1Unorm, red.data(), 8, 2, 2, small.data(), 16));
  EXPECT_EQ(small[0], 0xFF);
  EXPECT_EQ(small[16 + 4], 0xFF);
  EXPECT_EQ(small[8], 0xEE) << "past the level's width";
  EXPECT_EQ(small[32], 0xEE) << "past the level's height";
}

// The software rasteriser samples a block-compressed texture (kept decoded)
// as the blocks say: two BC1 blocks and a BC3 block read back through a
// pixel shader.
TEST(OpenGLGpu, BlockCompressedTexturesSampleAsTheirBlocks) {
  auto dev = makeDevice(Backend::GL, 8, 4);
  ASSERT_TRUE(dev);
  std::string log;
  ShaderDesc vs;
  vs.stage = Stage::Vertex;
  vs.glsl = R"(#version 450
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.5, 1.0); })";
  ShaderDesc ps;
  ps.stage = Stage::Pixel;
  ps.glsl = R"(#version 450
layout(binding = 16) uniform sampler2D tex;
layout(location = 0) out vec4 colour;
void main() { colour = texelFetch(tex, ivec2(gl_FragCoord.xy), 0); })";
  ShaderHandle v = dev->createShader(vs, &log);
  ASSERT_TRUE(v) << log;
  ShaderHandle p = dev->createShader(ps, &log);
  ASSERT_TRUE(p) << log;
  const uint32_t ramp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
  const uint32_t ramp8[16] = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0};
  ViewHandle rtv = rtvOf(*dev, dev->backBuffer());
  Viewport vp{0, 0, 8, 4, 0, 1};
  DepthStencilDesc dd;
  dd.depthEnable = false;
  RasterizerDesc rd;
  rd.cull = Cull::None;
  auto sample = [&](Format format, const std::vector<uint8_t>& blocks, uint32_t rowPitch, Image& img) {
    TextureDesc td;
    td.width = 8;
    td.height = 4;
    td.format = format;
    SubresourceData sd{blocks.data(), rowPitch, rowPitch};
    TextureHandle t = dev->createTexture(td, &sd);
    ASSERT_TRUE(t);
    ViewDesc view;
    view.texture = t;
    ViewHandle srv = dev->createView(view);
    const float black[4] = {0, 0, 0, 1};
    dev->clearRenderTarget(rtv, black);
    dev->setRenderTargets(1, &rtv, {});
    dev->setViewports(1, &vp);
    dev->setDepthStencilState(dev->createDepthStencilState(dd), 0);
    dev->setRasterizerState(dev->createRasterizerState(rd));
    dev->setShader(Stage::Vertex, v);
    dev->setShader(Stage::Pixel, p);
    dev->setShaderResource(Stage::Pixel, 0, srv);
    dev->setTopology(Topology::TriangleList);
    dev->draw(3, 0);
    ASSERT_TRUE(dev->readTexture(dev->backBuffer(), 0, img));
    EXPECT_FALSE(dev->readTexture(t, 0, img = Image{})) << "a compressed texture reads back as compressed";
    ASSERT_TRUE(dev->readTexture(dev->backBuffer(), 0, img));
  };
  std::vector<uint8_t> bc1 = blockColour565(0xF800, 0x001F, ramp);
  for (uint8_t x : blockColour565(0x0000, 0x07E0, ramp)) bc1.push_back(x);
  Image img;
  ASSERT_NO_FATAL_FAILURE(sample(Format::BC1Unorm, bc1, 16, img));
  EXPECT_EQ(pixel(img, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(pixel(img, 1, 2), 0x0000FFFFu);
  EXPECT_EQ(pixel(img, 2, 3), 0xAA0055FFu);
  EXPECT_EQ(pixel(img, 5, 1), 0x00FF00FFu);
  EXPECT_EQ(pixel(img, 7, 0), 0x00000000u) << "transparent black";
  std::vector<uint8_t> bc3 = blockChannel3(255, 0, ramp8);
  for (uint8_t x : blockColour565(0xFFFF, 0xFFFF, ramp)) bc3.push_back(x);
  const std::vector<uint8_t> right = bc3;
  bc3.insert(bc3.end(), right.begin(), right.end());
  ASSERT_NO_FATAL_FAILURE(sample(Format::BC3Unorm, bc3, 32, img));
  EXPECT_EQ(pixel(img, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(img, 6, 0), 0xFFFFFFDBu);
  EXPECT_EQ(pixel(img, 3, 1), 0xFFFFFF24u);
}

// A block texture kept decoded gets its texels when first used: an update
// or a copy that comes before any draw sees the blocks it was made with.
TEST(OpenGLGpu, ABlockTextureFirstUsedByAnUpdateOrACopyKeepsItsBlocks) {
  auto dev = makeDevice(Backend::GL, 8, 4);
  ASSERT_TRUE(dev);
  std::string log;
  ShaderDesc vs;
  vs.stage = Stage::Vertex;
  vs.glsl = R"(#version 450
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.5, 1.0); })";
  ShaderDesc ps;
  ps.stage = Stage::Pixel;
  ps.glsl = R"(#version 450
layout(binding = 16) uniform sampler2D tex;
layout(location = 0) out vec4 colour;
void main() { colour = texelFetch(tex, ivec2(gl_FragCoord.xy), 0); })";
  ShaderHandle v = dev->createShader(vs, &log);
  ASSERT_TRUE(v) << log;
  ShaderHandle p = dev->createShader(ps, &log);
  ASSERT_TRUE(p) << log;
  ViewHandle rtv = rtvOf(*dev, dev->backBuffer());
  Viewport vp{0, 0, 8, 4, 0, 1};
  DepthStencilDesc dd;
  dd.depthEnable = false;
  RasterizerDesc rd;
  rd.cull = Cull::None;
  auto draw = [&](TextureHandle t, Image& img) {
    ViewDesc view;
    view.texture = t;
    ViewHandle srv = dev->createView(view);
    const float black[4] = {0, 0, 0, 1};
    dev->clearRenderTarget(rtv, black);
    dev->setRenderTargets(1, &rtv, {});
    dev->setViewports(1, &vp);
    dev->setDepthStencilState(dev->createDepthStencilState(dd), 0);
    dev->setRasterizerState(dev->createRasterizerState(rd));
    dev->setShader(Stage::Vertex, v);
    dev->setShader(Stage::Pixel, p);
    dev->setShaderResource(Stage::Pixel, 0, srv);
    dev->setTopology(Topology::TriangleList);
    dev->draw(3, 0);
    ASSERT_TRUE(dev->readTexture(dev->backBuffer(), 0, img));
  };
  const uint32_t ramp[16] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
  const uint32_t flat[16] = {};
  std::vector<uint8_t> blocks = blockColour565(0xF800, 0x001F, ramp);
  for (uint8_t x : blockColour565(0x0000, 0x07E0, ramp)) blocks.push_back(x);
  std::vector<uint8_t> white = blockColour565(0xFFFF, 0xFFFF, flat);
  white.insert(white.end(), white.begin(), white.end());
  TextureDesc td;
  td.width = 8;
  td.height = 4;
  td.format = Format::BC1Unorm;
  auto make = [&](const std::vector<uint8_t>& b) {
    SubresourceData sd{b.data(), 16, 16};
    return dev->createTexture(td, &sd);
  };
  struct Case {
    const char* what;
    bool update;         // else a copy into a texture made with white blocks
    uint32_t colour[4];  // texels (0,0), (1,2), (5,1), (7,0)
  } cases[] = {
      {"the right block replaced before the first draw", true, {0xFF0000FF, 0x0000FFFF, 0x00FF00FF, 0x00FF00FF}},
      {"copied from a texture never drawn", false, {0xFF0000FF, 0x0000FFFF, 0x00FF00FF, 0x00000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextureHandle shown = make(blocks);
    ASSERT_TRUE(shown);
    if (c.update) {
      const std::vector<uint8_t> green = blockColour565(0x07E0, 0x07E0, flat);
      Box box;
      box.left = 4, box.right = 8, box.bottom = 4;
      dev->updateTexture(shown, 0, &box, green.data(), 8, 8);
    } else {
      TextureHandle source = shown;
      shown = make(white);
      ASSERT_TRUE(shown);
      dev->copyTexture(shown, source);
      dev->destroy(source);
    }
    Image img;
    ASSERT_NO_FATAL_FAILURE(draw(shown, img));
    EXPECT_EQ(pixel(img, 0, 0), c.colour[0]);
    EXPECT_EQ(pixel(img, 1, 2), c.colour[1]);
    EXPECT_EQ(pixel(img, 5, 1), c.colour[2]);
    EXPECT_EQ(pixel(img, 7, 0), c.colour[3]);
    dev->destroy(shown);
  }
  // Made and destroyed without a use: nothing to decode, nothing left over.
  TextureHandle unused = make(blocks);
  ASSERT_TRUE(unused);
  dev->destroy(unused);
}

// A pixel shader without an output for a bound colour target leaves that
// target's texels as they were (GL would leave them undefined): a scene's
// second plane keeps what the passes that write only the first left there.
TEST(OpenGLGpu, ATargetThePixelShaderDoesNotWriteKeepsItsTexels) {
  auto dev = makeDevice(Backend::GL, 8, 8);
  ASSERT_TRUE(dev);
  std::string log;
  ShaderDesc vs;
  vs.stage = Stage::Vertex;
  vs.glsl = R"(#version 450
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.5, 1.0); })";
  ShaderDesc first, both;
  first.stage = both.stage = Stage::Pixel;
  first.glsl = R"(#version 450
layout(location = 0) out vec4 colour;
void main() { colour = vec4(1.0, 0.0, 0.0, 1.0); })";
  both.glsl = R"(#version 450
layout(location = 0) out vec4 colour;
layout(location = 1) out vec4 mask;
void main() { colour = vec4(0.0, 0.0, 1.0, 1.0); mask = vec4(0.0, 1.0, 0.0, 1.0); })";
  ShaderHandle v = dev->createShader(vs, &log);
  ASSERT_TRUE(v) << log;
  ShaderHandle pFirst = dev->createShader(first, &log);
  ASSERT_TRUE(pFirst) << log;
  ShaderHandle pBoth = dev->createShader(both, &log);
  ASSERT_TRUE(pBoth) << log;
  TextureDesc td;
  td.width = td.height = 8;
  td.bind = BindRenderTarget | BindShaderResource;
  TextureHandle planes[2] = {dev->createTexture(td, nullptr), dev->createTexture(td, nullptr)};
  ASSERT_TRUE(planes[0] && planes[1]);
  ViewHandle rtvs[2] = {rtvOf(*dev, planes[0]), rtvOf(*dev, planes[1])};
  const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  DepthStencilDesc dd;
  dd.depthEnable = false;
  dev->setDepthStencilState(dev->createDepthStencilState(dd), 0);
  RasterizerDesc rd;
  rd.cull = Cull::None;
  dev->setRasterizerState(dev->createRasterizerState(rd));
  Viewport vp{0, 0, 8, 8, 0, 1};
  auto drawWith = [&](ShaderHandle p, uint32_t* colour, uint32_t* mask) {
    for (ViewHandle r : rtvs) dev->clearRenderTarget(r, grey);
    dev->setRenderTargets(2, rtvs, {});
    dev->setViewports(1, &vp);
    dev->setShader(Stage::Vertex, v);
    dev->setShader(Stage::Pixel, p);
    dev->setTopology(Topology::TriangleList);
    dev->draw(3, 0);
    Image img;
    ASSERT_TRUE(dev->readTexture(planes[0], 0, img));
    *colour = pixel(img, 3, 3);
    ASSERT_TRUE(dev->readTexture(planes[1], 0, img));
    *mask = pixel(img, 3, 3);
  };
  uint32_t colour = 0, mask = 0;
  ASSERT_NO_FATAL_FAILURE(drawWith(pFirst, &colour, &mask));
  EXPECT_EQ(colour, 0xFF0000FFu);
  EXPECT_EQ(mask, 0x808080FFu) << "the plane without an output keeps its clear";
  // A shader writing both planes afterwards writes both again.
  ASSERT_NO_FATAL_FAILURE(drawWith(pBoth, &colour, &mask));
  EXPECT_EQ(colour, 0x0000FFFFu);
  EXPECT_EQ(mask, 0x00FF00FFu);
}

// A window's own context: SDL's offscreen driver (EGL) here, X11 under a
// display (run once with xvfb-run).
void windowClearPresentCapture(const char* driver) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* w = SDL_CreateWindow("gpu", 0, 0, 48, 24, SDL_WINDOW_OPENGL);
  ASSERT_TRUE(w) << SDL_GetError();
  {
    auto dev = makeDevice(Backend::GL, 48, 24, w);
    if (dev) {
      clearPresentCapture(*dev);
      auto modes = dev->displayModes();
      EXPECT_FALSE(modes.empty());
    }
  }
  SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL's video state is process-wide and its GL drivers keep per-thread
// blocks past the end of the device thread, so each window test runs in a
// process of its own that ends without the exit-time leak check.
void inOwnProcess(const char* driver) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        windowClearPresentCapture(driver);
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(OpenGLGpu, WindowContextOffscreen) { inOwnProcess("offscreen"); }

TEST(OpenGLGpu, WindowContextUnderX11) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  inOwnProcess("x11");
}

}  // namespace
