#pragma once
// Receives lobby join requests (from the command line and from the
// platform). Until the boot has finished a request is held; joining the
// lobby itself belongs to the online layer and is not here yet, so a request
// stays pending until that layer takes it.

#include <cstdint>

class kxLobbyJoinHandler {
 public:
  // Ignored while another request is pending.
  void RequestJoin(uint64_t lobbyId);
  void SetBootFinished() { bootFinished_ = 1; }
  int32_t IsBootFinished() const { return bootFinished_; }
  bool HasPendingJoin() const { return pendingLobbyId_ != 0; }
  uint64_t GetPendingLobbyId() const { return pendingLobbyId_; }
  // The online layer takes the request: returns it and clears it.
  uint64_t TakePendingJoin();

 private:
  uint64_t pendingLobbyId_ = 0;
  int32_t bootFinished_ = 0;
};
