#include "sound/kxsndstagesemanager.h"

#include <cstring>

#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "cmn/kxgameutil.h"
#include "sound/kxsndcmnparam.h"
#include "sound/kxsoundsystem.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxchunkbinary.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbin/zokxtgbindocument.h"

namespace {

constexpr int32_t kStageSeHeap = 1;  // "App"
kxSndStageSeManager* g_stageSeManager = nullptr;

int32_t StageSeBigI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
                              static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]));
}

float StageSeBigF32(const uint8_t* p) {
  const auto bits = static_cast<uint32_t>(StageSeBigI32(p));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A character matches the excluded one when it is that character or its
// alternate form.
bool StageSeCharaMatches(int32_t chara, int32_t excluded) {
  if (chara == excluded) return true;
  return (excluded == 12 && chara == 5) || (excluded == 13 && chara == 14) || (excluded == 43 && chara == 82);
}

template <typename T>
void StageSeDeleteAll(zokxVector<T*>& items) {
  for (T* item : items) zokxDestroy(item);
  items.clear();
}

}  // namespace

// ---- set

kxSndStageSeSet::~kxSndStageSeSet() { Clear(); }

void kxSndStageSeSet::Clear() {
  StageSeDeleteAll(instances_);
  StageSeDeleteAll(records_);
  loaded = 0;
  stageKey = -1;
}

const kxSndStageSeRecord* kxSndStageSeSet::GetRecord(int32_t index) const {
  return index >= 0 && index < GetRecordCount() ? records_[static_cast<size_t>(index)] : nullptr;
}

const kxSndStageSeInstance* kxSndStageSeSet::GetInstance(int32_t index) const {
  return index >= 0 && index < GetInstanceCount() ? instances_[static_cast<size_t>(index)] : nullptr;
}

int32_t kxSndStageSeSet::ParseRecords(const uint8_t* data, uint32_t size, zokxVector<kxSndStageSeRecord*>* out) {
  if (data == nullptr || size < 4) return 0;
  const int32_t declared = StageSeBigI32(data);
  const auto whole = static_cast<int32_t>((size - 4) / kxSndStageSeRecord::kBytes);
  const int32_t count = declared < 0 ? 0 : (declared < whole ? declared : whole);
  zokxScopedHeapId heap(kStageSeHeap);
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* p = data + 4 + static_cast<size_t>(i) * kxSndStageSeRecord::kBytes;
    auto* record = ZOKX_NEW kxSndStageSeRecord();
    record->atPositionA = StageSeBigI32(p);
    record->soundId = StageSeBigI32(p + 4);
    record->pitch = StageSeBigI32(p + 8);
    record->interval = StageSeBigI32(p + 12);
    record->randomRange = StageSeBigI32(p + 16);
    record->conditional = StageSeBigI32(p + 20);
    record->excludedChara = StageSeBigI32(p + 24);
    record->requiredChara = StageSeBigI32(p + 28);
    record->positionA = zokxVector3(StageSeBigF32(p + 32), StageSeBigF32(p + 36), StageSeBigF32(p + 40));
    record->positionB = zokxVector3(StageSeBigF32(p + 44), StageSeBigF32(p + 48), StageSeBigF32(p + 52));
    out->push_back(record);
  }
  return count;
}

void kxSndStageSeSet::Load(uint32_t key) {
  if (stageKey == static_cast<int64_t>(key)) return;
  Clear();
  const int32_t row = kxSoundSystem::FindStageRow(key);
  const char* name = kxSoundSystem::StageSoundName(row);
  if (name == nullptr) return;
  const zokxTgbinDocument* document = zokxTgbinDocManager::Get().GetDocument(kxSndStageSeManager::kPath);
  const auto* binary = document != nullptr
                           ? static_cast<const zokxChunkBinary*>(document->FindChunk(&zokxChunkTypeBinary, name))
                           : nullptr;
  if (binary == nullptr || binary->data == nullptr) return;
  ParseRecords(static_cast<const uint8_t*>(binary->data), binary->dataSize, &records_);
  loaded = 1;
  stageKey = key;
}

// ---- manager

kxSndStageSeManager* kxSndStageSeManager::Create() {
  if (g_stageSeManager == nullptr) {
    zokxScopedHeapId heap(kStageSeHeap);
    g_stageSeManager = ZOKX_NEW kxSndStageSeManager();
  }
  return g_stageSeManager;
}

void kxSndStageSeManager::Destroy() {
  zokxDestroy(g_stageSeManager);
  g_stageSeManager = nullptr;
}

kxSndStageSeManager::~kxSndStageSeManager() { DeleteSets(); }

kxSndStageSeManager* GetStageSeManager() { return g_stageSeManager; }

int32_t kxSndStageSeManager::CreateSet(uint32_t stageKey) {
  for (int32_t i = 0; i < setCount_; ++i) {
    if (sets_[i] != nullptr && sets_[i]->loaded != 0 && sets_[i]->stageKey == static_cast<int64_t>(stageKey)) return i;
  }
  if (setCount_ >= kSetCount) return -1;
  if (zokxTgbinDocManager::Get().GetDocument(kPath) == nullptr) return -1;
  zokxScopedHeapId heap(kStageSeHeap);
  auto* set = ZOKX_NEW kxSndStageSeSet();
  set->Load(stageKey);
  if (set->loaded == 0) {
    zokxDestroy(set);
    return -1;
  }
  sets_[setCount_] = set;
  return setCount_++;
}

void kxSndStageSeManager::DeleteSets() {
  for (kxSndStageSeSet*& set : sets_) {
    zokxDestroy(set);
    set = nullptr;
  }
  setCount_ = 0;
}

bool kxSndStageSeManager::IsRecordEnabled(const kxSndStageSeRecord& record) {
  if (record.conditional != 1) return true;
  if (record.excludedChara != 0) {
    // Records 0 and 1 are the sides' fighters, 2 and 3 their support
    // characters.
    for (int32_t index = 0; index < 4; ++index) {
      const int32_t chara = kxSoundSystem::DuelRecordChara(index);
      if (chara >= 0 && StageSeCharaMatches(chara, record.excludedChara)) return false;
    }
  }
  if (record.requiredChara != 0) {
    return kxSoundSystem::DuelRecordChara(0) == record.requiredChara ||
           kxSoundSystem::DuelRecordChara(1) == record.requiredChara;
  }
  return true;
}

bool kxSndStageSeManager::AreStageSoundsAllowed() {
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  if (param != nullptr && param->timeStop != 0) return false;
  const kxSndDuelSource& duel = kxSoundSystem::DuelSource();
  if (duel.stageSeState != nullptr) {
    for (int32_t side = 0; side < 2; ++side) {
      if (duel.stageSeState(side) == 2) return false;
    }
  }
  const kxCmnScreenManager* screens = GetGameScreenManager();
  const kxCmnCameraTable* cameras = screens != nullptr ? screens->GetCameraTable(0) : nullptr;
  return cameras == nullptr || cameras->current < 2 || cameras->current > 6;
}

int32_t kxSndStageSeManager::DrawCountdown(const kxSndStageSeRecord& record) const {
  int32_t extra = 0;
  if (record.randomRange > 0) {
    kxSoundSystem* sys = kxSoundSystem::Get();
    const uint64_t draw = sys != nullptr ? sys->Generator().NextRaw() : 0;
    extra = static_cast<int32_t>(draw % static_cast<uint64_t>(record.randomRange));
  }
  return record.interval + extra;
}

void kxSndStageSeManager::PlayInstance(const kxSndStageSeSet& set, kxSndStageSeInstance& instance) const {
  const kxSndStageSeRecord* record = set.GetRecord(instance.record);
  kxSoundSystem* sys = kxSoundSystem::Get();
  if (record == nullptr || sys == nullptr) return;
  if (record->atPositionA == 1) {
    instance.slot = sys->PlayAt(record->soundId, &record->positionA, nullptr, record->pitch, -1);
  } else {
    instance.slot = sys->PlayBetween(record->soundId, &record->positionA, &record->positionB, nullptr, record->pitch);
  }
}

void kxSndStageSeManager::Start(int32_t set, int32_t record) {
  for (int32_t s = 0; s < kSetCount; ++s) {
    kxSndStageSeSet* chosen = sets_[s];
    if (chosen == nullptr || (set != -1 && set != s)) continue;
    for (int32_t r = 0; r < chosen->GetRecordCount(); ++r) {
      if (record != -1 && record != r) continue;
      const kxSndStageSeRecord& data = *chosen->records_[static_cast<size_t>(r)];
      if (!IsRecordEnabled(data)) continue;
      zokxScopedHeapId heap(kStageSeHeap);
      auto* instance = ZOKX_NEW kxSndStageSeInstance();
      instance->record = r;
      instance->countdown = DrawCountdown(data);
      if (instance->countdown <= 0) PlayInstance(*chosen, *instance);
      chosen->instances_.push_back(instance);
    }
  }
}

void kxSndStageSeManager::Stop(int32_t set, int32_t record) {
  kxSoundSystem* sys = kxSoundSystem::Get();
  for (int32_t s = 0; s < kSetCount; ++s) {
    kxSndStageSeSet* chosen = sets_[s];
    if (chosen == nullptr || (set != -1 && set != s)) continue;
    zokxVector<kxSndStageSeInstance*>& list = chosen->instances_;
    for (size_t i = 0; i < list.size();) {
      if (record != -1 && list[i]->record != record) {
        ++i;
        continue;
      }
      if (sys != nullptr) sys->StopSlot(list[i]->slot);
      zokxDestroy(list[i]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  paused_ = false;
}

void kxSndStageSeManager::SetPaused(bool paused) {
  if (paused_ == paused) return;
  if (kxSoundSystem* sys = kxSoundSystem::Get()) {
    for (const kxSndStageSeSet* set : sets_) {
      if (set == nullptr || set->loaded == 0) continue;
      for (const kxSndStageSeInstance* instance : set->instances_) sys->PauseSlot(instance->slot, paused);
    }
  }
  paused_ = paused;
}

void kxSndStageSeManager::Update() {
  if (paused_) return;
  kxSoundSystem* sys = kxSoundSystem::Get();
  if (sys == nullptr) return;
  for (kxSndStageSeSet* set : sets_) {
    if (set == nullptr || set->loaded == 0 || !AreStageSoundsAllowed()) continue;
    zokxVector<kxSndStageSeInstance*>& list = set->instances_;
    for (size_t i = 0; i < list.size();) {
      kxSndStageSeInstance& instance = *list[i];
      const kxSndStageSeRecord& record = *set->records_[static_cast<size_t>(instance.record)];
      if (instance.countdown > 0 && --instance.countdown == 0) PlayInstance(*set, instance);
      if (instance.slot >= 0 && sys->IsSlotDone(instance.slot, record.soundId) != 0) {
        instance.slot = -1;
        if (record.IsOneShot()) {
          zokxDestroy(list[i]);
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
          continue;
        }
        if (instance.countdown <= 0) instance.countdown = DrawCountdown(record);
      }
      ++i;
    }
  }
}

// ---- the game's calls

int32_t CreateStageSeForStage() {
  kxSndStageSeManager* manager = GetStageSeManager();
  const kxSoundSystem* sys = kxSoundSystem::Get();
  if (manager == nullptr || sys == nullptr) return -1;
  return manager->CreateSet(static_cast<uint32_t>(sys->GetStageKey()));
}

void StopStageSe(int32_t set, int32_t record) {
  if (kxSndStageSeManager* manager = GetStageSeManager()) manager->Stop(set, record);
  if (kxSndCmnParam* param = kxSndCmnParam::Get()) param->timeStop = 0;
}

void RestartStageSe(int32_t set, int32_t record) {
  StopStageSe(set, record);
  if (kxSndStageSeManager* manager = GetStageSeManager()) manager->Start(set, record);
}

void PauseStageSe(int32_t paused) {
  const kxSndCmnParam* param = kxSndCmnParam::Get();
  if (param != nullptr && param->timeStop != 0) return;
  if (kxSndStageSeManager* manager = GetStageSeManager()) manager->SetPaused(paused != 0);
}

void StopAndDeleteStageSe() {
  StopStageSe(-1, -1);
  if (kxSndStageSeManager* manager = GetStageSeManager()) manager->DeleteSets();
}
