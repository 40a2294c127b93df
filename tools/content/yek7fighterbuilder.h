// The horseback fighter "7yek" (id 88) as a roster data module
// (rosterfightermodule.h), with its horse "7qiz" (id 89) and its VIQ form
// "7viq" (id 91, body "7viq02"), both companions that load with it: its
// special moves (the landing move 1, the foot chain's move 2, the ride-off
// move 3 that throws a corpse, the VIQ-only move 7, the riding chain's move
// 10 that picks one up, and the HHA that ends in the VIQ form), the corpse
// events of its animations, the bone skill whose damage corpses raise, the
// VIQ form's motion table and its constants.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kYek7FighterId = 88;
constexpr const char* kYek7FighterCode = "7yek";
constexpr int32_t kYek7HorseId = 89;
constexpr const char* kYek7HorseCode = "7qiz";
constexpr int32_t kYek7ViqId = 91;
constexpr const char* kYek7ViqCode = "7viq";
constexpr const char* kYek7ViqModel = "7viq02";
// The skill whose name's key the fighter's corpses raise (0x295FBF25).
constexpr const char* kYek7BoneSkill = "7YEK_SBO_AF5FWBE";
constexpr const char* kYek7BoneSlot = "7YEK_SLOT_01";
// The moves: special move n is action 66 + n; the HHA is action 114.
constexpr int32_t kYek7Spm1 = 67, kYek7Spm2 = 68, kYek7Spm3 = 69, kYek7Spm7 = 73, kYek7Spm10 = 76, kYek7Hha = 114;
// The motion frames (30 a second) of the corpse events.
constexpr int32_t kYek7PickupFrame = 2, kYek7ReleaseFrame = 3;
constexpr int32_t kYek7RideOffCount = 4;

const RosterFighterModule& Yek7FighterModule();
// The horse's module: its saddle coordinate.
const RosterFighterModule& Yek7HorseModule();

}  // namespace testsupport
