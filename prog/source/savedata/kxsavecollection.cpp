#include "savedata/kxsavecollection.h"

#include <cstring>

#include "database/kxdatabasestage.h"
#include "database/kxplayerparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"

namespace {

// The entry of a row's save index in a table of `count` entries, null when
// the index has no entry there.
kxSaveItemEntry* SaveTableEntry(kxSaveItemEntry* table, int32_t count, int32_t index) {
  return index >= 0 && index < count ? &table[index] : nullptr;
}

// Every entry untouched, then the initial state of each index's available
// row merged in.
void SeedSaveItemTable(kxSaveItemEntry* table, int32_t count, const kxSaveContentTable& rows) {
  for (int32_t i = 0; i < count; ++i) {
    table[i].Reset();
    const kxSaveContentRow* row = rows.FindBySaveIndex(i);
    if (row != nullptr && IsSaveContentAvailable(*row))
      table[i].state = MergeItemState(table[i].state, row->initialState);
  }
}

bool ValidateSaveItemTable(kxSaveItemEntry* table, int32_t count, const kxSaveContentTable& rows) {
  bool changed = false;
  for (int32_t i = 0; i < count; ++i) {
    const kxSaveContentRow* row = rows.FindBySaveIndex(i);
    if (row == nullptr || !IsSaveContentAvailable(*row) || !IsItemUntouched(table[i].state)) continue;
    const uint32_t merged = MergeItemState(table[i].state, row->initialState);
    changed |= merged != table[i].state;
    table[i].state = merged;
  }
  return changed;
}

void CheckSaveItemArrivals(kxSaveItemEntry* table, int32_t count, const kxSaveContentTable& rows) {
  for (const kxSaveContentRow& row : rows.rows) {
    if (!IsSaveContentArrival(row)) continue;
    kxSaveItemEntry* entry = SaveTableEntry(table, count, row.saveIndex);
    if (entry == nullptr) continue;
    if (GetGameVersion() >= row.requiredVersion) {
      entry->state &= ~kItemBlockedMask;
      if (IsItemUntouched(entry->state)) entry->state = MergeItemState(entry->state, row.initialState);
    } else if (IsItemObtained(entry->state)) {
      entry->state |= kItemWithheld;
    }
  }
}

bool IsCharaRowReleased(int32_t charaId) {
  const kxPlayerParamRow* row = GetDuelPlayerParam(charaId);
  if (row == nullptr) return false;
  const bool arrival = row->availability >= 10000 && row->availability <= 10013;
  return !arrival || GetGameVersion() >= row->version;
}

}  // namespace

int32_t GetCharaSlot(int32_t charaId) {
  const kxPlayerParamRow* row = GetDuelPlayerParam(charaId);
  if (row == nullptr) return -1;
  const int32_t slot = row->GetCollectionIndex();
  return slot >= 0 && slot < kxSaveCollection::kCharaSlots ? slot : -1;
}

int32_t GetCharaIdOfSlot(int32_t slot) {
  const kxPlayerParam* table = GetPlayerParam();
  if (table == nullptr || slot < 0 || slot >= kxSaveCollection::kCharaSlots) return -1;
  const int32_t id = table->GetIdByListIndexB(slot);
  return id >= 0 && table->GetRowById(id) != nullptr ? id : -1;
}

void kxSaveCharaRecord::Reset() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  state = kItemUntouched;
  for (auto& row : outfits)
    for (uint32_t& s : row) s = kItemUntouched;
  for (uint32_t& s : states4100) s = kItemUntouched;
  for (uint32_t& s : states4228) s = kItemUntouched;
  for (uint32_t& s : states4484) s = kItemUntouched;
  for (uint32_t& s : states4612) s = kItemUntouched;
  for (uint32_t& s : states4868) s = kItemUntouched;
  for (kxSaveEffectEntry& e : effects) e.scale = 1.0f;
  for (kxSaveEffectEntry& e : effects2) e.scale = 1.0f;
}

void kxSaveCollection::Construct() {
  std::memset(static_cast<void*>(this), 0, sizeof *this);
  for (kxSaveCharaRecord& record : charas) record.Reset();
  for (kxSaveItemEntry& e : stages) e.Reset();
  for (kxSaveItemEntry& e : unread730884) e.Reset();
  for (kxSaveItemEntry& e : music) e.Reset();
  for (auto& slot : costumes)
    for (kxSaveItemEntry& e : slot) e.Reset();
  for (kxSaveItemEntry& e : dictionary) e.Reset();
  for (kxSaveItemEntry& e : galleryArt) e.Reset();
  prologue.Reset();
  for (kxSaveItemEntry& e : modes) e.Reset();
  for (kxSaveItemEntry& e : soundItems) e.Reset();
  battleMusicSide = 1;
  std::memset(optionBytes, 1, sizeof optionBytes);
}

void kxSaveCollection::Reset(kxSaveData* record) {
  const kxSaveContentTables& tables = GetSaveContentTables();
  gold = 0;
  SeedSaveItemTable(dictionary, kDictionary, tables.dictionary);
  SeedSaveItemTable(galleryArt, kGalleryArt, tables.galleryArt);
  SeedSaveItemTable(music, kMusic, tables.music);
  battleMusicSide = 1;
  std::memset(optionBytes, 1, sizeof optionBytes);
  for (int32_t slot = 0; slot < kCharaSlots; ++slot) {
    const int32_t id = GetCharaIdOfSlot(slot);
    for (int32_t n = 0; n < kCostumes; ++n) {
      kxSaveItemEntry& entry = costumes[slot][n];
      entry.Reset();
      const kxSaveContentRow* row = id >= 0 ? tables.costumes.FindCharaRow(id, n) : nullptr;
      if (row != nullptr && IsSaveContentAvailable(*row)) entry.state = MergeItemState(entry.state, row->initialState);
    }
  }
  SeedSaveItemTable(soundItems, kSoundItems, tables.soundItems);
  // The characters: the starting ones (release kind 1) are unlocked, with
  // their cascade, and every character's placements are seeded.
  if (record != nullptr && &record->collection == this) {
    record->ResetCharacters();
  } else {
    for (kxSaveCharaRecord& chara : charas) chara.Reset();
  }
  // Stages of kind 1 and 3 are there from the start.
  const kxDatabaseStageRecord* stageRows = kxDatabaseStage::GetRecords();
  for (int32_t i = 0; i < kStages; ++i) {
    stages[i].Reset();
    if (i >= kxDatabaseStage::kRecordCount) continue;
    const int32_t kind = stageRows[i].availability;
    if (kind == 1 || kind == 3) stages[i].state = (stages[i].state & ~kItemHaveMask) | kItemObtainedSeen;
  }
  for (kxSaveItemEntry& e : unread730884) e.Reset();
  prologue.Reset();
  for (kxSaveItemEntry& e : modes) e.Reset();
  bootBonusFlag = 0;
  std::memset(battlePresets, 0, sizeof battlePresets);
  std::memset(&rankMatchPreset, 0, sizeof rankMatchPreset);
  std::memset(reserved1419294, 0, sizeof reserved1419294);
  musicChoice = 0;
  firstBattleFlag = 0;
  std::memset(zero1419400, 0, sizeof zero1419400);
}

kxSaveItemEntry* kxSaveCollection::GetCostumeEntry(int32_t charaId, int32_t n) {
  const int32_t slot = GetCharaSlot(charaId);
  if (slot < 0 || n < 0 || n >= kCostumes) return nullptr;
  return &costumes[slot][n];
}

kxSaveItemEntry* kxSaveCollection::GetMusicEntry(int32_t i) { return SaveTableEntry(music, kMusic, i); }
kxSaveItemEntry* kxSaveCollection::GetDictionaryEntry(int32_t i) { return SaveTableEntry(dictionary, kDictionary, i); }
kxSaveItemEntry* kxSaveCollection::GetGalleryArtEntry(int32_t i) { return SaveTableEntry(galleryArt, kGalleryArt, i); }
kxSaveItemEntry* kxSaveCollection::GetSoundItemEntry(int32_t i) { return SaveTableEntry(soundItems, kSoundItems, i); }
kxSaveItemEntry* kxSaveCollection::GetPrologueEntry(int32_t i) {
  if (i == 0) return &prologue;
  return SaveTableEntry(modes, kModes, i - 1);
}
kxSaveItemEntry* kxSaveCollection::GetModeEntry(int32_t i) { return SaveTableEntry(modes, kModes, i); }
kxSaveBattlePreset* kxSaveCollection::GetBattlePreset(int32_t i) {
  return i >= 0 && i < kBattlePresets ? &battlePresets[i] : nullptr;
}

kxSaveItemEntry* kxSaveCollection::FindCostumeEntry(const char* name) {
  const kxSaveContentTable& rows = GetSaveContentTables().costumes;
  const kxSaveContentRow* row = rows.FindByName(name);
  return row != nullptr ? GetCostumeEntry(row->charaId, rows.CharaRowNumber(row)) : nullptr;
}

bool kxSaveCollection::IsCharaObtained(int32_t charaId) const {
  const int32_t slot = GetCharaSlot(charaId);
  return slot >= 0 && IsCharaRowReleased(charaId) && IsItemObtained(charas[slot].state);
}

bool kxSaveCollection::IsCharaObtainedAndNew(int32_t charaId) const {
  const int32_t slot = GetCharaSlot(charaId);
  return slot >= 0 && IsCharaRowReleased(charaId) && IsItemObtainedAndNew(charas[slot].state);
}

bool kxSaveCollection::IsAnyDictionaryEntryNew() const {
  const kxSaveContentTable& rows = GetSaveContentTables().dictionary;
  for (int32_t i = 0; i < kDictionary; ++i) {
    const kxSaveContentRow* row = rows.FindBySaveIndex(i);
    if (row != nullptr && IsSaveContentAvailable(*row) && IsItemObtainedAndNew(dictionary[i].state)) return true;
  }
  return false;
}

bool kxSaveCollection::ValidateCostumes() {
  const kxSaveContentTable& rows = GetSaveContentTables().costumes;
  for (int32_t slot = 0; slot < kCharaSlots; ++slot) {
    const int32_t id = GetCharaIdOfSlot(slot);
    if (id < 0) continue;
    for (int32_t n = 0; n < kCostumes; ++n) {
      const kxSaveContentRow* row = rows.FindCharaRow(id, n);
      // Here a row of release kind 3 counts as released.
      if (row == nullptr || row->releaseKind < 0 || row->releaseKind == 2 || GetGameVersion() < row->requiredVersion)
        continue;
      kxSaveItemEntry& entry = costumes[slot][n];
      if (IsItemUntouched(entry.state)) entry.state = MergeItemState(entry.state, row->initialState);
    }
  }
  return false;
}

bool kxSaveCollection::ValidateSoundItems() {
  return ValidateSaveItemTable(soundItems, kSoundItems, GetSaveContentTables().soundItems);
}
bool kxSaveCollection::ValidateMusic() { return ValidateSaveItemTable(music, kMusic, GetSaveContentTables().music); }
bool kxSaveCollection::ValidateDictionary() {
  return ValidateSaveItemTable(dictionary, kDictionary, GetSaveContentTables().dictionary);
}
bool kxSaveCollection::ValidateGalleryArt() {
  return ValidateSaveItemTable(galleryArt, kGalleryArt, GetSaveContentTables().galleryArt);
}

void kxSaveCollection::CheckContent() {
  const kxSaveContentTables& tables = GetSaveContentTables();
  CheckSaveItemArrivals(dictionary, kDictionary, tables.dictionary);
  CheckSaveItemArrivals(galleryArt, kGalleryArt, tables.galleryArt);
  CheckSaveItemArrivals(soundItems, kSoundItems, tables.soundItems);
  CheckSaveItemArrivals(music, kMusic, tables.music);
}
