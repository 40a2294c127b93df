// The stand-power fighter "3qaz" (id 28) and its Stand "3zej" (id 57) as a
// roster data module (rosterfightermodule.h): a blow that costs stand power
// ("Kkkk01"), a move in subspace that opens the hole skill at the Stand's
// feet, the stand-power tuning and the computer's stand-power rows.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kQazFighterId = 28;
constexpr const char* kQazFighterCode = "3qaz";
constexpr int32_t kQazStandId = 57;
constexpr const char* kQazStandCode = "3zej";
// The hole skill: the fighter's first slot (known skill name 347).
constexpr const char* kQazHoleSlot = "3QAZ_SLOT_01";
constexpr const char* kQazHoleSkill = "3QAZ_HOLE";
// The stand power the blow costs.
constexpr float kQazBlowCost = 20.0f;
// The light blow's chain window: from its third frame, the easy beat's
// cancel class with the medium attack's.
constexpr int32_t kQazChainWindowFrame = 3;
constexpr int32_t kQazChainCancel = 0x8000 | 0x2;

const RosterFighterModule& QazFighterModule();

}  // namespace testsupport
