#pragma once
// The player card data: the in-memory summary of a player that the player
// card screens and the online layer show, built from a save record or from
// a player record received from another player. Not saved.

#include <cstdint>
#include <string>

class kxSaveData;

// A row of a most-used statistic: the position 0-2, the character (-1 when
// the list is shorter), the share in tenths of a percent and its text.
struct kxPlayerCardStatRow {
  int32_t position = 0;
  int32_t charaId = 0;
  int32_t share = 0;
  char text[16] = "0.0";
};

struct kxPlayerCardData {
  static constexpr int32_t kCategories = 4;
  static constexpr int32_t kRows = 3;
  static constexpr int32_t kNameSize = 128;

  uint32_t counters[5] = {};
  uint32_t onlinePoints = 0;
  uint32_t ghostValue = 0;
  uint64_t playTimeMicroseconds = 0;
  kxPlayerCardStatRow statsA[kCategories][kRows];  // by counter A
  kxPlayerCardStatRow statsB[kCategories][kRows];  // by counter B
  uint32_t ownedCards = 0;
  char name[kNameSize] = {};  // zero-terminated UTF-8
  uint8_t identity[36] = {};
  uint32_t cardSetting44 = 0;
  uint32_t selectedTitle = 8;
  uint32_t cardSetting48 = 0;
  uint32_t regionCode = 0;
  uint8_t zero[24] = {};

  kxPlayerCardData();
};

// The local platform user as the player card shows it: the game's start-up
// fills it from the platform's user (kxInstallNetManagerHooks).
class kxNetPlatformUser {
 public:
  static kxNetPlatformUser& Get();
  std::string userName;
  uint32_t regionCode = 0;
  uint8_t identity[36] = {};
  // The platform name of another player's identity (null: none known).
  std::string (*nameOf)(const uint8_t* identity) = nullptr;
  void Clear() { *this = kxNetPlatformUser{}; }
};

// Copies at most 127 bytes of a UTF-8 name, cut at a character boundary,
// and terminates it.
void CopyPlayerCardName(char (&out)[kxPlayerCardData::kNameSize], const char* name);
// Stores the numbers of a row and its text: the share (capped at 1,000)
// in percent with one decimal, with a decimal comma in languages 2-5.
void SetStatisticRow(kxPlayerCardStatRow* row, int32_t position, int32_t charaId, int32_t share);
void SetStatisticRow(kxPlayerCardStatRow* row, int32_t position, int32_t charaId, int32_t share, int32_t language);
void BuildPlayerCardData(kxPlayerCardData* card, const kxSaveData* record);
void BuildPlayerCardDataFromSave(kxPlayerCardData* card);
// The card of another player's record is built by online play
// (network/kxnetplayerrecord.h).
