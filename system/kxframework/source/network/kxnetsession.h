#pragma once
// The game's one online session: creates or joins a lobby, tells who the
// members are and gives the reliable message socket to them. Each request
// starts work in the lobby session (kxNetSessionWin32); the once-a-frame
// Update turns its progress into a state, one pending operation and one
// error pair that the screens poll.
//
// Error pairs: {1, -1} the lobby could not be created; {1, 8} the owner left
// a lobby without host migration; {7, -1} the join failed (refused enter or
// no handshake within 20 s); {9, -1} the lobby was full; {12, -1} the owner
// removed the local member.

#include <cstdint>
#include <memory>
#include <vector>

#include "network/kxnetsessionwin32.h"

class kxNetSession {
 public:
  static constexpr int32_t kStateIdle = 0;
  static constexpr int32_t kStateBusy = 1;
  static constexpr int32_t kStatePlaying = 2;  // in session
  static constexpr int32_t kStateLeaving = 3;
  static constexpr int32_t kPendingNone = 0;
  static constexpr int32_t kPendingEnter = 1;
  static constexpr int32_t kPendingLeave = 2;
  static constexpr int32_t kPendingKick = 3;
  static constexpr int32_t kPendingClose = 4;

  struct Error {
    int32_t code = 0;
    int32_t subCode = 0;
  };

  kxNetSession();
  virtual ~kxNetSession();
  kxNetSession(const kxNetSession&) = delete;
  kxNetSession& operator=(const kxNetSession&) = delete;

  bool Create(const kxNetSessionSettings* settings);
  bool Join(const kxNetSessionSearchResult* result);
  // Joins the lobby the invitation names (kxInvitedParam's requested lobby).
  bool JoinInvited();
  bool KickMember(int32_t memberNumber);
  bool SetLobbyClosed(bool closed);
  // Always accepted: deferred while an operation is pending.
  virtual bool Leave();
  void Update();

  void OpenInviteDialog();
  void SetMemberAttributes(const std::vector<kxNetSessionPair>& pairs) { impl_->SetMemberAttributes(pairs); }
  // Once: a second handler is refused.
  bool SetLobbyDataHandler(kxNetSessionWin32::LobbyDataHandler handler, void* user);
  // Kind 0 member joined (kxNetSessionMember), 1 member left (kxNetUserId).
  template <class Owner, class Argument>
  bool SetListener(int32_t kind, Owner* owner, void (Owner::*function)(const Argument&)) {
    if (kind < 0 || kind > 1 || listeners_[kind] || owner == nullptr || function == nullptr) return false;
    listeners_[kind] = [owner, function](const void* argument) {
      (owner->*function)(*static_cast<const Argument*>(argument));
    };
    return true;
  }
  void RemoveListener(int32_t kind) {
    if (kind >= 0 && kind <= 1) listeners_[kind] = nullptr;
  }
  // A member the player asked to befriend: remembered in the friend list
  // for the run while the session plays and the member is in it.
  void RequestFriend(uint64_t platformUserId);

  int32_t GetState() const { return state_; }
  Error GetError() const { return error_; }
  bool HasError() const { return error_.code != 0 || error_.subCode != 0; }
  bool IsIdle() const { return pending_ == kPendingNone && leaveDeferred_ == 0; }
  // Idle in state 0: nothing left of a session.
  bool IsEnded() const { return state_ == kStateIdle && IsIdle(); }
  int32_t GetPending() const { return pending_; }
  bool IsHost() const { return impl_->IsHost(); }
  bool IsDropped() const { return impl_->IsLeaveNow(); }
  const kxNetSessionInfo& GetMemberTable() const { return impl_->GetInfo(); }
  kxNetSessionInfo& GetMemberTable() { return impl_->GetInfo(); }
  const kxNetSessionMember* GetLocalMember() const { return impl_->GetLocalMember(); }
  kxNetTCPSocket* GetMessageSocket() const { return impl_->GetMessageSocket(); }
  // The platform has no voice chat: nobody is talking.
  bool IsMemberTalking(uint64_t /*userId*/) const { return false; }
  kxNetSessionWin32& GetImpl() { return *impl_; }

 protected:
  // Test doubles of the game's readers place the session in a state.
  void ForceState(int32_t state) { state_ = state; }
  void ForcePending(int32_t pending) { pending_ = pending; }

 private:
  void StartLeave();

  std::unique_ptr<kxNetSessionWin32> impl_;
  int32_t state_ = kStateIdle;
  Error error_;
  int32_t leaveDeferred_ = 0;
  int32_t pending_ = kPendingNone;
  kxNetSessionWin32::Listener listeners_[2];
  bool dataHandlerSet_ = false;
};
