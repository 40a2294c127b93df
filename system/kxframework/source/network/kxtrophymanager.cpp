#include "network/kxtrophymanager.h"

#include "gameservice/gameservice.h"

namespace gs = platform::gameservice;

namespace {

constexpr uint32_t kUnlockStackSize = 16 * 1024;

}  // namespace

kxTrophyManager::kxTrophyManager() {
  zorxInitThread(&thread_);
  statsHandle_ = gs::RegisterNoticeCallback(gs::NoticeKind::kUserStatsReceived, &OnStatsReceived, this);
  // The stored notice needs no answer; the registration mirrors the stats one.
  storedHandle_ = gs::RegisterNoticeCallback(
      gs::NoticeKind::kUserAchievementStored, [](void*, const gs::Notice&) {}, this);
}

kxTrophyManager::~kxTrophyManager() {
  // The worker reads the names and writes the state: it ends before they go.
  JoinUnlockThread();
  zorxCloseThread(&thread_);
  gs::UnregisterNoticeCallback(statsHandle_);
  gs::UnregisterNoticeCallback(storedHandle_);
}

void kxTrophyManager::JoinUnlockThread() {
  if (thread_.started != 0) zorxJoinThread(&thread_);
}

void kxTrophyManager::Register(int32_t count, const kxTrophyEntry* entries, int32_t completion) {
  JoinUnlockThread();
  if (count < 0 || entries == nullptr) count = 0;
  names_.assign(static_cast<size_t>(count), std::string());
  unlocked_.assign(static_cast<size_t>(count), 0);
  counted_.assign(static_cast<size_t>(count), 0);
  queue_.clear();
  state_.store(kIdle);
  waited_ = 0;
  current_ = -1;
  for (int32_t i = 0; i < count; ++i) {
    names_[static_cast<size_t>(i)] = entries[i].name != nullptr ? entries[i].name : "";
    counted_[static_cast<size_t>(i)] = entries[i].counted;
  }
  completion_ = completion;
  if (gs::IsRunning()) gs::RequestCurrentStats();
}

void kxTrophyManager::RegisterNames(int32_t count, const char* const* names, int32_t completion) {
  std::vector<kxTrophyEntry> entries;
  for (int32_t i = 0; names != nullptr && i < count; ++i) entries.push_back({names[i], 0});
  Register(static_cast<int32_t>(entries.size()), entries.data(), completion);
}

void kxTrophyManager::Unlock(int32_t index) {
  if (index < 0 || index >= GetCount() || unlocked_[static_cast<size_t>(index)] != 0) return;
  for (int32_t queued : queue_) {
    if (queued == index) return;
  }
  queue_.push_back(index);
}

int32_t kxTrophyManager::IsUnlocked(int32_t index) const {
  return index >= 0 && index < GetCount() ? unlocked_[static_cast<size_t>(index)] : 0;
}

int32_t kxTrophyManager::IsCounted(int32_t index) const {
  return index >= 0 && index < GetCount() ? counted_[static_cast<size_t>(index)] : 1;
}

bool kxTrophyManager::AllCountedUnlocked() const {
  for (int32_t i = 0; i < GetCount(); ++i) {
    if (i == completion_) continue;
    if (counted_[static_cast<size_t>(i)] != 0 && unlocked_[static_cast<size_t>(i)] == 0) return false;
  }
  return true;
}

const char* kxTrophyManager::GetName(int32_t index) const {
  return index >= 0 && index < GetCount() ? names_[static_cast<size_t>(index)].c_str() : nullptr;
}

void kxTrophyManager::Update() {
  switch (state_.load()) {
    case kIdle:
      if (queue_.empty()) return;
      if (waited_ < kWaitFrames) {
        ++waited_;
        return;
      }
      current_ = queue_.front();
      JoinUnlockThread();
      // The running mark goes first: the worker's finished mark is its last
      // act and is never overwritten.
      state_.store(kRunning);
      if (zorxCreateThread(&thread_, &UnlockThreadMain, this, 0, kUnlockStackSize, 0, "TrophyUnlockThread", -1) == 0)
        state_.store(kIdle);  // the next frame tries again
      return;
    case kFinished:
      // Marked whatever the service answered.
      unlocked_[static_cast<size_t>(current_)] = 1;
      queue_.pop_front();
      if (AllCountedUnlocked()) Unlock(completion_);
      waited_ = 0;
      current_ = -1;
      state_.store(kIdle);
      return;
    default: return;
  }
}

uint32_t kxTrophyManager::UnlockThreadMain(void* argument) {
  auto* self = static_cast<kxTrophyManager*>(argument);
  if (gs::IsRunning()) {
    gs::SetAchievement(self->names_[static_cast<size_t>(self->current_)].c_str());
    gs::StoreStats();
  }
  self->state_.store(kFinished);
  return 0;
}

void kxTrophyManager::OnStatsReceived(void* user, const gs::Notice& notice) {
  auto* self = static_cast<kxTrophyManager*>(user);
  if (notice.gameId != gs::GetAppId() || notice.result != gs::kResultOk) return;
  for (int32_t i = 0; i < self->GetCount(); ++i) {
    bool achieved = false;
    if (gs::GetAchievement(self->names_[static_cast<size_t>(i)].c_str(), &achieved))
      self->unlocked_[static_cast<size_t>(i)] = achieved ? 1 : 0;
  }
}

void kxStepTrophies(kxTrophyManager* trophies) {
  if (trophies != nullptr) trophies->Update();
}
