// The hair fighter "4quv" (id 81) as a roster data module
// (rosterfightermodule.h): its style move (down, down-forward, forward and
// light) that raises its hair into the stand-hair mode for gauge and lays
// it down again, the mode's end move the run-out gauge plays, its stand-hair
// attacks and idle pose, a planting blow and a pulling blow behind the
// hair-plant decorator, the white-hair revival's life share, its super
// attack's start with the stand-hair extra, and its hair and face parts
// (boxes on the head: the hair, the raised hair, the white hair).
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kQuvFighterId = 81;
constexpr const char* kQuvFighterCode = "4quv";
// The moves: special move n is action 66 + n.
constexpr int32_t kQuvStyle = 67, kQuvStyleEnd = 68, kQuvPlant = 69, kQuvPull = 70;
constexpr int32_t kQuvStyleCost = 100;
constexpr int32_t kQuvRecoverLife = 30;
// The hair plant the planting blow gives the fighter it strikes.
constexpr int32_t kQuvHairPlantCondition = 51;
constexpr float kQuvHairPlantFrames = 600.0f;
constexpr const char* kQuvHairStandPart = "4quv01t0 hair stand";
constexpr const char* kQuvHairPart = "4quv01t0 hair";
constexpr const char* kQuvGrayHairPart = "4quv01t0 gray hair";

const RosterFighterModule& QuvFighterModule();

}  // namespace testsupport
