// A Stand-style fighter's special move made as the fighter's special-move
// loader makes it: the data written by the special-move data builder, read
// back, the move and its decorators created by the fighter's factories and
// registered as special move 1 (action 67).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "spmdatabuilder.h"

class kxPlayer;
class kxPlAct_SpecialMove;

namespace testsupport {

constexpr int32_t kStandSpmId = 67;
using SpmAttributes = std::vector<std::pair<std::string, std::string>>;

// The outermost object of the chain (null when a key makes nothing).
kxPlAct_SpecialMove* LoadStandMove(kxPlayer& owner, const std::string& type, const SpmAttributes& attributes,
                                   const std::vector<SpmIdSpec>& decorators = {});

// The owner's cancel mask set at its next reading.
void SetCancelMask(kxPlayer& owner, uint32_t mask);

}  // namespace testsupport
