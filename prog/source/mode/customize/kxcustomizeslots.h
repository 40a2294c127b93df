#pragma once
// The customisation screen's working copy of the 128 character records and
// the edits of their taunt and victory slots: clamped reads and writes,
// resets to the player's defaults, the default placement of a lettering,
// choosing a list item, the placement edited in the preview and the copy
// back into the save record (one customisation report per changed
// character, sent at once).
//
// A slot is the save record's effect entry: byte 0 the pose, byte 1 the
// line, the lettering id, its position, rotation and scale. Taunt slots are
// the first group of a record, victory slots the second.

#include <cstdint>
#include <memory>

#include "savedata/kxsavecollection.h"

class kxSaveData;

// The telemetry's customisation reports (nothing without the telemetry
// manager); defined beside it.
void kxCustomizeClearReports();
void kxCustomizeAddReport(int32_t charaId);
void kxCustomizeSendReports();

using kxCustomizeSlot = kxSaveEffectEntry;

// The slot being placed in the preview scene, with whose slot it is.
struct kxCustomizePreviewEdit {
  kxCustomizeSlot slot{};
  int32_t chara = 0;
  // 1 taunt, 0 victory, -1 none.
  int32_t isTaunt = -1;
  int32_t slotIndex = -1;

  kxCustomizePreviewEdit() { Clear(); }
  // Character 0, kind and slot -1, every byte 0 but scale 1.0.
  void Clear();
  bool Holds(int32_t charaId, bool taunt, int32_t index, int32_t effectId) const;
};

class kxCustomizeWorkingCopy {
 public:
  static constexpr int32_t kRecords = 128;
  static constexpr int32_t kSlots = 4;
  static constexpr int32_t kTauntEffect = 9;
  static constexpr int32_t kVictoryEffect = 59;
  static constexpr int32_t kMaxPose = 127;
  static constexpr int32_t kMaxEffect = 32767;

  kxCustomizeWorkingCopy();

  // Every record in its default state, then each character's record of
  // `save` copied to its record index (null: defaults only).
  void Load(const kxSaveData* save);

  // The character's working record; null without a record index.
  kxSaveCharaRecord* GetRecord(int32_t charaId);
  const kxSaveCharaRecord* GetRecord(int32_t charaId) const;
  kxCustomizeSlot* GetSlot(int32_t charaId, bool taunt, int32_t index);

  // 0 for a character without a record; writes to one are skipped.
  int32_t GetPose(int32_t charaId, bool taunt, int32_t index) const;
  int32_t GetLine(int32_t charaId, bool taunt, int32_t index) const;
  int32_t GetSoundEffect(int32_t charaId, bool taunt, int32_t index) const;
  void SetPose(int32_t charaId, bool taunt, int32_t index, int32_t pose);
  void SetLine(int32_t charaId, bool taunt, int32_t index, int32_t line);
  void SetSoundEffect(int32_t charaId, bool taunt, int32_t index, int32_t effectId);

  // Taunt slot i: line and pose i mod 2, lettering 9; victory: 0, 0, 59;
  // with the default placement of that lettering. The single-field resets
  // leave the rest of the slot, the placement included.
  void ResetSlot(int32_t charaId, bool taunt, int32_t index);
  void ResetLine(int32_t charaId, bool taunt, int32_t index);
  void ResetPose(int32_t charaId, bool taunt, int32_t index);
  void ResetSoundEffect(int32_t charaId, bool taunt, int32_t index);

  // The placement a slot gets with lettering `effectId`: a taunt's 9 from
  // the character's defaults 1 (slots 0 and 2) or 0 (slots 1 and 3), a
  // victory's 59 from defaults 2, anything else (or no defaults row)
  // (640, 360), rotation 0, scale 1.0.
  static void ApplyDefaultPlacement(kxCustomizeSlot* slot, int32_t charaId, bool taunt, int32_t index,
                                    int32_t effectId);

  // A line or pose item writes its field. A lettering item writes nothing
  // when it is the slot's own; otherwise the slot takes the preview's
  // placement when the preview holds this slot with this lettering (the
  // preview then cleared), else the lettering's default placement.
  void ChooseLine(int32_t charaId, bool taunt, int32_t index, int32_t id);
  void ChoosePose(int32_t charaId, bool taunt, int32_t index, int32_t id);
  void ChooseSoundEffect(int32_t charaId, bool taunt, int32_t index, int32_t id, kxCustomizePreviewEdit* preview);

  // The preview's placement written into its slot of `charaId`, then the
  // preview cleared. `waitingForItem`: the lettering list is open on
  // another item than the slot's own, so the edit stays in the preview.
  void CommitPreviewEdit(int32_t charaId, kxCustomizePreviewEdit* preview, bool waitingForItem);

  // Any known character's record differs from the save's.
  bool IsModified(const kxSaveData* save) const;
  // Copies every changed record into `save` with one customisation report
  // each, then sends them.
  void WriteBack(kxSaveData* save) const;

 private:
  std::unique_ptr<kxSaveCharaRecord[]> records_;
};
