#pragma once
// The options section of the save record: the versus rule options, the three
// volumes, brightness and the subtitle, tutorial, battle, main-mode and
// region switches, the pad key presets (per key group, 24 presets identified
// by the pad's name) and the practice settings block. Display and keyboard
// settings live in config.ini instead.

#include <cstdint>

#include "cmn/kxkeyconfig.h"

class kxSaveData;

// The practice settings the practice page edits and the duel rules load
// (1,064 bytes; fields are named by their byte offset in the block).
struct kxSavePracticeBlock {
  uint32_t words0[8];  // 0: rule words 0-7
  uint32_t word32;     // 2
  uint32_t word36;     // 1
  uint32_t word40;     // 1
  uint32_t word44;     // 0
  float vector48[3];
  float vector60[3];
  uint32_t word72;
  uint32_t word76;
  uint32_t word80;
  uint32_t word84;
  uint32_t word88;
  uint32_t word92;
  uint32_t word96;
  uint32_t words100[4];  // 10 each
  uint32_t word116;
  uint8_t zero120[944];

  void Reset();
  // The recorded-positions flag (word44), both recorded positions and the
  // five words after them back to 0.
  void ForgetRecordedPositions();
};
static_assert(sizeof(kxSavePracticeBlock) == 1064, "the practice block is stored as 1,064 bytes");

struct kxSaveOptions {
  static constexpr int32_t kKeyGroups = kKeyConfigPlayers;  // 0 battle keys, 1 menu keys

  uint32_t roundCountOption;  // index into {1, 3, 5}
  uint32_t roundTimeOption;   // index into {30, 60, 99, unlimited}
  uint32_t playerOption;      // copied into both sides at battle setup
  uint8_t zero12[1024];
  uint32_t bgmVolume;    // 0-10
  uint32_t seVolume;     // 0-10
  uint32_t voiceVolume;  // 0-10
  uint8_t voiceFlag;     // the sound system's voice language
  uint8_t zero1049[1024];
  uint8_t pad2073[3];
  uint32_t brightness;      // 0-10
  uint32_t subtitleSwitch;  // 0 on, 1 off
  uint32_t tutorialSwitch;  // 0 on, nonzero off
  uint32_t battleSwitch;    // 0 on, 1 off
  uint32_t mainModeSwitch;  // 0 on, 1 off
  uint32_t regionSwitch;    // 0-2
  uint32_t regionSwitchDefault;
  uint8_t zero2104[1008];
  kxKeyConfigProfile keyPresets[kKeyGroups][kKeyConfigProfiles];
  kxSavePracticeBlock practice;
  uint8_t zero59664[1024];

  // Construction values: everything zero except the presets, which are
  // reset with indices -1 (the record's reset gives them their own).
  void Construct();
  // The reset values, with preset p of group s indexed (s, p).
  void Reset();
};
static_assert(sizeof(kxSaveOptions) == 60688, "the options section is stored as 60,688 bytes");

// {1, 3, 5}[index] and {30, 60, 99, -1}[index]; the callers pass stored
// option values, and an index outside the table gives the reset value's
// entry (3 rounds, 99 seconds).
int32_t GetOptionRoundCount(int32_t index);
int32_t GetOptionTimeLimit(int32_t index);

// Applies the live record's options to the running game: brightness (no
// display gamma on this platform), the three volumes at a tenth each, the
// voice language, and every key preset's remap tables.
void ApplySaveOptions();
// Hands the pad input its key-preset lookups: the menu hook maps through the
// menu keys (group 1), the battle hook through the battle keys (group 0).
void InstallKeyPresetHooks();

// The preset of a pad in a key group of the record's options (see
// FindKeyConfigProfile); the group's shared default preset without a record.
kxKeyConfigProfile* FindKeyConfigProfile(kxSaveData* saveData, int32_t group, int32_t pad, const char* deviceName);

// The key-preset lookups: the pad's preset of group 0 (1) in the live record,
// then MapToLogical (MapToPhysical); unchanged without a record. The pad
// input's hooks and the online battle input use them.
uint32_t MapPadToLogicalPlayer0(int32_t pad, uint32_t buttons);
uint32_t MapPadToLogicalPlayer1(int32_t pad, uint32_t buttons);
uint32_t MapPadToPhysicalPlayer0(int32_t pad, uint32_t buttons);
uint32_t MapPadToPhysicalPlayer1(int32_t pad, uint32_t buttons);
