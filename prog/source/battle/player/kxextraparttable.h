#pragma once
// The extra-part table of the character data: per character, the extra
// attached-part descriptions its model carries after the ten own slots.
// The character data loader fills the rows; a character without a row has
// no extra parts.

#include <cstdint>

#include "battle/player/kxgameobjattachdraw.h"
#include "std/zokxmap.h"
#include "std/zokxvector.h"

class kxExtraPartTable {
 public:
  static kxExtraPartTable& Get();

  // Replaces the character's row.
  void SetRow(int32_t charaId, const zokxVector<kxGameObjAttachDesc>& descs);
  // The character's descriptions, null without a row.
  const zokxVector<kxGameObjAttachDesc>* Find(int32_t charaId) const;
  void Clear();

 private:
  zokxMap<int32_t, zokxVector<kxGameObjAttachDesc>> rows_;
};
