#include "shader/rxshaderstage.h"

#include <cstdio>
#include <vector>

#include "base/rxmemory.h"
#include "device/rxdevice.h"
#include "file/rxfile.h"
#include "file/rxfilesystem.h"
#include "shader/rxshader.h"
#include "vertex/rxvertexelement.h"
#include "shader/shader.h"

namespace {

constexpr const char* kFromMemory = "ShaderCompiledFromMemory.fx";

shader::Stage toStage(int s) {
  return s == 0 ? shader::Stage::Vertex : s == 1 ? shader::Stage::Pixel : shader::Stage::Compute;
}

}  // namespace

rxShaderStage::rxShaderStage(int stage) : stage_(stage), device_(rxDeviceD3D11::Current()) {}

rxShaderStage::~rxShaderStage() { rxShaderStage::Release(); }

void rxShaderStage::Release() {
  gpu::Device* g = device_ ? device_->Gpu() : nullptr;
  if (g) {
    g->destroy(shader_.shader);
    g->destroy(shader_.inputLayout);
  }
  shader_.shader = {};
  shader_.inputLayout = {};
}

void rxVertexShaderStage::Release() {
  gpu::Device* g = device_ ? device_->Gpu() : nullptr;
  if (g) g->destroy(interleaved_);
  interleaved_ = {};
  rxShaderStage::Release();
}

rxResult rxShaderStage::Compile(rxShader* owner, const char* source, size_t size, const char* entry,
                                const char* profile) {
  if (!owner || !source || !entry || !profile) return kRxFail;
  shader::CompileOptions o;
  o.entry = entry;
  o.profile = profile;
  // Pixel and compute shaders see RENDERER_D3D11; vertex shaders get no macros.
  if (stage_ != 0) o.macros.push_back({"RENDERER_D3D11", "1"});
  shader::CompiledShader compiled;
  // Compiler messages are dropped: nothing may depend on them.
  if (!shader::compileHlsl(std::string_view(source, size), o, compiled, nullptr)) return kRxFail;
  return CreateShader(owner, compiled);
}

rxResult rxShaderStage::CompileFromFile(rxShader* owner, const char* path, const char* entry, const char* profile) {
  rxString resolved;
  if (!path || !rxResolvePath(&resolved, path, 0)) return kRxFail;
  std::FILE* f = std::fopen(resolved.c_str(), "rb");
  if (!f) return kRxFail;
  std::vector<char> text;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.insert(text.end(), chunk, chunk + n);
  std::fclose(f);
  rxResult r = Compile(owner, text.data(), text.size(), entry, profile);
  if (rxSucceeded(r)) {
    sourceName_ = resolved;
    entryName_ = entry;
  }
  return r;
}

rxResult rxShaderStage::CompileFromMemory(rxShader* owner, const char* source, size_t size, const char* entry,
                                          const char* profile) {
  rxResult r = Compile(owner, source, size, entry, profile);
  if (rxSucceeded(r)) {
    sourceName_ = kFromMemory;
    entryName_ = entry;
  }
  return r;
}

rxResult rxShaderStage::LoadCompiled(rxShader* owner, const char* path) {
  rxString resolved;
  if (!path || !rxResolvePath(&resolved, path, 0)) return kRxErrorFileAccess;
  rxFileHandle file;
  if (!file.Open(path, kRxFileRead)) return kRxErrorFileAccess;
  uint64_t size = file.GetSize();
  if (size > 64u * 1024 * 1024) {
    file.Close();
    return kRxErrorFileAccess;
  }
  void* buffer = rxMemAlloc(size_t(size ? size : 1), 16);
  bool read = buffer && file.Read(buffer, size);
  file.Close();
  if (!read) {
    rxMemFree(buffer);
    return kRxErrorFileAccess;
  }
  shader::CompiledShader compiled;
  rxResult r = shader::readCompiled(buffer, size_t(size), compiled) ? CreateShader(owner, compiled) : kRxFail;
  rxMemFree(buffer);
  if (rxSucceeded(r)) sourceName_ = resolved;
  return r;
}

rxResult rxShaderStage::CreateFromBytecode(rxShader* owner, const void* bytes, size_t size) {
  shader::CompiledShader compiled;
  if (!shader::readCompiled(bytes, size, compiled)) return kRxFail;
  rxResult r = CreateShader(owner, compiled);
  if (rxSucceeded(r)) sourceName_ = kFromMemory;
  return r;
}

rxResult rxShaderStage::CreateShader(rxShader* owner, const shader::CompiledShader& compiled) {
  gpu::Device* g = device_ ? device_->Gpu() : nullptr;
  if (!owner || !g || compiled.stage != toStage(stage_)) return kRxFail;
  shader_.shader = g->createShader(shader::toGpuShader(compiled));
  bool ok = bool(shader_.shader);
  if (ok && stage_ == 0) {
    auto* vs = static_cast<rxVertexShaderStage*>(this);
    // Per-element layout (input slot = element index), then the interleaved one.
    for (bool interleaved : {false, true}) {
      std::vector<rxInputElement> elements;
      rxBuildInputElements(compiled.reflection.inputs, interleaved, elements);
      std::vector<gpu::VertexElement> list;
      for (const rxInputElement& e : elements)
        list.push_back({e.semanticName, e.semanticIndex, rxFormatToDxgi(e.format), e.inputSlot, e.offset});
      gpu::InputLayoutHandle h;
      if (!list.empty()) h = g->createInputLayout(list.data(), uint32_t(list.size()), shader_.shader);
      (interleaved ? vs->interleaved_ : shader_.inputLayout) = h;
      ok = ok && bool(h);
    }
    shader_.attributes.clear();
    for (const shader::Parameter& p : compiled.reflection.inputs)
      if (!p.systemValue) shader_.attributes.push_back(rxGetVertexAttributeId(p.semanticName.c_str(), p.semanticIndex));
    // A vertex shader without inputs cannot have an input layout.
    ok = ok && !shader_.attributes.empty();
  }
  if (!ok) {
    Release();
    return kRxFail;
  }
  ReflectBindings(owner, compiled);
  return kRxOk;
}

void rxShaderStage::ReflectBindings(rxShader* owner, const shader::CompiledShader& compiled) {
  owner->SetOutputParameterCount(uint32_t(compiled.reflection.outputs.size()));
  const uint8_t stageBit = owner->StageBit();
  auto setBits = [](uint64_t& mask, uint32_t first, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) mask |= uint64_t(1) << ((first + i) % 64);
  };
  for (const shader::BoundResource& r : compiled.reflection.resources) {
    switch (r.kind) {
      case shader::ResourceKind::ConstantBuffer: {
        setBits(shader_.masks[rxDeviceShader::kConstantBuffers], r.bindPoint, r.bindCount);
        for (const shader::ConstantBuffer& cb : compiled.reflection.constantBuffers) {
          if (cb.slot != r.bindPoint || cb.variables.empty()) continue;
          owner->ParamTable().AddBuffer(r.bindPoint & 0xFF, cb.name.c_str(), cb.size);
          for (const shader::Variable& v : cb.variables)
            owner->ParamTable().AddVariable(r.bindPoint & 0xFF, v.name.c_str(), v.offset, v.size,
                                            v.used ? stageBit : 0);
          break;
        }
        break;
      }
      case shader::ResourceKind::Texture:
        setBits(shader_.masks[rxDeviceShader::kTextures], r.bindPoint, r.bindCount);
        owner->TextureNames().Add(r.name.c_str(), r.bindPoint & 0xFF, stageBit);
        break;
      case shader::ResourceKind::Sampler:
        setBits(shader_.masks[rxDeviceShader::kSamplers], r.bindPoint, r.bindCount);
        owner->SamplerNames().Add(r.name.c_str(), r.bindPoint & 0xFF, stageBit);
        break;
      default:  // buffers and read-write resources: not tracked
        break;
    }
  }
}
