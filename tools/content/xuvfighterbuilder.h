// The generated data of the army fighter D_DDD, "4xuv" (id 100, model
// "4xuv01"): the unit skills at the known names of its soldiers, tanks and
// helicopters (small boxes in olive, dark green and grey), the soldiers'
// charge and the tanks' shell, its special moves for the unit modes and
// the wait order (keys "Dddd01" to "Dddd03" and "Dddd_StandAttackReset"),
// their motions carrying the unit orders and display commands, the
// helicopter coordinates on its body, its six part models and the two
// helicopter parts its loading hook adds, its constants and computer rows.
#pragma once

#include <cstdint>
#include <string>

#include "rosterfightermodule.h"

namespace testsupport {

constexpr const char* kXuvFighterCode = "4xuv";
constexpr int32_t kXuvFighterId = 100;
// The unit skills' slots (known names 1131 to 1133) and the attack skills'.
constexpr const char* kXuvSoldierSlot = "CMN_SLOT_138";
constexpr const char* kXuvTankSlot = "CMN_SLOT_139";
constexpr const char* kXuvHeliSlot = "CMN_SLOT_140";
constexpr const char* kXuvChargeSlot = "CMN_SLOT_141";
constexpr const char* kXuvShellSlot = "CMN_SLOT_142";
constexpr const char* kXuvSoldierSkill = "4XUV_SOLDIER";
constexpr const char* kXuvTankSkill = "4XUV_TANK";
constexpr const char* kXuvHeliSkill = "4XUV_HELI";
constexpr const char* kXuvChargeSkill = "4XUV_CHARGE";
constexpr const char* kXuvShellSkill = "4XUV_SHELL";
// The unit models, one file each.
constexpr const char* kXuvSoldierModel = "4xuv_skill_soldier";
constexpr const char* kXuvTankModel = "4xuv_skill_tank";
constexpr const char* kXuvHeliModel = "4xuv_skill_heli";
// The gauge the stand-rush switch takes.
constexpr const char* kXuvStandRushGauge = "100";
// The tanks' volley opens the stand-rush switch's cancel class from this
// frame of its motion on.
constexpr int32_t kXuvRushWindowFrame = 10;
constexpr uint32_t kXuvStandRushCancelClass = 0x4000;

const RosterFighterModule& XuvFighterModule();

}  // namespace testsupport
