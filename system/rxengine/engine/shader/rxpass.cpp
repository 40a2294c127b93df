#include "shader/rxpass.h"

#include "command/rxdrawcommand.h"
#include "draw/rxbridgecommands.h"
#include "resource/rxconstantbuffer.h"
#include "shader/rxshader.h"
#include "shader/rxshaderstage.h"
#include "state/rxstatecache.h"
#include "texture/rxtexture.h"

rxPass::rxPass() {
  renderState.SetDefaults();
  renderState.Apply(0);
}

rxPass::~rxPass() = default;

void rxFillBindShaderBuffer(rxDrawCommand_BindShaderBuffer* c, const rxShaderBindings& b) {
  c->stage = b.stage;
  if (!c->Reserve(uint32_t(b.constantBuffers.size()), uint32_t(b.textures.size()), uint32_t(b.samplers.size()))) return;
  for (auto& [slot, h] : b.constantBuffers)
    if (h && h->Buffer()) c->AddConstantBuffer(slot, h->Buffer());
  for (auto& [slot, h] : b.textures)
    if (h && h->Texture()) c->AddTexture(slot, h->Texture());
  for (auto& [slot, d] : b.samplers)
    if (d && d->holder) c->AddSampler(slot, d->holder);
}

void rxPass::RecordApply(rxCommandList* list, uint64_t key, bool withRenderState) {
  rxDrawCommand_ApplyShaderPass* c = rxRecordShaderPass(list, key);
  if (!c) return;
  auto stageOf = [](rxShader* s) -> const rxDeviceShader* {
    return s && s->Stage() ? &s->Stage()->DeviceShader() : nullptr;
  };
  c->shader.vertexShader = stageOf(vertexShader);
  c->shader.pixelShader = stageOf(pixelShader);
  rxFillBindShaderBuffer(&c->shaderBuffer, bindings);
  if (withRenderState) {
    c->renderStateFlag = 1;
    c->renderState.block = renderState.block;
  }
}

uint32_t rxTechnique::AddPass(std::unique_ptr<rxPass> pass) {
  uint32_t n = nextPassNumber++;
  passes[n] = std::move(pass);
  return n;
}

rxPass* rxTechnique::FindPass(uint32_t number) const {
  auto it = passes.find(number);
  return it == passes.end() ? nullptr : it->second.get();
}
