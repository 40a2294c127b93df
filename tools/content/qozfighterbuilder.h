// The placement fighter "3qoz" (id 16) and its Stand "3kuq" (id 47, model
// "3kuq01") as a roster data module (rosterfightermodule.h): the Stand's
// held move (the fighter's first special move orders it, once per landing)
// sets a bomb out on the fighter's facing line at least "minDist" ahead;
// the two matchup motion-parameter files against "8zek" that the fighter's
// battle loading entry queues.
#pragma once

#include <cstdint>
#include <string>

#include "gamedatafolder.h"

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kPlacementFighterId = 16;
constexpr const char* kPlacementFighterCode = "3qoz";
constexpr int32_t kPlacementStandId = 47;
constexpr const char* kPlacementStandCode = "3kuq";
constexpr const char* kPlacementBombSlot = "3QOZ_SLOT_01";
constexpr const char* kPlacementBombSkill = "3KUQ_BOMB";
// The bomb's nearest distance ahead of the fighter.
constexpr float kPlacementMinDist = 150.0f;
// The motions the matchup files give the fighter's third super attack
// (PL_ANM_HHA_03) and the Stand's blow, in place of their own.
constexpr const char* kPlacementMatchupMotion = "_win1";

// The modules of the fighter and of its Stand.
const RosterFighterModule& PlacementFighterModule();
const RosterFighterModule& PlacementStandModule();

}  // namespace testsupport
