#pragma once
// The online missions for a test: a manager installed as the process-wide
// one, loaded from the builder's table, with a fake server time, language
// and duel; everything is taken away again at the end.

#include <cstdint>
#include <string>
#include <vector>

#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "onlinemissionparambuilder.h"

namespace testsupport {

class ScopedOnlineMissions {
 public:
  // Seconds since 1601-01-01 of the first campaign's start, 2022-09-01.
  static int64_t BaseSeconds();

  // Server time at the start of week `week`, English.
  explicit ScopedOnlineMissions(int64_t week = 0);
  ~ScopedOnlineMissions();
  ScopedOnlineMissions(const ScopedOnlineMissions&) = delete;
  ScopedOnlineMissions& operator=(const ScopedOnlineMissions&) = delete;

  // Loads the table (then recomputes the campaign).
  void Load(const OnlineMissionParamBuilder& table);
  void SetServerTime(int64_t seconds);
  void SetWeek(int64_t week) { SetServerTime(BaseSeconds() + week * kxOnlineMissionManager::kSecondsPerWeek); }
  void SetLanguage(int32_t language);
  // The running duel (mode 7 ranked, human side 0 by default); no duel when
  // `running` is false.
  kxOnlineMissionDuel& Duel() { return duel_; }
  void SetDuelRunning(bool running);

  kxOnlineMissionManager& Manager() { return manager_; }
  kxOnlineMissionManager* operator->() { return &manager_; }

 private:
  kxOnlineMissionManager manager_;
  std::vector<uint8_t> payload_;
  kxOnlineMissionDuel duel_;
};

}  // namespace testsupport
