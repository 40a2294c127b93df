// The Stand fighter "7joz" (id 34, model "7joz01") and its Stand "7xiw"
// (id 62) as roster data modules (rosterfightermodule.h): the fighter's gun
// move (the gun set in the hand and dropped from it: known skill name
// 1016), its corpse grab and corpse throw (the pick-up and release events
// of their animations), its warp behind the opponent, its revival move
// ("NMA_01"), its subspace blow and its HHA (with its two parts beside the
// body in the body file); the L-mode object (known skill
// name 1017) that follows it on a full corpse stock; the damage and guard
// rates of L mode and of the corpse parts; the super attack's cinematic
// file; and its computer's calls.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kJozFighterId = 34;
constexpr const char* kJozFighterCode = "7joz";
constexpr int32_t kJozStandId = 62;
constexpr const char* kJozStandCode = "7xiw";
// The skill slots of known names 1016 (the gun) and 1017 (the L-mode
// object), their skills and the L-mode object's model.
constexpr const char* kJozGunSlot = "7JOZ_SLOT_05";
constexpr const char* kJozLModeSlot = "7JOZ_SLOT_06";
constexpr const char* kJozGunSkill = "7JOZ_GUN";
constexpr const char* kJozLModeSkill = "7JOZ_LMODE";
constexpr const char* kJozLModeModel = "7joz_skill_lmode";
constexpr const char* kJozLModeModelPath = "data/skill/7joz_skill_lmode.tgbin";
constexpr const char* kJozLModeAnimation = "7joz_skill_lmode_stay";
constexpr const char* kJozGhhaFile = "data/spc/7joz01ghh1.tgbin";
constexpr const char* kJozGhhaChunk = "7joz01ghh1_atk_add";
// The HHA's two parts, put on from the body file when it begins.
constexpr const char* kJozHhaParts[] = {"7joz02bod1", "7joz04bod1"};
// The body of the other costumes, and its file's HHA parts (worn under the
// names of the first costume's).
constexpr const char* kJozCostumeBody = "7joz11";
constexpr const char* kJozCostumeHhaParts[] = {"7joz12bod1", "7joz14bod1"};
constexpr int32_t kJozHhaAction = 114;
// The moves' action ids (special move n is action 66 + n) and the frames
// of their events.
constexpr int32_t kJozGunAction = 67;
constexpr int32_t kJozGrabAction = 68;
constexpr int32_t kJozThrowAction = 69;
constexpr int32_t kJozWarpAction = 70;
constexpr int32_t kJozRevivalAction = 71;
constexpr int32_t kJozSubspaceAction = 84;
constexpr int32_t kJozGunSetFrame = 2;
constexpr int32_t kJozGunFallFrame = 5;
constexpr int32_t kJozCorpseFrame = 4;
// The damage rates: L mode's and two parts' on hits taken, one part's on
// guard damage.
constexpr float kJozLModeRate = 0.5f;
constexpr float kJozCorpseRate = 0.8f;
constexpr float kJozGuardRate = 0.6f;

const RosterFighterModule& JozFighterModule();
const RosterFighterModule& JozStandModule();

}  // namespace testsupport
