// Internal interface between the gpu::Device front end and its back ends.
// Every member runs on the device's execution thread (the GL thread, or the
// caller under the device's lock for the null back end); ids are handle ids
// allocated by the front end.
#pragma once

#include "gpu/gpu.h"

#include <functional>

namespace gpu {

enum class ObjectKind : uint8_t {
  Buffer,
  Texture,
  View,
  Blend,
  DepthStencil,
  Rasterizer,
  Sampler,
  Shader,
  InputLayout,
  Query,
  Count
};

class NullWindowSide;

class BackendImpl {
 public:
  virtual ~BackendImpl() = default;
  // Starts the back end on the execution thread; fills caps.
  virtual bool init(const DeviceDesc& d, Caps& caps, std::string& error) = 0;
  // Called on the execution thread before it ends.
  virtual void shutdown() = 0;

  virtual bool createBuffer(uint32_t id, const BufferDesc& d, const void* init) = 0;
  virtual bool createTexture(uint32_t id, const TextureDesc& d, const SubresourceData* init) = 0;
  virtual bool createView(uint32_t id, const ViewDesc& d, const TextureDesc* tex, const BufferDesc* buf) = 0;
  virtual bool createBlendState(uint32_t id, const BlendDesc& d) = 0;
  virtual bool createDepthStencilState(uint32_t id, const DepthStencilDesc& d) = 0;
  virtual bool createRasterizerState(uint32_t id, const RasterizerDesc& d) = 0;
  virtual bool createSampler(uint32_t id, const SamplerDesc& d) = 0;
  virtual bool createShader(uint32_t id, const ShaderDesc& d, std::string& log) = 0;
  virtual bool createInputLayout(uint32_t id, const std::vector<VertexElement>& e, uint32_t vs) = 0;
  virtual bool createQuery(uint32_t id, QueryKind k) = 0;
  virtual void destroy(ObjectKind k, uint32_t id) = 0;

  virtual void clearRenderTarget(uint32_t rtv, const float* rgba) = 0;
  virtual void clearDepthStencil(uint32_t dsv, uint32_t flags, float depth, uint8_t stencil) = 0;
  virtual void clearRect(uint32_t rtv, const Rect& r, const float* rgba) = 0;
  virtual void setRenderTargets(const std::vector<uint32_t>& rtvs, uint32_t dsv) = 0;
  virtual void setViewports(const std::vector<Viewport>& v) = 0;
  virtual void setScissors(const std::vector<Rect>& r) = 0;
  virtual void setBlendState(uint32_t id, const float* factor, uint32_t mask) = 0;
  virtual void setDepthStencilState(uint32_t id, uint32_t ref) = 0;
  virtual void setRasterizerState(uint32_t id) = 0;
  virtual void setShader(Stage s, uint32_t id) = 0;
  virtual void setInputLayout(uint32_t id) = 0;
  virtual void setTopology(Topology t) = 0;
  virtual void setVertexBuffer(uint32_t slot, uint32_t b, uint32_t stride, uint32_t offset) = 0;
  virtual void setIndexBuffer(uint32_t b, IndexFormat f, uint32_t offset) = 0;
  virtual void setConstantBuffer(Stage s, uint32_t slot, uint32_t b) = 0;
  virtual void setShaderResource(Stage s, uint32_t slot, uint32_t v) = 0;
  virtual void setSampler(Stage s, uint32_t slot, uint32_t id) = 0;
  virtual void setUnorderedAccess(uint32_t slot, uint32_t v) = 0;
  virtual void clearState() = 0;
  virtual void draw(uint32_t count, uint32_t first) = 0;
  virtual void drawIndexed(uint32_t count, uint32_t first, int32_t base) = 0;
  virtual void dispatch(uint32_t x, uint32_t y, uint32_t z) = 0;
  virtual void updateBuffer(uint32_t b, uint32_t offset, const std::vector<uint8_t>& data) = 0;
  virtual void updateTexture(uint32_t t, uint32_t sub, const Box* box, const std::vector<uint8_t>& data,
                             uint32_t rowPitch, uint32_t slicePitch) = 0;
  virtual void copyBuffer(uint32_t dst, uint32_t src) = 0;
  virtual void copyTexture(uint32_t dst, uint32_t src) = 0;
  virtual void begin(uint32_t q) = 0;
  virtual void end(uint32_t q) = 0;
  virtual void beginEvent(const std::string& name) = 0;
  virtual void endEvent() = 0;
  virtual void setMarker(const std::string& name) = 0;

  virtual bool readBuffer(uint32_t b, uint32_t offset, uint32_t size, void* out) = 0;
  virtual bool readTexture(uint32_t t, uint32_t sub, Image& out) = 0;
  virtual bool queryResult(uint32_t q, uint64_t* ts, TimestampDisjoint* dj) = 0;

  // The swap chain's back buffer is texture id backBufferId.
  virtual bool createBackBuffer(uint32_t backBufferId, uint32_t w, uint32_t h, Format f) = 0;
  virtual void present(uint32_t syncInterval) = 0;

  // Null back end only.
  virtual NullWindowSide* nullControl() { return nullptr; }
};

// The null back end's control with the window-side operations it fakes.
class NullWindowSide : public NullControl {
 public:
  virtual void logLine(std::string line) = 0;
  virtual std::vector<DisplayMode> modes() const = 0;
  virtual uint32_t desktopHz() const = 0;
};

std::unique_ptr<BackendImpl> makeNullBackend();
std::unique_ptr<BackendImpl> makeGLBackend();

}  // namespace gpu
