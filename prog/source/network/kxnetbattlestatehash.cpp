#include "network/kxnetbattlestatehash.h"

#include <bit>
#include <cstring>

namespace {
kxNetBattleStateHash::StateQuery g_battleHashQuery = nullptr;

uint32_t SetBitsOfPositionSum(const float (&p)[3]) {
  // Added in the order y, x, z in single precision, as both machines do.
  float value = p[1] + p[0];
  value = value + p[2];
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return static_cast<uint32_t>(std::popcount(bits));
}
}  // namespace

void kxNetBattleStateHash::SetStateQuery(StateQuery query) { g_battleHashQuery = query; }

uint32_t kxNetBattleStateHash::Compute(const kxNetBattleHashState& state) {
  const uint32_t roundTime = state.roundTime < 0 ? 255u : static_cast<uint32_t>(state.roundTime) & 0xFFu;
  uint32_t word = roundTime << 24;
  for (int32_t side = 0; side < 2; ++side)
    if (state.hasFighter[side]) word |= SetBitsOfPositionSum(state.position[side]) << (8 + 8 * side);
  return word;
}

void kxNetBattleStateHash::OnLocalInput(kxNetInputRecord& record) {
  kxNetBattleHashState state;
  if (g_battleHashQuery != nullptr && !g_battleHashQuery(&state)) state = kxNetBattleHashState{};
  record.check = Compute(state);
}

void kxNetDesyncFlags::OnMismatch(const kxNetInputEntry& entry) {
  mismatch_ = 1;
  if (everMismatched_ == 0) {
    everMismatched_ = 1;
    firstFrame_ = static_cast<uint32_t>(entry.frame);
  }
}
