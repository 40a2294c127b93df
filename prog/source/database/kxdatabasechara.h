#pragma once
// Character queries over the character parameter table: rows and ids by
// character id and order numbers that only see selectable (or listed) rows,
// and the list builders of the character select screens.

#include <cstdint>

#include "std/zokxvector.h"

struct kxPlayerParamRow;

class kxDatabaseChara {
 public:
  static constexpr int32_t kOrderCount = 128;

  // version <= the game version, code >= 0 and code != 2 (code 3 passes).
  static bool IsRowListed(const kxPlayerParamRow& row);
  static bool IsRowSelectable(const kxPlayerParamRow& row);

  static int32_t GetCollectionIndex(int32_t characterId);
  static int32_t GetIdByOrder(int32_t order);
  static const char* GetCodeBySecondOrder(int32_t secondOrder);
  static int32_t GetIdBySecondOrder(int32_t secondOrder);
  static const kxPlayerParamRow* GetRow(int32_t characterId);
  static const kxPlayerParamRow* GetRowByOrder(int32_t order);
  static const kxPlayerParamRow* GetListedRowByOrder(int32_t order);
  static bool IsSelectable(int32_t characterId);
  // True only for mode 0 and the characters 18, 25 and 92.
  static bool IsExcluded(int32_t mode, int32_t characterId);

  using RowList = zokxVector<const kxPlayerParamRow*>;
  static void ListSelectable(RowList* out);
  static void ListUnlocked(RowList* out);
  static void ListListed(RowList* out);
};
