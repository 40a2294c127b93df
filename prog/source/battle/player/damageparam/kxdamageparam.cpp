#include "battle/player/damageparam/kxdamageparam.h"

#include <cstdio>
#include <cstring>

#include "database/kxparampayload.h"
#include "file/zokxfileaccess.h"
#include "tgbin/zokxfileloadlist.h"
#include "memory/zokxmemory.h"
#include "cmn/kxgame.h"

namespace {

// Requests `path` through `list` (made on first use); false when the file
// does not exist.
bool RequestDocument(zokxFileLoadList** list, const char* path) {
  if (*list == nullptr) *list = ZOKX_NEW zokxFileLoadList();
  if (*list == nullptr) return false;
  (*list)->Clear();
  if (!zokxFileExists(path)) return false;
  (*list)->AddInCurrentHeap(path);
  return true;
}

// The first binary chunk of the name in the loaded document, if any. A
// loaded file without it (another file in its place) is named: the table
// stays empty.
kxParamPayload FirstChunk(const zokxFileLoadList* list, const char* path, const char* chunkName) {
  if (list == nullptr || list->GetLoadRecord(path) == nullptr) return {};
  const zokxTgbinDocument* document = kxGetLoadedDocument(path);
  const zokxChunkBinary* chunk = kxFindBinaryChunk(document, chunkName);
  if (document != nullptr && chunk == nullptr)
    std::fprintf(stderr, "data: %s: no table \"%s\" in the file; the table stays empty\n", path, chunkName);
  return kxParamPayload::Of(chunk);
}

}  // namespace

// ---- damage parameters

kxDamageParam::kxDamageParam() = default;

kxDamageParam::~kxDamageParam() {
  ClearRows();
  zokxDestroy(documents_);
}

int32_t kxDamageParam::RequestLoad() { return RequestDocument(&documents_, kPath) ? 1 : 0; }

bool kxDamageParam::IsLoaded() const { return kxParamDocumentArrived(documents_, kPath); }

void kxDamageParam::Build() {
  const kxParamPayload payload = FirstChunk(documents_, kPath, kChunkName);
  BuildFromPayload(payload.data, payload.size);
}

void kxDamageParam::BuildFromPayload(const uint8_t* data, size_t size) {
  ClearRows();
  const kxParamPayload payload{data, data != nullptr ? size : 0};
  // First pass: every group's rows must lie inside the payload and the
  // total must fit the 16-bit row numbers, or the table stays empty. The
  // list ends at a count of 0 or less, after 128 groups, or where the
  // payload ends between two groups.
  size_t offset = 0;
  int32_t total = 0;
  for (int32_t group = 0; group < kMaxGroups; ++group) {
    int32_t count = 0;
    if (!payload.ReadI32At(offset, &count) || count <= 0) break;
    offset += 4;
    if (static_cast<size_t>(count) > (payload.size - offset) / kFileRowSize) {
      std::fprintf(stderr,
                   "kxDamageParam: \"%s\": group %d counts %d rows, more than the file holds; the table stays empty\n",
                   kPath, group, count);
      return;
    }
    total += count;
    if (total > kMaxRows) {
      std::fprintf(stderr, "kxDamageParam: \"%s\": more than %d rows; the table stays empty\n", kPath, kMaxRows);
      return;
    }
    offset += static_cast<size_t>(count) * kFileRowSize;
  }
  if (total == 0) return;

  rows_.resize(static_cast<size_t>(total));
  names_.resize(static_cast<size_t>(total));
  offset = 0;
  int32_t row = 0;
  while (row < total) {
    int32_t count = 0;
    payload.ReadI32At(offset, &count);
    offset += 4;
    for (int32_t i = 0; i < count; ++i, ++row, offset += kFileRowSize) {
      const uint8_t* p = payload.data + offset;
      kxDamageParamRow& out = rows_[static_cast<size_t>(row)];
      std::memset(&out, 0, sizeof out);
      std::memcpy(&out.reactionSpeedXY, p + 64, 4);
      std::memcpy(&out.reactionSpeedZ, p + 68, 4);
      out.stopFrames = kxParamPayload::ReadI32(p + 72);
      out.reactionKind = kxParamPayload::ReadI32(p + 76);
      out.paramA = kxParamPayload::ReadI32(p + 80);
      out.paramB = kxParamPayload::ReadI32(p + 84);
      out.paramC = kxParamPayload::ReadI32(p + 88);
      std::memcpy(out.reactionText, p + 92, sizeof out.reactionText);
      out.reactionText[sizeof out.reactionText - 1] = '\0';
      out.reactionFrames = kxParamPayload::ReadI32(p + 124);
      const char* name = reinterpret_cast<const char*>(p);
      names_[static_cast<size_t>(row)].assign(name, strnlen(name, 64));
      // The first row of a name keeps it.
      byName_.emplace(names_[static_cast<size_t>(row)], static_cast<int16_t>(row));
    }
  }
  count_ = total;
}

void kxDamageParam::ReleaseDocument() {
  if (documents_ != nullptr) documents_->Clear();
}

void kxDamageParam::Clear() {
  ReleaseDocument();
  ClearRows();
}

void kxDamageParam::ClearRows() {
  rows_.clear();
  names_.clear();
  byName_.clear();
  count_ = 0;
}

const kxDamageParamRow* kxDamageParam::GetRow(int32_t index) const {
  return index >= 0 && index < count_ ? &rows_[static_cast<size_t>(index)] : nullptr;
}

const char* kxDamageParam::GetRowName(int32_t index) const {
  return index >= 0 && index < count_ ? names_[static_cast<size_t>(index)].c_str() : nullptr;
}

int16_t kxDamageParam::FindIndex(const char* name) const {
  if (name == nullptr) return -1;
  auto it = byName_.find(zokxString(name));
  return it != byName_.end() ? it->second : static_cast<int16_t>(-1);
}

// ---- damage effects

kxDamageEffect::kxDamageEffect() = default;

kxDamageEffect::~kxDamageEffect() {
  ClearRows();
  zokxDestroy(documents_);
}

int32_t kxDamageEffect::RequestLoad() { return RequestDocument(&documents_, kPath) ? 1 : 0; }

bool kxDamageEffect::IsLoaded() const { return kxParamDocumentArrived(documents_, kPath); }

void kxDamageEffect::Build() {
  const kxParamPayload payload = FirstChunk(documents_, kPath, kChunkName);
  BuildFromPayload(payload.data, payload.size);
}

void kxDamageEffect::BuildFromPayload(const uint8_t* data, size_t size) {
  ClearRows();
  const kxParamPayload payload{data, data != nullptr ? size : 0};
  const int32_t count = payload.CountedRows(0, sizeof(kxDamageEffectRow), kPath);
  if (count <= 0) return;
  rows_.resize(static_cast<size_t>(count));
  std::memcpy(rows_.data(), payload.data + 4, sizeof(kxDamageEffectRow) * static_cast<size_t>(count));
  count_ = count;
}

void kxDamageEffect::ReleaseDocument() {
  if (documents_ != nullptr) documents_->Clear();
}

void kxDamageEffect::Clear() {
  ReleaseDocument();
  ClearRows();
}

void kxDamageEffect::ClearRows() {
  rows_.clear();
  count_ = 0;
}

const kxDamageEffectRow* kxDamageEffect::GetRow(int32_t lookId) const {
  return lookId >= 0 && lookId < count_ ? &rows_[static_cast<size_t>(lookId)] : nullptr;
}

// ---- free accessors

int16_t GetDamageParamIndex(const char* name) {
  const kxDamageParam* table = kxGame::Get().owned.damageParam;
  return table != nullptr ? table->FindIndex(name) : static_cast<int16_t>(-1);
}

const kxDamageParamRow* GetDamageParam(int16_t index) {
  const kxDamageParam* table = kxGame::Get().owned.damageParam;
  return table != nullptr ? table->GetRow(index) : nullptr;
}

const kxDamageEffectRow* GetDamageEffect(int32_t lookId) {
  const kxDamageEffect* table = kxGame::Get().owned.damageEffect;
  return table != nullptr ? table->GetRow(lookId) : nullptr;
}

const char* kxDamageParam::GetFailedPath() const {
  return documents_ != nullptr ? documents_->GetFailedPath() : nullptr;
}

const char* kxDamageEffect::GetFailedPath() const {
  return documents_ != nullptr ? documents_->GetFailedPath() : nullptr;
}
