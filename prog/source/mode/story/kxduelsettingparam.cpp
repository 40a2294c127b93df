#include "mode/story/kxduelsettingparam.h"

#include "database/kxparampayload.h"

#include <cstring>

#include "cmn/kxhealthrequest.h"
#include "cmn/kxstringtable.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"

namespace {

int64_t DuelSettingReadI64(const uint8_t* p) {
  int64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::string DuelSettingText(const uint8_t* data, size_t size, size_t field) {
  const int64_t offset = DuelSettingReadI64(data + field);
  if (offset == 0) return std::string();
  if (offset < 0 ? static_cast<uint64_t>(-(offset + 1)) >= field : static_cast<uint64_t>(offset) >= size - field)
    return std::string();
  const size_t at = static_cast<size_t>(static_cast<int64_t>(field) + offset);
  const void* end = std::memchr(data + at, 0, size - at);
  if (end == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(data + at), static_cast<const uint8_t*>(end) - (data + at));
}

// The status condition a rule id carries, -1 for none.
int32_t DuelSettingConditionOf(int32_t id) {
  if (id >= 7 && id <= 8) return 17;
  if (id >= 9 && id <= 10) return 15;
  if (id >= 11 && id <= 12) return 16;
  if (id >= 13 && id <= 14) return 23;
  if (id >= 15 && id <= 18) return 13;
  if (id >= 19 && id <= 22) return 14;
  if (id >= 23 && id <= 28) return 19;
  if (id >= 29 && id <= 30) return 42;
  if (id >= 228 && id <= 229) return 43;
  if (id >= 230 && id <= 236) return 63 + (id - 230);  // 230-236: 63-69
  if (id == 237) return 57;
  if (id >= 238 && id <= 241) return 70 + (id - 238);  // 238-241: 70-73
  if (id == 242) return 58;
  if (id >= 247 && id <= 250) return 59;
  if (id == 251 || id == 252 || id == 302 || id == 303) return 60;
  if (id == 253 || id == 254 || id == 304 || id == 305) return 61;
  if (id == 255 || id == 256 || id == 306 || id == 307) return 62;
  if (id == 257) return 74;
  return -1;
}

void DuelSettingFill(kxHealthRequest* request, int32_t condition, const DuelSetting& setting) {
  request->conditionId = condition;
  for (int32_t i = 0; i < 4; ++i) request->args[i] = setting.values[i];
  std::memcpy(&request->args[4], &setting.extra, sizeof setting.extra);
}

}  // namespace

void kxDuelSettingParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data == nullptr || size <= 0) return;
  kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRecordSize);
  LoadPayload(data, static_cast<size_t>(size));
}

void kxDuelSettingParam::LoadPayload(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 16) return;
  uint32_t declared;
  std::memcpy(&declared, data + 4, sizeof declared);
  const int64_t offset = DuelSettingReadI64(data + 8);
  if (offset <= 0 || static_cast<uint64_t>(offset) > size - 8) return;
  const size_t first = 8 + static_cast<size_t>(offset);
  const size_t fitting = (size - first) / kRecordSize;
  const size_t count = declared < fitting ? declared : fitting;
  for (size_t r = 0; r < count; ++r) {
    const uint8_t* at = data + first + r * kRecordSize;
    DuelSetting setting;
    std::memcpy(&setting.kind, at, 4);
    std::memcpy(&setting.id, at + 4, 4);
    std::memcpy(setting.values, at + 8, 16);
    std::memcpy(&setting.extra, at + 24, 4);
    for (size_t t = 0; t < 5; ++t) setting.texts[t] = DuelSettingText(data, size, first + r * kRecordSize + 32 + 8 * t);
    settings_.emplace(setting.id, std::move(setting));
  }
  count_ = static_cast<int32_t>(settings_.size());
}

const DuelSetting* kxDuelSettingParam::Find(int32_t id) const {
  const auto it = settings_.find(id);
  return it != settings_.end() ? &it->second : nullptr;
}

bool IsSpecialBattleId(int32_t id) {
  if (id >= 8 && id <= 30) return id % 2 == 0;
  switch (id) {
    case 229:
    case 236:
    case 238:
    case 239:
    case 240:
    case 241:
    case 245:
    case 246:
    case 249:
    case 250: return true;
    default: return id >= 302 && id <= 307;
  }
}

void MakeRuleConditionRequest(int32_t* side, kxHealthRequest* request, const DuelSetting& setting) {
  if (setting.kind != 2) return;
  const int32_t condition = DuelSettingConditionOf(setting.id);
  if (request != nullptr) {
    // An id that names no condition leaves a cleared request, never a
    // stale one from an earlier rule.
    if (condition < 0) {
      *request = kxHealthRequest{};
    } else {
      DuelSettingFill(request, condition, setting);
      if (condition == 15) request->args[2] = 100.0f;
    }
  }
  if (side != nullptr) *side = IsSpecialBattleId(setting.id) ? 1 : 0;
}

void MakeRuleExtraConditionRequest(int32_t* side, kxHealthRequest* request, const DuelSetting& setting) {
  if (setting.kind != 2 || setting.id < 243 || setting.id > 246) return;
  if (request != nullptr) DuelSettingFill(request, 13, setting);
  if (side != nullptr) *side = setting.id >= 245 ? 1 : 0;
}

kxDuelSettingParam* GetMissionParam() {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  return shared != nullptr ? shared->Find(kxDuelSettingParam::kSharedName)->Get<kxDuelSettingParam>() : nullptr;
}
