#include "renderbridge/zorxrenderstate.h"

#include "base/rxmemory.h"
#include "draw/rxbridgecommands.h"
#include "command/rxenginecommands.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderer/rxrenderer.h"
#include "state/rxrenderstatedesc.h"
#include "state/rxstatecache.h"

const zorxBlendRow zorxColorBlendTable[kZorxBlendCodeCount] = {
    {kZorxBlendOne, kZorxOpAdd, kZorxBlendZero},
    {kZorxBlendSrcAlpha, kZorxOpAdd, kZorxBlendInvSrcAlpha},
    {kZorxBlendSrcAlpha, kZorxOpAdd, kZorxBlendOne},
    {kZorxBlendSrcAlpha, kZorxOpRevSubtract, kZorxBlendOne},
    {kZorxBlendZero, kZorxOpAdd, kZorxBlendSrcAlpha},
    {kZorxBlendSrcAlpha, kZorxOpRevSubtract, kZorxBlendSrcAlpha},
    {kZorxBlendDestAlpha, kZorxOpAdd, kZorxBlendInvDestAlpha},
    {kZorxBlendDestAlpha, kZorxOpAdd, kZorxBlendOne},
    {kZorxBlendDestAlpha, kZorxOpRevSubtract, kZorxBlendOne},
    {kZorxBlendDestAlpha, kZorxOpAdd, kZorxBlendZero},
    {kZorxBlendDestColor, kZorxOpAdd, kZorxBlendZero},
    {kZorxBlendOne, kZorxOpAdd, kZorxBlendInvSrcAlpha},
    {kZorxBlendOne, kZorxOpAdd, kZorxBlendOne},
};

// The alpha table differs from the colour table in rows 9 and 10 only.
const zorxBlendRow zorxAlphaBlendTable[kZorxBlendCodeCount] = {
    {kZorxBlendOne, kZorxOpAdd, kZorxBlendZero},
    {kZorxBlendSrcAlpha, kZorxOpAdd, kZorxBlendInvSrcAlpha},
    {kZorxBlendSrcAlpha, kZorxOpAdd, kZorxBlendOne},
    {kZorxBlendSrcAlpha, kZorxOpRevSubtract, kZorxBlendOne},
    {kZorxBlendZero, kZorxOpAdd, kZorxBlendSrcAlpha},
    {kZorxBlendSrcAlpha, kZorxOpRevSubtract, kZorxBlendSrcAlpha},
    {kZorxBlendDestAlpha, kZorxOpAdd, kZorxBlendInvDestAlpha},
    {kZorxBlendDestAlpha, kZorxOpAdd, kZorxBlendOne},
    {kZorxBlendDestAlpha, kZorxOpRevSubtract, kZorxBlendOne},
    {kZorxBlendZero, kZorxOpAdd, kZorxBlendOne},
    {kZorxBlendZero, kZorxOpAdd, kZorxBlendZero},
    {kZorxBlendOne, kZorxOpAdd, kZorxBlendInvSrcAlpha},
    {kZorxBlendOne, kZorxOpAdd, kZorxBlendOne},
};

namespace {

// Bit fields of the blend word.
constexpr uint64_t kColorFields = 0x3FFEull;     // bits 1-13
constexpr uint64_t kAlphaFields = 0x7FFC000ull;  // bits 14-26
constexpr uint64_t kWriteMaskFields = 0xFFull << 27;

uint64_t ColorPart(const zorxBlendRow& r) {
  return (uint64_t{r.source} << 1) | (uint64_t{r.destination} << 6) | (uint64_t{r.operation} << 11);
}
uint64_t AlphaPart(const zorxBlendRow& r) {
  return (uint64_t{r.source} << 14) | (uint64_t{r.destination} << 19) | (uint64_t{r.operation} << 24);
}

void WriteBlend(uint64_t& word, uint32_t colorCode, uint32_t alphaCode) {
  if (colorCode < kZorxBlendCodeCount) word = (word & ~kColorFields) | ColorPart(zorxColorBlendTable[colorCode]);
  if (alphaCode < kZorxBlendCodeCount) word = (word & ~kAlphaFields) | AlphaPart(zorxAlphaBlendTable[alphaCode]);
}

// Depth comparison 3 (less or equal): bits 2-3 set, bits 4-5 clear.
void SetDepthLessEqual(rxRenderStateDesc& s) { s.depthStencil = (s.depthStencil & ~0x30u) | 0xCu; }

// Fields of a stencil word.
uint16_t WithPass(uint16_t w, uint16_t op) { return static_cast<uint16_t>((w & 0x0FFFu) | (op << 12)); }
uint16_t WithDepthFail(uint16_t w, uint16_t op) { return static_cast<uint16_t>((w & 0xF0FFu) | (op << 8)); }
uint16_t WithNotEqual(uint16_t w) { return static_cast<uint16_t>((w & 0xFFF5u) | 5u); }

constexpr uint32_t kStencilTest = 0x40;

void ClearWriteMasks0To3(rxRenderStateDesc& s) {
  for (int i = 0; i < 4; ++i) s.blend[i] &= ~kWriteMaskFields;
}

// The seven presets; each changes only its named fields.
void Preset0(zorxRenderStateOwner*) {}
void Preset1(zorxRenderStateOwner* o) {
  rxRenderStateDesc& s = *o->state;
  s.stencilFront = WithPass(s.stencilFront, 6);
  s.depthStencil |= kStencilTest;
  ClearWriteMasks0To3(s);
  o->keepMask = 0x201800;
}
void Preset2(zorxRenderStateOwner* o) {
  rxRenderStateDesc& s = *o->state;
  s.stencilFront = WithDepthFail(s.stencilFront, 7);
  s.stencilBack = WithPass(WithDepthFail(s.stencilBack, 6), 0);
  s.depthStencil |= kStencilTest;
  ClearWriteMasks0To3(s);
  o->keepMask = 0x201800;
}
void Preset3(zorxRenderStateOwner* o) {
  rxRenderStateDesc& s = *o->state;
  s.stencilFront = WithPass(s.stencilFront, 2);
  s.stencilBack = WithPass(s.stencilBack, 2);
  s.depthStencil |= kStencilTest;
  s.stencilRef = 1;
  o->keepMask = 0x1800;
}
void Preset4(zorxRenderStateOwner* o) {
  rxRenderStateDesc& s = *o->state;
  s.stencilFront = WithNotEqual(s.stencilFront);
  s.stencilBack = WithNotEqual(s.stencilBack);
  // Depth comparison 7 and stencil test on; depth test and write unchanged.
  s.depthStencil = (s.depthStencil & ~0x20u) | 0x5Cu;
  o->keepMask = 0x1800;
}
void Preset5(zorxRenderStateOwner* o) {
  rxRenderStateDesc& s = *o->state;
  s.stencilFront = WithNotEqual(s.stencilFront);
  s.stencilBack = WithNotEqual(s.stencilBack);
  s.depthStencil |= kStencilTest;
  o->keepMask = 0x1800;
}
void Preset6(zorxRenderStateOwner* o) {
  rxRenderStateDesc& s = *o->state;
  s.stencilFront = WithPass(s.stencilFront, 1);
  s.stencilBack = WithPass(s.stencilBack, 1);
  s.depthStencil |= kStencilTest;
  s.stencilRef = 0;
  o->keepMask = 0x1800;
}
void (*const kPresets[kZorxPresetCount])(zorxRenderStateOwner*) = {Preset0, Preset1, Preset2, Preset3,
                                                                   Preset4, Preset5, Preset6};

// Holds a device-side object until the frames that may name it have run.
template <class T>
class DeferredDelete final : public rxGpuObject {
 public:
  explicit DeferredDelete(T* object) : object_(object) {}
  ~DeferredDelete() override { delete object_; }

 private:
  T* object_;
};

template <class T>
void ReleaseDeviceObject(T* object) {
  if (!object) return;
  if (rxRenderer* r = rxRenderer::Get())
    r->ReleaseDeferred(new DeferredDelete<T>(object));
  else
    delete object;
}

}  // namespace

uint32_t zorxInheritMask(const zorxRenderStateOwner* owner) { return ~owner->keepMask & kZorxInheritable; }

int zorxCreateRenderState(zorxRenderStateOwner* owner) {
  auto* s = rxNew<rxRenderStateDesc>();
  if (!s) return 0;  // no block: the owner draws with none
  s->blendFactor[0] = s->blendFactor[1] = s->blendFactor[2] = 0.0f;
  s->blendFactor[3] = 1.0f;
  s->SetDefaults();
  s->Apply(0);
  owner->state = s;
  SetDepthLessEqual(*s);
  s->Apply(0);
  return 0;
}

void zorxDestroyRenderState(zorxRenderStateOwner* owner) {
  rxRenderStateDesc* s = owner->state;
  if (!s) return;
  s->SetDefaults();
  rxStateBlock* block = s->block;
  s->block = nullptr;
  ReleaseDeviceObject(block);
  rxDelete(s);
  owner->state = nullptr;
}

void zorxApplyBlendCodes(zorxRenderStateOwner* owner, uint32_t colorCode, uint32_t alphaCode) {
  if (!owner->state) return;
  for (uint64_t& word : owner->state->blend) WriteBlend(word, colorCode, alphaCode);
}

void zorxApplyBlendOverrides(zorxRenderStateOwner* owner) {
  const zorxDrawContext* dc = zorxGetDrawContext();
  if (!owner->state || !dc || dc->blendOverrideMask == 0) return;
  for (int i = 0; i < 8; ++i)
    if (dc->blendOverrideMask & (1u << i))
      WriteBlend(owner->state->blend[i], dc->blendOverrides[i].colorPreset, dc->blendOverrides[i].alphaPreset);
}

void zorxEnableBlendOverride(int32_t target, int32_t on) {
  if (target < 0 || target > 7) return;
  zorxDrawContext* dc = zorxCreateDrawContext();
  const uint8_t bit = static_cast<uint8_t>(1u << target);
  dc->blendOverrideMask = static_cast<uint8_t>(on != 0 ? dc->blendOverrideMask | bit : dc->blendOverrideMask & ~bit);
}

void zorxSetBlendOverride(int32_t target, uint32_t colorPreset, uint32_t alphaPreset) {
  if (target < 0 || target > 7) return;
  zorxBlendOverride& entry = zorxCreateDrawContext()->blendOverrides[target];
  entry.colorPreset = static_cast<uint16_t>(colorPreset);
  entry.alphaPreset = static_cast<uint16_t>(alphaPreset);
}

void zorxApplyStatePreset(zorxRenderStateOwner* owner, uint32_t preset) {
  if (!owner->state || preset >= kZorxPresetCount) return;
  kPresets[preset](owner);
}

void zorxResetSharedRenderState(zorxRenderStateOwner* owner) {
  if (!owner->state) return;
  owner->state->SetDefaults();
  SetDepthLessEqual(*owner->state);
  owner->keepMask = 0;
}

void zorxSetMirroredCull(zorxRenderStateOwner* owner, uint32_t ownCullCode, int mirrored) {
  if (!owner->state) return;
  uint32_t cull = ownCullCode;
  if (mirrored) cull = ownCullCode == 1 ? 2 : ownCullCode == 2 ? 1 : 0;
  owner->state->rasterizer = (owner->state->rasterizer & ~uint64_t{6}) | (uint64_t{cull & 3} << 1);
}

int zorxCreateSampler(zorxSamplerHolder* holder) {
  auto* s = rxNew<rxSamplerDesc>();
  if (!s) return 0;
  s->SetDefaults();
  holder->sampler = s;
  s->flags = 3;  // linear filtering with linear mips, wrap on u, v and w
  s->minLod = 0.0f;
  s->maxLod = 16.0f;
  s->Apply();  // a failure leaves the block without a device sampler
  return 0;
}

void zorxDestroySampler(zorxSamplerHolder* holder) {
  rxSamplerDesc* s = holder->sampler;
  if (!s) return;
  s->SetDefaults();
  rxSamplerStateHolder* device = s->holder;
  s->holder = nullptr;
  ReleaseDeviceObject(device);
  rxDelete(s);
  holder->sampler = nullptr;
}

void zorxSetSamplerFromDrawFlags(zorxSamplerHolder* holder, uint32_t drawFlags) {
  if (!holder->sampler) return;
  const uint32_t filter = (drawFlags & 0x40) ? 3 : 0;
  const uint32_t u = (drawFlags & 0x1000) ? 0 : 2;
  const uint32_t v = (drawFlags & 0x2000) ? 0 : 2;
  uint32_t& w = holder->sampler->flags;
  w = (w & 0xFFFF0000u) | filter | (u << 4) | (v << 8);
}

void zorxRecordSetRenderState(const zorxRenderStateOwner* owner, rxCommandList* list, uint64_t key) {
  if (!list || !owner->state) return;
  if (auto* c = list->New<rxDrawCommand_SetRenderState>(key)) c->block = owner->state->block;
}

void zorxCommitRenderState(zorxRenderStateOwner* owner, rxCommandList* list, uint64_t key) {
  if (!list || !owner->state) return;
  owner->state->RecordUpdate(list, key, zorxInheritMask(owner));
  zorxRecordSetRenderState(owner, list, key);
}

void zorxRecordUpdateSampler(zorxSamplerHolder* holder, rxCommandList* list, uint64_t key) {
  if (list && holder->sampler) holder->sampler->RecordUpdate(list, key);
}

void zorxRecordBindSampler(const zorxSamplerHolder* holder, uint32_t slot, rxCommandList* list, uint64_t key) {
  if (!list || !holder->sampler) return;
  if (auto* c = list->New<rxDrawCommand_BindSampler>(key))
    rxFillBindSampler(c, static_cast<uint16_t>(slot), holder->sampler, 7);
}

void zorxRecordBindConstantBuffer(rxCommandList* list, uint64_t key, uint32_t slot, const rxConstantBuffer* buffer) {
  if (!list) return;
  if (auto* c = list->New<rxDrawCommand_BindConstantBuffer>(key)) {
    c->stage = 7;
    c->slot = static_cast<uint16_t>(slot);
    c->buffer = buffer;
  }
}
