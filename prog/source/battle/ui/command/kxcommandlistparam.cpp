#include "battle/ui/command/kxcommandlistparam.h"

#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmn/kxstringtable.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "ui/kxfileloadlistforui.h"
#include "zokxhash.h"

namespace {

kxCommandListParam* g_commandList = nullptr;
kxTermListParam* g_termList = nullptr;

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadU32(p)); }
int64_t ReadI64(const uint8_t* p) {
  return static_cast<int64_t>(static_cast<uint64_t>(ReadU32(p)) | static_cast<uint64_t>(ReadU32(p + 4)) << 32);
}

// The payload as a bounded byte range.
struct Payload {
  const uint8_t* data;
  size_t size;

  // The records a header describes: where they start and how many fit.
  bool Records(size_t recordSize, size_t* first, size_t* count) const {
    if (data == nullptr || size < 16) return false;
    const uint32_t declared = ReadU32(data + 4);
    const int64_t offset = ReadI64(data + 8);
    if (offset <= 0 || static_cast<uint64_t>(offset) > size - 8) return false;
    *first = 8 + static_cast<size_t>(offset);
    const size_t fitting = (size - *first) / recordSize;
    *count = declared < fitting ? declared : fitting;
    return true;
  }
  // The string an offset field at `at` points to: null for offset 0 and for
  // a string that does not end inside the payload.
  const char* String(size_t at) const {
    const int64_t offset = ReadI64(data + at);
    if (offset == 0) return nullptr;
    // The target must lie inside [0, size).
    if (offset < 0 ? static_cast<uint64_t>(-(offset + 1)) >= at : static_cast<uint64_t>(offset) >= size - at)
      return nullptr;
    const size_t target = static_cast<size_t>(static_cast<int64_t>(at) + offset);
    if (std::memchr(data + target, 0, size - target) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(data + target);
  }
  // The text-id hash of the string an offset field points to; 0 for none.
  int32_t TextHash(size_t at) const { return static_cast<int32_t>(NameCrc32String(String(at))); }
};

// The battle's UI file list gives up one reference to a table's file (the
// table keeps its own copies of everything it read).
void ReleaseFromUiLoader(const char* path) {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  if (shared == nullptr) return;
  if (kxFileLoadListForUi* ui = shared->Find("UiLoader")->Get<kxFileLoadListForUi>()) ui->RemoveFile(path);
}

}  // namespace

// ---- command list

void kxCommandListParam::Create() {
  if (g_commandList == nullptr) g_commandList = ZOKX_NEW kxCommandListParam();
}

void kxCommandListParam::Destroy() {
  zokxDestroy(g_commandList);
  g_commandList = nullptr;
}

kxCommandListParam* kxCommandListParam::Get() { return g_commandList; }

kxCommandListParam::~kxCommandListParam() {
  files_.Clear();
  entries_.clear();
}

void kxCommandListParam::RequestFile() {
  files_.Clear();
  files_.AddInCurrentHeap(kPath);
}

bool kxCommandListParam::IsFileLoaded() const { return files_.IsLoaded(); }

uint32_t kxCommandListParam::MakeFlags(const int32_t (&values)[5]) {
  uint32_t flags = 0;
  for (int32_t v : values)
    if (v > 0) flags |= 1u << (static_cast<uint32_t>(v) % 32u);
  return flags;
}

bool kxCommandListParam::KeepsForDuel(int32_t charaId) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  for (int32_t side = 0; side < 2; ++side) {
    const kxDuelInput* p = duel->GetDuelParam().GetPlayerParam(side);
    if (p == nullptr) continue;
    const int32_t fighter = p->GetCharaId(), support = p->GetSupportId();
    if (fighter == 0 || fighter == charaId || support == 0 || support == charaId) return true;
  }
  return false;
}

void kxCommandListParam::Load(bool allCharacters) {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  if (data != nullptr && size > 0) kxReportRowsBeyondPayload(kPath, data, static_cast<size_t>(size), kRecordSize);
  // The battle's UI file list keeps its reference: it is the one list that
  // holds the file through the battle, and a retry reloads what is loaded.
  LoadPayload(data, data != nullptr && size > 0 ? static_cast<size_t>(size) : 0, allCharacters);
}

void kxCommandListParam::LoadPayload(const uint8_t* data, size_t size, bool allCharacters) {
  const Payload payload{data, size};
  size_t first = 0, count = 0;
  if (!payload.Records(kRecordSize, &first, &count)) return;
  for (size_t r = 0; r < count; ++r) {
    const size_t at = first + r * kRecordSize;
    const uint8_t* p = data + at;
    const char* code = payload.String(at);
    if (!allCharacters && (code == nullptr || !KeepsForDuel(GetCharaIdByCode(code)))) continue;
    kxCommandListEntry entry;
    entry.kind = ReadI32(p + 8);
    entry.nameTextHash = payload.TextHash(at + 16);
    entry.notationTextHash = payload.TextHash(at + 24);
    entry.descriptionTextHash = payload.TextHash(at + 32);
    int32_t bits[5];
    for (int32_t i = 0; i < 5; ++i) bits[i] = ReadI32(p + 40 + 4 * static_cast<size_t>(i));
    entry.flags = MakeFlags(bits);
    entry.checkable = ReadI32(p + 60) == 1 ? 1 : 0;
    entry.actionIds[0] = ReadI32(p + 64);
    entry.actionIds[1] = ReadI32(p + 68);
    entries_[NameCrc32String(code)].push_back(entry);
  }
}

zokxVector<const kxCommandListEntry*> kxCommandListParam::GetListByKey(uint32_t key) const {
  zokxVector<const kxCommandListEntry*> list;
  const auto it = entries_.find(key);
  if (it == entries_.end()) return list;
  list.reserve(it->second.size());
  for (const kxCommandListEntry& entry : it->second) list.push_back(&entry);
  return list;
}

zokxVector<const kxCommandListEntry*> kxCommandListParam::GetList(const char* code) const {
  int32_t charaId = GetCharaIdByCode(code);
  // These characters share another character's list.
  if (charaId == 91) charaId = 88;
  if (charaId == 98) charaId = 96;
  return GetListByKey(NameCrc32String(GetCharaCode(charaId)));
}

const kxCommandListEntry* GetCommandListEntry(const char* code, int32_t index) {
  const kxCommandListParam* table = kxCommandListParam::Get();
  if (table == nullptr || code == nullptr || index < 0) return nullptr;
  const zokxVector<const kxCommandListEntry*> list = table->GetList(code);
  return static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : nullptr;
}

const kxCommandListEntry* FindCommandListEntry(const char* code, int32_t actionId) {
  const kxCommandListParam* table = kxCommandListParam::Get();
  if (table == nullptr || code == nullptr || actionId == -1) return nullptr;
  for (const kxCommandListEntry* entry : table->GetList(code)) {
    if (entry == nullptr) continue;
    if (entry->actionIds[0] == actionId || entry->actionIds[1] == actionId) return entry;
  }
  return nullptr;
}

// ---- term list

void kxTermListParam::Create() {
  if (g_termList == nullptr) g_termList = ZOKX_NEW kxTermListParam();
}

void kxTermListParam::Destroy() {
  zokxDestroy(g_termList);
  g_termList = nullptr;
}

kxTermListParam* kxTermListParam::Get() { return g_termList; }

kxTermListParam::~kxTermListParam() {
  files_.Clear();
  entries_.clear();
}

void kxTermListParam::Load() {
  int32_t size = 0;
  const uint8_t* data = GetTgbinBinaryData(kPath, kChunkName, &size);
  const size_t bytes = data != nullptr && size > 0 ? static_cast<size_t>(size) : 0;
  kxReportRowsBeyondPayload(kPath, data, bytes, kRecordSize);
  LoadPayload(data, bytes);
  if (g_termList != nullptr) ReleaseFromUiLoader(kPath);
}

void kxTermListParam::LoadPayload(const uint8_t* data, size_t size) {
  const Payload payload{data, size};
  size_t first = 0, count = 0;
  if (!payload.Records(kRecordSize, &first, &count)) return;
  for (size_t r = 0; r < count; ++r) {
    const size_t at = first + r * kRecordSize;
    kxTermListEntry entry;
    entry.page = ReadI32(data + at);
    entry.nameTextHash = payload.TextHash(at + 8);
    entry.subTextHash = payload.TextHash(at + 16);
    entry.contentTextHash = payload.TextHash(at + 24);
    if (const char* file = payload.String(at + 32)) entry.imageFile = file;
    if (const char* node = payload.String(at + 40)) entry.imageNode = node;
    entries_[entry.page].push_back(entry);
  }
}

zokxVector<const kxTermListEntry*> kxTermListParam::GetList(int32_t page) const {
  zokxVector<const kxTermListEntry*> list;
  const auto it = entries_.find(page);
  if (it == entries_.end()) return list;
  list.reserve(it->second.size());
  for (const kxTermListEntry& entry : it->second) list.push_back(&entry);
  return list;
}
