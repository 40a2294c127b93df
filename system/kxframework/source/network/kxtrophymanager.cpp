#include "network/kxtrophymanager.h"

void kxTrophyManager::Register(int32_t count, const kxTrophyEntry* entries, int32_t /*option*/) {
  names_.clear();
  flags_.clear();
  unlockRequests_.clear();
  if (entries == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    names_.emplace_back(entries[i].name != nullptr ? entries[i].name : "");
    flags_.push_back(entries[i].flag);
    unlockRequests_.push_back(0);
  }
}

void kxTrophyManager::Unlock(int32_t index) {
  if (index >= 0 && index < GetCount()) ++unlockRequests_[static_cast<size_t>(index)];
}

int32_t kxTrophyManager::GetUnlockRequests(int32_t index) const {
  return index >= 0 && index < GetCount() ? unlockRequests_[static_cast<size_t>(index)] : 0;
}

const char* kxTrophyManager::GetName(int32_t index) const {
  return index >= 0 && index < GetCount() ? names_[static_cast<size_t>(index)].c_str() : nullptr;
}

int32_t kxTrophyManager::GetFlag(int32_t index) const {
  return index >= 0 && index < GetCount() ? flags_[static_cast<size_t>(index)] : 0;
}
