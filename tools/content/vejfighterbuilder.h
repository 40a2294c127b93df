// The magnet fighter "3vej" (id 87) as a roster data module
// (rosterfightermodule.h): its magnet shot (whose hit raises the magnet
// gauge and puts the opponent in the magnet field), the junk move that
// aims at the opponent and throws a piece of junk after a short delay (its
// weight by the magnet level), the rising shot and the junk that lands
// under it, its super attack that charges the gauge, the magnet constants
// (steps, field radius, how long the top level holds, the strap bind's
// frames and the super attacks' rates by level) and its computer's rows.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kMagnetFighterId = 87;
constexpr const char* kMagnetFighterCode = "3vej";
// The skill slots by the fighter's known names: the magnet shot, the
// rising shot, the junk that lands under it and the junk of levels 0 to 2.
constexpr const char* kMagnetShotSlot = "3VEJ_SLOT_01";
constexpr const char* kMagnetRisingSlot = "3VEJ_SLOT_08";
constexpr const char* kMagnetLandingSlot = "3VEJ_SLOT_09";
constexpr const char* kMagnetJunkSlots[3] = {"3VEJ_SLOT_11", "3VEJ_SLOT_12", "3VEJ_SLOT_13"};
constexpr const char* kMagnetShotSkill = "3VEJ_MAGNET";
constexpr const char* kMagnetRisingSkill = "3VEJ_RISING";
constexpr const char* kMagnetLandingSkill = "3VEJ_LANDING";
constexpr const char* kMagnetJunkSkills[3] = {"3VEJ_JUNK_S", "3VEJ_JUNK_M", "3VEJ_JUNK_L"};
// The junk move's delay (duel frames) and its offsets from the hips.
constexpr int32_t kMagnetJunkDelay = 8;
constexpr int32_t kMagnetJunkForward = 60, kMagnetJunkUp = 80;
// The constants.
constexpr float kMagnetIncStep = 2.0f, kMagnetDecStep = 1.0f, kMagnetAreaRadius = 300.0f;
constexpr float kMagnetKeepFrames = 90.0f;
constexpr int32_t kMagnetStrapFrames[3] = {20, 30, 45};
// The super attack's charge of the gauge, in hundredths of its range.
constexpr int32_t kMagnetSuperCharge = 50;

const RosterFighterModule& MagnetFighterModule();

}  // namespace testsupport
