#pragma once
// The unlock item record that the title, custom card and gallery tables
// embed (56 bytes): {u64 text offset of the owner character's code, i32
// content code, i32 required version, i32 kind, i32 shop values A and B,
// padding, u64 text offsets of the name and second text ids, i32 id,
// padding}; text offsets are counted from their own field, 0 = no text.
// kxParamTableView is the bounded reading of such a table's payload: the
// tables are used in place, so every count, offset and text is checked
// against the chunk's size.

#include <cstddef>
#include <cstdint>
#include <string>

struct kxParamTableView {
  const uint8_t* data = nullptr;
  size_t size = 0;
  // The table's file, named once on stderr when its count is cut down to
  // the records that lie inside (nothing when null).
  const char* file = nullptr;

  int32_t I32(size_t at) const;
  uint32_t U32(size_t at) const { return static_cast<uint32_t>(I32(at)); }
  // 0 when the eight bytes do not lie inside.
  int64_t I64(size_t at) const;
  float F32(size_t at) const;
  // The text whose offset is stored at `field`; empty for 0, an offset
  // outside the payload or a text without its terminator.
  std::string Text(size_t field) const;
  // Whether the text offset at `field` is 0 (no text).
  bool HasText(size_t field) const;
  // The table's records behind the header {u32, u32 count, u64 offset of
  // the first record counted from its field}: the first record's offset
  // and the number of whole records inside the payload (at most the count
  // declared); false when there are none.
  bool Records(size_t recordSize, size_t* first, size_t* count) const;
};

struct kxUnlockItemInfo {
  static constexpr size_t kRecordSize = 56;

  int32_t tableValue = 0;
  std::string code;
  int32_t contentCode = -1;
  int32_t requiredVersion = -1;
  // Merged into the item's save word when it is granted: kind 1 0x1, kind 2
  // 0x40 (owned), kind 4 0x20 (owned and new), any other 0.
  uint32_t initialFlags = 0;
  int32_t kind = 0;
  int32_t isKind3 = 0;
  int32_t shopValueA = 0;
  int32_t shopValueB = 0;
  uint32_t nameTextHash = 0;
  uint32_t subTextHash = 0;
  // The character of `code` (0 for an unknown or empty code); left at 0
  // while the character table is not loaded.
  int32_t charaId = 0;
  int32_t id = -1;

  // Reads the record at `at` of the table's payload (which must hold its
  // 56 bytes).
  static kxUnlockItemInfo Read(const kxParamTableView& table, size_t at, int32_t tableValue);
  static uint32_t InitialFlagsOfKind(int32_t kind);
};

// contentCode >= 0, not 3, requiredVersion reached (the item exists in this
// version).
bool IsItemAvailable(const kxUnlockItemInfo& item);
// Available and contentCode != 2 (the item may be offered).
bool IsContentAvailable(const kxUnlockItemInfo& item);
