#include "kxsharedobjectregistry.h"

#include "kxframework.h"
#include "kxscenemanager.h"

namespace {
kxSaveRequestParam g_saveRequestParam = {{0, 0, 0}};
}

kxGameProperty::~kxGameProperty() { kxDelete(property_); }

kxSharedObjectRegistry::kxSharedObjectRegistry() = default;

kxSharedObjectRegistry::~kxSharedObjectRegistry() { Clear(); }

void kxSharedObjectRegistry::Initialize() { Clear(); }

void kxSharedObjectRegistry::Terminate() { Clear(); }

void kxSharedObjectRegistry::Clear() {
  PushHeap();
  for (auto& entry : entries_) kxDelete(entry.second);
  entries_.clear();
  owners_.clear();
  PopHeap();
}

bool kxSharedObjectRegistry::AttachOwner(const kxSharedOwnerFlags& flags, kxSharedOwnerRecord& owner) {
  if (owner.active != 0) return owner.registry == this;
  if ((flags.flags & 1) == 0) return false;
  owner.active = 1;
  owner.registry = this;
  PushHeap();
  owners_.push_back(&owner);
  PopHeap();
  return true;
}

bool kxSharedObjectRegistry::DetachOwner(const kxSharedOwnerFlags& /*flags*/, kxSharedOwnerRecord& owner) {
  if (owner.active == 0) return true;
  if (owner.registry != this) return false;
  for (auto it = owners_.begin(); it != owners_.end(); ++it) {
    if (*it == &owner) {
      PushHeap();
      owners_.erase(it);
      PopHeap();
      owner.active = 0;
      owner.registry = nullptr;
      return true;
    }
  }
  return false;
}

kxGameProperty* kxSharedObjectRegistry::Find(const char* name) const {
  static kxGameProperty emptyEntry;
  auto it = entries_.find(zokxString(name != nullptr ? name : ""));
  return it != entries_.end() ? it->second : &emptyEntry;
}

bool kxSharedObjectRegistry::Contains(const char* name) const {
  return entries_.find(zokxString(name != nullptr ? name : "")) != entries_.end();
}

void kxSharedObjectRegistry::SetInt(const char* name, const int32_t* value) const {
  if (value == nullptr) return;
  if (int32_t* target = Find(name)->Get<int32_t>()) *target = *value;
}

void kxSharedObjectRegistry::Remove(kxSharedOwnerRecord& owner, const char* name) {
  if (owner.active == 0) return;
  PushHeap();
  auto it = entries_.find(zokxString(name != nullptr ? name : ""));
  if (it != entries_.end()) {
    kxDelete(it->second);
    entries_.erase(it);
  }
  PopHeap();
}

void kxSharedObjectRegistry::Insert(const char* name, kxGameProperty* entry) {
  entries_[zokxString(name != nullptr ? name : "")] = entry;
}

void kxSaveRequestParam::Set(int32_t a, int32_t b, int32_t c) { g_saveRequestParam = {{a, b, c}}; }

const kxSaveRequestParam& kxSaveRequestParam::Get() { return g_saveRequestParam; }

void RequestAutoSave() {
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(2);
}

void RequestAutoLoad() {
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(3);
}
