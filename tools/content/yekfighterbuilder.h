// The time-stopping Stand fighter "3yek" (id 12) and its Stand "3yav" (id
// 58, model "3yav01") as roster data modules (rosterfightermodule.h). The
// fighter throws a knife (down, down-forward, forward and light: "spm_1",
// a normal knife of id hash 0xF6E7063D, at most three at a time) and a
// time-stop knife (the same with medium: "spm_2", hash 0x8F80DF3C, which
// flies a moment and hangs in state 2 until phase 0 sends it on); it
// stops time (back, down-back, down and light: "spm_27", a tenth of the
// gauge needed; the end move "spm_28") and starts High Tension against
// the listed opponents (down, down-back, back and medium: "spm_3"). Its
// rush (forward, down, down-forward and light: "spm_4") follows a blow
// that lands with its finishing blow ("spm_5"). Its
// accessory "3yek01acc1" holds the sign, "3yek01ghh1" and
// "3yek01ghh1_3xaw" the super-attack cinematic files (the second with the
// opponent's animations against the fighter of id 1).
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kYekFighterId = 12;
constexpr const char* kYekFighterCode = "3yek";
constexpr int32_t kYekStandId = 58;
constexpr const char* kYekStandCode = "3yav";
// The moves' special-move numbers: the knives, High Tension, the time
// stop and its end (PL_ACT_SPM_27, PL_ACT_SPM_28).
constexpr int32_t kYekKnifeSpm = 1;
constexpr int32_t kYekStopKnifeSpm = 2;
constexpr int32_t kYekHighTensionSpm = 3;
constexpr int32_t kYekRushSpm = 4;
constexpr int32_t kYekRushFinishSpm = 5;
constexpr int32_t kYekTimeStopSpm = 27;
constexpr int32_t kYekTimeStopEndSpm = 28;
constexpr float kYekTimeStopStartGauge = 10.0f;
constexpr uint32_t kYekKnifeHash = 0xF6E7063Du;
constexpr uint32_t kYekStopKnifeHash = 0x8F80DF3Cu;
// The time-stop knife's state while it hangs.
constexpr int32_t kYekHangingState = 2;
constexpr const char* kYekCinematicFile = "data/spc/3yek01ghh1.tgbin";
constexpr const char* kYekRivalCinematicFile = "data/spc/3yek01ghh1_3xaw.tgbin";
constexpr const char* kYekAccessoryFile = "data/spc/3yek01acc1.tgbin";
// High Tension's recovery: delay (1/30 s) and value.
constexpr const char* kYekHighTensionDelay = "20";
constexpr const char* kYekHighTensionValue = "0.5";

std::string YekKnifeSkill();
std::string YekStopKnifeSkill();

const RosterFighterModule& YekFighterModule();
const RosterFighterModule& YekStandModule();

}  // namespace testsupport
