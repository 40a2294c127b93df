#include "device/rxdevice.h"

#include <atomic>

#include "app/rxwindow.h"
#include "base/rxclock.h"
#include "os/os.h"
#include "window/window.h"
#include "base/rxthread.h"

// ---- engine formats -------------------------------------------------------

namespace {

struct FormatPair {
  uint32_t engine;
  gpu::Format format;
};
// The engine numbers the render engine and its callers use so far; the rest
// of the 70 numbers map to Unknown until the resources need them.
const FormatPair kFormats[] = {
    {1, gpu::Format::RGBA32F},      {7, gpu::Format::RGBA16F},       {12, gpu::Format::RG32F},
    {15, gpu::Format::D32FS8},      {19, gpu::Format::RGBA8Unorm},   {24, gpu::Format::RG16F},
    {25, gpu::Format::RG16Unorm},   {29, gpu::Format::D32F},         {30, gpu::Format::R32F},
    {33, gpu::Format::RG8Unorm},    {38, gpu::Format::D16Unorm},     {39, gpu::Format::R16Unorm},
    {47, gpu::Format::A8Unorm},     {49, gpu::Format::BC1Unorm},     {51, gpu::Format::BC2Unorm},
    {53, gpu::Format::BC3Unorm},    {59, gpu::Format::B5G6R5Unorm},  {60, gpu::Format::B5G5R5A1Unorm},
    {61, gpu::Format::BGRA8Unorm},  {62, gpu::Format::BGRX8Unorm},   {69, gpu::Format::B4G4R4A4Unorm},
};

}  // namespace

namespace {
std::atomic<gpu::Backend> g_backend{gpu::Backend::GL};

rxResult startGraphics(rxWindow& window, const rxWindowParams& params) {
  platform::window::Window* pw = window.GetPlatformWindow();
  rxDeviceD3D11* device = new rxDeviceD3D11();
  rxResult r = device->Create(pw ? pw->NativeHandle() : nullptr, params);
  if (rxFailed(r)) {
    delete device;
    return r;
  }
  device->Initialize();
  window.SetDevice(device);
  return kRxOk;
}

void stopGraphics(rxWindow& window) {
  delete window.GetDevice();
  window.SetDevice(nullptr);
}

bool deviceSize(const rxWindow& window, uint32_t* width, uint32_t* height) {
  rxDeviceD3D11* d = window.GetDevice();
  if (!d) return false;
  *width = d->GetWidth();
  *height = d->GetHeight();
  return true;
}

const rxWindowGraphicsHooks kHooks{startGraphics, stopGraphics, deviceSize};
}  // namespace

void rxSetDeviceBackend(gpu::Backend backend) { g_backend = backend; }
gpu::Backend rxGetDeviceBackend() { return g_backend; }
void rxInstallDeviceGraphicsHooks() { rxSetWindowGraphicsHooks(&kHooks); }

gpu::Format rxFormatToDxgi(uint32_t engine) {
  for (const FormatPair& p : kFormats)
    if (p.engine == engine) return p.format;
  return gpu::Format::Unknown;
}

uint32_t rxFormatFromDxgi(gpu::Format f) {
  for (const FormatPair& p : kFormats)
    if (p.format == f) return p.engine;
  return 0;
}

// ---- creation and destruction --------------------------------------------

rxDeviceD3D11::rxDeviceD3D11() = default;

rxDeviceD3D11::~rxDeviceD3D11() { ReleaseAll(); }

gpu::DisplayMode rxDeviceD3D11::ChooseRefreshRate(const std::vector<gpu::DisplayMode>& modes, uint32_t width,
                                                  uint32_t height, uint32_t desktopHz) {
  gpu::DisplayMode chosen{width, height, 0, 1};
  for (const gpu::DisplayMode& m : modes) {
    if (m.width != width || m.height != height) continue;
    chosen = m;
    uint32_t den = m.refreshDenominator ? m.refreshDenominator : 1;
    if (uint32_t(double(m.refreshNumerator) / den + 0.5) == desktopHz) break;
  }
  return chosen;
}

rxResult rxDeviceD3D11::Create(void* window, const rxWindowParams& p) {
  // The device runs on whatever adapter the platform offers, software
  // renderers included.
  gpu::DeviceDesc dd;
  dd.backend = rxGetDeviceBackend();
  dd.window = window;
  dd.width = p.width;
  dd.height = p.height;
  dd.backBufferFormat = rxFormatToDxgi(p.backBufferFormat);
  dd.fullscreen = p.fullScreen != 0;
  if (dd.backBufferFormat == gpu::Format::Unknown) return kRxErrorDeviceCreate;
  gpu_ = gpu::Device::create(dd);
  if (!gpu_) return kRxErrorDeviceCreate;

  // Sample counts the device can render with (power-of-two counts up to its
  // limit, one quality level each).
  sampleCounts_.clear();
  for (uint32_t c = 1; c <= 32 && c <= gpu_->caps().maxSamples; c *= 2) sampleCounts_[c] = SampleLevels{c, 0};

  refresh_ = ChooseRefreshRate(gpu_->displayModes(), p.width, p.height, gpu_->desktopRefreshHz());

  // Counts 0 to 2 are single-sampled. The back buffer is always single-
  // sampled, so a larger count is refused like a multisampled flip-model
  // swap chain; a count the device does not support fails too.
  uint32_t samples = 1;
  if (p.sampleCount > 2) {
    ReleaseAll();
    return kRxErrorDeviceCreate;
  }

  depthDesc_ = gpu::TextureDesc{};
  depthDesc_.width = p.width;
  depthDesc_.height = p.height;
  depthDesc_.format = rxFormatToDxgi(p.depthStencilFormat);
  depthDesc_.samples = samples;
  depthDesc_.bind = gpu::BindDepthStencil;
  fullscreenState_ = p.fullScreen != 0;
  if (CreateBackBufferViews() != 0) {
    ReleaseAll();
    return kRxErrorDeviceCreate;
  }
  SetBackBufferRenderTarget();

  width_ = p.width;
  height_ = p.height;
  viewWidth_ = p.viewWidth ? p.viewWidth : p.width;
  viewHeight_ = p.viewHeight ? p.viewHeight : p.height;
  vsync_ = p.vsync != 0;
  msaa_ = p.sampleCount;
  presentInterval_ = p.frameRate == 20 ? 2 : p.frameRate == 30 ? 1 : 0;

  disjointQuery_ = gpu_->createQuery(gpu::QueryKind::TimestampDisjoint);
  beginQuery_ = gpu_->createQuery(gpu::QueryKind::Timestamp);
  endQuery_ = gpu_->createQuery(gpu::QueryKind::Timestamp);
  if (!disjointQuery_ || !beginQuery_ || !endQuery_) {
    ReleaseAll();
    return kRxErrorDeviceCreate;
  }

  fullViewport_ = rxViewport{0, 0, float(width_), float(height_), 0, 0, 1};
  SetViewport(fullViewport_);
  return kRxOk;
}

rxResult rxDeviceD3D11::Initialize() {
  ApplyDefaultRenderState();
  lastPresent_ = rxGetMicroseconds();
  return kRxOk;
}

void rxDeviceD3D11::ReleaseAll() {
  if (!gpu_) return;
  if (gpu_->fullscreen()) gpu_->setFullscreen(false);
  gpu_->destroy(disjointQuery_);
  gpu_->destroy(beginQuery_);
  gpu_->destroy(endQuery_);
  disjointQuery_ = {}, beginQuery_ = {}, endQuery_ = {};
  ReleaseBackBufferViews();
  gpu_.reset();
}

rxResult rxDeviceD3D11::CreateBackBufferViews() {
  gpu::ViewDesc rv;
  rv.kind = gpu::ViewKind::RenderTarget;
  rv.texture = gpu_->backBuffer();
  backBufferView_ = gpu_->createView(rv);
  if (backBufferView_) depthTexture_ = gpu_->createTexture(depthDesc_);
  if (depthTexture_) {
    gpu::ViewDesc dv;
    dv.kind = gpu::ViewKind::DepthStencil;
    dv.texture = depthTexture_;
    depthView_ = gpu_->createView(dv);
  }
  if (!backBufferView_ || !depthTexture_ || !depthView_) {
    ReleaseBackBufferViews();
    return kRxFail;
  }
  return kRxOk;
}

void rxDeviceD3D11::ReleaseBackBufferViews() {
  if (!gpu_) return;
  gpu_->destroy(depthView_);
  gpu_->destroy(depthTexture_);
  gpu_->destroy(backBufferView_);
  depthView_ = {}, depthTexture_ = {}, backBufferView_ = {};
}

rxResult rxDeviceD3D11::ReadBack(gpu::BufferHandle source, void* destination, uint32_t size) {
  return gpu_ && gpu_->readBuffer(source, 0, size, destination) ? kRxOk : kRxFail;
}

void rxDeviceD3D11::CopyBuffer(gpu::BufferHandle destination, gpu::BufferHandle source) {
  if (gpu_) gpu_->copyBuffer(destination, source);
}

// ---- frame ----------------------------------------------------------------

void rxDeviceD3D11::ApplyDefaultRenderState() {
  if (!gpu_) return;
  // Default blend, depth-stencil and rasterizer state of the device layer.
  gpu_->setBlendState({}, nullptr);
  gpu_->setDepthStencilState({}, 0);
  gpu_->setRasterizerState({});
}

void rxDeviceD3D11::Present() {
  if (!gpu_) return;
  // The window left or entered full screen behind our back: follow it.
  if (gpu_->fullscreen() != fullscreenState_) {
    uint32_t w = gpu_->width(), h = gpu_->height();
    ResizeTarget(w, h);
    ResizeBuffers(w, h);
  }
  if (!vsync_) {
    gpu_->present(0);
    return;
  }
  gpu_->present(1);
  uint64_t minGap = uint64_t(presentInterval_ + 1) * 16666;
  uint64_t now = rxGetMicroseconds();
  while (now - lastPresent_ < minGap) {
    rxSleep(0);
    now = rxGetMicroseconds();
  }
  lastPresent_ = now;
}

void rxDeviceD3D11::ClearBackBuffer(uint32_t flags, const float* colour, float depth, uint8_t stencil) {
  if (!gpu_) return;
  if ((flags & 1) && backBufferView_) gpu_->clearRenderTarget(backBufferView_, colour);
  uint32_t ds = ((flags & 2) ? uint32_t(gpu::ClearDepth) : 0u) | ((flags & 4) ? uint32_t(gpu::ClearStencil) : 0u);
  if (ds && depthView_) gpu_->clearDepthStencil(depthView_, ds, depth, stencil);
}

void rxDeviceD3D11::SetViewport(const rxViewport& v) {
  if (!gpu_) return;
  gpu::Viewport vp{v.left, v.top, v.right - v.left, v.bottom - v.top, v.minDepth, v.maxDepth};
  gpu_->setViewports(1, &vp);
}

void rxDeviceD3D11::SetBackBufferRenderTarget() {
  currentRenderTarget = nullptr;
  if (gpu_) gpu_->setRenderTargets(1, &backBufferView_, depthView_);
}

bool rxDeviceD3D11::CaptureBackBuffer(rxImage& out) {
  if (!gpu_) return false;
  gpu::Image img;
  if (!gpu_->readTexture(gpu_->backBuffer(), 0, img)) return false;
  out.byteSize = uint32_t(img.pixels.size());
  out.pixels = std::move(img.pixels);
  out.width = img.width;
  out.height = img.height;
  out.rowPitch = img.rowPitch;
  out.format = rxFormatFromDxgi(img.format);
  return true;
}

// ---- GPU timing -----------------------------------------------------------

void rxDeviceD3D11::BeginGpuTiming() {
  if (!gpu_) return;
  gpu_->begin(disjointQuery_);
  gpu_->end(beginQuery_);
  timingActive_ = true;
}

void rxDeviceD3D11::EndGpuTiming(uint64_t* out) {
  if (!gpu_) return;
  gpu_->end(endQuery_);
  gpu_->end(disjointQuery_);
  timingActive_ = false;
  // Waits until the GPU has finished the frame.
  uint64_t begin = 0, end = 0;
  gpu::TimestampDisjoint dj;
  while (!gpu_->queryResult(beginQuery_, &begin, nullptr)) {
  }
  while (!gpu_->queryResult(endQuery_, &end, nullptr)) {
  }
  while (!gpu_->queryResult(disjointQuery_, nullptr, &dj)) {
  }
  if (!out) return;
  if (dj.disjoint || dj.frequency == 0 || end < begin)
    *out = 0;
  else
    *out = uint64_t(float(end - begin) / float(dj.frequency) * 1000.f * 1000.f);
}

// ---- display mode and resize -----------------------------------------------

void rxDeviceD3D11::SetDisplayMode(bool fullscreen, bool borderless) {
  if (!gpu_) return;
  bool current = gpu_->fullscreen();
  if (current != fullscreen) gpu_->setFullscreen(!current);
  if (fullscreen) return;
  // Borderless covers the display; window mode keeps position and size
  // until a resize request arrives.
  gpu_->setBorderless(borderless);
}

void rxDeviceD3D11::ResizeBuffers(uint32_t width, uint32_t height) {
  if (!gpu_) return;
  gpu_->setRenderTargets(0, nullptr, {});
  ReleaseBackBufferViews();
  gpu_->resizeBuffers(width, height);
  fullscreenState_ = gpu_->fullscreen();
  // The depth buffer follows the size the back buffer really has (a refused
  // resize keeps the old one).
  width = gpu_->width();
  height = gpu_->height();
  depthDesc_.width = width;
  depthDesc_.height = height;
  if (CreateBackBufferViews() != 0) return;
  SetBackBufferRenderTarget();
  width_ = viewWidth_ = uint16_t(width);
  height_ = viewHeight_ = uint16_t(height);
  fullViewport_ = rxViewport{0, 0, float(width), float(height), 0, 0, 1};
  SetViewport(fullViewport_);
}

void rxDeviceD3D11::ResizeTarget(uint32_t width, uint32_t height) {
  if (gpu_) gpu_->resizeTarget(width, height);
}

// ---- markers --------------------------------------------------------------

void rxDeviceD3D11::SetMarker(const char* name) {
  if (gpu_) gpu_->setMarker(name);
}
void rxDeviceD3D11::BeginEvent(const char* name) {
  if (gpu_) gpu_->beginEvent(name);
}
void rxDeviceD3D11::EndEvent() {
  if (gpu_) gpu_->endEvent();
}
