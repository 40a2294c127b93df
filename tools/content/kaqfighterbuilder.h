// The fake-mode fighter "3kaq" (id 36) and its Stand "3xov" (id 63, model
// "3xov01") as roster data modules (rosterfightermodule.h). The fighter's
// feint (down, down-forward, forward and light: "spm_1") puts it into fake
// mode, in which its fake strike (down, down-back, back and light:
// "spm_2", gated by "Dddd_02") may start and ends the mode; its gauge
// guard ("Dddd_01", forward, down, down-forward and medium: "spm_3"); it
// orders its Stand's leap ("Tttt01", down, down-back, back and medium:
// "spm_4"). Its texts name the super-attack cinematic and motion files of
// both colours ("01GHH", "01MOT", "11GHH", "11MOT") and the shared motion
// file ("00MOT"), which its battle loading entry queues.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kKaqFighterId = 36;
constexpr const char* kKaqFighterCode = "3kaq";
constexpr int32_t kKaqStandId = 63;
constexpr const char* kKaqStandCode = "3xov";
constexpr int32_t kKaqFeintSpm = 1;
constexpr int32_t kKaqFakeStrikeSpm = 2;
constexpr int32_t kKaqGaugeGuardSpm = 3;
constexpr int32_t kKaqStandLeapSpm = 4;
// The files its texts name.
constexpr const char* kKaqCinematicFile = "data/spc/3kaq01ghh1.tgbin";
constexpr const char* kKaqMotionFile = "data/spc/3kaq01mot2.tgbin";
constexpr const char* kKaqSecondCinematicFile = "data/spc/3kaq11ghh1.tgbin";
constexpr const char* kKaqSecondMotionFile = "data/spc/3kaq11mot2.tgbin";
constexpr const char* kKaqSharedMotionFile = "data/spc/3kaq00mot2.tgbin";

const RosterFighterModule& KaqFighterModule();
const RosterFighterModule& KaqStandModule();

}  // namespace testsupport
