// The character's motion sets and their set-up from the parameter files.
//
// A motion-row chunk is a little-endian payload read in place: version word,
// 32 unread bytes, row count, then each 156-byte row followed by its 200-byte
// events, and an event of an attack kind by its 496-byte damage record. The
// counts come from the file, so each is checked against the bytes left
// before anything is allocated or copied: a chunk that runs past its end is
// refused whole.

#include <cstdio>
#include <cstring>
#include <new>

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxcharacterbase.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/param/kxanimationid.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/param/kxmotionrow.h"
#include "database/kxparampayload.h"
#include "database/kxplayerparam.h"
#include "memory/zokxmemory.h"

namespace {

constexpr size_t kHeaderSize = 40;
constexpr size_t kRowCountOffset = 36;
constexpr size_t kStoredRowSize = sizeof(kxMotionRowData);
constexpr size_t kEventSize = sizeof(kxMotionEventRecord);
constexpr size_t kDamageSize = sizeof(kxDamageSpec);
constexpr size_t kMotionNameSize = sizeof(kxMotionRowData::motionName);
constexpr char kCodePlaceholder[] = "<code>";

kxMotionRow* NewRows(int32_t count) {
  if (count <= 0) return nullptr;
  void* memory = zokxNewArray(sizeof(kxMotionRow) * static_cast<size_t>(count), __FILE__, __LINE__);
  if (memory == nullptr) return nullptr;
  kxMotionRow* rows = static_cast<kxMotionRow*>(memory);
  for (int32_t i = 0; i < count; ++i) new (&rows[i]) kxMotionRow();
  return rows;
}

kxMotionEventRecord* NewEvents(int32_t count) {
  void* memory = zokxNewArray(kEventSize * static_cast<size_t>(count), __FILE__, __LINE__);
  return static_cast<kxMotionEventRecord*>(memory);
}

kxDamageSpec* NewDamage(const kxDamageSpec& from) {
  kxDamageSpec* spec = ZOKX_NEW kxDamageSpec(from);
  return spec;
}

void FreeEvents(kxMotionRow& row) {
  if (row.events != nullptr) {
    for (int32_t i = 0; i < row.eventCount; ++i) zokxDestroy(row.events[i].damage);
    zokxDelete(row.events);
  }
  row.events = nullptr;
}

// A text field of `size` bytes as a terminated string.
template <size_t N>
void FieldText(char (&out)[N], const char* field, size_t size) {
  const size_t n = size < N - 1 ? size : N - 1;
  std::memcpy(out, field, n);
  out[n] = '\0';
  out[strnlen(out, n)] = '\0';
}

// The damage index of a record's name, as the reader stores it.
void ResolveDamageIndex(kxDamageSpec& spec) {
  char name[kxDamageSpec::kNameSize + 1];
  FieldText(name, spec.name, sizeof spec.name);
  if (name[0] == '\0') return;  // the stored index stays
  if (std::strstr(name, "SPSKILL_END") != nullptr) {
    spec.damageId = -1;
  } else if (std::strstr(name, "SKL_ATK") != nullptr) {
    spec.damageId = -1;
    if (std::strlen(name) > 7) spec.damageId = GetDamageParamIndex(name + 7);
  } else {
    spec.damageId = GetDamageParamIndex(name);
  }
}

// Reads the damage record at `p` into a new spec (defaults first).
kxDamageSpec* ReadDamage(const uint8_t* p) {
  kxDamageSpec read;
  std::memcpy(static_cast<void*>(&read), p, kDamageSize);
  ResolveDamageIndex(read);
  int32_t a, b;
  std::memcpy(&a, p + 108, 4);
  std::memcpy(&b, p + 112, 4);
  read.damage = static_cast<float>(a);
  read.subDamage = static_cast<float>(b);
  std::memcpy(&read.lowerLimit, p + 116, 4);
  return NewDamage(read);
}

void CopyRow(kxMotionRow& to, const kxMotionRow& from) {
  FreeEvents(to);
  static_cast<kxMotionRowData&>(to) = from;
  if (from.eventCount <= 0 || from.events == nullptr) {
    to.eventCount = 0;
    return;
  }
  to.events = NewEvents(from.eventCount);
  if (to.events == nullptr) {
    to.eventCount = 0;
    return;
  }
  for (int32_t i = 0; i < from.eventCount; ++i) {
    to.events[i] = from.events[i];
    if (from.events[i].damage != nullptr) to.events[i].damage = NewDamage(*from.events[i].damage);
  }
}

// Reads the rows into `rows` (already `count` unfilled rows); false when any
// part runs past the payload.
bool ReadRows(const kxParamPayload& payload, kxMotionRow* rows, int32_t count) {
  size_t at = kHeaderSize;
  for (int32_t r = 0; r < count; ++r) {
    if (payload.size - at < kStoredRowSize) return false;
    kxMotionRow& row = rows[r];
    std::memcpy(static_cast<void*>(static_cast<kxMotionRowData*>(&row)), payload.data + at, kStoredRowSize);
    at += kStoredRowSize;
    const int32_t events = row.eventCount;
    row.eventCount = 0;
    if (events <= 0) continue;
    if (static_cast<size_t>(events) > (payload.size - at) / kEventSize) return false;
    row.events = NewEvents(events);
    if (row.events == nullptr) return false;
    for (int32_t e = 0; e < events; ++e) {
      if (payload.size - at < kEventSize) return false;
      kxMotionEventRecord& event = row.events[e];
      std::memcpy(static_cast<void*>(&event), payload.data + at, kEventSize);
      at += kEventSize;
      event.damage = nullptr;
      row.eventCount = e + 1;  // from here on the row frees this event
      if (!kxMotionEventHasDamage(event.kind)) continue;
      if (payload.size - at < kDamageSize) return false;
      event.damage = ReadDamage(payload.data + at);
      at += kDamageSize;
    }
  }
  return true;
}

}  // namespace

bool kxCharacterBase::LoadParamChunk(const zokxTgbinDocument* document, const char* chunkName, kxMotionRow** outRows,
                                     int32_t* outCount) {
  if (document == nullptr || chunkName == nullptr) return false;
  const zokxChunkBinary* chunk = kxFindBinaryChunk(document, chunkName);
  if (chunk == nullptr) return false;
  const kxParamPayload payload = kxParamPayload::Of(chunk);
  int32_t version = 0;
  if (payload.ReadI32At(0, &version) && version != GetParamChunkVersion())
    kxReportTableVersion(document->GetName(), chunkName, version, GetParamChunkVersion());
  return ReadParamPayload(payload.data, payload.size, chunkName, outRows, outCount);
}

bool kxCharacterBase::ReadParamPayload(const uint8_t* data, size_t size, const char* chunkName, kxMotionRow** outRows,
                                       int32_t* outCount) {
  if (data == nullptr) return false;
  const kxParamPayload payload{data, size};
  int32_t version = 0, count = 0;
  if (!payload.ReadI32At(0, &version) || !payload.ReadI32At(kRowCountOffset, &count)) return false;
  if (version != GetParamChunkVersion()) ReportParamVersionMismatch(chunkName, version);
  if (count < 0) count = 0;
  // Every row takes at least its stored bytes.
  if (static_cast<size_t>(count) > (payload.size - kHeaderSize) / kStoredRowSize) return false;
  kxMotionRow* rows = NewRows(count);
  if (count > 0 && (rows == nullptr || !ReadRows(payload, rows, count))) {
    FreeMotionRows(rows, count);
    return false;
  }
  if (outRows != nullptr)
    *outRows = rows;
  else
    FreeMotionRows(rows, count);
  if (outCount != nullptr) *outCount = count;
  return true;
}

void kxCharacterBase::FreeMotionRows(kxMotionRow* rows, int32_t count) {
  if (rows == nullptr) return;
  for (int32_t i = 0; i < count; ++i) FreeEvents(rows[i]);
  zokxDelete(rows);
}

void kxCharacterBase::LoadMotionSet(const zokxTgbinDocument* document, const char* chunkName, int32_t index) {
  if (index < 0 || index >= kMotionSetCount) return;
  kxMotionRow* read = nullptr;
  int32_t readCount = 0;
  if (!LoadParamChunk(document, chunkName, &read, &readCount)) {
    read = nullptr;
    readCount = 0;
  }
  kxMotionSet& set = motionSets_[index];
  FreeMotionRows(set.rows, set.rowCount);
  set.rows = NewRows(kxAnimationIdCount);
  set.rowCount = set.rows != nullptr ? kxAnimationIdCount : 0;
  PlaceMotionRows(set.rows, read, readCount);
  FreeMotionRows(read, readCount);
}

void kxCharacterBase::PlaceMotionRows(kxMotionRow* table, const kxMotionRow* rows, int32_t count) {
  if (table == nullptr || rows == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    const kxMotionRow& row = rows[i];
    char motion[kMotionNameSize + 1];
    FieldText(motion, row.motionName, sizeof row.motionName);
    if (std::strcmp(motion, "DUMMY") == 0 || std::strcmp(motion, "EMPTY") == 0) continue;
    char anmIdName[sizeof row.anmIdName + 1];
    FieldText(anmIdName, row.anmIdName, sizeof row.anmIdName);
    const int32_t id = GetAnimationIdByName(anmIdName);
    const char* idName = GetAnimationName(id);
    if (idName == nullptr || std::strcmp(idName, anmIdName) != 0) continue;
    CopyRow(table[id], row);
  }
}

bool kxCharacterBase::LoadCommonParams() {
  const char* code = GetCharaCode();
  if (code == nullptr) code = "";
  char path[128], chunk[64];
  std::snprintf(path, sizeof path, "data/spc/%sprm.bin.tgbin", code);
  const zokxTgbinDocument* own = kxGetLoadedDocument(path);
  std::snprintf(path, sizeof path, "data/spc/%sprm_gha.bin.tgbin", code);
  const zokxTgbinDocument* overlay = kxGetLoadedDocument(path);
  const zokxTgbinDocument* common = kxGetLoadedDocument("data/spc/Xcmn01prm.bin.tgbin");

  std::snprintf(chunk, sizeof chunk, "%sprm_mot", code);
  LoadMotionSet(own, chunk, 0);
  LoadMotionSet(common, "Xcmn01prm_mot", 1);
  if (overlay != nullptr) {
    kxMotionRow* rows = nullptr;
    int32_t count = 0;
    std::snprintf(chunk, sizeof chunk, "%sprm_gha", code);
    if (LoadParamChunk(overlay, chunk, &rows, &count)) {
      PlaceMotionRows(motionSets_[0].rows, rows, count);
      FreeMotionRows(rows, count);
    }
  }
  return true;
}

void kxCharacterBase::ResolveCodeMotions(int32_t index) {
  if (index < 0 || index >= kMotionSetCount || index == 1) return;
  const char* modelCode = GetCharaModelCode(GetCharaId(), 0);
  if (modelCode == nullptr || modelCode[0] == '\0') return;
  const kxMotionSet& common = motionSets_[1];
  kxMotionSet& target = motionSets_[index];
  if (common.rows == nullptr || target.rows == nullptr) return;
  const int32_t count = common.rowCount < target.rowCount ? common.rowCount : target.rowCount;
  for (int32_t i = 0; i < count; ++i) {
    char name[kMotionNameSize];  // 31 characters and the terminator
    FieldText(name, common.rows[i].motionName, sizeof common.rows[i].motionName);
    char* at = std::strstr(name, kCodePlaceholder);
    if (at == nullptr || target.rows[i].motionName[0] != '\0') continue;
    char resolved[kMotionNameSize];
    std::snprintf(resolved, sizeof resolved, "%.*s%s%s", static_cast<int>(at - name), name, modelCode,
                  at + sizeof kCodePlaceholder - 1);
    CopyRow(target.rows[i], common.rows[i]);
    std::memset(target.rows[i].motionName, 0, sizeof target.rows[i].motionName);
    std::memcpy(target.rows[i].motionName, resolved, std::strlen(resolved));
  }
}

void kxCharacterBase::SetPrivateMotionRow(const kxMotionRow& row) {
  if (&row != &privateRow_) CopyRow(privateRow_, row);
}
