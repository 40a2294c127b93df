// The time-stopping Stand fighter XAW on the synthetic fighter "1qel" (id
// 1) and its Stand "3xiq" (id 44, model "3xiq01") as roster data modules
// (rosterfightermodule.h): "1qel" keeps its common moves and gains the time
// stop (back, down-back, down and light: "spm_12", which needs a tenth of
// the gauge and drains the gauge while the opponent stands frozen) and the
// move that ends it ("spm_13"); the Stand strikes during the stop's start.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kTimeStopStandId = 44;
constexpr const char* kTimeStopStandCode = "3xiq";
// The time-stop move's and the end move's special-move numbers
// (PL_ACT_SPM_12, PL_ACT_SPM_13) and the gauge the stop needs to start.
constexpr int32_t kTimeStopSpm = 12;
constexpr int32_t kTimeStopEndSpm = 13;
constexpr float kTimeStopStartGauge = 10.0f;
// The gauge's drain per timed tick during the stop, and the cooldown after
// it (30 Hz frames).
constexpr const char* kTimeStopRate = "0.5";
constexpr const char* kTimeStopCoolDown = "150";

const RosterFighterModule& TimeStopFighterModule();
const RosterFighterModule& TimeStopStandModule();

}  // namespace testsupport
