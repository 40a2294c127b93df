#pragma once
// Builds the online mission table "OnlineMissionParam"
// (data/param/online/OnlineMissionParam.bin.tgbin): a 16-byte header
// {unused, record count, 64-bit offset of the first record counted from
// that field}, 104-byte records, then the zero-terminated strings, each
// reached by a 64-bit offset counted from its own field (0: empty).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct OnlineMissionRow {
  int32_t campaign = 0;
  int32_t id = 0;
  int32_t condition = 0;  // 1: only a won match counts
  int32_t modes = 6;      // 6: player and ranked matches; else ranked only
  int32_t fighterGroup = 0;
  std::string fighterCode;
  std::string opponentCode;
  int32_t target = 1;
  std::string stageName;
  std::string textId;
  int32_t slot = 0;
  std::string eventText;
  int32_t gold = 0;
  int32_t rewardKind = 0;
  std::string rewardName;
  std::string bannerName;
};

class OnlineMissionParamBuilder {
 public:
  static constexpr const char* kPath = "data/param/online/OnlineMissionParam.bin.tgbin";
  static constexpr const char* kChunkName = "OnlineMissionParam";
  static constexpr size_t kRecordSize = 104;
  // Record field offsets of the strings.
  static constexpr size_t kFighterCodeField = 24;
  static constexpr size_t kTextIdField = 56;
  static constexpr size_t kRewardNameField = 88;

  enum class StringFault { kNone, kPastEnd, kNoTerminator, kLargestOffset };

  OnlineMissionParamBuilder& Add(const OnlineMissionRow& row) {
    rows_.push_back(row);
    return *this;
  }
  // The header's count as written (default: the rows').
  OnlineMissionParamBuilder& SetCount(int32_t count) {
    count_ = count;
    countSet_ = true;
    return *this;
  }
  // The header's offset of the first record as written (the records stay
  // right after the header).
  OnlineMissionParamBuilder& SetFirstOffset(int64_t offset) {
    firstOffset_ = offset;
    return *this;
  }
  // The string field `field` of row `row` points past the bytes, or at a
  // text at the very end that has no terminating zero.
  OnlineMissionParamBuilder& BreakString(size_t row, size_t field, StringFault fault) {
    faultRow_ = row;
    faultField_ = field;
    fault_ = fault;
    return *this;
  }
  std::vector<OnlineMissionRow>& Rows() { return rows_; }
  std::vector<uint8_t> Build() const;
  std::vector<uint8_t> Container() const;

  // The game's table: 12 campaigns of five missions, mission id
  // campaign x 5 + slot, each campaign's slot 0 naming a card of the
  // synthetic card table as its reward.
  static OnlineMissionParamBuilder Synthetic();

 private:
  std::vector<OnlineMissionRow> rows_;
  int32_t count_ = 0;
  bool countSet_ = false;
  int64_t firstOffset_ = 8;
  size_t faultRow_ = 0;
  size_t faultField_ = 0;
  StringFault fault_ = StringFault::kNone;
};

// The texts of the generated missions, the mission screen and the reward
// window.
struct OnlineMissionText {
  std::string id;
  std::string english;
  std::string japanese;
};
const std::vector<OnlineMissionText>& OnlineMissionTexts();

}  // namespace testsupport
