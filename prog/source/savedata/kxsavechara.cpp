// Character records: unlocking with its cascade into everything that belongs
// to the character, the seeding of the sound-effect placements from the
// editor's defaults, and the character steps of reset, upgrade and the
// content check.
#include "savedata/kxsavechara.h"

#include <algorithm>
#include <cfloat>

#include "database/kxplayerparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"

namespace {

constexpr int16_t kCharaPoseEffectId = 9;
constexpr int16_t kCharaWinEffectId = 59;

bool IsCharaArrivalKind(int32_t kind) { return (kind >= 10000 && kind <= 10013) || (kind >= 20000 && kind <= 20010); }

// Rows of kinds 5 and 6 are not the character's own unlockables.
bool IsCharaCascadeRow(const kxSaveContentRow& row, int32_t charaId) {
  return row.charaId == charaId && row.kind != 5 && row.kind != 6;
}

// Steps 2-6 of the cascade on one entry: withhold (1), restore (2) or grant
// the row's initial state to an entry neither obtained nor listed (0).
void CascadeCharaEntry(kxSaveItemEntry* entry, int32_t mode, bool charaObtained, uint32_t initialState) {
  if (entry == nullptr) return;
  uint32_t& s = entry->state;
  if (mode == 1) {
    if (IsItemObtained(s)) s |= kItemWithheld;
  } else if (mode == 2) {
    s &= ~kItemBlockedMask;
  } else if (charaObtained && !IsItemObtained(s) && !IsItemListed(s)) {
    s = MergeItemState(s, initialState);
  }
}

void CascadeCharaTable(const kxSaveContentTable& rows, int32_t charaId, int32_t mode, bool charaObtained,
                       kxSaveItemEntry* (*entryOf)(kxSaveData&, int32_t), kxSaveData& record) {
  for (const kxSaveContentRow& row : rows.rows)
    if (IsCharaCascadeRow(row, charaId))
      CascadeCharaEntry(entryOf(record, row.saveIndex), mode, charaObtained, row.initialState);
}

void CascadeCharaOutfits(kxSaveCharaRecord& chara, int32_t releaseKind, int32_t mode, bool charaObtained) {
  uint32_t* own[2] = {&chara.outfits[0][0], &chara.outfits[0][1]};
  if (mode == 1) {
    for (uint32_t* s : own)
      if (IsItemObtained(*s)) *s |= kItemWithheld;
    return;
  }
  if (mode == 2)
    for (uint32_t* s : own) *s &= ~kItemBlockedMask;
  if (!charaObtained) return;
  if (releaseKind == 0 || releaseKind == 1) {
    for (uint32_t* s : own) *s = (*s & ~kItemHaveMask) | kItemObtainedSeen;
  } else if (IsCharaArrivalKind(releaseKind) && !IsItemObtained(*own[0])) {
    for (uint32_t* s : own) *s = (*s & ~kItemHaveMask) | kItemObtainedNew;
  }
}

// Default k of a character's placements (from the customisation default
// table once the game installs it); false when there is none.
bool CharaEffectDefault(int32_t charaId, int32_t k, kxSaveEffectDefault* out) {
  return FindSaveEffectDefault(charaId, k, out);
}

kxSaveEffectEntry* CharaEffectEntry(kxSaveCharaRecord* record, int32_t n, bool second) {
  if (record == nullptr || n < 0 || n >= 4) return nullptr;
  return second ? &record->effects2[n] : &record->effects[n];
}

}  // namespace

float ClampEffectScale(float scale) { return std::clamp(scale, 0.000001f, FLT_MAX); }

void kxSaveData::UnlockCharacter(uint32_t* stateWord, int32_t charaId, uint32_t state, kxSaveData* record) {
  if (stateWord == nullptr) return;
  const bool was = IsItemObtained(*stateWord);
  *stateWord = MergeItemState(*stateWord, state);
  if (record == nullptr) return;
  const bool obtained = IsItemObtained(*stateWord);
  kxSaveCharaRecord* chara = record->GetCharacterRecord(charaId);
  if (!was && obtained && chara != nullptr) SeedCharaEffects(chara, charaId, record);
  const int32_t mode = (state & kItemWithheld) != 0 ? 1 : (state & kItemClearBlockedCommand) != 0 ? 2 : 0;
  const kxPlayerParamRow* row = GetDuelPlayerParam(charaId);
  if (chara != nullptr && row != nullptr) CascadeCharaOutfits(*chara, row->availability, mode, obtained);

  const kxSaveContentTables& tables = GetSaveContentTables();
  CascadeCharaTable(
      tables.galleryArt, charaId, mode, obtained,
      [](kxSaveData& r, int32_t i) { return r.collection.GetGalleryArtEntry(i); }, *record);
  // Costume entry n belongs to the character's n-th costume row; a
  // character has 32 entries, rows past them have none.
  int32_t n = 0;
  for (const kxSaveContentRow& costume : tables.costumes.rows) {
    if (costume.charaId != charaId) continue;
    const int32_t number = n++;
    if (costume.kind == 5 || costume.kind == 6) continue;
    CascadeCharaEntry(record->collection.GetCostumeEntry(charaId, number), mode, obtained, costume.initialState);
  }
  for (const kxSaveContentRow& title : GetSaveTitleRows()) {
    if (!IsCharaCascadeRow(title, charaId)) continue;
    kxSaveItemEntry* entry = record->profile.GetTitleEntry(title.saveIndex);
    if (entry == nullptr) continue;
    if (mode == 1)
      entry->state = MergeItemState(entry->state, kItemWithheld);
    else if (mode == 2)
      entry->state = MergeItemState(entry->state, kItemClearBlockedCommand);
    else
      CascadeCharaEntry(entry, mode, obtained, title.initialState);
  }
  CascadeCharaTable(
      tables.music, charaId, mode, obtained, [](kxSaveData& r, int32_t i) { return r.collection.GetMusicEntry(i); },
      *record);
  CascadeCharaTable(
      tables.soundItems, charaId, mode, obtained,
      [](kxSaveData& r, int32_t i) { return r.collection.GetSoundItemEntry(i); }, *record);
  for (const kxSaveContentRow& card : GetSaveCardRows()) {
    if (card.charaId != charaId || (card.kind != 5 && card.kind != 6) || !IsCharaArrivalKind(card.releaseKind))
      continue;
    if (mode == 1)
      record->ChangeCardCount(card.saveIndex, -99);
    else if (mode == 2)
      record->ChangeCardCount(card.saveIndex, 1);
    else if (obtained && !record->IsCardObtained(card.saveIndex))
      record->ChangeCardCount(card.saveIndex, 1);
  }
}

void kxSaveData::SeedCharaEffects(kxSaveCharaRecord* chara, int32_t charaId, kxSaveData* /*record*/) {
  if (chara == nullptr) return;
  kxSaveEffectDefault defaults[3];
  const kxSaveEffectDefault* d[3];
  for (int32_t k = 0; k < 3; ++k) {
    if (!CharaEffectDefault(charaId, k, &defaults[k])) return;
    d[k] = &defaults[k];
  }
  for (int32_t n = 0; n < 4; ++n) {
    kxSaveEffectEntry& win = chara->effects2[n];
    win.effectId = kCharaWinEffectId;
    win.position[0] = d[2]->position[0];
    win.position[1] = d[2]->position[1];
    win.angle = d[2]->angle;
    win.byte0 = 0;
    win.byte1 = 0;
    win.scale = ClampEffectScale(d[2]->scale);
    const kxSaveEffectDefault& pose = *d[n & 1];
    kxSaveEffectEntry& entry = chara->effects[n];
    entry.effectId = kCharaPoseEffectId;
    entry.position[0] = pose.position[0];
    entry.position[1] = pose.position[1];
    entry.angle = pose.angle;
    entry.scale = ClampEffectScale(pose.scale);
    const uint8_t value = static_cast<uint8_t>(std::clamp(pose.byteValue, 0, 127));
    entry.byte0 = value;
    entry.byte1 = value;
  }
}

void kxSaveData::ResetCharacters() {
  for (int32_t slot = 0; slot < kxSaveCollection::kCharaSlots; ++slot) {
    kxSaveCharaRecord& chara = collection.charas[slot];
    chara.Reset();
    const int32_t id = GetCharaIdOfSlot(slot);
    const kxPlayerParamRow* row = id >= 0 ? GetDuelPlayerParam(id) : nullptr;
    if (row == nullptr) continue;
    if (row->availability == 1) UnlockCharacter(&chara.state, id, kItemObtainedSeen, this);
    SeedCharaEffects(&chara, id, this);
  }
}

bool kxSaveData::ValidateCharacters() {
  bool unlocked = false;
  for (int32_t slot = 0; slot < kxSaveCollection::kCharaSlots; ++slot) {
    const int32_t id = GetCharaIdOfSlot(slot);
    const kxPlayerParamRow* row = id >= 0 ? GetDuelPlayerParam(id) : nullptr;
    kxSaveCharaRecord& chara = collection.charas[slot];
    if (row == nullptr || row->availability != 1 || IsItemObtained(chara.state)) continue;
    UnlockCharacter(&chara.state, id, kItemObtainedNew, this);
    SeedCharaEffects(&chara, id, this);
    unlocked = true;
  }
  return unlocked;
}

void kxSaveData::CheckCharacterContent() {
  for (int32_t slot = 0; slot < kxSaveCollection::kCharaSlots; ++slot) {
    const int32_t id = GetCharaIdOfSlot(slot);
    const kxPlayerParamRow* row = id >= 0 ? GetDuelPlayerParam(id) : nullptr;
    if (row == nullptr || !IsCharaArrivalKind(row->availability)) continue;
    uint32_t& s = collection.charas[slot].state;
    if ((s & kItemBlockedMask) != 0) UnlockCharacter(&s, id, kItemClearBlockedCommand, this);
    if (IsItemObtainedOrListed(s)) {
      if ((s & kItemListedMask) != 0) UnlockCharacter(&s, id, kItemObtainedNew, this);
    } else {
      if (IsItemUntouched(s)) UnlockCharacter(&s, id, kItemNotice, this);
      UnlockCharacter(&s, id, kItemObtainedNew, this);
    }
  }
}

bool IsCharaRecordObtained(const kxSaveData* record, int32_t charaId) {
  return record != nullptr && record->collection.IsCharaObtained(charaId);
}

bool IsCharaRecordObtainedAndNew(const kxSaveData* record, int32_t charaId) {
  return record != nullptr && record->collection.IsCharaObtainedAndNew(charaId);
}

kxSaveCharaRecord::MedalSets kxSaveCharaRecord::GetMedalSets() const {
  MedalSets sets{};
  for (int32_t n = 0; n < 4; ++n) {
    sets.pose[n][0] = static_cast<int8_t>(effects[n].byte0);
    sets.pose[n][1] = static_cast<int8_t>(effects[n].byte1);
    sets.pose[n][2] = static_cast<int8_t>(effects[n].effectId);
    sets.win[n][0] = static_cast<int8_t>(effects2[n].byte0);
    sets.win[n][1] = static_cast<int8_t>(effects2[n].byte1);
    sets.win[n][2] = static_cast<int8_t>(effects2[n].effectId);
  }
  return sets;
}

void ResetEffectByte0(kxSaveCharaRecord* record, int32_t n) {
  if (kxSaveEffectEntry* e = CharaEffectEntry(record, n, false)) e->byte0 = static_cast<uint8_t>(n & 1);
}
void ResetEffectByte1(kxSaveCharaRecord* record, int32_t n) {
  if (kxSaveEffectEntry* e = CharaEffectEntry(record, n, false)) e->byte1 = static_cast<uint8_t>(n & 1);
}
void ResetEffectId(kxSaveCharaRecord* record, int32_t n) {
  if (kxSaveEffectEntry* e = CharaEffectEntry(record, n, false)) e->effectId = kCharaPoseEffectId;
}
void ResetEffectPosition(kxSaveEffectEntry* entry, int32_t charaId, int32_t n) {
  kxSaveEffectDefault found;
  const kxSaveEffectDefault* d = CharaEffectDefault(charaId, 1 - (n & 1), &found) ? &found : nullptr;
  if (entry == nullptr || d == nullptr) return;
  entry->position[0] = d->position[0];
  entry->position[1] = d->position[1];
}
void ResetEffectAngle(kxSaveEffectEntry* entry, int32_t charaId, int32_t n) {
  kxSaveEffectDefault found;
  const kxSaveEffectDefault* d = CharaEffectDefault(charaId, 1 - (n & 1), &found) ? &found : nullptr;
  if (entry == nullptr || d == nullptr) return;
  entry->angle = entry->effectId == kCharaPoseEffectId ? d->angle : 0.0f;
}
void ResetEffectScale(kxSaveEffectEntry* entry, int32_t charaId, int32_t n) {
  kxSaveEffectDefault found;
  const kxSaveEffectDefault* d = CharaEffectDefault(charaId, 1 - (n & 1), &found) ? &found : nullptr;
  if (entry == nullptr || d == nullptr) return;
  entry->scale = ClampEffectScale(entry->effectId == kCharaPoseEffectId ? d->scale : 1.0f);
}
void ResetEffectPosition(kxSaveCharaRecord* record, int32_t charaId, int32_t n) {
  ResetEffectPosition(CharaEffectEntry(record, n, false), charaId, n);
}
void ResetEffectAngle(kxSaveCharaRecord* record, int32_t charaId, int32_t n) {
  ResetEffectAngle(CharaEffectEntry(record, n, false), charaId, n);
}
void ResetEffectScale(kxSaveCharaRecord* record, int32_t charaId, int32_t n) {
  ResetEffectScale(CharaEffectEntry(record, n, false), charaId, n);
}

void ClearEffectByte0(kxSaveCharaRecord* record, int32_t n) {
  if (kxSaveEffectEntry* e = CharaEffectEntry(record, n, true)) e->byte0 = 0;
}
void ClearEffectByte1(kxSaveCharaRecord* record, int32_t n) {
  if (kxSaveEffectEntry* e = CharaEffectEntry(record, n, true)) e->byte1 = 0;
}
void ResetEffectId2(kxSaveCharaRecord* record, int32_t n) {
  if (kxSaveEffectEntry* e = CharaEffectEntry(record, n, true)) e->effectId = kCharaWinEffectId;
}
void ResetEffectPosition2(kxSaveEffectEntry* entry, int32_t charaId) {
  kxSaveEffectDefault found;
  const kxSaveEffectDefault* d = CharaEffectDefault(charaId, 2, &found) ? &found : nullptr;
  if (entry == nullptr || d == nullptr) return;
  entry->position[0] = d->position[0];
  entry->position[1] = d->position[1];
}
void ResetEffectAngle2(kxSaveEffectEntry* entry, int32_t charaId) {
  kxSaveEffectDefault found;
  const kxSaveEffectDefault* d = CharaEffectDefault(charaId, 2, &found) ? &found : nullptr;
  if (entry == nullptr || d == nullptr) return;
  entry->angle = entry->effectId == kCharaWinEffectId ? d->angle : 0.0f;
}
void ResetEffectScale2(kxSaveEffectEntry* entry, int32_t charaId) {
  kxSaveEffectDefault found;
  const kxSaveEffectDefault* d = CharaEffectDefault(charaId, 2, &found) ? &found : nullptr;
  if (entry == nullptr || d == nullptr) return;
  entry->scale = ClampEffectScale(entry->effectId == kCharaWinEffectId ? d->scale : 1.0f);
}
void ResetEffectPosition2(kxSaveCharaRecord* record, int32_t charaId, int32_t n) {
  ResetEffectPosition2(CharaEffectEntry(record, n, true), charaId);
}
void ResetEffectAngle2(kxSaveCharaRecord* record, int32_t charaId, int32_t n) {
  ResetEffectAngle2(CharaEffectEntry(record, n, true), charaId);
}
void ResetEffectScale2(kxSaveCharaRecord* record, int32_t charaId, int32_t n) {
  ResetEffectScale2(CharaEffectEntry(record, n, true), charaId);
}
