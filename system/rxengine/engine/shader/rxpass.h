// A pass (vertex and pixel shader, bindings, render state, merged parameter
// table) and a technique (numbered passes).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "shader/rxshaderparamtable.h"
#include "state/rxrenderstatedesc.h"
#include "text/rxstring.h"

class rxCommandList;
class rxShader;
class rxTextureHandle;
class rxDrawCommand_BindShaderBuffer;

class rxPass {
 public:
  // Default render state, applied once (mask 0).
  rxPass();
  ~rxPass();
  rxPass(const rxPass&) = delete;
  rxPass& operator=(const rxPass&) = delete;

  void SetSampler(uint16_t slot, const rxSamplerDesc* desc) { bindings.SetSampler(slot, desc); }
  void SetTexture(uint16_t slot, const rxTextureHandle* handle) { bindings.SetTexture(slot, handle); }
  // Records an ApplyShaderPass under the key: the two shaders, the binding
  // set and, with withRenderState, the pass's render state.
  void RecordApply(rxCommandList* list, uint64_t key, bool withRenderState);

  rxShader* vertexShader = nullptr;  // not owned
  rxString vertexShaderName;
  rxShader* pixelShader = nullptr;  // not owned
  rxString pixelShaderName;
  rxShaderBindings bindings;
  rxRenderStateDesc renderState;
  rxShaderParamTable params;
};

// Fills a BindShaderBuffer payload from a binding set (objects that exist only).
void rxFillBindShaderBuffer(rxDrawCommand_BindShaderBuffer* c, const rxShaderBindings& bindings);

class rxTechnique {
 public:
  explicit rxTechnique(const char* name) : name(name ? name : "") {}

  // Adds a pass under the next pass number and returns that number.
  uint32_t AddPass(std::unique_ptr<rxPass> pass);
  rxPass* FindPass(uint32_t number) const;

  std::map<uint32_t, std::unique_ptr<rxPass>> passes;
  rxString name;
  uint32_t nextPassNumber = 0;
  rxResourceNameTable textureNames;
  rxResourceNameTable samplerNames;
};
