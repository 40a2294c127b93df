// The invisible-style fighter "5quy" (id 101) as a roster data module
// (rosterfightermodule.h): the style action's two animations that put the
// invisible style on and off, its second body "5quy02", its normal and
// camouflage body parts ("5quy01t0 …", "5quy04t0 …"), the countdown move
// (special move 17: down, down-forward, forward and light, held), the
// move that ends the mark early (special move 10: down, down-back, back and
// light), the style step dashes and the style back jump, the countdown's
// constants and the computer's give-up rates.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kQuyFighterId = 101;
constexpr const char* kQuyFighterCode = "5quy";
constexpr const char* kQuyStyleBody = "5quy02";
// The moves: special move n is action 66 + n.
constexpr int32_t kQuyStepDash = 67, kQuyBackStepDash = 68, kQuyStyleJump = 69, kQuyMarkEnd = 76, kQuyCountdown = 83;
constexpr int32_t kQuySuccessTime = 60;
constexpr int32_t kQuyAreaRadius = 400;
constexpr int32_t kQuyDamage = 150;
constexpr int32_t kQuyBackJumpLandStiff = 9;

const RosterFighterModule& QuyFighterModule();

}  // namespace testsupport
