// The Stand fighter "5yux" (id 33) and its flying Stand "5quz" (id 72) as
// roster data modules (rosterfightermodule.h). The fighter's loop move
// ("5yuxLoopSpm": down, down-forward, forward and light) orders its Stand's
// first move, which turns to the opponent as it starts ("LOOP_SPM_START"),
// opens its shots ("ENABLE_SHOOT" .. "DISABLE_SHOOT") and steers toward the
// opponent ("5quzHoming"); it may run three times in a chain. The finishing
// move ("5yuxFinishSpm": down, down-back, back and light) orders the
// Stand's second move, a heavy blow that ends with the Stand's exit
// ("STAND_SPM_END"); the fighter's goggles go dark meanwhile. The fighter
// wears goggles (two models on the head and the coordinate "mcl1"); the
// Stand carries "bodybone" below its chest, low enough over the floor at
// rest for its downwash.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kYuxFighterId = 33;
constexpr const char* kYuxFighterCode = "5yux";
constexpr int32_t kYuxStandId = 72;
constexpr const char* kYuxStandCode = "5quz";
// The loop move's shot cadence and the homing's lives.
constexpr int32_t kYuxShootInterval = 4;
constexpr float kYuxHomingRate = 0.5f;
constexpr float kYuxHomingStartLife = 0.5f;
constexpr float kYuxHomingEndLife = 0.0f;
// The frames of the Stand's loop move that switch its shots on and off.
constexpr int32_t kYuxShootOn = 3;
constexpr int32_t kYuxShootOff = 14;
// The frame of the Stand's finishing blow that ends its special move.
constexpr int32_t kYuxStandSpmEnd = 22;
// The computer's shots in the loop move: after, how many, every.
constexpr int32_t kYuxCpuShotDelay = 2;
constexpr int32_t kYuxCpuShots = 3;
constexpr int32_t kYuxCpuShotEvery = 4;

// The modules of the fighter and of its Stand.
const RosterFighterModule& YuxFighterModule();
const RosterFighterModule& YuxStandModule();

}  // namespace testsupport
