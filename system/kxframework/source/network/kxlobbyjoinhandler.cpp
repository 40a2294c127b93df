#include "network/kxlobbyjoinhandler.h"

void kxLobbyJoinHandler::RequestJoin(uint64_t lobbyId) {
  if (pendingLobbyId_ != 0 || lobbyId == 0) return;
  pendingLobbyId_ = lobbyId;
}

uint64_t kxLobbyJoinHandler::TakePendingJoin() {
  const uint64_t id = pendingLobbyId_;
  pendingLobbyId_ = 0;
  return id;
}
