#pragma once
// Named 32-bit values: a fighter's tuning constants (name -> float) merged
// from the "data" elements of XML texts kept in binary chunks, and the
// process-wide animation-name map (name -> id) that shares the same table.
//
// Constant-parameter text: the root's direct children named "data", each
// with "name" (taken whole) and "value" (a number read like strtod, then
// rounded to float; text that does not begin a number gives 0):
//
//   <param>
//     <data name="GrdPowRcvRate" value="1.5"/>
//   </param>
//
// A later Load overrides the names it defines and keeps the others; within
// one text the last element of a name wins. Lookups are exact and byte-wise.

#include <cstdint>

#include "std/zokxmap.h"
#include "std/zokxstring.h"

class kxConstParamTable {
 public:
  kxConstParamTable();
  virtual ~kxConstParamTable();
  kxConstParamTable(const kxConstParamTable&) = delete;
  kxConstParamTable& operator=(const kxConstParamTable&) = delete;

  // Merges the chunk `chunkName` of the already loaded document `path`.
  // True when the chunk was found (also without payload or usable element);
  // false, with the table unchanged, for an empty argument, a document that
  // is not loaded or a missing chunk. Requests nothing and never waits.
  bool Load(const char* path, const char* chunkName);
  // Merges one XML text of `size` bytes (it need not end with a zero byte).
  // A text refused for its nesting names `file` once on stderr.
  void MergeText(const char* text, size_t size, const char* file = nullptr);

  // When the name is non-empty and present: writes its value and answers
  // true. Otherwise false and `value` keeps the caller's preset.
  bool Find(const char* name, float& value) const;
  // The value, or 0.0 when absent.
  float GetFloat(const char* name) const;

  // The animation-name map: every full animation name with its id as a
  // 32-bit integer, in id order; a name already present keeps its entry.
  void AddAnimationNames();
  // The value stored under the name read as a 32-bit integer, 0 when absent.
  int32_t FindValue(const char* name) const;
  // Removes every entry.
  void Clear();

  size_t GetCount() const { return values_.size(); }

 private:
  // Inserts the pair unless the name is present.
  void InsertValue(const char* name, uint32_t bits);

  // Each value is kept as its four bytes: floats for constants, integers
  // for animation ids.
  zokxMap<zokxString, uint32_t> values_;
};
