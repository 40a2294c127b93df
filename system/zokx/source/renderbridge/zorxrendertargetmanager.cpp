#include "renderbridge/zorxrendertargetmanager.h"

#include <atomic>
#include <cstring>

#include "draw/rxbridgecommands.h"
#include "command/rxdrawcommand.h"
#include "texture/rxrendertargetset.h"
#include "state/rxrenderstatedesc.h"
#include "texture/rxtexture.h"
#include "renderbridge/zorxdrawstate.h"
#include "renderbridge/zorxscreen.h"
#include "renderbridge/zorxshader.h"
#include "renderbridge/zorxsprite.h"
#include "renderbridge/zorxtexturemanager.h"
#include "renderbridge/zorxviewstate.h"

namespace {

// Render-engine format codes of the selector's two tables.
constexpr int32_t kColourFormats[] = {0, 19, 62, 7, 30, 12, 24, 7, 7, 0};
constexpr int32_t kDepthFormats[] = {0, 15, 15, 15, 15, 15, 29, 0};

// Render targets are created with default usage and are always readable by
// shaders, so the id that names a target also samples it.
constexpr uint32_t kTargetUsage = 2;
constexpr uint32_t kTargetBind = 4;
constexpr uint64_t kMultisampleRaster = uint64_t{1} << 36;

std::atomic<int32_t> g_setCounter{0};

zorxRenderTargetManager* g_made = nullptr;
std::atomic<zorxRenderTargetManager*> g_override{nullptr};

// The texture creators the manager registers its attachments with.
struct TargetCreator : zorxTextureCreator {
  TargetCreator(bool depth, uint32_t w, uint32_t h, uint32_t code, uint32_t f)
      : depth(depth), width(w), height(h), format(code), flags(f) {}
  bool Create(zorxTextureEntry* entry) override {
    if (!entry || !entry->handle) return false;
    // The render engine's targets take no option bits or extra values: the
    // creation flags' texture options have nothing to select there.
    const rxResult r =
        depth ? entry->handle->CreateDepthStencil(width, height, format, 1, kTargetUsage, kTargetBind, false)
              : entry->handle->Create(width, height, format, 1, kTargetUsage, kTargetBind, false);
    return r == kRxOk;
  }
  bool depth;
  uint32_t width, height, format, flags;
};

zorxTextureManager* Textures() { return zorxGetTextureManager(); }

rxTexture* TextureOfId(int32_t id) {
  zorxTextureManager* tm = Textures();
  zorxTextureEntry* e = tm && id != -1 ? tm->Find(static_cast<uint32_t>(id)) : nullptr;
  return e && e->handle ? e->handle->Texture() : nullptr;
}

bool CurrentTarget(zorxCurrentTarget* out) {
  zorxRenderTargetManager* m = zorxGetRenderTargetManager();
  rxRenderTargetSet* t = m ? m->BoundTarget() : nullptr;
  if (!t) return false;
  out->object = t;
  out->width = t->width;
  out->height = t->height;
  return true;
}

}  // namespace

int32_t zorxRenderTargetColourFormat(uint32_t index) {
  return index < std::size(kColourFormats) ? kColourFormats[index] : -1;
}
int32_t zorxRenderTargetDepthFormat(uint32_t index) {
  return index < std::size(kDepthFormats) ? kDepthFormats[index] : -1;
}

bool zorxRenderTargetSet::HasId(int32_t id) const {
  if (id == -1) return false;
  for (const zorxRenderTargetAttachment& a : attachments)
    if (a.id == id) return true;
  return false;
}

bool zorxRenderTargetKey::operator<(const zorxRenderTargetKey& o) const {
  for (int i = 0; i < kZorxTargetAttachments; ++i)
    if (words[i] != o.words[i]) return words[i] < o.words[i];
  return depthFormat < o.depthFormat;
}

// ---- the manager ----------------------------------------------------------------

zorxRenderTargetManager::zorxRenderTargetManager() = default;

zorxRenderTargetManager::~zorxRenderTargetManager() {
  for (zorxRenderTargetSet* s : sets_) DestroySet(s);
  sets_.clear();
  companions_.clear();
}

zorxRenderTargetSet* zorxRenderTargetManager::NewSet() {
  auto* s = new zorxRenderTargetSet;
  s->number = g_setCounter.fetch_add(1);
  s->target = new rxHolder<rxRenderTargetSet>;
  s->target->object = new rxRenderTargetSet;
  return s;
}

void zorxRenderTargetManager::DestroySet(zorxRenderTargetSet* set) {
  if (!set) return;
  rxReleaseHolder(set->target);
  zorxDestroyRenderState(&set->renderState);
  delete set->depthStencil;  // releasing a handle defers the texture past the frames using it
  set->depthStencil = nullptr;
  delete set;
}

void zorxRenderTargetManager::DiscardSet(zorxRenderTargetSet* set) { DestroySet(set); }

void zorxRenderTargetManager::ReleaseTextures(zorxRenderTargetSet* set) {
  zorxTextureManager* tm = Textures();
  for (zorxRenderTargetAttachment& a : set->attachments) {
    if (a.id != -1 && tm) tm->Release(static_cast<uint32_t>(a.id));
  }
  set->attachmentCount = 0;
  set->colourCount = 0;
  delete set->depthStencil;
  set->depthStencil = nullptr;
}

bool zorxRenderTargetManager::MakeDepthStencil(zorxRenderTargetSet* set, uint32_t width, uint32_t height, uint32_t code,
                                               uint32_t, float, float) {
  auto* h = new rxTextureHandle;
  if (h->CreateDepthStencil(width, height, code, 1, kTargetUsage, kTargetBind, false) != kRxOk) {
    delete h;
    return false;
  }
  set->depthStencil = h;
  return true;
}

int zorxRenderTargetManager::FinishSet(zorxRenderTargetSet* set, uint32_t flags) {
  zorxCreateRenderState(&set->renderState);
  if (rxRenderStateDesc* s = set->renderState.state) {
    s->rasterizer &= ~kMultisampleRaster;
    if (flags & 0xF) s->rasterizer |= kMultisampleRaster;
    s->Apply(0);
  }
  AddSet(set);
  AttachCompanion(set);
  return 1;
}

int zorxRenderTargetManager::CreateSet(int32_t id, uint32_t width, uint32_t height, uint32_t selector, uint32_t flags,
                                       float a, float b) {
  const int32_t colour = zorxRenderTargetColourFormat(selector & 0xFFFF);
  const int32_t depth = zorxRenderTargetDepthFormat(selector >> 16);
  if (colour < 0 || depth < 0 || (colour == 0 && depth == 0)) return 0;
  zorxTextureManager* tm = Textures();
  if (!tm) return 0;
  zorxRenderTargetSet* set = NewSet();
  if (colour != 0) {
    TargetCreator c(false, width, height, uint32_t(colour), flags);
    if (!tm->Register(&c, static_cast<uint32_t>(id), -1, nullptr)) {
      DiscardSet(set);
      return 0;
    }
    set->attachments[set->attachmentCount++] = {id, 0};
    ++set->colourCount;
  }
  if (depth != 0) {
    if (colour != 0) {
      if (!MakeDepthStencil(set, width, height, uint32_t(depth), flags, a, b)) {
        DiscardSet(set);
        return 0;
      }
    } else {
      TargetCreator c(true, width, height, uint32_t(depth), flags);
      if (!tm->Register(&c, static_cast<uint32_t>(id), -1, nullptr)) {
        DiscardSet(set);
        return 0;
      }
      set->attachments[set->attachmentCount++] = {id, 1};
    }
  }
  return FinishSet(set, flags);
}

int zorxRenderTargetManager::CreateSetOnAttachment(int32_t id, uint32_t width, uint32_t height, uint32_t selector,
                                                   uint32_t flags, int32_t sourceId, uint32_t attachmentIndex) {
  const int32_t colour = zorxRenderTargetColourFormat(selector & 0xFFFF);
  const int32_t depth = zorxRenderTargetDepthFormat(selector >> 16);
  if (colour < 0 || depth < 0 || (colour == 0 && depth == 0)) return 0;
  zorxTextureManager* tm = Textures();
  const zorxRenderTargetSet* source = FindSet(sourceId);
  if (!tm || !source || attachmentIndex >= uint32_t(kZorxTargetAttachments)) return 0;
  const int32_t shared = source->attachments[attachmentIndex].id;
  zorxTextureEntry* existing = shared != -1 ? tm->Find(static_cast<uint32_t>(shared)) : nullptr;
  if (!existing) return 0;
  zorxRenderTargetSet* set = NewSet();
  TargetCreator c(false, width, height, uint32_t(colour), flags);
  if (!tm->Register(&c, static_cast<uint32_t>(id), -1, existing)) {
    DiscardSet(set);
    return 0;
  }
  set->attachments[set->attachmentCount++] = {id, 0};
  ++set->colourCount;
  if (depth != 0 && !MakeDepthStencil(set, width, height, uint32_t(depth), flags, 0, 0)) {
    DiscardSet(set);
    return 0;
  }
  return FinishSet(set, flags);
}

int zorxRenderTargetManager::CreateMultiSet(uint32_t count, const int32_t* colourIds, int32_t depthId, uint32_t width,
                                            uint32_t height, uint32_t selector, uint32_t flags) {
  const int32_t colour = zorxRenderTargetColourFormat(selector & 0xFFFF);
  const int32_t depth = zorxRenderTargetDepthFormat(selector >> 16);
  // Eight colour slots: more ids would overrun the attachments and land in
  // slots that are not colour targets.
  if (colour < 0 || depth < 0 || (colour == 0 && depth == 0)) return 0;
  if (count > rxRenderTargetSet::kColourSlots || (count > 0 && !colourIds)) return 0;
  zorxTextureManager* tm = Textures();
  if (!tm) return 0;
  zorxRenderTargetSet* set = NewSet();
  for (uint32_t i = 0; i < count; ++i) {
    TargetCreator c(false, width, height, uint32_t(colour), flags);
    if (!tm->Register(&c, static_cast<uint32_t>(colourIds[i]), -1, nullptr)) {
      DiscardSet(set);
      return 0;
    }
    set->attachments[set->attachmentCount++] = {colourIds[i], 0};
    ++set->colourCount;
  }
  if (depth != 0) {
    if (depthId != -1) {
      TargetCreator c(true, width, height, uint32_t(depth), flags);
      if (!tm->Register(&c, static_cast<uint32_t>(depthId), -1, nullptr)) {
        DiscardSet(set);
        return 0;
      }
      set->attachments[set->attachmentCount++] = {depthId, 1};
    } else if (!MakeDepthStencil(set, width, height, uint32_t(depth), flags, 0, 0)) {
      DiscardSet(set);
      return 0;
    }
  }
  return FinishSet(set, flags);
}

void zorxRenderTargetManager::AddSet(zorxRenderTargetSet* set) {
  sets_.push_back(set);
  for (uint32_t slot = 0; slot < rxRenderTargetSet::kColourSlots; ++slot) rxSetRenderTarget(set->target, slot, nullptr);
  rxSetRenderTarget(set->target, kZorxTargetDepthSlot, nullptr);
  zorxTextureManager* tm = Textures();
  for (int i = 0; i < kZorxTargetAttachments; ++i) {
    const zorxRenderTargetAttachment& a = set->attachments[i];
    if (a.id == -1) break;
    zorxTextureEntry* e = tm ? tm->Find(static_cast<uint32_t>(a.id)) : nullptr;
    if (!e) return;  // a set without all its textures is not cleared
    rxSetRenderTarget(set->target, a.kind == 1 ? kZorxTargetDepthSlot : uint32_t(i), e->handle);
  }
  if (set->depthStencil) rxSetRenderTarget(set->target, kZorxTargetDepthSlot, set->depthStencil);
  rxCommandList* list = zorxGetCommandList();
  if (!list) return;
  if (rxDrawCommand_Clear* c = list->New<rxDrawCommand_Clear>(zorxStageKey(0))) {
    c->target = 1;
    c->flags = 7;
    for (float& v : c->colour) v = 0.0f;
    c->depth = 1.0f;
    c->stencil = 0;
    c->renderTarget = set->Object();
  }
}

zorxRenderTargetKey zorxRenderTargetManager::KeyOf(const zorxRenderTargetSet* set) const {
  zorxRenderTargetKey k;
  for (int i = 0; i < kZorxTargetAttachments; ++i) {
    const rxTexture* t = TextureOfId(set->attachments[i].id);
    if (t)
      k.words[i] = uint64_t(t->Width() & 0xFFFF) | (uint64_t(t->Height() & 0xFFFF) << 16) |
                   (uint64_t(t->Format() & 0xFFFF) << 32);
  }
  if (set->depthStencil && set->depthStencil->Texture())
    k.depthFormat = static_cast<uint16_t>(set->depthStencil->Texture()->Format());
  return k;
}

void zorxRenderTargetManager::AttachCompanion(zorxRenderTargetSet* set) {
  const zorxRenderTargetKey key = KeyOf(set);
  auto it = companions_.find(key);
  if (it != companions_.end()) {
    ++it->second.users;
    set->companion = it->second.companion;
    return;
  }
  zorxRenderTargetSet* c = NewSet();
  zorxTextureManager* tm = Textures();
  for (int i = 0; i < kZorxTargetAttachments; ++i) {
    const zorxRenderTargetAttachment& a = set->attachments[i];
    if (a.id == -1) continue;
    const rxTexture* t = TextureOfId(a.id);
    const int32_t id = static_cast<int32_t>(static_cast<uint32_t>(a.id) ^ kZorxCompanionIdMask);
    if (tm && t) {
      TargetCreator creator(a.kind == 1, t->Width(), t->Height(), t->Format(), 0);
      tm->Register(&creator, static_cast<uint32_t>(id), -1, nullptr);  // a failure leaves the slot empty
    }
    c->attachments[i] = {id, a.kind};
    ++c->attachmentCount;
    if (a.kind == 0) ++c->colourCount;
  }
  if (const rxTexture* d = set->depthStencil ? set->depthStencil->Texture() : nullptr)
    MakeDepthStencil(c, d->Width(), d->Height(), d->Format(), 0, 0, 0);
  companions_.emplace(key, CompanionEntry{c, 1});
  set->companion = c;
  AddSet(c);
}

zorxRenderTargetSet* zorxRenderTargetManager::FindSet(int32_t id) const {
  for (zorxRenderTargetSet* s : sets_)
    if (s->HasId(id)) return s;
  return nullptr;
}

int zorxRenderTargetManager::CompanionUsers(const zorxRenderTargetSet* set) const {
  auto it = companions_.find(KeyOf(set));
  return it == companions_.end() ? 0 : it->second.users;
}

// A released set must not stay bound or take part in a copy: later draws of
// the frame go to the back buffer instead of a destroyed target.
void zorxRenderTargetManager::ForgetSet(const zorxRenderTargetSet* set) {
  if (frameTarget_ != -1 && set->HasId(frameTarget_)) frameTarget_ = -1;
  if (set != boundSet_ && set != copyHome_ && set != copyCompanion_) return;
  copyHome_ = copyCompanion_ = nullptr;
  BindDefault();
}

void zorxRenderTargetManager::ReleaseSet(int32_t id) {
  zorxRenderTargetSet* set = FindSet(id);
  // A companion belongs to the sets of its format and goes with the last of
  // them; released by its own id it would be freed while they still use it.
  if (!set || !set->companion) return;
  ForgetSet(set);
  // The key is read while the set's textures still exist.
  const zorxRenderTargetKey key = KeyOf(set);
  sets_.remove(set);
  auto it = companions_.find(key);
  if (it != companions_.end()) {
    if (it->second.users <= 1) {
      zorxRenderTargetSet* c = it->second.companion;
      ForgetSet(c);
      sets_.remove(c);
      ReleaseTextures(c);
      DestroySet(c);
      companions_.erase(it);
    } else {
      --it->second.users;
    }
  }
  ReleaseTextures(set);
  DestroySet(set);
}

int zorxRenderTargetManager::Bind(int32_t id) {
  boundTarget_ = nullptr;
  boundSet_ = nullptr;
  defaultBound_ = 0;
  zorxRenderTargetSet* set = FindSet(id);
  if (!set) return 0;
  if (rxCommandList* list = zorxGetCommandList()) {
    const zorxSortKey key = zorxStageKey(0);
    for (uint16_t slot = 0; slot < 8; ++slot) {
      if (rxDrawCommand_BindTexture* c = list->New<rxDrawCommand_BindTexture>(key)) {
        c->stage = 7;
        c->slot = slot;
        c->texture = nullptr;
      }
    }
    if (rxDrawCommand_SetRenderTarget* c = list->New<rxDrawCommand_SetRenderTarget>(key)) {
      c->targetKind = 2;
      c->renderTarget = set->Object();
    }
  }
  boundTarget_ = set->Object();
  boundSet_ = set;
  return 1;
}

rxDrawCommand_SetRenderTarget* zorxRenderTargetManager::BindDefault() {
  if (frameTarget_ != -1 && FindSet(frameTarget_) != nullptr && Bind(frameTarget_) == 1) return nullptr;
  return BindBackBuffer();
}

rxDrawCommand_SetRenderTarget* zorxRenderTargetManager::BindBackBuffer() {
  boundTarget_ = nullptr;
  boundSet_ = nullptr;
  rxDrawCommand_SetRenderTarget* c = nullptr;
  if (rxCommandList* list = zorxGetCommandList()) {
    c = list->New<rxDrawCommand_SetRenderTarget>(zorxStageKey(0));
    if (c) c->targetKind = 1;
  }
  defaultBound_ = 1;
  return c;
}

void zorxRenderTargetManager::SetMsaa(int32_t id, uint32_t sampleSetting) {
  zorxRenderTargetSet* set = FindSet(id);
  zorxTextureManager* tm = Textures();
  if (!set || !tm) return;
  const uint32_t samples = sampleSetting & 0xFF;
  for (const zorxRenderTargetAttachment& a : set->attachments) {
    if (a.id == -1) break;
    if (tm->UseCount(static_cast<uint32_t>(a.id)) <= 0) continue;
    zorxTextureEntry* e = tm->FindAbsolute(static_cast<uint32_t>(a.id));
    if (e && e->handle) e->handle->RequestSampleCount(samples);
  }
  if (set->depthStencil) set->depthStencil->RequestSampleCount(samples);
}

void zorxRenderTargetManager::CopySet(zorxRenderTargetSet* destination, zorxRenderTargetSet* source) {
  float vx, vy, vw, vh, vmin, vmax;
  zorxGetViewport(&vx, &vy, &vw, &vh, &vmin, &vmax);
  zorxDrawContext& dc = *zorxCreateDrawContext();
  const float sx = dc.scissorX, sy = dc.scissorY, sw = dc.scissorWidth, sh = dc.scissorHeight;

  const int32_t sourceId = source->attachments[0].id;
  const rxTexture* t = TextureOfId(sourceId);
  const float w = t ? float(t->Width()) : 0.0f, h = t ? float(t->Height()) : 0.0f;

  Bind(destination->attachments[0].id);
  zorxSetViewport(0, 0, w, h, 0, 1.0f);
  zorxBeginSequence();

  zorxSpriteDesc d;  // position, source corner, rotation and anchor 0
  d.shader = 0;
  d.flags = kZorxSpriteNoDepthWrite | kZorxSpriteDepthAlways;
  d.width = w;
  d.height = h;
  d.scaleX = d.scaleY = 1.0f;
  for (float& c : d.color) c = 1.0f;
  d.texture = static_cast<uint32_t>(sourceId);
  if (zorxViewState* vs = zorxGetViewState()) {
    // The projection's depth at the near side: its constant over its depth scale.
    const float m22 = vs->projection[10], m32 = vs->projection[14];
    if (m22 != 0.0f) d.z = m32 / m22 + 0.5f;
  }
  zorxDrawSprite(&d);

  zorxNextSequence();
  BindDefault();

  zorxSetViewport(vx, vy, vw, vh, vmin, vmax);
  zorxSetScissor(sx, sy, sw, sh);
}

void zorxRenderTargetManager::PrepareSampling(uint32_t textureId, const zorxShader* shader) {
  zorxRenderTargetSet* bound = boundSet_;
  if (!bound || !bound->companion) return;
  bool copy = textureId != 0xFFFFFFFFu && bound->HasId(static_cast<int32_t>(textureId));
  if (!copy && shader && bound->attachmentCount > 0) {
    auto* s = const_cast<zorxShader*>(shader);
    for (const zorxRenderTargetAttachment& a : bound->attachments)
      if (a.id != -1 && s->IsTextureBound(static_cast<uint32_t>(a.id))) copy = true;
  }
  if (!copy) return;
  zorxNextSequence();
  BindDefault();
  CopySet(bound->companion, bound);
  copyHome_ = bound;
  copyCompanion_ = bound->companion;
  Bind(copyCompanion_->attachments[0].id);
  zorxBeginSequence();
}

void zorxRenderTargetManager::FinishSampling() {
  if (!copyCompanion_ || copyCompanion_ != boundSet_) return;
  zorxNextSequence();
  BindDefault();
  CopySet(copyHome_, copyCompanion_);
  Bind(copyHome_->attachments[0].id);
  zorxBeginSequence();
  copyHome_ = copyCompanion_ = nullptr;
}

// ---- the process-wide manager and the bridge calls --------------------------------

zorxRenderTargetManager* zorxGetRenderTargetManager() {
  zorxRenderTargetManager* o = g_override.load();
  return o ? o : g_made;
}

void zorxCreateRenderTargetManager() {
  if (!g_made) g_made = new zorxRenderTargetManager;
  zorxSetCurrentTargetQuery(&CurrentTarget);
}

void zorxDestroyRenderTargetManager() {
  zorxSetCurrentTargetQuery(nullptr);
  delete g_made;
  g_made = nullptr;
}

void zorxSetRenderTargetManager(zorxRenderTargetManager* manager) { g_override.store(manager); }

int zorxCreateRenderTarget(int32_t id, uint32_t width, uint32_t height, uint32_t selector, uint32_t flags, float a,
                           float b) {
  zorxRenderTargetManager* m = zorxGetRenderTargetManager();
  return m ? m->CreateSet(id, width, height, selector, flags, a, b) : 0;
}

int zorxCreateRenderTargetOnAttachment(int32_t id, uint32_t width, uint32_t height, uint32_t selector, uint32_t flags,
                                       int32_t sourceId, uint32_t attachmentIndex) {
  zorxRenderTargetManager* m = zorxGetRenderTargetManager();
  return m ? m->CreateSetOnAttachment(id, width, height, selector, flags, sourceId, attachmentIndex) : 0;
}

int zorxCreateMultipleRenderTargets(uint32_t count, const int32_t* colourIds, int32_t depthId, uint32_t width,
                                    uint32_t height, uint32_t selector, uint32_t flags) {
  zorxRenderTargetManager* m = zorxGetRenderTargetManager();
  return m ? m->CreateMultiSet(count, colourIds, depthId, width, height, selector, flags) : 0;
}

void zorxReleaseRenderTarget(int32_t id) {
  if (zorxRenderTargetManager* m = zorxGetRenderTargetManager()) m->ReleaseSet(id);
}

int zorxSetRenderTarget(int32_t id) {
  zorxRenderTargetManager* m = zorxGetRenderTargetManager();
  return m ? m->Bind(id) : 0;
}

int zorxSetRenderTargetOpt(int32_t id, int32_t) { return zorxSetRenderTarget(id); }

rxDrawCommand_SetRenderTarget* zorxSetDefaultRenderTarget() {
  zorxRenderTargetManager* m = zorxGetRenderTargetManager();
  return m ? m->BindDefault() : nullptr;
}

void zorxSetRenderTargetMsaa(int32_t id, uint32_t sampleSetting) {
  if (zorxRenderTargetManager* m = zorxGetRenderTargetManager()) m->SetMsaa(id, sampleSetting);
}

rxDrawCommand_SetRenderTarget* zorxSetBackBufferRenderTarget() {
  zorxRenderTargetManager* m = zorxGetRenderTargetManager();
  return m ? m->BindBackBuffer() : nullptr;
}

void zorxSetFrameRenderTarget(int32_t id) {
  if (zorxRenderTargetManager* m = zorxGetRenderTargetManager()) m->SetFrameTarget(id);
}
