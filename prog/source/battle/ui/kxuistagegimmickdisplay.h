#pragma once
// The stage gimmick's banners on the battle HUD: short announcement
// animations of a per-stage layout file ("data/ui/duel/gimmick/" + layout
// name + ".tgbin"), held hidden until a gimmick plays one by its slot
// number. Seventeen stages have a row in the display table (stage, layout
// name, the parts' node suffixes, the part each slot plays); the battle UI
// manager builds the display of the running duel's stage as its child 4,
// and a stage without a row has none. Every static operation does nothing
// (or answers null, -1) without a manager, a duel or a row.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"

class kxUiBattleManager;

class kxUiStageGimmickDisplay : public kxUiBattleObject {
 public:
  static constexpr int32_t kRowCount = 17;
  static constexpr int32_t kMaxParts = 8;
  static constexpr int32_t kMaxSlots = 8;
  static constexpr const char* kFolder = "data/ui/duel/gimmick/";

  // One row of the display table.
  struct Row {
    int32_t stageIndex;  // in the stage index table (kxStageIdOfIndex)
    const char* layout;  // layout name: the file's and the parts' stem
    const char* suffixes[kMaxParts];
    int32_t partCount;
    int32_t slotParts[kMaxSlots];
    int32_t slotCount;
  };
  static const Row& GetRowRecord(int32_t row);

  // The display of a table row (0..16).
  explicit kxUiStageGimmickDisplay(int32_t row);

  // Creates the row's parts hidden under `parent`, keeps its slot table,
  // puts every part in front of the HUD (depth 100, 101 on row 14) and
  // updates once.
  void Build(kxUiObject* parent);
  int32_t GetRow() const { return row_; }
  // The part a slot plays, -1 outside the row's slots.
  int32_t GetSlotPart(int32_t slot) const;

  // The first row of the running duel's stage, -1 when none.
  static int32_t FindStageGimmickRow();
  // The layout file of the running duel's stage, null when it has no row.
  static const char* GetStageGimmickFile();
  // Adds that file to both lists (when it exists); false without a row.
  static bool AddStageGimmickUiFile(kxFileLoadListForUi* uiList, kxFileLoadSet* loadSet);
  // The running duel's stage's display made as the manager's child 4
  // (`manager`, or the running battle's); nothing without a row.
  static void CreateStageGimmickDisplay(kxUiBattleManager* manager = nullptr);
  // Plays slot `slot` of the display (ShowPart); null without a manager or
  // a display, or for a slot the row does not have.
  static kxUiObject* ShowStageGimmickPart(int32_t slot, int32_t frames);

 private:
  int32_t row_;
  char file_[kPathSize] = "";
  char names_[kMaxParts][64] = {};
  kxUiPartDesc parts_[kMaxParts] = {};
  kxUiBattlePartSlot slots_[kMaxSlots] = {};
};
