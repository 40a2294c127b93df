#pragma once
// A fighter's skill table: one skill-definition loader per slot name of the
// game's fixed list of 1,322 skill slot names, and the map from a slot
// name's hash to the skill id the skill manager gave it and the slot index.
// Fighter code names a slot by its index, motion events by the name; the
// fighter's operations FindNameIndex, RegisterNamedSkill, LookupNamedId,
// ClearNamedSkills and ReleaseNamedSkills work on it.
//
// Slot names: the fighter's source group digit and code, "_SLOT_" and a
// two-digit number ("1KOQ_SLOT_01" is index 107); the positions the fighters
// leave free hold "CMN_SLOT_000" to "CMN_SLOT_268" in index order.

#include <cstdint>

#include "std/zokxmap.h"

class kxSkillLoader;

class kxPlayerSkillTable {
 public:
  static constexpr int32_t kSlotCount = 1322;
  // The slots no fighter block takes.
  static constexpr int32_t kFreeSlotCount = 269;
  struct Named {
    int32_t skillId = -1;
    int32_t index = -1;
  };

  kxPlayerSkillTable();
  ~kxPlayerSkillTable();
  kxPlayerSkillTable(const kxPlayerSkillTable&) = delete;
  kxPlayerSkillTable& operator=(const kxPlayerSkillTable&) = delete;

  // The slot name of an index (empty outside the list) and the hash the
  // list keeps of it.
  static const char* GetSlotName(int32_t index);
  static uint32_t GetSlotHash(int32_t index);

  // The slot's loader, made on first use; null for an index outside the
  // list or when it cannot be made.
  kxSkillLoader* GetSlot(int32_t index);
  bool IsSlotLoaded(int32_t index) const;
  zokxMap<uint32_t, Named>& GetMap() { return named_; }
  const zokxMap<uint32_t, Named>& GetMap() const { return named_; }
  // Unloads every slot and empties the map.
  void Release();

 private:
  kxSkillLoader* slots_[kSlotCount] = {};
  zokxMap<uint32_t, Named> named_;
};
