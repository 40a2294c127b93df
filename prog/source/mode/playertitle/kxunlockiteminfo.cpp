#include "mode/playertitle/kxunlockiteminfo.h"

#include "database/kxparampayload.h"

#include <cstring>

#include "database/kxdatabasecommon.h"
#include "database/kxplayerparam.h"
#include "zokxhash.h"

int32_t kxParamTableView::I32(size_t at) const {
  int32_t v = 0;
  if (data != nullptr && at <= size && size - at >= 4) std::memcpy(&v, data + at, 4);
  return v;
}

int64_t kxParamTableView::I64(size_t at) const {
  int64_t v = 0;
  if (data != nullptr && at <= size && size - at >= 8) std::memcpy(&v, data + at, 8);
  return v;
}

float kxParamTableView::F32(size_t at) const {
  float v = 0.0f;
  if (data != nullptr && at <= size && size - at >= 4) std::memcpy(&v, data + at, 4);
  return v;
}

bool kxParamTableView::HasText(size_t field) const {
  int64_t offset = 0;
  if (data == nullptr || field > size || size - field < 8) return false;
  std::memcpy(&offset, data + field, 8);
  return offset != 0;
}

std::string kxParamTableView::Text(size_t field) const {
  if (data == nullptr || field > size || size - field < 8) return std::string();
  int64_t offset = 0;
  std::memcpy(&offset, data + field, 8);
  if (offset == 0) return std::string();
  // The text starts inside the payload, before or after its field.
  if (offset < 0 ? static_cast<uint64_t>(-(offset + 1)) >= field : static_cast<uint64_t>(offset) >= size - field)
    return std::string();
  const size_t at = static_cast<size_t>(static_cast<int64_t>(field) + offset);
  const void* end = std::memchr(data + at, 0, size - at);
  if (end == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(data + at), static_cast<const uint8_t*>(end) - (data + at));
}

bool kxParamTableView::Records(size_t recordSize, size_t* first, size_t* count) const {
  if (data == nullptr || size < 16 || recordSize == 0) return false;
  const uint32_t declared = U32(4);
  int64_t offset = 0;
  std::memcpy(&offset, data + 8, 8);
  if (offset <= 0 || static_cast<uint64_t>(offset) > size - 8) {
    if (offset != 0 && declared != 0) kxReportRecordsBeyondTable(file, static_cast<uint64_t>(offset), size);
    return false;
  }
  *first = 8 + static_cast<size_t>(offset);
  const size_t fitting = (size - *first) / recordSize;
  if (declared > fitting) kxReportClampedRows(file, declared, fitting);
  *count = declared < fitting ? declared : fitting;
  return *count > 0;
}

uint32_t kxUnlockItemInfo::InitialFlagsOfKind(int32_t kind) {
  switch (kind) {
    case 1: return 0x1u;
    case 2: return 0x40u;
    case 4: return 0x20u;
    default: return 0u;
  }
}

kxUnlockItemInfo kxUnlockItemInfo::Read(const kxParamTableView& table, size_t at, int32_t tableValue) {
  kxUnlockItemInfo info;
  info.code = table.Text(at);
  info.contentCode = table.I32(at + 8);
  info.requiredVersion = table.I32(at + 12);
  info.kind = table.I32(at + 16);
  info.initialFlags = InitialFlagsOfKind(info.kind);
  info.isKind3 = info.kind == 3 ? 1 : 0;
  info.shopValueA = table.I32(at + 20);
  info.shopValueB = table.I32(at + 24);
  // A missing text has no hash; a present one (even empty) is hashed.
  info.nameTextHash = table.HasText(at + 32) ? NameCrc32String(table.Text(at + 32).c_str()) : 0;
  info.subTextHash = table.HasText(at + 40) ? NameCrc32String(table.Text(at + 40).c_str()) : 0;
  info.id = table.I32(at + 48);
  info.tableValue = tableValue;
  if (GetPlayerParam() != nullptr) info.charaId = GetCharaIdByCode(info.code.c_str());
  return info;
}

bool IsItemAvailable(const kxUnlockItemInfo& item) {
  return kxIsContentAvailable(item.contentCode, item.requiredVersion);
}

bool IsContentAvailable(const kxUnlockItemInfo& item) {
  return kxIsContentSelectable(item.contentCode, item.requiredVersion);
}
