// Device state objects shared through process-wide reference-counted pools,
// and the small per-owner FIFO caches (rxStateBlock for render states,
// rxSamplerStateHolder for samplers) that keep recently used keys lock-free.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

#include "base/rxresult.h"
#include "gpu/gpu.h"
#include "state/rxdevicechild.h"

struct rxRenderStateDesc;
struct rxSamplerDesc;

// Packed state words to device-layer descriptions.
gpu::DepthStencilDesc rxToDepthStencilDesc(const rxRenderStateDesc& d);
gpu::BlendDesc rxToBlendDesc(const rxRenderStateDesc& d);
gpu::RasterizerDesc rxToRasterizerDesc(const rxRenderStateDesc& d);
gpu::SamplerDesc rxToSamplerDesc(const rxSamplerDesc& d);

// One device state object; destroying it destroys the device state at once.
// Create takes the packed description it is made from: an rxRenderStateDesc
// for the blend, depth-stencil and rasterizer kinds, an rxSamplerDesc for
// samplers.
template <class H>
class rxStateObject final : public rxDeviceChild {
 public:
  explicit rxStateObject(gpu::Device* device, H handle = H{}) : rxDeviceChild(device), handle_(handle) {}
  ~rxStateObject() override { Release(); }
  rxStateObject(const rxStateObject&) = delete;
  rxStateObject& operator=(const rxStateObject&) = delete;
  void Release() override {
    if (device_ && handle_) device_->destroy(handle_);
    handle_ = H{};
  }
  rxResult Create(const void* description) override;
  H Handle() const { return handle_; }

 private:
  H handle_;
};
using rxDepthStencilState = rxStateObject<gpu::DepthStencilStateHandle>;
using rxBlendState = rxStateObject<gpu::BlendStateHandle>;
using rxRasterizerState = rxStateObject<gpu::RasterizerStateHandle>;
using rxSamplerState = rxStateObject<gpu::SamplerHandle>;

using rxDepthStencilKey = std::array<uint8_t, 8>;
using rxBlendKey = std::array<uint8_t, 72>;
using rxRasterizerKey = std::array<uint8_t, 16>;
using rxSamplerKey = std::array<uint8_t, 16>;

rxDepthStencilKey rxMakeDepthStencilKey(const rxRenderStateDesc& d);
rxBlendKey rxMakeBlendKey(const rxRenderStateDesc& d);
rxRasterizerKey rxMakeRasterizerKey(const rxRenderStateDesc& d);
rxSamplerKey rxMakeSamplerKey(const rxSamplerDesc& d);

// Keys holding floats compare by value: a NaN never equals anything, so a
// key with a NaN is never found and always creates (and later releases) anew.
template <size_t N>
struct rxKeyLess {
  bool operator()(const std::array<uint8_t, N>& a, const std::array<uint8_t, N>& b) const { return a < b; }
};

// A pool of one kind: every live state object once per key, reference counted.
template <class Key, class Object>
class rxStatePoolKind {
 public:
  struct Entry {
    uint32_t count;
    Key key;
    Object* object;
  };
  ~rxStatePoolKind();
  // Returns the object for the key with one new reference; null when the
  // device could not create it (nothing is cached then).
  template <class Make>
  Object* Acquire(const Key& key, bool keyHasNaN, Make make);
  void Release(Object* object);
  size_t Size() const;

 private:
  mutable std::mutex lock_;
  std::map<Key, Entry*> byKey_;
  std::map<Object*, Entry*> byObject_;
};

class rxRenderStatePool {
 public:
  // The pools exist from engine start to shutdown; the device is set once
  // it exists.
  static void Create();
  static void Destroy();
  static rxRenderStatePool* Get();
  void SetDevice(gpu::Device* device) { device_ = device; }
  gpu::Device* Device() const { return device_; }

  rxDepthStencilState* AcquireDepthStencil(const rxRenderStateDesc& d, const rxDepthStencilKey& key);
  rxBlendState* AcquireBlend(const rxRenderStateDesc& d, const rxBlendKey& key);
  rxRasterizerState* AcquireRasterizer(const rxRenderStateDesc& d, const rxRasterizerKey& key);
  void ReleaseDepthStencil(rxDepthStencilState* o) { depthStencil_.Release(o); }
  void ReleaseBlend(rxBlendState* o) { blend_.Release(o); }
  void ReleaseRasterizer(rxRasterizerState* o) { rasterizer_.Release(o); }
  size_t DepthStencilCount() const { return depthStencil_.Size(); }
  size_t BlendCount() const { return blend_.Size(); }
  size_t RasterizerCount() const { return rasterizer_.Size(); }

 private:
  gpu::Device* device_ = nullptr;
  rxStatePoolKind<rxDepthStencilKey, rxDepthStencilState> depthStencil_;
  rxStatePoolKind<rxBlendKey, rxBlendState> blend_;
  rxStatePoolKind<rxRasterizerKey, rxRasterizerState> rasterizer_;
};

class rxSamplerStatePool {
 public:
  static void Create();
  static void Destroy();
  static rxSamplerStatePool* Get();
  void SetDevice(gpu::Device* device) { device_ = device; }
  rxSamplerState* Acquire(const rxSamplerDesc& d, const rxSamplerKey& key);
  void Release(rxSamplerState* o) { samplers_.Release(o); }
  size_t Count() const { return samplers_.Size(); }

 private:
  gpu::Device* device_ = nullptr;
  rxStatePoolKind<rxSamplerKey, rxSamplerState> samplers_;
};

// Per-owner FIFO cache of one kind: a hit does not refresh a key's place.
template <class Key, class Object>
class rxLocalStateCache {
 public:
  explicit rxLocalStateCache(size_t capacity) : capacity_(capacity) {}
  Object* Find(const Key& key, bool nan) const;
  // Appends a key, evicting the oldest ones beyond capacity through release.
  template <class ReleaseFn>
  void Insert(const Key& key, bool nan, Object* object, ReleaseFn release);
  template <class ReleaseFn>
  void Clear(ReleaseFn release);
  size_t Size() const { return order_.size(); }
  // Takes effect at the next insert.
  void SetCapacity(size_t capacity) { capacity_ = capacity; }

 private:
  size_t capacity_;
  struct Item {
    Key key;
    Object* object;
    bool nan;  // never found again; kept only to be released in order
  };
  std::deque<Item> order_;
  std::map<Key, Object*> map_;
};

class rxStateBlock {
 public:
  static constexpr size_t kCapacity = 16;
  rxStateBlock();
  ~rxStateBlock();
  rxStateBlock(const rxStateBlock&) = delete;
  rxStateBlock& operator=(const rxStateBlock&) = delete;
  // 0, or 0x80000000 when a state object could not be created (the previous
  // object of that kind stays current).
  rxResult Update(const rxRenderStateDesc& d);
  // Keys kept per kind (16 unless set; owners that cycle through many
  // states, such as immediate polygons, keep more).
  void SetCapacity(size_t capacity);

  rxDepthStencilState* depthStencil = nullptr;
  rxBlendState* blend = nullptr;
  rxRasterizerState* rasterizer = nullptr;
  rxDepthStencilKey depthStencilKey{};
  rxBlendKey blendKey{};
  rxRasterizerKey rasterizerKey{};
  uint8_t stencilRef = 0;
  uint32_t topology = 0;
  float blendFactor[4] = {0, 0, 0, 1};
  rxLocalStateCache<rxDepthStencilKey, rxDepthStencilState> depthStencilCache{kCapacity};
  rxLocalStateCache<rxBlendKey, rxBlendState> blendCache{kCapacity};
  rxLocalStateCache<rxRasterizerKey, rxRasterizerState> rasterizerCache{kCapacity};
};

class rxSamplerStateHolder {
 public:
  static constexpr size_t kCapacity = 8;
  rxSamplerStateHolder() = default;
  ~rxSamplerStateHolder();
  rxSamplerStateHolder(const rxSamplerStateHolder&) = delete;
  rxSamplerStateHolder& operator=(const rxSamplerStateHolder&) = delete;
  rxResult Update(const rxSamplerDesc& d);

  rxSamplerState* current = nullptr;
  rxLocalStateCache<rxSamplerKey, rxSamplerState> cache{kCapacity};
};
