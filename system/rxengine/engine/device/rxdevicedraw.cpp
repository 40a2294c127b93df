// Drawing operations of the device: clears, draws, shader and resource
// binding gated by the shaders' register masks, render state with a
// redundancy filter, viewports and scissors in four coordinate spaces, render
// targets, uploads and compute dispatch.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "device/rxdevice.h"
#include "device/rxgpubuffer.h"
#include "math/rxmath.h"
#include "state/rxrenderstatedesc.h"
#include "state/rxstatecache.h"

namespace {

// Wraps an operation in a named debug-marker range.
class Marker {
 public:
  Marker(rxDevice& d, const char* name) : d_(d) { d_.BeginEvent(name); }
  ~Marker() { d_.EndEvent(); }
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;

 private:
  rxDevice& d_;
};

constexpr gpu::Stage kStages[3] = {gpu::Stage::Vertex, gpu::Stage::Pixel, gpu::Stage::Compute};

uint32_t DepthClearFlags(uint32_t flags) {
  return ((flags & 2) ? uint32_t(gpu::ClearDepth) : 0u) | ((flags & 4) ? uint32_t(gpu::ClearStencil) : 0u);
}

void ToPixels(float& x, float& y, uint32_t space, float w, float h) {
  switch (space) {
    case 1: x = x * w / 1920.0f, y = y * h / 1080.0f; break;
    case 2:
    case 3: x = (x * 0.5f + 0.5f) * w, y = (0.5f - y * 0.5f) * h; break;
    case 4: x = x * 0.5f + 0.5f, y = 0.5f - y * 0.5f; break;
    default: break;
  }
}

void FromPixels(float& x, float& y, uint32_t space, float w, float h) {
  switch (space) {
    case 1: x = x * 1920.0f / w, y = y * 1080.0f / h; break;
    case 2:
    case 3: x = (x / w - 0.5f) * 2.0f, y = (y / h - 0.5f) * -2.0f; break;
    default: break;
  }
}

}  // namespace

// ---- vertex-stream set ---------------------------------------------------------

bool rxVertexStreamSet::Insert(uint32_t id, const rxStreamBinding& binding) {
  if (count_ >= kCapacity || Find(id)) return false;
  ids_[count_] = id;
  bindings_[count_] = binding;
  ++count_;
  return true;
}

const rxStreamBinding* rxVertexStreamSet::Find(uint32_t id) const {
  for (uint32_t i = 0; i < count_; ++i)
    if (ids_[i] == id) return &bindings_[i];
  return nullptr;
}

// ---- rectangle conversion --------------------------------------------------------

void rxConvertRect(rxRectF& out, uint32_t target, const rxRectF& in, uint32_t source, float w, float h) {
  out = in;
  if (target != source) {
    ToPixels(out.left, out.top, source, w, h);
    ToPixels(out.right, out.bottom, source, w, h);
    FromPixels(out.left, out.top, target, w, h);
    FromPixels(out.right, out.bottom, target, w, h);
  }
  if (out.right < out.left) std::swap(out.left, out.right);
  if (out.bottom < out.top) std::swap(out.top, out.bottom);
}

// ---- render state -------------------------------------------------------------------

void rxDevice::StoreRenderStateCache(const rxStateBlock& b, bool depth, bool blend, bool rasterizer) {
  if (depth) {
    std::memcpy(stateCache.depthStencilKey, b.depthStencilKey.data(), 8);
    stateCache.stencilRef = b.stencilRef;
  }
  if (blend) {
    std::memcpy(stateCache.blendKey, b.blendKey.data(), 72);
    std::memcpy(stateCache.blendFactor, b.blendFactor, sizeof stateCache.blendFactor);
  }
  if (rasterizer) std::memcpy(stateCache.rasterizerKey, b.rasterizerKey.data(), 16);
}

void rxDevice::ApplyRenderState(const rxStateBlock& b) {
  RenderStateCache& c = stateCache;
  const bool all = !c.valid;
  const bool depth =
      all || std::memcmp(c.depthStencilKey, b.depthStencilKey.data(), 8) != 0 || c.stencilRef != b.stencilRef;
  if (depth) SetDepthStencilState(b.depthStencil, b.stencilRef);

  bool blend = all || std::memcmp(c.blendKey, b.blendKey.data(), 72) != 0;
  for (int i = 0; i < 4 && !blend; ++i) blend = !(std::fabs(b.blendFactor[i] - c.blendFactor[i]) <= 1.1920929e-7f);
  if (blend) SetBlendState(b.blend, b.blendFactor);

  // The word compares as bits, the two floats by value (a NaN never equal).
  bool rasterizer = all || std::memcmp(c.rasterizerKey, b.rasterizerKey.data(), 8) != 0;
  for (int i = 0; i < 2 && !rasterizer; ++i) {
    float mine, theirs;
    std::memcpy(&mine, c.rasterizerKey + 8 + 4 * i, 4);
    std::memcpy(&theirs, b.rasterizerKey.data() + 8 + 4 * i, 4);
    rasterizer = !(mine == theirs);
  }
  if (rasterizer) SetRasterizerState(b.rasterizer);

  StoreRenderStateCache(b, depth, blend, rasterizer);
  c.valid = true;
  SetPrimitiveTopology(b);
}

void rxDeviceD3D11::ReleaseDefaultState() {
  delete defaultBlock_;
  defaultBlock_ = nullptr;
}

void rxDeviceD3D11::ApplyDefaultRenderState() {
  if (!gpu_) return;
  if (!defaultBlock_) {
    // The default state block is made once the state-object pools serve
    // this device.
    rxRenderStatePool* pool = rxRenderStatePool::Get();
    if (pool && pool->Device() == gpu_.get()) {
      rxRenderStateDesc d;
      d.SetDefaults();
      defaultBlock_ = new rxStateBlock;
      if (rxFailed(defaultBlock_->Update(d))) ReleaseDefaultState();
    }
  }
  if (defaultBlock_) {
    const rxStateBlock& b = *defaultBlock_;
    SetDepthStencilState(b.depthStencil, b.stencilRef);
    SetBlendState(b.blend, b.blendFactor);
    SetRasterizerState(b.rasterizer);
    SetPrimitiveTopology(b);
    StoreRenderStateCache(b, true, true, true);
    stateCache.valid = true;
    return;
  }
  // Without pools: the device layer's defaults, and nothing cached.
  gpu_->setBlendState({}, nullptr);
  gpu_->setDepthStencilState({}, 0);
  gpu_->setRasterizerState({});
  gpu_->setTopology(gpu::Topology::TriangleList);
  stateCache.valid = false;
}

void rxDeviceD3D11::SetDepthStencilState(const rxDepthStencilState* s, uint8_t reference) {
  if (!gpu_) return;
  Marker m(*this, "SetRenderStateDepth");
  gpu_->setDepthStencilState(s ? s->Handle() : gpu::DepthStencilStateHandle{}, reference);
}

void rxDeviceD3D11::SetBlendState(const rxBlendState* s, const float* factor) {
  if (!gpu_) return;
  Marker m(*this, "SetRenderStateBlend");
  gpu_->setBlendState(s ? s->Handle() : gpu::BlendStateHandle{}, factor, 0xFFFFFFFFu);
}

void rxDeviceD3D11::SetRasterizerState(const rxRasterizerState* s) {
  if (!gpu_) return;
  Marker m(*this, "SetRenderStateRasterizer");
  gpu_->setRasterizerState(s ? s->Handle() : gpu::RasterizerStateHandle{});
}

void rxDeviceD3D11::SetPrimitiveTopology(const rxStateBlock& b) {
  if (!gpu_) return;
  Marker m(*this, "SetRenderStateEtc");
  switch (b.topology) {
    case 0: break;  // undefined: nothing to set
    case 1: gpu_->setTopology(gpu::Topology::PointList); break;
    case 2: gpu_->setTopology(gpu::Topology::LineList); break;
    case 3: gpu_->setTopology(gpu::Topology::LineStrip); break;
    case 5: gpu_->setTopology(gpu::Topology::TriangleStrip); break;
    default: gpu_->setTopology(gpu::Topology::TriangleList); break;
  }
}

// ---- clears --------------------------------------------------------------------------

void rxDeviceD3D11::ClearBackBuffer(uint32_t flags, const float* colour, float depth, uint8_t stencil) {
  if (!gpu_) return;
  Marker m(*this, "Clear-FB");
  if ((flags & 1) && backBufferView_) gpu_->clearRenderTarget(backBufferView_, colour);
  if (uint32_t ds = DepthClearFlags(flags); ds && depthView_) gpu_->clearDepthStencil(depthView_, ds, depth, stencil);
}

void rxDeviceD3D11::ClearRenderTargets(const rxDeviceTargetSet* set, uint32_t flags, const float* colour, float depth,
                                       uint8_t stencil) {
  if (!gpu_ || !set) return;
  Marker m(*this, "Clear-RT");
  if (flags & 1)
    for (uint32_t i = 0; i < set->colourCount && i < rxDeviceTargetSet::kColourSlots; ++i)
      if (const rxDeviceTexture* t = set->colourTargets[i]; t && t->TargetView())
        gpu_->clearRenderTarget(t->TargetView(), colour);
  if (uint32_t ds = DepthClearFlags(flags); ds && set->depthTarget && set->depthTarget->DepthView())
    gpu_->clearDepthStencil(set->depthTarget->DepthView(), ds, depth, stencil);
}

void rxDeviceD3D11::ClearRenderTarget(uint32_t index, const rxDeviceTargetSet* set, uint32_t flags, const float* colour,
                                      float depth, uint8_t stencil) {
  if (!gpu_ || !set) return;
  Marker m(*this, "Clear-RT");
  if ((flags & 1) && index < set->colourCount && index < rxDeviceTargetSet::kColourSlots)
    if (const rxDeviceTexture* t = set->colourTargets[index]; t && t->TargetView())
      gpu_->clearRenderTarget(t->TargetView(), colour);
  if (uint32_t ds = DepthClearFlags(flags); ds && set->depthTarget && set->depthTarget->DepthView())
    gpu_->clearDepthStencil(set->depthTarget->DepthView(), ds, depth, stencil);
}

// ---- draws and shaders ---------------------------------------------------------------

void rxDeviceD3D11::BindStreams(const rxVertexStreamSet& streams) {
  const rxDeviceShader* vs = currentVertexShader;
  gpu_->setInputLayout(vs ? vs->inputLayout : gpu::InputLayoutHandle{});
  if (!vs) return;
  for (uint32_t i = 0; i < vs->attributes.size(); ++i) {
    // An attribute without a stream reads from no buffer.
    const rxStreamBinding* b = streams.Find(vs->attributes[i]);
    if (b && b->buffer)
      gpu_->setVertexBuffer(i, b->buffer->Buffer(), b->stride, b->offset);
    else
      gpu_->setVertexBuffer(i, {}, 0, 0);
  }
}

void rxDeviceD3D11::Draw(const rxVertexStreamSet& streams, uint32_t first, uint32_t count) {
  if (!gpu_) return;
  Marker m(*this, "RenderPolygon-V");
  BindStreams(streams);
  gpu_->draw(count, first);
}

void rxDeviceD3D11::DrawIndexed(const rxVertexStreamSet& streams, const rxIndexStream& indices, uint32_t first,
                                uint32_t count) {
  if (!gpu_) return;
  Marker m(*this, "RenderPolygon-VI");
  BindStreams(streams);
  gpu_->setIndexBuffer(indices.buffer ? indices.buffer->Buffer() : gpu::BufferHandle{},
                       indices.is32Bit ? gpu::IndexFormat::U32 : gpu::IndexFormat::U16, indices.offset);
  gpu_->drawIndexed(count, first, 0);
}

void rxDeviceD3D11::SetShaders(const rxDeviceShader* vertex, const rxDeviceShader* pixel) {
  if (!gpu_) return;
  Marker m(*this, "SetShader-VS,PS");
  currentVertexShader = vertex;
  gpu_->setShader(gpu::Stage::Vertex, vertex ? vertex->shader : gpu::ShaderHandle{});
  currentPixelShader = pixel;
  gpu_->setShader(gpu::Stage::Pixel, pixel ? pixel->shader : gpu::ShaderHandle{});
}

void rxDeviceD3D11::SetComputeShader(const rxDeviceShader* shader) {
  if (!gpu_) return;
  Marker m(*this, "SetShader-CS");
  gpu_->setShader(gpu::Stage::Compute, shader ? shader->shader : gpu::ShaderHandle{});
}

template <class Bind>
void rxDeviceD3D11::GatedBind(uint32_t stage, uint32_t slot, int mask, bool null, Bind bind) {
  if (null) {
    for (gpu::Stage s : kStages) bind(s);
    return;
  }
  const uint64_t bit = slot < 64 ? uint64_t(1) << slot : 0;
  const bool vertexUses = currentVertexShader && (currentVertexShader->masks[mask] & bit);
  const bool pixelUses = currentPixelShader && (currentPixelShader->masks[mask] & bit);
  switch (stage) {
    case kRxStageVertex:
      if (vertexUses) bind(gpu::Stage::Vertex);
      break;
    case kRxStagePixel:
      if (pixelUses) bind(gpu::Stage::Pixel);
      break;
    case kRxStageCompute: bind(gpu::Stage::Compute); break;
    case kRxStageVertexPixel:
      if (vertexUses) bind(gpu::Stage::Vertex);
      if (pixelUses) bind(gpu::Stage::Pixel);
      break;
    default: break;
  }
}

void rxDeviceD3D11::BindConstantBuffer(uint32_t stage, uint32_t slot, const rxDeviceConstantBuffer* buffer) {
  if (!gpu_) return;
  Marker m(*this, "BindConstantBuffer");
  const gpu::BufferHandle h = buffer ? buffer->Buffer() : gpu::BufferHandle{};
  GatedBind(stage, slot, rxDeviceShader::kConstantBuffers, !buffer,
            [&](gpu::Stage s) { gpu_->setConstantBuffer(s, slot, h); });
}

void rxDeviceD3D11::BindTexture(uint32_t stage, uint32_t slot, const rxDeviceTexture* texture) {
  if (!gpu_) return;
  const gpu::ViewHandle v = texture ? texture->ShaderView() : gpu::ViewHandle{};
  GatedBind(stage, slot, rxDeviceShader::kTextures, !texture,
            [&](gpu::Stage s) { gpu_->setShaderResource(s, slot, v); });
}

void rxDeviceD3D11::BindSampler(uint32_t stage, uint32_t slot, const rxSamplerStateHolder* sampler) {
  if (!gpu_) return;
  const gpu::SamplerHandle h = sampler && sampler->current ? sampler->current->Handle() : gpu::SamplerHandle{};
  GatedBind(stage, slot, rxDeviceShader::kSamplers, !sampler, [&](gpu::Stage s) { gpu_->setSampler(s, slot, h); });
}

void rxDeviceD3D11::BindComputeInputBuffer(uint32_t slot, const rxGpuBuffer* buffer) {
  if (!gpu_) return;
  Marker m(*this, "BindComputeInputBuffer");
  gpu_->setShaderResource(gpu::Stage::Compute, slot, buffer ? buffer->ShaderView() : gpu::ViewHandle{});
}

void rxDeviceD3D11::BindComputeOutputBuffer(uint32_t slot, const rxGpuBuffer* buffer) {
  if (!gpu_) return;
  Marker m(*this, "BindComputeOutputBuffer");
  gpu_->setUnorderedAccess(slot, buffer ? buffer->UnorderedView() : gpu::ViewHandle{});
}

// ---- uploads ----------------------------------------------------------------------------

void rxDeviceD3D11::UpdateConstantBuffer(const rxDeviceConstantBuffer* buffer, const void* data) {
  if (!gpu_ || !buffer || !buffer->Buffer() || !data) return;
  Marker m(*this, "UpdateConstantBuffer");
  gpu_->updateBuffer(buffer->Buffer(), 0, data, uint32_t(buffer->Size()));
}

void rxDeviceD3D11::UpdateBuffer(const rxGpuBuffer* buffer, const void* data, uint32_t size) {
  if (!gpu_ || !buffer || !buffer->Buffer() || !data) return;
  switch (buffer->Usage()) {
    case 1:
    case 2:  // sub-resource update of the first size bytes
    case 3:
    case 4:  // discarding write
      gpu_->updateBuffer(buffer->Buffer(), 0, data, std::min(size, buffer->ByteSize()));
      break;
    default: break;  // not updatable
  }
}

rxResult rxDeviceD3D11::UpdateTexture(const rxDeviceTexture* texture, const void* data, uint32_t size) {
  if (!gpu_ || !texture || !texture->Resource() || !data) return kRxFail;
  const gpu::TextureDesc* d = gpu_->textureDesc(texture->Resource());
  if (!d || d->samples > 1) return kRxFail;
  // The written layout of subresource 0: whole rows of pixels, or of 4x4
  // blocks for block-compressed formats.
  const uint32_t rowPitch = gpu::rowPitch(d->format, d->width);
  const uint32_t rows = gpu::rowCount(d->format, d->height);
  const uint64_t depthPitch = uint64_t(rowPitch) * rows;
  if (size == depthPitch) {
    gpu_->updateTexture(texture->Resource(), 0, nullptr, data, rowPitch, uint32_t(depthPitch));
    return kRxOk;
  }
  // Row by row: a source row is bits per pixel x width / 8 bytes (times four
  // pixel rows for a block row); neither the source nor the subresource is
  // read or written beyond its end.
  const bool compressed = gpu::formatInfo(d->format).compressed;
  uint64_t sourceRow = uint64_t(rxFormatBitsPerPixel(texture->Format())) * d->width / 8;
  if (compressed) sourceRow *= 4;
  if (sourceRow == 0) return kRxFail;
  std::vector<uint8_t> staged(depthPitch, 0);
  const uint8_t* src = static_cast<const uint8_t*>(data);
  const uint64_t copy = std::min<uint64_t>(sourceRow, rowPitch);
  for (uint32_t r = 0; r < rows && (r + 1) * sourceRow <= size; ++r)
    std::memcpy(staged.data() + uint64_t(r) * rowPitch, src + r * sourceRow, copy);
  gpu_->updateTexture(texture->Resource(), 0, nullptr, staged.data(), rowPitch, uint32_t(depthPitch));
  return kRxOk;
}

// ---- viewports, scissors and targets -------------------------------------------------

gpu::Viewport rxDeviceD3D11::ToDeviceViewport(const rxViewport& v) const {
  rxRectF r{float(v.left), float(v.top), float(v.right), float(v.bottom)};
  rxConvertRect(r, 0, r, v.space, float(viewWidth_), float(viewHeight_));
  return gpu::Viewport{r.left, r.top, r.right - r.left, r.bottom - r.top, v.minDepth, v.maxDepth};
}

gpu::Rect rxDeviceD3D11::ToDeviceScissor(const rxViewport& v) const {
  rxRectF r{float(v.left), float(v.top), float(v.right), float(v.bottom)};
  rxConvertRect(r, 0, r, v.space, float(viewWidth_), float(viewHeight_));
  return gpu::Rect{int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom)};
}

void rxDeviceD3D11::SetViewport(const rxViewport& v) {
  if (!gpu_) return;
  Marker m(*this, "SetScreenViewport");
  const gpu::Viewport vp = ToDeviceViewport(v);
  gpu_->setViewports(1, &vp);
}

void rxDeviceD3D11::SetViewports(const rxViewport* list, uint32_t count) {
  if (!gpu_ || !list || count == 0) return;
  Marker m(*this, "SetScreenViewport");
  gpu::Viewport vps[16];
  count = std::min(count, 16u);
  for (uint32_t i = 0; i < count; ++i) vps[i] = ToDeviceViewport(list[i]);
  gpu_->setViewports(count, vps);
}

void rxDeviceD3D11::SetScissor(const rxViewport& v) {
  if (!gpu_) return;
  Marker m(*this, "SetScreenScissor");
  const gpu::Rect r = ToDeviceScissor(v);
  gpu_->setScissors(1, &r);
}

void rxDeviceD3D11::SetScissors(const rxViewport* list, uint32_t count) {
  if (!gpu_ || !list || count == 0) return;
  Marker m(*this, "SetScreenScissor");
  gpu::Rect rects[16];
  count = std::min(count, 16u);
  for (uint32_t i = 0; i < count; ++i) rects[i] = ToDeviceScissor(list[i]);
  gpu_->setScissors(count, rects);
}

void rxDeviceD3D11::SetBackBufferRenderTarget() {
  if (!gpu_) return;
  Marker m(*this, "SetBackBufferRenderTarget");
  gpu_->setRenderTargets(1, &backBufferView_, depthView_);
}

void rxDeviceD3D11::SetRenderTarget(const rxDeviceTargetSet* set) {
  if (!gpu_ || !set) return;
  Marker m(*this, "SetRenderTarget");
  gpu::ViewHandle views[rxDeviceTargetSet::kColourSlots];
  const uint32_t count = std::min<uint32_t>(set->colourCount, rxDeviceTargetSet::kColourSlots);
  for (uint32_t i = 0; i < count; ++i)
    views[i] = set->colourTargets[i] ? set->colourTargets[i]->TargetView() : gpu::ViewHandle{};
  gpu_->setRenderTargets(count, views, set->depthTarget ? set->depthTarget->DepthView() : gpu::ViewHandle{});
}

void rxDeviceD3D11::Dispatch(uint32_t x, uint32_t y, uint32_t z) {
  if (!gpu_) return;
  Marker m(*this, "Dispatch");
  gpu_->dispatch(x, y, z);
}
