// The replay-Stand fighter "5jjj" (id 105) and its Stand "5qex" (id 106,
// body "5qex02") as roster data modules (rosterfightermodule.h). Both of the
// fighter's special moves (down, down-forward, forward and light: the
// move "Jjjj1", which the Stand does not copy; down, down-back, back and
// light: a plain one) record themselves with the Stand ("REPLAY_SAVE") and
// then make it replay ("REPLAY_START"): the Stand performs, through its own
// "Kkkk1" move of the same action id, the move saved before the latest one.
// The fighter wears the parts of "5joq01" and "5yux01"; their colour
// textures, face and accessories and the Stand's mirror file are written
// here.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kJjjFighterId = 105;
constexpr const char* kJjjFighterCode = "5jjj";
constexpr int32_t kJjjStandId = 106;
constexpr const char* kJjjStandCode = "5qex";
// The frames of the fighter's special moves that save the move and start
// the Stand's replay.
constexpr int32_t kJjjReplaySaveFrame = 1;
constexpr int32_t kJjjReplayStartFrame = 4;

// The modules of the fighter and of its Stand.
const RosterFighterModule& JjjFighterModule();
const RosterFighterModule& JjjStandModule();

}  // namespace testsupport
