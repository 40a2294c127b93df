#pragma once
// The points a rated online match is worth: five base gains by the winner's
// grade, then bonus rows {minimum point difference, bonus} scanned in file
// order (largest difference first), read from
// "data/param/battle/NetResultParam.bin.tgbin".

#include <cstddef>
#include <cstdint>
#include <vector>

class kxNetResultParamManager {
 public:
  static constexpr const char* kPath = "data/param/battle/NetResultParam.bin.tgbin";
  static constexpr const char* kChunkName = "NetResultParam";
  // Payload: {unused, i32 entry count, i64 offset of the entries counted
  // from its own field}; entries {i32 key, i32 value}.
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kEntrySize = 8;
  static constexpr int32_t kBaseEntries = 5;

  struct Entry {
    int32_t key = 0;
    int32_t value = 0;
  };

  // Reads the loaded file; a missing file or chunk changes nothing.
  void Load();
  // A payload whose count or offset does not fit its bytes loads empty.
  void LoadPayload(const uint8_t* data, size_t size);
  void Release();
  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }

  // The point changes of a rated match. result: 1 draw, 2 side 0 wins, 3
  // side 1 wins (anything else leaves the outputs untouched); grade: the
  // winner's grade 0-4 (4 for a draw). The loser loses a third of the gain,
  // truncated toward zero.
  void Compute(int32_t* change0, int32_t* change1, int32_t points0, int32_t points1, int32_t result,
               int32_t grade) const;
  // The value of the first bonus row whose key is at most the difference.
  int32_t Bonus(int64_t difference) const;

 private:
  std::vector<Entry> entries_;
};
