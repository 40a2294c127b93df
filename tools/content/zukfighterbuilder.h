// The electric fighter "4zuk" (id 30) and its Stand "4kez" (id 60) as
// roster data modules (rosterfightermodule.h): the charge the Stand
// performs (its loop's motion command fills the electricity, the fighter's
// own command pose adds a little), an electric blow refused without usable
// electricity, the move forced when the electricity runs out, the tuning
// rates of the electricity, the level-4 spark the Stand fires ("SLOT09")
// and the computer's level rows.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kZukFighterId = 30;
constexpr const char* kZukFighterCode = "4zuk";
constexpr int32_t kZukStandId = 60;
constexpr const char* kZukStandCode = "4kez";
// The level-4 spark: the slot the character text "SLOT09" names, and its
// skill.
constexpr const char* kZukSparkSlot = "4ZUK_SLOT_09";
constexpr const char* kZukSparkSkill = "4KEZ_SPARK";
// The electricity the Stand's charge loop adds below and above the half
// mark, and the fighter's own charge pose.
constexpr int32_t kZukStandCharge[2] = {40, 20};
constexpr int32_t kZukOwnCharge[2] = {10, 5};
// The tuning rates: drain in the Stand, drain while out, recovery when
// empty.
constexpr float kZukDrainStep = 0.05f;
constexpr float kZukStandStep = -0.1f;
constexpr float kZukRecoverStep = 0.2f;

const RosterFighterModule& ZukFighterModule();
const RosterFighterModule& ZukStandModule();

}  // namespace testsupport
