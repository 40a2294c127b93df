#include "device/rxdevice.h"

#include <atomic>

#include "base/rxclock.h"
#include "os/os.h"
#include "window/window.h"
#include "base/rxthread.h"

// ---- engine formats -------------------------------------------------------

namespace {

// The engine's 70 format numbers by DXGI code, in engine order.
const uint16_t kDxgiCodes[70] = {
    0,  2,  3,  4,  6,  7,  8,  10, 11, 12, 13, 14, 16, 17, 18, 20, 24, 25, 26, 28, 29, 30,  31, 32,
    34, 35, 36, 37, 38, 40, 41, 42, 43, 49, 50, 51, 52, 54, 55, 56, 57, 58, 59, 61, 62, 63,  64, 65,
    67, 71, 72, 74, 75, 77, 78, 80, 81, 83, 84, 85, 86, 87, 88, 91, 93, 95, 96, 98, 99, 115,
};

struct FormatPair {
  uint32_t engine;
  gpu::Format format;
};
// Engine numbers that have a device-layer format; the others (typeless,
// signed-integer, packed 4:2:2 and a few rare formats) have none and are
// refused by the resources.
const FormatPair kFormats[] = {
    {1, gpu::Format::RGBA32F},         {2, gpu::Format::RGBA32U},        {3, gpu::Format::RGBA32I},
    {4, gpu::Format::RGB32F},          {7, gpu::Format::RGBA16F},        {8, gpu::Format::RGBA16Unorm},
    {9, gpu::Format::RGBA16U},         {12, gpu::Format::RG32F},         {15, gpu::Format::D32FS8},
    {16, gpu::Format::RGB10A2Unorm},   {18, gpu::Format::RG11B10F},      {19, gpu::Format::RGBA8Unorm},
    {20, gpu::Format::RGBA8UnormSrgb}, {21, gpu::Format::RGBA8U},        {22, gpu::Format::RGBA8Snorm},
    {24, gpu::Format::RG16F},          {25, gpu::Format::RG16Unorm},     {26, gpu::Format::RG16U},
    {29, gpu::Format::D32F},           {30, gpu::Format::R32F},          {31, gpu::Format::R32U},
    {32, gpu::Format::R32I},           {33, gpu::Format::RG8Unorm},      {37, gpu::Format::R16F},
    {38, gpu::Format::D16Unorm},       {39, gpu::Format::R16Unorm},      {40, gpu::Format::R16U},
    {43, gpu::Format::R8Unorm},        {44, gpu::Format::R8U},           {47, gpu::Format::A8Unorm},
    {49, gpu::Format::BC1Unorm},       {50, gpu::Format::BC1UnormSrgb},  {51, gpu::Format::BC2Unorm},
    {52, gpu::Format::BC2UnormSrgb},   {53, gpu::Format::BC3Unorm},      {54, gpu::Format::BC3UnormSrgb},
    {55, gpu::Format::BC4Unorm},       {57, gpu::Format::BC5Unorm},      {59, gpu::Format::B5G6R5Unorm},
    {60, gpu::Format::B5G5R5A1Unorm},  {61, gpu::Format::BGRA8Unorm},    {62, gpu::Format::BGRX8Unorm},
    {63, gpu::Format::BGRA8UnormSrgb}, {65, gpu::Format::BC6HUf},        {67, gpu::Format::BC7Unorm},
    {68, gpu::Format::BC7UnormSrgb},   {69, gpu::Format::B4G4R4A4Unorm},
};

}  // namespace

namespace {
std::atomic<gpu::Backend> g_backend{gpu::Backend::GL};
std::atomic<rxDeviceD3D11*> g_current{nullptr};

}  // namespace

void rxSetDeviceBackend(gpu::Backend backend) { g_backend = backend; }
gpu::Backend rxGetDeviceBackend() { return g_backend; }

uint32_t rxFormatToDxgiCode(uint32_t engine) { return engine < 70 ? kDxgiCodes[engine] : 0; }

uint32_t rxFormatFromDxgiCode(uint32_t code) {
  if (code == 0) return 0;
  for (uint32_t i = 1; i < 70; ++i)
    if (kDxgiCodes[i] == code) return i;
  return 0;
}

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

rxDeviceD3D11::~rxDeviceD3D11() {
  ReleaseAll();
  rxDeviceD3D11* self = this;
  g_current.compare_exchange_strong(self, nullptr);
}

rxDeviceD3D11* rxDeviceD3D11::Current() { return g_current.load(); }

bool rxDeviceD3D11::SampleDescFor(uint32_t count, uint32_t* samples) const {
  if (count <= 1) {
    *samples = 1;
    return true;
  }
  auto it = sampleCounts_.find(count);
  if (it == sampleCounts_.end()) return false;
  *samples = it->second.count;
  return true;
}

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

  displayModes_.Read(*gpu_);
  rxDisplayModeList::SetCurrent(&displayModes_);
  refresh_ = ChooseRefreshRate(displayModes_.Modes(), p.width, p.height, gpu_->desktopRefreshHz());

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

  fullViewport_ = rxViewport{0, 0, int32_t(width_), int32_t(height_), 0, 0, 1};
  SetViewport(fullViewport_);
  g_current = this;
  return kRxOk;
}

rxResult rxDeviceD3D11::Initialize() {
  ApplyDefaultRenderState();
  lastPresent_ = rxGetMicroseconds();
  return kRxOk;
}

void rxDeviceD3D11::ReleaseAll() {
  ReleaseDefaultState();
  if (!gpu_) return;
  if (gpu_->fullscreen()) gpu_->setFullscreen(false);
  gpu_->destroy(disjointQuery_);
  gpu_->destroy(beginQuery_);
  gpu_->destroy(endQuery_);
  disjointQuery_ = {}, beginQuery_ = {}, endQuery_ = {};
  for (gpu::QueryHandle q : passQueries_) gpu_->destroy(q);
  passQueries_.clear();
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

void rxDeviceD3D11::Present() {
  if (!gpu_) return;
  // The window left or entered full screen behind our back: follow it.
  if (gpu_->fullscreen() != fullscreenState_) {
    uint32_t w = gpu_->width(), h = gpu_->height();
    ResizeTarget(w, h);
    ResizeBuffers(w, h);
  }
  if (!vsync_.load()) {
    gpu_->present(0);
    lastPresent_ = rxGetMicroseconds();
    return;
  }
  gpu_->present(1);
  uint64_t minGap = uint64_t(presentInterval_.load() + 1) * 16666;
  uint64_t now = rxGetMicroseconds();
  while (now - lastPresent_ < minGap) {
    rxSleep(0);
    now = rxGetMicroseconds();
  }
  lastPresent_ = now;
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
  lastFrequency_ = dj.disjoint ? 0 : dj.frequency;
  if (!out) return;
  if (dj.disjoint || dj.frequency == 0 || end < begin)
    *out = 0;
  else
    *out = uint64_t(float(end - begin) / float(dj.frequency) * 1000.f * 1000.f);
}

bool rxDeviceD3D11::StampPass(uint32_t index) {
  if (!gpu_ || !timingActive_) return false;
  while (passQueries_.size() <= index) {
    gpu::QueryHandle q = gpu_->createQuery(gpu::QueryKind::Timestamp);
    if (!q) return false;
    passQueries_.push_back(q);
  }
  gpu_->end(passQueries_[index]);
  return true;
}

bool rxDeviceD3D11::ReadPassStamps(uint32_t stamps, std::vector<uint32_t>* microseconds) {
  if (!gpu_ || stamps < 2 || stamps > passQueries_.size() || lastFrequency_ == 0) return false;
  std::vector<uint64_t> ticks(stamps, 0);
  for (uint32_t i = 0; i < stamps; ++i) {
    while (!gpu_->queryResult(passQueries_[i], &ticks[i], nullptr)) {
    }
  }
  if (microseconds == nullptr) return true;
  microseconds->assign(stamps - 1, 0);
  for (uint32_t i = 0; i + 1 < stamps; ++i) {
    if (ticks[i + 1] > ticks[i]) (*microseconds)[i] = uint32_t((ticks[i + 1] - ticks[i]) * 1000000ull / lastFrequency_);
  }
  return true;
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
  fullViewport_ = rxViewport{0, 0, int32_t(width), int32_t(height), 0, 0, 1};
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
