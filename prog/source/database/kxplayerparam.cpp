#include "database/kxplayerparam.h"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "database/kxdatabasecommon.h"
#include "database/kxparampayload.h"
#include "file/zokxfileaccess.h"
#include "tgbin/zokxfileloadlist.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"
#include "cmn/kxgame.h"
#include "ui/kxmessagetext.h"

static_assert(offsetof(kxPlayerParamRow, motionCode) == 12);
static_assert(offsetof(kxPlayerParamRow, linkedCode) == 148);
static_assert(offsetof(kxPlayerParamRow, bodyHeight) == 156);
static_assert(offsetof(kxPlayerParamRow, damageBoxes) == 168);
static_assert(offsetof(kxPlayerParamRow, maxLife) == 328);
static_assert(offsetof(kxPlayerParamRow, damageFactors) == 348);
static_assert(offsetof(kxPlayerParamRow, moveSets) == 388);
static_assert(offsetof(kxPlayerParamRow, availability) == 500);
static_assert(offsetof(kxPlayerParamRow, version) == 504);
static_assert(offsetof(kxPlayerParamRow, smallIcon) == 540);
static_assert(offsetof(kxPlayerParamRow, listIndexB) == 544);
static_assert(offsetof(kxPlayerParamRow, listIndexA) == 548);
static_assert(offsetof(kxPlayerParamRow, rushClashDistance) == 556);
// Rows are copied as the file holds them: little-endian words.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr int32_t kCodeRowSize = 12;

void CopyCode(char (&out)[9], const char* field) {
  std::memcpy(out, field, 8);
  out[8] = '\0';
}

void CopyName(char (&out)[33], const char* field) {
  std::memcpy(out, field, 32);
  out[32] = '\0';
}

}  // namespace

// ---- version and extra models

const kxVersionInfo& GetVersionInfo() {
  static const kxVersionInfo version;
  return version;
}

int32_t GetGameVersion() { return GetVersionInfo().GetVersion(); }

namespace {

const kxExtraAttachModel kChara23Models[2] = {
    {"6vuj01t0 trall",
     "data/spc/6vuj01mot1.tgbin",
     "6vuj01_hha_01_str_head",
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     1,
     0,
     {1, 1, 1, 0},
     0.2f,
     {1, 1, 1, 0},
     {1, 0, 0, 0}},
    {"6vuj01t0 trall",
     "data/spc/6vuj01mot1.tgbin",
     "6vuj01_hha_01_hit_head",
     {0, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     1,
     0,
     {1, 1, 1, 0},
     0.2f,
     {1, 1, 1, 0},
     {1, 0, 0, 0}},
};
// Two slots; the second is empty.
const kxExtraAttachModels kExtraAttachModels[2] = {{23, kChara23Models, 2}, {0, nullptr, 0}};

}  // namespace

const kxExtraAttachModels* GetExtraAttachModels(int32_t charaId) {
  for (const kxExtraAttachModels& row : kExtraAttachModels)
    if (row.records != nullptr && row.charaId == charaId) return &row;
  return nullptr;
}

// ---- the table

kxPlayerParam::kxPlayerParam() = default;

kxPlayerParam::~kxPlayerParam() {
  ReleaseDuelPlayerParam();
  ReleaseCharaCode();
  zokxDestroy(documents_);
}

bool kxPlayerParam::IsRowAvailable(const kxPlayerParamRow& row) {
  return kxIsContentSelectable(row.availability, row.version);
}

void kxPlayerParam::MakeDefaultRow(kxPlayerParamRow* row) {
  std::memset(row, 0, sizeof *row);
  row->availability = -1;
  row->listIndexA = -1;
  row->listIndexB = -1;
}

void kxPlayerParam::LoadCharaCode() {
  // Of several matching chunks the last one read is used.
  const kxParamPayload payload =
      kxParamPayload::Of(kxFindLastBinaryChunkContaining(kxGetLoadedDocument(kCharaCodePath), "characode"));
  LoadCharaCodePayload(payload.data, payload.size);
}

void kxPlayerParam::LoadCharaCodePayload(const uint8_t* data, size_t size) {
  ReleaseCharaCode();
  const kxParamPayload payload{data, size};
  const int32_t fileRows = payload.CountedRows(0, kCodeRowSize, kCharaCodePath);
  codeRowCount_ = fileRows + 1;
  codeRows_ = static_cast<kxCharaCodeRow*>(zokxNewArray(sizeof(kxCharaCodeRow) * codeRowCount_, __FILE__, __LINE__));
  if (codeRows_ == nullptr) {
    codeRowCount_ = 0;
    return;
  }
  codeRows_[0].charaId = 0;
  std::memset(codeRows_[0].code, 0, sizeof codeRows_[0].code);
  std::memcpy(codeRows_[0].code, "dummy", 5);
  for (int32_t i = 0; i < fileRows; ++i) {
    const uint8_t* row = payload.Row(4, kCodeRowSize, i);
    codeRows_[i + 1].charaId = kxParamPayload::ReadI32(row);
    CopyCode(codeRows_[i + 1].code, reinterpret_cast<const char*>(row + 4));
  }
  for (int32_t i = 0; i < codeRowCount_; ++i) {
    idByCode_.emplace(zokxString(codeRows_[i].code), codeRows_[i].charaId);
    indexById_.emplace(codeRows_[i].charaId, i);
  }
}

void kxPlayerParam::LoadStringTable() {
  strings_.Clear();
  strings_.Load(kStringTablePath, "stringTable");
}

bool kxPlayerParam::RequestDuelPlayerParam() {
  if (documents_ == nullptr) documents_ = ZOKX_NEW zokxFileLoadList();
  if (documents_ == nullptr) return false;
  documents_->Clear();
  if (!zokxFileExists(kDuelPlayerParamPath)) return false;
  documents_->AddInCurrentHeap(kDuelPlayerParamPath);
  return true;
}

bool kxPlayerParam::IsDuelPlayerParamLoaded() const { return kxParamDocumentArrived(documents_, kDuelPlayerParamPath); }

namespace {

kxParamPayload DuelPlayerParamRowOfDocument(const char* chunkName, const void* document) {
  return kxParamPayload::Of(kxFindBinaryChunk(static_cast<const zokxTgbinDocument*>(document), chunkName));
}

}  // namespace

void kxPlayerParam::LoadDuelPlayerParam() {
  const zokxTgbinDocument* document = kxGetLoadedDocument(kDuelPlayerParamPath);
  LoadDuelPlayerParamRows(document != nullptr ? &DuelPlayerParamRowOfDocument : nullptr, document);
}

void kxPlayerParam::LoadDuelPlayerParamRows(RowPayloadSource rowOf, const void* context) {
  ReleaseDuelPlayerParam();
  const int32_t count = codeRowCount_ > 0 ? codeRowCount_ : 1;
  rows_ = static_cast<kxPlayerParamRow*>(zokxNewArray(sizeof(kxPlayerParamRow) * count, __FILE__, __LINE__));
  rowCodes_ = static_cast<RowCodes*>(zokxNewArray(sizeof(RowCodes) * count, __FILE__, __LINE__));
  if (rows_ == nullptr || rowCodes_ == nullptr) {
    ReleaseDuelPlayerParam();
    return;
  }
  rowCount_ = count;
  for (int32_t i = 0; i < count; ++i) MakeDefaultRow(&rows_[i]);
  if (rowOf != nullptr && count > 1) {
    for (int32_t i = 1; i < count; ++i) {
      const zokxString chunkName = zokxString(codeRows_[i].code) + "prm_bas";
      const kxParamPayload payload = rowOf(chunkName.c_str(), context);
      // A short chunk keeps the default row, and is said (a code without a
      // chunk of its own, as the second part of a fighter, keeps it too).
      // The row is a fixed record with no checksum: a damaged value inside
      // it is read as another value of its field, and the codes it names
      // are looked up when the fighter loads, where a code that names no
      // file is said.
      if (payload.size < static_cast<size_t>(kRowSize)) {
        if (payload.data != nullptr) {
          const std::string what = "row \"" + std::string(chunkName.c_str()) + "\" holds " +
                                   std::to_string(payload.size) + " bytes, short of the " + std::to_string(kRowSize) +
                                   " of a row; the fighter keeps the default row";
          kxReportDamagedFile(kDuelPlayerParamPath, what.c_str());
        }
        continue;
      }
      std::memcpy(&rows_[i], payload.data, kRowSize);
      const kxPlayerParamRow& row = rows_[i];
      if (IsRowAvailable(row)) ++availableCount_;
      orderA_.emplace(row.listIndexA, codeRows_[i].charaId);
      orderB_.emplace(row.listIndexB, codeRows_[i].charaId);
    }
  }
  for (int32_t i = 0; i < count; ++i) {
    CopyCode(rowCodes_[i].motion, rows_[i].motionCode);
    for (int32_t slot = 0; slot < 16; ++slot) CopyCode(rowCodes_[i].models[slot], rows_[i].modelCodes[slot]);
    CopyCode(rowCodes_[i].linked, rows_[i].linkedCode);
    for (int32_t box = 0; box < 3; ++box) CopyName(rowCodes_[i].boxes[box], rows_[i].damageBoxes[box].name);
  }
}

void kxPlayerParam::ReleaseDuelPlayerParamDocument() {
  if (documents_ != nullptr) documents_->Clear();
}

void kxPlayerParam::ReleaseCharaCode() {
  zokxDelete(codeRows_);
  codeRows_ = nullptr;
  codeRowCount_ = 0;
  idByCode_.clear();
  indexById_.clear();
}

void kxPlayerParam::ReleaseDuelPlayerParam() {
  zokxDelete(rows_);
  zokxDelete(rowCodes_);
  rows_ = nullptr;
  rowCodes_ = nullptr;
  rowCount_ = 0;
  orderA_.clear();
  orderB_.clear();
  availableCount_ = 0;
}

void kxPlayerParam::ClearStringTable() { strings_.Clear(); }

int32_t kxPlayerParam::IndexOfId(int32_t charaId) const {
  auto it = indexById_.find(charaId);
  return it != indexById_.end() ? it->second : -1;
}

const kxCharaCodeRow* kxPlayerParam::GetCodeRow(int32_t index) const {
  return index >= 0 && index < codeRowCount_ ? &codeRows_[index] : nullptr;
}

const kxPlayerParamRow* kxPlayerParam::GetRowAt(int32_t index) const {
  return index >= 0 && index < rowCount_ ? &rows_[index] : nullptr;
}

const char* kxPlayerParam::GetCodeById(int32_t charaId) const {
  const kxCharaCodeRow* row = GetCodeRow(IndexOfId(charaId));
  return row != nullptr ? row->code : nullptr;
}

int32_t kxPlayerParam::GetIdByCode(const char* code) const {
  if (code == nullptr) return 0;
  auto it = idByCode_.find(zokxString(code));
  return it != idByCode_.end() ? it->second : 0;
}

const kxPlayerParamRow* kxPlayerParam::GetRowById(int32_t charaId) const {
  if (charaId < 0) return nullptr;
  return GetRowAt(IndexOfId(charaId));
}

int32_t kxPlayerParam::GetIdByListIndexA(int32_t index) const {
  auto it = orderA_.find(index);
  return it != orderA_.end() ? it->second : -1;
}

int32_t kxPlayerParam::GetIdByListIndexB(int32_t index) const {
  auto it = orderB_.find(index);
  return it != orderB_.end() ? it->second : -1;
}

const kxPlayerParamRow* kxPlayerParam::GetRowByListIndexA(int32_t index) const {
  const int32_t id = GetIdByListIndexA(index);
  return id >= 0 ? GetRowById(id) : nullptr;
}

const kxPlayerParamRow* kxPlayerParam::GetRowByListIndexB(int32_t index) const {
  const int32_t id = GetIdByListIndexB(index);
  return id >= 0 ? GetRowById(id) : nullptr;
}

const char* kxPlayerParam::GetText(int32_t charaId, const char* key) const {
  return strings_.Get(static_cast<uint32_t>(charaId), key);
}

const char* kxPlayerParam::GetModelCode(int32_t charaId, int32_t colour) const {
  if (charaId < 0 || rowCodes_ == nullptr) return nullptr;
  const int32_t index = IndexOfId(charaId);
  if (index < 0 || index >= rowCount_) return nullptr;
  const RowCodes& codes = rowCodes_[index];
  if (colour < 0 || colour >= 16 || codes.models[colour][0] == '\0') colour = 0;
  return codes.models[colour];
}

const char* kxPlayerParam::GetMotionCode(int32_t charaId) const {
  if (charaId < 0 || rowCodes_ == nullptr) return nullptr;
  const int32_t index = IndexOfId(charaId);
  return index >= 0 && index < rowCount_ ? rowCodes_[index].motion : nullptr;
}

const char* kxPlayerParam::GetLinkedCode(int32_t charaId) const {
  if (charaId < 0 || rowCodes_ == nullptr) return nullptr;
  const int32_t index = IndexOfId(charaId);
  return index >= 0 && index < rowCount_ ? rowCodes_[index].linked : nullptr;
}

const char* kxPlayerParam::GetDamageBoxName(int32_t charaId, int32_t box) const {
  if (charaId < 0 || rowCodes_ == nullptr || box < 0 || box >= 3) return nullptr;
  const int32_t index = IndexOfId(charaId);
  return index >= 0 && index < rowCount_ ? rowCodes_[index].boxes[box] : nullptr;
}

int32_t kxPlayerParam::FindIndexByModelCode(const char* code, bool matchAliases) const {
  if (code == nullptr || rowCodes_ == nullptr) return 0;
  for (int32_t index = 0; index < rowCount_; ++index) {
    const int32_t slots = matchAliases ? 16 : 1;
    for (int32_t slot = 0; slot < slots; ++slot)
      if (std::strcmp(rowCodes_[index].models[slot], code) == 0) return index;
  }
  return 0;
}

// ---- free accessors

kxPlayerParam* GetPlayerParam() { return kxGame::Get().owned.playerParam; }

const char* GetCharaCode(int32_t charaId) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->GetCodeById(charaId) : nullptr;
}

int32_t GetCharaIdByCode(const char* code) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->GetIdByCode(code) : 0;
}

const kxPlayerParamRow* GetDuelPlayerParam(int32_t charaId) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->GetRowById(charaId) : nullptr;
}

void GetSelectableCharacters(zokxVector<kxSelectableChara>* out) {
  if (out == nullptr) return;
  out->clear();
  for (int32_t id = 0; id < 128; ++id) {
    const kxPlayerParamRow* row = GetDuelPlayerParam(id);
    if (row != nullptr && kxPlayerParam::IsRowAvailable(*row)) out->push_back({id, GetCharaCode(id), row});
  }
}

const char* GetCharaModelCode(int32_t charaId, int32_t colour) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->GetModelCode(charaId, colour) : nullptr;
}

int32_t GetColourFileNumber(int32_t charaId, int32_t costume, int32_t colour) {
  return (charaId == 43 || charaId == 102) && costume == 0 ? colour + 10 : colour;
}

const char* GetCharaMotionCode(int32_t charaId) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->GetMotionCode(charaId) : nullptr;
}

int32_t GetLinkedCharaId(int32_t charaId) {
  const kxPlayerParam* table = GetPlayerParam();
  if (table == nullptr) return 0;
  const char* linked = table->GetLinkedCode(charaId);
  return linked != nullptr && linked[0] != '\0' ? table->GetIdByCode(linked) : 0;
}

int32_t FindCharaIndexByModelCode(const char* code, bool matchAliases) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->FindIndexByModelCode(code, matchAliases) : 0;
}

const char* GetCharaParamText(int32_t charaId, const char* key) {
  const kxPlayerParam* table = GetPlayerParam();
  return table != nullptr ? table->GetText(charaId, key) : nullptr;
}

namespace {

const char* NameText(const char* format, const char* code) {
  if (code == nullptr || *code == '\0') code = "dmy01";
  char id[32];
  std::snprintf(id, sizeof id, format, code);
  return kxGetText(id);
}

}  // namespace

const char* GetCharaShortNameText(const char* code) { return NameText("c_name_s_%s", code); }
const char* GetCharaShortNameTextById(int32_t charaId) { return GetCharaShortNameText(GetCharaCode(charaId)); }
const char* GetCharaNameText(const char* code) { return NameText("c_name_%s", code); }
const char* GetCharaNameTextById(int32_t charaId) { return GetCharaNameText(GetCharaCode(charaId)); }

zokxString NormalizeModelCode(const char* modelCode) {
  if (modelCode == nullptr) return zokxString();
  if (std::strcmp(modelCode, "6wek02") == 0) return zokxString("6wek2");
  if (std::strcmp(modelCode, "7yek02") == 0) return zokxString("7yek2");
  return zokxString(std::string_view(modelCode, strnlen(modelCode, 4)));
}

int32_t kxParamRowInt(const kxPlayerParamRow* row, size_t offset) {
  int32_t v = 0;
  if (row != nullptr && offset <= sizeof(kxPlayerParamRow) - sizeof v)
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(row) + offset, sizeof v);
  return v;
}

float kxParamRowFloat(const kxPlayerParamRow* row, size_t offset) {
  float v = 0.0f;
  if (row != nullptr && offset <= sizeof(kxPlayerParamRow) - sizeof v)
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(row) + offset, sizeof v);
  return v;
}

const char* kxPlayerParam::GetFailedPath() const {
  const zokxFileLoadList* list = documents_;
  return list != nullptr ? list->GetFailedPath() : nullptr;
}
