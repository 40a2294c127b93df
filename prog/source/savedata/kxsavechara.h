#pragma once
// The character records' tests on a given save record and the restores of
// single sound-effect fields used by the customisation screens. Entry n
// (0-3) of the first group takes the editor's default 1 - (n & 1) of the
// character, the second group its default 2.

#include <cstdint>

#include "savedata/kxsavecollection.h"

class kxSaveData;

// The character's state word is obtained (and new), its row is present and,
// for the first arrival range, released in this data version; false for a
// character without a slot or without a record.
bool IsCharaRecordObtained(const kxSaveData* record, int32_t charaId);
bool IsCharaRecordObtainedAndNew(const kxSaveData* record, int32_t charaId);

// The scale range of a placed effect.
float ClampEffectScale(float scale);

// First group.
void ResetEffectByte0(kxSaveCharaRecord* record, int32_t n);
void ResetEffectByte1(kxSaveCharaRecord* record, int32_t n);
void ResetEffectId(kxSaveCharaRecord* record, int32_t n);
void ResetEffectPosition(kxSaveCharaRecord* record, int32_t charaId, int32_t n);
void ResetEffectAngle(kxSaveCharaRecord* record, int32_t charaId, int32_t n);
void ResetEffectScale(kxSaveCharaRecord* record, int32_t charaId, int32_t n);
void ResetEffectPosition(kxSaveEffectEntry* entry, int32_t charaId, int32_t n);
void ResetEffectAngle(kxSaveEffectEntry* entry, int32_t charaId, int32_t n);
void ResetEffectScale(kxSaveEffectEntry* entry, int32_t charaId, int32_t n);
// Second group.
void ClearEffectByte0(kxSaveCharaRecord* record, int32_t n);
void ClearEffectByte1(kxSaveCharaRecord* record, int32_t n);
void ResetEffectId2(kxSaveCharaRecord* record, int32_t n);
void ResetEffectPosition2(kxSaveCharaRecord* record, int32_t charaId, int32_t n);
void ResetEffectAngle2(kxSaveCharaRecord* record, int32_t charaId, int32_t n);
void ResetEffectScale2(kxSaveCharaRecord* record, int32_t charaId, int32_t n);
void ResetEffectPosition2(kxSaveEffectEntry* entry, int32_t charaId);
void ResetEffectAngle2(kxSaveEffectEntry* entry, int32_t charaId);
void ResetEffectScale2(kxSaveEffectEntry* entry, int32_t charaId);
