#include "state/rxrenderstatedesc.h"

#include "state/rxstatecache.h"

namespace {
rxRenderStateDesc* g_global = nullptr;

template <class T>
T Take(T mine, T global, T mask) {
  return (mine & ~mask) | (global & mask);
}
}  // namespace

rxRenderStateDesc* rxGlobalRenderState() { return g_global; }
void rxCreateGlobalRenderState() {
  if (g_global) return;
  g_global = new rxRenderStateDesc;
  g_global->SetDefaults();
}
void rxDestroyGlobalRenderState() {
  delete g_global;
  g_global = nullptr;
}

rxRenderStateDesc::rxRenderStateDesc(const rxRenderStateDesc& o) { *this = o; }

rxRenderStateDesc& rxRenderStateDesc::operator=(const rxRenderStateDesc& o) {
  if (this == &o) return *this;
  rasterizer = o.rasterizer;
  slopeScaledDepthBias = o.slopeScaledDepthBias;
  depthBiasClamp = o.depthBiasClamp;
  for (int i = 0; i < 16; ++i) rasterizerKey[i] = o.rasterizerKey[i];
  depthStencil = o.depthStencil;
  stencilFront = o.stencilFront;
  stencilBack = o.stencilBack;
  stencilRef = o.stencilRef;
  alphaToCoverage = o.alphaToCoverage;
  for (int i = 0; i < 8; ++i) blend[i] = o.blend[i];
  for (int i = 0; i < 72; ++i) blendKey[i] = o.blendKey[i];
  topology = o.topology;
  for (int i = 0; i < 4; ++i) blendFactor[i] = o.blendFactor[i];
  return *this;
}

rxRenderStateDesc::~rxRenderStateDesc() { delete block; }

void rxRenderStateDesc::SetDefaults() {
  rasterizer = (rasterizer & ~((uint64_t(1) << 37) - 1)) | 5;
  slopeScaledDepthBias = 0;
  depthBiasClamp = 0;
  depthStencil = 0x007FFF87;
  stencilFront = 7;
  stencilBack = 7;
  stencilRef = 0;
  alphaToCoverage = 0;
  for (uint64_t& b : blend) b = 0x78004002;
  topology = 4;
}

rxRenderStateDesc rxRenderStateDesc::Compose(uint32_t mask) const {
  rxRenderStateDesc out(*this);
  const rxRenderStateDesc* g = g_global;
  if (!g || mask == 0) return out;
  if (mask & 0x00001F00u) {
    uint32_t m = 0;
    if (mask & kRxOverrideDepthTest) m |= 0x1;
    if (mask & kRxOverrideDepthWrite) m |= 0x2;
    if (mask & kRxOverrideDepthCompare) m |= 0x3C;
    if (mask & kRxOverrideStencilEnable) m |= 0x40;
    if (mask & kRxOverrideStencil) {
      m |= 0x7FFF80;  // read and write masks
      out.stencilFront = g->stencilFront;
      out.stencilBack = g->stencilBack;
    }
    out.depthStencil = Take(out.depthStencil, g->depthStencil, m);
  }
  if (mask & 0x00F80000u) {
    uint64_t m = 0;
    if (mask & kRxOverrideBlendEnable) m |= 0x1;
    if (mask & kRxOverrideBlendFunc) m |= 0x7FFFFFE;
    if (mask & kRxOverrideWriteMask) m |= uint64_t(0xFF) << 27;
    for (int i = 0; i < 8; ++i) out.blend[i] = Take(out.blend[i], g->blend[i], m);
    if (mask & kRxOverrideAlphaToCoverage) out.alphaToCoverage = g->alphaToCoverage;
  }
  if (mask & 0x0000007Fu) {
    uint64_t m = 0;
    if (mask & kRxOverrideFill) m |= 0x1;
    if (mask & kRxOverrideCull) m |= 0x6;
    if (mask & kRxOverrideFrontCcw) m |= 0x8;
    if (mask & kRxOverrideDepthBias) m |= uint64_t(0xFFFFFFFF) << 4;
    if (mask & kRxOverrideMultisample) m |= uint64_t(1) << 36;
    out.rasterizer = Take(out.rasterizer, g->rasterizer, m);
    if (mask & kRxOverrideSlopeBias) out.slopeScaledDepthBias = g->slopeScaledDepthBias;
    if (mask & kRxOverrideBiasClamp) out.depthBiasClamp = g->depthBiasClamp;
  }
  if (mask & kRxOverrideTopology) out.topology = g->topology;
  if (mask & kRxOverrideStencil) out.stencilRef = g->stencilRef;
  if (mask & kRxOverrideBlendFactor)
    for (int i = 0; i < 4; ++i) out.blendFactor[i] = g->blendFactor[i];
  return out;
}

void rxRenderStateDesc::SetCacheCapacity(size_t capacity) {
  if (!block) block = new rxStateBlock;
  block->SetCapacity(capacity);
}

rxResult rxRenderStateDesc::Apply(uint32_t mask) {
  if (!block) block = new rxStateBlock;
  rxRenderStateDesc composed = Compose(mask);
  return block->Update(composed);
}

rxSamplerDesc::rxSamplerDesc(const rxSamplerDesc& o) { *this = o; }

rxSamplerDesc& rxSamplerDesc::operator=(const rxSamplerDesc& o) {
  if (this == &o) return *this;
  flags = o.flags;
  mipLodBias = o.mipLodBias;
  minLod = o.minLod;
  maxLod = o.maxLod;
  for (int i = 0; i < 16; ++i) extra[i] = o.extra[i];
  return *this;
}

rxSamplerDesc::~rxSamplerDesc() { delete holder; }

void rxSamplerDesc::SetDefaults() {
  flags = 0;
  mipLodBias = 0;
  minLod = 0;
  maxLod = 16.0f;
}

rxResult rxSamplerDesc::Apply() {
  if (!holder) holder = new rxSamplerStateHolder;
  rxResult r = holder->Update(*this);
  if (rxFailed(r)) {
    delete holder;
    holder = nullptr;
  }
  return r;
}
