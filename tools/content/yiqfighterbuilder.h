// The trap fighter "3yiq" (id 19) and its Stand "3kuj" (id 48) as a roster
// data module (rosterfightermodule.h): the Stand's trap move (the fighter's
// first special move orders it) fires a seed that falls to the floor; the
// trap laid there goes off as the fighter's named skill 254.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kTrapFighterId = 19;
constexpr const char* kTrapFighterCode = "3yiq";
constexpr int32_t kTrapStandId = 48;
constexpr const char* kTrapStandCode = "3kuj";
// The seed the trap move fires (the Stand's slot) and the trap's blast (the
// fighter's slot "3YIQ_SLOT_08", entry 254 of the named-skill list).
constexpr const char* kTrapSeedSlot = "3YIQ_SLOT_01";
constexpr const char* kTrapSeedSkill = "3KUJ_QVB_SEED";
constexpr const char* kTrapBlastSlot = "3YIQ_SLOT_08";
constexpr const char* kTrapBlastSkill = "3YIQ_QVB_TRAP";
// The trap's distances ahead of the seed for a light, medium and heavy
// command, and its blast's damage.
constexpr float kTrapDistances[3] = {100.0f, 200.0f, 300.0f};
constexpr float kTrapBlastDamage = 80.0f;

// The modules of the fighter and of its Stand.
const RosterFighterModule& TrapFighterModule();
const RosterFighterModule& TrapStandModule();

}  // namespace testsupport
