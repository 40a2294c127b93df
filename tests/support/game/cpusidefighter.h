// A fighter that records what its computer controller did: the answer of
// every decision step the fighter's action decision handed to the
// controller, and every action request its action manager accepted. While a CpuSideFactory lives, the character
// factory makes this fighter for every character id, so a duel made by the
// duel manager fights with it.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/player/kxplayer.h"

namespace testsupport {

class CpuSideFighter : public kxPlayer {
 public:
  explicit CpuSideFighter(kxCharacterManager& manager) : kxPlayer(manager) {}

  int32_t DecideAction() override;
  void OnActionRequested(const kxPlayerActionRequest& pending) override;

  std::vector<int32_t> accepted;   // ids of the accepted requests, in order
  std::vector<int32_t> decisions;  // DecideCpuAction's answer per decision step
};

class CpuSideFactory {
 public:
  CpuSideFactory();
  ~CpuSideFactory();
  CpuSideFactory(const CpuSideFactory&) = delete;
  CpuSideFactory& operator=(const CpuSideFactory&) = delete;
};

}  // namespace testsupport
