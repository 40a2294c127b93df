#include "battle/player/health/kxhealthmanager.h"

#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/health/kxhealthcondition.h"
#include "battle/player/health/kxhealthfactory.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxframework.h"
#include "kxkernelmemory.h"

// clang-format off
const int32_t kxHealthPrecedenceTable[80] = {
    -1, -1, -1, -1, -1, -1, 10, 10, 10, 10,  // 0..9
    10, 10,  1, -1, -1, -1, -1, -1, -1, -1,  // 10..19
    -1, -1, -1, -1, -1, -1, -1, -1,  2, 10,  // 20..29
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 30..39
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 40..49
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 50..59
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  // 60..69
    -1, -1, -1, -1, -1, -1, -1, -1, -1,  0,  // 70..79 (79 is never used)
};
// clang-format on

namespace {

constexpr int32_t kSealIds[] = {6, 7, 8, 9, 10, 11, 12, 28, 29};

int32_t EventSide(const kxEventRecord& event) {
  return event.argCount > 0 ? static_cast<int32_t>(event.args[0].value) : -1;
}

const kxDuelManager* Duel() { return kxGame::Get().owned.duelManager; }

}  // namespace

kxHealthManager::kxHealthManager(kxPlayer* owner) : owner_(owner) {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->AddListener(this, &OnEventListener);
}

kxHealthManager::~kxHealthManager() {
  if (kxEventManager* events = kxFramework::Get().eventManager) events->RemoveListener(this);
  saved_.clear();
  heap_.PushHeap();
  for (auto it = live_.begin(); it != live_.end();) {
    kxHealthCondition* condition = it->second;
    it = live_.erase(it);
    condition->End();
    kxDelete(condition);
  }
  heap_.PopHeap();
  DestroyPending();
}

void kxHealthManager::OnEventListener(void* listener, const kxEventRecord* record) {
  if (listener != nullptr && record != nullptr) static_cast<kxHealthManager*>(listener)->OnEvent(*record);
}

bool kxHealthManager::IsPrecedenceId(int32_t id) { return (id >= 6 && id <= 12) || id == 28 || id == 29; }

bool kxHealthManager::IsStackingId(int32_t id) { return id == 13 || id == 14 || id == 19 || id == 25; }

bool kxHealthManager::IsKeptOnClear(int32_t id) { return id == 33 || id == 49; }

bool kxHealthManager::IsKeptAcrossRound(int32_t id) {
  return (id >= 13 && id <= 27) || (id >= 35 && id <= 39) || (id >= 42 && id <= 47) || (id >= 57 && id <= 74);
}

bool kxHealthManager::IsNotVirusOrAbsorb(int32_t id) { return id != 2 && id != 78; }

void kxHealthManager::Decrement(int32_t id) {
  if (IsValidId(id) && count_[id] > 0) --count_[id];
}

kxHealthManager::LiveMap::iterator kxHealthManager::EndLive(LiveMap::iterator it) {
  // Out of the map before End runs, so whatever End asks of the manager
  // sees the condition gone.
  kxHealthCondition* condition = it->second;
  it = live_.erase(it);
  condition->End();
  heap_.PushHeap();
  kxDelete(condition);
  heap_.PopHeap();
  return it;
}

void kxHealthManager::DestroyPending() {
  heap_.PushHeap();
  for (PendingEntry& entry : pending_) kxDelete(entry.condition);
  pending_.clear();
  heap_.PopHeap();
}

bool kxHealthManager::IsRoundDecided() const {
  const kxDuelManager* duel = Duel();
  return duel != nullptr && duel->GetJudge().GetRecord(-1).result != 0;
}

void kxHealthManager::SplitComposite(const kxHealthRequest& request) {
  kxHealthRequest attack;
  attack.conditionId = 13;
  attack.args[0] = request.args[0];
  kxHealthRequest defence;
  defence.conditionId = 14;
  defence.args[0] = request.args[1];
  Add(attack);
  Add(defence);
}

bool kxHealthManager::ApplyPendingPrecedence(int32_t id) {
  const int32_t a = kxHealthPrecedenceTable[id];
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (IsPrecedenceId(it->id)) {
      if (a > kxHealthPrecedenceTable[it->id]) return false;
      heap_.PushHeap();
      kxDelete(it->condition);
      heap_.PopHeap();
      it = pending_.erase(it);
      continue;
    }
    if (it->id == 52 || it->id == 78) return false;
    ++it;
  }
  return true;
}

bool kxHealthManager::ApplyLivePrecedence(int32_t id) {
  const int32_t a = kxHealthPrecedenceTable[id];
  for (auto it = live_.begin(); it != live_.end();) {
    if (!IsPrecedenceId(it->first)) {
      ++it;
      continue;
    }
    if (kxHealthPrecedenceTable[it->first] < a) return false;
    Decrement(it->first);
    it = EndLive(it);
  }
  return true;
}

void kxHealthManager::Add(const kxHealthRequest& request) {
  const int32_t id = request.conditionId;
  if (!IsValidId(id)) return;
  if (owner_ != nullptr && owner_->IsSupportFighter() && id != 13) return;
  if (id == 0) return;
  if (IsRoundDecided()) return;
  if (id == kCompositeId) {
    SplitComposite(request);
    return;
  }
  if (owner_ != nullptr && !owner_->AcceptsHealthCondition(id)) return;
  if (id == 34) {
    auto it = live_.find(34);
    if (it != live_.end()) {
      Decrement(34);
      EndLive(live_.lower_bound(34));
      return;
    }
  } else if (id == 78 && live_.find(78) != live_.end()) {
    return;
  }
  if (!ApplyPendingPrecedence(id)) return;
  auto oldest = live_.lower_bound(id);
  if (oldest != live_.end() && oldest->first == id && !IsStackingId(id)) {
    const kxHealthRequestHolder holder(owner_, request);
    oldest->second->Refresh(holder);
    if (oldest->second->OnRefresh() != 0) return;
  }
  if (IsPrecedenceId(id) && !ApplyLivePrecedence(id)) return;
  const kxHealthFactory* factory = kxHealthFactory::Get();
  const kxHealthFactory::Creator creator = factory != nullptr ? factory->Find(id) : nullptr;
  if (creator == nullptr) return;
  heap_.PushHeap();
  kxHealthCondition* condition = creator(owner_, request);
  if (condition != nullptr) pending_.push_back(PendingEntry{id, condition});
  heap_.PopHeap();
}

void kxHealthManager::Update() {
  // Conditions requested while these begin wait for the next Update.
  zokxList<PendingEntry> starting;
  starting.swap(pending_);
  for (PendingEntry& entry : starting) {
    entry.condition->Begin();
    ++count_[entry.id];
    live_.insert(live_.upper_bound(entry.id), {entry.id, entry.condition});
  }
  starting.clear();
  for (auto it = live_.begin(); it != live_.end();) {
    if (it->second->Ctrl() == 1) {
      Decrement(it->first);
      it = EndLive(it);
    } else {
      ++it;
    }
  }
}

void kxHealthManager::Remove(int32_t id) {
  if (!IsValidId(id)) return;
  Decrement(id);
  auto it = live_.lower_bound(id);
  if (it != live_.end() && it->first == id) EndLive(it);
}

void kxHealthManager::EndAll(int32_t id) {
  if (!IsValidId(id)) return;
  // Looked up afresh each time: an End may change the map.
  for (auto it = live_.lower_bound(id); it != live_.end() && it->first == id; it = live_.lower_bound(id)) {
    Decrement(id);
    EndLive(it);
  }
}

void kxHealthManager::RemovePending(int32_t id) {
  if (!IsValidId(id)) return;
  heap_.PushHeap();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->id == id) {
      kxDelete(it->condition);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  heap_.PopHeap();
}

void kxHealthManager::RemoveSeals() {
  for (int32_t id : kSealIds) {
    if (count_[id] > 0) Remove(id);
  }
}

void kxHealthManager::ClearAll() {
  saved_.clear();
  for (const auto& entry : live_) {
    if (IsKeptOnClear(entry.first)) saved_.push_back(entry.second->GetRequest());
  }
  DestroyPending();
  for (auto it = live_.begin(); it != live_.end();) it = EndLive(it);
  std::memset(count_, 0, sizeof(count_));
}

void kxHealthManager::ReapplySaved() {
  zokxList<kxHealthRequest> requests;
  requests.swap(saved_);
  for (const kxHealthRequest& request : requests) Add(request);
  requests.clear();
}

void kxHealthManager::RemoveRoundConditions() {
  for (int32_t id = 0; id < kIdCount; ++id) {
    if (!IsKeptAcrossRound(id) && count_[id] > 0) Remove(id);
  }
}

void kxHealthManager::OnEvent(const kxEventRecord& event) {
  // A Stand or team member attached to a main fighter leaves the reactions
  // to its main fighter's manager.
  if (owner_ != nullptr && owner_->GetMainCharacter() != nullptr) return;
  static const uint32_t kTimeup = kxEventNameHash("Timeup");
  static const uint32_t kKo = kxEventNameHash("ko");
  static const uint32_t kOutOfRangeGravity = kxEventNameHash("OutofRangeGravity");
  static const uint32_t kEndTimeMode = kxEventNameHash("EndTimeMode");
  static const uint32_t kZeroMagnetGauge = kxEventNameHash("ZeroMagnetGauge");
  static const uint32_t kReleaseHairPlant = kxEventNameHash("ReachReleaseHairPlantDamage");
  const int32_t ownSide = owner_ != nullptr ? owner_->GetSide() : 0;
  const bool forOwner = EventSide(event) == ownSide;
  const uint32_t name = event.nameHash;
  if (name == kTimeup) {
    ClearAll();
  } else if (name == kKo) {
    if (forOwner) ClearAll();
  } else if (name == kOutOfRangeGravity) {
    if (forOwner) Remove(5);
  } else if (name == kEndTimeMode) {
    if (forOwner && (count_[37] > 0 || count_[44] > 0) && owner_ != nullptr) {
      kxDuelManager* duel = kxGame::Get().owned.duelManager;
      const bool holdingStop = duel != nullptr && duel->GetTimeStopManager().IsStopping(ownSide);
      if (!holdingStop) owner_->SetGauge(owner_->GetGaugeMax());
    }
  } else if (name == kZeroMagnetGauge) {
    if (forOwner) Remove(49);
  } else if (name == kReleaseHairPlant) {
    if (forOwner) Remove(51);
  }
  for (const auto& entry : live_) entry.second->OnEvent(event);
}

float kxHealthManager::GetParamProduct(int32_t id, int32_t index) const {
  if (!IsValidId(id)) return 0.0f;
  auto range = live_.equal_range(id);
  if (range.first == range.second) return 0.0f;
  float product = 1.0f;
  for (auto it = range.first; it != range.second; ++it) product *= it->second->GetParam(index);
  return product;
}

int32_t kxHealthManager::GetMaxElapsedFrames(int32_t id) const {
  if (!IsValidId(id)) return 0;
  int32_t largest = 0;
  auto range = live_.equal_range(id);
  for (auto it = range.first; it != range.second; ++it) {
    const int32_t elapsed = it->second->GetElapsedFrames();
    if (elapsed > largest) largest = elapsed;
  }
  return largest;
}

bool kxHealthManager::IsConditionActive(int32_t id) const {
  if (id == 0) return Active(48) || Active(55) || Active(56);
  return Active(id);
}

bool kxHealthManager::IsGasolineActive(bool requireElapsed) const {
  if (!Active(75)) return false;
  return !requireElapsed || GetMaxElapsedFrames(75) != 0;
}

bool kxHealthManager::AgingAtLeast(float level) const {
  if (!Active(53)) return false;
  auto it = live_.lower_bound(53);
  return it != live_.end() && it->first == 53 && it->second->GetParam(0) >= level;
}

bool kxHealthManager::RateOf(int32_t id, float* out) const {
  if (!Active(id)) return false;
  if (out != nullptr) *out = GetParamProduct(id, 0);
  return true;
}

bool kxHealthManager::GetAttackRate(float* rate) const {
  bool applied = false;
  float value = 1.0f;
  if (Active(13)) {
    value *= GetParamProduct(13, 0);
    applied = true;
  }
  if (Active(50)) {
    value *= GetParamProduct(50, 0);
    applied = true;
  }
  if (owner_ != nullptr && owner_->IsSupportFighter()) {
    // A support body's hits also carry its side's main fighter's rate 50.
    const kxPlayer* main = kxGame::GetDuelPlayer(owner_->GetSide());
    const kxHealthManager* mainHealth = main != nullptr && main != owner_ ? main->GetHealthManager() : nullptr;
    if (mainHealth != nullptr && mainHealth->Active(50)) {
      value *= mainHealth->GetParamProduct(50, 0);
      applied = true;
    }
  }
  if (rate != nullptr) *rate = value;
  return applied;
}

float kxHealthManager::GetRate50() const { return Active(50) ? GetParamProduct(50, 0) : 1.0f; }

bool kxHealthManager::GetSlowMotionParams(float* a, float* b) const {
  if (!Active(32)) return false;
  if (a != nullptr) *a = GetParamProduct(32, 0);
  if (b != nullptr) *b = GetParamProduct(32, 1);
  return true;
}

int32_t kxHealthManager::GetSnailsDuration() const { return static_cast<int32_t>(GetParamProduct(52, 0)); }

int32_t kxHealthManager::GetSnailsRemainFrames() const {
  return static_cast<int32_t>(GetParamProduct(52, 0) - static_cast<float>(GetMaxElapsedFrames(52)));
}
