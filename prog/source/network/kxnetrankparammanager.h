#pragma once
// The online ranks: rows {rank number, minimum points, name} ascending by
// minimum points, read from "data/param/NetRankParam.bin.tgbin"; the names
// are message ids resolved to the game language's text when loaded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class kxNetRankParamManager {
 public:
  static constexpr const char* kPath = "data/param/NetRankParam.bin.tgbin";
  static constexpr const char* kChunkName = "NetRankParam";
  // Payload: {unused, i32 entry count, i64 offset of the entries counted
  // from its own field}; entries {i32 rank, u32 minimum points, i64 offset
  // of the text id counted from its own field}, then the zero-terminated
  // text ids.
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kEntrySize = 16;

  struct Entry {
    int32_t rank = 0;
    uint32_t minimumPoints = 0;
    std::string name;
  };

  // Once: a manager that holds entries keeps them.
  void Load();
  // A payload whose count, entry offset or any text offset does not fit its
  // bytes loads nothing.
  void LoadPayload(const uint8_t* data, size_t size);
  void Release();
  int32_t GetCount() const { return count_; }
  const std::vector<Entry>& GetEntries() const { return entries_; }

  // The rank of the last entry whose minimum is at most the points; 0 below
  // every entry.
  int32_t RankOf(uint32_t points) const;
  // The same entry's text, "" when none.
  const char* RankNameOf(uint32_t points) const;

 private:
  const Entry* Find(uint32_t points) const;

  std::vector<Entry> entries_;
  int32_t count_ = 0;
};
