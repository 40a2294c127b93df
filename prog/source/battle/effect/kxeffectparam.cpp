#include "battle/effect/kxeffectparam.h"

#include <cstring>

#include "tgbin/zokxfileloadlist.h"
#include "battle/effect/kxeffect.h"
#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "file/zokxfileaccess.h"

namespace {

uint32_t ReadBe32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// A text of a fixed field: up to its terminator, at most the field's size.
zokxString FieldText(const uint8_t* p, size_t size) {
  const char* text = reinterpret_cast<const char*>(p);
  return zokxString(text, strnlen(text, size));
}

}  // namespace

kxEffectParam::kxEffectParam() = default;

kxEffectParam::~kxEffectParam() = default;

bool kxEffectParam::SetRecord(int32_t effectId, const char* path, const char* anmName, int32_t classNumber) {
  if (effectId < 0 || effectId >= kEffectIdCount) return false;
  const zokxEffectManager::Factory factory = kxEffect::GetFactory(classNumber);
  if (factory == nullptr) return false;
  kxEffectParamRecord& r = records_[effectId];
  r.path = path != nullptr ? path : "";
  r.anmName = anmName != nullptr ? anmName : "";
  r.classNumber = classNumber;
  factories_[effectId] = factory;
  return true;
}

void kxEffectParam::ClearRecords() {
  for (int32_t id = 0; id < kEffectIdCount; ++id) {
    records_[id] = kxEffectParamRecord();
    factories_[id] = nullptr;
  }
  count_ = 0;
}

void kxEffectParam::Clear() {
  loadList_.Clear();
  ClearRecords();
}

bool kxEffectParam::RequestFile() {
  loadList_.Clear();
  if (!zokxFileExists(kPath)) return false;
  loadList_.AddInCurrentHeap(kPath);
  return true;
}

bool kxEffectParam::IsFileLoaded() const { return kxParamDocumentArrived(&loadList_, kPath); }

bool kxEffectParam::Load() {
  int32_t bytes = 0;
  const uint8_t* payload = GetTgbinBinaryData(kPath, kChunkName, &bytes);
  if (payload == nullptr || bytes < 0) return false;
  return LoadFromPayload(payload, static_cast<size_t>(bytes));
}

bool kxEffectParam::LoadFromPayload(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 4) return false;
  ClearRecords();
  const uint32_t count = ReadBe32(data);
  count_ = static_cast<int32_t>(count > 0x7fffffffu ? 0x7fffffffu : count);
  const uint64_t rows = (size - 4) / kRecordSize;
  if (count > rows) kxReportClampedRows(kPath, count, rows);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = 4 + static_cast<size_t>(i) * kRecordSize;
    if (at > size || size - at < kRecordSize) break;
    const uint8_t* r = data + at;
    const int32_t id = static_cast<int32_t>(ReadBe32(r));
    const int32_t kind = static_cast<int32_t>(ReadBe32(r + 4));
    const zokxString path = FieldText(r + 8, kTextSize);
    const zokxString name = FieldText(r + 8 + kTextSize, kTextSize);
    SetRecord(id, path.c_str(), name.c_str(), kind);
  }
  return true;
}

const kxEffectParamRecord* kxEffectParam::GetRecord(int32_t effectId) const {
  if (effectId < 0 || effectId >= kEffectIdCount) return nullptr;
  return &records_[effectId];
}

void kxInstallEffectParam(const kxEffectParam* param) {
  zokxEffectManager* effects = zokxEffectManager::GetInstance();
  effects->SetFactoryTable(param != nullptr ? param->GetFactories() : nullptr, kxEffectParam::kEffectIdCount);
  effects->SetLimitTableSize(kxEffectParam::kEffectIdCount);
  effects->SetLimit(49, 4, 1);
}

const char* kxEffectParam::GetFailedPath() const { return loadList_.GetFailedPath(); }
