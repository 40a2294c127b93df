// The render engine's graphics device: the only way the engine reaches the
// GPU. rxDeviceD3D11 keeps the name and the operation set of the engine's
// Direct3D 11 device and runs on our own device layer (platform/gpu: OpenGL
// 4.5, or the recording null device in tests).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/rxresult.h"
#include "base/rxwindowparams.h"
#include "device/rxdisplaymodelist.h"
#include "device/rxdrawtypes.h"
#include "gpu/gpu.h"

class rxSamplerStateHolder;
class rxStateBlock;
template <class H>
class rxStateObject;

// Engine pixel format numbers (0-69) to and from the device layer's formats.
gpu::Format rxFormatToDxgi(uint32_t engineFormat);
uint32_t rxFormatFromDxgi(gpu::Format format);  // 0 when absent

// The engine's format table by DXGI code: the code of an engine format, and
// the engine format of a code (0 for a code outside the table).
uint32_t rxFormatToDxgiCode(uint32_t engineFormat);
uint32_t rxFormatFromDxgiCode(uint32_t dxgiCode);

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

// Stage selector of the binding operations: 1 vertex, 2 pixel, 6 compute,
// 7 vertex and pixel.
enum : uint32_t { kRxStageVertex = 1, kRxStagePixel = 2, kRxStageCompute = 6, kRxStageVertexPixel = 7 };

// Converts a rectangle between coordinate spaces (see rxViewport) over a view
// of width x height pixels; the result has left <= right and top <= bottom.
void rxConvertRect(rxRectF& out, uint32_t targetSpace, const rxRectF& in, uint32_t sourceSpace, float width,
                   float height);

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
  virtual void NotifyFlip() {}
  virtual void Present() = 0;
  // Whether Present waits for the vertical blank, and the frame-interval
  // index (presents at least (index + 1) display periods apart with vsync).
  // Both are read by the next Present.
  virtual void SetVsync(bool on) { (void)on; }
  virtual void SetPresentInterval(uint32_t index) { (void)index; }
  virtual bool QueryFlag() { return false; }
  virtual void BeginGpuTiming() = 0;
  virtual void EndGpuTiming(uint64_t* microseconds) = 0;
  // Brackets a frame's command execution on the render thread: the device
  // takes its call order once for the whole frame.
  virtual void BeginExecution() {}
  virtual void EndExecution() {}
  // GPU timestamps of the passes while pass timing is on: stamp `index` at
  // the start of each pass and one more after the last. False on a device
  // without timestamps.
  virtual bool StampPass(uint32_t index) {
    (void)index;
    return false;
  }
  // After EndGpuTiming: the microseconds between consecutive stamps of the
  // frame (stamps - 1 entries); false when there are none.
  virtual bool ReadPassStamps(uint32_t stamps, std::vector<uint32_t>* microseconds) {
    (void)stamps;
    (void)microseconds;
    return false;
  }
  virtual void* QueryPointer() { return nullptr; }
  virtual void SetDisplayMode(bool fullscreen, bool borderless) { (void)fullscreen, (void)borderless; }
  virtual void ResizeBuffers(uint32_t width, uint32_t height) { (void)width, (void)height; }
  virtual void ResizeTarget(uint32_t width, uint32_t height) { (void)width, (void)height; }
  virtual void SetMarker(const char* name) = 0;
  virtual void BeginEvent(const char* name) = 0;
  virtual void EndEvent() = 0;

  // ---- drawing operations (render thread) --------------------------------
  // flags: 1 colour, 2 depth, 4 stencil; colour red, green, blue, alpha.
  virtual void ClearBackBuffer(uint32_t flags, const float* colour, float depth, uint8_t stencil) = 0;
  virtual void ClearRenderTargets(const rxDeviceTargetSet* set, uint32_t flags, const float* colour, float depth,
                                  uint8_t stencil) = 0;
  virtual void ClearRenderTarget(uint32_t index, const rxDeviceTargetSet* set, uint32_t flags, const float* colour,
                                 float depth, uint8_t stencil) = 0;
  virtual void Draw(const rxVertexStreamSet& streams, uint32_t firstVertex, uint32_t vertexCount) = 0;
  virtual void DrawIndexed(const rxVertexStreamSet& streams, const rxIndexStream& indices, uint32_t firstIndex,
                           uint32_t indexCount) = 0;
  // The pixel shader may be null (unbinds the pixel stage).
  virtual void SetShaders(const rxDeviceShader* vertex, const rxDeviceShader* pixel) = 0;
  virtual void SetComputeShader(const rxDeviceShader* shader) = 0;
  // Bound only where the current shaders read the slot (stage 6 always); a
  // null object unbinds the slot on every stage.
  virtual void BindConstantBuffer(uint32_t stage, uint32_t slot, const rxDeviceConstantBuffer* buffer) = 0;
  virtual void BindTexture(uint32_t stage, uint32_t slot, const rxDeviceTexture* texture) = 0;
  virtual void BindSampler(uint32_t stage, uint32_t slot, const rxSamplerStateHolder* sampler) = 0;
  virtual void BindComputeInputBuffer(uint32_t slot, const rxGpuBuffer* buffer) = 0;
  virtual void BindComputeOutputBuffer(uint32_t slot, const rxGpuBuffer* buffer) = 0;
  virtual void UpdateConstantBuffer(const rxDeviceConstantBuffer* buffer, const void* data) = 0;
  virtual void UpdateBuffer(const rxGpuBuffer* buffer, const void* data, uint32_t size) = 0;
  virtual rxResult UpdateTexture(const rxDeviceTexture* texture, const void* data, uint32_t size) = 0;
  virtual void SetDepthStencilState(const rxStateObject<gpu::DepthStencilStateHandle>* state, uint8_t reference) = 0;
  virtual void SetBlendState(const rxStateObject<gpu::BlendStateHandle>* state, const float* factor) = 0;
  virtual void SetRasterizerState(const rxStateObject<gpu::RasterizerStateHandle>* state) = 0;
  virtual void SetPrimitiveTopology(const rxStateBlock& block) = 0;
  virtual void SetViewport(const rxViewport& v) = 0;
  virtual void SetViewports(const rxViewport* list, uint32_t count) = 0;
  virtual void SetScissor(const rxViewport& v) = 0;
  virtual void SetScissors(const rxViewport* list, uint32_t count) = 0;
  virtual void SetViewportAndScissor(const rxViewport& v) {
    SetViewport(v);
    SetScissor(v);
  }
  virtual void SetBackBufferRenderTarget() = 0;
  virtual void SetRenderTarget(const rxDeviceTargetSet* set) = 0;
  virtual void Dispatch(uint32_t x, uint32_t y, uint32_t z) = 0;

  // Applies the default state block unconditionally and makes it the cache.
  virtual void ApplyDefaultRenderState() = 0;
  // Applies a state block, skipping the parts equal to what is already set;
  // the topology is always set.
  void ApplyRenderState(const rxStateBlock& block);

  // The render-target set the next draws go to; null is the back buffer.
  // Forgotten at every frame kick so that each frame starts on the back buffer.
  const rxDeviceTargetSet* currentRenderTarget = nullptr;

  const rxDeviceShader* currentVertexShader = nullptr;
  const rxDeviceShader* currentPixelShader = nullptr;

  // What was last applied of the render state (valid once a state block or
  // the default state has been applied).
  struct RenderStateCache {
    bool valid = false;
    uint8_t depthStencilKey[8] = {};
    uint8_t stencilRef = 0;
    uint8_t blendKey[72] = {};
    float blendFactor[4] = {0, 0, 0, 0};
    uint8_t rasterizerKey[16] = {};
  };
  RenderStateCache stateCache;

 protected:
  void StoreRenderStateCache(const rxStateBlock& block, bool depth, bool blend, bool rasterizer);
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
  void ClearRenderTargets(const rxDeviceTargetSet* set, uint32_t flags, const float* colour, float depth,
                          uint8_t stencil) override;
  void ClearRenderTarget(uint32_t index, const rxDeviceTargetSet* set, uint32_t flags, const float* colour, float depth,
                         uint8_t stencil) override;
  void Draw(const rxVertexStreamSet& streams, uint32_t firstVertex, uint32_t vertexCount) override;
  void DrawIndexed(const rxVertexStreamSet& streams, const rxIndexStream& indices, uint32_t firstIndex,
                   uint32_t indexCount) override;
  void SetShaders(const rxDeviceShader* vertex, const rxDeviceShader* pixel) override;
  void SetComputeShader(const rxDeviceShader* shader) override;
  void BindConstantBuffer(uint32_t stage, uint32_t slot, const rxDeviceConstantBuffer* buffer) override;
  void BindTexture(uint32_t stage, uint32_t slot, const rxDeviceTexture* texture) override;
  void BindSampler(uint32_t stage, uint32_t slot, const rxSamplerStateHolder* sampler) override;
  void BindComputeInputBuffer(uint32_t slot, const rxGpuBuffer* buffer) override;
  void BindComputeOutputBuffer(uint32_t slot, const rxGpuBuffer* buffer) override;
  void UpdateConstantBuffer(const rxDeviceConstantBuffer* buffer, const void* data) override;
  void UpdateBuffer(const rxGpuBuffer* buffer, const void* data, uint32_t size) override;
  rxResult UpdateTexture(const rxDeviceTexture* texture, const void* data, uint32_t size) override;
  void SetDepthStencilState(const rxStateObject<gpu::DepthStencilStateHandle>* state, uint8_t reference) override;
  void SetBlendState(const rxStateObject<gpu::BlendStateHandle>* state, const float* factor) override;
  void SetRasterizerState(const rxStateObject<gpu::RasterizerStateHandle>* state) override;
  void SetPrimitiveTopology(const rxStateBlock& block) override;
  void SetViewport(const rxViewport& v) override;
  void SetViewports(const rxViewport* list, uint32_t count) override;
  void SetScissor(const rxViewport& v) override;
  void SetScissors(const rxViewport* list, uint32_t count) override;
  void SetBackBufferRenderTarget() override;
  void SetRenderTarget(const rxDeviceTargetSet* set) override;
  void Dispatch(uint32_t x, uint32_t y, uint32_t z) override;

  // The device of the process: the last one created that still exists. GPU
  // objects take it at construction.
  static rxDeviceD3D11* Current();
  // Drops the default state block (before the state-object pools go).
  void ReleaseDefaultState();
  // Sample description for a render-target sample count: counts 0 and 1 give
  // one sample; false for a count the device does not support.
  bool SampleDescFor(uint32_t count, uint32_t* samples) const;
  void BeginGpuTiming() override;
  void EndGpuTiming(uint64_t* microseconds) override;
  void BeginExecution() override {
    if (gpu_) gpu_->beginBatch();
  }
  void EndExecution() override {
    if (gpu_) gpu_->endBatch();
  }
  bool StampPass(uint32_t index) override;
  bool ReadPassStamps(uint32_t stamps, std::vector<uint32_t>* microseconds) override;
  void SetDisplayMode(bool fullscreen, bool borderless) override;
  void ResizeBuffers(uint32_t width, uint32_t height) override;
  void ResizeTarget(uint32_t width, uint32_t height) override;
  void SetMarker(const char* name) override;
  void BeginEvent(const char* name) override;
  void EndEvent() override;

  // The refresh rate for a size: the first mode of exactly that size at the
  // desktop's rate, else the last mode of that size, else 0/1.
  static gpu::DisplayMode ChooseRefreshRate(const std::vector<gpu::DisplayMode>& modes, uint32_t width, uint32_t height,
                                            uint32_t desktopHz);

  gpu::Device* Gpu() const { return gpu_.get(); }
  void SetVsync(bool on) override { vsync_.store(on); }
  void SetPresentInterval(uint32_t index) override { presentInterval_.store(index); }
  bool Vsync() const { return vsync_.load(); }
  uint32_t PresentInterval() const { return presentInterval_.load(); }
  uint64_t LastPresentTime() const { return lastPresent_; }
  const gpu::DisplayMode& RefreshRate() const { return refresh_; }
  // The display's modes as read when the device was created (the current
  // list while this device lives).
  const rxDisplayModeList& GetDisplayModeList() const { return displayModes_; }
  bool RecordedFullscreen() const { return fullscreenState_; }

 private:
  struct SampleLevels {
    uint32_t count, quality;
  };
  rxResult CreateBackBufferViews();
  void ReleaseBackBufferViews();

  gpu::Viewport ToDeviceViewport(const rxViewport& v) const;
  gpu::Rect ToDeviceScissor(const rxViewport& v) const;
  void BindStreams(const rxVertexStreamSet& streams);
  template <class Bind>
  void GatedBind(uint32_t stage, uint32_t slot, int mask, bool null, Bind bind);

  std::unique_ptr<gpu::Device> gpu_;
  rxDisplayModeList displayModes_;
  rxStateBlock* defaultBlock_ = nullptr;
  gpu::TextureDesc depthDesc_;
  gpu::ViewHandle backBufferView_;
  gpu::TextureHandle depthTexture_;
  gpu::ViewHandle depthView_;
  rxViewport fullViewport_;
  uint16_t width_ = 0, height_ = 0, viewWidth_ = 0, viewHeight_ = 0;
  std::atomic<bool> vsync_{false};
  std::atomic<uint32_t> presentInterval_{0};
  uint64_t lastPresent_ = 0;
  uint8_t msaa_ = 1;
  std::map<uint32_t, SampleLevels> sampleCounts_;
  gpu::QueryHandle disjointQuery_, beginQuery_, endQuery_;
  bool timingActive_ = false;
  // The pass stamps' queries, grown to the most passes a frame has stamped,
  // and the tick rate of the last timed frame.
  std::vector<gpu::QueryHandle> passQueries_;
  uint64_t lastFrequency_ = 0;
  bool fullscreenState_ = false;
  gpu::DisplayMode refresh_;
};
