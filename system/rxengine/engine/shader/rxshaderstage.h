// Shader-stage objects: a vertex, pixel or compute shader on the device,
// made from HLSL (compiled here) or from a compiled shader file or bytes
// (our own compiled form, platform/shader), reflected into the rxShader
// that owns the stage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/rxresult.h"
#include "device/rxdrawtypes.h"
#include "base/rxgpuobject.h"
#include "text/rxstring.h"

class rxDeviceD3D11;
class rxShader;
namespace shader {
struct CompiledShader;
}

class rxShaderStage : public rxGpuObject {
 public:
  ~rxShaderStage() override;
  rxShaderStage(const rxShaderStage&) = delete;
  rxShaderStage& operator=(const rxShaderStage&) = delete;

  // Releases the device shader (and a vertex stage's input layouts); the
  // attribute list and the names stay.
  void Release() override;
  // 0, 0x80000000 on any compile, creation or reflection failure, and
  // 0x80010000 (LoadCompiled) when the file cannot be opened or read.
  virtual rxResult CompileFromFile(rxShader* owner, const char* path, const char* entry, const char* profile);
  virtual rxResult CompileFromMemory(rxShader* owner, const char* source, size_t size, const char* entry,
                                     const char* profile);
  virtual rxResult LoadCompiled(rxShader* owner, const char* path);
  // bytes: a compiled shader (not kept).
  virtual rxResult CreateFromBytecode(rxShader* owner, const void* bytes, size_t size);

  // Constant-buffer, texture and sampler registers in use (bit n: register n).
  uint64_t* BindingMasks() { return shader_.masks; }
  const uint64_t* BindingMasks() const { return shader_.masks; }
  const rxDeviceShader& DeviceShader() const { return shader_; }
  const rxString& SourceName() const { return sourceName_; }
  const rxString& EntryName() const { return entryName_; }
  bool Created() const { return bool(shader_.shader); }

 protected:
  // stage: 0 vertex, 1 pixel, 2 compute.
  explicit rxShaderStage(int stage);
  rxResult CreateShader(rxShader* owner, const shader::CompiledShader& compiled);
  rxResult Compile(rxShader* owner, const char* source, size_t size, const char* entry, const char* profile);
  void ReflectBindings(rxShader* owner, const shader::CompiledShader& compiled);

  int stage_;
  rxDeviceD3D11* device_;
  rxDeviceShader shader_;  // per-element input layout and attributes for a vertex stage
  rxString sourceName_;
  rxString entryName_;
};

class rxVertexShaderStage : public rxShaderStage {
 public:
  rxVertexShaderStage() : rxShaderStage(0) {}
  void Release() override;
  // All input elements in stream 0 at consecutive offsets.
  gpu::InputLayoutHandle InterleavedLayout() const { return interleaved_; }
  const std::vector<uint32_t>& Attributes() const { return shader_.attributes; }

 private:
  friend class rxShaderStage;
  gpu::InputLayoutHandle interleaved_;
};

class rxPixelShaderStage : public rxShaderStage {
 public:
  rxPixelShaderStage() : rxShaderStage(1) {}
};

class rxComputeShaderStage : public rxShaderStage {
 public:
  rxComputeShaderStage() : rxShaderStage(2) {}
};
