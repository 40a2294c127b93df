#include "network/kxinvitedparam.h"

#include <atomic>

#include "gameservice/gameservice.h"

namespace gs = platform::gameservice;

namespace {
std::atomic<int32_t> g_invitationReady{0};
}  // namespace

void kxInvitedParam::SetInvitationReady(int32_t ready) { g_invitationReady.store(ready); }
int32_t kxInvitedParam::IsInvitationReady() { return g_invitationReady.load(); }

kxInvitedParam::kxInvitedParam() {
  registration_ = gs::RegisterNoticeCallback(
      gs::NoticeKind::kLobbyDataUpdated, [](void* self, const gs::Notice& notice) { OnLobbyData(self, &notice); },
      this);
}

kxInvitedParam::~kxInvitedParam() { gs::UnregisterNoticeCallback(registration_); }

void kxInvitedParam::RequestJoin(uint64_t lobbyId) {
  if (handler_ == nullptr) return;
  previous_[0] = requested_[0];
  previous_[1] = requested_[1];
  requested_[0] = lobbyId;
  requested_[1] = 0;
  if (IsInvitationReady() != 0) {
    handler_->OnInvited(lobbyId);
  } else {
    pending_ = 1;
  }
}

void kxInvitedParam::RequestLobbyData() {
  dataState_ = kDataRequested;
  gs::RequestLobbyData(requested_[0]);
}

void kxInvitedParam::OnLobbyData(void* self, const void* notice) {
  auto* param = static_cast<kxInvitedParam*>(self);
  const auto* n = static_cast<const gs::Notice*>(notice);
  param->dataState_ = n->success != 0 ? kDataArrived : kDataFailed;
}
