#include "battle/skill/kxskillmanager.h"

#include <new>

#include "battle/skill/kxgameobjectskill.h"
#include "battle/skill/kxskilldefinition.h"
#include "memory/zokxmemory.h"

kxSkillManager::kxSkillManager() = default;

kxSkillManager::~kxSkillManager() { Clear(); }

bool kxSkillManager::Initialize(uint32_t capacity) {
  Clear();
  const uint32_t bytes = (capacity + 7) / 8;
  try {
    slots_.assign(capacity, Slot{});
    bitmap_.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    slots_.clear();
    bitmap_.clear();
    return false;
  }
  capacity_ = capacity;
  bitmapBytes_ = bytes;
  usedHead_ = usedTail_ = -1;
  return true;
}

int32_t kxSkillManager::TakeFreeSlot() {
  for (uint32_t byte = 0; byte < bitmapBytes_; ++byte) {
    const uint8_t bits = bitmap_[byte];
    if (bits == 0xFF) continue;
    for (int32_t bit = 0; bit < 8; ++bit) {
      if ((bits >> bit) & 1u) continue;
      const uint32_t index = byte * 8 + static_cast<uint32_t>(bit);
      if (index >= capacity_) return -1;
      return static_cast<int32_t>(index);
    }
  }
  return -1;
}

int32_t kxSkillManager::Register(const cmnXmlElement* root) {
  if (root == nullptr) return -1;
  kxSkillDefinition* definition = ZOKX_NEW kxSkillDefinition();
  if (definition == nullptr) return -1;
  if (definition->Parse(root) != 1) {
    zokxDestroy(definition);
    return -1;
  }
  auto found = names_.find(zokxString(definition->idName.text));
  if (found != names_.end()) {
    Slot& slot = slots_[found->second];
    ++slot.referenceCount;
    zokxDestroy(slot.definition);
    slot.definition = definition;
    return found->second;
  }
  const int32_t index = TakeFreeSlot();
  if (index < 0) {
    zokxDestroy(definition);
    return -1;
  }
  Slot& slot = slots_[index];
  slot.referenceCount = 1;
  slot.definition = definition;
  slot.next = -1;
  slot.previous = usedTail_;
  if (usedTail_ >= 0)
    slots_[usedTail_].next = index;
  else
    usedHead_ = index;
  usedTail_ = index;
  bitmap_[index >> 3] |= static_cast<uint8_t>(1u << (index & 7));
  names_.emplace(zokxString(definition->idName.text), index);
  return index;
}

void kxSkillManager::Unlink(int32_t index) {
  Slot& slot = slots_[index];
  if (slot.previous >= 0)
    slots_[slot.previous].next = slot.next;
  else
    usedHead_ = slot.next;
  if (slot.next >= 0)
    slots_[slot.next].previous = slot.previous;
  else
    usedTail_ = slot.previous;
  slot.next = slot.previous = -1;
}

void kxSkillManager::Release(int32_t index) {
  if (!IsValid(index)) return;
  Slot& slot = slots_[index];
  if (slot.definition == nullptr || slot.referenceCount <= 0) return;
  if (--slot.referenceCount > 0) return;
  names_.erase(zokxString(slot.definition->idName.text));
  Unlink(index);
  zokxDestroy(slot.definition);
  slot.definition = nullptr;
  bitmap_[index >> 3] &= static_cast<uint8_t>(~(1u << (index & 7)));
}

int32_t kxSkillManager::FindByName(const char* name) const {
  if (name == nullptr) return -1;
  auto it = names_.find(zokxString(name));
  return it != names_.end() ? it->second : -1;
}

bool kxSkillManager::IsTurnBackExempt(const kxGameObjectSkill& object) const {
  const kxSkillDefinition* definition = Get(object.skillIndex);
  if (definition == nullptr) return false;
  const kxSkillActionDef* action = definition->GetAction(object.GetCurrentActionId());
  return action != nullptr && action->notReflect != 0 && object.endRequested == 0;
}

kxSkillDefinition* kxSkillManager::Get(int32_t index) const {
  return IsValid(index) ? slots_[index].definition : nullptr;
}

int32_t kxSkillManager::GetReferenceCount(int32_t index) const {
  return IsValid(index) && slots_[index].definition != nullptr ? slots_[index].referenceCount : 0;
}

void kxSkillManager::Clear() {
  for (int32_t index = usedHead_; index >= 0;) {
    Slot& slot = slots_[index];
    const int32_t next = slot.next;
    zokxDestroy(slot.definition);
    slot = Slot{};
    index = next;
  }
  usedHead_ = usedTail_ = -1;
  names_.clear();
  slots_.clear();
  slots_.shrink_to_fit();
  bitmap_.clear();
  bitmap_.shrink_to_fit();
  capacity_ = 0;
  bitmapBytes_ = 0;
}
