// The footprint fighter "4xaj" (id 107, Stand "4kux" 108), ZEX "4zex" (10,
// Stand "4voj" 45) and QUK "4quk" (11, Stand "4ziq" 46) as roster data
// modules (rosterfightermodule.h). The footprint fighter's first special
// move walks its trail: the motion announces its footprint slot with
// "ADD_FOLLOWING_FOOT" and "ADD_GROUPING_FOOT" and sets three footprints
// down on its way, each following the one before. ZEX and QUK strike with their first special
// move; QUK's body carries the special poses its counter-provoke plays.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kFootprintFighterId = 107;
constexpr const char* kFootprintFighterCode = "4xaj";
constexpr int32_t kFootprintStandId = 108;
constexpr const char* kFootprintStandCode = "4kux";
// A free slot of the player core's skill-name table.
constexpr const char* kFootprintSlot = "CMN_SLOT_000";
constexpr const char* kFootprintSkill = "4XAJ_FOOTPRINT";
constexpr const char* kFootprintModel = "4xajfoot";
// The footprints' frames in the trail move.
constexpr int32_t kFootprintFrames[3] = {3, 6, 9};
// How far below the fighter's root each footprint is set: on the floor (the
// root dips as the move goes on).
constexpr int32_t kFootprintDrops[3] = {-92, -85, -85};

constexpr int32_t kZexFighterId = 10;
constexpr const char* kZexFighterCode = "4zex";
constexpr int32_t kZexStandId = 45;
constexpr const char* kZexStandCode = "4voj";

constexpr int32_t kQukFighterId = 11;
constexpr const char* kQukFighterCode = "4quk";
constexpr int32_t kQukStandId = 46;
constexpr const char* kQukStandCode = "4ziq";
constexpr const char* kQukCounterLine = "4quk01_provoke_19";

const RosterFighterModule& FootprintFighterModule();
const RosterFighterModule& ZexFighterModule();
const RosterFighterModule& QukFighterModule();

}  // namespace testsupport
