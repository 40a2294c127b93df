// platform/gpu: our own small GPU device layer.
//
// Semantics follow the classic immediate-context model: a device creates
// resources (buffers, textures, views, state objects, shaders, input layouts,
// queries) and owns one swap chain; an immediate context binds them and draws.
// Conventions kept by the layer on every back end: clip-space depth 0..1,
// upper-left origin (texture and render-target row 0 is the top row),
// clockwise front faces, viewports and scissors measured from the top-left.
//
// Back ends:
//   Backend::GL   OpenGL 4.5 core. With a window (SDL_Window*) it uses the
//                 window's GL context; without one an EGL surfaceless context
//                 (Mesa llvmpipe on machines without a GPU). Every GL call runs
//                 on one device thread that owns the context: calls made from
//                 any other thread are marshalled to it (creation and reads
//                 wait for the result, binding and drawing are queued).
//   Backend::Null records resources as CPU records and logs every context
//                 operation that executes (NullControl::log); clears of 8-bit
//                 colour targets write their pixels so captures can be checked.
//
// Every member of Device may be called from any thread. Calls are executed in
// the order the device receives them; callers that must not interleave their
// sequences (two threads driving the immediate context) serialise themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gpu {

template <class Tag>
struct Handle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Handle, Handle) = default;
};
using BufferHandle = Handle<struct BufferTag>;
using TextureHandle = Handle<struct TextureTag>;
using ViewHandle = Handle<struct ViewTag>;
using BlendStateHandle = Handle<struct BlendTag>;
using DepthStencilStateHandle = Handle<struct DepthStencilTag>;
using RasterizerStateHandle = Handle<struct RasterizerTag>;
using SamplerHandle = Handle<struct SamplerTag>;
using ShaderHandle = Handle<struct ShaderTag>;
using InputLayoutHandle = Handle<struct InputLayoutTag>;
using QueryHandle = Handle<struct QueryTag>;

enum class Backend : uint8_t { Null, GL };

enum class Format : uint8_t {
  Unknown,
  RGBA32F,
  RGBA32U,
  RGBA32I,
  RGB32F,
  RGBA16F,
  RGBA16Unorm,
  RGBA16U,
  RG32F,
  RGB10A2Unorm,
  RG11B10F,
  RGBA8Unorm,
  RGBA8UnormSrgb,
  RGBA8U,
  RGBA8Snorm,
  BGRA8Unorm,
  BGRA8UnormSrgb,
  BGRX8Unorm,
  RG16F,
  RG16Unorm,
  RG16U,
  R32F,
  R32U,
  R32I,
  RG8Unorm,
  R16F,
  R16Unorm,
  R16U,
  R8Unorm,
  R8U,
  A8Unorm,
  B5G6R5Unorm,
  B5G5R5A1Unorm,
  B4G4R4A4Unorm,
  BC1Unorm,
  BC1UnormSrgb,
  BC2Unorm,
  BC2UnormSrgb,
  BC3Unorm,
  BC3UnormSrgb,
  BC4Unorm,
  BC5Unorm,
  BC6HUf,
  BC7Unorm,
  BC7UnormSrgb,
  D16Unorm,
  D24UnormS8,
  D32F,
  D32FS8,
  Count
};

struct FormatInfo {
  uint8_t blockBytes;  // bytes per pixel, or per 4x4 block when compressed
  bool compressed;
  bool depth;
  bool stencil;
};
const FormatInfo& formatInfo(Format f);
// Bytes of one row of width pixels (of block rows for compressed formats).
uint32_t rowPitch(Format f, uint32_t width);
// Rows of data for a height (block rows for compressed formats).
uint32_t rowCount(Format f, uint32_t height);

enum class Usage : uint8_t { Default, Immutable, Dynamic, Staging };
enum BindFlags : uint32_t {
  BindVertex = 1,
  BindIndex = 2,
  BindConstant = 4,
  BindShaderResource = 8,
  BindRenderTarget = 16,
  BindDepthStencil = 32,
  BindUnorderedAccess = 64,
};
enum class BufferKind : uint8_t { Plain, Structured, Raw };

struct BufferDesc {
  uint32_t size = 0;
  Usage usage = Usage::Default;
  uint32_t bind = 0;
  BufferKind kind = BufferKind::Plain;
  uint32_t stride = 0;  // element size of a structured buffer
};

enum class TextureKind : uint8_t { Tex1D, Tex2D, Tex3D, Cube };
struct TextureDesc {
  TextureKind kind = TextureKind::Tex2D;
  uint32_t width = 1, height = 1, depth = 1;  // depth: 3D textures only
  uint32_t arraySize = 1;                     // cube: 6 faces per element
  uint32_t mips = 1;
  uint32_t samples = 1;
  Format format = Format::RGBA8Unorm;
  Usage usage = Usage::Default;
  uint32_t bind = BindShaderResource;
};
// Initial data of one subresource (index = slice * mips + mip).
struct SubresourceData {
  const void* data = nullptr;
  uint32_t rowPitch = 0;
  uint32_t slicePitch = 0;
};

enum class ViewKind : uint8_t { RenderTarget, DepthStencil, ShaderResource, UnorderedAccess };
struct ViewDesc {
  ViewKind kind = ViewKind::ShaderResource;
  TextureHandle texture;  // one of texture or buffer
  BufferHandle buffer;
  Format format = Format::Unknown;              // Unknown: the resource's format
  uint32_t mip = 0, mipCount = 0;               // mipCount 0: all from mip
  uint32_t firstSlice = 0, sliceCount = 0;      // sliceCount 0: all from firstSlice
  uint32_t firstElement = 0, elementCount = 0;  // buffer views
};

enum class Blend : uint8_t {
  Zero,
  One,
  SrcColor,
  InvSrcColor,
  SrcAlpha,
  InvSrcAlpha,
  DestColor,
  InvDestColor,
  DestAlpha,
  InvDestAlpha,
  SrcAlphaSat,
  Factor,
  InvFactor,
  Src1Color,
  InvSrc1Color,
  Src1Alpha,
  InvSrc1Alpha
};
enum class BlendOp : uint8_t { Add, Subtract, RevSubtract, Min, Max };
struct RenderTargetBlend {
  bool enable = false;
  Blend src = Blend::One, dst = Blend::Zero;
  BlendOp op = BlendOp::Add;
  Blend srcAlpha = Blend::One, dstAlpha = Blend::Zero;
  BlendOp opAlpha = BlendOp::Add;
  uint8_t writeMask = 0xF;  // bit 0 red .. bit 3 alpha
  friend bool operator==(const RenderTargetBlend&, const RenderTargetBlend&) = default;
};
struct BlendDesc {
  bool alphaToCoverage = false;
  bool independent = false;
  RenderTargetBlend target[8];
};

enum class Compare : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp : uint8_t { Keep, Zero, Replace, IncrSat, DecrSat, Invert, Incr, Decr };
struct StencilFace {
  StencilOp fail = StencilOp::Keep, depthFail = StencilOp::Keep, pass = StencilOp::Keep;
  Compare func = Compare::Always;
};
struct DepthStencilDesc {
  bool depthEnable = true;
  bool depthWrite = true;
  Compare depthFunc = Compare::Less;
  bool stencilEnable = false;
  uint8_t stencilReadMask = 0xFF, stencilWriteMask = 0xFF;
  StencilFace front, back;
};

enum class Fill : uint8_t { Solid, Wireframe };
enum class Cull : uint8_t { None, Front, Back };
struct RasterizerDesc {
  Fill fill = Fill::Solid;
  Cull cull = Cull::Back;
  bool frontCounterClockwise = false;
  int32_t depthBias = 0;
  float depthBiasClamp = 0, slopeScaledDepthBias = 0;
  bool depthClip = true;
  bool scissor = false;
  bool multisample = false;
  bool antialiasedLine = false;
};

enum class Filter : uint8_t { Point, Linear };
enum class Address : uint8_t { Wrap, Mirror, Clamp, Border, MirrorOnce };
struct SamplerDesc {
  Filter min = Filter::Linear, mag = Filter::Linear, mip = Filter::Linear;
  bool anisotropic = false;
  bool comparison = false;
  Address u = Address::Clamp, v = Address::Clamp, w = Address::Clamp;
  float mipLodBias = 0;
  uint32_t maxAnisotropy = 1;
  Compare compare = Compare::Never;
  float border[4] = {0, 0, 0, 0};
  float minLod = 0, maxLod = 3.402823466e38f;
};

enum class Stage : uint8_t { Vertex, Pixel, Compute };
constexpr int kStageCount = 3;
// GL has one binding namespace per resource kind; each stage gets its own
// range of it so that slot n of two stages never collide.
constexpr uint32_t kSlotsPerStage = 16;
// Sampler slot of a combined sampler whose texture is read without a sampler
// (texel loads): the texture is bound with no sampler object.
constexpr uint32_t kNoSampler = 0xFFFF;

// What the device needs to know about a shader beyond its GLSL text. Produced
// by the shader tool chain; a shader written directly in GLSL may leave it
// empty, which means: inputs at locations 0..n-1 in input-layout order, and
// texture slot n sampled with sampler slot n through GLSL unit (stage base + n).
struct ShaderReflection {
  struct Input {
    std::string semantic;  // upper case, without index
    uint32_t index = 0;
    uint32_t location = 0;
  };
  struct CombinedSampler {
    uint32_t textureSlot = 0;
    uint32_t samplerSlot = 0;  // kNoSampler: none
    uint32_t unit = 0;         // GLSL binding of the combined sampler, within the stage
  };
  std::vector<Input> inputs;
  std::vector<CombinedSampler> samplers;
};

struct ShaderDesc {
  Stage stage = Stage::Vertex;
  std::string glsl;  // GLSL 4.50 source
  ShaderReflection reflection;
};

struct VertexElement {
  std::string semantic;  // matched case-insensitively against the reflection
  uint32_t index = 0;
  Format format = Format::RGBA32F;
  uint32_t slot = 0;
  uint32_t offset = 0;
};

enum class QueryKind : uint8_t { Timestamp, TimestampDisjoint };
struct TimestampDisjoint {
  uint64_t frequency = 0;
  bool disjoint = true;
};

enum class Topology : uint8_t { PointList, LineList, LineStrip, TriangleList, TriangleStrip };
enum class IndexFormat : uint8_t { U16, U32 };
enum ClearFlags : uint32_t { ClearDepth = 1, ClearStencil = 2 };

struct Viewport {
  float x = 0, y = 0, width = 0, height = 0, minDepth = 0, maxDepth = 1;
};
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct Box {
  uint32_t left = 0, top = 0, front = 0, right = 0, bottom = 0, back = 1;
};

struct DisplayMode {
  uint32_t width = 0, height = 0;
  uint32_t refreshNumerator = 0, refreshDenominator = 1;
};

struct DeviceDesc {
  Backend backend = Backend::Null;
  void* window = nullptr;               // SDL_Window* (GL back end); null: headless
  uint32_t width = 1280, height = 720;  // back buffer
  Format backBufferFormat = Format::RGBA8Unorm;
  bool fullscreen = false;
  bool debug = false;  // GL debug output to stderr
};

struct Caps {
  std::string renderer;
  uint32_t maxSamples = 1;
};

// A CPU copy of one subresource, rows top first.
struct Image {
  uint32_t width = 0, height = 0, rowPitch = 0;
  Format format = Format::Unknown;
  std::vector<uint8_t> pixels;
};

class NullControl;
class Backend_;

class Device {
 public:
  // Returns null when the back end cannot start (no GL, no context).
  static std::unique_ptr<Device> create(const DeviceDesc& desc, std::string* error = nullptr);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  Backend backend() const { return desc_.backend; }
  const Caps& caps() const { return caps_; }
  // Test hooks of the null device; null on other back ends.
  NullControl* null() const { return null_; }

  // ---- resources (wait for the result; an empty handle on failure)
  BufferHandle createBuffer(const BufferDesc& d, const void* init = nullptr);
  TextureHandle createTexture(const TextureDesc& d, const SubresourceData* init = nullptr);
  ViewHandle createView(const ViewDesc& d);
  BlendStateHandle createBlendState(const BlendDesc& d);
  DepthStencilStateHandle createDepthStencilState(const DepthStencilDesc& d);
  RasterizerStateHandle createRasterizerState(const RasterizerDesc& d);
  SamplerHandle createSampler(const SamplerDesc& d);
  ShaderHandle createShader(const ShaderDesc& d, std::string* log = nullptr);
  InputLayoutHandle createInputLayout(const VertexElement* elements, uint32_t count, ShaderHandle vs);
  QueryHandle createQuery(QueryKind kind);
  void destroy(BufferHandle h);
  void destroy(TextureHandle h);
  void destroy(ViewHandle h);
  void destroy(BlendStateHandle h);
  void destroy(DepthStencilStateHandle h);
  void destroy(RasterizerStateHandle h);
  void destroy(SamplerHandle h);
  void destroy(ShaderHandle h);
  void destroy(InputLayoutHandle h);
  void destroy(QueryHandle h);
  const TextureDesc* textureDesc(TextureHandle h) const;  // null for an unknown handle
  const BufferDesc* bufferDesc(BufferHandle h) const;

  // ---- immediate context (queued)
  void clearRenderTarget(ViewHandle rtv, const float rgba[4]);
  void clearDepthStencil(ViewHandle dsv, uint32_t flags, float depth, uint8_t stencil);
  // Clears only a rectangle of the bound targets (scissored clear).
  void clearRect(ViewHandle rtv, const Rect& r, const float rgba[4]);
  void setRenderTargets(uint32_t count, const ViewHandle* rtvs, ViewHandle dsv);
  void setViewports(uint32_t count, const Viewport* vps);
  void setScissors(uint32_t count, const Rect* rects);
  void setBlendState(BlendStateHandle h, const float factor[4], uint32_t sampleMask = 0xFFFFFFFF);
  void setDepthStencilState(DepthStencilStateHandle h, uint32_t stencilRef);
  void setRasterizerState(RasterizerStateHandle h);
  void setShader(Stage stage, ShaderHandle h);  // empty handle unbinds
  void setInputLayout(InputLayoutHandle h);
  void setTopology(Topology t);
  void setVertexBuffer(uint32_t slot, BufferHandle b, uint32_t stride, uint32_t offset);
  void setIndexBuffer(BufferHandle b, IndexFormat f, uint32_t offset);
  void setConstantBuffer(Stage stage, uint32_t slot, BufferHandle b);
  void setShaderResource(Stage stage, uint32_t slot, ViewHandle srv);
  void setSampler(Stage stage, uint32_t slot, SamplerHandle s);
  void setUnorderedAccess(uint32_t slot, ViewHandle uav);
  void clearState();
  void draw(uint32_t vertexCount, uint32_t firstVertex);
  void drawIndexed(uint32_t indexCount, uint32_t firstIndex, int32_t baseVertex);
  void dispatch(uint32_t x, uint32_t y, uint32_t z);
  // Copies bytes into a buffer (data is copied before the call returns).
  void updateBuffer(BufferHandle b, uint32_t offset, const void* data, uint32_t size);
  // Copies one subresource region of a texture; box null: the whole subresource.
  void updateTexture(TextureHandle t, uint32_t subresource, const Box* box, const void* data, uint32_t rowPitch,
                     uint32_t slicePitch);
  void copyBuffer(BufferHandle dst, BufferHandle src);
  void copyTexture(TextureHandle dst, TextureHandle src);
  void begin(QueryHandle q);
  void end(QueryHandle q);
  void beginEvent(const char* name);
  void endEvent();
  void setMarker(const char* name);
  // Off: clears, draws, dispatches and texture copies are dropped until it
  // is on again (targets keep what they last held; resources, uploads and
  // state still go through). Scripted test runs turn it off over frames
  // nobody looks at; on by default.
  void setFilling(bool on);
  bool filling() const;
  // A batch of calls from one thread (a frame's command lists): the device's
  // order is taken once for the whole batch instead of once a call. Other
  // threads' calls wait until the batch ends (inline) or follow it (queued).
  // Batches nest; reads and creations inside one see every call before them.
  void beginBatch();
  void endBatch();

  // ---- reads (wait until all queued work has executed)
  bool readBuffer(BufferHandle b, uint32_t offset, uint32_t size, void* out);
  bool readTexture(TextureHandle t, uint32_t subresource, Image& out);
  // Timestamp in ticks, or the disjoint record; false while not available.
  bool queryResult(QueryHandle q, uint64_t* timestamp, TimestampDisjoint* disjoint);
  // Waits until every call made so far has executed.
  void finish();

  // ---- swap chain
  TextureHandle backBuffer() const { return backBuffer_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  // Shows the back buffer (flipped to the window's bottom-up rows); interval
  // 0 presents at once, 1 waits for the vertical blank where the window can.
  void present(uint32_t syncInterval);
  // Re-creates the back buffer at a new size; false keeps the old one.
  bool resizeBuffers(uint32_t width, uint32_t height);
  // Window side (call on the thread that owns the window): client size,
  // exclusive full screen, borderless covering the display.
  void resizeTarget(uint32_t width, uint32_t height);
  void setFullscreen(bool fullscreen);
  bool fullscreen() const;
  void setBorderless(bool borderless);
  // Modes of the display that holds the window (display 0 without one) and
  // that display's current refresh rate in Hz (0 unknown).
  std::vector<DisplayMode> displayModes() const;
  uint32_t desktopRefreshHz() const;

  // Implementation detail shared by the back ends.
  struct Impl;

 private:
  explicit Device(const DeviceDesc& d);
  DeviceDesc desc_;
  Caps caps_;
  NullControl* null_ = nullptr;
  TextureHandle backBuffer_;
  uint32_t width_ = 0, height_ = 0;
  std::unique_ptr<Impl> impl_;
};

// Test hooks of the null device.
class NullControl {
 public:
  virtual ~NullControl() = default;
  // One line per executed operation, e.g. "clearRenderTarget 3 1 0 0 1".
  virtual std::vector<std::string> log() const = 0;
  virtual void clearLog() = 0;
  // Off: no more lines are kept (long runs of the game on the null device).
  virtual void setLogging(bool on) = 0;
  virtual void setDisplayModes(std::vector<DisplayMode> modes, uint32_t desktopHz) = 0;
  // Makes the next n resource creations fail.
  virtual void failCreations(uint32_t n) = 0;
  virtual uint32_t liveObjects() const = 0;
};

}  // namespace gpu
