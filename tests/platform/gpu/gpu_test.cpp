#include "gpu/gpu.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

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

TEST(NullDevice, CreationFailuresGiveEmptyHandles) {
  auto dev = makeDevice(Backend::Null);
  ASSERT_TRUE(dev);
  TextureDesc bad;
  bad.width = 0;
  EXPECT_FALSE(dev->createTexture(bad));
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
