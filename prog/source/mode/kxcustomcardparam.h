#pragma once
// The custom card table as the battle modes read it: each character's
// customisation items (colours, costumes, motions, poses, sounds) with their
// availability fields and variant letter. The table file and its loader come
// with the customisation screens; until then nothing installs a table and
// Get() answers null, which callers treat as "no items".

#include <cstdint>

#include "database/kxdatabasecommon.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxCustomCardParam {
 public:
  // Item kinds: 1 colour, 2 costume, 3 taunt motion, 4 victory pose, 5
  // sound effect, 7 victory line list.
  static constexpr int32_t kColour = 1;
  static constexpr int32_t kCostume = 2;
  static constexpr int32_t kTauntMotion = 3;
  static constexpr int32_t kVictoryPose = 4;
  static constexpr int32_t kSoundEffect = 5;
  static constexpr int32_t kVictoryLines = 7;
  // The costume class of a special costume.
  static constexpr int32_t kSpecialCostume = 3;

  struct Item {
    zokxString code;  // the character code the item belongs to
    int32_t kind = 0;
    kxContentUnlockInfo unlock;
    zokxString variant;            // its first letter numbers the variant ('A' = 0)
    int32_t costumeClass = 0;      // 3: a special costume
    int32_t saveIndex = -1;        // its entry among the save data's custom items
    uint32_t nameHash = 0;         // text hash of its name
    uint32_t descriptionHash = 0;  // text hash of its description
    // Victory line list: the last line number of the character's own lines.
    int32_t lastLine = -1;
  };

  // The installed table, null while none is loaded.
  static kxCustomCardParam* Get();
  // Installs a table (null removes it); the caller keeps ownership.
  static void Set(kxCustomCardParam* table);

  void AddItem(const Item& item) { items_.push_back(item); }
  // The character's items in table order (items of kind 0 left out).
  zokxVector<const Item*> GetCharacterItems(const char* code, int32_t pairing) const;
  // The variant letter index of an item of kinds 1 to 5; -1 without a
  // variant string or for another kind.
  static int32_t GetItemVariant(const Item& item);
  // The character's costume item of that variant index, or null.
  const Item* FindCostumeItem(const char* code, int32_t variant) const;
  // The item's name; combined: "medal_name_combine" filled with the
  // character's name and the item's.
  static void GetItemDisplayName(zokxString* out, const Item& item, int32_t combine);
  // "%s_provoke_%02d" and "%s_btlwin_%02d".
  static void GetTauntLineId(zokxString* out, const char* code, int32_t line);
  static void GetVictoryLineId(zokxString* out, const char* code, int32_t line);
  // The combined name of the character's taunt motion / victory pose of
  // that variant index; empty when there is none.
  void GetTauntMotionName(zokxString* out, const char* code, int32_t variant) const;
  void GetVictoryPoseName(zokxString* out, const char* code, int32_t variant) const;
  // Character 109 only: the number of its own victory lines; 0 otherwise.
  int32_t GetVictoryLineSplit(int32_t charaId) const;

 private:
  void GetKindName(zokxString* out, const char* code, int32_t kind, int32_t variant) const;

  zokxVector<Item> items_;
};
