// rxTexture's device side and rxTextureHandle.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/rxmemory.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "device/rxgpubuffer.h"
#include "file/rxfile.h"
#include "file/rxfilesystem.h"
#include "math/rxmath.h"
#include "texture/rxddsloader.h"
#include "texture/rxtexture.h"

namespace {

uint32_t TextureBind(uint32_t bind) {
  uint32_t out = 0;
  if (bind & 0x2C) out |= gpu::BindShaderResource;  // 0x04, 0x08, 0x20
  if (bind & 0x50) out |= gpu::BindShaderResource | gpu::BindUnorderedAccess;
  return out;
}

// Depth-stencil formats: engine 15, 29 and 38.
gpu::Format DepthFormat(uint32_t engine) {
  switch (engine) {
    case 15: return gpu::Format::D32FS8;
    case 29: return gpu::Format::D32F;
    case 38: return gpu::Format::D16Unorm;
    default: return gpu::Format::Unknown;
  }
}

bool IsBlockCompressedDxgi(uint32_t f) { return (f >= 70 && f <= 84) || (f >= 94 && f <= 99); }

// Row and slice pitch of one level by DXGI format.
void LevelPitch(uint32_t dxgi, uint32_t bitsPerPixel, uint32_t w, uint32_t h, uint64_t* row, uint64_t* slice) {
  if (IsBlockCompressedDxgi(dxgi)) {
    const uint32_t block = (dxgi >= 70 && dxgi <= 72) || (dxgi >= 79 && dxgi <= 81) ? 8 : 16;
    const uint64_t bw = std::max(1u, (w + 3) / 4), bh = std::max(1u, (h + 3) / 4);
    *row = bw * block;
    *slice = *row * bh;
  } else if (dxgi == 68 || dxgi == 69) {
    *row = uint64_t((w + 1) / 2) * 4;
    *slice = *row * h;
  } else {
    *row = (uint64_t(w) * bitsPerPixel + 7) / 8;
    *slice = *row * h;
  }
}

gpu::Device* GpuOf(rxDeviceD3D11* d) { return d ? d->Gpu() : nullptr; }

}  // namespace

// ---- rxTexture -----------------------------------------------------------------

rxTexture::rxTexture(rxDeviceD3D11* device) : device_(device ? device : rxDeviceD3D11::Current()) {}

rxTexture::~rxTexture() { ReleaseViews(); }

void rxTexture::ReleaseViews() {
  if (gpu::Device* g = GpuOf(device_)) {
    g->destroy(srv_);
    g->destroy(rtv_);
    g->destroy(dsv_);
    g->destroy(resource_);
  }
  srv_ = {}, rtv_ = {}, dsv_ = {}, resource_ = {};
  rxMemFree(cpu_);
  cpu_ = nullptr;
}

void rxTexture::Reset() {
  kind_ = kNone;
  name_.clear();
  width_ = height_ = depth_ = mips_ = 0;
  format_ = 0;
  usage_ = 0;
  bind_ = 0xFFFFFFFFu;
  samples_ = 1;
  ReleaseViews();
}

uint32_t rxTexture::ByteSize() const {
  uint64_t n = uint64_t(depth_) * height_ * (uint64_t(rxFormatBitsPerPixel(format_)) * width_ / 8);
  if (kind_ == kCube) n *= 6;
  return n > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(n);
}

bool rxTexture::FillCpuCopy() {
  gpu::Device* g = GpuOf(device_);
  const uint32_t bytes = ByteSize();
  if (!g || bytes == 0) return false;
  rxMemFree(cpu_);
  cpu_ = static_cast<uint8_t*>(rxMemAlloc(bytes, 16));
  if (!cpu_) return false;
  std::memset(cpu_, 0, bytes);
  // Subresource 0 only, as one block; the rest of the copy stays zero.
  gpu::Image img;
  rxDeviceLock lock;
  if (!g->readTexture(resource_, 0, img)) return false;
  std::memcpy(cpu_, img.pixels.data(), std::min<size_t>(bytes, img.pixels.size()));
  return true;
}

rxResult rxTexture::CreateTarget(bool depthStencil, uint32_t width, uint32_t height, uint32_t format,
                                 uint32_t sampleCount, uint32_t usage, uint32_t bind, bool keepCpuCopy) {
  gpu::Device* g = GpuOf(device_);
  uint32_t samples = 1;
  const gpu::Format f = depthStencil ? DepthFormat(format) : rxFormatToDxgi(format);
  if (!g || width == 0 || height == 0 || f == gpu::Format::Unknown || !device_->SampleDescFor(sampleCount, &samples)) {
    Reset();
    return kRxFail;
  }
  ReleaseViews();
  gpu::TextureDesc d;
  d.kind = gpu::TextureKind::Tex2D;
  d.width = width;
  d.height = height;
  d.mips = 1;
  d.arraySize = 1;
  d.samples = samples;
  d.format = f;
  d.usage = rxToDeviceUsage(usage);
  d.bind = (depthStencil ? gpu::BindDepthStencil : gpu::BindRenderTarget) |
           ((bind & 0x04) ? uint32_t(gpu::BindShaderResource) : 0u);
  resource_ = g->createTexture(d);
  bool ok = bool(resource_);
  if (ok) {
    gpu::ViewDesc v;
    v.texture = resource_;
    v.kind = depthStencil ? gpu::ViewKind::DepthStencil : gpu::ViewKind::RenderTarget;
    (depthStencil ? dsv_ : rtv_) = g->createView(v);
    ok = depthStencil ? bool(dsv_) : bool(rtv_);
    if (ok && (bind & 0x04)) {
      v.kind = gpu::ViewKind::ShaderResource;
      v.mipCount = 1;
      srv_ = g->createView(v);
      ok = bool(srv_);
    }
  }
  if (ok) {
    kind_ = k2D;
    bind_ = bind;
    width_ = width;
    height_ = height;
    depth_ = 1;
    mips_ = 1;
    format_ = format;
    usage_ = usage;
    samples_ = uint8_t(sampleCount);
    if (keepCpuCopy) {
      const uint32_t bytes = ByteSize();
      cpu_ = static_cast<uint8_t*>(rxMemAlloc(bytes, 16));
      ok = cpu_ != nullptr;
      if (ok) std::memset(cpu_, 0, bytes);
    }
  }
  if (!ok) {
    Reset();
    return kRxFail;
  }
  return kRxOk;
}

rxResult rxTexture::Create(uint32_t width, uint32_t height, uint32_t format, uint32_t sampleCount, uint32_t usage,
                           uint32_t bind, bool keepCpuCopy) {
  return CreateTarget(false, width, height, format, sampleCount, usage, bind, keepCpuCopy);
}

rxResult rxTexture::CreateDepthStencil(uint32_t width, uint32_t height, uint32_t format, uint32_t sampleCount,
                                       uint32_t usage, uint32_t bind, bool keepCpuCopy) {
  return CreateTarget(true, width, height, format, sampleCount, usage, bind, keepCpuCopy);
}

void rxTexture::RequestSampleCount(uint32_t sampleCount) {
  if (sampleCount == samples_) return;
  rxQueueGpuObjectRequest(this, uint8_t(sampleCount));
}

rxResult rxTexture::Recreate(uint32_t sampleCount) {
  const bool hadDepth = bool(dsv_);
  const uint32_t w = width_, h = height_, f = format_, u = usage_, b = bind_;
  ReleaseViews();
  return CreateTarget(hadDepth, w, h, f, sampleCount, u, b, false);
}

rxResult rxTexture::Wrap(gpu::TextureHandle resource, uint32_t bind, bool keepCpuCopy) {
  gpu::Device* g = GpuOf(device_);
  const gpu::TextureDesc* d = g ? g->textureDesc(resource) : nullptr;
  if (!d) return kRxFail;
  ReleaseViews();
  resource_ = resource;
  if (bind & 0x04) {
    gpu::ViewDesc v;
    v.kind = gpu::ViewKind::ShaderResource;
    v.texture = resource_;
    srv_ = g->createView(v);
    if (!srv_) {
      Reset();
      return kRxFail;
    }
  }
  switch (d->kind) {
    case gpu::TextureKind::Tex1D: kind_ = k1D; break;
    case gpu::TextureKind::Tex3D: kind_ = k3D; break;
    case gpu::TextureKind::Cube: kind_ = kCube; break;
    default: kind_ = d->arraySize == 6 ? kCube : k2D; break;
  }
  width_ = d->width;
  height_ = d->kind == gpu::TextureKind::Tex1D ? 1 : d->height;
  depth_ = d->kind == gpu::TextureKind::Tex3D ? d->depth : 1;
  mips_ = d->mips;
  format_ = rxFormatFromDxgi(d->format);
  if (keepCpuCopy && !FillCpuCopy()) {
    Reset();
    return kRxFail;
  }
  return kRxOk;
}

rxResult rxTexture::FinishCreate(gpu::TextureHandle resource, uint32_t usage, uint32_t bind) {
  if (rxFailed(Wrap(resource, bind, false))) {
    if (gpu::Device* g = GpuOf(device_)) g->destroy(resource);
    Reset();
    return kRxFail;
  }
  name_ = "MEMORY";
  usage_ = usage;
  bind_ = bind;
  return kRxOk;
}

rxResult rxTexture::LoadFromMemory(const void* data, size_t size, uint32_t usage, uint32_t bind, bool keepCpuCopy,
                                   uint32_t mipSkip) {
  gpu::Device* g = GpuOf(device_);
  if (!g || !data) return kRxFail;
  uint32_t limit;
  if (mipSkip != 0)
    limit = MaxSizeFromDdsHeader(data, size, mipSkip);
  else
    limit = rxToDeviceUsage(usage) == gpu::Usage::Dynamic ? 0 : 8192;
  rxDdsImage image;
  if (rxFailed(rxReadDds(data, size, limit, image))) return kRxFail;
  image.desc.usage = rxToDeviceUsage(usage);
  image.desc.bind = TextureBind(bind);
  gpu::TextureHandle t = g->createTexture(image.desc, image.subresources.data());
  if (!t) return kRxFail;
  rxResult r = FinishCreate(t, usage, bind);
  if (rxSucceeded(r) && keepCpuCopy && !FillCpuCopy()) {
    Reset();
    return kRxFail;
  }
  return r;
}

rxResult rxTexture::LoadFromFile(const char* path, uint32_t usage, uint32_t bind, bool keepCpuCopy, uint32_t mipSkip) {
  if (!path) return kRxFail;
  rxString resolved;
  if (!rxResolvePath(&resolved, path, 0)) resolved = path;
  rxFileHandle f;
  if (!f.Open(path, kRxFileRead | kRxFileOpenExisting)) return kRxFail;
  const uint64_t size = f.GetSize();
  if (size == 0 || size > 0x7FFFFFFFu) return kRxFail;
  std::vector<uint8_t> bytes(size);
  const bool read = f.Read(bytes.data(), size);
  f.Close();
  if (!read) return kRxFail;
  rxResult r = LoadFromMemory(bytes.data(), bytes.size(), usage, bind, keepCpuCopy, mipSkip);
  if (rxFailed(r)) return r;
  name_ = resolved;
  return kRxOk;
}

rxResult rxTexture::CreateFromImage(const rxImageDesc& image, uint32_t usage, uint32_t bind, bool keepCpuCopy,
                                    uint32_t mipSkip) {
  gpu::Device* g = GpuOf(device_);
  const gpu::Format f = rxFormatToDxgi(image.format);
  const uint32_t dxgi = rxFormatToDxgiCode(image.format);
  if (!g || !image.pixels || f == gpu::Format::Unknown || image.width == 0 || image.height == 0 || image.mipCount == 0)
    return kRxFail;
  gpu::TextureDesc d;
  uint32_t slices = 1;
  switch (image.kind) {
    case 1: d.kind = gpu::TextureKind::Tex1D; break;
    case 2:
    case 3: d.kind = gpu::TextureKind::Tex2D; break;
    case 5:
      d.kind = gpu::TextureKind::Cube;
      slices = 6;
      break;
    case 4: d.kind = gpu::TextureKind::Tex3D; break;
    default: return kRxFail;
  }
  const uint32_t bpp = rxFormatBitsPerPixel(image.format);
  const uint32_t levels = image.mipCount;
  uint32_t limit = MaxSizeForSkippedMips(dxgi, image.width, image.height, mipSkip, levels);
  std::vector<gpu::SubresourceData> subs;
  uint32_t keptWidth = 0, keptHeight = 0, kept = 0;
  for (;;) {
    subs.clear();
    kept = 0;
    uint32_t firstKept = levels;
    const uint8_t* p = static_cast<const uint8_t*>(image.pixels);
    uint64_t offset = 0;
    for (uint32_t s = 0; s < slices; ++s) {
      uint32_t w = image.width, h = image.height, z = std::max(1u, image.depth);
      for (uint32_t m = 0; m < levels; ++m) {
        uint64_t row, slice;
        LevelPitch(dxgi, bpp, w, h, &row, &slice);
        const uint64_t bytes = slice * (d.kind == gpu::TextureKind::Tex3D ? z : 1);
        if (image.byteSize && offset + bytes > image.byteSize) return kRxFail;
        if (levels == 1 || limit == 0 || (w <= limit && h <= limit)) {
          if (s == 0) {
            if (firstKept == levels) firstKept = m, keptWidth = w, keptHeight = h;
            ++kept;
          }
          subs.push_back({p + offset, uint32_t(row), uint32_t(slice)});
        }
        offset += bytes;
        w = std::max(1u, w / 2), h = std::max(1u, h / 2), z = std::max(1u, z / 2);
      }
    }
    if (kept == 0) return kRxFail;
    // Block-compressed levels start on whole blocks: allow the next larger
    // level while the first kept one is not a multiple of 4 (never beyond
    // the largest level).
    if (IsBlockCompressedDxgi(dxgi) && levels > 1 && limit != 0 && firstKept > 0 &&
        ((keptWidth % 4) != 0 || (keptHeight % 4) != 0)) {
      limit *= 2;
      continue;
    }
    break;
  }
  d.width = keptWidth;
  d.height = keptHeight;
  d.depth = d.kind == gpu::TextureKind::Tex3D ? std::max(1u, image.depth) : 1;
  d.arraySize = 1;
  d.mips = kept;
  d.format = f;
  d.usage = rxToDeviceUsage(usage);
  d.bind = TextureBind(bind);
  // Slices keep the same levels as the first.
  if (subs.size() != size_t(kept) * slices) return kRxFail;
  gpu::TextureHandle t = g->createTexture(d, subs.data());
  if (!t) return kRxFail;
  rxResult r = FinishCreate(t, usage, bind);
  if (rxSucceeded(r) && keepCpuCopy && !FillCpuCopy()) {
    Reset();
    return kRxFail;
  }
  return r;
}

// ---- rxTextureHandle -------------------------------------------------------------

template <class Fn>
rxResult rxTextureHandle::Make(Fn fn) {
  if (holder_) return kRxFail;
  holder_ = new rxHolder<rxTexture>;
  holder_->object = new rxTexture();
  rxResult r = fn(*holder_->object);
  if (rxFailed(r)) {
    rxReleaseHolder(holder_);
    return r;
  }
  return kRxOk;
}

rxResult rxTextureHandle::Create(uint32_t w, uint32_t h, uint32_t format, uint32_t samples, uint32_t usage,
                                 uint32_t bind, bool keep) {
  return Make([&](rxTexture& t) { return t.Create(w, h, format, samples, usage, bind, keep); });
}
rxResult rxTextureHandle::CreateDepthStencil(uint32_t w, uint32_t h, uint32_t format, uint32_t samples, uint32_t usage,
                                             uint32_t bind, bool keep) {
  return Make([&](rxTexture& t) { return t.CreateDepthStencil(w, h, format, samples, usage, bind, keep); });
}
rxResult rxTextureHandle::LoadFromFile(const char* path, uint32_t usage, uint32_t bind, bool keep, uint32_t skip) {
  return Make([&](rxTexture& t) { return t.LoadFromFile(path, usage, bind, keep, skip); });
}
rxResult rxTextureHandle::LoadFromMemory(const void* data, size_t size, uint32_t usage, uint32_t bind, bool keep,
                                         uint32_t skip) {
  return Make([&](rxTexture& t) { return t.LoadFromMemory(data, size, usage, bind, keep, skip); });
}
rxResult rxTextureHandle::CreateFromImage(const rxImageDesc& image, uint32_t usage, uint32_t bind, bool keep,
                                          uint32_t skip) {
  return Make([&](rxTexture& t) { return t.CreateFromImage(image, usage, bind, keep, skip); });
}

void* rxTextureHandle::Lock(rxCommandList* list, uint64_t key, void** out) {
  rxTexture* t = Texture();
  if (out) *out = nullptr;
  if (!t || !list) return nullptr;
  const uint32_t bytes = t->ByteSize();
  void* data = t->CpuCopy() ? static_cast<void*>(t->CpuCopy()) : list->Alloc(bytes);
  if (!data) return nullptr;
  auto* c = list->New<rxDrawCommand_LockTexture>(key);
  if (!c) return nullptr;
  c->texture = t;
  c->data = data;
  c->bytes = bytes;
  locked_ = true;
  if (out) *out = data;
  return data;
}

void rxTextureHandle::Release() {
  rxReleaseHolder(holder_);
  locked_ = false;
}

void rxTextureHandle::RequestSampleCount(uint32_t sampleCount) {
  if (rxTexture* t = Texture()) t->RequestSampleCount(sampleCount);
}
