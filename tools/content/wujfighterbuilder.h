// The satellite fighter "4wuj" (id 31) as a roster data module
// (rosterfightermodule.h): its three satellites (an orb each) and their
// strikes from above the opponent, the launches by the motion commands
// "COLLECT_L/M/H" (down, down-forward, forward and light, medium or heavy,
// each needing its idle satellites), the restore of all three (down,
// down-back, back and light), the two formations (down, down-back, back and
// medium or heavy), the held orb with its attack (down, down and light),
// the support counter and the string-table texts of its motion commands
// and of its accessory (an antenna on the head).
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kWujFighterId = 31;
constexpr const char* kWujFighterCode = "4wuj";
// The skill slots of the game's list the fighter names by index.
constexpr const char* kWujSatelliteSlot = "4WUJ_SLOT_01";
constexpr const char* kWujHeldSlot = "4WUJ_SLOT_13";
constexpr const char* kWujSatelliteSkill = "4WUJ_SATELLITE";
constexpr const char* kWujHeldSkill = "4WUJ_BALL";
constexpr const char* kWujSkillModel = "4wuj_skill_orb";
constexpr const char* kWujSkillModelPath = "data/skill/4wuj_skill_orb.tgbin";
constexpr const char* kWujSkillAnimation = "4wuj_skill_orb_spin";
// The accessory: its clump and its file.
constexpr const char* kWujAccessoryClump = "w4wuj01ant1";
constexpr const char* kWujAccessoryPath = "data/spc/4wuj01acc1.tgbin";
constexpr uint32_t kWujOrbColour = 0x40E0F0FFu;
constexpr uint32_t kWujAntennaColour = 0xE8E8F0FFu;
// The moves: special move n is action 66 + n.
constexpr int32_t kWujLaunchLight = 67, kWujLaunchMedium = 68, kWujLaunchHeavy = 69;
constexpr int32_t kWujRestore = 70, kWujDefence = 71, kWujAttack = 72, kWujHeldMove = 75;
// The motion commands' texts in the character string table, by kind.
constexpr const char* kWujResetText = "SAT_RESET";
constexpr const char* kWujRestore3Text = "SAT_ADD3";
constexpr const char* kWujDefenceText = "SAT_DEF";
constexpr const char* kWujAttackText = "SAT_ATK";

const RosterFighterModule& WujFighterModule();

}  // namespace testsupport
