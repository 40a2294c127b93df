#pragma once
// Builds the two online parameter tables.
//
// "NetResultParam" (data/param/battle/NetResultParam.bin.tgbin): a 16-byte
// header {unused, entry count, 64-bit offset of the entries relative to its
// field}, then 8-byte entries {key, value}: five base gains by the winner's
// grade, then the bonus rows {minimum point difference, bonus}, largest
// difference first.
//
// "NetRankParam" (data/param/NetRankParam.bin.tgbin): the same header, then
// 16-byte entries {rank, minimum points, 64-bit offset of the rank's text id
// relative to that field}, ascending by minimum points, then the
// zero-terminated text ids.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class NetResultParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/battle/NetResultParam.bin.tgbin";
  static constexpr const char* kChunkName = "NetResultParam";

  NetResultParamBuilder& Add(int32_t key, int32_t value) {
    entries_.push_back({key, value});
    return *this;
  }
  // The header's count as written (default: the entries').
  NetResultParamBuilder& SetCount(int32_t count) {
    count_ = count;
    countSet_ = true;
    return *this;
  }
  std::vector<uint8_t> Build() const;
  std::vector<uint8_t> Container() const;
  // The game's table: base gains 30, 25, 20, 15, 10 by grade; bonus rows
  // from a difference of 3,000 down to -500.
  static NetResultParamBuilder Synthetic();

 private:
  struct Entry {
    int32_t key;
    int32_t value;
  };
  std::vector<Entry> entries_;
  int32_t count_ = 0;
  bool countSet_ = false;
};

struct NetRankRow {
  int32_t rank = 0;
  uint32_t minimumPoints = 0;
  std::string textId;
};

class NetRankParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/NetRankParam.bin.tgbin";
  static constexpr const char* kChunkName = "NetRankParam";
  static constexpr int32_t kSyntheticRanks = 30;

  NetRankParamBuilder& Add(int32_t rank, uint32_t minimumPoints, const std::string& textId) {
    rows_.push_back({rank, minimumPoints, textId});
    return *this;
  }
  NetRankParamBuilder& SetCount(int32_t count) {
    count_ = count;
    countSet_ = true;
    return *this;
  }
  std::vector<uint8_t> Build() const;
  std::vector<uint8_t> Container() const;
  // The game's 30 ranks: rank r from 25 x (r - 1) x r points, named by the
  // text id of RankTexts' row r - 1.
  static NetRankParamBuilder Synthetic();

 private:
  std::vector<NetRankRow> rows_;
  int32_t count_ = 0;
  bool countSet_ = false;
};

// The rank names of the generated message files.
struct NetRankText {
  std::string id;
  std::string english;
  std::string japanese;
};
const std::vector<NetRankText>& NetRankTexts();

}  // namespace testsupport
