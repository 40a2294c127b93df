#pragma once
// The character parameter table as the content databases query it: rows by
// character id and by the two order numbers. The fighter parameters fill it
// from their files; until one is installed every query finds nothing.

#include <cstdint>

struct kxPlayerParamRow {
  int32_t availability;
  int32_t version;
  int32_t collectionIndex;
};

class kxPlayerParam {
 public:
  virtual ~kxPlayerParam() = default;
  // Null (or -1) when there is no such row.
  virtual const kxPlayerParamRow* GetRowById(int32_t characterId) const = 0;
  virtual const kxPlayerParamRow* GetRowByOrder(int32_t order) const = 0;
  virtual int32_t GetIdByOrder(int32_t order) const = 0;
  virtual int32_t GetIdBySecondOrder(int32_t secondOrder) const = 0;
  virtual const char* GetCodeById(int32_t characterId) const = 0;
  // Number of rows that pass the availability rule.
  virtual int32_t GetAvailableCount() const = 0;
};

// The installed table, or null.
kxPlayerParam* GetPlayerParam();
void SetPlayerParam(kxPlayerParam* table);
