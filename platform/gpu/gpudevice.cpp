// gpu::Device front end: handle allocation, the execution queue and the
// window side of the swap chain. The back end runs either inline under the
// device lock (null) or on the device's own thread, which owns the GL context.
#include "gpu/gpu.h"
#include "gpu/gpubackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace gpu {

namespace {

const FormatInfo kFormats[] = {
    // blockBytes, compressed, depth, stencil
    {0, false, false, false},   // Unknown
    {16, false, false, false},  // RGBA32F
    {16, false, false, false},  // RGBA32U
    {16, false, false, false},  // RGBA32I
    {12, false, false, false},  // RGB32F
    {8, false, false, false},   // RGBA16F
    {8, false, false, false},   // RGBA16Unorm
    {8, false, false, false},   // RGBA16U
    {8, false, false, false},   // RG32F
    {4, false, false, false},   // RGB10A2Unorm
    {4, false, false, false},   // RG11B10F
    {4, false, false, false},   // RGBA8Unorm
    {4, false, false, false},   // RGBA8UnormSrgb
    {4, false, false, false},   // RGBA8U
    {4, false, false, false},   // RGBA8Snorm
    {4, false, false, false},   // BGRA8Unorm
    {4, false, false, false},   // BGRA8UnormSrgb
    {4, false, false, false},   // BGRX8Unorm
    {4, false, false, false},   // RG16F
    {4, false, false, false},   // RG16Unorm
    {4, false, false, false},   // RG16U
    {4, false, false, false},   // R32F
    {4, false, false, false},   // R32U
    {4, false, false, false},   // R32I
    {2, false, false, false},   // RG8Unorm
    {2, false, false, false},   // R16F
    {2, false, false, false},   // R16Unorm
    {2, false, false, false},   // R16U
    {1, false, false, false},   // R8Unorm
    {1, false, false, false},   // R8U
    {1, false, false, false},   // A8Unorm
    {2, false, false, false},   // B5G6R5Unorm
    {2, false, false, false},   // B5G5R5A1Unorm
    {2, false, false, false},   // B4G4R4A4Unorm
    {8, true, false, false},    // BC1Unorm
    {8, true, false, false},    // BC1UnormSrgb
    {16, true, false, false},   // BC2Unorm
    {16, true, false, false},   // BC2UnormSrgb
    {16, true, false, false},   // BC3Unorm
    {16, true, false, false},   // BC3UnormSrgb
    {8, true, false, false},    // BC4Unorm
    {16, true, false, false},   // BC5Unorm
    {16, true, false, false},   // BC6HUf
    {16, true, false, false},   // BC7Unorm
    {16, true, false, false},   // BC7UnormSrgb
    {2, false, true, false},    // D16Unorm
    {4, false, true, true},     // D24UnormS8
    {4, false, true, false},    // D32F
    {8, false, true, true},     // D32FS8
};
static_assert(sizeof(kFormats) / sizeof(kFormats[0]) == size_t(Format::Count));

}  // namespace

const FormatInfo& formatInfo(Format f) { return kFormats[size_t(f) < size_t(Format::Count) ? size_t(f) : 0]; }
uint32_t rowPitch(Format f, uint32_t width) {
  const FormatInfo& i = formatInfo(f);
  return i.compressed ? ((width + 3) / 4) * i.blockBytes : width * i.blockBytes;
}
uint32_t rowCount(Format f, uint32_t height) { return formatInfo(f).compressed ? (height + 3) / 4 : height; }

// ---------------------------------------------------------------------------

struct Device::Impl {
  std::unique_ptr<BackendImpl> be;
  bool threaded = false;

  // Inline execution (null): one lock orders all calls.
  std::recursive_mutex inlineLock;

  // Threaded execution (GL): a queue drained by the device thread.
  std::mutex qLock;
  std::condition_variable qWake, qDone;
  std::vector<std::function<void()>> queue;
  uint64_t posted = 0, executed = 0;
  bool quit = false;
  std::thread thread;

  // Handle ids and the descriptions the front end answers from.
  std::atomic<uint32_t> nextId[size_t(ObjectKind::Count)] = {};
  mutable std::mutex descLock;
  std::unordered_map<uint32_t, TextureDesc> textures;
  std::unordered_map<uint32_t, BufferDesc> buffers;

  SDL_Window* window = nullptr;
  bool headlessFullscreen = false;

  // While set, the calls that fill targets are dropped (setFilling).
  std::atomic<bool> fillsDropped{false};

  uint32_t newId(ObjectKind k) { return ++nextId[size_t(k)]; }

  // A batch (one frame's command lists executed in a row) takes the order
  // once: inline, the lock is held for the whole batch; threaded, the
  // batch's calls are handed to the device thread together when it ends (or
  // before a call that waits).
  std::atomic<std::thread::id> batchOwner{};
  int batchDepth = 0;
  std::vector<std::function<void()>> pending;

  bool inBatch() const { return batchOwner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }

  template <class F>
  void post(F&& fn) {
    if (inBatch()) {
      if (!threaded)
        fn();
      else
        pending.emplace_back(std::forward<F>(fn));
      return;
    }
    if (!threaded) {
      std::lock_guard<std::recursive_mutex> l(inlineLock);
      fn();
      return;
    }
    std::lock_guard<std::mutex> l(qLock);
    queue.emplace_back(std::forward<F>(fn));
    ++posted;
    qWake.notify_one();
  }

  void flushPending() {
    if (pending.empty()) return;
    {
      std::lock_guard<std::mutex> l(qLock);
      posted += pending.size();
      for (auto& fn : pending) queue.push_back(std::move(fn));
    }
    pending.clear();
    qWake.notify_one();
  }

  // Runs fn on the execution thread and waits for it.
  void call(const std::function<void()>& fn) {
    if (!threaded) {
      if (inBatch()) {
        fn();
        return;
      }
      std::lock_guard<std::recursive_mutex> l(inlineLock);
      fn();
      return;
    }
    if (inBatch()) flushPending();
    std::unique_lock<std::mutex> l(qLock);
    queue.push_back([&fn] { fn(); });
    uint64_t mine = ++posted;
    qWake.notify_one();
    qDone.wait(l, [&] { return executed >= mine; });
  }

  void beginBatch() {
    if (inBatch()) {
      ++batchDepth;
      return;
    }
    if (!threaded) inlineLock.lock();
    batchOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    batchDepth = 1;
  }

  void endBatch() {
    if (!inBatch() || --batchDepth > 0) return;
    if (threaded) flushPending();
    batchOwner.store(std::thread::id(), std::memory_order_relaxed);
    if (!threaded) inlineLock.unlock();
  }

  void threadMain() {
    std::vector<std::function<void()>> batch;
    for (;;) {
      {
        std::unique_lock<std::mutex> l(qLock);
        qWake.wait(l, [&] { return quit || !queue.empty(); });
        if (queue.empty() && quit) break;
        batch.swap(queue);
      }
      for (auto& fn : batch) fn();
      {
        std::lock_guard<std::mutex> l(qLock);
        executed += batch.size();
      }
      qDone.notify_all();
      batch.clear();
    }
    be->shutdown();
  }
};

Device::Device(const DeviceDesc& d) : desc_(d), impl_(std::make_unique<Impl>()) {}

std::unique_ptr<Device> Device::create(const DeviceDesc& desc, std::string* error) {
  std::unique_ptr<Device> dev(new Device(desc));
  Impl& m = *dev->impl_;
  m.window = static_cast<SDL_Window*>(desc.window);
  m.headlessFullscreen = desc.fullscreen;
  std::string err;
  bool ok = false;
  if (desc.backend == Backend::Null) {
    m.be = makeNullBackend();
    dev->null_ = m.be->nullControl();
    ok = m.be->init(desc, dev->caps_, err);
  } else {
    m.be = makeGLBackend();
    m.threaded = true;
    // The device thread creates the context and keeps it current for life.
    std::promise<bool> started;
    auto fut = started.get_future();
    m.thread = std::thread([&m, &desc, &dev, &err, &started] {
      bool up = m.be->init(desc, dev->caps_, err);
      started.set_value(up);
      if (up) m.threadMain();
    });
    ok = fut.get();
    if (!ok) {
      m.thread.join();
      m.threaded = false;
    }
  }
  if (ok) {
    uint32_t id = m.newId(ObjectKind::Texture);
    Format f = desc.backBufferFormat == Format::Unknown ? Format::RGBA8Unorm : desc.backBufferFormat;
    m.call([&] { ok = m.be->createBackBuffer(id, desc.width, desc.height, f); });
    if (ok) {
      TextureDesc td;
      td.width = desc.width;
      td.height = desc.height;
      td.format = f;
      td.bind = BindRenderTarget | BindShaderResource;
      std::lock_guard<std::mutex> l(m.descLock);
      m.textures[id] = td;
      dev->backBuffer_ = TextureHandle{id};
      dev->width_ = desc.width;
      dev->height_ = desc.height;
    } else {
      err = "back buffer not created";
    }
  }
  if (!ok) {
    if (error) *error = err;
    return nullptr;
  }
  return dev;
}

Device::~Device() {
  Impl& m = *impl_;
  if (m.threaded) {
    {
      std::lock_guard<std::mutex> l(m.qLock);
      m.quit = true;
    }
    m.qWake.notify_one();
    m.thread.join();
  } else if (m.be) {
    m.be->shutdown();
  }
}

// ---- resources ------------------------------------------------------------

#define GPU_CREATE(Kind, HandleT, expr)    \
  Impl& m = *impl_;                        \
  uint32_t id = m.newId(ObjectKind::Kind); \
  bool ok = false;                         \
  m.call([&] { ok = (expr); });            \
  return ok ? HandleT{id} : HandleT {}

BufferHandle Device::createBuffer(const BufferDesc& d, const void* init) {
  if (d.size == 0) return {};
  Impl& m = *impl_;
  uint32_t id = m.newId(ObjectKind::Buffer);
  bool ok = false;
  m.call([&] { ok = m.be->createBuffer(id, d, init); });
  if (!ok) return {};
  std::lock_guard<std::mutex> l(m.descLock);
  m.buffers[id] = d;
  return BufferHandle{id};
}

TextureHandle Device::createTexture(const TextureDesc& d, const SubresourceData* init) {
  if (d.width == 0 || d.height == 0 || d.depth == 0 || d.arraySize == 0 || d.mips == 0 || d.format == Format::Unknown)
    return {};
  Impl& m = *impl_;
  uint32_t id = m.newId(ObjectKind::Texture);
  bool ok = false;
  m.call([&] { ok = m.be->createTexture(id, d, init); });
  if (!ok) return {};
  std::lock_guard<std::mutex> l(m.descLock);
  m.textures[id] = d;
  return TextureHandle{id};
}

ViewHandle Device::createView(const ViewDesc& d) {
  Impl& m = *impl_;
  TextureDesc td;
  BufferDesc bd;
  bool haveT = false, haveB = false;
  {
    std::lock_guard<std::mutex> l(m.descLock);
    if (d.texture) {
      auto it = m.textures.find(d.texture.id);
      if (it != m.textures.end()) td = it->second, haveT = true;
    } else if (d.buffer) {
      auto it = m.buffers.find(d.buffer.id);
      if (it != m.buffers.end()) bd = it->second, haveB = true;
    }
  }
  if (!haveT && !haveB) return {};
  uint32_t id = m.newId(ObjectKind::View);
  bool ok = false;
  m.call([&] { ok = m.be->createView(id, d, haveT ? &td : nullptr, haveB ? &bd : nullptr); });
  return ok ? ViewHandle{id} : ViewHandle{};
}

BlendStateHandle Device::createBlendState(const BlendDesc& d) {
  GPU_CREATE(Blend, BlendStateHandle, m.be->createBlendState(id, d));
}
DepthStencilStateHandle Device::createDepthStencilState(const DepthStencilDesc& d) {
  GPU_CREATE(DepthStencil, DepthStencilStateHandle, m.be->createDepthStencilState(id, d));
}
RasterizerStateHandle Device::createRasterizerState(const RasterizerDesc& d) {
  GPU_CREATE(Rasterizer, RasterizerStateHandle, m.be->createRasterizerState(id, d));
}
SamplerHandle Device::createSampler(const SamplerDesc& d) {
  GPU_CREATE(Sampler, SamplerHandle, m.be->createSampler(id, d));
}
ShaderHandle Device::createShader(const ShaderDesc& d, std::string* log) {
  std::string text;
  Impl& m = *impl_;
  uint32_t id = m.newId(ObjectKind::Shader);
  bool ok = false;
  m.call([&] { ok = m.be->createShader(id, d, text); });
  if (log) *log = text;
  return ok ? ShaderHandle{id} : ShaderHandle{};
}
InputLayoutHandle Device::createInputLayout(const VertexElement* e, uint32_t count, ShaderHandle vs) {
  std::vector<VertexElement> el(e, e + count);
  GPU_CREATE(InputLayout, InputLayoutHandle, m.be->createInputLayout(id, el, vs.id));
}
QueryHandle Device::createQuery(QueryKind k) { GPU_CREATE(Query, QueryHandle, m.be->createQuery(id, k)); }
#undef GPU_CREATE

#define GPU_DESTROY(HandleT, Kind)                             \
  void Device::destroy(HandleT h) {                            \
    if (!h) return;                                            \
    Impl& m = *impl_;                                          \
    uint32_t id = h.id;                                        \
    m.post([&m, id] { m.be->destroy(ObjectKind::Kind, id); }); \
  }
GPU_DESTROY(ViewHandle, View)
GPU_DESTROY(BlendStateHandle, Blend)
GPU_DESTROY(DepthStencilStateHandle, DepthStencil)
GPU_DESTROY(RasterizerStateHandle, Rasterizer)
GPU_DESTROY(SamplerHandle, Sampler)
GPU_DESTROY(ShaderHandle, Shader)
GPU_DESTROY(InputLayoutHandle, InputLayout)
GPU_DESTROY(QueryHandle, Query)
#undef GPU_DESTROY

void Device::destroy(BufferHandle h) {
  if (!h) return;
  Impl& m = *impl_;
  {
    std::lock_guard<std::mutex> l(m.descLock);
    m.buffers.erase(h.id);
  }
  uint32_t id = h.id;
  m.post([&m, id] { m.be->destroy(ObjectKind::Buffer, id); });
}

void Device::destroy(TextureHandle h) {
  if (!h || h == backBuffer_) return;
  Impl& m = *impl_;
  {
    std::lock_guard<std::mutex> l(m.descLock);
    m.textures.erase(h.id);
  }
  uint32_t id = h.id;
  m.post([&m, id] { m.be->destroy(ObjectKind::Texture, id); });
}

const TextureDesc* Device::textureDesc(TextureHandle h) const {
  std::lock_guard<std::mutex> l(impl_->descLock);
  auto it = impl_->textures.find(h.id);
  return it == impl_->textures.end() ? nullptr : &it->second;
}
const BufferDesc* Device::bufferDesc(BufferHandle h) const {
  std::lock_guard<std::mutex> l(impl_->descLock);
  auto it = impl_->buffers.find(h.id);
  return it == impl_->buffers.end() ? nullptr : &it->second;
}

// ---- immediate context ----------------------------------------------------

#define GPU_POST(body)          \
  Impl& m = *impl_;             \
  BackendImpl* be = m.be.get(); \
  m.post([=] { body; })
// A call that writes texels: dropped while filling is off.
#define GPU_POST_FILL(body)                                        \
  if (impl_->fillsDropped.load(std::memory_order_relaxed)) return; \
  GPU_POST(body)

void Device::beginBatch() { impl_->beginBatch(); }
void Device::endBatch() { impl_->endBatch(); }
void Device::setFilling(bool on) { impl_->fillsDropped.store(!on, std::memory_order_relaxed); }
bool Device::filling() const { return !impl_->fillsDropped.load(std::memory_order_relaxed); }

void Device::clearRenderTarget(ViewHandle rtv, const float rgba[4]) {
  std::array<float, 4> c{rgba[0], rgba[1], rgba[2], rgba[3]};
  GPU_POST_FILL(be->clearRenderTarget(rtv.id, c.data()));
}
void Device::clearDepthStencil(ViewHandle dsv, uint32_t flags, float depth, uint8_t stencil) {
  GPU_POST_FILL(be->clearDepthStencil(dsv.id, flags, depth, stencil));
}
void Device::clearRect(ViewHandle rtv, const Rect& r, const float rgba[4]) {
  std::array<float, 4> c{rgba[0], rgba[1], rgba[2], rgba[3]};
  GPU_POST_FILL(be->clearRect(rtv.id, r, c.data()));
}
void Device::setRenderTargets(uint32_t count, const ViewHandle* rtvs, ViewHandle dsv) {
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < count && i < 8; ++i) ids.push_back(rtvs[i].id);
  GPU_POST(be->setRenderTargets(ids, dsv.id));
}
void Device::setViewports(uint32_t count, const Viewport* vps) {
  std::vector<Viewport> v(vps, vps + count);
  GPU_POST(be->setViewports(v));
}
void Device::setScissors(uint32_t count, const Rect* rects) {
  std::vector<Rect> r(rects, rects + count);
  GPU_POST(be->setScissors(r));
}
void Device::setBlendState(BlendStateHandle h, const float factor[4], uint32_t mask) {
  std::array<float, 4> f{1, 1, 1, 1};
  if (factor) f = {factor[0], factor[1], factor[2], factor[3]};
  GPU_POST(be->setBlendState(h.id, f.data(), mask));
}
void Device::setDepthStencilState(DepthStencilStateHandle h, uint32_t ref) {
  GPU_POST(be->setDepthStencilState(h.id, ref));
}
void Device::setRasterizerState(RasterizerStateHandle h) { GPU_POST(be->setRasterizerState(h.id)); }
void Device::setShader(Stage s, ShaderHandle h) { GPU_POST(be->setShader(s, h.id)); }
void Device::setInputLayout(InputLayoutHandle h) { GPU_POST(be->setInputLayout(h.id)); }
void Device::setTopology(Topology t) { GPU_POST(be->setTopology(t)); }
void Device::setVertexBuffer(uint32_t slot, BufferHandle b, uint32_t stride, uint32_t offset) {
  GPU_POST(be->setVertexBuffer(slot, b.id, stride, offset));
}
void Device::setIndexBuffer(BufferHandle b, IndexFormat f, uint32_t offset) {
  GPU_POST(be->setIndexBuffer(b.id, f, offset));
}
void Device::setConstantBuffer(Stage s, uint32_t slot, BufferHandle b) {
  GPU_POST(be->setConstantBuffer(s, slot, b.id));
}
void Device::setShaderResource(Stage s, uint32_t slot, ViewHandle v) { GPU_POST(be->setShaderResource(s, slot, v.id)); }
void Device::setSampler(Stage s, uint32_t slot, SamplerHandle h) { GPU_POST(be->setSampler(s, slot, h.id)); }
void Device::setUnorderedAccess(uint32_t slot, ViewHandle v) { GPU_POST(be->setUnorderedAccess(slot, v.id)); }
void Device::clearState() { GPU_POST(be->clearState()); }
void Device::draw(uint32_t count, uint32_t first) { GPU_POST_FILL(be->draw(count, first)); }
void Device::drawIndexed(uint32_t count, uint32_t first, int32_t base) {
  GPU_POST_FILL(be->drawIndexed(count, first, base));
}
void Device::dispatch(uint32_t x, uint32_t y, uint32_t z) { GPU_POST_FILL(be->dispatch(x, y, z)); }
void Device::updateBuffer(BufferHandle b, uint32_t offset, const void* data, uint32_t size) {
  if (!data || size == 0) return;
  auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<const uint8_t*>(data),
                                                      static_cast<const uint8_t*>(data) + size);
  GPU_POST(be->updateBuffer(b.id, offset, *bytes));
}
void Device::updateTexture(TextureHandle t, uint32_t sub, const Box* box, const void* data, uint32_t rowPitch_,
                           uint32_t slicePitch) {
  const TextureDesc* td = textureDesc(t);
  if (!td || !data) return;
  // The caller's bytes are copied now; their extent follows from the box.
  uint32_t mip = sub % td->mips;
  uint32_t w = std::max(1u, td->width >> mip), h = std::max(1u, td->height >> mip);
  uint32_t d = td->kind == TextureKind::Tex3D ? std::max(1u, td->depth >> mip) : 1;
  if (box) w = box->right - box->left, h = box->bottom - box->top, d = box->back - box->front;
  if (rowPitch_ == 0) rowPitch_ = rowPitch(td->format, w);
  if (slicePitch == 0) slicePitch = rowPitch_ * rowCount(td->format, h);
  size_t size =
      size_t(slicePitch) * (d - 1) + size_t(rowPitch_) * (rowCount(td->format, h) - 1) + rowPitch(td->format, w);
  auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<const uint8_t*>(data),
                                                      static_cast<const uint8_t*>(data) + size);
  std::optional<Box> b;
  if (box) b = *box;
  GPU_POST(be->updateTexture(t.id, sub, b ? &*b : nullptr, *bytes, rowPitch_, slicePitch));
}
void Device::copyBuffer(BufferHandle dst, BufferHandle src) { GPU_POST(be->copyBuffer(dst.id, src.id)); }
void Device::copyTexture(TextureHandle dst, TextureHandle src) { GPU_POST_FILL(be->copyTexture(dst.id, src.id)); }
void Device::begin(QueryHandle q) { GPU_POST(be->begin(q.id)); }
void Device::end(QueryHandle q) { GPU_POST(be->end(q.id)); }
void Device::beginEvent(const char* name) {
  std::string n = name ? name : "";
  GPU_POST(be->beginEvent(n));
}
void Device::endEvent() { GPU_POST(be->endEvent()); }
void Device::setMarker(const char* name) {
  std::string n = name ? name : "";
  GPU_POST(be->setMarker(n));
}
#undef GPU_POST_FILL
#undef GPU_POST

// ---- reads ----------------------------------------------------------------

bool Device::readBuffer(BufferHandle b, uint32_t offset, uint32_t size, void* out) {
  bool ok = false;
  impl_->call([&] { ok = impl_->be->readBuffer(b.id, offset, size, out); });
  return ok;
}
bool Device::readTexture(TextureHandle t, uint32_t sub, Image& out) {
  bool ok = false;
  impl_->call([&] { ok = impl_->be->readTexture(t.id, sub, out); });
  return ok;
}
bool Device::queryResult(QueryHandle q, uint64_t* ts, TimestampDisjoint* dj) {
  bool ok = false;
  impl_->call([&] { ok = impl_->be->queryResult(q.id, ts, dj); });
  return ok;
}
void Device::finish() {
  impl_->call([] {});
}

// ---- swap chain -----------------------------------------------------------

void Device::present(uint32_t interval) {
  Impl& m = *impl_;
  BackendImpl* be = m.be.get();
  m.post([be, interval] { be->present(interval); });
}

bool Device::resizeBuffers(uint32_t w, uint32_t h) {
  if (w == 0 || h == 0) return false;
  Impl& m = *impl_;
  TextureDesc td;
  {
    std::lock_guard<std::mutex> l(m.descLock);
    td = m.textures[backBuffer_.id];
  }
  bool ok = false;
  m.call([&] { ok = m.be->createBackBuffer(backBuffer_.id, w, h, td.format); });
  if (!ok) return false;
  td.width = w;
  td.height = h;
  {
    std::lock_guard<std::mutex> l(m.descLock);
    m.textures[backBuffer_.id] = td;
  }
  width_ = w;
  height_ = h;
  return true;
}

void Device::resizeTarget(uint32_t w, uint32_t h) {
  Impl& m = *impl_;
  if (null_) return m.be->nullControl()->logLine("resizeTarget " + std::to_string(w) + " " + std::to_string(h));
  if (m.window) SDL_SetWindowSize(m.window, int(w), int(h));
}

void Device::setFullscreen(bool fs) {
  Impl& m = *impl_;
  if (null_) {
    m.headlessFullscreen = fs;
    return m.be->nullControl()->logLine(std::string("setFullscreen ") + (fs ? "1" : "0"));
  }
  if (m.window)
    SDL_SetWindowFullscreen(m.window, fs ? SDL_WINDOW_FULLSCREEN : 0);
  else
    m.headlessFullscreen = fs;
}

bool Device::fullscreen() const {
  Impl& m = *impl_;
  if (m.window) return (SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN) == SDL_WINDOW_FULLSCREEN;
  return m.headlessFullscreen;
}

void Device::setBorderless(bool borderless) {
  Impl& m = *impl_;
  if (null_) return m.be->nullControl()->logLine(std::string("setBorderless ") + (borderless ? "1" : "0"));
  if (!m.window) return;
  SDL_SetWindowBordered(m.window, borderless ? SDL_FALSE : SDL_TRUE);
  if (borderless) {
    SDL_Rect r;
    int di = SDL_GetWindowDisplayIndex(m.window);
    if (SDL_GetDisplayBounds(di < 0 ? 0 : di, &r) == 0) {
      SDL_SetWindowPosition(m.window, r.x, r.y);
      SDL_SetWindowSize(m.window, r.w, r.h);
    }
    SDL_RaiseWindow(m.window);
  }
}

std::vector<DisplayMode> Device::displayModes() const {
  Impl& m = *impl_;
  if (null_) return m.be->nullControl()->modes();
  std::vector<DisplayMode> out;
  if (!SDL_GetCurrentVideoDriver()) return out;
  int di = m.window ? SDL_GetWindowDisplayIndex(m.window) : 0;
  if (di < 0) di = 0;
  int n = SDL_GetNumDisplayModes(di);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode dm;
    if (SDL_GetDisplayMode(di, i, &dm) != 0) continue;
    out.push_back(DisplayMode{uint32_t(dm.w), uint32_t(dm.h), uint32_t(dm.refresh_rate), 1});
  }
  return out;
}

uint32_t Device::desktopRefreshHz() const {
  Impl& m = *impl_;
  if (null_) return m.be->nullControl()->desktopHz();
  if (!SDL_GetCurrentVideoDriver()) return 0;
  int di = m.window ? SDL_GetWindowDisplayIndex(m.window) : 0;
  SDL_DisplayMode dm;
  if (SDL_GetDesktopDisplayMode(di < 0 ? 0 : di, &dm) != 0) return 0;
  return uint32_t(dm.refresh_rate);
}

}  // namespace gpu
