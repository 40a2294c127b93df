#include "battle/ui/kxuistagegimmickdisplay.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "cmn/kxgame.h"
#include "system/stage/kxstageid.h"
#include "ui/kxuiobject.h"

namespace {

using Row = kxUiStageGimmickDisplay::Row;

// Four parts 01_01 .. 01_04, slot k playing part k.
#define QEL_FOUR_PARTS {"01_01", "01_02", "01_03", "01_04"}, 4, {0, 1, 2, 3}, 4

const Row kRows[kxUiStageGimmickDisplay::kRowCount] = {
    {0, "btl_stg_gimmick_1yekcastle", QEL_FOUR_PARTS},
    {1, "btl_stg_gimmick_2morvanto", {"01_01b", "01_02b", "01_03b", "01_04"}, 4, {0, 1, 2, 3}, 4},
    {2,
     "btl_stg_gimmick_3yekcastle",
     {"01_01a", "01_02a", "01_03a", "01_04", "01_01b", "01_02b", "01_03b"},
     7,
     {0, 1, 2, 3, 4, 5, 6, 3},
     8},
    {3, "btl_stg_gimmick_3zembu", QEL_FOUR_PARTS},
    {4, "btl_stg_gimmick_4zeq", QEL_FOUR_PARTS},
    {5, "btl_stg_gimmick_4velu", QEL_FOUR_PARTS},
    {6,
     "btl_stg_gimmick_5tavelora",
     {"01_01a", "01_02a", "01_03", "01_04", "01_01b", "01_02b"},
     6,
     {0, 1, 2, 3, 4, 5, 2, 3},
     8},
    {7,
     "btl_stg_gimmick_5tebu",
     {"01_01a", "01_02a", "01_03", "01_04a", "01_01b", "01_02b", "01_04b"},
     7,
     {0, 1, 2, 3, 4, 5, 2, 6},
     8},
    {8, "btl_stg_gimmick_6qwst", QEL_FOUR_PARTS},
    {9, "btl_stg_gimmick_6vux", QEL_FOUR_PARTS},
    {10, "btl_stg_gimmick_7zub", QEL_FOUR_PARTS},
    {11, "btl_stg_gimmick_8qix", QEL_FOUR_PARTS},
    {13, "btl_stg_gimmick_4pumumek", QEL_FOUR_PARTS},
    {16, "btl_stg_gimmick_7temby", QEL_FOUR_PARTS},
    {14, "btl_stg_gimmick_5morvanto", QEL_FOUR_PARTS},
    {15, "btl_stg_gimmick_6dravoni", QEL_FOUR_PARTS},
    {12, "btl_stg_gimmick_3muntesk", QEL_FOUR_PARTS},
};

#undef QEL_FOUR_PARTS

// The row whose display stands one step further in front.
constexpr int32_t kDeeperRow = 14;

void MakeFile(char* out, int32_t row) {
  std::snprintf(out, kxUiBattleObject::kPathSize, "%s%s.tgbin", kxUiStageGimmickDisplay::kFolder, kRows[row].layout);
}

}  // namespace

const kxUiStageGimmickDisplay::Row& kxUiStageGimmickDisplay::GetRowRecord(int32_t row) {
  return kRows[row < 0 || row >= kRowCount ? 0 : row];
}

kxUiStageGimmickDisplay::kxUiStageGimmickDisplay(int32_t row) : row_(row < 0 || row >= kRowCount ? 0 : row) {
  const Row& r = kRows[row_];
  MakeFile(file_, row_);
  for (int32_t i = 0; i < r.partCount; ++i) {
    std::snprintf(names_[i], sizeof names_[i], "%s%s", r.layout, r.suffixes[i]);
    // Held, hidden, the time left alone.
    parts_[i] = kxUiPartDesc{file_, names_[i], nullptr, kxUiPartDesc::kAnm,     kxUiPartDesc::kNoParent,
                             0,     1,         0,       kxUiPartDesc::kKeepTime};
  }
  // Each slot plays its part once from its start to its end, then leaves it
  // hidden; no sound.
  for (int32_t s = 0; s < r.slotCount; ++s) slots_[s] = kxUiBattlePartSlot{r.slotParts[s], 0, 0, -1, 0, -1, -1};
}

void kxUiStageGimmickDisplay::Build(kxUiObject* parent) {
  const Row& r = kRows[row_];
  CreateParts(parts_, r.partCount, parent, 0, nullptr);
  AllocSlots(slots_, r.slotCount);
  const zokxVector3 depth(0.0f, 0.0f, row_ == kDeeperRow ? GetDefaultDepth() + 1.0f : GetDefaultDepth());
  for (int32_t i = 0; i < r.partCount; ++i)
    if (kxUiObject* part = GetPart(i)) part->SetOffset(&depth);
  UpdateAll(1);
}

int32_t kxUiStageGimmickDisplay::GetSlotPart(int32_t slot) const {
  const Row& r = kRows[row_];
  return slot >= 0 && slot < r.slotCount ? r.slotParts[slot] : -1;
}

int32_t kxUiStageGimmickDisplay::FindStageGimmickRow() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return -1;
  const uint32_t stage = static_cast<uint32_t>(duel->GetDuelParam().GetStageId());
  for (int32_t row = 0; row < kRowCount; ++row)
    if (kxStageIdOfIndex(kRows[row].stageIndex) == stage) return row;
  return -1;
}

const char* kxUiStageGimmickDisplay::GetStageGimmickFile() {
  static char file[kPathSize];
  const int32_t row = FindStageGimmickRow();
  if (row < 0) return nullptr;
  MakeFile(file, row);
  return file;
}

bool kxUiStageGimmickDisplay::AddStageGimmickUiFile(kxFileLoadListForUi* uiList, kxFileLoadSet* loadSet) {
  const char* file = GetStageGimmickFile();
  return file != nullptr && AddIfExists(uiList, loadSet, file);
}

void kxUiStageGimmickDisplay::CreateStageGimmickDisplay(kxUiBattleManager* manager) {
  const int32_t row = FindStageGimmickRow();
  if (row >= 0) kxUiBattleManager::AddStageGimmickDisplay(row, manager);
}

kxUiObject* kxUiStageGimmickDisplay::ShowStageGimmickPart(int32_t slot, int32_t frames) {
  kxUiBattleObject* display = kxUiBattleManager::GetStageGimmickDisplay();
  return display != nullptr ? display->ShowPart(slot, frames) : nullptr;
}
