// The game's custom card table for a test: items added by kind, owner code,
// content code and variation letter, loaded through the table's own reader
// into the process-wide table (made when the test starts without one), and
// emptied again when the test ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "customizeparambuilder.h"
#include "mode/customcard/kxcustomcardparam.h"

namespace testsupport {

class ScopedCustomCards {
 public:
  ScopedCustomCards() = default;
  ~ScopedCustomCards() { Remove(); }
  ScopedCustomCards(const ScopedCustomCards&) = delete;
  ScopedCustomCards& operator=(const ScopedCustomCards&) = delete;

  // An item of its own name ("TEST_CARD_<n>"); `isKind3` marks a special
  // costume; `id` is its save id (-1: the item's position).
  ScopedCustomCards& Add(const std::string& code, int32_t kind, int32_t contentCode, const std::string& variation,
                         int32_t id = -1, bool isKind3 = false) {
    CustomCardRow row;
    row.name = "TEST_CARD_" + std::to_string(rows_.size());
    row.kind = kind;
    row.variation = variation;
    row.info.code = code;
    row.info.contentCode = contentCode;
    row.info.requiredVersion = 100;
    row.info.kind = isKind3 ? 3 : 0;
    row.info.id = id >= 0 ? id : static_cast<int32_t>(rows_.size());
    rows_.push_back(row);
    return *this;
  }
  // The unlock kind of the item added last.
  ScopedCustomCards& WithUnlockKind(int32_t kind) {
    if (!rows_.empty()) rows_.back().info.kind = kind;
    return *this;
  }
  // Replaces the table's items by the ones added.
  void Install() {
    if (kxCustomCardParam::Get() == nullptr) created_ = true;
    kxCustomCardParam* table = kxCustomCardParam::Create();
    table->Clear();
    CustomCardParamBuilder builder;
    for (const CustomCardRow& row : rows_) builder.Add(row);
    payload_ = builder.Build();
    table->LoadPayload(payload_.data(), payload_.size());
  }
  void Reset() {
    rows_.clear();
    if (kxCustomCardParam* table = kxCustomCardParam::Get()) table->Clear();
  }
  // Empties the table (and destroys it when the test made it).
  void Remove() {
    if (kxCustomCardParam* table = kxCustomCardParam::Get()) table->Clear();
    if (created_) kxCustomCardParam::Destroy();
    created_ = false;
  }

 private:
  std::vector<CustomCardRow> rows_;
  std::vector<uint8_t> payload_;
  bool created_ = false;
};

}  // namespace testsupport
