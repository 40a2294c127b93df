// The quad that clears rectangles, and the device services it needs.
#include <cstring>
#include <string>

#include "clearquadshaders.inc"  // compiled from shaders/clearquad.fx
#include "device/rxdevice.h"
#include "draw/rxbridgecommands.h"
#include "shader/shader.h"
#include "state/rxstatecache.h"

namespace {

rxClearQuad* g_quad = nullptr;

constexpr uint32_t kQuadSlot = 5;
constexpr uint32_t kPositionAttribute = 1;
constexpr uint32_t kFloat3Format = 4;

// A built-in compiled shader: the device shader and the constant-buffer
// registers its reflection reports.
bool MakeShader(gpu::Device& g, const uint8_t* bytes, size_t size, rxDeviceShader& out, shader::CompiledShader& code) {
  if (!shader::readCompiled(bytes, size, code)) return false;
  out.shader = g.createShader(shader::toGpuShader(code));
  for (const shader::BoundResource& r : code.reflection.resources)
    if (r.kind == shader::ResourceKind::ConstantBuffer)
      for (uint32_t i = 0; i < r.bindCount; ++i)
        out.masks[rxDeviceShader::kConstantBuffers] |= uint64_t(1) << ((r.bindPoint + i) % 64);
  return bool(out.shader);
}

}  // namespace

rxClearQuad* rxClearQuad::Get() { return g_quad; }

rxVertexLayout rxClearQuad::PositionLayout() {
  rxVertexLayout layout;
  layout.AddElement(kPositionAttribute, kFloat3Format);
  return layout;
}

rxResult rxClearQuad::Create(rxDeviceD3D11* device) {
  if (g_quad) return kRxOk;
  auto* q = new rxClearQuad;
  if (rxFailed(q->Init(device))) {
    delete q;
    return kRxFail;
  }
  g_quad = q;
  return kRxOk;
}

void rxClearQuad::Destroy() {
  delete g_quad;
  g_quad = nullptr;
}

rxClearQuad::~rxClearQuad() {
  if (gpu::Device* g = device_ ? device_->Gpu() : nullptr) {
    g->destroy(vertexShader_.inputLayout);
    g->destroy(vertexShader_.shader);
    g->destroy(pixelShader_.shader);
  }
}

rxResult rxClearQuad::Init(rxDeviceD3D11* device) {
  device_ = device;
  gpu::Device* g = device ? device->Gpu() : nullptr;
  if (!g) return kRxFail;
  const float corners[18] = {-0.5f, 0.5f, 0, 0.5f, 0.5f,  0, -0.5f, -0.5f, 0,
                             0.5f,  0.5f, 0, 0.5f, -0.5f, 0, -0.5f, -0.5f, 0};
  if (rxFailed(vertices_.Create(corners, sizeof corners, 1, kRxBindVertex, false))) return kRxFail;

  shader::CompiledShader vs, ps;
  if (!MakeShader(*g, kClearQuadVertexShader, kClearQuadVertexShaderSize, vertexShader_, vs) ||
      !MakeShader(*g, kClearQuadPixelShader, kClearQuadPixelShaderSize, pixelShader_, ps))
    return kRxFail;
  gpu::VertexElement element{"POSITION", 0, gpu::Format::RGB32F, 0, 0};
  vertexShader_.inputLayout = g->createInputLayout(&element, 1, vertexShader_.shader);
  if (!vertexShader_.inputLayout) return kRxFail;
  vertexShader_.attributes = {kPositionAttribute};

  if (rxFailed(constants_.Create(80))) return kRxFail;

  // Default state, no culling, depth always passes and is written, stencil
  // enabled with both faces always passing and replacing.
  state_.SetDefaults();
  state_.rasterizer &= ~uint64_t(6);
  state_.depthStencil = (state_.depthStencil & ~uint32_t(0x3C)) | (7u << 2) | 0x2u | 0x40u;
  state_.stencilFront = state_.stencilBack = uint16_t(7 | (2 << 12));
  return kRxOk;
}

void rxClearQuad::Draw(const rxViewport& rect, uint32_t flags, const float* colour, float depth, uint8_t stencil) {
  rxDevice* d = device_;
  if (!d) return;
  // 1. The state of this clear.
  const uint64_t writeMask = (flags & 1) ? 0x0Full : 0;
  for (uint64_t& b : state_.blend) b = (b & ~(uint64_t(0xFF) << 27)) | (writeMask << 27);
  state_.depthStencil = (flags & 2) ? (state_.depthStencil | 0x2u) : (state_.depthStencil & ~0x2u);
  state_.depthStencil = (flags & 4) ? (state_.depthStencil | 0x40u) : (state_.depthStencil & ~0x40u);
  state_.stencilRef = stencil;
  // 2. Apply it and the shaders.
  if (rxFailed(state_.Apply(0)) || !state_.block) return;
  d->ApplyRenderState(*state_.block);
  d->SetShaders(&vertexShader_, &pixelShader_);
  // 3. The rectangle in normalised device coordinates, y up.
  rxRectF r{float(rect.left), float(rect.top), float(rect.right), float(rect.bottom)};
  rxConvertRect(r, 2, r, rect.space, float(d->GetViewWidth()), float(d->GetViewHeight()));
  const float x0 = r.left, y0 = r.top, x1 = r.right, y1 = r.bottom;
  // 4. Row-vector transform: scale to the rectangle, flatten z to the depth.
  float m[4][4] = {};
  m[0][0] = x1 - x0;
  m[1][1] = y1 - y0;
  m[2][2] = 0;
  m[3][0] = x0 + (x1 - x0) / 2;
  m[3][1] = y1 - (y1 - y0) / 2;
  m[3][2] = depth;
  m[3][3] = 1;
  // 5. Upload it transposed, then the colour.
  auto* p = static_cast<float*>(constants_.MapImmediate());
  if (!p) return;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) p[row * 4 + col] = m[col][row];
  for (int i = 0; i < 4; ++i) p[16 + i] = colour ? colour[i] : 0.0f;
  constants_.Unmap();
  // 6. Bind and draw.
  d->BindConstantBuffer(kRxStageVertexPixel, kQuadSlot, constants_.Buffer());
  d->Draw(vertices_.Streams(), 0, 6);
}

rxResult rxStartDeviceServices(rxDeviceD3D11* device) {
  if (!device || !device->Gpu()) return kRxFail;
  rxRenderStatePool::Create();
  rxRenderStatePool::Get()->SetDevice(device->Gpu());
  rxSamplerStatePool::Create();
  rxSamplerStatePool::Get()->SetDevice(device->Gpu());
  rxCreateGlobalRenderState();
  return rxClearQuad::Create(device);
}

void rxStopDeviceServices(rxDeviceD3D11* device) {
  rxClearQuad::Destroy();
  if (device) device->ReleaseDefaultState();
  rxDestroyGlobalRenderState();
  rxSamplerStatePool::Destroy();
  rxRenderStatePool::Destroy();
}
