// The recording null back end: resources are CPU records, every context
// operation that executes appends one line to a log. A whole clear of a
// colour target is kept as the pixel it leaves and written out only when
// something reads or partly overwrites the target, so captures read the
// clear colour while the clears every frame makes write no memory.
#include "gpu/gpubackend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>

namespace gpu {
namespace {

// The largest texture side the null device accepts: that of the devices the
// game runs on.
constexpr uint32_t kMaxTextureSide = 16384;

// A subresource that a whole clear left one pixel value all over (n 0:
// none). Until `written` its bytes are stale: the null device draws nothing,
// so the value stands for the bytes until a read, an update or a clear of
// part of the target needs them.
struct NullSolid {
  uint8_t px[16] = {};
  uint32_t n = 0;
  bool written = false;
};

// A subresource's bytes are made on their first use (Bytes()): until then
// they are zeros of the subresource's size, without memory. Most targets
// and depth buffers of a null-device run are only ever cleared whole (kept
// as a NullSolid), so their megabytes are never written.
struct NullTexture {
  TextureDesc desc;
  std::vector<std::vector<uint8_t>> subs;  // one per subresource; empty: zeros
  std::vector<size_t> sizes;               // one per subresource
  std::vector<NullSolid> solid;            // one per subresource
  std::vector<uint8_t>& Bytes(size_t sub) {
    std::vector<uint8_t>& bytes = subs[sub];
    if (bytes.empty()) bytes.assign(sizes[sub], 0);
    return bytes;
  }
};

struct NullView {
  ViewDesc desc;
};

std::string num(float f) {
  std::ostringstream s;
  s << f;
  return s.str();
}

class NullBackend final : public BackendImpl, public NullWindowSide {
 public:
  // ---- control
  std::vector<std::string> log() const override {
    std::lock_guard<std::mutex> l(logLock_);
    return log_;
  }
  void clearLog() override {
    std::lock_guard<std::mutex> l(logLock_);
    log_.clear();
  }
  void setDisplayModes(std::vector<DisplayMode> modes, uint32_t hz) override {
    std::lock_guard<std::mutex> l(logLock_);
    modes_ = std::move(modes);
    desktopHz_ = hz;
  }
  void failCreations(uint32_t n) override { fail_ = n; }
  uint32_t liveObjects() const override {
    size_t n = 0;
    for (auto& k : objects_) n += k.size();
    return uint32_t(n + buffers_.size() + textures_.size() + views_.size() - 1);  // not the back buffer
  }
  void logLine(std::string line) override {
    std::lock_guard<std::mutex> l(logLock_);
    if (logging()) log_.push_back(std::move(line));
  }
  void setLogging(bool on) override { logging_.store(on, std::memory_order_relaxed); }
  // Without the log the lines are not even built: a long run calls this
  // for every operation of every frame.
  bool logging() const { return logging_.load(std::memory_order_relaxed); }
  std::vector<DisplayMode> modes() const override {
    std::lock_guard<std::mutex> l(logLock_);
    return modes_;
  }
  uint32_t desktopHz() const override { return desktopHz_; }
  NullWindowSide* nullControl() override { return this; }

  // ---- life
  bool init(const DeviceDesc&, Caps& caps, std::string&) override {
    caps.renderer = "null";
    caps.maxSamples = 4;
    return true;
  }
  void shutdown() override {}

  bool failing() {
    if (fail_ == 0) return false;
    --fail_;
    return true;
  }

  bool createBuffer(uint32_t id, const BufferDesc& d, const void* init) override {
    if (failing()) return false;
    auto& b = buffers_[id];
    b.assign(d.size, 0);
    if (init) std::memcpy(b.data(), init, d.size);
    return true;
  }
  bool createTexture(uint32_t id, const TextureDesc& d, const SubresourceData* init) override {
    if (failing()) return false;
    // Beyond the sides a device offers the texture is refused, as on GL,
    // rather than backed by gigabytes of memory.
    if (d.width > kMaxTextureSide || d.height > kMaxTextureSide || d.depth > kMaxTextureSide) return false;
    NullTexture t;
    t.desc = d;
    uint32_t slices = d.arraySize * (d.kind == TextureKind::Cube ? 6 : 1);
    for (uint32_t s = 0; s < slices; ++s)
      for (uint32_t m = 0; m < d.mips; ++m) {
        uint32_t w = std::max(1u, d.width >> m), h = std::max(1u, d.height >> m);
        uint32_t z = d.kind == TextureKind::Tex3D ? std::max(1u, d.depth >> m) : 1;
        size_t pitch = rowPitch(d.format, w), rows = rowCount(d.format, h);
        t.sizes.push_back(pitch * rows * z);
        std::vector<uint8_t> bytes;
        if (init && init[s * d.mips + m].data) {
          bytes.assign(pitch * rows * z, 0);
          const SubresourceData& sd = init[s * d.mips + m];
          uint32_t rp = sd.rowPitch ? sd.rowPitch : uint32_t(pitch);
          uint32_t sp = sd.slicePitch ? sd.slicePitch : uint32_t(rp * rows);
          for (uint32_t k = 0; k < z; ++k)
            for (size_t r = 0; r < rows; ++r)
              std::memcpy(&bytes[(k * rows + r) * pitch], static_cast<const uint8_t*>(sd.data) + k * sp + r * rp,
                          pitch);
        }
        t.subs.push_back(std::move(bytes));
      }
    t.solid.resize(t.subs.size());
    textures_[id] = std::move(t);
    return true;
  }
  bool createView(uint32_t id, const ViewDesc& d, const TextureDesc*, const BufferDesc*) override {
    if (failing()) return false;
    views_[id] = NullView{d};
    return true;
  }
  bool record(ObjectKind k, uint32_t id) {
    if (failing()) return false;
    objects_[size_t(k)][id] = 1;
    return true;
  }
  bool createBlendState(uint32_t id, const BlendDesc&) override { return record(ObjectKind::Blend, id); }
  bool createDepthStencilState(uint32_t id, const DepthStencilDesc&) override {
    return record(ObjectKind::DepthStencil, id);
  }
  bool createRasterizerState(uint32_t id, const RasterizerDesc&) override { return record(ObjectKind::Rasterizer, id); }
  bool createSampler(uint32_t id, const SamplerDesc&) override { return record(ObjectKind::Sampler, id); }
  bool createShader(uint32_t id, const ShaderDesc& d, std::string& log) override {
    if (d.glsl.empty()) {
      log = "empty source";
      return false;
    }
    return record(ObjectKind::Shader, id);
  }
  bool createInputLayout(uint32_t id, const std::vector<VertexElement>&, uint32_t) override {
    return record(ObjectKind::InputLayout, id);
  }
  bool createQuery(uint32_t id, QueryKind k) override {
    if (!record(ObjectKind::Query, id)) return false;
    queryKinds_[id] = k;
    return true;
  }
  void destroy(ObjectKind k, uint32_t id) override {
    switch (k) {
      case ObjectKind::Buffer: buffers_.erase(id); break;
      case ObjectKind::Texture: textures_.erase(id); break;
      case ObjectKind::View: views_.erase(id); break;
      default: objects_[size_t(k)].erase(id); break;
    }
    static const char* names[] = {"buffer",     "texture", "view",   "blend",       "depthStencil",
                                  "rasterizer", "sampler", "shader", "inputLayout", "query"};
    if (logging()) logLine(std::string("destroy ") + names[size_t(k)] + " " + std::to_string(id));
  }

  // Writes out a pending whole clear, so the bytes hold what the target holds.
  static void settle(NullTexture& tex, size_t sub) {
    NullSolid& solid = tex.solid[sub];
    if (solid.n == 0 || solid.written) return;
    auto& bytes = tex.Bytes(sub);
    const size_t n = solid.n, count = bytes.size() / n;
    if (count == 0) return;
    // The first pixel, then doubling copies of what is already written.
    std::memcpy(bytes.data(), solid.px, n);
    for (size_t done = 1; done < count;) {
      const size_t more = std::min(done, count - done);
      std::memcpy(bytes.data() + done * n, bytes.data(), more * n);
      done += more;
    }
    solid.written = true;
  }

  // Clears an 8-bit RGBA/BGRA or 32-bit float target to a colour: a whole
  // clear is only recorded, a rectangle is written.
  void fill(uint32_t rtv, const float* c, const Rect* r) {
    auto v = views_.find(rtv);
    if (v == views_.end()) return;
    auto t = textures_.find(v->second.desc.texture.id);
    if (t == textures_.end()) return;
    NullTexture& tex = t->second;
    uint32_t mip = v->second.desc.mip;
    uint32_t w = std::max(1u, tex.desc.width >> mip), h = std::max(1u, tex.desc.height >> mip);
    uint8_t px[16];
    uint32_t n = 0;
    auto u8 = [](float f) { return uint8_t(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
    switch (tex.desc.format) {
      case Format::RGBA8Unorm:
      case Format::RGBA8UnormSrgb: px[0] = u8(c[0]), px[1] = u8(c[1]), px[2] = u8(c[2]), px[3] = u8(c[3]), n = 4; break;
      case Format::BGRA8Unorm:
      case Format::BGRA8UnormSrgb:
      case Format::BGRX8Unorm: px[0] = u8(c[2]), px[1] = u8(c[1]), px[2] = u8(c[0]), px[3] = u8(c[3]), n = 4; break;
      case Format::RGBA32F: std::memcpy(px, c, 16), n = 16; break;
      default: return;
    }
    int32_t x0 = 0, y0 = 0, x1 = int32_t(w), y1 = int32_t(h);
    if (r)
      x0 = std::max(x0, r->left), y0 = std::max(y0, r->top), x1 = std::min(x1, r->right), y1 = std::min(y1, r->bottom);
    uint32_t slices = v->second.desc.sliceCount ? v->second.desc.sliceCount : 1;
    for (uint32_t s = 0; s < slices; ++s) {
      size_t sub = size_t(v->second.desc.firstSlice + s) * tex.desc.mips + mip;
      if (sub >= tex.subs.size()) break;
      if (x0 >= x1 || y0 >= y1) continue;
      NullSolid& solid = tex.solid[sub];
      const bool whole = x0 == 0 && y0 == 0 && x1 == int32_t(w) && y1 == int32_t(h);
      if (whole) {
        solid = NullSolid{};
        std::memcpy(solid.px, px, n);
        solid.n = n;
        continue;
      }
      settle(tex, sub);
      solid = NullSolid{};
      auto& bytes = tex.Bytes(sub);
      uint8_t* first = &bytes[(size_t(y0) * w + x0) * n];
      for (int32_t x = x0; x < x1; ++x) std::memcpy(first + size_t(x - x0) * n, px, n);
      const size_t span = size_t(x1 - x0) * n;
      for (int32_t y = y0 + 1; y < y1; ++y) std::memcpy(&bytes[(size_t(y) * w + x0) * n], first, span);
    }
  }

  void clearRenderTarget(uint32_t rtv, const float* c) override {
    fill(rtv, c, nullptr);
    if (logging())
      logLine("clearRenderTarget " + std::to_string(rtv) + " " + num(c[0]) + " " + num(c[1]) + " " + num(c[2]) + " " +
              num(c[3]));
  }
  void clearDepthStencil(uint32_t dsv, uint32_t flags, float depth, uint8_t stencil) override {
    if (logging())
      logLine("clearDepthStencil " + std::to_string(dsv) + " " + std::to_string(flags) + " " + num(depth) + " " +
              std::to_string(stencil));
  }
  void clearRect(uint32_t rtv, const Rect& r, const float* c) override {
    fill(rtv, c, &r);
    if (logging())
      logLine("clearRect " + std::to_string(rtv) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
              std::to_string(r.right) + " " + std::to_string(r.bottom));
  }
  // Lines built through a stream: GCC 12 misreads chains of string
  // concatenation in loops (-Wrestrict).
  void setRenderTargets(const std::vector<uint32_t>& rtvs, uint32_t dsv) override {
    if (!logging()) return;
    std::ostringstream s;
    s << "setRenderTargets";
    for (uint32_t r : rtvs) s << ' ' << r;
    s << " ds " << dsv;
    logLine(s.str());
  }
  void setViewports(const std::vector<Viewport>& v) override {
    if (!logging()) return;
    std::ostringstream s;
    s << "setViewports";
    for (auto& p : v) s << ' ' << p.x << ' ' << p.y << ' ' << p.width << ' ' << p.height;
    logLine(s.str());
  }
  void setScissors(const std::vector<Rect>& r) override {
    if (!logging()) return;
    std::ostringstream s;
    s << "setScissors";
    for (auto& p : r) s << ' ' << p.left << ' ' << p.top << ' ' << p.right << ' ' << p.bottom;
    logLine(s.str());
  }
  void setBlendState(uint32_t id, const float*, uint32_t) override {
    if (logging()) logLine("setBlendState " + std::to_string(id));
  }
  void setDepthStencilState(uint32_t id, uint32_t ref) override {
    if (logging()) logLine("setDepthStencilState " + std::to_string(id) + " " + std::to_string(ref));
  }
  void setRasterizerState(uint32_t id) override {
    if (logging()) logLine("setRasterizerState " + std::to_string(id));
  }
  void setShader(Stage s, uint32_t id) override {
    if (logging()) logLine("setShader " + std::to_string(int(s)) + " " + std::to_string(id));
  }
  void setInputLayout(uint32_t id) override {
    if (logging()) logLine("setInputLayout " + std::to_string(id));
  }
  void setTopology(Topology t) override {
    if (logging()) logLine("setTopology " + std::to_string(int(t)));
  }
  void setVertexBuffer(uint32_t slot, uint32_t b, uint32_t stride, uint32_t offset) override {
    if (logging())
      logLine("setVertexBuffer " + std::to_string(slot) + " " + std::to_string(b) + " " + std::to_string(stride) + " " +
              std::to_string(offset));
  }
  void setIndexBuffer(uint32_t b, IndexFormat f, uint32_t offset) override {
    if (logging())
      logLine("setIndexBuffer " + std::to_string(b) + " " + std::to_string(int(f)) + " " + std::to_string(offset));
  }
  void setConstantBuffer(Stage s, uint32_t slot, uint32_t b) override {
    if (logging())
      logLine("setConstantBuffer " + std::to_string(int(s)) + " " + std::to_string(slot) + " " + std::to_string(b));
  }
  void setShaderResource(Stage s, uint32_t slot, uint32_t v) override {
    if (logging())
      logLine("setShaderResource " + std::to_string(int(s)) + " " + std::to_string(slot) + " " + std::to_string(v));
  }
  void setSampler(Stage s, uint32_t slot, uint32_t id) override {
    if (logging())
      logLine("setSampler " + std::to_string(int(s)) + " " + std::to_string(slot) + " " + std::to_string(id));
  }
  void setUnorderedAccess(uint32_t slot, uint32_t v) override {
    if (logging()) logLine("setUnorderedAccess " + std::to_string(slot) + " " + std::to_string(v));
  }
  void clearState() override {
    if (logging()) logLine("clearState");
  }
  void draw(uint32_t count, uint32_t first) override {
    if (logging()) logLine("draw " + std::to_string(count) + " " + std::to_string(first));
  }
  void drawIndexed(uint32_t count, uint32_t first, int32_t base) override {
    if (logging())
      logLine("drawIndexed " + std::to_string(count) + " " + std::to_string(first) + " " + std::to_string(base));
  }
  void dispatch(uint32_t x, uint32_t y, uint32_t z) override {
    if (logging()) logLine("dispatch " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
  }
  void updateBuffer(uint32_t b, uint32_t offset, const std::vector<uint8_t>& data) override {
    auto it = buffers_.find(b);
    if (it != buffers_.end() && offset <= it->second.size()) {
      size_t n = std::min(data.size(), it->second.size() - offset);
      std::memcpy(it->second.data() + offset, data.data(), n);
    }
    if (logging())
      logLine("updateBuffer " + std::to_string(b) + " " + std::to_string(offset) + " " + std::to_string(data.size()));
  }
  void updateTexture(uint32_t t, uint32_t sub, const Box* box, const std::vector<uint8_t>& data, uint32_t rp,
                     uint32_t) override {
    auto it = textures_.find(t);
    if (it != textures_.end() && sub < it->second.subs.size() && !box) {
      settle(it->second, sub);  // rows the data does not reach keep the clear
      auto& dst = it->second.Bytes(sub);
      it->second.solid[sub] = NullSolid{};
      const TextureDesc& d = it->second.desc;
      uint32_t mip = sub % d.mips;
      size_t pitch = rowPitch(d.format, std::max(1u, d.width >> mip));
      size_t rows = dst.size() / std::max<size_t>(pitch, 1);
      for (size_t r = 0; r < rows && r * rp + pitch <= data.size(); ++r)
        std::memcpy(&dst[r * pitch], &data[r * rp], pitch);
    }
    if (logging()) logLine("updateTexture " + std::to_string(t) + " " + std::to_string(sub));
  }
  void copyBuffer(uint32_t dst, uint32_t src) override {
    auto d = buffers_.find(dst), s = buffers_.find(src);
    if (d != buffers_.end() && s != buffers_.end() && d->second.size() == s->second.size()) d->second = s->second;
    if (logging()) logLine("copyBuffer " + std::to_string(dst) + " " + std::to_string(src));
  }
  void copyTexture(uint32_t dst, uint32_t src) override {
    auto d = textures_.find(dst), s = textures_.find(src);
    if (d != textures_.end() && s != textures_.end() && d->second.subs.size() == s->second.subs.size()) {
      // A source that holds a pending clear hands over the clear, not bytes.
      for (size_t i = 0; i < d->second.subs.size(); ++i) {
        const NullSolid& from = s->second.solid[i];
        if (from.n == 0 || from.written) {
          d->second.subs[i] = s->second.subs[i];
          d->second.sizes[i] = s->second.sizes[i];
        }
        d->second.solid[i] = from;
      }
    }
    if (logging()) logLine("copyTexture " + std::to_string(dst) + " " + std::to_string(src));
  }
  void begin(uint32_t q) override {
    if (logging()) logLine("begin " + std::to_string(q));
  }
  void end(uint32_t q) override {
    stamps_[q] = ++clock_;
    if (logging()) logLine("end " + std::to_string(q));
  }
  void beginEvent(const std::string& n) override {
    if (logging()) logLine("beginEvent " + n);
  }
  void endEvent() override {
    if (logging()) logLine("endEvent");
  }
  void setMarker(const std::string& n) override {
    if (logging()) logLine("setMarker " + n);
  }

  bool readBuffer(uint32_t b, uint32_t offset, uint32_t size, void* out) override {
    auto it = buffers_.find(b);
    if (it == buffers_.end() || size_t(offset) + size > it->second.size()) return false;
    std::memcpy(out, it->second.data() + offset, size);
    return true;
  }
  bool readTexture(uint32_t t, uint32_t sub, Image& out) override {
    auto it = textures_.find(t);
    if (it == textures_.end() || sub >= it->second.subs.size()) return false;
    const TextureDesc& d = it->second.desc;
    uint32_t mip = sub % d.mips;
    out.width = std::max(1u, d.width >> mip);
    out.height = std::max(1u, d.height >> mip);
    out.rowPitch = rowPitch(d.format, out.width);
    out.format = d.format;
    settle(it->second, sub);
    out.pixels = it->second.Bytes(sub);
    return true;
  }
  bool queryResult(uint32_t q, uint64_t* ts, TimestampDisjoint* dj) override {
    auto k = queryKinds_.find(q);
    if (k == queryKinds_.end()) return false;
    if (k->second == QueryKind::TimestampDisjoint) {
      if (dj) *dj = TimestampDisjoint{1000000, false};
    } else if (ts) {
      *ts = stamps_[q];
    }
    return true;
  }

  bool createBackBuffer(uint32_t id, uint32_t w, uint32_t h, Format f) override {
    if (failing()) return false;
    TextureDesc d;
    d.width = w;
    d.height = h;
    d.format = f;
    d.bind = BindRenderTarget | BindShaderResource;
    textures_.erase(id);
    if (!createTexture(id, d, nullptr)) return false;
    if (logging()) logLine("backBuffer " + std::to_string(w) + " " + std::to_string(h));
    return true;
  }
  void present(uint32_t interval) override {
    if (logging()) logLine("present " + std::to_string(interval));
  }

 private:
  mutable std::mutex logLock_;
  std::vector<std::string> log_;
  std::atomic<bool> logging_{true};
  std::vector<DisplayMode> modes_;
  uint32_t desktopHz_ = 60;
  std::atomic<uint32_t> fail_{0};
  uint64_t clock_ = 0;
  std::map<uint32_t, std::vector<uint8_t>> buffers_;
  std::map<uint32_t, NullTexture> textures_;
  std::map<uint32_t, NullView> views_;
  std::map<uint32_t, int> objects_[size_t(ObjectKind::Count)];
  std::map<uint32_t, QueryKind> queryKinds_;
  std::map<uint32_t, uint64_t> stamps_;
};

}  // namespace

std::unique_ptr<BackendImpl> makeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace gpu
