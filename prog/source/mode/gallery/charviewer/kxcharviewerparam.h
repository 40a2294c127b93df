#pragma once
// The character viewer's models ("data/param/gallery/CharViewerParam.bin.tgbin",
// chunk "CharViewerParam"): 408-byte rows, one per costume or variant, read
// in place. Consecutive rows of one group key form a group (a character);
// groups are numbered from 0 in file order, their variants from 0. The
// viewer, its screens and the shop read it through the free functions.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mode/playertitle/kxunlockiteminfo.h"
#include "std/zokxstring.h"

class kxSaveData;
struct kxSaveItemEntry;

struct kxCharViewerEntry {
  static constexpr int32_t kMotions = 18;
  std::string name;
  int32_t groupKey = -1;
  int32_t costumeIndex = -1;
  std::string nameTextId;
  std::string viewerFileName;
  std::string motionNames[kMotions];
  std::vector<std::string> viewList1, viewList2, viewList3, viewList4;
  std::vector<std::string> extraModelCodes;
  std::vector<std::string> extraFileNames;
  std::string viewString1;
  std::string viewString2;
  std::vector<std::pair<std::string, std::string>> viewPairs;
  uint32_t viewValues[8] = {};
  float viewMin = 20.0f;
  float viewMax = 90.0f;
  int32_t useCharaModel = 1;
  std::string viewString3;
  std::string modelCodeString;
  std::string requiredCardName;
  std::string shopImageFile;
  std::string shopImageNode;
  kxUnlockItemInfo unlock;
  int32_t charaId = 0;
};

// Pieces of `text` between ","s within its first 256 characters: an empty
// piece between two separators is kept, an empty last piece is not; the
// piece cut by the 256th character is dropped.
std::vector<std::string> SplitList(const char* text, char separator = ',');

class kxCharViewerParam {
 public:
  static constexpr const char* kPath = "data/param/gallery/CharViewerParam.bin.tgbin";
  static constexpr const char* kChunkName = "CharViewerParam";
  static constexpr size_t kRowSize = 408;
  using Variants = std::map<int32_t, kxCharViewerEntry>;

  void Load();
  void LoadPayload(const uint8_t* data, size_t size);
  void Clear();
  // Writes the save record's rows of this table (every load does).
  void PublishSaveRows() const;

  const kxCharViewerEntry* Find(int32_t group, int32_t variant) const;
  const kxCharViewerEntry* FindByName(const char* name) const;
  const kxCharViewerEntry* FindByChara(int32_t charaId, int32_t variant) const;
  // The position (from 0, in group order) of the first group holding the
  // character; -1 when none.
  int32_t GetGroupOfChara(int32_t charaId) const;
  int32_t GetVariantCount(int32_t group) const;
  int32_t GetGroupCount() const { return static_cast<int32_t>(groups_.size()); }
  // In the character's group, the first variant whose card name contains
  // the text.
  const kxCharViewerEntry* FindByCardName(int32_t charaId, const char* text) const;
  // 1 without a card to own, else 1 only while the card is owned.
  int32_t IsVariantAvailable(int32_t group, int32_t variant) const;
  int32_t AnyNewModel() const;
  kxSaveItemEntry* GetSaveItemByName(const char* name) const;
  // Brings the save words of the character's variants naming the card in
  // line with whether `cardRecord` owns card `cardId`.
  void UpdateSaveItemsForCard(int32_t charaId, const char* text, const kxSaveData* cardRecord, int32_t cardId,
                              kxSaveData* save) const;
  void SetSelection(int32_t group, int32_t variant) {
    selectedGroup_ = group;
    selectedVariant_ = variant;
  }
  int32_t GetSelectedGroup() const { return selectedGroup_; }
  int32_t GetSelectedVariant() const { return selectedVariant_; }

 private:
  std::map<int32_t, Variants> groups_;
  std::map<int32_t, const Variants*> groupsByChara_;
  int32_t selectedGroup_ = -1;
  int32_t selectedVariant_ = -1;
};

kxCharViewerParam* CreateCharViewerParam();
void DestroyCharViewerParam();
kxCharViewerParam* GetCharViewerParam();
const kxCharViewerEntry* FindCharViewerEntry(int32_t group, int32_t variant);
const kxCharViewerEntry* FindCharViewerEntryByName(const char* name);
const kxCharViewerEntry* FindCharViewerEntryByChara(int32_t charaId, int32_t variant);
int32_t GetCharViewerGroupOfChara(int32_t charaId);
// The selected entry, null while either selection is negative.
const kxCharViewerEntry* GetCurrentCharViewerEntry();
// The costume save word of the entry's character and variant.
kxSaveItemEntry* GetCharViewerSaveItem(int32_t group, int32_t variant);
kxSaveItemEntry* GetCharViewerSaveItemByName(const char* name);
int32_t IsCharViewerVariantAvailable(int32_t group, int32_t variant);
int32_t IsCharViewerModelNew(int32_t group, int32_t variant);
int32_t IsCharViewerModelOwned(int32_t group, int32_t variant);
// Unlock kind 6: sold in the shop only.
int32_t IsCharViewerModelShopOnly(int32_t group, int32_t variant);
int32_t AnyNewCharViewerModel();
void UpdateCharViewerSaveItems(int32_t charaId, const char* text, const kxSaveData* cardRecord, int32_t cardId,
                               kxSaveData* save);
// The display name: the entry's text (else the character's name), with a
// costume's suffix through "gallery_model_name"; "dummy" and 0 without an
// entry or a name.
int32_t GetCharViewerDisplayName(int32_t group, int32_t variant, zokxString& out);
int32_t GetCharViewerDisplayNameByName(const char* name, zokxString& out);
