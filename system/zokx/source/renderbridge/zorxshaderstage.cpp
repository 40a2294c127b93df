#include "renderbridge/zorxshaderstage.h"

#include "renderbridge/zorxshader.h"
#include "shader/rxshader.h"
#include "shader/rxshaderparamtable.h"
#include "shader/rxshaderstage.h"

zorxShaderStage::zorxShaderStage(std::unique_ptr<rxShader> shader) : shader_(std::move(shader)) {}

// The render engine defers the stage object's destruction past the frames
// that may still use it.
zorxShaderStage::~zorxShaderStage() {
  if (shader_) shader_->Release();
}

const rxDeviceShader* zorxShaderStage::DeviceShader() const {
  const rxShaderStage* s = shader_ ? shader_->Stage() : nullptr;
  return s ? &s->DeviceShader() : nullptr;
}

std::unique_ptr<zorxShaderStage> zorxMakeShaderStage(int kind, const void* code, size_t size) {
  auto shader = std::make_unique<rxShader>(static_cast<uint32_t>(kind));
  const rxResult r =
      kind == 1 ? shader->CreateVertexFromBytecode(code, size) : shader->CreatePixelFromBytecode(code, size);
  if (rxFailed(r)) return nullptr;
  return std::make_unique<zorxShaderStage>(std::move(shader));
}

void zorxMergeShaderReflection(const zorxShaderStage* vertex, const zorxShaderStage* pixel,
                               std::vector<zorxConstantBufferDesc>& buffers, rxResourceNameTable& textures,
                               rxResourceNameTable& samplers) {
  rxShaderParamTable merged;
  for (const zorxShaderStage* s : {vertex, pixel}) {
    if (!s) continue;
    merged.Merge(s->Shader().ParamTable());
    textures.Merge(s->Shader().TextureNames());
    samplers.Merge(s->Shader().SamplerNames());
  }
  buffers.clear();
  buffers.reserve(merged.BufferCount());
  for (uint32_t i = 0; i < merged.BufferCount(); ++i) {
    const rxConstantBufferRecord* r = merged.BufferAt(i);
    if (!r) continue;
    zorxConstantBufferDesc d;
    d.slot = r->slot;
    d.size = r->size;
    d.name.assign(r->name.data(), r->name.size());
    for (const rxShaderVariable& v : r->variables.variables)
      d.variables.push_back({v.offset, v.sizeAndMask, std::string(v.name.data(), v.name.size())});
    buffers.push_back(std::move(d));
  }
}
