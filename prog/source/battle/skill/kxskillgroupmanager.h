#pragma once
// Numbered groups of skills (slot indices of the skill manager), each with
// one integer value. The battle loading adds the battle's groups, a fighter's
// skill firing asks which group a skill is in and reads its value, and the
// end of the battle forgets them.

#include <cstdint>

#include "std/zokxvector.h"

class kxSkillGroupManager {
 public:
  static constexpr int32_t kGameCapacity = 32;

  kxSkillGroupManager();
  virtual ~kxSkillGroupManager();
  kxSkillGroupManager(const kxSkillGroupManager&) = delete;
  kxSkillGroupManager& operator=(const kxSkillGroupManager&) = delete;

  // Room for `capacity` groups, none in use; true.
  bool Init(int32_t capacity);
  void Destroy();
  // No groups; every slot emptied and every value 0.
  void Reset();
  // Adds a group of the named skills that the skill manager knows (names it
  // does not know are skipped); returns its number, -1 when full.
  int32_t AddGroup(const char* const* names, int32_t n);
  // The highest group holding the skill, -1 when none (or for index -1).
  int32_t FindGroup(int32_t skillIndex) const;
  // The value of a group slot; a number outside the slots reads 0.
  int32_t GetValue(int32_t group) const;
  // Sets a group slot's value (ignored outside the slots); true.
  bool SetValue(int32_t group, int32_t value);

  int32_t GetCapacity() const { return capacity_; }
  int32_t GetCount() const { return count_; }

 private:
  bool IsSlot(int32_t group) const { return group >= 0 && group < capacity_; }

  zokxVector<int32_t> values_;
  zokxVector<zokxVector<int32_t>> groups_;
  int32_t capacity_ = 0;
  int32_t count_ = 0;
};
