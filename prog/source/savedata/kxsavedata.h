#pragma once
// The process-wide save record as the game utilities see it: the support-item
// state words and the characters' collection records. The save system fills
// it in; while the save system is off there is no record.

#include <cstdint>

struct kxKeyConfigSection;

// A character's collection record.
class kxSaveCharacterRecord {
 public:
  virtual ~kxSaveCharacterRecord() = default;
  // True when the record's state word marks the character unlocked.
  virtual bool IsUnlocked() const = 0;
  // The four pre-battle pose sets (speaking, action, gion) and the four win
  // sets (speaking, pose, gion) the player chose for the character.
  struct MedalSets {
    int8_t pose[4][3];
    int8_t win[4][3];
  };
  virtual MedalSets GetMedalSets() const { return MedalSets{}; }
};

// Progress on one board of the main mode.
struct kxSaveMainModeBoard {
  int32_t panel = 0;
  int32_t bossOpen = 0;
  int32_t bossClear = 0;
};

// The progress of the missions of one main-mode panel: one value per
// mission slot of the panel (above 3: cleared).
struct kxSaveMainModePanel {
  static constexpr int32_t kMissions = 10;
  int32_t missionProgress[kMissions] = {};
};

class kxSaveData {
 public:
  // The statistics counters stop at this value.
  static constexpr int32_t kStatisticMax = 0x7ffffff;
  static constexpr int32_t kStatisticCount = 64;

  virtual ~kxSaveData() = default;
  // Test and update of word n of the support-item array; a negative n does
  // nothing (the test is false).
  virtual bool TestSupportItemWord(int32_t n) const = 0;
  virtual void SetSupportItemWord(int32_t n) = 0;
  // Null for an unknown character id.
  virtual const kxSaveCharacterRecord* GetCharacterRecord(int32_t characterId) const = 0;
  // The key-configuration section (two blocks of 24 profiles); null when
  // the record has none.
  virtual kxKeyConfigSection* GetKeyConfigSection() { return nullptr; }
  // Non-zero when the player agreed to usage reports.
  virtual int32_t GetTelemetryConsent() const { return 0; }
  // The play-time counter in microseconds.
  virtual int64_t GetPlayTimeMicroseconds() const { return 0; }
  // The line id the player picked for the player card.
  virtual int32_t GetLineId() const { return 0; }
  // Main-mode progress of board 0-7 (all zero for other boards).
  virtual kxSaveMainModeBoard GetMainModeBoard(int32_t /*board*/) const { return kxSaveMainModeBoard{}; }
  // The battle-option section: bytes kBattleOptionOffset to
  // kBattleOptionOffset + kBattleOptionSize - 1 of the save record, words
  // little-endian; null when the record has none.
  static constexpr int32_t kBattleOptionOffset = 58604;
  static constexpr int32_t kBattleOptionSize = 120;
  virtual const uint8_t* GetBattleOptionSection() const { return nullptr; }
  // The flag words of the record (word 1 holds the practice-mode flags);
  // 0 for a word the record does not keep.
  virtual uint32_t GetFlagWord(int32_t /*index*/) const { return 0; }
  virtual void SetFlagWord(int32_t /*index*/, uint32_t /*value*/) {}
  // The stages' gimmick marks: kind 0 a gimmick was set off there, kind 1
  // a gimmick hit a fighter there; `index` is the stage's database index
  // (0..31). False (nothing) for a record that does not keep them.
  static constexpr int32_t kGimmickTriggerMark = 0;
  static constexpr int32_t kGimmickHitMark = 1;
  virtual bool TestStageGimmickMark(int32_t /*kind*/, int32_t /*index*/) const { return false; }
  virtual void SetStageGimmickMark(int32_t /*kind*/, int32_t /*index*/) {}
  // Adds 1 to statistics counter `counter`, saturating at 0x7ffffff
  // (kStatisticMax): by default through GetStatistic and SetStatistic.
  virtual void AddStatistic(int32_t counter);
  // The subtitle display setting: 0 shows subtitles, 1 hides the subtitle
  // window, other values show its background and icon without the lines.
  virtual uint32_t GetSubtitleDisplay() const { return 0; }
  // Adds one to play record 22-29, staying at 0x7ffffff; the record here
  // keeps none.
  static constexpr int32_t kPlayRecordLimit = 0x7ffffff;
  virtual void AddPlayRecord(int32_t /*index*/) {}

  // What the battle end records. The gold word (0 to kMaxGold).
  static constexpr int32_t kMaxGold = 99999999;
  virtual int32_t GetGold() const { return 0; }
  virtual void SetGold(int32_t /*gold*/) {}
  // Adds one to play counter 1 or 2 of a character (ids 1-110; the
  // counters saturate at the largest positive value).
  virtual void AddPlayCount(int32_t /*counter*/, int32_t /*characterId*/) {}
  // Set once the tutorial battle (duel mode 15) has been played through.
  virtual void SetTutorialBattleFlag(uint8_t /*value*/) {}
  // Statistics counter n (0 for a counter the record does not keep).
  virtual int32_t GetStatistic(int32_t /*index*/) const { return 0; }
  virtual void SetStatistic(int32_t /*index*/, int32_t /*value*/) {}
  // The progress record of the main-mode panel at (row, column); null when
  // the record keeps none there.
  virtual const kxSaveMainModePanel* GetMainModePanel(int32_t /*row*/, int32_t /*column*/) const { return nullptr; }
  // Whether mission slot `mission` of a panel's record is cleared (its
  // progress is above 3); false without a record or for a slot outside it.
  static bool IsMainModeMissionCleared(const kxSaveMainModePanel* panel, int32_t row, int32_t column, int32_t mission);
  // The cleared missions over the whole main-mode table; `outCount`, when
  // given, receives the number of missions the table lists. Defined beside
  // the table (mode/kxmainmodeparam.cpp).
  int32_t CountMainModeClearedMissions(int32_t* outCount) const;

  // The versus record's tournament writes and achievement events (none kept here yet).
  virtual int32_t SetTournamentCleared(int32_t /*slot*/) { return 0; }
  virtual int32_t AllTournamentsCleared() const { return 0; }
  virtual void CountAchievementEvent(int32_t /*event*/) {}
  virtual int32_t GetTournamentWinCount() const { return 0; }
  virtual void SetTournamentWinCount(int32_t /*count*/) {}
};

// The process-wide record, or null while the save system is not enabled.
kxSaveData* GetSaveData();
// Installed by the save system when it starts (null when it stops).
void SetSaveData(kxSaveData* saveData);
// The record's AddStatistic; nothing without a record.
void AddSaveStatistic(int32_t counter);
