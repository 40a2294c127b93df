// The engine-level shader: its stage object plus what reflection learned
// (constant buffers and variables, texture and sampler names and slots).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/rxholder.h"
#include "base/rxresult.h"
#include "shader/rxshaderparamtable.h"
#include "text/rxstring.h"

class rxShaderStage;

class rxShader {
 public:
  // stageKind: 1 vertex, 2 pixel (and compute).
  explicit rxShader(uint32_t stageKind);
  virtual ~rxShader();
  rxShader(const rxShader&) = delete;
  rxShader& operator=(const rxShader&) = delete;

  // Reads "<directory of sourcePath>/out/<stem of sourcePath><suffix>.fxo".
  // 0x80000000 when a stage object exists; otherwise the stage's result.
  rxResult LoadCompiledVertex(const char* sourcePath, const char* suffix);
  rxResult LoadCompiledPixel(const char* sourcePath, const char* suffix);
  rxResult LoadCompiledCompute(const char* sourcePath, const char* suffix);
  rxResult CreateVertexFromBytecode(const void* bytes, size_t size);
  rxResult CreatePixelFromBytecode(const void* bytes, size_t size);
  // Stage kind 0, tables emptied, stage object released (deferred).
  void Release();

  // The compiled-object path for a source path and suffix (engine path).
  static rxString CompiledPath(const char* sourcePath, const char* suffix);

  uint32_t StageKind() const { return stageKind_; }
  uint32_t StageNumber() const { return stageNumber_; }
  uint8_t StageBit() const { return uint8_t(1u << stageNumber_); }
  rxShaderStage* Stage() const { return holder_ ? holder_->object : nullptr; }
  // The stage object's binding masks; null without a stage object.
  uint64_t* BindingMasks() const;
  rxShaderParamTable& ParamTable() { return params_; }
  const rxShaderParamTable& ParamTable() const { return params_; }
  rxResourceNameTable& TextureNames() { return textures_; }
  const rxResourceNameTable& TextureNames() const { return textures_; }
  rxResourceNameTable& SamplerNames() { return samplers_; }
  const rxResourceNameTable& SamplerNames() const { return samplers_; }
  uint32_t OutputParameterCount() const { return outputs_; }
  void SetOutputParameterCount(uint32_t n) { outputs_ = n; }
  const rxString& SourceName() const { return sourceName_; }

 private:
  template <class S>
  rxResult LoadCompiled(const char* sourcePath, const char* suffix);
  template <class S>
  rxResult FromBytecode(const void* bytes, size_t size);

  uint32_t stageKind_;
  uint32_t stageNumber_;
  rxShaderParamTable params_;
  rxResourceNameTable textures_;
  rxResourceNameTable samplers_;
  uint32_t outputs_ = 0;
  rxString sourceName_;
  rxHolder<rxShaderStage>* holder_ = nullptr;
};
