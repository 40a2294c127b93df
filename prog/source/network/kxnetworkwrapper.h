#pragma once
// What the application shell asks of online play's network wrapper: whether
// the current duel is an online duel (duel mode 6 or 7). The battle core
// installs the query of its duel mode; without it no duel is online.

#include <cstdint>

class kxNetworkWrapper {
 public:
  static constexpr int32_t kDuelModeOnline0 = 6;
  static constexpr int32_t kDuelModeOnline1 = 7;
  using DuelModeQuery = int32_t (*)();
  static void SetDuelModeQuery(DuelModeQuery query);
  static DuelModeQuery GetDuelModeQuery();
  static bool IsOnlineDuel();
};
