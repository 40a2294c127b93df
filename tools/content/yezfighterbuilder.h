// The Stand fighter "6yez" (id 26) and its Stand "6zuy" (id 55) as a
// roster data module (rosterfightermodule.h): the fighter's first special
// move throws an orb under the skill-fire limit ("skillFireLimit": one orb
// on the field, the move refused while it flies); its second orders the
// Stand's blow in PL_ANM_SPA_S_10, from which a forward and an attack
// derive the Stand's second blow ("6zuy_cmdDerived"); its body file
// carries the leg effect part "_eff_leg_g00" that costumes other than the
// first wear.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kYezFighterId = 26;
constexpr const char* kYezFighterCode = "6yez";
constexpr int32_t kYezStandId = 55;
constexpr const char* kYezStandCode = "6zuy";
constexpr const char* kYezOrbSlot = "6YEZ_SLOT_01";
constexpr const char* kYezOrbSkill = "6YEZ_ORB";
constexpr const char* kYezLegPart = "_eff_leg_g00";

// The modules of the fighter and of its Stand.
const RosterFighterModule& YezFighterModule();
const RosterFighterModule& YezStandModule();

}  // namespace testsupport
