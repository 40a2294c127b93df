#include "sound/kxsndcmnparam.h"

#include <cstring>

#include "database/kxparampayload.h"
#include "file/zokxfilepathcheck.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "memory/zokxmemory.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

kxSndCmnParam* g_sndCmnParam = nullptr;

uint32_t SndParamU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

int32_t SndParamF32Int(const uint8_t* p) {
  const uint32_t bits = SndParamU32(p);
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return static_cast<int32_t>(value);
}

// The chunk's payload and the number of whole rows of `rowBytes` after its
// i16 count that lie inside it (none for a negative count).
const uint8_t* SndParamRows(const zokxTgbinDocument* document, const char* chunk, int32_t rowBytes, int32_t* rows) {
  *rows = 0;
  if (document == nullptr) document = zokxTgbinDocManager::Get().GetDocument(kxSndCmnParam::kPath);
  if (document == nullptr) return nullptr;
  const auto* binary = static_cast<const zokxChunkBinary*>(document->FindChunk(&zokxChunkTypeBinary, chunk));
  if (binary == nullptr || binary->data == nullptr || binary->dataSize < 2) return nullptr;
  const auto count = static_cast<int16_t>(binary->data[0] | binary->data[1] << 8);
  const int32_t whole = static_cast<int32_t>((binary->dataSize - 2) / static_cast<uint32_t>(rowBytes));
  *rows = count < 0 ? 0 : (count < whole ? count : whole);
  // A count beyond the rows there (a negative one read as the unsigned
  // count it is) is said once for the file.
  if (count < 0)
    kxReportClampedRows(zokxShownDataPath(kxSndCmnParam::kPath), static_cast<uint16_t>(count),
                        static_cast<uint64_t>(whole), true);
  else if (count > whole)
    kxReportClampedRows(zokxShownDataPath(kxSndCmnParam::kPath), static_cast<uint64_t>(count),
                        static_cast<uint64_t>(whole));
  return binary->data + 2;
}

}  // namespace

const char* const kxSndCmnParam::kListNames[kListCount] = {
    "commse0",   "battle",    "player",    "gimmick",   "sd01a_mob", "sd02a_mob", "sd03b_mob",
    "sd04a_mob", "sd04b_mob", "sd05a_mob", "sd06a_mob", "sd06b_mob", "sd07a_mob", "sd08a_mob"};

void kxSndReadText(const uint8_t* field, int32_t width, char* out) {
  int32_t n = 0;
  while (n < width && field[n] != 0) ++n;
  std::memcpy(out, field, static_cast<size_t>(n));
  out[n] = '\0';
  if (std::strstr(out, "NULL") != nullptr) out[0] = '\0';
}

// The framework's event "FailPlayMusicUtility" starts duel side 1's theme.
static void SndCmnParamOnEvent(void* /*listener*/, const kxEventRecord* record) {
  static const uint32_t kFailPlayMusic = kxEventNameHash("FailPlayMusicUtility");
  if (record == nullptr || record->nameHash != kFailPlayMusic) return;
  if (kxSoundSystem* sys = kxSoundSystem::Get()) sys->OnFailPlayMusic();
}

kxSndCmnParam* kxSndCmnParam::Create() {
  if (g_sndCmnParam == nullptr) g_sndCmnParam = ZOKX_NEW kxSndCmnParam();
  g_sndCmnParam->Listen();
  return g_sndCmnParam;
}

void kxSndCmnParam::Listen() {
  kxEventManager* events = kxFramework::Get().eventManager;
  if (events == nullptr || events == events_) return;
  if (events_ != nullptr) events_->RemoveListener(this);
  events->AddListener(this, &SndCmnParamOnEvent);
  events_ = events;
}

void kxSndCmnParam::Unlisten() {
  // A manager the framework no longer holds is gone with its listeners.
  if (events_ != nullptr && events_ == kxFramework::Get().eventManager) events_->RemoveListener(this);
  events_ = nullptr;
}

void kxSndCmnParam::Destroy() {
  if (g_sndCmnParam != nullptr) g_sndCmnParam->Unlisten();
  zokxDestroy(g_sndCmnParam);
  g_sndCmnParam = nullptr;
}

kxSndCmnParam* kxSndCmnParam::Get() { return g_sndCmnParam; }

int32_t kxSndCmnParam::LoadCriData(const zokxTgbinDocument* document) {
  if (!criRows_.empty()) return 1;
  int32_t rows = 0;
  const uint8_t* p = SndParamRows(document, "cridata", kCriRowBytes, &rows);
  if (p == nullptr) return 0;
  for (int32_t i = 0; i < rows; ++i, p += kCriRowBytes) {
    kxSndCriRow row;
    row.unused0 = SndParamF32Int(p);
    row.kind = SndParamF32Int(p + 4);
    row.unused2 = SndParamF32Int(p + 8);
    row.defaultSlot = SndParamF32Int(p + 12);
    char text[65];
    kxSndReadText(p + 16, 64, text);
    std::memcpy(row.sheet, text, sizeof row.sheet - 1);
    kxSndReadText(p + 80, 64, text);
    std::memcpy(row.waveBank, text, sizeof row.waveBank - 1);
    kxSndReadText(p + 144, 32, text);
    std::memcpy(row.config, text, sizeof row.config - 1);
    row.heapId = static_cast<uint16_t>(p[176] | p[177] << 8);
    criRows_.push_back(row);
  }
  return 1;
}

int32_t kxSndCmnParam::LoadPlData(const zokxTgbinDocument* document) {
  if (!plRows_.empty()) return 1;
  int32_t rows = 0;
  const uint8_t* p = SndParamRows(document, "pldata", kPlRowBytes, &rows);
  if (p == nullptr) return 0;
  for (int32_t i = 0; i < rows; ++i, p += kPlRowBytes) {
    kxSndPlRow row;
    char text[33];
    char* fields[6] = {row.soundName, row.voice[0], row.voice[1], row.special[0], row.special[1], row.events};
    for (int32_t f = 0; f < 6; ++f) {
      kxSndReadText(p + 32 * f, 32, text);
      std::memcpy(fields[f], text, 31);
    }
    for (int32_t r = 0; r < 3; ++r) row.related[r] = SndParamF32Int(p + 192 + 4 * r);
    row.unused = SndParamF32Int(p + 204);
    row.voiceSheet = SndParamF32Int(p + 208);
    plRows_.push_back(row);
  }
  return 1;
}

int32_t kxSndCmnParam::LoadNameLists(const zokxTgbinDocument* document) {
  bool any = false;
  for (const auto& list : names_) any = any || !list.empty();
  if (any) return 1;
  int32_t found = 0;
  for (int32_t b = 0; b < kListCount; ++b) {
    int32_t rows = 0;
    const uint8_t* p = SndParamRows(document, kListNames[b], kNameBytes, &rows);
    if (p == nullptr) continue;
    ++found;
    for (int32_t i = 0; i < rows; ++i, p += kNameBytes) {
      Name name;
      char text[kNameBytes + 1];
      kxSndReadText(p, kNameBytes, text);
      std::memcpy(name.text, text, kNameBytes - 1);
      names_[b].push_back(name);
    }
    namePointers_[b].clear();
    for (const Name& name : names_[b]) namePointers_[b].push_back(name.text);
  }
  return found > 0 ? 1 : 0;
}

void kxSndCmnParam::FreeNameLists() {
  for (int32_t b = 0; b < kListCount; ++b) {
    names_[b].clear();
    namePointers_[b].clear();
  }
}

const kxSndCriRow* kxSndCmnParam::GetCriRow(int32_t row) const {
  return row >= 0 && row < GetCriCount() ? &criRows_[static_cast<size_t>(row)] : nullptr;
}

const kxSndPlRow* kxSndCmnParam::GetPlRow(int32_t charaId) const {
  if (charaId < 0 || charaId > kMaxCharaId || charaId >= GetPlCount()) return nullptr;
  return &plRows_[static_cast<size_t>(charaId)];
}

const char* kxSndCmnParam::GetName(int32_t list, int32_t index) const {
  if (list < 0 || list >= kListCount || index < 0 || index >= GetNameCount(list)) return nullptr;
  return names_[list][static_cast<size_t>(index)].text;
}

int32_t kxSndCmnParam::GetNameCount(int32_t list) const {
  return list >= 0 && list < kListCount ? static_cast<int32_t>(names_[list].size()) : 0;
}

kxSndNameLists kxSndCmnParam::NameLists() const {
  kxSndNameLists lists;
  for (int32_t b = 0; b < kListCount; ++b) {
    lists.names[b] = namePointers_[b].empty() ? nullptr : namePointers_[b].data();
    lists.counts[b] = static_cast<int32_t>(namePointers_[b].size());
  }
  return lists;
}
