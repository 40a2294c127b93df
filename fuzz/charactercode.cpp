// The character-code table: any characode payload reads into rows whose
// codes are terminated within their field (row 0 always "dummy"), or into
// that row alone, and the parameter rows built over it stay in step.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "database/kxplayerparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> payload(data, data + size);
  kxPlayerParam table;
  table.LoadCharaCodePayload(payload.data(), payload.size());
  const int32_t rows = table.GetCodeRowCount();
  if (rows < 1 || static_cast<size_t>(rows - 1) * 12 > size) __builtin_trap();
  if (std::strcmp(table.GetCodeRow(0)->code, "dummy") != 0) __builtin_trap();
  for (int32_t i = 0; i < rows; ++i) {
    const kxCharaCodeRow* row = table.GetCodeRow(i);
    if (row == nullptr || std::memchr(row->code, 0, sizeof row->code) == nullptr) __builtin_trap();
    // Every code and id answers some row.
    if (table.GetCodeById(row->charaId) == nullptr) __builtin_trap();
    (void)table.GetIdByCode(row->code);
  }
  if (table.GetCodeRow(rows) != nullptr || table.GetCodeRow(-1) != nullptr) __builtin_trap();
  // Without parameter chunks every row keeps its default.
  table.LoadDuelPlayerParamRows(nullptr, nullptr);
  if (table.GetRowCount() != rows || table.GetAvailableCount() != 0) __builtin_trap();
  table.ReleaseDuelPlayerParam();
  table.ReleaseCharaCode();
  return 0;
}
