#include "mode/customize/kxcustomizeslots.h"

#include <algorithm>
#include <cstring>

#include "mode/customize/kxcustomizedefaultparam.h"
#include "savedata/kxsavechara.h"
#include "savedata/kxsavedata.h"

namespace {

constexpr float kFreePosition[2] = {640.0f, 360.0f};

uint8_t ClampByte(int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 127)); }

int16_t ClampEffect(int32_t value) {
  return static_cast<int16_t>(std::clamp(value, 0, kxCustomizeWorkingCopy::kMaxEffect));
}

void CopyPlacement(kxCustomizeSlot* to, const kxCustomizeSlot& from) {
  to->position[0] = from.position[0];
  to->position[1] = from.position[1];
  to->angle = from.angle;
  to->scale = ClampEffectScale(from.scale);
}

}  // namespace

void kxCustomizePreviewEdit::Clear() {
  std::memset(&slot, 0, sizeof slot);
  slot.scale = 1.0f;
  chara = 0;
  isTaunt = -1;
  slotIndex = -1;
}

bool kxCustomizePreviewEdit::Holds(int32_t charaId, bool taunt, int32_t index, int32_t effectId) const {
  return chara == charaId && isTaunt == (taunt ? 1 : 0) && slotIndex == index && slot.effectId == effectId;
}

kxCustomizeWorkingCopy::kxCustomizeWorkingCopy() : records_(new kxSaveCharaRecord[kRecords]) {
  for (int32_t i = 0; i < kRecords; ++i) records_[i].Reset();
}

void kxCustomizeWorkingCopy::Load(const kxSaveData* save) {
  for (int32_t i = 0; i < kRecords; ++i) records_[i].Reset();
  if (save == nullptr) return;
  for (int32_t id = 0; id < kRecords; ++id) {
    const int32_t index = GetCharaSlot(id);
    const kxSaveCharaRecord* from = save->GetCharacterRecord(id);
    if (index >= 0 && from != nullptr) records_[index] = *from;
  }
}

kxSaveCharaRecord* kxCustomizeWorkingCopy::GetRecord(int32_t charaId) {
  const int32_t index = GetCharaSlot(charaId);
  return index >= 0 ? &records_[index] : nullptr;
}

const kxSaveCharaRecord* kxCustomizeWorkingCopy::GetRecord(int32_t charaId) const {
  const int32_t index = GetCharaSlot(charaId);
  return index >= 0 ? &records_[index] : nullptr;
}

kxCustomizeSlot* kxCustomizeWorkingCopy::GetSlot(int32_t charaId, bool taunt, int32_t index) {
  kxSaveCharaRecord* record = GetRecord(charaId);
  if (record == nullptr || index < 0 || index >= kSlots) return nullptr;
  return taunt ? &record->effects[index] : &record->effects2[index];
}

int32_t kxCustomizeWorkingCopy::GetPose(int32_t charaId, bool taunt, int32_t index) const {
  const kxCustomizeSlot* s = const_cast<kxCustomizeWorkingCopy*>(this)->GetSlot(charaId, taunt, index);
  return s != nullptr ? s->byte0 : 0;
}

int32_t kxCustomizeWorkingCopy::GetLine(int32_t charaId, bool taunt, int32_t index) const {
  const kxCustomizeSlot* s = const_cast<kxCustomizeWorkingCopy*>(this)->GetSlot(charaId, taunt, index);
  return s != nullptr ? s->byte1 : 0;
}

int32_t kxCustomizeWorkingCopy::GetSoundEffect(int32_t charaId, bool taunt, int32_t index) const {
  const kxCustomizeSlot* s = const_cast<kxCustomizeWorkingCopy*>(this)->GetSlot(charaId, taunt, index);
  return s != nullptr ? static_cast<uint16_t>(s->effectId) : 0;
}

void kxCustomizeWorkingCopy::SetPose(int32_t charaId, bool taunt, int32_t index, int32_t pose) {
  if (kxCustomizeSlot* s = GetSlot(charaId, taunt, index)) s->byte0 = ClampByte(pose);
}

void kxCustomizeWorkingCopy::SetLine(int32_t charaId, bool taunt, int32_t index, int32_t line) {
  if (kxCustomizeSlot* s = GetSlot(charaId, taunt, index)) s->byte1 = ClampByte(line);
}

void kxCustomizeWorkingCopy::SetSoundEffect(int32_t charaId, bool taunt, int32_t index, int32_t effectId) {
  if (kxCustomizeSlot* s = GetSlot(charaId, taunt, index)) s->effectId = ClampEffect(effectId);
}

void kxCustomizeWorkingCopy::ApplyDefaultPlacement(kxCustomizeSlot* slot, int32_t charaId, bool taunt, int32_t index,
                                                   int32_t effectId) {
  if (slot == nullptr) return;
  slot->position[0] = kFreePosition[0];
  slot->position[1] = kFreePosition[1];
  slot->angle = 0.0f;
  slot->scale = 1.0f;
  int32_t variant = -1;
  if (taunt && effectId == kTauntEffect) variant = (index & 1) == 0 ? 1 : 0;
  if (!taunt && effectId == kVictoryEffect) variant = 2;
  if (variant < 0) return;
  const kxCustomizeDefaultEntry* d = kxCustomizeDefaultFind(charaId, variant);
  if (d == nullptr) return;
  slot->position[0] = d->position[0];
  slot->position[1] = d->position[1];
  // The entry's word holds the rotation in degrees as a float.
  std::memcpy(&slot->angle, &d->value, sizeof slot->angle);
  slot->scale = ClampEffectScale(d->scale);
}

void kxCustomizeWorkingCopy::ResetSlot(int32_t charaId, bool taunt, int32_t index) {
  kxCustomizeSlot* s = GetSlot(charaId, taunt, index);
  if (s == nullptr) return;
  const uint8_t value = taunt ? static_cast<uint8_t>(index & 1) : 0;
  s->byte0 = value;
  s->byte1 = value;
  s->effectId = static_cast<int16_t>(taunt ? kTauntEffect : kVictoryEffect);
  ApplyDefaultPlacement(s, charaId, taunt, index, s->effectId);
}

void kxCustomizeWorkingCopy::ResetLine(int32_t charaId, bool taunt, int32_t index) {
  if (kxCustomizeSlot* s = GetSlot(charaId, taunt, index)) s->byte1 = taunt ? static_cast<uint8_t>(index & 1) : 0;
}

void kxCustomizeWorkingCopy::ResetPose(int32_t charaId, bool taunt, int32_t index) {
  if (kxCustomizeSlot* s = GetSlot(charaId, taunt, index)) s->byte0 = taunt ? static_cast<uint8_t>(index & 1) : 0;
}

void kxCustomizeWorkingCopy::ResetSoundEffect(int32_t charaId, bool taunt, int32_t index) {
  if (kxCustomizeSlot* s = GetSlot(charaId, taunt, index))
    s->effectId = static_cast<int16_t>(taunt ? kTauntEffect : kVictoryEffect);
}

void kxCustomizeWorkingCopy::ChooseLine(int32_t charaId, bool taunt, int32_t index, int32_t id) {
  SetLine(charaId, taunt, index, id);
}

void kxCustomizeWorkingCopy::ChoosePose(int32_t charaId, bool taunt, int32_t index, int32_t id) {
  SetPose(charaId, taunt, index, id);
}

void kxCustomizeWorkingCopy::ChooseSoundEffect(int32_t charaId, bool taunt, int32_t index, int32_t id,
                                               kxCustomizePreviewEdit* preview) {
  kxCustomizeSlot* s = GetSlot(charaId, taunt, index);
  if (s == nullptr) return;
  const int16_t effect = ClampEffect(id);
  if (s->effectId == effect) return;
  s->effectId = effect;
  if (preview != nullptr && preview->Holds(charaId, taunt, index, effect)) {
    CopyPlacement(s, preview->slot);
    preview->Clear();
    return;
  }
  ApplyDefaultPlacement(s, charaId, taunt, index, effect);
}

void kxCustomizeWorkingCopy::CommitPreviewEdit(int32_t charaId, kxCustomizePreviewEdit* preview, bool waitingForItem) {
  if (preview == nullptr) return;
  if (waitingForItem) return;
  if (preview->isTaunt >= 0) {
    if (kxCustomizeSlot* s = GetSlot(charaId, preview->isTaunt == 1, preview->slotIndex))
      CopyPlacement(s, preview->slot);
  }
  preview->Clear();
}

bool kxCustomizeWorkingCopy::IsModified(const kxSaveData* save) const {
  if (save == nullptr) return false;
  for (int32_t id = 0; id < kRecords; ++id) {
    const kxSaveCharaRecord* saved = save->GetCharacterRecord(id);
    const kxSaveCharaRecord* working = GetRecord(id);
    if (saved != nullptr && working != nullptr && std::memcmp(saved, working, sizeof *saved) != 0) return true;
  }
  return false;
}

void kxCustomizeWorkingCopy::WriteBack(kxSaveData* save) const {
  if (save == nullptr) return;
  kxCustomizeClearReports();
  for (int32_t id = 0; id < kRecords; ++id) {
    kxSaveCharaRecord* saved = save->GetCharacterRecord(id);
    const kxSaveCharaRecord* working = GetRecord(id);
    if (saved == nullptr || working == nullptr || std::memcmp(saved, working, sizeof *saved) == 0) continue;
    *saved = *working;
    kxCustomizeAddReport(id);
  }
  kxCustomizeSendReports();
}
