#pragma once
// The session facade of the online layer as the game reads it: the table of
// the session's members, each with its platform id and the session number
// the session gave it. The session layer fills the table as members join
// and leave; a session that has not filled it counts no member.

#include <cstdint>

struct kxNetSessionMember {
  uint64_t platformId = 0;     // upper 32 bits 0 while unset
  int32_t sessionNumber = -1;  // -1 while unset
};

struct kxNetSessionMemberTable {
  static constexpr int32_t kMaxMembers = 8;
  int32_t count = 0;
  kxNetSessionMember members[kMaxMembers];
};

class kxNetSession {
 public:
  // The session states the game tests: 2 while the members play together.
  static constexpr int32_t kStatePlaying = 2;

  virtual ~kxNetSession() = default;
  // Leaves the session; IsEnded reports once it has ended. Without peers to
  // tell, the session ends at once.
  virtual void Leave() { ended_ = 1; }
  bool IsEnded() const { return ended_ != 0; }
  // A friend request to a member: forwarded while the session plays and the
  // member is in it. The platform layer offers no friends interface yet, so
  // the forwarded requests are counted for it.
  virtual void RequestFriend(uint64_t platformUserId);
  int32_t GetState() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  int32_t GetFriendRequestCount() const { return friendRequests_; }
  const kxNetSessionMemberTable& GetMemberTable() const { return members_; }
  kxNetSessionMemberTable& GetMemberTable() { return members_; }
  // True when the local member owns the lobby (the lobby layer sets it).
  bool IsHost() const { return host_ != 0; }
  void SetHost(int32_t host) { host_ = host; }

 private:
  kxNetSessionMemberTable members_;
  int32_t host_ = 1;
  int32_t state_ = 0;
  int32_t ended_ = 0;
  int32_t friendRequests_ = 0;
};
