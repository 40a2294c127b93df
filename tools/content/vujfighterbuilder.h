// The Stand fighter "6vuj" (id 23) and its Stand "6zuq" (id 54) as a
// roster data module (rosterfightermodule.h): the fighter's first special
// move (down, down-forward, forward and an attack) seals its arms and legs
// ("ADD_SEAL_ARMS", "ADD_SEAL_LEGS"), strikes, and at "SEAL_DAMAGE_TIMING"
// hands the damage of the event after it (an "ME_DAMAGE_INFO" record) to
// the delayed hits on its sealed limbs; its second (down, down-back, back
// and an attack) keeps the standing neutral ("6vujKeepStandNut"). Its body
// carries the seal parts ("<model>t0 l arm seal01" ..), the extra limbs
// ("<model>t0 l add arm" ..) and the leg bone the leg hit lands on; the
// Stand's body its extra limbs. The motion file holds the start and hit
// head objects of the super attack ("<model>_hha_01_str_head",
// "<model>_hha_01_hit_head").
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kVujFighterId = 23;
constexpr const char* kVujFighterCode = "6vuj";
constexpr const char* kVujModel = "6vuj01";
constexpr int32_t kVujStandId = 54;
constexpr const char* kVujStandCode = "6zuq";
constexpr const char* kVujSealLettering = "6VUJ_DMG_SEAL_01";
// The seal hits' damage, each limb's.
constexpr float kVujSealDamage = 20.0f;

// The modules of the fighter and of its Stand.
const RosterFighterModule& VujFighterModule();
const RosterFighterModule& VujStandModule();

}  // namespace testsupport
