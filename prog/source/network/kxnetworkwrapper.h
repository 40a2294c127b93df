#pragma once
// What the application shell asks of online play's network wrapper: whether
// the current duel is an online duel (duel mode 6 or 7). The battle core
// installs the query of its duel mode; without it no duel is online.
// It also keeps the process-wide system-dialog flag: the disconnection and
// invitation dialogs set it while they are on screen, and the key-help bars
// stop while it is set.

#include <cstdint>

class kxNetworkWrapper {
 public:
  static constexpr int32_t kDuelModeOnline0 = 6;
  static constexpr int32_t kDuelModeOnline1 = 7;
  using DuelModeQuery = int32_t (*)();
  static void SetDuelModeQuery(DuelModeQuery query);
  static DuelModeQuery GetDuelModeQuery();
  static bool IsOnlineDuel();

  // The connection quality to the peer, 0 (poor) to 3 (good), 4 while it
  // cannot be measured. The online session reports it through
  // SetConnectionLevel; until one does, it cannot be measured.
  static constexpr int32_t kConnectionUnmeasured = 4;
  static int32_t GetConnectionLevel();
  static void SetConnectionLevel(int32_t level);

  static void SetSystemDialogShowing(int32_t showing);
  static int32_t IsSystemDialogShowing();

  // The result of the last network-use check (scene 62): 0 none yet, 1
  // online use allowed, 2 the online check failed, 4 online use restricted.
  // The check writes it; front-end screens read it once the check is over.
  static void SetUseCheckResult(int32_t result);
  static int32_t GetUseCheckResult();
};
