#include "network/kxnetsession.h"

void kxNetSession::RequestFriend(uint64_t platformUserId) {
  if (state_ != kStatePlaying) return;
  for (int32_t i = 0; i < members_.count && i < kxNetSessionMemberTable::kMaxMembers; ++i) {
    if (members_.members[i].platformId == platformUserId) {
      ++friendRequests_;
      return;
    }
  }
}
