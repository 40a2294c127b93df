#pragma once
// The collection section of the save record: gold, the 128 character
// records, and one item entry per row of the stage, music, costume,
// dictionary, gallery-art and sound-item tables (indexed by the rows' save
// indices), the prologue and mode entries, the battle presets and a few
// flags.

#include <cstdint>

#include "savedata/kxsaveitem.h"

class kxSaveData;

// One placed sound effect of a character's customisation (52 bytes).
struct kxSaveEffectEntry {
  uint8_t byte0;
  uint8_t byte1;
  int16_t effectId;
  float position[2];
  float angle;
  float scale;
  uint8_t zero20[32];
};
static_assert(sizeof(kxSaveEffectEntry) == 52, "effect entries are stored as 52 bytes");

// A character's record (5,700 bytes): its state word, its outfit states and
// other per-character unlockables, counters and the sound-effect
// customisation.
struct kxSaveCharaRecord {
  static constexpr int32_t kMaxCounter = 2147483647;

  uint32_t state;
  uint32_t outfits[32][32];  // row, column
  uint32_t states4100[32];
  uint32_t states4228[64];
  uint32_t states4484[32];
  uint32_t states4612[64];
  uint32_t states4868[32];
  uint32_t countersA[4];
  uint32_t countersB[4];
  kxSaveEffectEntry effects[4];
  kxSaveEffectEntry effects2[4];
  uint8_t zero5444[128];
  uint8_t zero5572[128];

  void Reset();
  // The pose sets (first group of placements) and the win sets (second
  // group): entry n gives set n as its two leading bytes and its effect id.
  struct MedalSets {
    int8_t pose[4][3];
    int8_t win[4][3];
  };
  MedalSets GetMedalSets() const;
};
static_assert(sizeof(kxSaveCharaRecord) == 5700, "character records are stored as 5,700 bytes");

// A character preset of the character select (32 bytes; bytes 17-19
// padding): the fighter and its setting, the support character; a fighter
// id of 0 is an empty preset.
struct kxSaveBattlePreset {
  int32_t charaId;
  int32_t costume;
  int32_t colour;
  int8_t provoke1;
  int8_t provoke2;
  int8_t victory;
  int8_t handicap;
  int8_t easyBeat;
  uint8_t padding[3];
  int32_t supportId;
  int32_t supportCostume;
  int32_t supportColour;
};
static_assert(sizeof(kxSaveBattlePreset) == 32, "presets are stored as 32 bytes");
// The online match setup's preset (38 bytes; bytes 17-19 padding).
struct kxSaveRankMatchPreset {
  uint8_t bytes[38];
};

// The character slot (0-127) of a character id, -1 when the character table
// has no row for it; the character id of a slot, -1 when none.
int32_t GetCharaSlot(int32_t charaId);
int32_t GetCharaIdOfSlot(int32_t slot);

struct kxSaveCollection {
  static constexpr int32_t kMaxGold = 99999999;
  static constexpr int32_t kCharaSlots = 128;
  static constexpr int32_t kStages = 32;
  static constexpr int32_t kMusic = 128;
  static constexpr int32_t kCostumes = 32;
  static constexpr int32_t kDictionary = 4096;
  static constexpr int32_t kGalleryArt = 256;
  static constexpr int32_t kModes = 128;
  static constexpr int32_t kSoundItems = 8192;
  static constexpr int32_t kBattlePresets = 3;

  uint32_t gold;  // 0-99,999,999
  kxSaveCharaRecord charas[kCharaSlots];
  kxSaveItemEntry stages[kStages];
  kxSaveItemEntry unread730884[256];
  kxSaveItemEntry music[kMusic];
  uint8_t battleMusicSide;  // 0 or 1
  uint8_t optionBytes[14];
  uint8_t musicChoice;
  uint8_t zero746260[2176];
  kxSaveItemEntry costumes[kCharaSlots][kCostumes];
  kxSaveItemEntry dictionary[kDictionary];
  kxSaveItemEntry galleryArt[kGalleryArt];
  kxSaveItemEntry prologue;
  kxSaveItemEntry modes[kModes];
  kxSaveItemEntry soundItems[kSoundItems];
  kxSaveBattlePreset battlePresets[kBattlePresets];
  uint8_t bootBonusFlag;    // 1 once the boot bonus was paid
  uint8_t firstBattleFlag;  // 1 once the first battle was played
  uint8_t reserved1419294[64];
  uint8_t pad1419358[2];
  kxSaveRankMatchPreset rankMatchPreset;
  uint8_t pad1419398[2];
  uint8_t zero1419400[32660];

  // Construction values (the record resets afterwards).
  void Construct();
  // The state of a new game, seeded from the content tables; the starting
  // characters are unlocked.
  void Reset(kxSaveData* record);

  // Entries by index; null outside their tables (a costume n outside 0-31
  // or a character without a slot as well). The prologue entry is i = 0;
  // larger i run on into the mode entries, up to the last of them.
  kxSaveItemEntry* GetCostumeEntry(int32_t charaId, int32_t n);
  kxSaveItemEntry* GetMusicEntry(int32_t i);
  kxSaveItemEntry* GetDictionaryEntry(int32_t i);
  kxSaveItemEntry* GetGalleryArtEntry(int32_t i);
  kxSaveItemEntry* GetSoundItemEntry(int32_t i);
  kxSaveItemEntry* GetPrologueEntry(int32_t i);
  kxSaveItemEntry* GetModeEntry(int32_t i);
  kxSaveBattlePreset* GetBattlePreset(int32_t i);
  kxSaveRankMatchPreset* GetRankMatchPreset() { return &rankMatchPreset; }
  // The costume entry of a costume row, by the row's name; null when the
  // costume table has no such row.
  kxSaveItemEntry* FindCostumeEntry(const char* name);

  bool IsBonusReceived(int32_t i) const { return i == 0 && bootBonusFlag != 0; }
  void SetBonusReceived(int32_t i) {
    if (i == 0) bootBonusFlag = 1;
  }
  bool IsCharaObtained(int32_t charaId) const;
  bool IsCharaObtainedAndNew(int32_t charaId) const;
  bool IsAnyDictionaryEntryNew() const;

  // The validators of an upgrade: untouched entries of available rows
  // receive their row's initial state. True when one changed, except for
  // the costumes, which always answer false.
  bool ValidateCostumes();
  bool ValidateSoundItems();
  bool ValidateMusic();
  bool ValidateDictionary();
  bool ValidateGalleryArt();
  // The arrival rows of the dictionary, gallery-art, sound-item and music
  // tables: released rows lose their withheld bits (and, untouched, receive
  // their initial state); unreleased obtained entries are withheld.
  void CheckContent();
};
static_assert(sizeof(kxSaveCollection) == 1452060, "the collection section is stored as 1,452,060 bytes");
