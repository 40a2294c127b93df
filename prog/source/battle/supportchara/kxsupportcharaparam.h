#pragma once
// The support-character parameter table: one row per fighter that can serve
// as a support character (its stocks, entry offsets, attack routine and the
// CPU opponent's call chances per difficulty), keyed by the CRC-32 of its
// character code. Filled once at start-up from the binary chunk
// "SupportCharaParam" of "data/param/battle/SupportCharaParam.bin.tgbin".
//
// Payload (little-endian): version u32 (below 1001: the old record layout
// without the reversal stock), record count u32, u64 offset of the first
// record counted from byte 8 (0: empty), then 144-byte records whose first
// field is the u64 offset of the zero-terminated name from the record's
// start (0: no name). Records and names are read only inside the payload: a
// record that does not fit ends the table, a name outside it or without its
// terminator inside it counts as no name.

#include <cstddef>
#include <cstdint>

#include "tgbin/zokxfileloadlist.h"
#include "math/zokxvector.h"
#include "std/zokxmap.h"
#include "std/zokxstring.h"

struct kxSupportCharaChances {
  float neutral = 0.0f;
  float combo = 0.0f;
  float reversal = 0.0f;
};

struct kxSupportCharaParamRow {
  int32_t bombStock = 0;
  int32_t reversalStock = 0;  // -1 in files of version below 1001
  zokxVector3 normalEntryOffset;
  zokxVector3 reversalEntryOffset;
  int32_t companionKind = 0;  // 2 brings out its Stand, 3 calls its horse
  int32_t attackKind = 0;     // 1..8: the attack step it performs
  int32_t actionA = 0;
  int32_t buttonA = 0;
  int32_t level = 0;
  int32_t actionB = 0;
  int32_t buttonB = 0;
  int32_t actionC = 0;
  int32_t buttonC = 0;
  int32_t cpuRange = 0;  // 1 never while far, 2 never while near
  // "DEFAULT", "VERYEASY", "EASY", "HARD", "VERYHARD".
  zokxMap<zokxString, kxSupportCharaChances> cpuChances;
  int32_t selectIconFrame = 0;
};

class kxSupportCharaParam {
 public:
  static constexpr const char* kPath = "data/param/battle/SupportCharaParam.bin.tgbin";
  static constexpr const char* kChunkName = "SupportCharaParam";
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRecordSize = 144;
  static constexpr uint32_t kReversalStockVersion = 1001;

  kxSupportCharaParam();
  virtual ~kxSupportCharaParam();
  kxSupportCharaParam(const kxSupportCharaParam&) = delete;
  kxSupportCharaParam& operator=(const kxSupportCharaParam&) = delete;

  // Starts loading the file; false (nothing requested) when it does not
  // exist.
  bool RequestLoad();
  bool IsLoaded() const;
  // The path of a requested file whose load failed (missing, unreadable or
  // damaged), or null: a failed file never arrives.
  const char* GetFailedPath() const;
  // Builds the rows from the loaded file (an empty table without it).
  void Parse();
  // Builds the rows from a payload (Parse's work).
  void ParsePayload(const uint8_t* data, size_t size);
  // Releases the file; the rows keep their own copies.
  void ReleaseFiles();
  void Clear();

  // The row of a character code; null for a code without a row and for
  // null ("" finds the nameless row).
  const kxSupportCharaParamRow* Find(const char* code) const;
  // The row of a character id's code; null for an id without a code.
  const kxSupportCharaParamRow* FindById(int32_t charaId) const;
  size_t GetRowCount() const { return rows_.size(); }

  // Button codes of the special-move commands from a file's button number
  // (0..5), 0 for any other number.
  static int32_t ConvertButton(int32_t raw);
  // Action id of a file's action number: the basic attack of the button for
  // attack kinds 1 and 2, else the number + 66 (special move n is action
  // 66 + n).
  static int32_t ConvertAction(int32_t raw, int32_t attackKind, int32_t button);

 private:
  zokxFileLoadList files_;
  zokxMap<uint32_t, kxSupportCharaParamRow> rows_;
};

// The row of a character id in the game's table; null without a table.
const kxSupportCharaParamRow* GetSupportCharaParamRow(int32_t charaId);

// What the computer opponent reads of a support character's row: the range
// in which it calls it and the three call chances (percent: on neutral,
// after an attack, on guard) of a difficulty.
class kxSupportCharaCpuRates {
 public:
  // Over a row of the table (null: no range limit, no chances).
  explicit kxSupportCharaCpuRates(const kxSupportCharaParamRow* row) : row_(row) {}
  // 1 never while far, 2 never while near, any other value both.
  int32_t GetRangeType() const { return row_ != nullptr ? row_->cpuRange : 0; }
  // The chances of `name`'s row, else of "DEFAULT"'s; with neither (or no
  // row) all three are 0 and the answer is false.
  bool GetRates(const char* name, float* first, float* second, float* third) const;

 private:
  const kxSupportCharaParamRow* row_;
};
