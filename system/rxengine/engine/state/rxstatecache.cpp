#include "state/rxstatecache.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "state/rxrenderstatedesc.h"

namespace {
rxRenderStatePool* g_renderPool = nullptr;
rxSamplerStatePool* g_samplerPool = nullptr;

gpu::Compare CompareCode(uint32_t c) { return c <= 7 ? gpu::Compare(c) : gpu::Compare::Less; }
gpu::StencilOp StencilCode(uint32_t c) { return c <= 7 ? gpu::StencilOp(c) : gpu::StencilOp::Keep; }

gpu::Blend BlendCode(uint32_t c) {
  using B = gpu::Blend;
  switch (c) {
    case 0: return B::Zero;
    case 2: return B::SrcColor;
    case 3: return B::InvSrcColor;
    case 4: return B::SrcAlpha;
    case 5: return B::InvSrcAlpha;
    case 6: return B::DestColor;
    case 7: return B::InvDestColor;
    case 8: return B::DestAlpha;
    case 9: return B::InvDestAlpha;
    case 10: return B::SrcAlphaSat;
    case 11:
    case 13: return B::Factor;
    case 12:
    case 14: return B::InvFactor;
    case 15: return B::Src1Color;
    case 16: return B::InvSrc1Color;
    case 17: return B::Src1Alpha;
    case 18: return B::InvSrc1Alpha;
    default: return B::One;
  }
}
gpu::BlendOp BlendOpCode(uint32_t c) { return c >= 1 && c <= 4 ? gpu::BlendOp(c) : gpu::BlendOp::Add; }

gpu::StencilFace Face(uint16_t w) {
  gpu::StencilFace f;
  f.func = CompareCode(w & 0xF);
  f.fail = StencilCode((w >> 4) & 0xF);
  f.depthFail = StencilCode((w >> 8) & 0xF);
  f.pass = StencilCode((w >> 12) & 0xF);
  return f;
}

template <size_t N>
void Put(std::array<uint8_t, N>& key, size_t& at, const void* p, size_t n) {
  std::memcpy(key.data() + at, p, n);
  at += n;
}
}  // namespace

// ---- conversions ------------------------------------------------------------

gpu::DepthStencilDesc rxToDepthStencilDesc(const rxRenderStateDesc& d) {
  gpu::DepthStencilDesc o;
  uint32_t w = d.depthStencil;
  o.depthEnable = w & 1;
  o.depthWrite = (w >> 1) & 1;
  o.depthFunc = CompareCode((w >> 2) & 0xF);
  o.stencilEnable = (w >> 6) & 1;
  o.stencilReadMask = uint8_t(w >> 7);
  o.stencilWriteMask = uint8_t(w >> 15);
  o.front = Face(d.stencilFront);
  o.back = Face(d.stencilBack);
  return o;
}

gpu::BlendDesc rxToBlendDesc(const rxRenderStateDesc& d) {
  gpu::BlendDesc o;
  o.alphaToCoverage = d.alphaToCoverage != 0;
  o.independent = true;
  for (int i = 0; i < 8; ++i) {
    uint64_t w = d.blend[i];
    gpu::RenderTargetBlend& t = o.target[i];
    t.enable = w & 1;
    t.src = BlendCode((w >> 1) & 0x1F);
    t.dst = BlendCode((w >> 6) & 0x1F);
    t.op = BlendOpCode((w >> 11) & 0x7);
    t.srcAlpha = BlendCode((w >> 14) & 0x1F);
    t.dstAlpha = BlendCode((w >> 19) & 0x1F);
    t.opAlpha = BlendOpCode((w >> 24) & 0x7);
    t.writeMask = uint8_t(w >> 27);
  }
  return o;
}

gpu::RasterizerDesc rxToRasterizerDesc(const rxRenderStateDesc& d) {
  gpu::RasterizerDesc o;
  uint64_t w = d.rasterizer;
  o.fill = (w & 1) ? gpu::Fill::Solid : gpu::Fill::Wireframe;
  uint32_t cull = (w >> 1) & 3;
  o.cull = cull == 0 ? gpu::Cull::None : cull == 1 ? gpu::Cull::Front : gpu::Cull::Back;
  o.frontCounterClockwise = (w >> 3) & 1;
  o.depthBias = int32_t(uint32_t(w >> 4));
  o.depthBiasClamp = d.depthBiasClamp;
  o.slopeScaledDepthBias = d.slopeScaledDepthBias;
  o.depthClip = (w & kRxRasterizerNoDepthClip) == 0;
  o.scissor = true;
  o.multisample = o.antialiasedLine = (w >> 36) & 1;
  return o;
}

gpu::SamplerDesc rxToSamplerDesc(const rxSamplerDesc& d) {
  gpu::SamplerDesc o;
  uint32_t f = d.flags;
  uint32_t filter = f & 0xF;
  // Five filters, then their comparison versions.
  uint32_t base = filter % 5;
  o.comparison = filter >= 5 && filter <= 9;
  o.min = o.mag = (base == 2 || base == 3 || base == 4) ? gpu::Filter::Linear : gpu::Filter::Point;
  o.mip = (base == 1 || base == 3 || base == 4) ? gpu::Filter::Linear : gpu::Filter::Point;
  o.anisotropic = base == 4;
  auto address = [](uint32_t c) { return c <= 4 ? gpu::Address(c) : gpu::Address::Wrap; };
  o.u = address((f >> 4) & 0xF);
  o.v = address((f >> 8) & 0xF);
  o.w = address((f >> 12) & 0xF);
  o.mipLodBias = d.mipLodBias;
  uint32_t aniso = (f >> 20) & 0xF;
  o.maxAnisotropy = aniso <= 4 ? 1u << aniso : 1u;
  o.compare = CompareCode((f >> 16) & 0xF);
  o.minLod = d.minLod;
  o.maxLod = d.maxLod;
  return o;
}

// ---- keys -------------------------------------------------------------------

rxDepthStencilKey rxMakeDepthStencilKey(const rxRenderStateDesc& d) {
  rxDepthStencilKey k{};
  size_t at = 0;
  Put(k, at, &d.depthStencil, 4);
  Put(k, at, &d.stencilFront, 2);
  Put(k, at, &d.stencilBack, 2);
  return k;
}
rxBlendKey rxMakeBlendKey(const rxRenderStateDesc& d) {
  rxBlendKey k{};
  size_t at = 0;
  Put(k, at, &d.alphaToCoverage, 1);
  at = 8;  // the blend words start on their own alignment
  Put(k, at, d.blend, 64);
  return k;
}
rxRasterizerKey rxMakeRasterizerKey(const rxRenderStateDesc& d) {
  rxRasterizerKey k{};
  size_t at = 0;
  Put(k, at, &d.rasterizer, 8);
  Put(k, at, &d.slopeScaledDepthBias, 4);
  Put(k, at, &d.depthBiasClamp, 4);
  return k;
}
rxSamplerKey rxMakeSamplerKey(const rxSamplerDesc& d) {
  rxSamplerKey k{};
  size_t at = 0;
  Put(k, at, &d.flags, 4);
  Put(k, at, &d.mipLodBias, 4);
  Put(k, at, &d.minLod, 4);
  Put(k, at, &d.maxLod, 4);
  return k;
}

// ---- pools ------------------------------------------------------------------

template <class Key, class Object>
rxStatePoolKind<Key, Object>::~rxStatePoolKind() {
  for (auto& [object, entry] : byObject_) {
    delete object;
    delete entry;
  }
}

template <class Key, class Object>
template <class Make>
Object* rxStatePoolKind<Key, Object>::Acquire(const Key& key, bool nan, Make make) {
  if (!nan) {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = byKey_.find(key);
    if (it != byKey_.end()) {
      ++it->second->count;
      return it->second->object;
    }
  }
  // The device object is made without the pool's lock: making it takes the
  // device's order, which the render thread holds for a whole frame while
  // it asks the pool for its states (each would wait for the other for ever).
  Object* object = make();
  if (!object) return nullptr;  // a failed creation is not cached
  Object* spare = nullptr;
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = nan ? byKey_.end() : byKey_.find(key);
    if (it == byKey_.end()) {
      Entry* e = new Entry{1, key, object};
      if (!nan) byKey_[key] = e;
      byObject_[object] = e;
      return object;
    }
    // Another thread made the same key meanwhile: its object is shared.
    ++it->second->count;
    Object* made = object;
    object = it->second->object;
    spare = made;
  }
  delete spare;  // outside the lock, as its creation was
  return object;
}

template <class Key, class Object>
void rxStatePoolKind<Key, Object>::Release(Object* object) {
  if (!object) return;
  Entry* e = nullptr;
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = byObject_.find(object);
    if (it == byObject_.end()) return;
    e = it->second;
    if (--e->count != 0) return;
    auto k = byKey_.find(e->key);
    if (k != byKey_.end() && k->second == e) byKey_.erase(k);
    byObject_.erase(it);
  }
  // Destroying the device object takes the device's order: never under the
  // pool's lock (see Acquire).
  delete e->object;
  delete e;
}

template <class Key, class Object>
size_t rxStatePoolKind<Key, Object>::Size() const {
  std::lock_guard<std::mutex> hold(lock_);
  return byObject_.size();
}

template <class H>
rxResult rxStateObject<H>::Create(const void* description) {
  if (!device_ || !description) return kRxFail;
  Release();
  if constexpr (std::is_same_v<H, gpu::DepthStencilStateHandle>)
    handle_ =
        device_->createDepthStencilState(rxToDepthStencilDesc(*static_cast<const rxRenderStateDesc*>(description)));
  else if constexpr (std::is_same_v<H, gpu::BlendStateHandle>)
    handle_ = device_->createBlendState(rxToBlendDesc(*static_cast<const rxRenderStateDesc*>(description)));
  else if constexpr (std::is_same_v<H, gpu::RasterizerStateHandle>)
    handle_ = device_->createRasterizerState(rxToRasterizerDesc(*static_cast<const rxRenderStateDesc*>(description)));
  else
    handle_ = device_->createSampler(rxToSamplerDesc(*static_cast<const rxSamplerDesc*>(description)));
  return handle_ ? kRxOk : kRxFail;
}
template class rxStateObject<gpu::DepthStencilStateHandle>;
template class rxStateObject<gpu::BlendStateHandle>;
template class rxStateObject<gpu::RasterizerStateHandle>;
template class rxStateObject<gpu::SamplerHandle>;

namespace {
template <class H, class Desc, class CreateFn>
auto MakeObject(gpu::Device* device, const Desc& desc, CreateFn create) -> rxStateObject<H>* {
  if (!device) return nullptr;
  H h = (device->*create)(desc);
  if (!h) return nullptr;
  return new rxStateObject<H>(device, h);
}

bool HasNaN(float a, float b) { return std::isnan(a) || std::isnan(b); }
bool HasNaN(float a, float b, float c) { return std::isnan(a) || std::isnan(b) || std::isnan(c); }
}  // namespace

void rxRenderStatePool::Create() {
  if (!g_renderPool) g_renderPool = new rxRenderStatePool;
}
void rxRenderStatePool::Destroy() {
  delete g_renderPool;
  g_renderPool = nullptr;
}
rxRenderStatePool* rxRenderStatePool::Get() { return g_renderPool; }

rxDepthStencilState* rxRenderStatePool::AcquireDepthStencil(const rxRenderStateDesc& d, const rxDepthStencilKey& key) {
  return depthStencil_.Acquire(key, false, [&] {
    return MakeObject<gpu::DepthStencilStateHandle>(device_, rxToDepthStencilDesc(d),
                                                    &gpu::Device::createDepthStencilState);
  });
}
rxBlendState* rxRenderStatePool::AcquireBlend(const rxRenderStateDesc& d, const rxBlendKey& key) {
  return blend_.Acquire(key, false, [&] {
    return MakeObject<gpu::BlendStateHandle>(device_, rxToBlendDesc(d), &gpu::Device::createBlendState);
  });
}
rxRasterizerState* rxRenderStatePool::AcquireRasterizer(const rxRenderStateDesc& d, const rxRasterizerKey& key) {
  return rasterizer_.Acquire(key, HasNaN(d.slopeScaledDepthBias, d.depthBiasClamp), [&] {
    return MakeObject<gpu::RasterizerStateHandle>(device_, rxToRasterizerDesc(d), &gpu::Device::createRasterizerState);
  });
}

void rxSamplerStatePool::Create() {
  if (!g_samplerPool) g_samplerPool = new rxSamplerStatePool;
}
void rxSamplerStatePool::Destroy() {
  delete g_samplerPool;
  g_samplerPool = nullptr;
}
rxSamplerStatePool* rxSamplerStatePool::Get() { return g_samplerPool; }

rxSamplerState* rxSamplerStatePool::Acquire(const rxSamplerDesc& d, const rxSamplerKey& key) {
  return samplers_.Acquire(key, HasNaN(d.mipLodBias, d.minLod, d.maxLod), [&] {
    return MakeObject<gpu::SamplerHandle>(device_, rxToSamplerDesc(d), &gpu::Device::createSampler);
  });
}

// ---- local caches -----------------------------------------------------------

template <class Key, class Object>
Object* rxLocalStateCache<Key, Object>::Find(const Key& key, bool nan) const {
  if (nan) return nullptr;
  auto it = map_.find(key);
  return it == map_.end() ? nullptr : it->second;
}

template <class Key, class Object>
template <class ReleaseFn>
void rxLocalStateCache<Key, Object>::Insert(const Key& key, bool nan, Object* object, ReleaseFn release) {
  while (!order_.empty() && order_.size() >= capacity_) {
    Item old = order_.front();
    order_.pop_front();
    if (!old.nan) map_.erase(old.key);
    release(old.object);
  }
  order_.push_back({key, object, nan});
  if (!nan) map_[key] = object;
}

template <class Key, class Object>
template <class ReleaseFn>
void rxLocalStateCache<Key, Object>::Clear(ReleaseFn release) {
  for (const Item& i : order_) release(i.object);
  order_.clear();
  map_.clear();
}

namespace {
// One kind's update: a local hit, or a pool acquire and a FIFO insert.
template <class Key, class Object, class AcquireFn, class ReleaseFn>
bool UpdateKind(rxLocalStateCache<Key, Object>& cache, const Key& key, bool nan, Object*& current, AcquireFn acquire,
                ReleaseFn release) {
  if (Object* hit = cache.Find(key, nan)) {
    current = hit;
    return true;
  }
  Object* made = acquire();
  if (!made) return false;
  current = made;
  cache.Insert(key, nan, made, release);
  return true;
}
}  // namespace

rxStateBlock::rxStateBlock() = default;

void rxStateBlock::SetCapacity(size_t capacity) {
  depthStencilCache.SetCapacity(capacity);
  blendCache.SetCapacity(capacity);
  rasterizerCache.SetCapacity(capacity);
}

rxStateBlock::~rxStateBlock() {
  rxRenderStatePool* pool = rxRenderStatePool::Get();
  if (!pool) return;
  depthStencilCache.Clear([&](rxDepthStencilState* o) { pool->ReleaseDepthStencil(o); });
  blendCache.Clear([&](rxBlendState* o) { pool->ReleaseBlend(o); });
  rasterizerCache.Clear([&](rxRasterizerState* o) { pool->ReleaseRasterizer(o); });
}

rxResult rxStateBlock::Update(const rxRenderStateDesc& d) {
  rxRenderStatePool* pool = rxRenderStatePool::Get();
  if (!pool) return kRxFail;
  rxDepthStencilKey dsKey = rxMakeDepthStencilKey(d);
  rxBlendKey blKey = rxMakeBlendKey(d);
  rxRasterizerKey rsKey = rxMakeRasterizerKey(d);
  bool rsNaN = HasNaN(d.slopeScaledDepthBias, d.depthBiasClamp);
  bool ok = UpdateKind(
      depthStencilCache, dsKey, false, depthStencil, [&] { return pool->AcquireDepthStencil(d, dsKey); },
      [&](rxDepthStencilState* o) { pool->ReleaseDepthStencil(o); });
  ok = UpdateKind(
           blendCache, blKey, false, blend, [&] { return pool->AcquireBlend(d, blKey); },
           [&](rxBlendState* o) { pool->ReleaseBlend(o); }) &&
       ok;
  ok = UpdateKind(
           rasterizerCache, rsKey, rsNaN, rasterizer, [&] { return pool->AcquireRasterizer(d, rsKey); },
           [&](rxRasterizerState* o) { pool->ReleaseRasterizer(o); }) &&
       ok;
  depthStencilKey = dsKey;
  blendKey = blKey;
  rasterizerKey = rsKey;
  stencilRef = d.stencilRef;
  topology = d.topology;
  for (int i = 0; i < 4; ++i) blendFactor[i] = d.blendFactor[i];
  return ok ? kRxOk : kRxFail;
}

rxSamplerStateHolder::~rxSamplerStateHolder() {
  rxSamplerStatePool* pool = rxSamplerStatePool::Get();
  if (!pool) return;
  cache.Clear([&](rxSamplerState* o) { pool->Release(o); });
}

rxResult rxSamplerStateHolder::Update(const rxSamplerDesc& d) {
  rxSamplerStatePool* pool = rxSamplerStatePool::Get();
  if (!pool) return kRxFail;
  rxSamplerKey key = rxMakeSamplerKey(d);
  bool nan = HasNaN(d.mipLodBias, d.minLod, d.maxLod);
  bool ok = UpdateKind(
      cache, key, nan, current, [&] { return pool->Acquire(d, key); }, [&](rxSamplerState* o) { pool->Release(o); });
  return ok ? kRxOk : kRxFail;
}

template class rxStatePoolKind<rxDepthStencilKey, rxDepthStencilState>;
template class rxStatePoolKind<rxBlendKey, rxBlendState>;
template class rxStatePoolKind<rxRasterizerKey, rxRasterizerState>;
template class rxStatePoolKind<rxSamplerKey, rxSamplerState>;
