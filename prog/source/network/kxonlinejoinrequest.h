#pragma once
// The pending online join request: one record of the process (kind 0 = none,
// a character code for the screen to open). Online play fills it when an
// invitation or a platform join request is accepted and clears it when the
// request is handled.

#include <cstdint>

struct kxOnlineJoinRequest {
  int32_t kind = 0;
  char targetCode[8] = {};

  static kxOnlineJoinRequest& Get();
  static bool IsPending() { return Get().kind != 0; }
  void Clear() { *this = kxOnlineJoinRequest{}; }
};
