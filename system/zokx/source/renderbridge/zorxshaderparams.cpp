#include <algorithm>
#include <cstring>

#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "device/rxdevice.h"
#include "renderbridge/zorxsamplervalue.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderer/rxrenderer.h"
#include "state/rxrenderstatedesc.h"
#include "texture/rxtexture.h"

namespace {

// The sampler a texture binding needs, built on the render thread. Recorded
// with the function command's names and kind 13.
class SamplerCommand final : public rxDrawCommand {
 public:
  SamplerCommand(const zorxShader* shader, uint32_t slot, uint64_t value, float bias, zorxSortKey key)
      : shader_(shader), slot_(slot), value_(value), bias_(bias), key_(key) {
    kind = 13;
  }
  const char* GetClassName() const override { return "rxDrawCommand_zorxDrawCommand_Function"; }
  const char* GetName() const override { return "zorxDrawCommand_Function"; }
  void Execute() override { zorxBindSampler(slot_, value_, bias_, key_); }

 private:
  const zorxShader* shader_;
  uint32_t slot_;
  uint64_t value_;
  float bias_;
  zorxSortKey key_;
};

void RecordTextureAndSampler(rxCommandList* list, zorxSortKey key, const zorxShader* shader, uint32_t slot,
                             const rxTexture* texture, uint64_t value, float bias) {
  if (auto* bind = list->New<rxDrawCommand_BindTexture>(key)) {
    bind->stage = 7;
    bind->slot = static_cast<uint16_t>(slot & 0xFF);
    bind->texture = texture;
  }
  list->New<SamplerCommand>(key, shader, slot, value, bias, key);
}

// The texture an absolute id names now, or the missing-texture image. Read
// under the manager lock so that the entry cannot go while it is read; the
// render engine keeps a released texture alive until the frames recorded
// before the release have run.
const rxTexture* ResolveTexture(uint32_t absoluteId) {
  zorxTextureManager* m = zorxGetTextureManager();
  if (!m) return nullptr;
  zorxRecursiveLockScope hold(&m->ManagerLock());
  zorxTextureEntry* e = m->FindAbsolute(absoluteId);
  const rxTexture* t = e && e->handle ? e->handle->Texture() : nullptr;
  if (!t && m->GetErrorTexture()) t = m->GetErrorTexture()->Texture();
  return t;
}

}  // namespace

// ---- per-thread values of a shader ------------------------------------------------------

void zorxShader::SetParam(int index, const void* source) {
  zorxShaderManager* m = zorxGetShaderManager();
  const zorxShaderManager::ConstantParam* p = m ? m->ConstantParamAt(index) : nullptr;
  if (p && p->shader == this) m->SetParam(index, source);
}

void zorxShader::Apply(zorxSortKey key) {
  rxCommandList* list = zorxGetCommandList();
  if (!list) return;
  if (auto* c = list->New<rxDrawCommand_SetShader>(key)) {
    c->vertexShader = VertexShader();
    c->pixelShader = PixelShader();
  }
  zorxShaderThreadRecord* record = ThreadRecord();
  if (!record) return;
  for (zorxShaderThreadRecord::Copy& copy : record->copies) {
    zorxShaderConstantBuffer* b = copy.buffer;
    rxEnterCriticalSection(&b->lock);
    if (void* data = b->buffer.MapDeferred(list, key)) {
      std::memcpy(data, copy.bytes, std::min<size_t>(copy.size, b->buffer.Size()));
      b->buffer.Unmap();
    }
    if (auto* bind = list->New<rxDrawCommand_BindConstantBuffer>(key))
      rxFillBindConstantBuffer(bind, static_cast<uint16_t>(b->desc->slot), &b->buffer, 7);
    rxLeaveCriticalSection(&b->lock);
  }
  for (zorxTextureParam* p : record->boundTextures) {
    const int slot = TextureSlot(p->name);
    if (slot < 0) continue;
    RecordTextureAndSampler(list, key, this, static_cast<uint32_t>(slot), ResolveTexture(p->absoluteId.load()),
                            p->samplerValue.load(), p->mipLodBias.load());
  }
}

void zorxShader::BindTextureSampler(uint32_t slot, const rxTextureHandle* handle, uint64_t samplerValue,
                                    float mipLodBias, zorxSortKey key) {
  rxCommandList* list = zorxGetCommandList();
  if (!list) return;
  RecordTextureAndSampler(list, key, this, slot, handle ? handle->Texture() : nullptr, samplerValue, mipLodBias);
}

void zorxShader::ResetThreadParams() {
  zorxShaderThreadRecord* record = ThreadRecord();
  if (!record) return;
  record->boundTextures.clear();
  for (zorxShaderThreadRecord::Copy& c : record->copies)
    if (c.bytes) std::memset(c.bytes, 0, c.size);
}

bool zorxShader::IsTextureBound(uint32_t textureId) {
  zorxShaderThreadRecord* record = ThreadRecord();
  if (!record) return false;
  return std::any_of(record->boundTextures.begin(), record->boundTextures.end(),
                     [&](const zorxTextureParam* p) { return p->textureId.load() == textureId; });
}

// ---- parameter tables ---------------------------------------------------------------------

const zorxShaderManager::ConstantParam* zorxShaderManager::ConstantParamAt(int index) const {
  return index >= 0 && index < static_cast<int>(constantParams_.size()) ? &constantParams_[index] : nullptr;
}

zorxTextureParam* zorxShaderManager::TextureParamAt(int index) const {
  const int p = index - static_cast<int>(constantParams_.size());
  return index >= 0 && p >= 0 && p < static_cast<int>(textureParams_.size()) ? textureParams_[p].get() : nullptr;
}

int zorxShaderManager::GetParam(int32_t id, const char* name) {
  zorxShader* shader = Find(id);
  if (!shader || !name) return -1;
  if (shader->FindParam(name) < 0 && shader->textures_.Find(name)) {
    auto p = std::make_unique<zorxTextureParam>();
    p->name = name;
    p->shader = shader;
    shader->textureNames_[name] = static_cast<int>(textureParams_.size());
    textureParams_.push_back(std::move(p));
  }
  return shader->FindParam(name);
}

void zorxShaderManager::SetParam(int index, const void* source) {
  const ConstantParam* p = ConstantParamAt(index);
  if (!p || !source) return;
  zorxShaderThreadRecord* record = p->shader->ThreadRecord();
  if (!record) return;
  for (zorxShaderThreadRecord::Copy& c : record->copies) {
    if (c.buffer->desc != p->buffer) continue;
    const uint32_t size = p->variable->sizeAndFlags & 0xFFFFFF;
    // Reflection gives offsets inside the buffer; a variable that would reach
    // past the copy is not written.
    if (c.bytes && uint64_t{p->variable->offset} + size <= c.size)
      std::memcpy(c.bytes + p->variable->offset, source, size);
    return;
  }
}

void zorxShaderManager::SetTexture(int index, uint32_t textureId, uint64_t samplerValue, float mipLodBias) {
  zorxTextureParam* p = TextureParamAt(index);
  if (!p || !p->shader) return;
  p->absoluteId.store(zorxAbsoluteTextureId(textureId));
  p->samplerValue.store(samplerValue);
  p->mipLodBias.store(mipLodBias);
  p->textureId.store(textureId);
  zorxShaderThreadRecord* record = p->shader->ThreadRecord();
  if (record && std::find(record->boundTextures.begin(), record->boundTextures.end(), p) == record->boundTextures.end())
    record->boundTextures.push_back(p);
}

// ---- bridge functions ------------------------------------------------------------------------

int zorxGetShaderParam(int32_t id, const char* name) {
  zorxShaderManager* m = zorxGetShaderManager();
  return m ? m->GetParam(id, name) : -1;
}

void zorxSetShaderParam(int index, const void* source) {
  if (zorxShaderManager* m = zorxGetShaderManager()) m->SetParam(index, source);
}

void zorxSetShaderParamByName(int32_t id, const char* name, const void* source) {
  zorxShaderManager* m = zorxGetShaderManager();
  zorxShader* s = m ? m->Find(id) : nullptr;
  if (!s || !name) return;
  const int index = s->FindParam(name);
  if (index >= 0 && index < m->ConstantParamCount()) m->SetParam(index, source);
}

void zorxSetShaderTexture(int index, uint32_t textureId, uint64_t samplerValue, float mipLodBias) {
  if (zorxShaderManager* m = zorxGetShaderManager()) m->SetTexture(index, textureId, samplerValue, mipLodBias);
}

void zorxBindSampler(uint32_t slot, uint64_t samplerValue, float mipLodBias, zorxSortKey) {
  zorxShaderManager* m = zorxGetShaderManager();
  rxDevice* device = rxExecutingDevice();
  if (!m || !device) return;
  // Only the render thread writes the manager's sampler description.
  rxSamplerDesc& desc = m->sampler_;
  zorxDecodeSamplerValue(samplerValue, mipLodBias, &desc);
  if (rxFailed(desc.Apply())) return;
  device->BindSampler(7, slot, desc.holder);
}
