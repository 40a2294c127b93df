// The draw commands the render bridge records (clears, viewports, scissors,
// render targets, shaders, render states, bindings and polygon draws), what
// each does on the render thread, the payload fills offered to the recording
// side, and the quad that clears rectangles.
#pragma once

#include <cstdint>

#include "command/rxdrawcommand.h"
#include "device/rxdrawtypes.h"
#include "resource/rxbuffer.h"
#include "resource/rxconstantbuffer.h"
#include "state/rxrenderstatedesc.h"
#include "vertex/rxvertexbuffer.h"

class rxComputeContext;
class rxConstantBufferHandle;
class rxDeviceD3D11;
class rxIndexBuffer;
class rxVertexBuffer;
class rxRenderTargetSet;
class rxSamplerStateHolder;
class rxStateBlock;
class rxTexture;
class rxTextureHandle;

class rxDrawCommand_Clear final : public rxDrawCommand {
 public:
  rxDrawCommand_Clear() { kind = 1; }
  const char* GetClassName() const override { return "rxDrawCommand_Clear"; }
  const char* GetName() const override { return "Clear"; }
  void Execute() override;
  int32_t target = 0;  // 0 back buffer (current target), 1 the render-target set
  int32_t method = 0;  // 0 device clear of the whole target, 1 quad clear of the rectangle
  int32_t flags = 0;   // 1 colour, 2 depth, 4 stencil
  // Method 0 on a render-target set: -1 clears every colour target, another
  // value only that colour target (and the depth target by the flags).
  int32_t plane = -1;
  float colour[4] = {0, 0, 0, 1};
  float depth = 1.0f;
  uint8_t stencil = 0;
  rxViewport rect;
  const rxRenderTargetSet* renderTarget = nullptr;
};

class rxDrawCommand_SetScreenViewport final : public rxDrawCommand {
 public:
  explicit rxDrawCommand_SetScreenViewport(const rxViewport& r = rxViewport{}) : rect(r) { kind = 19; }
  const char* GetClassName() const override { return "rxDrawCommand_SetScreenViewport"; }
  const char* GetName() const override { return "SetScreenViewport"; }
  void Execute() override;
  rxViewport rect;
};

// The rectangle's space is also its clamp mode: 0 the current target's size,
// 1 the 1920x1080 screen, anything else no clamp.
class rxDrawCommand_SetScreenScissor final : public rxDrawCommand {
 public:
  explicit rxDrawCommand_SetScreenScissor(const rxViewport& r = rxViewport{}) : rect(r) { kind = 20; }
  const char* GetClassName() const override { return "rxDrawCommand_SetScreenScissor"; }
  const char* GetName() const override { return "SetScreenScissor"; }
  void Execute() override;
  rxViewport rect;
};

class rxDrawCommand_SetRenderTarget final : public rxDrawCommand {
 public:
  rxDrawCommand_SetRenderTarget() { kind = 22; }
  const char* GetClassName() const override { return "rxDrawCommand_SetRenderTarget"; }
  const char* GetName() const override { return "SetRenderTarget"; }
  void Execute() override;
  int32_t targetKind = 0;  // 1 back buffer, 2 the set
  const rxRenderTargetSet* renderTarget = nullptr;
};

class rxDrawCommand_SetShader final : public rxDrawCommand {
 public:
  rxDrawCommand_SetShader() { kind = 6; }
  const char* GetClassName() const override { return "rxDrawCommand_SetShader"; }
  const char* GetName() const override { return "SetShader"; }
  void Execute() override;
  const rxDeviceShader* vertexShader = nullptr;
  const rxDeviceShader* pixelShader = nullptr;
};

class rxDrawCommand_SetRenderState final : public rxDrawCommand {
 public:
  rxDrawCommand_SetRenderState() { kind = 5; }
  const char* GetClassName() const override { return "rxDrawCommand_SetRenderState"; }
  const char* GetName() const override { return "SetRenderState"; }
  void Execute() override;
  const rxStateBlock* block = nullptr;
};

class rxDrawCommand_BindTexture final : public rxDrawCommand {
 public:
  rxDrawCommand_BindTexture() { kind = 10; }
  const char* GetClassName() const override { return "rxDrawCommand_BindTexture"; }
  const char* GetName() const override { return "BindTexture"; }
  void Execute() override;
  uint32_t stage = 7;
  uint16_t slot = 0;
  const rxTexture* texture = nullptr;
};

class rxDrawCommand_BindSampler final : public rxDrawCommand {
 public:
  rxDrawCommand_BindSampler() { kind = 13; }
  const char* GetClassName() const override { return "rxDrawCommand_BindSampler"; }
  const char* GetName() const override { return "BindSampler"; }
  void Execute() override;
  uint32_t stage = 7;
  uint16_t slot = 0;
  const rxSamplerStateHolder* sampler = nullptr;
};

// Skipped while the buffer exists but has never received data.
class rxDrawCommand_BindConstantBuffer final : public rxDrawCommand {
 public:
  rxDrawCommand_BindConstantBuffer() { kind = 9; }
  const char* GetClassName() const override { return "rxDrawCommand_BindConstantBuffer"; }
  const char* GetName() const override { return "BindConstantBuffer"; }
  void Execute() override;
  uint32_t stage = 7;
  uint16_t slot = 0;
  const rxConstantBuffer* buffer = nullptr;
};

// Binds constant buffers, then textures, then samplers, each in array order.
// The arrays live in the command list's memory.
class rxDrawCommand_BindShaderBuffer final : public rxDrawCommand {
 public:
  template <class T>
  struct Entry {
    uint16_t slot;
    const T* object;
  };
  template <class T>
  struct Array {
    Entry<T>* entries = nullptr;
    uint32_t count = 0;
  };
  rxDrawCommand_BindShaderBuffer() { kind = 15; }
  const char* GetClassName() const override { return "rxDrawCommand_BindShaderBuffer"; }
  const char* GetName() const override { return "BindShaderBuffer"; }
  void Execute() override;
  // Room for n entries of each kind from the command's list (false when the
  // memory is exhausted); entries are then appended with Add.
  bool Reserve(uint32_t constantBuffers, uint32_t textures, uint32_t samplers);
  void AddConstantBuffer(uint16_t slot, const rxConstantBuffer* b);
  void AddTexture(uint16_t slot, const rxTexture* t);
  void AddSampler(uint16_t slot, const rxSamplerStateHolder* s);

  uint32_t stage = 7;
  Array<rxConstantBuffer> constantBuffers;
  Array<rxTexture> textures;
  Array<rxSamplerStateHolder> samplers;

 private:
  uint32_t capacity_[3] = {0, 0, 0};
};

class rxDrawCommand_RenderPolygon final : public rxDrawCommand {
 public:
  rxDrawCommand_RenderPolygon() { kind = 2; }
  const char* GetClassName() const override { return "rxDrawCommand_RenderPolygon"; }
  const char* GetName() const override { return "RenderPolygon"; }
  void Execute() override;
  rxVertexStreamSet streams;
  uint8_t drawKind = 0;  // 0 plain, 1 indexed
  rxIndexStream indices;
  uint32_t start = 0;  // first vertex, or first index
  uint32_t count = 0;
};

// A shader pass applied as one command: the render state (when its flag is
// set), then the shaders, then the shader buffers. The embedded commands are
// not in any list; they run only through this one.
class rxDrawCommand_ApplyShaderPass final : public rxDrawCommand {
 public:
  rxDrawCommand_ApplyShaderPass() {
    kind = 31;
    shaderBuffer.stage = 7;
  }
  const char* GetClassName() const override { return "rxDrawCommand_ApplyShaderPass"; }
  const char* GetName() const override { return "ApplyShaderPass"; }
  void Execute() override;
  uint8_t renderStateFlag = 0;
  rxDrawCommand_SetRenderState renderState;
  rxDrawCommand_SetShader shader;
  rxDrawCommand_BindShaderBuffer shaderBuffer;
};

// Wraps one of the render system's compute contexts. Built on the stack around
// a dispatch (provisional key, no list, kind 0) and never queued: executing it
// executes the context, and the two further operations forward to the
// context's two reserved operations.
class rxDrawCommand_ComputeContext final : public rxDrawCommand {
 public:
  explicit rxDrawCommand_ComputeContext(rxComputeContext* wrapped = nullptr) : context(wrapped) {
    key = 0x40000000FFFFFFFFull;
  }
  const char* GetClassName() const override { return "rxDrawCommand_ComputeContext"; }
  const char* GetName() const override { return "ComputeContext"; }
  void Execute() override;
  virtual void Reserved0();
  virtual void Reserved1();
  rxComputeContext* context = nullptr;
};

// Records an ApplyShaderPass with its three embedded commands empty; they
// share its key and its list's memory.
rxDrawCommand_ApplyShaderPass* rxRecordShaderPass(rxCommandList* list, uint64_t key);

// ---- payload fills (recording thread) ----------------------------------------------

void rxFillBindConstantBuffer(rxDrawCommand_BindConstantBuffer* c, uint16_t slot, const rxConstantBufferHandle* h,
                              uint32_t stage);
// The description's sampler holder (null when it has none yet).
void rxFillBindSampler(rxDrawCommand_BindSampler* c, uint16_t slot, const rxSamplerDesc* desc, uint32_t stage);
void rxFillBindTexture(rxDrawCommand_BindTexture* c, uint16_t slot, const rxTextureHandle* h, uint32_t stage);
// Copies a stream description into the command.
void rxFillVertexStreams(rxDrawCommand_RenderPolygon* c, const rxVertexStreamSet& streams);
void rxFillVertexStreams(rxDrawCommand_RenderPolygon* c, const rxVertexBuffer& buffer);
// Index data of an indexed draw; the draw kind becomes indexed.
void rxFillIndexStream(rxDrawCommand_RenderPolygon* c, const rxGpuBuffer* buffer, bool is32Bit, uint32_t offset);
// An index buffer from its start, in its own index format.
void rxFillIndexStream(rxDrawCommand_RenderPolygon* c, const rxIndexBuffer& buffer);
// An index stream record of a dynamic buffer: its base offset, 16-bit
// indices only when its stride is 2. Nothing happens for a record that does
// not exist.
void rxFillIndexStream(rxDrawCommand_RenderPolygon* c, const rxDynamicBuffer& buffer, uint32_t streamIndex);

// ---- the quad that clears rectangles -------------------------------------------------

class rxClearQuad {
 public:
  // One per process, made once the device and the state-object pools exist.
  static rxResult Create(rxDeviceD3D11* device);
  static void Destroy();
  static rxClearQuad* Get();

  // Clears a rectangle (in its own coordinate space) of the bound targets by
  // drawing a quad: colour with flag 1, depth with flag 2 (at the given
  // depth), the stencil reference with flag 4. Render thread.
  void Draw(const rxViewport& rect, uint32_t flags, const float* colour, float depth, uint8_t stencil);

  const rxRenderStateDesc& RenderState() const { return state_; }

 private:
  rxClearQuad() = default;
  ~rxClearQuad();
  static rxVertexLayout PositionLayout();
  rxResult Init(rxDeviceD3D11* device);

  rxDeviceD3D11* device_ = nullptr;
  rxVertexBuffer vertices_{PositionLayout()};
  rxDeviceShader vertexShader_, pixelShader_;
  rxConstantBufferHandle constants_;
  rxRenderStateDesc state_;
};

// Brings up and takes down what the device's drawing needs beside the device:
// the state-object pools serving it, the global render state and the clear
// quad. Safe to call again.
rxResult rxStartDeviceServices(rxDeviceD3D11* device);
void rxStopDeviceServices(rxDeviceD3D11* device);
