// The generated data of fighter 3_VUZ, "3vuz" (id 92, model "3vuz01"): a
// flyer with six hovering bullets. Its special moves: the bullet fire
// (special move 1, whose trigger-key decorator carries the charge command
// down, down-forward, forward and light, held), the take-off into flight,
// the style-off that lands it, the hover, the high jump, the flying dash
// and the computer's bullets; the flight's motions (floating, turning,
// moving along the axis, rising and sinking), its constants (gauge steps,
// fall rates, bullet heights, hover length), the bullet skill in the
// fighter's second skill slot, and its computer's bullets.
#pragma once

#include <cstdint>
#include <string>

#include "rosterfightermodule.h"

namespace testsupport {

constexpr const char* kVuzFighterCode = "3vuz";
constexpr int32_t kVuzFighterId = 92;
// The bullet skill's slot (known name 448) and skill id.
constexpr const char* kVuzBulletSlot = "3VUZ_SLOT_02";
constexpr const char* kVuzBulletSkill = "3VUZ_SPM01";
// The charge command's key hash and the logic frames a charge takes.
constexpr uint32_t kVuzTriggerKeyHash = 637199263u;
constexpr int32_t kVuzChargeFrames = 10;
// The flight's speeds: right, left, rising, sinking.
constexpr int32_t kVuzFlyingParam[4] = {9, -7, 6, 6};
// The key text whose name hash is the trigger key.
std::string VuzTriggerKey();

const RosterFighterModule& VuzFighterModule();

}  // namespace testsupport
