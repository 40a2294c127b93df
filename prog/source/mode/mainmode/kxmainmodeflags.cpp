#include "mode/mainmode/kxmainmodeflags.h"

#include <cstring>
#include <vector>

#include "database/kxplayerparam.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "savedata/kxsavecontent.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"

namespace {

constexpr int32_t kMainModeBoardThresholds[kxMainModeFlags::kBoards] = {3, 3, 4, 2, 3, 3, 2, 4, 2, 4, 2, 3, 3, 3};
// Bytes 32 and 33 of a panel record.
constexpr size_t kMainModeBestRankAt = 32;
constexpr size_t kMainModeClearFlagAt = 33;

uint8_t* MainModeRecordByte(kxSaveMissionRecord* record, size_t at) { return reinterpret_cast<uint8_t*>(record) + at; }
const uint8_t* MainModeRecordByte(const kxSaveMissionRecord* record, size_t at) {
  return reinterpret_cast<const uint8_t*>(record) + at;
}

// The panels of a board that have records: the table's count, at most 32.
int32_t MainModeWalkedPanels(const kxMainModeParam* table, int32_t board) {
  if (table == nullptr) return 0;
  const int32_t count = table->GetPanelCount(board);
  return count < kxMainModeFlags::kPanelsPerBoard ? count : kxMainModeFlags::kPanelsPerBoard;
}

// The part a board belongs to: the part of its first panel, 0 without one.
const MainModePanelParam* MainModeBoardHead(const kxMainModeParam* table, int32_t board) {
  return table != nullptr ? table->FindPanel(board, 0) : nullptr;
}

bool MainModeBoardOfPart(const kxMainModeParam* table, int32_t board, int32_t part, bool includeExtra) {
  const MainModePanelParam* head = MainModeBoardHead(table, board);
  return head != nullptr && head->part == part && (includeExtra || head->contentKind != 6);
}

}  // namespace

kxSaveMissionRecord* kxMainModeFlags::GetPanel(kxSaveData* save, int32_t board, int32_t panel) {
  return save != nullptr ? save->GetMainModePanelRecord(board, panel) : nullptr;
}

const kxSaveMissionRecord* kxMainModeFlags::GetPanel(const kxSaveData* save, int32_t board, int32_t panel) {
  return save != nullptr ? save->GetMainModePanelRecord(board, panel) : nullptr;
}

int32_t kxMainModeFlags::GetState(const kxSaveMissionRecord* record) { return record != nullptr ? record->grade : 0; }

bool kxMainModeFlags::IsLocked(const kxSaveMissionRecord* record) {
  return record == nullptr || record->lock != 0 || record->grade == 0;
}

bool kxMainModeFlags::IsNew(const kxSaveMissionRecord* record) {
  return record != nullptr && record->lock == 0 && record->grade == 1;
}

bool kxMainModeFlags::IsOpened(const kxSaveMissionRecord* record) {
  return record != nullptr && record->lock == 0 && record->grade >= 1;
}

bool kxMainModeFlags::IsCleared(const kxSaveMissionRecord* record) {
  return record != nullptr && record->lock == 0 && record->grade >= 4;
}

void kxMainModeFlags::SetState(kxSaveMissionRecord* record, int32_t state) {
  if (record == nullptr || state < 0 || state > 3) return;
  if (state == 0) record->Reset();
  record->grade = static_cast<uint8_t>(state);
}

void kxMainModeFlags::RecordClear(kxSaveMissionRecord* record, int32_t state, int32_t rank, int32_t score,
                                  int32_t keep) {
  if (record == nullptr) return;
  if (record->grade < 4 && state >= 4) record->value0 = 0;
  record->grade = static_cast<uint8_t>(state);
  if (!IsCleared(record)) return;
  int8_t best;
  std::memcpy(&best, MainModeRecordByte(record, kMainModeBestRankAt), 1);
  const int8_t given = static_cast<int8_t>(rank);
  if (given > best) std::memcpy(MainModeRecordByte(record, kMainModeBestRankAt), &given, 1);
  if (score > record->value12) record->value12 = score < 0 ? 0 : (score > kMaxScore ? kMaxScore : score);
  if (*MainModeRecordByte(record, kMainModeClearFlagAt) != 0 && keep == 0)
    *MainModeRecordByte(record, kMainModeClearFlagAt) = 0;
}

int32_t kxMainModeFlags::GetBestScore(const kxSaveMissionRecord* record) {
  return record != nullptr ? record->value12 : -1;
}

int32_t kxMainModeFlags::GetBestRank(const kxSaveMissionRecord* record) {
  if (record == nullptr) return 0;
  int8_t best;
  std::memcpy(&best, MainModeRecordByte(record, kMainModeBestRankAt), 1);
  return best;
}

int32_t kxMainModeFlags::GetMissionState(const kxSaveMissionRecord* record, int32_t slot) {
  return record != nullptr && slot >= 0 && slot < kMissionSlots ? record->subGrades[slot] : 0;
}

bool kxMainModeFlags::IsMissionPending(const kxSaveMissionRecord* record, int32_t slot) {
  const int32_t state = GetMissionState(record, slot);
  return state == 1 || state == 2;
}

bool kxMainModeFlags::IsMissionAchieved(const kxSaveMissionRecord* record, int32_t slot) {
  return GetMissionState(record, slot) >= 4;
}

void kxMainModeFlags::SetMissionState(kxSaveMissionRecord* record, int32_t slot, int32_t value) {
  if (record != nullptr && slot >= 0 && slot < kMissionSlots) record->subGrades[slot] = static_cast<uint8_t>(value);
}

int32_t kxMainModeFlags::GetState(const kxSaveData* save, int32_t board, int32_t panel) {
  return GetState(GetPanel(save, board, panel));
}
bool kxMainModeFlags::IsLocked(const kxSaveData* save, int32_t board, int32_t panel) {
  return IsLocked(GetPanel(save, board, panel));
}
bool kxMainModeFlags::IsNew(const kxSaveData* save, int32_t board, int32_t panel) {
  return IsNew(GetPanel(save, board, panel));
}
bool kxMainModeFlags::IsOpened(const kxSaveData* save, int32_t board, int32_t panel) {
  return IsOpened(GetPanel(save, board, panel));
}
bool kxMainModeFlags::IsCleared(const kxSaveData* save, int32_t board, int32_t panel) {
  return IsCleared(GetPanel(save, board, panel));
}
void kxMainModeFlags::SetState(kxSaveData* save, int32_t board, int32_t panel, int32_t state) {
  SetState(GetPanel(save, board, panel), state);
}
void kxMainModeFlags::RecordClear(kxSaveData* save, int32_t board, int32_t panel, int32_t state, int32_t rank,
                                  int32_t score, int32_t keep) {
  RecordClear(GetPanel(save, board, panel), state, rank, score, keep);
}
bool kxMainModeFlags::IsMissionAchieved(const kxSaveData* save, int32_t board, int32_t panel, int32_t slot) {
  return IsMissionAchieved(GetPanel(save, board, panel), slot);
}
void kxMainModeFlags::SetMissionState(kxSaveData* save, int32_t board, int32_t panel, int32_t slot, int32_t value) {
  SetMissionState(GetPanel(save, board, panel), slot, value);
}

int32_t kxMainModeFlags::GetBoardThreshold(int32_t board) {
  return board >= 0 && board < kBoards ? kMainModeBoardThresholds[board] : 0;
}

int32_t kxMainModeFlags::CountClearedOnBoard(const kxSaveData* save, int32_t board) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  int32_t cleared = 0;
  const int32_t panels = MainModeWalkedPanels(table, board);
  for (int32_t p = 0; p < panels; ++p)
    if (table->FindPanel(board, p) != nullptr && IsCleared(GetPanel(save, board, p))) ++cleared;
  return cleared;
}

int32_t kxMainModeFlags::CountCleared(const kxSaveData* save) {
  int32_t cleared = 0;
  for (int32_t b = 0; b < kBoards; ++b) cleared += CountClearedOnBoard(save, b);
  return cleared;
}

int32_t kxMainModeFlags::CountClearedOfPart(const kxSaveData* save, int32_t part) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  // A part without boards has no panels (its first board would read as 0).
  if (table == nullptr || part < 1 || table->GetBoardCountOfPart(part) == 0) return 0;
  const int32_t first = table->GetFirstBoardOfPart(part);
  // Up to the next part's first board; the last part, or one the table has
  // no next part for, runs up to board 13.
  const bool hasNext = part < kxMainModeParam::kParts && table->GetBoardCountOfPart(part + 1) > 0;
  const int32_t end = hasNext ? table->GetFirstBoardOfPart(part + 1) : kBoards - 1;
  int32_t cleared = 0;
  for (int32_t b = first; b < end && b < kBoards; ++b) cleared += CountClearedOnBoard(save, b);
  return cleared;
}

int32_t kxMainModeFlags::CountClearedKind2(const kxSaveData* save, bool includeSideBoard) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  int32_t cleared = 0;
  for (int32_t b = 0; b < kBoards; ++b) {
    if (b == kSideBoard && !includeSideBoard) continue;
    const int32_t panels = MainModeWalkedPanels(table, b);
    for (int32_t p = 0; p < panels; ++p) {
      const MainModePanelParam* param = table->FindPanel(b, p);
      if (param != nullptr && param->panelKind == 2 && IsCleared(GetPanel(save, b, p))) ++cleared;
    }
  }
  return cleared;
}

int32_t kxMainModeFlags::CountClearedKind2OfPart(const kxSaveData* save, int32_t part, bool includeExtra) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  int32_t cleared = 0;
  for (int32_t b = 0; b < kBoards; ++b) {
    if (!MainModeBoardOfPart(table, b, part, includeExtra)) continue;
    const int32_t panels = MainModeWalkedPanels(table, b);
    for (int32_t p = 0; p < panels; ++p) {
      const MainModePanelParam* param = table->FindPanel(b, p);
      if (param != nullptr && param->panelKind == 2 && IsCleared(GetPanel(save, b, p))) ++cleared;
    }
  }
  return cleared;
}

bool kxMainModeFlags::IsBoardAtThreshold(const kxSaveData* save, int32_t board) {
  if (board < 0 || board >= kBoards) return false;
  return CountClearedOnBoard(save, board) >= GetBoardThreshold(board);
}

int32_t kxMainModeFlags::CountBoardsAtThreshold(const kxSaveData* save, int32_t part, bool includeExtra) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  int32_t boards = 0;
  for (int32_t b = 0; b < kBoards; ++b)
    if (MainModeBoardOfPart(table, b, part, includeExtra) && IsBoardAtThreshold(save, b)) ++boards;
  return boards;
}

bool kxMainModeFlags::IsBoardComplete(const kxSaveData* save, int32_t board, bool includeKind2, bool includeExtra) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  const int32_t panels = MainModeWalkedPanels(table, board);
  for (int32_t p = 0; p < panels; ++p) {
    const MainModePanelParam* param = table->FindPanel(board, p);
    if (param == nullptr) continue;
    if (param->contentKind == 6 && !includeExtra) continue;
    if (param->panelKind == 2 && !includeKind2) continue;
    if (!IsCleared(GetPanel(save, board, p))) return false;
  }
  return true;
}

bool kxMainModeFlags::IsPartComplete(const kxSaveData* save, int32_t part, bool includeExtra) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  for (int32_t b = 0; b < kBoards; ++b) {
    const MainModePanelParam* head = MainModeBoardHead(table, b);
    if (head == nullptr || head->part != part) continue;
    if (!IsBoardComplete(save, b, true, includeExtra)) return false;
  }
  return true;
}

bool kxMainModeFlags::AreKind2PanelsOfPartCleared(const kxSaveData* save, int32_t part, bool includeSideBoard) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  for (int32_t b = 0; b < kBoards; ++b) {
    if ((b == kSideBoard && !includeSideBoard) || !MainModeBoardOfPart(table, b, part, true)) continue;
    const int32_t panels = MainModeWalkedPanels(table, b);
    for (int32_t p = 0; p < panels; ++p) {
      const MainModePanelParam* param = table->FindPanel(b, p);
      if (param != nullptr && param->panelKind == 2 && !IsCleared(GetPanel(save, b, p))) return false;
    }
  }
  return true;
}

bool kxMainModeFlags::AreMissionsOfPartAchieved(const kxSaveData* save, int32_t part, bool includeSideBoard) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  for (int32_t b = 0; b < kBoards; ++b) {
    if ((b == kSideBoard && !includeSideBoard) || !MainModeBoardOfPart(table, b, part, true)) continue;
    const int32_t panels = MainModeWalkedPanels(table, b);
    for (int32_t p = 0; p < panels; ++p) {
      const MainModePanelParam* param = table->FindPanel(b, p);
      if (param == nullptr) continue;
      for (int32_t s = 0; s < kMissionSlots; ++s)
        if (param->missions[s].missionId != -1 && !IsMissionAchieved(GetPanel(save, b, p), s)) return false;
    }
  }
  return true;
}

int32_t kxMainModeFlags::CountMissions(const kxSaveData* save, int32_t* total) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  int32_t achieved = 0, used = 0;
  for (int32_t b = 0; b < kBoards; ++b) {
    const int32_t panels = MainModeWalkedPanels(table, b);
    for (int32_t p = 0; p < panels; ++p) {
      const MainModePanelParam* param = table->FindPanel(b, p);
      if (param == nullptr) continue;
      for (int32_t s = 0; s < kMissionSlots; ++s) {
        if (param->missions[s].missionId == -1) continue;
        ++used;
        if (IsMissionAchieved(GetPanel(save, b, p), s)) ++achieved;
      }
    }
  }
  if (total != nullptr) *total += used;
  return achieved;
}

bool kxMainModeFlags::AreCharacterPanelsCleared(const kxSaveData* save, const char* code) {
  const char* panelId = nullptr;
  switch (GetCharaIdByCode(code)) {
    case 5: panelId = "PANEL_01_08"; break;
    case 6:
    case 18: panelId = "PANEL_03_08"; break;
    case 12: panelId = "PANEL_04_08"; break;
    case 13:
    case 14: panelId = "PANEL_02_08"; break;
    case 28: panelId = "PANEL_05_08"; break;
    default: return true;
  }
  const kxMainModeParam* table = kxMainModeParam::Get();
  const MainModePanelParam* panel = table != nullptr ? table->FindPanelById(panelId) : nullptr;
  if (panel == nullptr || panel->panelIndex < 0) return true;
  return IsCleared(GetPanel(save, panel->board - 1, panel->panelIndex));
}

bool kxMainModeFlags::IsPanelInitiallyOpen(const MainModePanelParam& panel) {
  return panel.availability >= 0 && panel.availability != 2 && panel.availability != 3;
}

void kxMainModeFlags::Reset(kxSaveData* save) {
  if (save == nullptr) return;
  for (auto& board : save->mainMode.panels)
    for (kxSaveMissionRecord& record : board) record.Reset();
  const kxMainModeParam* table = kxMainModeParam::Get();
  for (int32_t b = 0; b < kBoards; ++b) {
    const int32_t panels = MainModeWalkedPanels(table, b);
    for (int32_t p = 0; p < panels; ++p) {
      const MainModePanelParam* param = table->FindPanel(b, p);
      kxSaveMissionRecord* record = GetPanel(save, b, p);
      if (param != nullptr && record != nullptr && IsPanelInitiallyOpen(*param))
        record->grade = static_cast<uint8_t>(param->initialState);
    }
  }
  save->mainMode.value = 0;
  std::memset(save->mainMode.zero, 0, sizeof save->mainMode.zero);
}

bool kxMainModeFlags::ApplyPanelUnlocks(kxSaveData* save, uint32_t flags, int32_t board, int32_t panel) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  const MainModePanelParam* param = table != nullptr ? table->FindPanel(board, panel) : nullptr;
  const kxDictionaryParam* dictionary = GetDictionaryParam();
  if (save == nullptr || param == nullptr || dictionary == nullptr) return false;
  bool written = false;
  // A panel unlocks the dictionary group named by its id.
  std::vector<const kxDictionaryEntry*> entries;
  dictionary->CollectByGroup(&entries, param->panelId.c_str());
  for (const kxDictionaryEntry* entry : entries) {
    kxSaveItemEntry* word = save->collection.GetDictionaryEntry(entry->unlock.id);
    if (word == nullptr) continue;
    const bool owned = (word->state & 0x60u) != 0 && (word->state & 0xC00u) == 0 && (word->state & 0x38000u) != 0;
    if ((flags & 0x60u) != 0 && owned) continue;
    word->state = MergeItemState(word->state, flags);
    written = true;
  }
  return written;
}

bool kxMainModeFlags::ReapplyClearedUnlocks(kxSaveData* save) {
  if (save == nullptr) return false;
  bool any = false;
  const kxMainModeParam* table = kxMainModeParam::Get();
  for (int32_t b = 0; b < kBoards; ++b) {
    const int32_t panels = MainModeWalkedPanels(table, b);
    for (int32_t p = 0; p < panels; ++p)
      if (IsCleared(GetPanel(save, b, p))) any |= ApplyPanelUnlocks(save, 0x100020u, b, p);
  }
  return any;
}

namespace {

const kxSaveData::MainModeHooks kMainModeSaveHooks = [] {
  kxSaveData::MainModeHooks hooks;
  hooks.reset = &kxMainModeFlags::Reset;
  hooks.reapplyClearedUnlocks = &kxMainModeFlags::ReapplyClearedUnlocks;
  hooks.isPartComplete = [](const kxSaveData* save, int32_t part) {
    return kxMainModeFlags::IsPartComplete(save, part, false);
  };
  hooks.countClearedOnBoard = &kxMainModeFlags::CountClearedOnBoard;
  hooks.isPanelCleared = [](const kxSaveData* save, int32_t board, int32_t panel) {
    return kxMainModeFlags::IsCleared(save, board, panel);
  };
  hooks.countMissions = [](const kxSaveData* save) { return kxMainModeFlags::CountMissions(save, nullptr); };
  return hooks;
}();

}  // namespace

void kxMainModeFlags::InstallSaveHooks() { kxSaveData::SetMainModeHooks(&kMainModeSaveHooks); }

void kxMainModeFlags::UninstallSaveHooks() { kxSaveData::SetMainModeHooks(nullptr); }

uint8_t* kxMainMode::GetBattleBlock() {
  static uint8_t block[kBattleBlockSize] = {};
  return block;
}

void kxMainMode::ClearBattleBlock() { std::memset(GetBattleBlock(), 0, kBattleBlockSize); }
