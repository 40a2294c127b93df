// The render engine's graphics device: the only way the engine reaches the
// GPU. rxDeviceD3D11 keeps the name and the operation set of the engine's
// Direct3D 11 device and runs on our own device layer (platform/gpu: OpenGL
// 4.5, or the recording null device in tests).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/rxwindowparams.h"
#include "base/rxresult.h"
#include "gpu/gpu.h"

// Engine pixel format numbers (0-69) to and from the device layer's formats.
gpu::Format rxFormatToDxgi(uint32_t engineFormat);
uint32_t rxFormatFromDxgi(gpu::Format format);  // 0 when absent

// Engine viewport record: pixel rectangle and depth range.
struct rxViewport {
  float left = 0, top = 0, right = 0, bottom = 0;
  uint32_t space = 0;  // 0 pixel space
  float minDepth = 0, maxDepth = 1;
};

// A captured back buffer: rows top first.
struct rxImage {
  std::vector<uint8_t> pixels;
  uint32_t byteSize = 0;
  uint32_t width = 0, height = 0;
  uint32_t rowPitch = 0;
  uint32_t format = 0;  // engine format number
};

class rxWindow;

// The device layer back end that devices use (OpenGL by default; tests pick
// the recording null device).
void rxSetDeviceBackend(gpu::Backend backend);
gpu::Backend rxGetDeviceBackend();
// Installs the window's graphics hooks: the window's graphics start creates
// and initialises an rxDeviceD3D11 on its platform window.
void rxInstallDeviceGraphicsHooks();

class rxDevice {
 public:
  virtual ~rxDevice() = default;

  virtual void NotifyStop() {}
  virtual bool CaptureBackBuffer(rxImage& out) = 0;
  virtual uint16_t GetWidth() const = 0;
  virtual uint16_t GetHeight() const = 0;
  virtual uint16_t GetViewWidth() const = 0;
  virtual uint16_t GetViewHeight() const = 0;
  virtual uint8_t GetMsaaSampleCount() const = 0;
  virtual void ApplyDefaultRenderState() = 0;
  virtual void NotifyFlip() {}
  virtual void Present() = 0;
  // flags: 1 colour, 2 depth, 4 stencil; colour red, green, blue, alpha.
  virtual void ClearBackBuffer(uint32_t flags, const float* colour, float depth, uint8_t stencil) = 0;
  virtual void SetViewport(const rxViewport& v) = 0;
  virtual void SetBackBufferRenderTarget() = 0;
  virtual bool QueryFlag() { return false; }
  virtual void BeginGpuTiming() = 0;
  virtual void EndGpuTiming(uint64_t* microseconds) = 0;
  virtual void* QueryPointer() { return nullptr; }
  virtual void SetDisplayMode(bool fullscreen, bool borderless) { (void)fullscreen, (void)borderless; }
  virtual void ResizeBuffers(uint32_t width, uint32_t height) { (void)width, (void)height; }
  virtual void ResizeTarget(uint32_t width, uint32_t height) { (void)width, (void)height; }
  virtual void SetMarker(const char* name) = 0;
  virtual void BeginEvent(const char* name) = 0;
  virtual void EndEvent() = 0;

  // The render-target set the next draws go to; null is the back buffer.
  // Forgotten at every frame kick so that each frame starts on the back buffer.
  const void* currentRenderTarget = nullptr;
};

class rxDeviceD3D11 : public rxDevice {
 public:
  rxDeviceD3D11();
  ~rxDeviceD3D11() override;

  // window: SDL_Window* or null (headless). kRxOk or kRxErrorDeviceCreate.
  rxResult Create(void* window, const rxWindowParams& params);
  rxResult Initialize();
  void ReleaseAll();
  rxResult ReadBack(gpu::BufferHandle source, void* destination, uint32_t size);
  void CopyBuffer(gpu::BufferHandle destination, gpu::BufferHandle source);

  bool CaptureBackBuffer(rxImage& out) override;
  uint16_t GetWidth() const override { return width_; }
  uint16_t GetHeight() const override { return height_; }
  uint16_t GetViewWidth() const override { return viewWidth_; }
  uint16_t GetViewHeight() const override { return viewHeight_; }
  uint8_t GetMsaaSampleCount() const override { return msaa_; }
  void ApplyDefaultRenderState() override;
  void Present() override;
  void ClearBackBuffer(uint32_t flags, const float* colour, float depth, uint8_t stencil) override;
  void SetViewport(const rxViewport& v) override;
  void SetBackBufferRenderTarget() override;
  void BeginGpuTiming() override;
  void EndGpuTiming(uint64_t* microseconds) override;
  void SetDisplayMode(bool fullscreen, bool borderless) override;
  void ResizeBuffers(uint32_t width, uint32_t height) override;
  void ResizeTarget(uint32_t width, uint32_t height) override;
  void SetMarker(const char* name) override;
  void BeginEvent(const char* name) override;
  void EndEvent() override;

  // The refresh rate for a size: the first mode of exactly that size at the
  // desktop's rate, else the last mode of that size, else 0/1.
  static gpu::DisplayMode ChooseRefreshRate(const std::vector<gpu::DisplayMode>& modes, uint32_t width,
                                            uint32_t height, uint32_t desktopHz);

  gpu::Device* Gpu() const { return gpu_.get(); }
  bool Vsync() const { return vsync_; }
  uint32_t PresentInterval() const { return presentInterval_; }
  uint64_t LastPresentTime() const { return lastPresent_; }
  const gpu::DisplayMode& RefreshRate() const { return refresh_; }
  bool RecordedFullscreen() const { return fullscreenState_; }

 private:
  struct SampleLevels {
    uint32_t count, quality;
  };
  rxResult CreateBackBufferViews();
  void ReleaseBackBufferViews();

  std::unique_ptr<gpu::Device> gpu_;
  gpu::TextureDesc depthDesc_;
  gpu::ViewHandle backBufferView_;
  gpu::TextureHandle depthTexture_;
  gpu::ViewHandle depthView_;
  rxViewport fullViewport_;
  uint16_t width_ = 0, height_ = 0, viewWidth_ = 0, viewHeight_ = 0;
  bool vsync_ = false;
  uint32_t presentInterval_ = 0;
  uint64_t lastPresent_ = 0;
  uint8_t msaa_ = 1;
  std::map<uint32_t, SampleLevels> sampleCounts_;
  gpu::QueryHandle disjointQuery_, beginQuery_, endQuery_;
  bool timingActive_ = false;
  bool fullscreenState_ = false;
  gpu::DisplayMode refresh_;
};
