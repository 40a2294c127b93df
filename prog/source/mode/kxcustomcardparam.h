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

  struct Item {
    zokxString code;  // the character code the item belongs to
    int32_t kind = 0;
    kxContentUnlockInfo unlock;
    zokxString variant;  // its first letter numbers the variant ('A' = 0)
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

 private:
  zokxVector<Item> items_;
};
