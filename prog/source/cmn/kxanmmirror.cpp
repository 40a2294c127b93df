#include "cmn/kxanmmirror.h"

#include <cstring>

#include "animation/zokxchunkanm.h"
#include "effects/zokxeffect.h"
#include "effects/zokxeffectmanager.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkclump.h"
#include "model/zokxclump.h"
#include "model/zokxlight.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxobjecttable.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

constexpr size_t kNameSize = kxAnmMirror::kNameSize;

bool Fits(const char* text) { return text == nullptr || std::strlen(text) < kNameSize; }

bool FitsJoined(const char* a, const char* b) {
  return std::strlen(a != nullptr ? a : "") + std::strlen(b != nullptr ? b : "") < kNameSize;
}

// Copies a name that is known to fit (null: the empty name).
void CopyName(char (&out)[kNameSize], const char* text) {
  const char* s = text != nullptr ? text : "";
  std::memcpy(out, s, std::strlen(s) + 1);
}

void JoinName(char (&out)[kNameSize], const char* a, const char* b) {
  CopyName(out, a);
  std::strcat(out, b != nullptr ? b : "");
}

// The name an object is known by in its animation (its bound entry's, else
// its own chunk's).
const char* InstanceName(const zokxChunkObject* o) {
  if (o == nullptr) return nullptr;
  const zokxChunkMapEntry* ref = o->boundEntry != nullptr ? o->boundEntry : o->entry;
  return ref != nullptr ? ref->GetName() : nullptr;
}

bool StartsWith(const char* name, const char* prefix) {
  return name != nullptr && std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

zokxVector3 Sub(const zokxVector3& a, const zokxVector3& b) { return zokxVector3(a.x - b.x, a.y - b.y, a.z - b.z); }

}  // namespace

kxAnmMirror::kxAnmMirror() = default;

kxAnmMirror::~kxAnmMirror() {
  ReleaseRebindRecords(true);
  ClearEffects();
  ClearAttachments();
  SetTargetClump(nullptr);
  // The animation lets go of the clumps before they are deleted.
  zokxAnm::Release();
  PushHeap();
  zokxDestroy(target_);
  zokxDestroy(spare_);
  zokxDestroy(second_);
  target_ = spare_ = second_ = nullptr;
  PopHeap();
}

// ---- set-up ----

bool kxAnmMirror::Setup(zokxTgbinDocument* document, const char* clumpName, const char* rootName, const char* suffix) {
  if (document == nullptr || clumpName == nullptr || rootName == nullptr) return false;
  if (!Fits(clumpName) || !Fits(rootName) || !Fits(suffix) || !FitsJoined(clumpName, suffix) ||
      !FitsJoined(rootName, suffix))
    return false;
  char suffixed[kNameSize];
  JoinName(suffixed, clumpName, suffix);
  auto* chunk = static_cast<zokxChunkClump*>(document->FindChunk(&zokxChunkTypeClump, suffixed));
  if (chunk == nullptr) {
    ready_ = 0;
    return false;
  }
  document_ = document;
  CopyName(clumpName_, clumpName);
  CopyName(rootName_, rootName);
  CopyName(suffix_, suffix);
  suffixFlag_ = suffix != nullptr ? 1 : 0;
  CopyName(clumpSuffixed_, suffixed);
  JoinName(rootSuffixed_, rootName, suffix);
  clumpChunk_ = chunk;
  DestroyClump(target_);
  DestroyClump(spare_);
  PushHeap();
  target_ = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
  spare_ = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
  PopHeap();
  if (spare_ != nullptr) {
    spare_->SetNameReplacement(clumpName_, clumpName_);
    spare_->SetNameSuffix(suffixFlag_ != 0 ? suffix_ : nullptr);
  }
  if (suffixFlag_ != 0) {
    appliedMode_ = 1;
    SetMode(0);
  }
  ready_ = 1;
  return true;
}

bool kxAnmMirror::SetupFromPath(const char* path, const char* clumpName, const char* rootName, const char* suffix) {
  if (path == nullptr) return false;
  zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  if (document == nullptr) return false;
  return Setup(document, clumpName, rootName, suffix);
}

bool kxAnmMirror::SetSecondClump(const char* replaceFrom, const char* replaceTo, const char* chunkName,
                                 zokxTgbinDocument* document) {
  if (replaceFrom == nullptr || replaceTo == nullptr) return false;
  if (!Fits(replaceFrom) || !Fits(replaceTo) || !Fits(chunkName)) return false;
  // The clump name as the second clump's names spell it.
  PushHeap();
  zokxString rewritten(clumpName_);
  rewritten.ReplaceAll(replaceTo, replaceFrom);
  const bool fits = Fits(rewritten.c_str());
  if (fits) CopyName(rewrittenClumpName_, rewritten.c_str());
  PopHeap();
  if (!fits) return false;
  CopyName(secondFrom_, replaceFrom);
  CopyName(secondTo_, replaceTo);
  if (std::strcmp(replaceFrom, replaceTo) == 0) {
    DestroyClump(second_);
    secondClumpFlag_ = 0;
  } else if (document != nullptr) {
    const zokxChunkKey key = chunkName != nullptr ? zokxChunkKey::Make(chunkName) : zokxChunkKeyAny;
    zokxChunk* chunk = zokxTgbinDocument::FindChunk(document, &zokxChunkTypeClump, key);
    if (chunk != nullptr) {
      DestroyClump(second_);
      PushHeap();
      second_ = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
      PopHeap();
      secondDocument_ = document;
      secondClumpFlag_ = second_ != nullptr ? 1 : 0;
      CopyName(secondChunkName_, chunkName);
    }
  }
  if (suffixFlag_ != 0) {
    appliedMode_ = 1;
    SetMode(0);
  }
  return true;
}

// ---- modes ----

void kxAnmMirror::SetMode(int32_t mode) {
  mode_ = mode;
  if (target_ == nullptr || clumpChunk_ == nullptr) return;
  FollowEffects();
  if (mode == 1) {
    target_->SetNameReplacement(secondClumpFlag_ != 0 ? rewrittenClumpName_ : clumpName_, clumpSuffixed_);
    target_->SetNameSuffix(suffixFlag_ != 0 ? suffix_ : nullptr);
    SetTargetClump(secondClumpFlag_ != 0 || suffixFlag_ != 0 ? target_ : nullptr);
    ReattachAttachments();
  } else {
    if (secondClumpFlag_ != 0 && second_ != nullptr) {
      // One character's second model spells the pair the other way round.
      if (std::strcmp(secondFrom_, "5quy01") == 0)
        second_->SetNameReplacement(secondTo_, secondFrom_);
      else
        second_->SetNameReplacement(secondFrom_, secondTo_);
      second_->SetNameSuffix(nullptr);
      SetTargetClump(second_);
    } else {
      SetTargetClump(nullptr);
    }
    target_->SetNameReplacement(nullptr, nullptr);
    target_->SetNameSuffix(nullptr);
    BindAttachments();
  }
  ApplyMode();
}

void kxAnmMirror::ApplyMode() {
  if (mode_ == appliedMode_) return;
  if (anm_ == nullptr) {
    // Nothing bound yet: the next play binds in the new mode, and the mode
    // is applied once a chunk is bound.
    FollowEffects();
    return;
  }
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  if (effectHandle >= 0) effects->StopNow(effectHandle);
  effectHandle = -1;
  const float savedSpeed = speed;
  const int32_t savedPattern = pattern;
  const float savedFloat = modelFloat;
  const int32_t savedInt = modelInt;
  const uint32_t savedShadow = shadowValue, savedBlur = blurValue;
  if (mode_ == 1)
    Rebind(anm_, frame);
  else
    PlayWith(anm_, 0, frame, 0, 0);
  speed = savedSpeed;
  if (savedPattern >= 0) SetPattern(savedPattern);
  SetModelFloat(savedFloat);
  SetModelInt(savedInt);
  SetShadowAndBlur(savedShadow, savedBlur);
  ++counter_;
  appliedMode_ = mode_;
}

void kxAnmMirror::Rebind(zokxChunkAnm* anm, int32_t startFrame) {
  ReleaseRebindRecords(false);
  zokxVector<RebindRecord::Held> held;
  if (suffixFlag_ != 0) {
    for (const zokxAnmEntry& e : entries)
      if (e.borrowed == 0 && e.table != nullptr) held.push_back({e.clump, e.table});
  }
  PlayWith(anm, 0, startFrame, 0, 0);
  // Tables the new binding took over stay with the animation; the ones it
  // dropped are kept here while effects may still use their coords.
  RebindRecord record;
  for (const RebindRecord::Held& h : held) {
    bool inUse = false;
    for (const zokxAnmEntry& e : entries) inUse = inUse || e.table == h.table;
    zokxClump* clump = h.clump;
    if (!inUse && TakeRetired(h.table, &clump)) record.held.push_back({clump, h.table});
  }
  if (!record.held.empty()) {
    PushHeap();
    rebinds_.push_back(std::move(record));
    PopHeap();
  }
}

void kxAnmMirror::ReleaseRebindRecords(bool everything) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  PushHeap();
  for (size_t i = 0; i < rebinds_.size();) {
    bool active = false;
    if (!everything)
      for (int32_t h : rebinds_[i].handles) active = active || effects->IsActive(h, 0);
    if (active) {
      ++i;
      continue;
    }
    for (const RebindRecord::Held& h : rebinds_[i].held) zokxAnm::DestroyEntryTable(h.table, h.clump);
    rebinds_.erase(rebinds_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  PopHeap();
}

void kxAnmMirror::ForgetClump(zokxClump* clump) {
  if (clump == nullptr) return;
  if (targetClump == clump) SetTargetClump(nullptr);
  RemoveClump(clump);
  for (const zokxAnmEntry& e : entries) {
    if (e.clump != clump) continue;
    zokxAnm::Release();
    break;
  }
}

void kxAnmMirror::DestroyClump(zokxClump*& clump) {
  if (clump == nullptr) return;
  ForgetClump(clump);
  PushHeap();
  zokxDestroy(clump);
  PopHeap();
  clump = nullptr;
}

// ---- attachments ----

intptr_t kxAnmMirror::AddAttachment(const char* name, const char* replaceFrom, const char* replaceTo, zokxClump* clump,
                                    int32_t owned, int32_t reAdd) {
  const intptr_t key = zokxAnm::AddClump(name, replaceFrom, replaceTo, clump);
  if (key == -1) return -1;
  PushHeap();
  AttachmentRecord record;
  record.name = name != nullptr ? name : "";
  record.replaceFrom = replaceFrom != nullptr ? replaceFrom : "";
  record.replaceTo = replaceTo != nullptr ? replaceTo : "";
  record.clump = clump;
  record.owned = owned;
  record.reAdd = reAdd;
  record.key = key;
  attachments_.push_back(std::move(record));
  PopHeap();
  attachmentsBound_ = 1;
  BindAttachments();
  return key;
}

intptr_t kxAnmMirror::AttachChunk(const char* name, const char* replaceFrom, const char* replaceTo, zokxChunk* chunk,
                                  const char* suffix, int32_t reAdd) {
  PushHeap();
  auto* clump = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
  PopHeap();
  if (clump == nullptr) return -1;
  clump->SetNameSuffix(suffix);
  const intptr_t key = AddAttachment(name, replaceFrom, replaceTo, clump, 1, reAdd);
  if (key == -1) {
    PushHeap();
    zokxDestroy(clump);
    PopHeap();
  }
  return key;
}

intptr_t kxAnmMirror::AddAttachmentFromFile(const char* name, const char* replaceFrom, const char* replaceTo,
                                            const char* path, const char* chunkName, int32_t flag) {
  if (path == nullptr || chunkName == nullptr) return -1;
  zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  if (document == nullptr) return -1;
  const char* mine = suffixFlag_ != 0 ? suffix_ : "";
  if (!FitsJoined(chunkName, mine) || !FitsJoined(chunkName, "_f")) return -1;
  CopyName(attachedSuffix_, "_f");
  char wanted[kNameSize];
  const char* clumpSuffix = attachedSuffix_;
  if (flag == 0) {
    JoinName(wanted, chunkName, mine);
    clumpSuffix = suffixFlag_ != 0 ? suffix_ : nullptr;
    if (document->FindChunk(&zokxChunkTypeClump, wanted) == nullptr) {
      if (suffixFlag_ != 0) return -1;
      JoinName(wanted, chunkName, "_f");
      clumpSuffix = attachedSuffix_;
    }
  } else {
    JoinName(wanted, chunkName, suffixFlag_ != 0 ? suffix_ : "_f");
  }
  zokxChunk* chunk = document->FindChunk(&zokxChunkTypeClump, wanted);
  if (chunk == nullptr) return -1;
  return AttachChunk(name, replaceFrom, replaceTo, chunk, clumpSuffix, 1);
}

intptr_t kxAnmMirror::AddAttachmentFromChunk(const char* name, const char* replaceFrom, const char* replaceTo,
                                             const char* path, const char* chunkName) {
  if (path == nullptr) return -1;
  zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  if (document == nullptr) return -1;
  const zokxChunkKey key = chunkName != nullptr ? zokxChunkKey::Make(chunkName) : zokxChunkKeyAny;
  zokxChunk* chunk = zokxTgbinDocument::FindChunk(document, &zokxChunkTypeClump, key);
  if (chunk == nullptr) return -1;
  CopyName(attachedSuffix_, "_f");
  return AttachChunk(name, replaceFrom, replaceTo, chunk, suffixFlag_ != 0 ? suffix_ : nullptr, 0);
}

void kxAnmMirror::ClearAttachments() {
  PushHeap();
  for (AttachmentRecord& r : attachments_) {
    ForgetClump(r.clump);
    if (r.owned != 0) zokxDestroy(r.clump);
  }
  attachments_.clear();
  PopHeap();
}

void kxAnmMirror::BindAttachments() {
  if (attachmentsBound_ == 0) return;
  for (AttachmentRecord& r : attachments_) {
    if (r.reAdd == 1) RemoveClump(r.clump);
    if (r.clump != nullptr) r.clump->SetNameReplacement(r.replaceFrom.c_str(), r.replaceTo.c_str());
  }
  attachmentsBound_ = 0;
}

void kxAnmMirror::ReattachAttachments() {
  if (attachmentsBound_ != 0) return;
  for (AttachmentRecord& r : attachments_) {
    const intptr_t key = zokxAnm::AddClump(r.name.c_str(), r.replaceFrom.c_str(), r.replaceTo.c_str(), r.clump);
    if (r.clump != nullptr) r.clump->SetNameReplacement(r.replaceFrom.c_str(), r.replaceTo.c_str());
    if (key != -1) r.key = key;
  }
  attachmentsBound_ = 1;
}

// ---- effects ----

void kxAnmMirror::AddEffect(int32_t handle, zokxTransformNode* coord, zokxTransformNode* second) {
  PushHeap();
  if (!rebinds_.empty()) rebinds_.back().handles.push_back(handle);
  EffectRecord record;
  record.handle = handle;
  record.counter = counter_;
  record.coord = coord;
  record.second = second;
  if (const char* name = InstanceName(coord)) record.coordName = name;
  if (const char* name = InstanceName(second)) record.secondName = name;
  effects_.push_back(std::move(record));
  PopHeap();
}

int32_t kxAnmMirror::RemoveEffect(int32_t handle) {
  for (size_t i = 0; i < effects_.size(); ++i) {
    if (effects_[i].handle != handle) continue;
    PushHeap();
    effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
    PopHeap();
    return 0;
  }
  return handle;
}

void kxAnmMirror::EndEffect(int32_t handle) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  if (zokxAnmBase* anm = effects->GetEffectAnm(handle, 0)) {
    if (anm->particleHandle > 0) zokxParticleRootManager::GetInstance()->KillRoot(anm->particleHandle);
    if (anm->effectHandle >= 0) effects->Stop(anm->effectHandle, 0, 0);
  }
  effects->Stop(handle, 0, 0);
}

void kxAnmMirror::ClearEffects() {
  for (const EffectRecord& r : effects_) EndEffect(r.handle);
  PushHeap();
  effects_.clear();
  PopHeap();
}

bool kxAnmMirror::SetPaused(bool on) {
  const int32_t value = on ? 1 : 0;
  if (value == paused_) return false;
  paused_ = value;
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  auto pauseParts = [&](const zokxAnmBase* anm) {
    if (anm->particleHandle > 0) roots->SetRootPaused(anm->particleHandle, on);
    if (anm->effectHandle >= 0) effects->SetPaused(anm->effectHandle, on);
  };
  for (const EffectRecord& r : effects_) {
    if (const zokxAnmBase* anm = effects->GetEffectAnm(r.handle, 0)) pauseParts(anm);
    effects->SetEffectValue(r.handle, on ? 0.0f : 1.0f);
  }
  pauseParts(this);
  return true;
}

void kxAnmMirror::CarryEffects(int32_t flag) {
  const zokxVector3 delta = Sub(rootPosition_, previousRootPosition_);
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  zokxParticleRootManager* roots = zokxParticleRootManager::GetInstance();
  auto carry = [&](int32_t handle, const zokxAnmBase* anm) {
    if (anm != nullptr && anm->particleHandle > 0) roots->TranslateRoot(anm->particleHandle, delta, flag);
    if (flag != 1) return;
    if (handle >= 0) effects->Carry(handle, delta);
    if (anm != nullptr && anm->effectHandle >= 0) effects->Carry(anm->effectHandle, delta);
  };
  for (const EffectRecord& r : effects_)
    if (effects->IsActive(r.handle, 0)) carry(r.handle, effects->GetEffectAnm(r.handle, 0));
  carry(-1, this);
}

zokxTransformNode* kxAnmMirror::FindCoordByName(const char* name) const {
  if (name == nullptr || name[0] == '\0') return nullptr;
  const zokxChunkKey key = zokxChunkKey::Make(name);
  auto* found = static_cast<zokxTransformNode*>(FindObjectByKey(&zokxChunkTypeCoord, key, false));
  if (found == nullptr) found = static_cast<zokxTransformNode*>(FindObjectByKey(&zokxChunkTypeCoord, key, true));
  return found;
}

void kxAnmMirror::FollowEffects() {
  if (effects_.empty()) return;
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  auto isCoord = [this](const zokxTransformNode* node) {
    for (uint32_t i = 0, n = GetCoordCount(); i < n; ++i)
      if (GetCoord(i) == node) return true;
    return false;
  };
  PushHeap();
  for (size_t i = 0; i < effects_.size();) {
    EffectRecord& r = effects_[i];
    bool drop = !effects->IsActive(r.handle, 0);
    if (!drop && r.counter == counter_) {
      if (r.grace > 0) {
        --r.grace;
        ++i;
        continue;
      }
      if (!isCoord(r.coord)) {
        r.coord = FindCoordByName(r.coordName.c_str());
        r.second = FindCoordByName(r.secondName.c_str());
        drop = r.coord == nullptr;
      }
      if (!drop) {
        r.coord->UpdateWorldChain();
        zokxMatrix44 m = r.coord->GetWorldMatrix();
        if (r.second != nullptr) {
          r.second->UpdateWorldChain();
          m.SetTranslation(r.second->GetWorldMatrix().GetTranslation());
        }
        if (const zokxEffect* e = effects->FindEffect(r.handle)) {
          zokxVector3 turned;
          zokxMatrix44::TransformVector(m, turned, e->offset);
          const zokxVector3 t = m.GetTranslation();
          m.SetTranslation(t.x + turned.x, t.y + turned.y, t.z + turned.z);
        }
        effects->SetMatrix(r.handle, &m);
        effects->ClearParentCoord(r.handle);
        effects->ClearPositionCoord(r.handle);
      }
    } else if (!drop) {
      // Made under an earlier binding: take the coords of the same names in
      // the new one, and place the effect from the frame after next.
      zokxTransformNode* coord = FindCoordByName(r.coordName.c_str());
      drop = coord == nullptr;
      if (!drop) {
        r.coord = coord;
        r.counter = counter_;
        r.grace = 1;
        if (zokxTransformNode* second = FindCoordByName(r.secondName.c_str())) r.second = second;
      }
    }
    if (drop) {
      EndEffect(r.handle);
      effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  PopHeap();
}

// ---- names ----

bool kxAnmMirror::SetExtraReplacement(const char* replaceFrom, const char* replaceTo, const char* suffix) {
  if (target_ == nullptr || replaceFrom == nullptr || replaceTo == nullptr) return false;
  if (!Fits(replaceFrom) || !Fits(replaceTo) || !Fits(suffix)) return false;
  CopyName(extraFrom_, replaceFrom);
  CopyName(extraTo_, replaceTo);
  CopyName(extraSuffix_, suffix);
  target_->SetNameReplacement(extraFrom_, extraTo_);
  target_->SetNameSuffix(suffix != nullptr ? extraSuffix_ : nullptr);
  return true;
}

bool kxAnmMirror::SetMatchName(const char* name) {
  if (matchFlag_ != 0 || name == nullptr || !Fits(name)) return false;
  CopyName(matchName_, name);
  matchFlag_ = 1;
  return true;
}

void kxAnmMirror::SettleDynamics() {
  const uint32_t tick = 3000u / zokxAnmFrameRate();
  for (zokxAnmEntry& e : entries) {
    if (e.clump == nullptr) continue;
    e.clump->ResetDynamics(1);
    e.clump->UpdateMatrices();
    e.clump->UpdateDynamics(tick);
    e.clump->FinishFrame();
  }
}

// ---- reflection ----

void kxAnmMirror::Reflect(zokxMatrix44& m) const {
  if (reflectPlane >= 1 && reflectPlane <= 3) {
    const int row = reflectPlane - 1;
    for (int c = 0; c < 4; ++c) m.m[row][c] = -m.m[row][c];
  }
  if (axisFlip >= 1 && axisFlip <= 3) {
    const int column = axisFlip - 1;
    for (int r = 0; r < 3; ++r) m.m[r][column] = -m.m[r][column];
  }
}

void kxAnmMirror::ReflectCoords() {
  unreflectedRoot_ = root_->local;
  reflectedRoot_ = root_->local;
  Reflect(reflectedRoot_);
  zokxMatrix44 flip;
  Reflect(flip);
  // Coords named for the common root take the reflection on both sides;
  // with the root choice, "0cmn01t0" names count as well.
  auto commonRoot = [this](const char* name) {
    return StartsWith(name, "1cmn01t0") || (rootChoice != 0 && StartsWith(name, "0cmn01t0"));
  };
  bool matched = false;
  for (const zokxAnmEntry& e : entries) {
    if (e.clump == nullptr) continue;
    for (uint32_t i = 0; i < e.clump->coordCount; ++i) {
      zokxTransformNode* c = e.clump->coordNodes[i];
      if (c == nullptr) continue;
      const char* name = InstanceName(c);
      const zokxMatrix44 unreflected = c->local;
      const bool top = c->parent == nullptr || c->parent->parent == nullptr;
      if (c != root_ && top) {
        zokxMatrix44 m = unreflected;
        Reflect(m);
        if (commonRoot(name)) zokxMatrix44::Multiply(m, m, flip);
        c->SetMatrix(m);
      }
      if (matchFlag_ != 0 && !matched && name != nullptr && std::strcmp(name, matchName_) == 0) {
        zokxMatrix44 m;
        zokxMatrix44::Multiply(unreflected, m, flip);
        c->SetMatrix(m);
        matched = true;
      }
    }
  }
  if (objectReflect != 0) {
    for (uint32_t n = 0, count = GetLightCount(); n < count; ++n) {
      auto* light = dynamic_cast<zokxLightDirectional*>(GetLight(n));
      if (light != nullptr) Reflect(light->rotation);
    }
  }
  if (root_->parent == nullptr || root_->parent->parent == nullptr) root_->SetMatrix(reflectedRoot_);
}

void kxAnmMirror::PreUpdate() {
  if (ready_ != 0) {
    changed_ = 0;
    if (anm_ != lastAnm_ || mode_ != lastMode_) changed_ = 1;
    lastAnm_ = anm_;
    lastMode_ = mode_;
    root_ = nullptr;
    if (mode_ == 1) {
      const zokxChunkKey key = zokxChunkKey::Make(rootSuffixed_);
      if (target_ != nullptr) root_ = static_cast<zokxTransformNode*>(target_->FindObject(&zokxChunkTypeCoord, key));
      if (root_ == nullptr) root_ = static_cast<zokxTransformNode*>(FindObjectByKey(&zokxChunkTypeCoord, key, true));
      if (root_ == nullptr) FollowEffects();
    }
    previousRootPosition_ = rootPosition_;
    rootPosition_ = rootTransform.GetTranslation();
    if (root_ != nullptr) ReflectCoords();
    ApplyMode();
    FollowEffects();
  }
  drawn_ = 1;
}

// ---- player hooks ----

void kxAnmMirror::SetAnm(zokxChunkAnm* anm, int32_t startFrame) {
  zokxAnm::SetAnm(anm, startFrame);
  changed_ = 1;
}

void kxAnmMirror::Draw() {
  if (anm_ == nullptr) return;
  // The particle root is drawn once per update, however often the clumps
  // are drawn (several passes may draw them).
  if (drawn_ != 0) {
    if (particleHandle > 0) zokxParticleRootManager::GetInstance()->DrawRoot(particleHandle);
    drawn_ = 0;
  }
  zokxAnmCore::Draw();
}

bool kxAnmMirror::ClearsNameReplacement() { return secondClumpFlag_ == 0 && mode_ != 1; }

void* kxAnmMirror::FindWithSecondPair(const zokxChunkType* type, const zokxChunkKey& key, zokxObjectTable* table,
                                      bool fallBack) const {
  if (table == nullptr) return nullptr;
  void* found = nullptr;
  if (secondClumpFlag_ != 0) {
    const char* from = table->GetReplaceFrom();
    const char* to = table->GetReplaceTo();
    table->SetReplacement(secondFrom_, secondTo_);
    found = table->Find(type, key);
    table->SetReplacement(from, to);
  }
  if (found == nullptr && fallBack) found = table->Find(type, key);
  return found;
}

void* kxAnmMirror::CreateMissingObject(const zokxChunkType* type, const zokxChunkKey& key, zokxChunkMapEntry* ref,
                                       zokxObjectTable* table) {
  (void)ref;
  return FindWithSecondPair(type, key, table, false);
}

void* kxAnmMirror::CreateMissingAttachedObject(const zokxChunkType* type, const zokxChunkKey& key,
                                               zokxChunkMapEntry* ref, zokxObjectTable* table) {
  (void)ref;
  return FindWithSecondPair(type, key, table, true);
}

bool kxAnmMirror::AcceptTargetClump(zokxClump* target, const zokxChunkMapEntry* clumpRef) {
  if (specialPair == 0 || target == nullptr || target->entry == nullptr || clumpRef == nullptr) return false;
  const char* own = target->entry->GetName();
  const char* wanted = clumpRef->GetName();
  return own != nullptr && wanted != nullptr && std::strcmp(own, "6wuk01bod1") == 0 &&
         std::strcmp(wanted, "6wuk01bod1_f") == 0;
}
