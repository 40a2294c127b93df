#include "sound/kxsndevent.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>

#include "database/kxparampayload.h"
#include "file/zokxfilepathcheck.h"
#include "memory/zokxmemory.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsoundsystem.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

constexpr int32_t kSndEventHeap = 1;  // "App"

kxSndEventManager* g_sndEventManager = nullptr;
kxSndEventOwnerReader g_sndEventReader;
// The event lock serialises the animation-change attach with every deletion
// of sets; the load lock serialises the loads.
std::recursive_mutex g_sndEventLock;
std::mutex g_sndEventLoadLock;

int16_t SndEventI16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

float SndEventF32(const uint8_t* p) {
  const uint32_t bits = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The action word truncated to an integer. A word no int holds names no
// action either: it keeps its sign at the int's end (not a number: -1).
int32_t SndEventAction(float word) {
  if (std::isnan(word)) return -1;
  if (word < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  if (word >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(word);
}

void SndEventReadRecord(const uint8_t* p, kxSndEventRecord* record) {
  record->Reset();
  kxSndEventUnscramble(p, 32, record->soundName);
  record->pan = SndEventI16(p + 32);
  record->volume = SndEventF32(p + 34);
  record->pitch = SndEventI16(p + 38);
  record->action = SndEventAction(SndEventF32(p + 40));
  record->delay = SndEventI16(p + 44);
  kxSndEventUnscramble(p + 54, 32, record->unusedName);
  kxSndEventUnscramble(p + 86, 32, record->anmName);
  kxSndEventUnscramble(p + 118, 32, record->locator);
  for (int32_t i = 0; i < 3; ++i) record->offset[i] = SndEventF32(p + 150 + 4 * i);
  record->keep = SndEventI16(p + 166);
  record->repeat = SndEventI16(p + 168);
  kxSndEventUnscramble(p + 170, 32, record->anmIdName);
}

bool SndEventView(const void* owner, kxSndEventOwnerView* view) {
  return owner != nullptr && g_sndEventReader.view != nullptr && g_sndEventReader.view(owner, view);
}

}  // namespace

void kxSndEventUnscramble(const uint8_t* field, int32_t bytes, char* out) {
  constexpr int32_t kKeyLength = sizeof kxSndEventKey - 1;
  int32_t key = 0;
  for (int32_t group = 0; group + 4 <= bytes; group += 4) {
    for (int32_t i = 0; i < 4; ++i) {
      out[group + 3 - i] = static_cast<char>(~(field[group + i] ^ static_cast<uint8_t>(kxSndEventKey[key])));
      key = (key + 1) % kKeyLength;
    }
  }
  out[bytes] = '\0';
  if (std::strstr(out, "NULL") != nullptr) out[0] = '\0';
}

// ---- the set

kxSndEventSet::~kxSndEventSet() { Clear(); }

void kxSndEventSet::Clear() {
  for (int32_t i = 0; i < count_; ++i) zokxDestroy(records_[i]);
  zokxDelete(records_);
  zokxDelete(refs_);
  zokxDelete(states_);
  zokxDelete(timers_);
  records_ = nullptr;
  refs_ = nullptr;
  states_ = nullptr;
  timers_ = nullptr;
  count_ = 0;
  loaded = 0;
}

int32_t kxSndEventSet::Load(const char* path, const char* chunk, int32_t setIndex) {
  if (path == nullptr || chunk == nullptr) return 0;
  if (loaded != 0 && std::strncmp(chunk_, chunk, kNameBytes - 1) == 0 &&
      std::strncmp(path_, path, kNameBytes - 1) == 0) {
    return 1;
  }
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(path);
  const auto* binary = document != nullptr
                           ? static_cast<const zokxChunkBinary*>(document->FindChunk(&zokxChunkTypeBinary, chunk))
                           : nullptr;
  if (binary == nullptr || binary->data == nullptr || binary->dataSize < 2) return 0;
  std::snprintf(chunk_, sizeof chunk_, "%s", chunk);
  std::snprintf(path_, sizeof path_, "%s", path);
  ReadRecords(binary->data, binary->dataSize);
  index = setIndex;
  return 1;
}

void kxSndEventSet::ReadRecords(const uint8_t* data, uint32_t size) {
  Clear();
  // Only whole records inside the chunk load; a negative count loads none.
  const int16_t declared = data != nullptr && size >= 2 ? SndEventI16(data) : 0;
  const auto whole = static_cast<int32_t>(size >= 2 ? (size - 2) / kxSndEventRecord::kBytes : 0);
  const int32_t count = declared < 0 ? 0 : (declared < whole ? declared : whole);
  if (declared < 0)
    kxReportClampedRows(zokxShownDataPath(path_), static_cast<uint16_t>(declared), static_cast<uint64_t>(whole), true);
  else if (declared > whole)
    kxReportClampedRows(zokxShownDataPath(path_), static_cast<uint64_t>(declared), static_cast<uint64_t>(whole));
  if (count > 0) {
    zokxScopedHeapId heap(kSndEventHeap);
    records_ = static_cast<kxSndEventRecord**>(zokxNewArray(sizeof(kxSndEventRecord*) * count, __FILE__, __LINE__));
    refs_ = static_cast<SoundRef*>(zokxNewArray(sizeof(SoundRef) * count, __FILE__, __LINE__));
    states_ = static_cast<int16_t*>(zokxNewArray(sizeof(int16_t) * count, __FILE__, __LINE__));
    timers_ = static_cast<float*>(zokxNewArray(sizeof(float) * count, __FILE__, __LINE__));
    const uint8_t* p = data + 2;
    for (int32_t i = 0; i < count; ++i, p += kxSndEventRecord::kBytes) {
      records_[i] = ZOKX_NEW kxSndEventRecord();
      SndEventReadRecord(p, records_[i]);
      refs_[i] = SoundRef();
      states_[i] = kIdle;
      timers_[i] = records_[i]->delay;
    }
    count_ = count;
  }
  loaded = 1;
  speed = 1.0f;
  charaId = -1;
}

void kxSndEventSet::Trigger(int32_t record) {
  if (record < 0 || record >= count_) return;
  states_[record] = records_[record]->keep == 0 ? kKept : kTriggered;
}

void kxSndEventSet::Rearm() {
  for (int32_t i = 0; i < count_; ++i) {
    if (states_[i] == kKept) continue;
    states_[i] = kIdle;
    timers_[i] = records_[i]->delay;
  }
}

void kxSndEventSet::Release() {
  for (int32_t i = 0; i < count_; ++i) {
    states_[i] = kIdle;
    timers_[i] = records_[i]->delay;
    refs_[i] = SoundRef();
  }
  owner = nullptr;
}

float kxSndEventSet::OwnerTimeScale(const kxSndEventOwnerView* view) const {
  if (view != nullptr) return view->timeScale;
  return g_sndEventReader.slowMotion != nullptr ? g_sndEventReader.slowMotion() : 1.0f;
}

void kxSndEventSet::Update(float frameRate) {
  if (count_ == 0 || paused != 0 || owner == nullptr || frameRate <= 0.0f) return;
  kxSndEventOwnerView view;
  if (!SndEventView(owner, &view) || view.active == 0) return;
  const float step = 30.0f / frameRate * speed * OwnerTimeScale(&view);
  for (int32_t i = 0; i < count_; ++i) {
    if (states_[i] != kTriggered && states_[i] != kKept) continue;
    if (timers_[i] <= 0.0f) {
      Execute(i, &view);
    } else {
      timers_[i] -= step;
    }
  }
  const kxSndSys* sys = kxSndSys::GetInstance();
  for (int32_t i = 0; i < count_; ++i) {
    if (refs_[i].slot >= 0 && (sys == nullptr || sys->IsSlotDone(refs_[i].slot, -1) != 0)) refs_[i] = SoundRef();
  }
}

void kxSndEventSet::Execute(int32_t i, const kxSndEventOwnerView* view) {
  const kxSndEventRecord* record = records_[i];
  if (record == nullptr || (record->soundName[0] == '\0' && record->action < 0)) return;
  int32_t finished = 1;
  switch (record->action) {
    case 0: finished = PlaySound(i); break;
    case 1: finished = StopSound(i); break;
    case 2: finished = PlayMusic(i); break;
    case 3: finished = StopMusic(i); break;
    case 4: finished = PlayVoiceLine(i); break;
    case 5: finished = StopVoiceLine(i); break;
    default: break;
  }
  if (finished != 0) {
    states_[i] = kDone;
    timers_[i] = record->delay;
  } else if (index >= kxSndEventManager::kFirstCharaSet && owner != nullptr && view != nullptr) {
    // Runs again one animation length later.
    timers_[i] = view->anmFrames - 1.0f;
  }
}

int32_t kxSndEventSet::PlaySound(int32_t i) {
  const kxSndEventRecord* record = records_[i];
  kxSoundSystem* sys = kxSoundSystem::Get();
  kxSndEventOwnerView view;
  if (sys == nullptr || !SndEventView(owner, &view)) return record->repeat == 1 ? 0 : 1;
  const int32_t id = sys->FindSoundIdByName(record->soundName);
  int32_t slot = -1;
  const bool voice = kxSoundSystem::GetSoundBank(id) == 2;
  if (id >= 0 && record->locator[0] == '\0') {
    if (voice) {
      slot = view.isSupport != 0
                 ? sys->PlaySupportVoiceEx(id, view.player, -1, record->pan, record->volume, record->pitch)
                 : sys->PlayVoiceEx(id, view.player, -1, record->pan, record->volume, record->pitch);
    } else {
      slot = sys->PlayWithParams(id, record->pan, record->volume, record->pitch, view.player);
    }
  } else if (id >= 0) {
    zokxVector3 base = view.position;
    zokxVector3 locator;
    if (std::strcmp(record->locator, "trall") != 0 && g_sndEventReader.locator != nullptr &&
        g_sndEventReader.locator(owner, record->locator, &locator)) {
      base = locator;
    }
    const float* o = record->offset;
    const zokxVector3 position(base.x + view.axes[0].x * o[0] + view.axes[1].x * o[1] + view.axes[2].x * o[2],
                               base.y + view.axes[0].y * o[0] + view.axes[1].y * o[1] + view.axes[2].y * o[2],
                               base.z + view.axes[0].z * o[0] + view.axes[1].z * o[1] + view.axes[2].z * o[2]);
    refs_[i].position = position;
    if (voice) {
      slot = view.isSupport != 0 ? sys->PlaySupportVoice(id, view.player, -1, &position)
                                 : sys->PlayVoice(id, view.player, -1, &position);
    } else {
      slot = sys->PlayAt(id, &position, nullptr, record->pitch, view.player);
    }
  }
  refs_[i].soundId = id;
  refs_[i].slot = slot;
  return record->repeat == 1 ? 0 : 1;
}

int32_t kxSndEventSet::StopSound(int32_t i) {
  kxSoundSystem* sys = kxSoundSystem::Get();
  const int32_t id = sys != nullptr ? sys->FindSoundIdByName(records_[i]->soundName) : -1;
  for (int32_t r = 0; r < count_ && sys != nullptr; ++r) {
    if (refs_[r].soundId == id && refs_[r].slot >= 0) sys->StopSlotFade(refs_[r].slot, 30);
  }
  return 1;
}

int32_t kxSndEventSet::PlayMusic(int32_t i) {
  kxSoundSystem* sys = kxSoundSystem::Get();
  if (sys == nullptr) return 1;
  const int32_t cue = sys->FindMusicCueByName(records_[i]->soundName);
  if (cue >= 0 && sys->IsMusicRequested(cue) == 0) {
    sys->StopMusicPlayer(0);
    sys->PlayMusic(cue, 0);
  }
  return 1;
}

int32_t kxSndEventSet::StopMusic(int32_t /*i*/) {
  if (kxSoundSystem* sys = kxSoundSystem::Get()) sys->StopMusicPlayer(0);
  return 1;
}

int32_t kxSndEventSet::PlayVoiceLine(int32_t i) {
  kxSoundSystem* sys = kxSoundSystem::Get();
  if (sys == nullptr) return 1;
  const int32_t sheet = sys->FindVoiceSheetByCueName(records_[i]->soundName);
  if (sheet < 0) return 0;
  sys->PlayVoiceCueByName(sheet, records_[i]->soundName, 0, -1);
  return 1;
}

int32_t kxSndEventSet::StopVoiceLine(int32_t /*i*/) {
  if (kxSoundSystem* sys = kxSoundSystem::Get()) sys->StopVoiceChannel(0);
  return 1;
}

// ---- the manager

kxSndEventManager* kxSndEventManager::Create() {
  if (g_sndEventManager == nullptr) {
    zokxScopedHeapId heap(kSndEventHeap);
    g_sndEventManager = ZOKX_NEW kxSndEventManager();
  }
  return g_sndEventManager;
}

void kxSndEventManager::Destroy() {
  zokxDestroy(g_sndEventManager);
  g_sndEventManager = nullptr;
}

kxSndEventManager::~kxSndEventManager() { DeleteAll(); }

kxSndEventManager* GetSndEventManager() { return g_sndEventManager; }

void kxSndEventManager::SetOwnerReader(const kxSndEventOwnerReader& reader) { g_sndEventReader = reader; }
const kxSndEventOwnerReader& kxSndEventManager::OwnerReader() { return g_sndEventReader; }

kxSndEventSet* kxSndEventManager::GetOrCreateSet(int32_t index) {
  if (!Valid(index)) return nullptr;
  if (sets_[index] == nullptr) {
    zokxScopedHeapId heap(kSndEventHeap);
    sets_[index] = ZOKX_NEW kxSndEventSet();
  }
  return sets_[index];
}

const void* kxSndEventManager::GetSetOwner(int32_t index) const {
  return Valid(index) && sets_[index] != nullptr ? sets_[index]->owner : nullptr;
}

void kxSndEventManager::SetSetOwner(int32_t index, const void* owner) {
  if (Valid(index) && sets_[index] != nullptr) sets_[index]->owner = owner;
}

int32_t kxSndEventManager::GetSetCharacter(int32_t index) const {
  return Valid(index) && sets_[index] != nullptr ? sets_[index]->charaId : -1;
}

void kxSndEventManager::SetSetCharacter(int32_t index, int32_t chara) {
  if (Valid(index) && sets_[index] != nullptr) sets_[index]->charaId = chara;
}

void kxSndEventManager::DeleteSet(int32_t index) {
  if (!Valid(index)) return;
  std::lock_guard<std::recursive_mutex> guard(g_sndEventLock);
  zokxDestroy(sets_[index]);
  sets_[index] = nullptr;
}

void kxSndEventManager::DeleteAll() {
  std::lock_guard<std::recursive_mutex> guard(g_sndEventLock);
  for (kxSndEventSet*& set : sets_) {
    zokxDestroy(set);
    set = nullptr;
  }
}

void kxSndEventManager::SetAllPaused(int32_t flag) {
  for (kxSndEventSet* set : sets_) {
    if (set != nullptr) set->paused = flag;
  }
}

void kxSndEventManager::UpdateAll(float frameRate) {
  for (kxSndEventSet* set : sets_) {
    if (set != nullptr) set->Update(frameRate);
  }
}

int32_t LoadEventSet(kxSndEventManager* manager, const char* path, const char* chunk, int32_t index) {
  if (manager == nullptr || chunk == nullptr || index < 0 || index >= kxSndEventManager::kSetCount) return 0;
  kxSndEventSet* set = manager->GetOrCreateSet(index);
  return set != nullptr && set->Load(path, chunk, index) != 0 ? 1 : 0;
}

void AttachCharacterEvents(const void* character) {
  std::lock_guard<std::recursive_mutex> guard(g_sndEventLock);
  kxSndEventManager* manager = GetSndEventManager();
  kxSndEventOwnerView view;
  if (manager == nullptr || !SndEventView(character, &view)) return;
  int32_t index = -1;
  for (int32_t i = kxSndEventManager::kFirstCharaSet; i < kxSndEventManager::kSetCount && index < 0; ++i) {
    if (manager->GetSetOwner(i) == character) index = i;
  }
  for (int32_t i = kxSndEventManager::kFirstCharaSet; i < kxSndEventManager::kSetCount && index < 0; ++i) {
    if (manager->GetSetOwner(i) == nullptr) index = i;
  }
  if (index < 0) return;
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  const kxSoundSystem* sys = kxSoundSystem::Get();
  if (param == nullptr || sys == nullptr || view.charaId < 0 || view.charaId >= param->GetPlCount()) return;
  kxSndEventSet* set = manager->GetOrCreateSet(index);
  set->Rearm();
  if (set->charaId != view.charaId) {
    std::lock_guard<std::mutex> load(g_sndEventLoadLock);
    char path[kxSoundSystem::kPathBytes];
    sys->BuildSoundFilePath(4, view.charaId, path, 0);
    const kxSndPlRow* row = param->GetPlRow(view.charaId);
    if (row != nullptr && path[0] != '\0') LoadEventSet(manager, path, row->events, index);
    set->charaId = view.charaId;
  }
  set->owner = character;
  const char* idName = nullptr;
  if (g_sndEventReader.anmIdName != nullptr) idName = g_sndEventReader.anmIdName(view.hasModel != 0 ? view.anmId : 1);
  const char* anmName = view.hasModel != 0 ? (view.anmName != nullptr ? view.anmName : "---") : "????";
  const bool byBoth = view.charaId == 13 || view.charaId == 20 || view.charaId == 25;
  for (int32_t i = 0; i < set->GetCount(); ++i) {
    const kxSndEventRecord* record = set->GetRecord(i);
    bool trigger = false;
    if (record->anmIdName[0] != '\0') {
      trigger = idName != nullptr && std::strcmp(record->anmIdName, idName) == 0 &&
                (!byBoth || std::strcmp(record->anmName, anmName) == 0);
    } else {
      trigger = std::strcmp(record->anmName, anmName) == 0;
    }
    if (trigger) set->Trigger(i);
  }
}

void DetachCharacterEvents(const void* character) {
  if (character == nullptr) return;
  std::lock_guard<std::recursive_mutex> guard(g_sndEventLock);
  kxSndEventManager* manager = GetSndEventManager();
  if (manager == nullptr) return;
  for (int32_t i = 0; i < kxSndEventManager::kSetCount; ++i) {
    kxSndEventSet* set = manager->GetSet(i);
    if (set != nullptr && set->owner == character) set->Release();
  }
}
