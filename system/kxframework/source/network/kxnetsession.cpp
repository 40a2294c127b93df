#include "network/kxnetsession.h"

#include <algorithm>

#include "gameservice/gameservice.h"
#include "kxframework.h"
#include "network/kxinvitedparam.h"

namespace gs = platform::gameservice;

kxNetSession::kxNetSession() : impl_(std::make_unique<kxNetSessionWin32>()) {
  impl_->ClearListeners();
  for (int32_t kind = 0; kind < 2; ++kind) {
    impl_->RegisterListener(kind, [this, kind](const void* argument) {
      if (listeners_[kind]) listeners_[kind](argument);
    });
  }
}

kxNetSession::~kxNetSession() = default;

bool kxNetSession::Create(const kxNetSessionSettings* settings) {
  if (settings == nullptr || leaveDeferred_ != 0 || pending_ != kPendingNone || state_ != kStateIdle) return false;
  error_ = {};
  state_ = kStateBusy;
  pending_ = kPendingEnter;
  impl_->CreateLobby(*settings);
  return true;
}

bool kxNetSession::Join(const kxNetSessionSearchResult* result) {
  if (result == nullptr || leaveDeferred_ != 0 || pending_ != kPendingNone || state_ != kStateIdle) return false;
  error_ = {};
  state_ = kStateBusy;
  pending_ = kPendingEnter;
  impl_->JoinLobby(result);
  return true;
}

bool kxNetSession::JoinInvited() {
  if (leaveDeferred_ != 0 || pending_ != kPendingNone || state_ != kStateIdle) return false;
  error_ = {};
  pending_ = kPendingEnter;
  const kxInvitedParam* invited = kxFramework::Get().invitedParam;
  impl_->JoinInvitedLobby(invited != nullptr ? invited->GetRequestedLobby() : 0);
  return true;
}

bool kxNetSession::KickMember(int32_t memberNumber) {
  if (leaveDeferred_ != 0 || pending_ != kPendingNone || state_ != kStatePlaying || !impl_->IsHost()) return false;
  error_ = {};
  pending_ = kPendingKick;
  impl_->KickMember(memberNumber);
  return true;
}

bool kxNetSession::SetLobbyClosed(bool closed) {
  if (leaveDeferred_ != 0 || pending_ != kPendingNone || state_ != kStatePlaying || !impl_->IsHost()) return false;
  error_ = {};
  pending_ = kPendingClose;
  impl_->SetLobbyClosed(closed);
  return true;
}

void kxNetSession::StartLeave() {
  error_ = {};
  state_ = kStateLeaving;
  pending_ = kPendingLeave;
  impl_->BeginLeave();
}

bool kxNetSession::Leave() {
  if (pending_ != kPendingNone) {
    leaveDeferred_ = 1;
    return true;
  }
  if (state_ != kStateIdle && state_ != kStateLeaving) StartLeave();
  return true;
}

void kxNetSession::Update() {
  impl_->Update();
  if (pending_ != kPendingNone && impl_->IsDone()) {
    switch (pending_) {
      case kPendingEnter:
        pending_ = kPendingNone;
        if (impl_->IsSuccess()) {
          state_ = kStatePlaying;
        } else {
          state_ = kStateIdle;
          error_ = {impl_->GetErrorCode() == 0 ? 1 : impl_->GetErrorCode(), impl_->GetErrorSubCode()};
        }
        break;
      case kPendingLeave:
        pending_ = kPendingNone;
        state_ = kStateIdle;
        break;
      default: pending_ = kPendingNone; break;
    }
  }
  if (leaveDeferred_ != 0 && pending_ == kPendingNone) {
    leaveDeferred_ = 0;
    if (state_ != kStateIdle && state_ != kStateLeaving) StartLeave();
  }
  if (state_ == kStatePlaying && !HasError()) error_ = {impl_->GetErrorCode(), impl_->GetErrorSubCode()};
}

void kxNetSession::OpenInviteDialog() {
  if (state_ == kStatePlaying && impl_->IsHost()) impl_->OpenInviteDialog();
}

bool kxNetSession::SetLobbyDataHandler(kxNetSessionWin32::LobbyDataHandler handler, void* user) {
  if (dataHandlerSet_) return false;
  dataHandlerSet_ = true;
  impl_->SetLobbyDataHandler(handler, user);
  return true;
}

void kxNetSession::RequestFriend(uint64_t platformUserId) {
  if (state_ != kStatePlaying || GetMemberTable().FindMember(platformUserId) == nullptr) return;
  std::vector<uint64_t> friends = gs::GetFriendIds();
  if (std::find(friends.begin(), friends.end(), platformUserId) != friends.end()) return;
  friends.push_back(platformUserId);
  gs::SetFriendIds(friends);
}
