// The fighters' parameter rows: the input is a character-code payload and
// the "prm_bas" payloads of its codes, {uint32 code payload size, code
// payload, then 588 bytes per code row in row order (the last one may be
// short)}. Any input builds rows whose codes and names are terminated and
// whose list orders can be asked for any index.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "database/kxplayerparam.h"

namespace {

struct RowPayloads {
  const uint8_t* data;
  size_t size;
  size_t next;
};

kxParamPayload NextRowPayload(const char*, const void* context) {
  auto* rows = const_cast<RowPayloads*>(static_cast<const RowPayloads*>(context));
  kxParamPayload payload;
  if (rows->next >= rows->size) return payload;
  payload.data = rows->data + rows->next;
  payload.size = rows->size - rows->next;
  if (payload.size > static_cast<size_t>(kxPlayerParam::kRowSize)) payload.size = kxPlayerParam::kRowSize;
  rows->next += payload.size;
  return payload;
}

void CheckText(const char* text, size_t capacity) {
  if (text != nullptr && std::memchr(text, 0, capacity) == nullptr) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > (1u << 20)) return 0;
  uint32_t codeBytes;
  std::memcpy(&codeBytes, data, 4);
  if (codeBytes > size - 4) codeBytes = static_cast<uint32_t>(size - 4);
  std::vector<uint8_t> codes(data + 4, data + 4 + codeBytes);
  std::vector<uint8_t> rows(data + 4 + codeBytes, data + size);
  kxPlayerParam table;
  table.LoadCharaCodePayload(codes.data(), codes.size());
  RowPayloads source{rows.data(), rows.size(), 0};
  table.LoadDuelPlayerParamRows(&NextRowPayload, &source);
  if (table.GetRowCount() != table.GetCodeRowCount()) __builtin_trap();
  if (table.GetAvailableCount() > table.GetRowCount()) __builtin_trap();
  for (int32_t i = 0; i < table.GetCodeRowCount(); ++i) {
    const int32_t id = table.GetCodeRow(i)->charaId;
    CheckText(table.GetMotionCode(id), 9);
    CheckText(table.GetLinkedCode(id), 9);
    for (int32_t colour = -1; colour <= 16; ++colour) CheckText(table.GetModelCode(id, colour), 9);
    for (int32_t box = -1; box <= 3; ++box) CheckText(table.GetDamageBoxName(id, box), 33);
    if (const kxPlayerParamRow* row = table.GetRowById(id)) {
      (void)kxPlayerParam::IsRowAvailable(*row);
      (void)kxParamRowInt(row, static_cast<size_t>(row->listIndexA) & 1023u);
      (void)kxParamRowFloat(row, static_cast<size_t>(row->listIndexB) & 1023u);
      (void)table.GetIdByListIndexA(row->listIndexA);
      (void)table.GetIdByListIndexB(row->listIndexB);
      (void)table.GetRowByListIndexA(row->listIndexA);
      (void)table.GetRowByListIndexB(row->listIndexB);
    }
    (void)table.FindIndexByModelCode(table.GetModelCode(id, 0), true);
  }
  table.ReleaseDuelPlayerParam();
  table.ReleaseCharaCode();
  return 0;
}
