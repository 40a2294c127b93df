// The revive fighter "5wiq" (id 37) and its Stand "5qik" (id 64) as a roster
// data module (rosterfightermodule.h): its first special move
// "5wiq_destiny" carries the revive's share of life and gauge cost, and its
// motion sets the skill of slot 691 that the fighter holds until its
// motion command lets it go.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kReviveFighterId = 37;
constexpr const char* kReviveFighterCode = "5wiq";
constexpr int32_t kReviveStandId = 64;
constexpr const char* kReviveStandCode = "5qik";
// The destiny move's revive values.
constexpr float kReviveLifePercent = 50.0f;
constexpr float kReviveGaugeCost = 100.0f;
// The held skill: entry 691 of the named-skill list, set on the fifth
// frame of the destiny move and let go by the motion command
// "5WIQ_RELEASE" (first argument 0) on its twentieth.
constexpr const char* kReviveHeldSlot = "CMN_SLOT_051";
constexpr const char* kReviveHeldSkill = "5WIQ_DESTINY_MARK";
constexpr int32_t kReviveHeldFrame = 4;
constexpr int32_t kReviveReleaseFrame = 20;

const RosterFighterModule& ReviveFighterModule();

}  // namespace testsupport
