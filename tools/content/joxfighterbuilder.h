// The bomb fighter "4jox" (id 40) and its Stand "4wij" (id 69, model
// "4wij01") as a roster data module (rosterfightermodule.h): the fighter's
// first special move orders the Stand to set a bomb down before it (the
// Stand's move makes the skill object; a first bomb by its id's hash), the
// second, allowed only while a bomb lies ("4jox_bombDeco" with
// "checkStandby"), orders the Stand's switch that sets it off (the Stand's
// motion command of kind 1).
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kBombFighterId = 40;
constexpr const char* kBombFighterCode = "4jox";
constexpr int32_t kBombStandId = 69;
constexpr const char* kBombStandCode = "4wij";
constexpr const char* kBombSlot = "4JOX_SLOT_01";
// The bomb's skill id: "4WIJ_BOMB_" and eight characters whose name hash
// is 0xA4C9A26C, a first bomb of the fighter's computer.
constexpr uint32_t kBombSkillHash = 0xA4C9A26Cu;
std::string BombSkillId();
// The blast's damage.
constexpr float kBombBlastDamage = 70.0f;
// The fighter's weight: "4JOX_HEAVY_" and eight characters whose name hash
// is the one the fighter watches; its blow makes whom it strikes heavy for
// its frames.
constexpr const char* kHeavySlot = "4JOX_SLOT_02";
constexpr uint32_t kHeavySkillHash = 0xEF106B27u;
constexpr float kHeavySkillDamage = 20.0f;
constexpr int32_t kHeavySkillFrames = 300;
std::string HeavySkillId();

const RosterFighterModule& BombFighterModule();
const RosterFighterModule& BombStandModule();

}  // namespace testsupport
