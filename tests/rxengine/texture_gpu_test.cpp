#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ddsbuilder.h"
#include "gpu/gpu.h"
#include "state/rxrenderstatedesc.h"
#include "state/rxstatecache.h"
#include "texture/rxddsloader.h"

namespace {

// Draws a full-target quad sampling a texture made from DDS data into a 4x4
// target and returns the target's pixels (RGBA, rows top first).
class DdsQuad {
 public:
  bool Start(std::string& error) {
    gpu::DeviceDesc d;
    d.backend = gpu::Backend::GL;
    d.width = d.height = 4;
    device = gpu::Device::create(d, &error);
    if (!device) return false;
    rxRenderStatePool::Create();
    rxRenderStatePool::Get()->SetDevice(device.get());
    gpu::ShaderDesc vs;
    vs.stage = gpu::Stage::Vertex;
    vs.glsl = R"(#version 450
layout(location = 0) in vec2 pos;
layout(location = 0) out vec2 uv;
out gl_PerVertex { vec4 gl_Position; };
void main() { uv = pos * vec2(0.5, -0.5) + 0.5; gl_Position = vec4(pos, 0.5, 1.0); })";
    gpu::ShaderDesc ps;
    ps.stage = gpu::Stage::Pixel;
    ps.glsl = R"(#version 450
layout(location = 0) in vec2 uv;
layout(location = 0) out vec4 colour;
layout(binding = 16) uniform sampler2D tex;
void main() { colour = texture(tex, uv); })";
    vs_ = device->createShader(vs, &error);
    ps_ = device->createShader(ps, &error);
    if (!vs_ || !ps_) return false;
    gpu::VertexElement el{"POSITION", 0, gpu::Format::RG32F, 0, 0};
    layout_ = device->createInputLayout(&el, 1, vs_);
    const float quad[] = {-1, 1, 1, 1, -1, -1, 1, 1, 1, -1, -1, -1};
    gpu::BufferDesc bd;
    bd.size = sizeof(quad);
    bd.bind = gpu::BindVertex;
    vb_ = device->createBuffer(bd, quad);
    return layout_ && vb_;
  }

  std::vector<uint32_t> Draw(gpu::TextureHandle tex) {
    rxRenderStateDesc rs;
    rs.SetDefaults();
    rs.rasterizer &= ~uint64_t(6);    // no culling
    rs.depthStencil &= ~uint32_t(3);  // no depth test or write
    return Draw(tex, rs, 1.0f, 0);
  }

  // Draws through the state-object caches with a depth-stencil target cleared
  // to the given values over a blue colour target.
  std::vector<uint32_t> Draw(gpu::TextureHandle tex, rxRenderStateDesc& rs, float depth, uint8_t stencil) {
    gpu::ViewDesc rv;
    rv.kind = gpu::ViewKind::RenderTarget;
    rv.texture = device->backBuffer();
    gpu::ViewHandle rtv = device->createView(rv);
    gpu::ViewDesc sv;
    sv.texture = tex;
    gpu::ViewHandle srv = device->createView(sv);
    rxSamplerDesc sd;
    sd.SetDefaults();  // point filtering
    gpu::SamplerHandle sampler = device->createSampler(rxToSamplerDesc(sd));
    if (rxFailed(rs.Apply(0))) return {};
    if (!dsv_) {
      gpu::TextureDesc td;
      td.width = td.height = 4;
      td.format = gpu::Format::D24UnormS8;
      td.bind = gpu::BindDepthStencil;
      gpu::ViewDesc dv;
      dv.kind = gpu::ViewKind::DepthStencil;
      dv.texture = device->createTexture(td);
      dsv_ = device->createView(dv);
    }
    const float blue[4] = {0, 0, 1, 1};
    device->clearRenderTarget(rtv, blue);
    device->clearDepthStencil(dsv_, gpu::ClearDepth | gpu::ClearStencil, depth, stencil);
    device->setRenderTargets(1, &rtv, dsv_);
    gpu::Viewport vp{0, 0, 4, 4, 0, 1};
    device->setViewports(1, &vp);
    gpu::Rect all{0, 0, 4, 4};
    device->setScissors(1, &all);
    device->setRasterizerState(rs.block->rasterizer->Handle());
    device->setDepthStencilState(rs.block->depthStencil->Handle(), rs.block->stencilRef);
    device->setBlendState(rs.block->blend->Handle(), rs.block->blendFactor);
    device->setShader(gpu::Stage::Vertex, vs_);
    device->setShader(gpu::Stage::Pixel, ps_);
    device->setShaderResource(gpu::Stage::Pixel, 0, srv);
    device->setSampler(gpu::Stage::Pixel, 0, sampler);
    device->setInputLayout(layout_);
    device->setVertexBuffer(0, vb_, 8, 0);
    device->setTopology(gpu::Topology::TriangleList);
    device->draw(6, 0);
    gpu::Image img;
    std::vector<uint32_t> out;
    if (!device->readTexture(device->backBuffer(), 0, img)) return out;
    for (uint32_t y = 0; y < 4; ++y)
      for (uint32_t x = 0; x < 4; ++x) {
        const uint8_t* p = &img.pixels[size_t(y) * img.rowPitch + x * 4];
        out.push_back(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
      }
    return out;
  }

  ~DdsQuad() { rxRenderStatePool::Destroy(); }

  std::unique_ptr<gpu::Device> device;

 private:
  gpu::ShaderHandle vs_, ps_;
  gpu::InputLayoutHandle layout_;
  gpu::BufferHandle vb_;
  gpu::ViewHandle dsv_;
};

TEST(RxTextureDdsGpu, TexturedQuadsFromGeneratedDdsFiles) {
  DdsQuad quad;
  std::string error;
  ASSERT_TRUE(quad.Start(error)) << error;

  // RGBA8 2x2: red, green / blue, white; each texel covers 2x2 pixels.
  DdsBuilder rgba;
  rgba.width = rgba.height = 2;
  std::vector<uint8_t> bytes = rgba.Build();
  const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  std::memcpy(bytes.data() + 128, texels, 16);
  gpu::TextureHandle tex;
  ASSERT_EQ(rxCreateTextureFromDds(*quad.device, bytes.data(), bytes.size(), 0, tex), kRxOk);
  std::vector<uint32_t> px = quad.Draw(tex);
  ASSERT_EQ(px.size(), 16u);
  EXPECT_EQ(px[0], 0xFF0000FFu);
  EXPECT_EQ(px[3], 0x00FF00FFu);
  EXPECT_EQ(px[12], 0x0000FFFFu);
  EXPECT_EQ(px[15], 0xFFFFFFFFu);

  // BC1 4x4, one block: colour 0 red, colour 1 blue; rows 0-2 index 0, row 3 index 1.
  DdsBuilder bc1;
  bc1.fourCC = "DXT1";
  bc1.blockBytes = 8;
  bytes = bc1.Build();
  const uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x55};
  std::memcpy(bytes.data() + 128, block, 8);
  ASSERT_EQ(rxCreateTextureFromDds(*quad.device, bytes.data(), bytes.size(), 0, tex), kRxOk);
  px = quad.Draw(tex);
  ASSERT_EQ(px.size(), 16u);
  for (uint32_t x = 0; x < 4; ++x) {
    EXPECT_EQ(px[x], 0xFF0000FFu) << x;
    EXPECT_EQ(px[12 + x], 0x0000FFFFu) << x;
  }
}

TEST(RxRenderStateGpu, BlendDepthAndStencilStatesChangeThePixels) {
  DdsQuad quad;
  std::string error;
  ASSERT_TRUE(quad.Start(error)) << error;
  // One texel: red with alpha 128, drawn at depth 0.5 over a blue target.
  DdsBuilder one;
  one.width = one.height = 1;
  std::vector<uint8_t> bytes = one.Build();
  const uint8_t texel[4] = {255, 0, 0, 128};
  std::memcpy(bytes.data() + 128, texel, 4);
  gpu::TextureHandle tex;
  ASSERT_EQ(rxCreateTextureFromDds(*quad.device, bytes.data(), bytes.size(), 0, tex), kRxOk);

  constexpr uint32_t kRed = 0xFF000080u, kBlue = 0x0000FFFFu;
  constexpr uint64_t kAlphaBlend = 1 | (4u << 1) | (5u << 6);  // source alpha, inverse source alpha
  struct Case {
    const char* name;
    uint32_t depthStencil;  // 0: defaults
    uint16_t stencilWord;
    uint64_t blendClear, blendSet;
    float clearDepth;
    uint8_t clearStencil;
    uint32_t expected;
  };
  const uint32_t stencilEqual = 0x007FFF87u | 0x40;
  const Case cases[] = {
      {"defaults: depth less passes", 0, 7, 0, 0, 1.0f, 0, kRed},
      {"depth less fails in front", 0, 7, 0, 0, 0.25f, 0, kBlue},
      {"depth greater passes", (0x007FFF87u & ~0x3Cu) | (4u << 2), 7, 0, 0, 0.25f, 0, kRed},
      {"write mask 0 keeps the target", 0, 7, uint64_t(0xFF) << 27, 0, 1.0f, 0, kBlue},
      {"alpha blending mixes", 0, 7, 0, kAlphaBlend, 1.0f, 0, 0x800080FFu},
      {"stencil equal fails", stencilEqual, 2, 0, 0, 1.0f, 0, kBlue},
      {"stencil equal passes", stencilEqual, 2, 0, 0, 1.0f, 1, kRed},
  };
  for (const Case& c : cases) {
    rxRenderStateDesc rs;
    rs.SetDefaults();
    rs.rasterizer &= ~uint64_t(6);  // no culling
    if (c.depthStencil) rs.depthStencil = c.depthStencil;
    rs.stencilFront = rs.stencilBack = c.stencilWord;
    rs.stencilRef = 1;
    rs.blend[0] = (rs.blend[0] & ~c.blendClear & ~uint64_t(0x7FF)) | (c.blendSet ? c.blendSet : (rs.blend[0] & 0x7FF));
    std::vector<uint32_t> px = quad.Draw(tex, rs, c.clearDepth, c.clearStencil);
    ASSERT_EQ(px.size(), 16u) << c.name;
    uint32_t got = px[5] | 0xFF;  // alpha of the target is not compared
    uint32_t want = c.expected | 0xFF;
    for (int shift : {24, 16, 8}) {
      int g = int((got >> shift) & 0xFF), w = int((want >> shift) & 0xFF);
      EXPECT_NEAR(g, w, 1) << c.name << " channel " << shift;
    }
  }
}

}  // namespace
