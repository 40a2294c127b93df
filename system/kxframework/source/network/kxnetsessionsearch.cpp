#include "network/kxnetsessionsearch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "gameservice/gameservice.h"
#include "kxtask.h"
#include "network/kxnetsessionqos.h"
#include "network/kxnetuserid.h"

namespace gs = platform::gameservice;

namespace {
uint8_t g_searchLocalRegion = 255;
constexpr int32_t kSearchMaxFriends = 50;
}  // namespace

struct kxNetSessionSearch::Impl {
  // The per-frame latency task.
  class QosTask final : public kxTask {
   public:
    explicit QosTask(Impl* impl) : kxTask("kxNetSessionSearch::Impl::CtrlQos", 10, 0), impl_(impl) {}
    void Run(uint32_t) override { impl_->CtrlQos(); }

   private:
    Impl* impl_;
  };
  struct NameWait {
    uint64_t userId = 0;
    bool known = false;
  };
  struct Query {
    uint64_t userId = 0;
    int32_t* result = nullptr;
  };

  kxNetSessionSearch* owner = nullptr;
  uint64_t listCall = 0;
  int dataHandle = 0;
  int personaHandle = 0;
  int32_t done = 0;
  std::vector<kxNetSessionSearchResult> results;
  int32_t count = 0;
  int32_t abort = 0;
  int32_t error[2] = {0, 0};
  int32_t listState = -1;
  int32_t friendState = -1;
  int32_t friendSearch = 0;
  int32_t dataReplies = 0;
  std::vector<kxNetSessionPair> extraPairs;
  AttributeHandler handler = nullptr;
  void* handlerUser = nullptr;
  std::unique_ptr<kxNetSessionQos> qos;
  std::unique_ptr<QosTask> task;
  std::unique_ptr<kxNetFriendList> friendList;
  kxNetUserId friends[kSearchMaxFriends];
  int32_t friendCount = 0;
  std::vector<Query> queries;
  mutable std::mutex lock;
  std::vector<NameWait> nameWait;
  int32_t allNamesKnown = 1;

  void CtrlQos() {
    for (const Query& q : queries)
      if (q.result != nullptr) *q.result = owner->GetLatency(q.userId);
  }
  void HandExtraPairs() {
    if (handler != nullptr && !extraPairs.empty())
      handler(extraPairs.data(), static_cast<int32_t>(extraPairs.size()), handlerUser);
    extraPairs.clear();
  }
  static uint64_t OwnerOf(uint64_t lobbyId) {
    std::string text;
    GetLobbyValue(lobbyId, 1000, &text);
    return gs::MakeUserId(static_cast<uint32_t>(std::atoi(text.c_str())));
  }
  void ReadTexts(kxNetSessionSearchResult& r) {
    std::string text;
    GetLobbyValue(r.lobbyId, 1001, &text);
    CopyLobbyText(r.text1, sizeof r.text1, text);
    text.clear();
    GetLobbyValue(r.lobbyId, 1002, &text);
    CopyLobbyText(r.text2, sizeof r.text2, text);
    r.memberLimit = std::clamp(gs::GetLobbyMemberLimit(r.lobbyId), 0, kxNetSessionInfo::kMaxMembers);
    r.memberCount = gs::GetNumLobbyMembers(r.lobbyId);
  }
  void StartLatency() {
    if (count <= 0) return;
    if (qos == nullptr) qos = std::make_unique<kxNetSessionQos>();
    qos->Start(count);
    if (task == nullptr) task = std::make_unique<QosTask>(this);
  }
  void RemoveResult(int32_t index) {
    for (int32_t i = index; i + 1 < count; ++i) results[static_cast<size_t>(i)] = results[static_cast<size_t>(i) + 1];
    results[static_cast<size_t>(count) - 1] = kxNetSessionSearchResult{};
    --count;
  }
  void SetDataCallback(bool on) {
    if (on && dataHandle == 0) {
      dataHandle = gs::RegisterNoticeCallback(
          gs::NoticeKind::kLobbyDataUpdated,
          [](void* self, const gs::Notice& n) {
            static_cast<Impl*>(self)->owner->OnLobbyDataUpdate(n.lobbyId, n.success != 0);
          },
          this);
    } else if (!on && dataHandle != 0) {
      gs::UnregisterNoticeCallback(dataHandle);
      dataHandle = 0;
    }
  }
  void FriendStep(int32_t state, int32_t phase);
  void ChangeFriendState(int32_t state) {
    if (friendState >= 0 && friendState < 3) FriendStep(friendState, 2);
    friendState = state;
    if (state >= 0 && state < 3) FriendStep(state, 0);
  }
};

void kxNetSessionSearch::Impl::FriendStep(int32_t state, int32_t phase) {
  switch (state) {
    case 0:
      if (phase == 0) {
        for (kxNetUserId& f : friends) f.Clear();
        friendCount = 0;
        friendList = std::make_unique<kxNetFriendList>(1);
      } else if (phase == 1) {
        if (friendList == nullptr) {
          done = 1;
          ChangeFriendState(3);
        } else if (friendList->IsReady()) {
          friendList->GetFriends(friends, &friendCount, 0, kSearchMaxFriends);
          if (friendCount > 0) {
            ChangeFriendState(1);
          } else {
            done = 1;
            ChangeFriendState(3);
          }
        }
      }
      return;
    case 1:
      if (phase == 0) {
        count = 0;
      } else if (phase == 1) {
        // A friend's lobby: one the broker told this user of with the
        // friend among its members.
        for (int32_t i = 0; i < friendCount && count < static_cast<int32_t>(results.size()); ++i) {
          uint64_t lobby = 0;
          if (!gs::GetFriendLobby(friends[i].Get(), &lobby) || !gs::IsValidId(lobby)) continue;
          results[static_cast<size_t>(count++)].lobbyId = lobby;
        }
        if (count > 0) {
          ChangeFriendState(2);
        } else {
          done = 1;
          ChangeFriendState(3);
        }
      }
      return;
    case 2:
      if (phase == 0) {
        SetDataCallback(true);
        dataReplies = 0;
        for (int32_t i = 0; i < count; ++i) gs::RequestLobbyData(results[static_cast<size_t>(i)].lobbyId);
      } else if (phase == 1) {
        if (done != 0) {
          StartLatency();
          ChangeFriendState(3);
        }
      } else {
        SetDataCallback(false);
      }
      return;
    default: return;
  }
}

kxNetSessionSearch::kxNetSessionSearch() : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  impl_->SetDataCallback(true);
  impl_->personaHandle = gs::RegisterNoticeCallback(
      gs::NoticeKind::kUserNameChanged,
      [](void* self, const gs::Notice& n) { static_cast<kxNetSessionSearch*>(self)->OnPersonaChange(n.friendId); },
      this);
}

kxNetSessionSearch::~kxNetSessionSearch() {
  impl_->task.reset();
  impl_->qos.reset();
  impl_->SetDataCallback(false);
  gs::UnregisterNoticeCallback(impl_->personaHandle);
  if (impl_->listCall != 0) gs::UnregisterCallResult(impl_->listCall);
}

void kxNetSessionSearch::SetMaxResults(int32_t n) {
  impl_->results.assign(static_cast<size_t>(std::max(n, 0)), kxNetSessionSearchResult{});
  impl_->count = 0;
  impl_->error[0] = impl_->error[1] = 0;
}

bool kxNetSessionSearch::SetAttributeHandler(AttributeHandler handler, void* user) {
  if (impl_->handler != nullptr) return false;
  impl_->handler = handler;
  impl_->handlerUser = user;
  return true;
}

bool kxNetSessionSearch::StartSearch(const kxNetSessionSearchFilter& filter) {
  Impl& s = *impl_;
  s.done = 0;
  s.error[0] = s.error[1] = 0;
  std::fill(s.results.begin(), s.results.end(), kxNetSessionSearchResult{});
  s.count = 0;
  gs::AddRequestLobbyListResultCountFilter(static_cast<int32_t>(s.results.size()));
  gs::AddRequestLobbyListDistanceFilter(gs::kLobbyDistanceWorldwide);
  {
    std::lock_guard<std::mutex> guard(s.lock);
    s.nameWait.clear();
    s.allNamesKnown = 1;
  }
  s.friendSearch = filter.friendSearch;
  if (filter.friendSearch != 0) {
    s.ChangeFriendState(0);
    return true;
  }
  for (const kxNetSessionSearchFilter::Entry& f : filter.filters) {
    if (f.enabled == 0) continue;
    char key[16];
    std::snprintf(key, sizeof key, "%d", f.key);
    // A password is looked for under the platform's own key, which only
    // ever answers equality.
    const bool password = f.key == kxNetSessionPasswordAttribute && f.value != -1;
    gs::AddRequestLobbyListNumericalFilter(password ? gs::kLobbyPasswordKey : key, f.value, f.comparison);
  }
  for (kxNetSessionSearchResult& r : s.results) {
    for (int32_t i = 0; i < kxNetSessionSearchResult::kAttributeCount; ++i) {
      r.attributes[i].key = filter.filters[i].key;
      r.attributes[i].present = filter.filters[i].enabled;
      r.attributes[i].value = filter.filters[i].value;
    }
  }
  if (s.listState == 0) {
    s.done = 1;
    return false;
  }
  s.listState = 0;
  s.listCall = gs::RequestLobbyList();
  if (s.listCall == 0) {
    OnLobbyList(true, 0);
    return true;
  }
  gs::RegisterCallResult(
      s.listCall, gs::kCallLobbyList,
      [](void* self, uint64_t, const void* data, uint32_t size, bool io) {
        auto* search = static_cast<kxNetSessionSearch*>(self);
        search->impl_->listCall = 0;
        gs::LobbyListResult r;
        const bool ok = !io && size == sizeof r;
        if (ok) std::memcpy(&r, data, sizeof r);
        search->OnLobbyList(!ok, ok ? r.count : 0);
      },
      this);
  return true;
}

void kxNetSessionSearch::OnLobbyList(bool ioFailure, uint32_t lobbyCount) {
  Impl& s = *impl_;
  if (ioFailure) {
    s.error[0] = 1;
    s.error[1] = -1;
  } else {
    std::unique_lock<std::mutex> guard(s.lock);
    for (uint32_t i = 0; i < lobbyCount; ++i) {
      // Lobbies past the capacity are not read.
      if (s.count >= static_cast<int32_t>(s.results.size())) break;
      kxNetSessionSearchResult& r = s.results[static_cast<size_t>(s.count)];
      r.lobbyId = gs::GetLobbyByIndex(static_cast<int32_t>(i));
      s.extraPairs.clear();
      ReadLobbyAttributes(r.attributes, r.lobbyId, &s.extraPairs);
      bool skip = false;
      for (const kxNetSessionAttribute& a : r.attributes)
        if (a.key == 5 && a.present != 0 && a.value >= 0 && a.value != g_searchLocalRegion) skip = true;
      if (skip) {
        r = kxNetSessionSearchResult{};
        s.extraPairs.clear();
        continue;
      }
      r.owner.Set(Impl::OwnerOf(r.lobbyId));
      s.ReadTexts(r);
      ++s.count;
      const uint64_t owner = r.owner.Get();
      if (gs::GetKnownUserName(owner).empty()) {
        gs::RequestUserInformation(owner);
        s.nameWait.push_back({owner, false});
        s.allNamesKnown = 0;
      }
      guard.unlock();
      s.HandExtraPairs();
      guard.lock();
    }
  }
  s.StartLatency();
  s.done = 1;
  s.listState = 1;
}

void kxNetSessionSearch::OnLobbyDataUpdate(uint64_t lobbyId, bool success) {
  Impl& s = *impl_;
  int32_t index = -1;
  for (int32_t i = 0; i < s.count; ++i)
    if (s.results[static_cast<size_t>(i)].lobbyId == lobbyId) index = i;
  if (index >= 0) {
    kxNetSessionSearchResult& r = s.results[static_cast<size_t>(index)];
    if (success) {
      s.extraPairs.clear();
      ReadLobbyAttributes(r.attributes, lobbyId, &s.extraPairs);
      const uint64_t owner = Impl::OwnerOf(lobbyId);
      if (gs::IdAccountNumber(owner) != 0) {
        r.owner.Set(owner);
        s.ReadTexts(r);
        s.HandExtraPairs();
      } else {
        s.extraPairs.clear();
        s.RemoveResult(index);
      }
    } else {
      s.RemoveResult(index);
    }
  }
  ++s.dataReplies;
  if (s.dataReplies >= s.count) s.done = 1;
}

void kxNetSessionSearch::OnPersonaChange(uint64_t userId) {
  Impl& s = *impl_;
  std::lock_guard<std::mutex> guard(s.lock);
  bool all = true;
  for (Impl::NameWait& w : s.nameWait) {
    if (w.userId == userId) w.known = true;
    all = all && w.known;
  }
  s.allNamesKnown = all ? 1 : 0;
}

void kxNetSessionSearch::Update() {
  if (impl_->friendSearch != 0 && impl_->friendState >= 0 && impl_->friendState < 3)
    impl_->FriendStep(impl_->friendState, 1);
}

bool kxNetSessionSearch::IsDone() const {
  const Impl& s = *impl_;
  std::lock_guard<std::mutex> guard(s.lock);
  const bool stage = s.friendSearch != 0 ? s.friendState == 3 : s.listState == 1;
  return s.done != 0 && stage && s.allNamesKnown != 0;
}

int32_t kxNetSessionSearch::GetResultCount() const { return impl_->count; }

kxNetSessionSearchResult* kxNetSessionSearch::GetResult(int32_t index) const {
  if (index < 0 || index >= impl_->count) return nullptr;
  return &impl_->results[static_cast<size_t>(index)];
}

bool kxNetSessionSearch::HasError() const { return impl_->error[0] != 0 || impl_->error[1] != 0; }
int32_t kxNetSessionSearch::GetErrorCode() const { return impl_->error[0]; }
int32_t kxNetSessionSearch::GetErrorSubCode() const { return impl_->error[1]; }

int32_t kxNetSessionSearch::GetLatency(uint64_t userId) const {
  return impl_->qos != nullptr ? impl_->qos->GetLatency(userId) : -1;
}

bool kxNetSessionSearch::AddLatencyQuery(uint64_t userId, int32_t* result) {
  if (impl_->qos == nullptr || !impl_->qos->Add(userId)) return false;
  impl_->queries.push_back({userId, result});
  return true;
}

void kxNetSessionSearch::SortResults() {
  auto rank = [](const kxNetSessionSearchResult& r) {
    return r.joinerValue <= 0 ? INT64_MAX : static_cast<int64_t>(r.joinerValue);
  };
  std::stable_sort(
      impl_->results.begin(), impl_->results.begin() + impl_->count,
      [&](const kxNetSessionSearchResult& a, const kxNetSessionSearchResult& b) { return rank(a) < rank(b); });
}

bool kxNetSessionSearch::IsFriendSearch() const { return impl_->friendSearch != 0; }
void kxNetSessionSearch::StopLatencyTask() { impl_->task.reset(); }
bool kxNetSessionSearch::HasLatencyTask() const { return impl_->task != nullptr; }
void kxNetSessionSearch::SetAbort() { impl_->abort = 1; }
bool kxNetSessionSearch::IsAbort() const { return impl_->abort != 0; }
void kxNetSessionSearch::SetLocalRegion(uint8_t region) { g_searchLocalRegion = region; }
uint8_t kxNetSessionSearch::GetLocalRegion() { return g_searchLocalRegion; }
