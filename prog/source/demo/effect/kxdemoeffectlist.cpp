#include "demo/effect/kxdemoeffectlist.h"

#include <algorithm>

#include "adventure/base/kxadvbaseanm.h"
#include "effects/zokxparticlerootmanager.h"
#include "memory/zokxmemory.h"

namespace {

kxDemoEffectList* g_demoEffectList = nullptr;

}  // namespace

void kxDemoEffectEntry::Release() {
  if (anm_ == nullptr) return;
  PushHeap();
  zokxDestroy(anm_);
  PopHeap();
  anm_ = nullptr;
}

kxDemoEffectList* kxDemoEffectList::GetInstance() { return g_demoEffectList; }

void kxDemoEffectList::SetInstance(kxDemoEffectList* list) { g_demoEffectList = list; }

kxDemoEffectEntry* kxDemoEffectList::Add(const char* file, const char* name) {
  PushHeap();
  auto* anm = ZOKX_NEW kxAdvBaseAnm();
  PopHeap();
  if (anm == nullptr) return nullptr;
  anm->Load(file, name, 0);
  if (anm->player == nullptr) {
    PushHeap();
    zokxDestroy(anm);
    PopHeap();
    return nullptr;
  }
  return AddAnm(anm);
}

kxDemoEffectEntry* kxDemoEffectList::AddAnm(kxAdvBaseAnm* anm) {
  if (anm == nullptr) return nullptr;
  PushHeap();
  auto* entry = ZOKX_NEW kxDemoEffectEntry(anm);
  if (entry != nullptr) entries_.push_back(entry);
  PopHeap();
  return entry;
}

void kxDemoEffectList::Update() {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i)
    if (kxAdvBaseAnm* anm = entries_[i]->GetAnm()) anm->Update();
  PushHeap();
  for (kxDemoEffectEntry*& entry : entries_) {
    kxAdvBaseAnm* anm = entry->GetAnm();
    if (anm == nullptr || !anm->IsEnd()) continue;
    entry->Release();
    zokxDestroy(entry);
    entry = nullptr;
  }
  PopHeap();
  entries_.erase(std::remove(entries_.begin(), entries_.end(), nullptr), entries_.end());
}

void kxDemoEffectList::Draw() {
  for (kxDemoEffectEntry* entry : entries_)
    if (kxAdvBaseAnm* anm = entry->GetAnm()) anm->Draw();
}

void kxDemoEffectList::Clear() {
  zokxParticleRootManager* particles = zokxParticleRootManager::GetInstance();
  if (particles != nullptr) particles->killFlag = 1;
  PushHeap();
  for (kxDemoEffectEntry* entry : entries_) {
    entry->Release();
    zokxDestroy(entry);
  }
  PopHeap();
  entries_.clear();
  if (particles != nullptr) particles->killFlag = 0;
}
