// The second horseback fighter of group 7, "7ppp" (id 102, model "7ppp01"),
// with its horse "7sss" (id 103) and its companion "7vvv" (id 104), both
// companions that load with it, as roster data modules
// (rosterfightermodule.h). Its moves (n is action 66 + n; 236 is down,
// down-forward, forward; 214 down, down-back, back):
//   SPM01 (236 light) stops time for the opponent ("ME_TIMESTOP_START")
//     and lets it flow again at its end ("ME_TIMESTOP_END"), riding or not;
//   SPM02 (214 light) calls the companion out beside it
//     ("ME_STAND_APPEARANCE"), with a blow of its own.
// The companion's moves carry the five keys of its decorators; its skill
// data holds the wire trap and the marked skill, each named so that its key
// is the one the game knows.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kPppFighterId = 102;
constexpr const char* kPppFighterCode = "7ppp";
constexpr int32_t kPppHorseId = 103;
constexpr const char* kPppHorseCode = "7sss";
constexpr int32_t kPppCompanionId = 104;
constexpr const char* kPppCompanionCode = "7vvv";
// The moves' actions and the motion frames (30 a second) of their events.
constexpr int32_t kPppTimeStopSpm = 67, kPppCallSpm = 68;
// The moves of the fighter's own classes, by action id: the companion's
// special move, the power-up switch, the time-stop end pose, the
// companion's heart-heat attack, the counter time stop, the three throws
// and the ride-off.
constexpr int32_t kPppCompanionSpm = 69, kPppPowerUpSpm = 70, kPppTimeStopEndSpm = 71, kPppCompanionHhaSpm = 72;
constexpr int32_t kPppCounterSpm = 75, kPppMatchSpm = 77, kPppKnivesSpm = 78, kPppCanSpm = 79, kPppRideOffSpm = 80;
// The power-up costs this much gauge to switch on.
constexpr int32_t kPppPowerUpCost = 100;
constexpr int32_t kPppTimeStopStartFrame = 3, kPppTimeStopEndFrame = 24, kPppCallFrame = 2;
// The companion's skill slots of its wire trap and its marked skill.
constexpr const char* kPppWireTrapSlot = "CMN_SLOT_120";
constexpr const char* kPppMarkedSlot = "CMN_SLOT_121";
// The fighter's skill slots of its thrown objects (a match, knives, a
// gasoline can) and of the object its fired effects leave, and the frame
// of the match's toss at which the match is set out.
constexpr const char* kPppMatchSlot = "CMN_SLOT_122";
constexpr const char* kPppKnifeSlot = "CMN_SLOT_123";
constexpr const char* kPppCanSlot = "CMN_SLOT_124";
constexpr const char* kPppEffectFireSlot = "CMN_SLOT_125";
constexpr int32_t kPppMatchFrame = 3;
// The status condition of an opponent soaked in gasoline.
constexpr int32_t kPppSoakedCondition = 75;
// The time stop's constants.
constexpr float kPppTimeStopRate = 1.0f, kPppTimeStopCoolDown = 150.0f, kPppPowerupTimeRate = 1.0f;

// The skills' ids, named so that their keys are 0xBBEC3E8B (the wire trap)
// and 0xA87A350B.
std::string PppWireTrapSkill();
// The skill id of a fighter's slot above, named so that its key is the one
// the fighter knows the object by.
std::string PppThrownSkill(const std::string& slot);
std::string PppMarkedSkill();

const RosterFighterModule& PppFighterModule();
// The horse's module: its saddle coordinate.
const RosterFighterModule& PppHorseModule();
// The companion's module: its moves, skills and aura scale.
const RosterFighterModule& PppCompanionModule();

}  // namespace testsupport
