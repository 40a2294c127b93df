#include "system/stage/gimmick/kxstagegimmickdamageparam.h"

#include <cstring>

#include "database/kxparampayload.h"
#include "file/zokxfileaccess.h"
#include "memory/zokxmemory.h"
#include "system/stage/kxstageid.h"
#include "system/stage/kxstagepayload.h"
#include "tgbin/zokxfileloadlist.h"

namespace {

// Field positions of a row.
constexpr int64_t kKeyField = 0;
constexpr int64_t kNameField = 8;
constexpr int64_t kDamage = 16;
constexpr int64_t kRate1 = 20;
constexpr int64_t kRate2 = 24;
constexpr int64_t kHitValue = 28;
constexpr int64_t kHealthId = 32;
constexpr int64_t kHealthArgs = 36;
constexpr int64_t kReactValue = 56;
constexpr int64_t kAttributeBits = 60;

}  // namespace

kxStageGimmickDamageParam::~kxStageGimmickDamageParam() {
  Clear();
  zokxDestroy(documents_);
}

int32_t kxStageGimmickDamageParam::RequestLoad() {
  if (documents_ == nullptr) documents_ = ZOKX_NEW zokxFileLoadList();
  if (documents_ == nullptr) return 0;
  documents_->Clear();
  if (!zokxFileExists(kPath)) return 0;
  documents_->AddInCurrentHeap(kPath);
  return 1;
}

bool kxStageGimmickDamageParam::IsLoaded() const { return kxParamDocumentArrived(documents_, kPath); }

void kxStageGimmickDamageParam::Load() {
  Clear();
  if (documents_ == nullptr || documents_->GetLoadRecord(kPath) == nullptr) return;
  const kxParamPayload payload = kxParamPayload::Of(kxFindBinaryChunk(kxGetLoadedDocument(kPath), kChunkName));
  kxReportRowsBeyondPayload(kPath, payload.data, payload.size, static_cast<size_t>(kRowSize));
  LoadPayload(payload.data, static_cast<int64_t>(payload.size));
}

void kxStageGimmickDamageParam::LoadPayload(const uint8_t* base, int64_t size) {
  Clear();
  if (base == nullptr) return;
  const kxStagePayload p(base, size);
  if (!p.Contains(0, kHeaderSize) || p.I64(8) == 0) return;
  const int32_t count = p.I32(4);
  int64_t row = p.Resolve(8);
  for (int32_t r = 0; r < count && row >= 0; ++r, row += kRowSize) {
    // A row that does not lie wholly inside ends the table; the rows after
    // it would lie further out.
    if (!p.Contains(row, kRowSize)) return;
    if (p.I64(row + kKeyField) == 0 || p.I64(row + kNameField) == 0) continue;
    const char* key = p.FindString(row + kKeyField);
    const char* name = p.FindString(row + kNameField);
    if (key == nullptr || name == nullptr) continue;
    PushHeap();
    Entry* entry = ZOKX_NEW Entry();
    if (entry != nullptr) entries_.push_back(entry);
    PopHeap();
    if (entry == nullptr) continue;
    entry->key = kxStageKeyToId(key);
    // A name too long for the field leaves it empty.
    if (std::strlen(name) < static_cast<size_t>(kNameSize)) std::strcpy(entry->damageName, name);
    entry->damage = p.F32(row + kDamage);
    entry->rate1 = p.F32(row + kRate1);
    entry->rate2 = p.F32(row + kRate2);
    entry->hitValue = p.I32(row + kHitValue);
    entry->healthId = p.I32(row + kHealthId);
    for (int32_t i = 0; i < kHealthArgCount; ++i) entry->healthArgs[i] = p.I32(row + kHealthArgs + 4 * i);
    entry->reactValue = p.I32(row + kReactValue);
    // Only bits 0..127 exist; a negative entry, or one past the set, sets
    // nothing.
    for (int32_t i = 0; i < kAttributeSlots; ++i) {
      const int32_t bit = p.I32(row + kAttributeBits + 4 * i);
      if (bit >= 0 && bit < 128)
        entry->attributes[bit >> 3] = static_cast<uint8_t>(entry->attributes[bit >> 3] | (1u << (bit & 7)));
    }
  }
}

void kxStageGimmickDamageParam::Release() {
  if (documents_ != nullptr) documents_->Clear();
}

void kxStageGimmickDamageParam::Clear() {
  PushHeap();
  for (Entry* entry : entries_) zokxDestroy(entry);
  entries_.clear();
  PopHeap();
}

const kxStageGimmickDamageParam::Entry* kxStageGimmickDamageParam::Find(uint32_t stageId) const {
  for (const Entry* entry : entries_)
    if (entry->key == stageId) return entry;
  return nullptr;
}

const char* kxStageGimmickDamageParam::GetFailedPath() const {
  const zokxFileLoadList* list = documents_;
  return list != nullptr ? list->GetFailedPath() : nullptr;
}
