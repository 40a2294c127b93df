// The bomb fighter "4qij" (id 41) and its Stand "4wik" (id 70, model
// "4wik01") as a roster data module (rosterfightermodule.h): the fighter's
// first special move orders the Stand to set a first bomb down (its id's
// hash 0x7A5913EA); the fighter's own motion command in that move's pose
// then throws the shot its character text "EF_NAME" names from the bomb
// toward the opponent. The second move ("4wij02_guardDeco", refused while
// the guard is on) orders the Stand's guard: the guard sphere for a moment
// with its guard object (pending number 11). The rewind's life and time
// ("GHALifeRcvVal", "GHATimeRcvCnt").
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kGuardBombFighterId = 41;
constexpr const char* kGuardBombFighterCode = "4qij";
constexpr int32_t kGuardBombStandId = 70;
constexpr const char* kGuardBombStandCode = "4wik";
constexpr uint32_t kGuardBombSkillHash = 0x7A5913EAu;
std::string GuardBombSkillId();
constexpr const char* kGuardBombShotSkill = "4QIJ_BOMB_SHOT";
constexpr const char* kGuardObjectSkill = "4WIK_GUARD";
// The guard's frames (1/30 s): on, off.
constexpr int32_t kGuardOnFrame = 2;
constexpr int32_t kGuardOffFrame = 12;
constexpr float kRewindLife = 100.0f;
constexpr int32_t kRewindTime = 10;

const RosterFighterModule& GuardBombFighterModule();
const RosterFighterModule& GuardBombStandModule();

}  // namespace testsupport
