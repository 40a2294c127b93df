// The render engine's own draw commands: contents of textures, buffers and
// constant buffers, and changed render-state and sampler descriptions, carried
// to the device in command order on the render thread.
#pragma once

#include <cstdint>

#include "command/rxdrawcommand.h"
#include "state/rxrenderstatedesc.h"

class rxDevice;
class rxDeviceConstantBuffer;
class rxDeviceTexture;
class rxGpuBuffer;
class rxSamplerStateHolder;
class rxStateBlock;

// The device commands execute on: the renderer's, or without a renderer the
// process's current device.
rxDevice* rxExecutingDevice();

class rxDrawCommand_LockTexture final : public rxDrawCommand {
 public:
  rxDrawCommand_LockTexture() { kind = 18; }
  const char* GetClassName() const override { return "rxDrawCommand_LockTexture"; }
  const char* GetName() const override { return "LockTexture"; }
  void Execute() override;
  rxDeviceTexture* texture = nullptr;
  const void* data = nullptr;
  uint32_t bytes = 0;
};

class rxDrawCommand_UpdateRenderState final : public rxDrawCommand {
 public:
  rxDrawCommand_UpdateRenderState() { kind = 4; }
  const char* GetClassName() const override { return "rxDrawCommand_UpdateRenderState"; }
  const char* GetName() const override { return "UpdateRenderState"; }
  void Execute() override;
  rxRenderStateDesc desc;
  rxStateBlock* block = nullptr;
  uint32_t overrideMask = 0;
};

class rxDrawCommand_UpdateSampler final : public rxDrawCommand {
 public:
  rxDrawCommand_UpdateSampler() { kind = 12; }
  const char* GetClassName() const override { return "rxDrawCommand_UpdateSampler"; }
  const char* GetName() const override { return "UpdateSampler"; }
  void Execute() override;
  uint8_t applied = 0;
  rxSamplerDesc desc;
  rxSamplerStateHolder* holder = nullptr;
};

class rxDrawCommand_UpdateConstantBuffer final : public rxDrawCommand {
 public:
  rxDrawCommand_UpdateConstantBuffer() { kind = 16; }
  const char* GetClassName() const override { return "rxDrawCommand_UpdateConstantBuffer"; }
  const char* GetName() const override { return "UpdateConstantBuffer"; }
  void Execute() override;
  const void* data = nullptr;
  uint32_t bytes = 0;
  rxDeviceConstantBuffer* buffer = nullptr;
};

class rxDrawCommand_UpdateBuffer final : public rxDrawCommand {
 public:
  rxDrawCommand_UpdateBuffer() { kind = 8; }
  const char* GetClassName() const override { return "rxDrawCommand_UpdateBuffer"; }
  const char* GetName() const override { return "UpdateBuffer"; }
  void Execute() override;
  const void* data = nullptr;
  uint32_t bytes = 0;
  const rxGpuBuffer* buffer = nullptr;
};
