#include "battle/player/kxplayer/kxplayerskilltable.h"

#include <cstdio>
#include <cstring>

#include "battle/player/kxplayer.h"
#include "battle/skill/kxskillloader.h"
#include "battle/skill/kxskillmanager.h"
#include "kxkernelmemory.h"
#include "zokxhash.h"

namespace {

// The list in index order: blocks of a fighter's slots (group digit and
// code, first slot number, count) and runs of free positions (no code).
struct SlotBlock {
  const char* code;
  int32_t firstSlot;
  int32_t count;
};
constexpr SlotBlock kBlocks[] = {
    {nullptr, 0, 47}, {"0VUQ", 1, 20},  {"1QEV", 1, 20}, {"1JIX", 1, 20}, {"1KOQ", 1, 20},  {"2ZIV", 1, 20},
    {"2XEQ", 1, 20},  {"2QAJ", 1, 20},  {"2KIZ", 1, 20}, {"2WEZ", 1, 20}, {"2QOK", 1, 20},  {"3YIQ", 1, 20},
    {"3QOZ", 1, 20},  {"3WAJ", 1, 20},  {"3KAQ", 1, 20}, {"3YEK", 1, 20}, {"3QAZ", 1, 20},  {"3WEZ", 1, 20},
    {"3JUQ", 1, 30},  {"3VEJ", 1, 30},  {"3VUZ", 1, 20}, {"4VIW", 1, 20}, {"4XAW", 1, 20},  {"4ZEX", 1, 20},
    {"4WAZ", 1, 20},  {"4QUK", 1, 20},  {"4JOX", 1, 20}, {"4QIJ", 1, 20}, {"4ZUK", 1, 20},  {"4WUJ", 1, 20},
    {"4QUV", 1, 20},  {"5ZUJ", 1, 20},  {nullptr, 0, 5}, {"5WIQ", 6, 15}, {nullptr, 0, 7},  {"5JOQ", 8, 13},
    {"5YUX", 1, 25},  {"5ZAJ", 1, 20},  {"5XEJ", 1, 20}, {"5JAQ", 1, 20}, {"5VOZ", 1, 20},  {"5WOJ", 1, 20},
    {"6YEZ", 1, 20},  {"6VUJ", 1, 20},  {"6ZIJ", 1, 20}, {"6WEK", 1, 20}, {nullptr, 0, 40}, {"6QAW", 1, 20},
    {"7QAV", 1, 20},  {"7JOZ", 1, 20},  {"7QEK", 1, 20}, {"7YEK", 1, 20}, {"8VIW", 1, 20},  {nullptr, 0, 80},
    {"5QUY", 1, 30},  {nullptr, 0, 90}, {"8ZEK", 1, 30},
};

constexpr int32_t kNameSize = 16;

struct SlotList {
  char names[kxPlayerSkillTable::kSlotCount][kNameSize];
  uint32_t hashes[kxPlayerSkillTable::kSlotCount];
  SlotList() {
    int32_t index = 0;
    int32_t free = 0;
    for (const SlotBlock& block : kBlocks) {
      for (int32_t i = 0; i < block.count && index < kxPlayerSkillTable::kSlotCount; ++i, ++index) {
        if (block.code != nullptr)
          std::snprintf(names[index], kNameSize, "%s_SLOT_%02d", block.code, block.firstSlot + i);
        else
          std::snprintf(names[index], kNameSize, "CMN_SLOT_%03d", free++);
        hashes[index] = NameCrc32String(names[index]);
      }
    }
  }
};

const SlotList& Slots() {
  static const SlotList list;
  return list;
}

bool InList(int32_t index) { return index >= 0 && index < kxPlayerSkillTable::kSlotCount; }

}  // namespace

kxPlayerSkillTable::kxPlayerSkillTable() = default;

kxPlayerSkillTable::~kxPlayerSkillTable() { Release(); }

const char* kxPlayerSkillTable::GetSlotName(int32_t index) { return InList(index) ? Slots().names[index] : ""; }

uint32_t kxPlayerSkillTable::GetSlotHash(int32_t index) { return InList(index) ? Slots().hashes[index] : 0; }

kxSkillLoader* kxPlayerSkillTable::GetSlot(int32_t index) {
  if (!InList(index)) return nullptr;
  if (slots_[index] == nullptr) slots_[index] = kxNew<kxSkillLoader>();
  return slots_[index];
}

bool kxPlayerSkillTable::IsSlotLoaded(int32_t index) const {
  return InList(index) && slots_[index] != nullptr && slots_[index]->GetCount() > 0;
}

void kxPlayerSkillTable::Release() {
  for (kxSkillLoader*& slot : slots_) {
    if (slot == nullptr) continue;
    slot->Unload();
    kxDelete(slot);
    slot = nullptr;
  }
  named_.clear();
}

// ---- The fighter's operations on its table ----

int32_t kxPlayer::FindNameIndex(const char* name) {
  if (name == nullptr) return -1;
  const uint32_t hash = NameCrc32String(name);
  const SlotList& list = Slots();
  for (int32_t i = 0; i < kxPlayerSkillTable::kSlotCount; ++i)
    if (list.hashes[i] == hash) return i;
  return -1;
}

int32_t kxPlayer::RegisterNamedSkill(kxPlayerSkillTable& table, int32_t index, const char* path,
                                     const char* skillName) {
  kxSkillLoader* slot = table.GetSlot(index);
  if (slot == nullptr || path == nullptr || !slot->Load(path)) return 1;
  const kxSkillManager* manager = GetGameSkillManager();
  const int32_t skillId = manager != nullptr && skillName != nullptr ? manager->FindByName(skillName) : -1;
  if (skillId == -1) return 2;
  const auto inserted =
      table.GetMap().emplace(kxPlayerSkillTable::GetSlotHash(index), kxPlayerSkillTable::Named{skillId, index});
  return inserted.second ? 0 : 2;
}

int32_t kxPlayer::LookupNamedId(const kxPlayerSkillTable& table, int32_t index) {
  if (!InList(index)) return -1;
  const auto it = table.GetMap().find(kxPlayerSkillTable::GetSlotHash(index));
  return it != table.GetMap().end() ? it->second.skillId : -1;
}

void kxPlayer::ClearNamedSkills(kxPlayerSkillTable& table) { table.GetMap().clear(); }

void kxPlayer::ReleaseNamedSkills(kxPlayerSkillTable& table) { table.Release(); }
