#include "renderbridge/zorxmodelmaterial.h"

#include <cstring>
#include <mutex>

#include "draw/rxbridgecommands.h"
#include "renderbridge/zokxzod.h"
#include "renderbridge/zorxbridgeflags.h"
#include "renderbridge/zorxmodelmanager.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxtexturemanager.h"
#include "resource/rxconstantbuffer.h"
#include "shader/rxshader.h"
#include "shader/rxshaderstage.h"
#include "state/rxrenderstatedesc.h"
#include "texture/rxtexture.h"

namespace {

std::mutex g_fallbackLock;
zorxModelFallbackShader* g_fallback = nullptr;

// The shared pair with one more reference, loading it on first use; null
// and the failing result when it cannot be loaded.
zorxModelFallbackShader* AcquireFallback(rxResult* result) {
  std::lock_guard<std::mutex> hold(g_fallbackLock);
  if (!g_fallback) {
    auto* f = new zorxModelFallbackShader;
    rxResult r = f->vertex.LoadCompiledVertex(kZorxModelFallbackShaderPath, "VS");
    if (rxSucceeded(r)) r = f->pixel.LoadCompiledPixel(kZorxModelFallbackShaderPath, "PS");
    if (rxFailed(r)) {
      delete f;
      *result = r;
      return nullptr;
    }
    g_fallback = f;
  }
  ++g_fallback->references;
  *result = kRxOk;
  return g_fallback;
}

void ReleaseFallback(zorxModelFallbackShader* f) {
  std::lock_guard<std::mutex> hold(g_fallbackLock);
  if (!f || f != g_fallback) return;
  if (--f->references > 0) return;
  delete f;
  g_fallback = nullptr;
}

uint16_t Read16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
uint32_t Read32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
float ReadF(const uint8_t* p) {
  float v;
  std::memcpy(&v, p, 4);
  return v;
}

// A float as a signed 32-bit depth bias, truncated toward zero and clamped.
int32_t ToBias(float v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}

int32_t GetDepthBias(const rxRenderStateDesc& s) { return static_cast<int32_t>(uint32_t(s.rasterizer >> 4)); }
void SetDepthBias(rxRenderStateDesc& s, int32_t bias) {
  s.rasterizer = (s.rasterizer & ~(uint64_t{0xFFFFFFFF} << 4)) | (uint64_t(uint32_t(bias)) << 4);
}

}  // namespace

uint32_t zorxAddressCodeFromZod(uint8_t code) {
  switch (code) {
    case 2: return 1;
    case 3:
    case 5: return 2;
    case 4: return 3;
    case 6:
    case 8: return 4;
    default: return 0;
  }
}

uint32_t zorxFilterCodeFromZod(uint8_t f, uint8_t g) {
  if ((f == 1 || f == 3) && g == 1) return 0;
  if (f == 5 && g == 1) return 1;
  if (f == 4 && g == 2) return 2;
  if ((f == 2 || f == 6) && g == 2) return 3;
  if (f == 8 || f == 9 || f == 10) return 4;
  if (g == 5 || g == 6 || g == 7) return 4;
  return 3;
}

float zorxLodBiasFromZod(uint32_t w) {
  float bias = static_cast<float>(w & 0xFF) / 256.0f + static_cast<float>((w >> 8) & 0xF);
  if (w & 0x1000) bias -= 16.0f;
  return bias;
}

std::string zorxMaterialParamName(const char* stored) {
  const size_t n = stored ? std::strlen(stored) : 0;
  return std::string("g_") + (n > 3 ? stored + 3 : "");
}

zorxModelMaterial::zorxModelMaterial() {
  zorxCreateRenderState(&renderState);
  zorxInitRecursiveLock(&lock);
}

zorxModelMaterial::~zorxModelMaterial() {
  ReleaseFallback(fallback);
  fallback = nullptr;
  delete constants;  // its buffer goes to the render engine's deferred release
  constants = nullptr;
  for (zorxMaterialTextureSlot& t : textures) zorxDestroySampler(&t.sampler);
  textures.clear();
  params.clear();
  zorxDestroyLock(&lock);
  zorxDestroyRenderState(&renderState);
}

uint32_t zorxModelMaterial::ShaderId() const { return Read32(record); }
uint16_t zorxModelMaterial::Flags() const { return Read16(record + 8); }

int32_t zorxModelMaterial::Setup(const zokxZod& index, uint32_t g, uint32_t m, uint32_t k) {
  const uint8_t* M = index.MaterialRecord(g, m, k);
  const uint16_t flags = Read16(M + 8);
  blendCodes = Read16(M + 12);
  zorxApplyBlendCodes(&renderState, blendCodes & 0xF, (blendCodes >> 4) & 0xF);
  zorxApplyStatePreset(&renderState, (flags >> 5) & 7);
  const uint16_t cull = Read16(M + 18);
  cullCode = (cull == 0 || cull == 0x408) ? 0 : cull == 0x404 ? 1 : 2;
  if (rxRenderStateDesc* s = renderState.state) {
    s->rasterizer = (s->rasterizer & ~uint64_t{6}) | (uint64_t{cullCode} << 1) | 8;  // front faces counter-clockwise
    s->topology = 5;
    s->depthStencil = (flags & 4) ? s->depthStencil & ~2u : s->depthStencil | 2u;
    s->slopeScaledDepthBias = ReadF(M + 24);
    SetDepthBias(*s, ToBias(ReadF(M + 28)));
    s->Apply(zorxInheritMask(&renderState));
  }

  const uint32_t textureCount = index.GetTextureCount(g, m, k);
  textures.resize(textureCount);
  for (uint32_t i = 0; i < textureCount; ++i) {
    const uint8_t* t = index.TextureEntry(g, m, k, i);
    zorxMaterialTextureSlot& slot = textures[i];
    slot.textureId = Read32(t);
    zorxCreateSampler(&slot.sampler);
    if (rxSamplerDesc* d = slot.sampler.sampler) {
      d->flags = (d->flags & ~0xFFFFu) | zorxFilterCodeFromZod(t[16], t[15]) | (zorxAddressCodeFromZod(t[12]) << 4) |
                 (zorxAddressCodeFromZod(t[13]) << 8) | (zorxAddressCodeFromZod(t[14]) << 12);
      d->mipLodBias = zorxLodBiasFromZod(Read32(t + 20));
      d->Apply();
    }
  }

  shader = zorxFindShader(static_cast<int32_t>(Read32(M)));
  if (shader) {
    const uint32_t count = index.ParamCount(g, m, k);
    params.resize(count);
    zorxShaderManager* manager = zorxGetShaderManager();
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* r = index.ParamRecord(g, m, k, i);
      const uint32_t values = r[11];
      if (values == 0) continue;
      zorxMaterialParam& p = params[i];
      p.name = zorxMaterialParamName(reinterpret_cast<const char*>(index.StringTable() + Read32(r + 4)));
      p.values.resize(values);
      std::memcpy(p.values.data(), r + 16, 4u * values);
      p.index = manager ? manager->GetParam(shader->Id(), p.name.c_str()) : -1;
      // The setter copies the constant's whole size: values the record does
      // not hold are zero.
      if (const zorxShaderManager::ConstantParam* c = manager ? manager->ConstantParamAt(p.index) : nullptr)
        if (const uint32_t bytes = c->variable->sizeAndFlags & 0xFFFFFF; bytes > 4u * values)
          p.values.resize((bytes + 3) / 4, 0);
    }
  } else {
    rxResult r = kRxOk;
    fallback = AcquireFallback(&r);
    if (!fallback) return static_cast<int32_t>(r);
    constants = new rxConstantBufferHandle;
    r = constants->Create(80);
    if (rxFailed(r)) return static_cast<int32_t>(r);
  }
  std::memcpy(record, M, sizeof record);
  return 0;
}

void zorxModelMaterial::UpdateConstants(rxCommandList* list, zorxSortKey key) {
  const float* wvp = zorxGetWorldViewProjectionMatrix();
  if (shader) {
    shader->SetParam(shader->WellKnownParam(zorxShader::kWorldViewProj), wvp);
    for (const zorxMaterialParam& p : params)
      if (!p.values.empty()) shader->SetParam(p.index, p.values.data());
    return;
  }
  if (!constants || !list) return;
  if (void* data = constants->MapDeferred(list, key)) {
    // The matrix, then the model's fade: its alpha scales the surface's.
    const float fade[4] = {zorxGetModelFade(), 0.0f, 0.0f, 0.0f};
    std::memcpy(data, wvp, 64);
    std::memcpy(static_cast<uint8_t*>(data) + 64, fade, 16);
    constants->Unmap(80);
  }
}

void zorxModelMaterial::RecordCommands(rxCommandList* list, zorxSortKey key) {
  if (!list) return;
  const zorxDrawContext* dc = zorxGetDrawContext();
  if (dc && dc->blendOverrideMask != 0) zorxApplyBlendOverrides(&renderState);
  if (rxRenderStateDesc* s = renderState.state) {
    const int32_t own = GetDepthBias(*s);
    SetDepthBias(*s, own + ToBias(zorxGetModelParamValue()));
    // A faded model's mesh blends the colour target whatever stage it
    // records at: its own blend-on bit instead of the engine's.
    const bool faded = zorxGetModelFade() < 1.0f;
    const uint32_t ownKeep = renderState.keepMask;
    const uint64_t ownBlend = s->blend[0];
    if (faded) {
      renderState.keepMask |= kRxOverrideBlendEnable;
      s->blend[0] |= 1;
    }
    zorxCommitRenderState(&renderState, list, key);
    renderState.keepMask = ownKeep;
    s->blend[0] = ownBlend;
    SetDepthBias(*s, own);
  }
  if (shader) {
    shader->Apply(key);
  } else if (fallback) {
    if (auto* c = list->New<rxDrawCommand_SetShader>(key)) {
      const rxShaderStage* vs = fallback->vertex.Stage();
      const rxShaderStage* ps = fallback->pixel.Stage();
      c->vertexShader = vs ? &vs->DeviceShader() : nullptr;
      c->pixelShader = ps ? &ps->DeviceShader() : nullptr;
    }
  }
  zorxTextureManager* textureManager = zorxGetTextureManager();
  for (uint32_t i = 0; i < textures.size(); ++i) {
    const rxTextureHandle* handle = nullptr;
    if (textureManager) {
      zorxTextureEntry* e = textureManager->Find(textures[i].textureId);
      handle = e ? e->handle : textureManager->GetErrorTexture();
    }
    if (auto* c = list->New<rxDrawCommand_BindTexture>(key)) rxFillBindTexture(c, uint16_t(i), handle, 7);
    zorxRecordBindSampler(&textures[i].sampler, i, list, key);
  }
  if (!shader && constants) zorxRecordBindConstantBuffer(list, key, 0, constants->Buffer());
}

void zorxModelMaterial::RestoreBlend() {
  if (shader) shader->ResetThreadParams();
  const zorxDrawContext* dc = zorxGetDrawContext();
  if (dc && dc->blendOverrideMask != 0) zorxApplyBlendCodes(&renderState, blendCodes & 0xF, (blendCodes >> 4) & 0xF);
}
