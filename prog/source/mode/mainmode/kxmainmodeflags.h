#pragma once
// The main mode's progress over the save record's panel records (board
// 0..13, panel 0..31): per panel the state (0 locked, 1 opened and new, 2
// opened, 3 played, 4 and above cleared), the hidden flag that keeps a
// panel locked whatever its state, the best score and rank and the four
// mission states. Every walk over a board stops at its 32 records, however
// many panels the board table lists; an operation on a missing record
// answers false, 0 or -1 and writes nothing.

#include <cstdint>

class kxSaveData;
struct kxSaveMissionRecord;
struct MainModePanelParam;

class kxMainModeFlags {
 public:
  static constexpr int32_t kBoards = 14;
  static constexpr int32_t kPanelsPerBoard = 32;
  static constexpr int32_t kMissionSlots = 4;
  static constexpr int32_t kMaxScore = 999999999;
  // The board that several counters leave out unless asked.
  static constexpr int32_t kSideBoard = 11;
  static constexpr int32_t kSaveDataVersion = 230;

  static kxSaveMissionRecord* GetPanel(kxSaveData* save, int32_t board, int32_t panel);
  static const kxSaveMissionRecord* GetPanel(const kxSaveData* save, int32_t board, int32_t panel);

  static int32_t GetState(const kxSaveMissionRecord* record);
  static bool IsLocked(const kxSaveMissionRecord* record);
  static bool IsNew(const kxSaveMissionRecord* record);
  static bool IsOpened(const kxSaveMissionRecord* record);
  static bool IsCleared(const kxSaveMissionRecord* record);
  // States above 3 are ignored; 0 clears the whole record first.
  static void SetState(kxSaveMissionRecord* record, int32_t state);
  static void RecordClear(kxSaveMissionRecord* record, int32_t state, int32_t rank, int32_t score, int32_t keep);
  static int32_t GetBestScore(const kxSaveMissionRecord* record);
  static int32_t GetBestRank(const kxSaveMissionRecord* record);
  static int32_t GetMissionState(const kxSaveMissionRecord* record, int32_t slot);
  static bool IsMissionPending(const kxSaveMissionRecord* record, int32_t slot);
  static bool IsMissionAchieved(const kxSaveMissionRecord* record, int32_t slot);
  static void SetMissionState(kxSaveMissionRecord* record, int32_t slot, int32_t value);

  // The same on (save, board, panel).
  static int32_t GetState(const kxSaveData* save, int32_t board, int32_t panel);
  static bool IsLocked(const kxSaveData* save, int32_t board, int32_t panel);
  static bool IsNew(const kxSaveData* save, int32_t board, int32_t panel);
  static bool IsOpened(const kxSaveData* save, int32_t board, int32_t panel);
  static bool IsCleared(const kxSaveData* save, int32_t board, int32_t panel);
  static void SetState(kxSaveData* save, int32_t board, int32_t panel, int32_t state);
  static void RecordClear(kxSaveData* save, int32_t board, int32_t panel, int32_t state, int32_t rank, int32_t score,
                          int32_t keep);
  static bool IsMissionAchieved(const kxSaveData* save, int32_t board, int32_t panel, int32_t slot);
  static void SetMissionState(kxSaveData* save, int32_t board, int32_t panel, int32_t slot, int32_t value);

  // Clears needed on a board before its target panel opens; 0 outside 0..13.
  static int32_t GetBoardThreshold(int32_t board);

  static int32_t CountClearedOnBoard(const kxSaveData* save, int32_t board);
  static int32_t CountCleared(const kxSaveData* save);
  static int32_t CountClearedOfPart(const kxSaveData* save, int32_t part);
  static int32_t CountClearedKind2(const kxSaveData* save, bool includeSideBoard);
  static int32_t CountClearedKind2OfPart(const kxSaveData* save, int32_t part, bool includeExtra);
  static bool IsBoardAtThreshold(const kxSaveData* save, int32_t board);
  static int32_t CountBoardsAtThreshold(const kxSaveData* save, int32_t part, bool includeExtra);
  static bool IsBoardComplete(const kxSaveData* save, int32_t board, bool includeKind2, bool includeExtra);
  static bool IsPartComplete(const kxSaveData* save, int32_t part, bool includeExtra);
  static bool AreKind2PanelsOfPartCleared(const kxSaveData* save, int32_t part, bool includeSideBoard);
  static bool AreMissionsOfPartAchieved(const kxSaveData* save, int32_t part, bool includeSideBoard);
  // Achieved missions over boards 0..13; adds the used mission slots to
  // `total` when given.
  static int32_t CountMissions(const kxSaveData* save, int32_t* total);
  // Whether the board panel the character is tied to is cleared (true for
  // a character tied to none, or one whose panel is not in the table).
  static bool AreCharacterPanelsCleared(const kxSaveData* save, const char* code);

  // Rewrites the collection words of the dictionary entries tied to the
  // panel with `flags` (an owned word stays when the flags grant
  // ownership); true when a word was written. False without save, panel
  // parameters or dictionary.
  static bool ApplyPanelUnlocks(kxSaveData* save, uint32_t flags, int32_t board, int32_t panel);
  // ApplyPanelUnlocks with 0x100020 for every cleared panel; the OR of the
  // results (false without save).
  static bool ReapplyClearedUnlocks(kxSaveData* save);
  // Hands the save record these operations for its main-mode section
  // (reset, upgrade, the achievements' counts); the uninstall takes them
  // back.
  static void InstallSaveHooks();
  static void UninstallSaveHooks();

  // The opening state of a fresh save: every record cleared, then each
  // initially open panel given its initial state.
  static void Reset(kxSaveData* save);
  static bool IsPanelInitiallyOpen(const MainModePanelParam& panel);
  static int32_t GetSaveDataVersion(int32_t /*ignored*/ = 0) { return kSaveDataVersion; }
};

class kxMainMode {
 public:
  static constexpr int32_t kBattleBlockSize = 1024;

  // Sets the main mode's 1,024-byte battle block to zero.
  static void ClearBattleBlock();
  static uint8_t* GetBattleBlock();
};
