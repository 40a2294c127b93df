#include "shader/rxshader.h"

#include "file/rxpath.h"
#include "shader/rxshaderstage.h"

rxShader::rxShader(uint32_t stageKind) : stageKind_(stageKind), stageNumber_(stageKind) {}

rxShader::~rxShader() { Release(); }

rxString rxShader::CompiledPath(const char* sourcePath, const char* suffix) {
  rxString path = rxGetPathDirectory(sourcePath, 0);
  path += "/out/";
  path += rxGetPathFileName(sourcePath, 0);
  path += suffix ? suffix : "";
  path += ".fxo";
  return path;
}

template <class S>
rxResult rxShader::LoadCompiled(const char* sourcePath, const char* suffix) {
  if (Stage()) return kRxFail;
  if (!sourcePath) return kRxFail;
  rxString path = CompiledPath(sourcePath, suffix);
  holder_ = new rxHolder<rxShaderStage>;
  holder_->object = new S;
  rxResult r = holder_->object->LoadCompiled(this, path.c_str());
  if (rxFailed(r)) {
    rxReleaseHolder(holder_);
    return r;
  }
  sourceName_ = holder_->object->SourceName();
  return kRxOk;
}

template <class S>
rxResult rxShader::FromBytecode(const void* bytes, size_t size) {
  if (Stage()) return kRxFail;
  holder_ = new rxHolder<rxShaderStage>;
  holder_->object = new S;
  rxResult r = holder_->object->CreateFromBytecode(this, bytes, size);
  if (rxFailed(r)) {
    rxReleaseHolder(holder_);
    return r;
  }
  sourceName_ = "ShaderCompiledFromMemory.fx";
  return kRxOk;
}

rxResult rxShader::LoadCompiledVertex(const char* p, const char* s) { return LoadCompiled<rxVertexShaderStage>(p, s); }
rxResult rxShader::LoadCompiledPixel(const char* p, const char* s) { return LoadCompiled<rxPixelShaderStage>(p, s); }
rxResult rxShader::LoadCompiledCompute(const char* p, const char* s) {
  return LoadCompiled<rxComputeShaderStage>(p, s);
}
rxResult rxShader::CreateVertexFromBytecode(const void* b, size_t n) { return FromBytecode<rxVertexShaderStage>(b, n); }
rxResult rxShader::CreatePixelFromBytecode(const void* b, size_t n) { return FromBytecode<rxPixelShaderStage>(b, n); }

void rxShader::Release() {
  stageKind_ = 0;
  params_.Clear();
  textures_.Clear();
  samplers_.Clear();
  rxReleaseHolder(holder_);
}

uint64_t* rxShader::BindingMasks() const {
  return holder_ && holder_->object ? holder_->object->BindingMasks() : nullptr;
}
