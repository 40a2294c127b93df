#include "network/kxnetsession.h"

#include "gameservice/gameservice.h"

const char* GetPlatformPersonaName(uint64_t userId) {
  const uint64_t local = platform::gameservice::GetUserId();
  if (local == 0 || userId != local) return "";
  return platform::gameservice::GetUserName();
}

void kxNetSession::RequestFriend(uint64_t platformUserId) {
  if (state_ != kStatePlaying) return;
  for (int32_t i = 0; i < members_.count && i < kxNetSessionMemberTable::kMaxMembers; ++i) {
    if (members_.members[i].platformId == platformUserId) {
      ++friendRequests_;
      return;
    }
  }
}
