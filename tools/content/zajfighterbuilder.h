// The time-skip fighter "5zaj" (id 32) and its Stand "5yaj" (id 61) as a
// roster data module (rosterfightermodule.h): its first special move skips
// time (the motion command "TIME_SKIP_ON" of its animation), its super
// attack starts the Pelmora mode ("HHA_START"); its load list brings the
// time-skip look "5zaj01eff1" and the part "5zix01" its body wears.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kZajFighterId = 32;
constexpr const char* kZajFighterCode = "5zaj";
constexpr int32_t kZajStandId = 61;
constexpr const char* kZajStandCode = "5yaj";
constexpr const char* kZajPartCode = "5zix01";
// The skip's length (30 Hz frames) and the mode's gauge rate.
constexpr float kZajTimeSkipFrames = 150.0f;
constexpr float kZajPelmoraRate = 0.1f;
// The frames of the time-skip move's and the super attack's commands.
constexpr int32_t kZajTimeSkipFrame = 4;
constexpr int32_t kZajHhaStartFrame = 2;

const RosterFighterModule& ZajFighterModule();

}  // namespace testsupport
