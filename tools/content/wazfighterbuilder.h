// The Stand fighter "4waz" (id 22) and its Stand "4yoj" (id 53) as roster
// data modules (rosterfightermodule.h): the skill-driven move (down,
// down-forward, forward and light) whose object strikes, waits in its
// action 2 and is sent on to its action 4 by the follow-up command
// (forward and light, on the ground); the bounce move (down, down-back,
// back and light) that names the skill the fighter bounces off and the
// bounce action; the Stand's slide home.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kWazFighterId = 22;
constexpr const char* kWazFighterCode = "4waz";
constexpr int32_t kWazStandId = 53;
constexpr const char* kWazStandCode = "4yoj";
// The skill-driven move's slot and skill, and the bounce skill's.
constexpr const char* kWazSkillSlot = "4WAZ_SLOT_01";
constexpr const char* kWazSkill = "4WAZ_YURUSANAI";
constexpr const char* kWazBounceSlot = "4WAZ_SLOT_02";
constexpr const char* kWazBounceSkill = "4WAZ_WUMB";
// The skill-driven move (special move 12, action 78), the follow-up's
// command (special move 10) and the bounce action (special move 8, 74).
constexpr int32_t kWazSkillMove = 78;
constexpr int32_t kWazBounceMove = 73;
constexpr int32_t kWazBounceAction = 74;

const RosterFighterModule& WazFighterModule();
const RosterFighterModule& WazStandModule();

}  // namespace testsupport
