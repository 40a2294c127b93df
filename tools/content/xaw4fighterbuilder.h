// The later time-stopping Stand fighter "4xaw" (id 75) and its Stand
// "4xiq" (id 76, model "4xiq01", wearing the second body "3xiq02bod1") as
// roster data modules (rosterfightermodule.h). The fighter stops time
// (back, down-back, down and light: "spm_12", a tenth of the gauge needed;
// the end move "spm_13") and orders its Stand's bearing shot (down,
// down-forward, forward and light: "spm_1", under the shot limit): the
// Stand's motion command "SHOT_BULLET" fires a bearing from the slot of
// the moment. Outside a stop the bearing (id hash 0xE4C394E1) flies at the
// opponent; in a stop the other (0x7257E888) flies a moment, hangs in its
// state 2 and flies on with phase 0. The Stand's blow ("spm_2") goes with
// the time-stop moves.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kXaw4FighterId = 75;
constexpr const char* kXaw4FighterCode = "4xaw";
constexpr int32_t kXaw4StandId = 76;
constexpr const char* kXaw4StandCode = "4xiq";
constexpr int32_t kXaw4ShotSpm = 1;
constexpr int32_t kXaw4TimeStopSpm = 12;
constexpr int32_t kXaw4TimeStopEndSpm = 13;
constexpr float kXaw4TimeStopStartGauge = 10.0f;
constexpr uint32_t kXaw4BearingHash = 0xE4C394E1u;
constexpr uint32_t kXaw4StopBearingHash = 0x7257E888u;
constexpr int32_t kXaw4HangingState = 2;
constexpr const char* kXaw4SecondBodyFile = "data/spc/3xiq02bod1.tgbin";

std::string Xaw4BearingSkill();
std::string Xaw4StopBearingSkill();

const RosterFighterModule& Xaw4FighterModule();
const RosterFighterModule& Xaw4StandModule();

}  // namespace testsupport
