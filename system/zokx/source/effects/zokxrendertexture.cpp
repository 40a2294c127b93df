#include "effects/zokxrendertexture.h"

#include <algorithm>
#include <map>

#include "memory/zokxmemory.h"
#include "renderbridge/zorxrendertargetmanager.h"
#include "zokxsystem.h"

namespace {

// ---- the bridge's calls ----
void BridgeCreate(int32_t id, uint32_t w, uint32_t h, uint32_t format, uint32_t options) {
  zorxCreateRenderTarget(id, w, h, format, options, 0.0f, 0.0f);
}
void BridgeCreateAlias(int32_t id, uint32_t w, uint32_t h, uint32_t format, uint32_t options, int32_t source) {
  zorxCreateRenderTargetOnAttachment(id, w, h, format, options, source, 0);
}
void BridgeCreateMulti(uint32_t count, const int32_t* ids, int32_t depthId, uint32_t w, uint32_t h, uint32_t format,
                       uint32_t options) {
  zorxCreateMultipleRenderTargets(count, ids, depthId, w, h, format, options);
}
void BridgeDestroy(int32_t id) { zorxReleaseRenderTarget(id); }
void BridgeSampleCount(int32_t id, uint32_t count) { zorxSetRenderTargetMsaa(id, count); }
uint64_t BridgeFreeMemory() { return zokxGetFreeVideoMemory(0); }

const zokxRenderTargetOps kBridgeOps = {&BridgeCreate,  &BridgeCreateAlias, &BridgeCreateMulti,
                                        &BridgeDestroy, &BridgeSampleCount, &BridgeFreeMemory};
const zokxRenderTargetOps* g_ops = &kBridgeOps;

uint8_t g_currentCopy = 0;
zokxRenderTextureManager* g_manager = nullptr;

// Target ids of render textures come from one range above every texture id
// of the texture id manager (bits 0-28); each live texture holds a block
// [base, base + span) that no other live texture overlaps. Blocks are kept
// by base; a new block takes the first gap that fits.
constexpr int64_t kIdFirst = 0x40000000;
constexpr int64_t kIdEnd = 0x7FFFFFFF;
std::map<int64_t, int64_t>& IdBlocks() {
  static std::map<int64_t, int64_t> blocks;  // base -> end
  return blocks;
}
int32_t TakeIdBlock(uint32_t span) {
  std::map<int64_t, int64_t>& blocks = IdBlocks();
  int64_t base = kIdFirst;
  for (const auto& [start, end] : blocks) {
    if (start - base >= span) break;
    base = std::max(base, end);
  }
  if (base + span > kIdEnd) return -1;
  blocks[base] = base + span;
  return static_cast<int32_t>(base);
}
void GiveIdBlock(int32_t base) { IdBlocks().erase(base); }

// The drop of the free video memory figure across a creation.
struct Measure {
  uint64_t before = g_ops->freeVideoMemory != nullptr ? g_ops->freeVideoMemory() : 0;
  uint64_t Taken() const {
    const uint64_t after = g_ops->freeVideoMemory != nullptr ? g_ops->freeVideoMemory() : 0;
    return before > after ? before - after : 0;
  }
};

void AddToSystem(const zokxGpuMemoryStats& stats, int32_t sign, uint32_t targets) {
  zokxSystem* system = zokxSystem::Get();
  if (system == nullptr) return;
  zokxMemoryUsage delta;
  for (int i = 0; i < 3; ++i) delta.bytes[i] = stats.counters[i];
  if (sign > 0)
    zokxSystem::AddMemoryUsage(&system->RenderTargetMemory(), delta, targets);
  else
    zokxSystem::SubMemoryUsage(&system->RenderTargetMemory(), delta, targets);
}

}  // namespace

const zokxRenderTargetOps& zokxGetRenderTargetOps() { return *g_ops; }
void zokxSetRenderTargetOps(const zokxRenderTargetOps* ops) { g_ops = ops != nullptr ? ops : &kBridgeOps; }

// ---- zokxRenderTexture ----

zokxRenderTexture::~zokxRenderTexture() { ReleaseTargets(); }

int32_t zokxRenderTexture::GetTargetId(uint32_t n) const {
  return colourId + 2 * static_cast<int32_t>(n) + ((flags & kPerFrameCopy) != 0 ? g_currentCopy : 0);
}

int32_t zokxRenderTexture::GetDepthTargetId() const {
  return depthId + ((flags & kPerFrameCopy) != 0 ? g_currentCopy : 0);
}

void zokxRenderTexture::SetCurrentCopy(uint8_t index) { g_currentCopy = index; }
uint8_t zokxRenderTexture::GetCurrentCopy() { return g_currentCopy; }

uint8_t zokxRenderTexture::CopiesFor(uint32_t f) const {
  if ((f & kPerFrameCopy) == 0) return 1;
  const zokxSystem* system = zokxSystem::Get();
  const uint8_t copies = system != nullptr ? system->GetFrameCopyCount() : 1;
  return copies != 0 ? copies : 1;
}

void zokxRenderTexture::TakeIds(uint32_t span) {
  baseId = TakeIdBlock(span);
  span_ = baseId >= 0 ? span : 0;
}

void zokxRenderTexture::AddMemory(const zokxGpuMemoryStats& stats) {
  memory = stats;
  AddToSystem(memory, 1, uint32_t{copyCount} * targetCount);
  counted_ = true;
}

// The fields every kind of target set records before its ids are taken.
void zokxRenderTexture::Describe(uint8_t k, uint32_t width, uint32_t height, uint32_t fmt, uint32_t opts,
                                 uint32_t usage, uint32_t f) {
  kind = k;
  width_ = width;
  height_ = height;
  format = fmt;
  options = opts;
  usageMask = usage;
  flags = f;
}

void zokxRenderTexture::CreateTargets(uint32_t width, uint32_t height, uint32_t fmt, uint32_t opts, uint32_t usage,
                                      uint32_t f) {
  Describe(kSingle, width, height, fmt, opts, usage, f);
  copyCount = CopiesFor(f);
  TakeIds(2u + copyCount);
  if (baseId < 0) return;
  targetCount = 1;
  aliasId = -1;
  const bool colour = (fmt & 0xFFFFu) != 0;
  colourId = colour ? baseId : -1;
  depthId = colour ? -1 : baseId;
  if ((f & kMadeOnFirstUse) != 0) return;
  zokxGpuMemoryStats stats;
  for (uint8_t c = 0; c < copyCount; ++c) {
    Measure m;
    g_ops->create(baseId + c, width, height, fmt, opts);
    stats.counters[0] += m.Taken();
  }
  AddMemory(stats);
}

void zokxRenderTexture::CreateMultiTargets(uint32_t count, int32_t depth, uint32_t width, uint32_t height, uint32_t fmt,
                                           uint32_t opts, uint32_t usage, uint32_t f) {
  Describe(kMulti, width, height, fmt, opts, usage, f);
  copyCount = CopiesFor(f);
  if (count == 0 || count > 8) count = count == 0 ? 1 : 8;
  TakeIds(2u * count + copyCount);
  if (baseId < 0) return;
  targetCount = static_cast<uint8_t>(count);
  aliasId = -1;
  colourId = baseId;
  depthId = depth != 0 ? depth : baseId + 2 * static_cast<int32_t>(count);
  if ((f & kMadeOnFirstUse) != 0) return;
  zokxGpuMemoryStats stats;
  for (uint8_t c = 0; c < copyCount; ++c) {
    int32_t ids[8];
    for (uint32_t n = 0; n < count; ++n) ids[n] = baseId + 2 * static_cast<int32_t>(n) + c;
    Measure m;
    g_ops->createMulti(count, ids, depthId + c, width, height, fmt, opts);
    stats.counters[0] += m.Taken();
  }
  AddMemory(stats);
}

void zokxRenderTexture::CreateAliasTargets(uint32_t width, uint32_t height, uint32_t fmt, uint32_t opts, int32_t alias,
                                           uint32_t usage, uint32_t f) {
  Describe(kAlias, width, height, fmt, opts, usage, f);
  aliasId = alias;
  copyCount = CopiesFor(f);
  TakeIds(2u + copyCount);
  if (baseId < 0) return;
  targetCount = 1;
  colourId = baseId;
  depthId = -1;
  if ((f & kMadeOnFirstUse) != 0) return;
  zokxGpuMemoryStats stats;
  for (uint8_t c = 0; c < copyCount; ++c) {
    Measure m;
    g_ops->createAlias(baseId + c, width, height, fmt, opts, alias + c);
    stats.counters[0] += m.Taken();
  }
  AddMemory(stats);
}

void zokxRenderTexture::ReleaseTargets() {
  if (baseId >= 0) {
    for (uint32_t n = 0; n < targetCount; ++n)
      for (uint32_t c = 0; c < copyCount; ++c) g_ops->destroy(baseId + 2 * static_cast<int32_t>(n) + c);
    // Targets still waiting for their first use were never counted.
    if (counted_) AddToSystem(memory, -1, uint32_t{copyCount} * targetCount);
    GiveIdBlock(baseId);
  }
  memory = zokxGpuMemoryStats{};
  counted_ = false;
  colourId = depthId = baseId = -1;
  targetCount = copyCount = 0;
  span_ = 0;
}

void zokxRenderTexture::MakeOnFirstUse() {
  if (!IsWaitingForFirstUse()) return;
  flags &= ~static_cast<uint32_t>(kMadeOnFirstUse);
  Recreate(-1, -1, -1, -1, -1);
}

void zokxRenderTexture::Recreate(int32_t depth, int32_t width, int32_t height, int32_t fmt, int32_t opts) {
  const uint32_t w = width != -1 ? static_cast<uint32_t>(width) : width_;
  const uint32_t h = height != -1 ? static_cast<uint32_t>(height) : height_;
  const uint32_t f = fmt != -1 ? static_cast<uint32_t>(fmt) : format;
  const uint32_t o = opts != -1 ? static_cast<uint32_t>(opts) : options;
  // A multi-target texture whose depth id came from its own block takes a
  // new one from its new block.
  const bool ownDepth = kind == kMulti && depthId == baseId + 2 * static_cast<int32_t>(targetCount);
  const int32_t d = depth != -1 ? depth : (ownDepth ? 0 : depthId);
  const uint8_t count = targetCount != 0 ? targetCount : 1;
  ReleaseTargets();
  switch (kind) {
    case kMulti: CreateMultiTargets(count, d, w, h, f, o, usageMask, flags); break;
    case kAlias: CreateAliasTargets(w, h, f, o, aliasId, usageMask, flags); break;
    default: CreateTargets(w, h, f, o, usageMask, flags); break;
  }
}

// ---- zokxRenderTextureManager ----

zokxRenderTextureManager::zokxRenderTextureManager() { textures_.reserve(16); }

zokxRenderTextureManager::~zokxRenderTextureManager() {
  PushHeap();
  for (zokxRenderTexture* t : textures_) zokxDestroy(t);
  textures_.clear();
  PopHeap();
}

zokxRenderTextureManager* zokxRenderTextureManager::GetInstance() { return g_manager; }

void zokxRenderTextureManager::Initialize() {
  if (g_manager == nullptr) g_manager = ZOKX_NEW zokxRenderTextureManager();
}

void zokxRenderTextureManager::Shutdown() {
  zokxRenderTextureManager* m = g_manager;
  g_manager = nullptr;
  zokxDestroy(m);
}

zokxRenderTexture* zokxRenderTextureManager::NewTexture() {
  PushHeap();
  zokxRenderTexture* t = ZOKX_NEW zokxRenderTexture();
  PopHeap();
  return t;
}

zokxRenderTexture* zokxRenderTextureManager::Add(zokxRenderTexture* texture, uint32_t f) {
  PushHeap();
  textures_.push_back(texture);
  PopHeap();
  if ((f & zokxRenderTexture::kReserved) != 0) texture->inUse = 1;
  return texture;
}

zokxRenderTexture* zokxRenderTextureManager::CreateTexture(uint32_t width, uint32_t height, uint32_t format,
                                                           uint32_t options, uint32_t usageMask, uint32_t flags) {
  zokxRenderTexture* t = NewTexture();
  if (t == nullptr) return nullptr;
  t->CreateTargets(width, height, format, options, usageMask, flags);
  return Add(t, flags);
}

zokxRenderTexture* zokxRenderTextureManager::CreateMultiTexture(uint32_t count, int32_t depthId, uint32_t width,
                                                                uint32_t height, uint32_t format, uint32_t options,
                                                                uint32_t usageMask, uint32_t flags) {
  zokxRenderTexture* t = NewTexture();
  if (t == nullptr) return nullptr;
  t->CreateMultiTargets(count, depthId, width, height, format, options, usageMask, flags);
  return Add(t, flags);
}

zokxRenderTexture* zokxRenderTextureManager::CreateAliasTexture(uint32_t width, uint32_t height, uint32_t format,
                                                                uint32_t options, int32_t aliasId, uint32_t usageMask,
                                                                uint32_t flags) {
  zokxRenderTexture* t = NewTexture();
  if (t == nullptr) return nullptr;
  t->CreateAliasTargets(width, height, format, options, aliasId, usageMask, flags);
  return Add(t, flags);
}

bool zokxRenderTextureManager::DestroyTexture(zokxRenderTexture* texture) {
  auto it = std::find(textures_.begin(), textures_.end(), texture);
  if (it == textures_.end()) return false;
  PushHeap();
  textures_.erase(it);
  if (sceneTarget_ == texture) sceneTarget_ = nullptr;
  zokxDestroy(texture);
  PopHeap();
  return true;
}

bool zokxRenderTextureManager::Matches(const zokxRenderTexture* t, uint32_t kind, uint32_t minWidth, uint32_t minHeight,
                                       uint32_t format, uint32_t usageMask) const {
  return (usageMask & t->usageMask) != 0 && t->kind == kind && t->format == format && t->GetWidth() >= minWidth &&
         t->GetHeight() >= minHeight;
}

uint32_t zokxRenderTextureManager::CountMatching(uint32_t kind, uint32_t minWidth, uint32_t minHeight, uint32_t format,
                                                 uint32_t usageMask) const {
  uint32_t n = 0;
  for (const zokxRenderTexture* t : textures_)
    if (Matches(t, kind, minWidth, minHeight, format, usageMask)) ++n;
  return n;
}

zokxRenderTexture* zokxRenderTextureManager::Acquire(uint32_t kind, uint32_t minWidth, uint32_t minHeight,
                                                     uint32_t format, uint32_t usageMask) {
  zokxRenderTexture* best = Pick(kind, minWidth, minHeight, format, usageMask);
  if (best != nullptr) {
    best->MakeOnFirstUse();
    best->inUse = 1;
  }
  return best;
}

zokxRenderTexture* zokxRenderTextureManager::Pick(uint32_t kind, uint32_t minWidth, uint32_t minHeight, uint32_t format,
                                                  uint32_t usageMask) const {
  zokxRenderTexture* best = nullptr;
  uint32_t bestArea = 0;
  for (zokxRenderTexture* t : textures_) {
    if (t->inUse != 0 || !Matches(t, kind, minWidth, minHeight, format, usageMask)) continue;
    const uint32_t area = t->GetWidth() * t->GetHeight();
    if (best == nullptr || area < bestArea) {
      best = t;
      bestArea = area;
    }
  }
  return best;
}

void zokxRenderTextureManager::Release(zokxRenderTexture* texture) {
  if (texture != nullptr) texture->inUse = 0;
}

bool zokxRenderTextureManager::Recreate(zokxRenderTexture* texture, int32_t depthId, int32_t width, int32_t height,
                                        int32_t format, int32_t options) {
  if (texture != nullptr) texture->Recreate(depthId, width, height, format, options);
  return true;
}

void zokxRenderTextureManager::OnScreenResize() {
  // Aliases share their owner's colour texture: theirs go first.
  for (zokxRenderTexture* t : textures_) {
    if (t->resizeCallback_ == nullptr || t->aliasId == -1) continue;
    for (uint32_t n = 0; n < t->targetCount; ++n) g_ops->destroy(t->GetTargetId(n));
  }
  for (zokxRenderTexture* t : textures_) {
    if (t->resizeCallback_ == nullptr || t->baseId < 0 || t->targetCount == 0) continue;
    for (uint32_t n = 0; n < t->targetCount; ++n)
      for (uint32_t c = 0; c < t->copyCount; ++c) g_ops->destroy(t->baseId + 2 * static_cast<int32_t>(n) + c);
  }
  for (size_t i = 0; i < textures_.size(); ++i) {
    zokxRenderTexture* t = textures_[i];
    if (t->resizeCallback_ != nullptr) t->resizeCallback_(t, t->callbackData_);
  }
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr && system->IsMultisampling() != 0 && sceneTarget_ != nullptr)
    g_ops->setSampleCount(sceneTarget_->GetTargetId(0), static_cast<uint32_t>(system->GetMainSampleCount()));
}

void zokxRenderTextureManager::RefreshScratchTargets() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t w = system != nullptr ? system->GetRenderWidth() : 0;
  const uint32_t h = system != nullptr ? system->GetRenderHeight() : 0;
  // Picked as Acquire picks, but only the ids are wanted: a texture still
  // waiting for its first use stays unmade (its ids are already its own).
  const uint32_t sizes[4][2] = {{w, h}, {w, h}, {w, h}, {w / 4, h / 4}};
  zokxRenderTexture* lent[4] = {};
  for (int i = 0; i < 4; ++i) {
    lent[i] = Pick(0, sizes[i][0], sizes[i][1], 1, 1);
    if (lent[i] != nullptr) lent[i]->inUse = 1;
    scratchIds_[i] = lent[i] != nullptr ? lent[i]->GetTargetId(0) : -1;
  }
  for (zokxRenderTexture* t : lent) Release(t);
}
