#include "cmn/kxanmface.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "model/zokxtransformnode.h"
#include "cmn/kxanmmirror.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"

kxAnmFace::kxAnmFace() = default;

kxAnmFace::~kxAnmFace() {
  // The player lets go of the face clump before it is deleted.
  zokxAnm::Release();
  PushHeap();
  zokxDestroy(faceClump_);
  faceClump_ = nullptr;
  bindings_.clear();
  PopHeap();
}

void kxAnmFace::SetTarget(kxAnmMirror* target) {
  // Pairs made for another target point into its clumps.
  if (target != target_) {
    PushHeap();
    bindings_.clear();
    PopHeap();
  }
  target_ = target;
  if (IsBound() && target_ != nullptr) Bind();
}

bool kxAnmFace::LoadFaceClump(kxAnmMirror* target, const char* chunkName, zokxTgbinDocument* document) {
  SetTarget(target);
  if (target_ == nullptr || !target_->HasSecondClump() || document == nullptr) return false;
  const zokxChunkKey key = chunkName != nullptr ? zokxChunkKey::Make(chunkName) : zokxChunkKeyAny;
  zokxChunk* chunk = zokxTgbinDocument::FindChunk(document, &zokxChunkTypeClump, key);
  if (chunk == nullptr) return false;
  PushHeap();
  if (faceClump_ != nullptr) {
    if (targetClump == faceClump_) SetTargetClump(nullptr);
    zokxAnm::Release();
    zokxDestroy(faceClump_);
  }
  faceClump_ = static_cast<zokxClump*>(chunk->CreateInstance(nullptr));
  PopHeap();
  return faceClump_ != nullptr;
}

void kxAnmFace::Bind() {
  if (!IsBound() || target_ == nullptr) return;
  const bool instanceNames = matchMode != 1;
  zokxVector<void*> coords;
  const uint32_t n = CollectObjectsAll(&zokxChunkTypeCoord, &coords);
  PushHeap();
  bindings_.assign(n, Binding{});
  PopHeap();
  for (uint32_t i = 0; i < n; ++i) {
    auto* own = static_cast<zokxTransformNode*>(coords[i]);
    const zokxChunkMapEntry* ref = instanceNames && own->boundEntry != nullptr ? own->boundEntry : own->entry;
    if (ref == nullptr) continue;
    const zokxChunkKey& key = instanceNames ? ref->GetNameKey() : ref->GetPathKey();
    auto* found = static_cast<zokxTransformNode*>(target_->FindObjectByKey(&zokxChunkTypeCoord, key, instanceNames));
    if (found == nullptr) continue;
    Binding& b = bindings_[i];
    b.own = own;
    b.target = found;
    // The target keeps its own matrix on its match coord.
    if (target_->HasMatchName()) {
      const zokxChunkMapEntry* named = found->boundEntry != nullptr ? found->boundEntry : found->entry;
      const char* name = named != nullptr ? named->GetName() : nullptr;
      if (name != nullptr && std::strcmp(name, target_->GetMatchName()) == 0) b.enabled = 0;
    }
  }
}

void kxAnmFace::PrepareFaceClump() {
  if (faceClump_ == nullptr || target_ == nullptr || !target_->HasSecondClump()) return;
  faceClump_->SetNameReplacement(target_->GetSecondFrom(), target_->GetSecondTo());
  SetTargetClump(faceClump_);
}

void kxAnmFace::Play(zokxChunkAnm* anm) {
  PrepareFaceClump();
  zokxAnm::Play(anm);
  // A new binding may have dropped the coords the pairs point at.
  if (target_ != nullptr) Bind();
}

void kxAnmFace::PlayFrom(zokxChunkAnm* anm, int32_t frame) {
  PrepareFaceClump();
  zokxAnm::PlayFrom(anm, frame);
  if (target_ != nullptr) Bind();
}

void kxAnmFace::OnKeysApplied() {
  if (target_ != nullptr && target_->IsChanged()) Bind();
  for (const Binding& b : bindings_)
    if (b.own != nullptr && b.target != nullptr && b.enabled == 1) b.target->SetMatrix(b.own->local);
}
