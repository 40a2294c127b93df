#pragma once
// The custom card table ("data/param/customize/CustomCardParam.bin.tgbin",
// chunk "CustomCardParam"): every customisation item a player can own,
// 144-byte records {u64 name, i32 table value, u32 aux value, u32 kind,
// padding, u64 variation letter, i32 win line 0 and 1, i32 taunt line 0
// and 1, four u64 lettering names, i32 stock limit, padding, the 56-byte
// unlock item record}, behind the usual header. The one source of these
// items for the whole game; loaded once at start-up, then read-only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mode/playertitle/kxunlockiteminfo.h"

// Item kinds.
enum kxCustomCardKind : int32_t {
  kCustomCardColour = 1,
  kCustomCardCostume = 2,
  kCustomCardTaunt = 3,
  kCustomCardWinPose = 4,
  kCustomCardLettering = 5,
  kCustomCardWord = 7,
  kCustomCardColourB = 8,
  kCustomCardSpecial = 9,
  kCustomCardPlayerTitle = 10,
};

struct kxCustomCardItem {
  std::string name;  // its CRC-32 is the item's key
  int32_t auxValue = 0;
  int32_t kind = 0;
  std::string variation;  // one capital letter for kinds 1-5
  int32_t winLine0 = -1;
  int32_t tauntLine0 = -1;
  int32_t winLine1 = -1;
  int32_t tauntLine1 = -1;
  std::string letteringNames[4];
  int32_t stockLimit = 0;
  kxUnlockItemInfo info;

  // Kinds 1-5: the letter's number ('A' = 0), -1 without one; other kinds:
  // 0 without a variation, -1 with one.
  int32_t GetNumber() const;
};

class kxCustomCardParam {
 public:
  static constexpr const char* kPath = "data/param/customize/CustomCardParam.bin.tgbin";
  static constexpr const char* kChunkName = "CustomCardParam";
  static constexpr size_t kRecordSize = 144;

  static kxCustomCardParam* Create();
  static void Destroy();
  static kxCustomCardParam* Get();

  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();

  const kxCustomCardItem* FindByNameHash(int32_t hash) const;
  int32_t GetNameHashByIndex(int32_t index) const;
  const kxCustomCardItem* FindByIndex(int32_t index) const;
  int32_t GetIdByIndex(int32_t index) const;
  int32_t GetNameHashById(int32_t id) const;
  const kxCustomCardItem* FindById(int32_t id) const;
  static int32_t HashName(const char* name);
  int32_t GetItemCount() const { return static_cast<int32_t>(byIndex_.size()); }
  // Every item once, in file order.
  std::vector<const kxCustomCardItem*> GetItemsInFileOrder() const;

  // Makes the table the save record's source of its card rows (the
  // uninstall goes back to the save's own rows).
  static void InstallSaveSource();
  static void UninstallSaveSource();

  // A character's items (kind 0 left out) in signed name-hash order; with
  // the partner flag "8zek01" also lists "8zew01"'s, sorted by id.
  std::vector<const kxCustomCardItem*> GetItemsOfChara(const std::string& code, bool withPartner) const;
  std::vector<const kxCustomCardItem*> GetItemsOfCharaAndKind(const std::string& code, int32_t kind,
                                                              bool withPartner) const;

  std::vector<int32_t> GetWinPoseLines(const std::string& code, int32_t number) const;
  std::vector<int32_t> GetTauntLines(const std::string& code, int32_t number) const;
  std::vector<int32_t> GetWordWinLines(const std::string& code, bool withPartner) const;
  std::vector<int32_t> GetWordTauntLines(const std::string& code, bool withPartner) const;
  std::vector<int32_t> GetSpecialWinLines(const std::string& code) const;
  std::vector<int32_t> GetSpecialTauntLines(const std::string& code) const;
  std::vector<const char*> GetLetteringNames(const std::string& code) const;

  // The item's display name; 0 (out empty) when no item has that name.
  int32_t GetItemNameText(std::string& out, const char* itemName, bool longForm, bool withCharaName,
                          bool generic) const;

 private:
  std::map<int32_t, std::unique_ptr<kxCustomCardItem>> byName_;
  std::map<int32_t, const kxCustomCardItem*> byIndex_;
  std::map<int32_t, const kxCustomCardItem*> byId_;
};

const kxCustomCardItem* kxCustomCardFind(int32_t hash);
void kxCustomCardGetTauntName(std::string& out, const char* code, int32_t number);
void kxCustomCardGetWinPoseName(std::string& out, const char* code, int32_t number, bool generic);
// "%s_provoke_%02d" and "%s_btlwin_%02d": the speaking-line ids of a taunt
// and a win voice line.
void kxCustomCardMakeTauntLineName(std::string& out, const char* code, uint32_t line);
void kxCustomCardMakeWinLineName(std::string& out, const char* code, uint32_t line);
// Character animation ids: "PL_ANM_DEM_APPEAL_01_ST" (546) and "..._LP"
// (547) in steps of three per taunt, "PL_ANM_DEM_END_01" (585) on per win.
constexpr int32_t kxCustomCardTauntStartAnm(int32_t taunt) { return taunt * 3 + 546; }
constexpr int32_t kxCustomCardTauntLoopAnm(int32_t taunt) { return taunt * 3 + 547; }
constexpr int32_t kxCustomCardWinAnm(int32_t win) { return win + 585; }

// Costume 0 is always owned; another one when the save's unlock record of
// the character's costume item numbered costume - 1 is owned.
bool kxCustomCardIsCostumeOwned(int32_t charaId, int32_t costume);
const kxCustomCardItem* kxCustomCardFindItem(const char* code, int32_t number, int32_t letteringId, int32_t kind);
const kxCustomCardItem* kxCustomCardFindCostume(const char* code, int32_t number);
// Line 10 and above: the word item (null without one); below: the first win
// pose, then the first taunt whose pair holds the line.
const kxCustomCardItem* kxCustomCardFindItemOfLine(const char* code, int32_t line);
// Character 109: its word item's win line count + 10 (0 without one); 0 for
// every other character.
int32_t kxCustomCardGetWinLineSplit(int32_t charaId);
// The customisation menu's card mark: a card of the table (kinds 0, 6 and 8
// are not cards the player collects) whose save record is owned and new.
bool HasNewCustomCard();
