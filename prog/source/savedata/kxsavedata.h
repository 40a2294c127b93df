#pragma once
// The save record: every player's progress, unlocks, records and options in
// one flat block of 2,313,800 bytes that is the save file image, byte for
// byte (little-endian, no pointers). One live record serves the whole
// process; a second one, the snapshot, holds the image as last read or
// written and tells whether anything changed since.

#include <cstddef>
#include <cstdint>

#include "savedata/kxsavecollection.h"
#include "savedata/kxsaveitem.h"
#include "savedata/kxsaveoptions.h"

struct kxSaveContentRow;

// The 104-byte progress record of a story mission variant or a main-mode
// panel.
struct kxSaveMissionRecord {
  uint64_t value0;
  uint8_t grade;  // 4 and above: cleared
  uint8_t lock;   // cleared only while 0
  uint8_t pad10[2];
  int32_t value12;       // -1
  uint8_t subGrades[4];  // 4 and above: cleared
  uint8_t zero20[12];
  uint16_t value32;
  uint8_t reserved34[64];
  uint8_t pad98[6];

  void Reset();
};
static_assert(sizeof(kxSaveMissionRecord) == 104, "progress records are stored as 104 bytes");

struct kxSavePlayTimeBlock {
  uint64_t microseconds;  // 0 to 35,999,999,000,000
  uint8_t zero[8192];
};

struct kxSaveMissionSection {
  kxSaveMissionRecord records[16][32][4];  // group, mission, variant
  uint32_t staffRollFlag;
  uint8_t zero[128];
  uint8_t pad[4];
};

struct kxSaveMainModeSection {
  kxSaveMissionRecord panels[16][32];  // group, panel
  uint32_t value;
  uint8_t zero[128];
  uint8_t pad[4];
};

// A match-history entry (192 bytes).
struct kxSaveMatchRecord {
  uint16_t value0;  // 8
  uint8_t bytes2[4];
  uint8_t value6;  // 2
  uint8_t bytes7[5];
  uint8_t identity[16];
  uint8_t bytes28[64];
  uint32_t value92;
  uint8_t matchData[24];
  uint32_t keepFlag;
  uint32_t state;  // obtained: the record is in use
  uint8_t zero128[64];
};
static_assert(sizeof(kxSaveMatchRecord) == 192, "match records are stored as 192 bytes");

struct kxSaveOnlineMissionEntry {
  uint8_t value0;
  uint8_t pad[3];
  uint32_t value4;
  uint32_t value8;  // 1
};

struct kxSaveProfile {
  uint32_t onlinePoints;  // 0-9,999,999
  uint8_t zero4[20];
  uint32_t onlineCounters[3];  // 0-99,999
  uint32_t onlineValue;
  uint32_t onlineCounter40;  // 0-50,000
  uint32_t cardSettings[2];
  uint32_t selectedTitle;  // 8
  kxSaveItemEntry titles[1024];
  kxSaveItemEntry dormant41016[256];
  kxSaveItemEntry dormant51256[512];
  kxSaveMatchRecord matchHistory[300];
  uint32_t value129336;
  kxSaveOnlineMissionEntry onlineMissions[64];
  uint32_t onlineMissionValues[12];  // 1 each
  uint8_t zero130156[8188];

  static constexpr uint32_t kMaxOnlinePoints = 9999999;
  static constexpr int32_t kDefaultTitle = 8;

  void Reset();
  // Stores min(points, 9,999,999).
  void SetOnlinePoints(uint32_t points);
  // The selected title when its row passes the title availability test
  // (present, release kind neither negative nor 3, version reached), else 0.
  uint32_t GetSelectedTitle() const;
  // Title entry i (0-1,023), null outside.
  kxSaveItemEntry* GetTitleEntry(int32_t i);
  const kxSaveItemEntry* GetTitleEntry(int32_t i) const;
  // The tests on title entry i, each with the availability test; false
  // outside the entries.
  bool IsTitleObtained(int32_t i) const;
  bool IsTitleNew(int32_t i) const;
  bool IsTitleListed(int32_t i) const;
  bool IsTitleListedFirstKind(int32_t i) const;
  // Obtained or listed, without the availability test.
  bool IsTitleObtainedOrListed(int32_t i) const;
  // MergeItemState on title entry i; nothing outside the entries.
  void MergeTitle(int32_t i, uint32_t state);
  // The entries of the two tables no content backs; null outside them.
  kxSaveItemEntry* GetDormantEntry256(int32_t i);
  kxSaveItemEntry* GetDormantEntry512(int32_t i);
  // The online-mission progress entry of kind k (0-63), null outside.
  kxSaveOnlineMissionEntry* GetOnlineMissionProgress(int32_t k);
  // Online-mission value i (0-11); outside, 0 is read and nothing written.
  uint32_t GetOnlineMissionValue(int32_t i) const;
  void SetOnlineMissionValue(int32_t i, uint32_t value);
  // Any of the 300 history records, used or not, carries this identity.
  bool IsInMatchHistory(const uint8_t identity[16]) const;
  // The title validator and content check.
  bool ValidateTitles();
  void CheckTitleContent();
};
static_assert(sizeof(kxSaveProfile) == 138344, "the profile section is stored as 138,344 bytes");

// Achievement counters and stage flags; cleared by construction only.
struct kxSaveAchievementBlock {
  static constexpr int32_t kCounters = 46;
  uint32_t counters[kCounters];  // 0-134,217,727
  uint8_t stageFlagsW[32];
  uint8_t stageFlagsX[32];
  uint8_t stageFlagsY[32];
  uint8_t zero[8192];
};

struct kxSaveCardSection {
  kxSaveItemEntry records[2048];  // value: the owned count, 0-99
  uint8_t zero[16384];
};

struct kxSaveGhostSettings {
  uint32_t model;        // 17
  uint32_t settings[5];  // 0, 0, 0, 1, 0
};

struct kxSaveGhostBlock {
  uint32_t word0;
  uint32_t word4;  // 10
  uint32_t ghostValue;
  kxSaveGhostSettings settings;
  uint8_t zero[16384];

  void Reset();
};

struct kxSaveArcadeRecord {
  int32_t stageScores[16];
  uint32_t stageValues[16];
  int32_t bestTotal;
  uint32_t bestValue;
};
static_assert(sizeof(kxSaveArcadeRecord) == 136, "arcade records are stored as 136 bytes");

struct kxSaveArcadeSection {
  kxSaveArcadeRecord records[128][5];  // character id, course
  uint8_t rewardFlags[64];
  uint8_t zero[32704];
};

// The battle-mode records, the tournament win count and the zero block
// after it (2,179,052 to 2,181,627), cleared together.
struct kxSaveBattleModeBlock {
  uint8_t zero0[512];
  int32_t endlessBest;
  uint8_t zero516[512];
  uint8_t tournamentFlags[5];
  uint8_t zero1033[512];
  uint8_t pad1545[3];
  uint32_t tournamentWins;  // 0-99,999
  uint8_t zero1552[1024];
};

// The tutorial-shown flags: one word per tutorial (the screens use 0-15),
// nonzero once it was shown; the whole 1,080 bytes are flags.
struct kxSaveTutorialBlock {
  static constexpr int32_t kFlags = 270;
  uint32_t shown[kFlags];
};

class kxSaveData {
 public:
  static constexpr uint32_t kFormatVersion = 3;
  static constexpr uint32_t kAgreedMarker = 1000;
  static constexpr uint32_t kImageSize = 2313800;
  static constexpr uint32_t kChecksummedSize = 2313796;
  // Image offset of the practice settings block.
  static constexpr int32_t kPracticeBlockOffset = 58604;
  // The achievement counters stop at this value.
  static constexpr int32_t kAchievementMax = 134217727;
  static constexpr int32_t kTournamentWinMax = 99999;

  // The image, in order.
  uint32_t formatVersion;
  kxSaveOptions options;
  kxSaveCollection collection;
  kxSavePlayTimeBlock playTime;
  kxSaveMissionSection missions;
  kxSaveMainModeSection mainMode;
  kxSaveProfile profile;
  // The records in use at the start of the match history (it is filled
  // from its first record on).
  int32_t GetMatchHistoryCount() const;
  kxSaveAchievementBlock achievements;
  kxSaveCardSection cards;
  kxSaveItemEntry supportItems[256];
  kxSaveGhostBlock ghost;
  kxSaveArcadeSection arcade;
  kxSaveBattleModeBlock battleModes;
  kxSaveTutorialBlock tutorial;
  uint32_t eulaMarker;            // 1000: accepted
  uint32_t privacyPolicyMarker;   // 1000: accepted
  uint32_t dataAnalysisAnswered;  // 1: the question was answered
  uint32_t dataAnalysisConsent;   // nonzero: consent given
  uint32_t dataVersion;           // the program's 230 after reset
  uint8_t reservedTail[131068];
  uint32_t checksum;  // CRC-32 of the bytes before it

  // Constructs every section, clears the achievement progress, then resets.
  kxSaveData();
  // The state of a new game; the achievement progress is kept.
  void Reset();

  // The CRC-32 of the first 2,313,796 bytes.
  uint32_t ComputeChecksum() const;
  // Stores the CRC-32 in the checksum field and returns it.
  uint32_t UpdateChecksum();
  // True only when the stored checksum is the CRC-32 of the image's bytes;
  // every image this program writes carries one, so a stored 0 is no
  // exception (a true CRC of 0 stays valid).
  bool IsChecksumValid() const;
  // The stored data version, unsigned, is above the program's.
  bool IsNewerVersion() const;
  // Brings a loaded image up to date: the version repairs when the
  // versions differ, then the validators; true when a validator granted or
  // changed an entry.
  bool Upgrade();
  void Migrate(uint32_t storedVersion);
  // Re-checks the arrival rows of the content tables.
  void CheckContent();

  bool IsEulaAgreed() const { return eulaMarker == kAgreedMarker; }
  void SetEulaAgreed() { eulaMarker = kAgreedMarker; }
  bool IsPrivacyPolicyAgreed() const { return privacyPolicyMarker == kAgreedMarker; }
  void SetPrivacyPolicyAgreed() { privacyPolicyMarker = kAgreedMarker; }
  bool IsDataAnalysisAnswered() const { return dataAnalysisAnswered != 0; }
  void SetDataAnalysisAnswered() { dataAnalysisAnswered = 1; }
  bool GetDataAnalysisConsent() const { return dataAnalysisConsent != 0; }
  void SetDataAnalysisConsent(uint32_t value) { dataAnalysisConsent = value; }

  // Hands out one reward: 0 gold (only with a state bit of 0x60; a negative
  // amount subtracts, not below 0, a positive one adds, not above
  // 99,999,999), 1 a costume, 2 a dictionary entry, 3/6/8 a custom card,
  // 4 a title, 5 a music entry, 7 a gallery-art entry, each found by the
  // reward's name and merged with `state`. False for an unknown kind or
  // name, and for gold without 0x60.
  bool GrantReward(uint32_t state, int32_t kind, const char* reward, int32_t amount);
  // The custom card records, by card index 0-2,047 (the card row's save
  // index); null, 0 or false outside them. The tests also need an arrival
  // card's row released in this data version.
  kxSaveItemEntry* GetCardRecord(int32_t i);
  const kxSaveItemEntry* GetCardRecord(int32_t i) const;
  int32_t GetCardCount(int32_t i) const;  // the owned count while obtained
  bool IsCardObtained(int32_t i) const;
  bool IsCardNew(int32_t i) const;
  bool IsCardUntouched(int32_t i) const;
  bool IsCardListed(int32_t i) const;
  // The card screens' name for IsCardObtained.
  bool IsCustomItemObtained(int32_t i) const;
  // The owned count changes by `delta` (0-99): a gain makes the record
  // obtained (seen again after it was used up, else new), a loss to 0
  // marks it used up.
  static void AddCardCount(kxSaveItemEntry* record, int32_t delta);
  // AddCardCount on record i, then the card's cascade into its character.
  void ChangeCardCount(int32_t i, int32_t delta);
  // The owned card's outfit states, titles and costumes brought in line
  // with its count.
  void RunCardCascade(int32_t i);
  int32_t CountOwnedCards() const;
  // Like CountOwnedCards over rows of kind 0, 1 and 5, without the copy
  // given at start.
  int32_t CountCollectedCards() const;
  // The card row of a card index, null when the card table has none.
  static bool FindCardRow(int32_t id, kxSaveContentRow* out);
  void ResetCards();
  bool ValidateCards();
  void CheckCardContent();

  // The character record of the character's slot; null when the character
  // table has no slot for the id.
  // The character select's preset 0-2; null for another index.
  kxSaveBattlePreset* GetPreset(int32_t index) { return collection.GetBattlePreset(index); }
  kxSaveCharaRecord* GetCharacterRecord(int32_t charaId);
  const kxSaveCharaRecord* GetCharacterRecord(int32_t charaId) const;
  // Merges `state` into a character's state word; with a record, a newly
  // obtained character is seeded and the change cascades into its outfits,
  // gallery art, costumes, titles, music, sound items and arrival cards
  // (0x400 withholds, 0x1000 restores, anything else grants).
  static void UnlockCharacter(uint32_t* stateWord, int32_t charaId, uint32_t state, kxSaveData* record);
  // The editor's defaults into both groups of sound-effect placements;
  // nothing when the character lacks one of its three defaults.
  static void SeedCharaEffects(kxSaveCharaRecord* chara, int32_t charaId, kxSaveData* record);
  // The character steps of reset, upgrade and the content check.
  void ResetCharacters();
  bool ValidateCharacters();
  void CheckCharacterContent();

  // Support item i (0-255) is obtained and new; marking it seen. An index
  // outside the entries tests false and changes nothing.
  bool IsSupportItemNew(int32_t i) const;
  void MarkSupportItemSeen(int32_t i);
  kxSaveOnlineMissionEntry* GetOnlineMissionProgress(int32_t k) { return profile.GetOnlineMissionProgress(k); }
  // The line id the telemetry reports for the player card: the profile's
  // selected title.
  int32_t GetLineId() const { return static_cast<int32_t>(profile.selectedTitle); }
  // Achievement counter n (0-45); 0 for another n. The setter stores at
  // most kAchievementMax and nothing for another n (IncrementAchievement in
  // kxsaveachievement.h counts and unlocks).
  int32_t GetAchievementCounter(int32_t n) const;
  void SetAchievementCounter(int32_t n, int32_t value);
  // The story mission record (group 0-15, mission 0-31, variant 0-3); null
  // outside them.
  kxSaveMissionRecord* GetMissionRecord(int32_t group, int32_t mission, int32_t variant);
  const kxSaveMissionRecord* GetMissionRecord(int32_t group, int32_t mission, int32_t variant) const;
  // The main-mode panel record (group 0-15, panel 0-31); null outside them.
  kxSaveMissionRecord* GetMainModePanelRecord(int32_t group, int32_t panel);
  const kxSaveMissionRecord* GetMainModePanelRecord(int32_t group, int32_t panel) const;
  // Every mission record reset, then variant 0 of each released story
  // mission (groups 0-8) seeded with its row's initial grade; the staff-roll
  // flag and the bytes after it cleared.
  void ResetMissions();
  // The main mode's own operations over its panel records, installed by
  // the game (the main mode reads the save record, not the other way
  // round): the opening state of a build or reset, the re-applied
  // dictionary unlocks of cleared panels at an upgrade, and the counts the
  // achievements ask for. Without them a reset clears every record, an
  // upgrade grants nothing and every count is 0.
  struct MainModeHooks {
    void (*reset)(kxSaveData* save) = nullptr;
    bool (*reapplyClearedUnlocks)(kxSaveData* save) = nullptr;
    bool (*isPartComplete)(const kxSaveData* save, int32_t part) = nullptr;
    int32_t (*countClearedOnBoard)(const kxSaveData* save, int32_t board) = nullptr;
    bool (*isPanelCleared)(const kxSaveData* save, int32_t board, int32_t panel) = nullptr;
    int32_t (*countMissions)(const kxSaveData* save) = nullptr;
  };
  // Null restores the plain forms.
  static void SetMainModeHooks(const MainModeHooks* hooks);
  static const MainModeHooks& GetMainModeHooks();
  void ResetMainModePanels();
  // The staff roll was shown once (its first viewing is over).
  bool IsStaffRollShown() const { return missions.staffRollFlag != 0; }
  void SetStaffRollShown() { missions.staffRollFlag = 1; }
  // Adds one to counter A[counter] (0-3) of a character with id 1-110,
  // saturating at the largest positive value.
  void AddPlayCount(int32_t counter, int32_t charaId);
  // The endless-battle best: stored and true when `value` is above it.
  bool SetEndlessBest(int32_t value);
  int32_t GetEndlessBest() const { return battleModes.endlessBest; }
  // Tournament flag k (0-4): set and true when it was 0; false for another k.
  bool SetTournamentFlag(int32_t k);
  bool AreAllTournamentFlagsSet() const;
  // One more tournament win, at most kTournamentWinMax.
  void AddTournamentWin();
  // Tutorial flag i (0-269); outside, false is read and nothing written.
  bool IsTutorialShown(int32_t i) const;
  void SetTutorialShown(int32_t i, uint32_t value);
  // The arcade record of character id c (0-127) and course k (0-4); null
  // outside them (kxsavearcade.h holds the record operations).
  kxSaveArcadeRecord* GetArcadeRecord(int32_t c, int32_t k);
  const kxSaveArcadeRecord* GetArcadeRecord(int32_t c, int32_t k) const;
  int32_t GetTournamentWinCount() const { return static_cast<int32_t>(battleModes.tournamentWins); }
};
static_assert(sizeof(kxSaveData) == kxSaveData::kImageSize, "the save record is the 2,313,800-byte image");

// The live record, or null while the character tables do not exist.
kxSaveData* GetSaveData();
// The costume entries of a character whose row names contain the card's
// name follow the card: owned clears withheld entries and offers untouched
// ones, not owned withholds obtained ones.
void SyncCostumesWithCard(int32_t charaId, const char* cardName, const kxSaveItemEntry* cardRecord, int32_t cardIndex,
                          kxSaveData* record);
// The version of the save data this program writes.
int32_t GetSaveDataVersion();
// The tutorial-shown flags (kxSaveTutorialBlock::shown): flag i nonzero once
// tutorial i was shown; an index outside the block's 270 words reads false
// and writes nothing.
inline bool IsTutorialShown(const uint32_t* flags, int32_t i) {
  return flags != nullptr && i >= 0 && i < kxSaveTutorialBlock::kFlags && flags[i] != 0;
}
inline void SetTutorialShown(uint32_t* flags, int32_t i, uint32_t value) {
  if (flags != nullptr && i >= 0 && i < kxSaveTutorialBlock::kFlags) flags[i] = value;
}
// The ghost settings: those of the live record (null without one), the reset
// values {17, 0, 0, 0, 1, 0}, the default model and the working-copy fill
// (model, settings 1 and 2, the pair as settings 3 and 4, setting 5).
kxSaveGhostSettings* GetGhostSettings();
void ResetGhostSettings(kxSaveGhostSettings* settings);
uint32_t GetDefaultGhostModel();
void SetGhostSettings(kxSaveGhostSettings* settings, uint32_t model, uint32_t a, uint32_t b, const uint32_t pair[2],
                      uint32_t e);
// The snapshot (null under the same condition); from the first call on a
// snapshot exists.
kxSaveData* GetSaveSnapshot();
// True before any snapshot exists; false without a live record; otherwise
// whether the live record and the snapshot differ in any byte.
bool IsSaveDataChanged();
// Takes the snapshot and copies the live record into it.
void CopySaveDataToSnapshot();
// Upgrade, then the content check, on the live record.
void RefreshSaveData();
// Forgets that a snapshot was taken (tests).
void ForgetSaveSnapshot();
