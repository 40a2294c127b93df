#include "battle/skill/kxskillgroupmanager.h"

#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"

kxSkillGroupManager::kxSkillGroupManager() = default;
kxSkillGroupManager::~kxSkillGroupManager() { Destroy(); }

bool kxSkillGroupManager::Init(int32_t capacity) {
  Destroy();
  if (capacity < 0) capacity = 0;
  values_.assign(static_cast<size_t>(capacity), 0);
  groups_.resize(static_cast<size_t>(capacity));
  capacity_ = capacity;
  count_ = 0;
  return true;
}

void kxSkillGroupManager::Destroy() {
  values_.clear();
  values_.shrink_to_fit();
  groups_.clear();
  groups_.shrink_to_fit();
  capacity_ = 0;
  count_ = 0;
}

void kxSkillGroupManager::Reset() {
  count_ = 0;
  for (int32_t i = 0; i < capacity_; ++i) {
    groups_[i].clear();
    values_[i] = 0;
  }
}

int32_t kxSkillGroupManager::AddGroup(const char* const* names, int32_t n) {
  if (count_ >= capacity_) return -1;
  zokxVector<int32_t>& group = groups_[count_];
  if (const kxSkillManager* skills = GetGameSkillManager()) {
    for (int32_t i = 0; names != nullptr && i < n; ++i) {
      const int32_t index = skills->FindByName(names[i]);
      if (index != -1) group.push_back(index);
    }
  }
  values_[count_] = 0;
  return count_++;
}

int32_t kxSkillGroupManager::FindGroup(int32_t skillIndex) const {
  if (skillIndex == -1) return -1;
  for (int32_t g = count_ - 1; g >= 0; --g) {
    for (int32_t index : groups_[g]) {
      if (index == skillIndex) return g;
    }
  }
  return -1;
}

int32_t kxSkillGroupManager::GetValue(int32_t group) const { return IsSlot(group) ? values_[group] : 0; }

bool kxSkillGroupManager::SetValue(int32_t group, int32_t value) {
  if (IsSlot(group)) values_[group] = value;
  return true;
}
