// The style fighter "5voz" (id 96, model "5voz01") as a roster data module
// (rosterfightermodule.h): its style body "5jiq01" (id 98: body, face,
// motions and the motion rows of the style's variants), the mirror file
// "5voz01eff1_f", its special moves (two blows, the HHA move "5vozHha"
// inside its presentation "5voz_hhaStart", the gauge guard
// "5voz_hhGaugeGuard" and a style-only blow behind "5voz_executability"),
// the style and ice-mode constants, and its computer's calls. Both bodies
// play the style's way in and out, the super attack's cut-in, strike,
// whiff and end, the win poses and the support entry and leaves; the
// common lettering catalogue holds its win letterings.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kVozFighterId = 96;
constexpr const char* kVozFighterCode = "5voz";
constexpr int32_t kVozStyleId = 98;
constexpr const char* kVozStyleModel = "5jiq01";
constexpr const char* kVozMirrorFile = "data/spc/5voz01eff1_f.tgbin";
constexpr const char* kVozIceClump = "5voz01_eff_ice04";
// The moves' action ids (special move n is action 66 + n).
constexpr int32_t kVozBlowAction = 67;
constexpr int32_t kVozPlainBlowAction = 68;
constexpr int32_t kVozHhaAction = 71;
constexpr int32_t kVozGaugeGuardAction = 72;
constexpr int32_t kVozStyleBlowAction = 73;
// The gauge a gauge-guarded hit costs, the guard stiffness by strength and
// the ice mode's rates.
constexpr float kVozGaugeGuardCost = -20.0f;
constexpr int32_t kVozGuardStiffL = 6, kVozGuardStiffM = 8, kVozGuardStiffH = 10;
constexpr float kVozHhaTimeRate = 4.0f;
constexpr float kVozRicochetFrames = 6.0f;
constexpr float kVozFreezeDamage = 20.0f;
constexpr float kVozFreezeFrames = 30.0f;
// The ice shard's skill slot and id.
constexpr const char* kVozShardSlot = "5VOZ_SLOT_01";
constexpr const char* kVozShardSkill = "5VOZ_ICE_SHARD";
// Shards whose hits are marked as an HHA's (attack attribute 16) and a
// super attack's (17).
constexpr const char* kVozHhaShardSlot = "5VOZ_SLOT_02";
constexpr const char* kVozHhaShardSkill = "5VOZ_ICE_SHARD_HHA";
constexpr const char* kVozGhaShardSlot = "5VOZ_SLOT_03";
constexpr const char* kVozGhaShardSkill = "5VOZ_ICE_SHARD_GHA";
// The cancel bits a gauge-guarded hit grants.
constexpr int32_t kVozGaugeGuardCancel = 0x10;

const RosterFighterModule& VozFighterModule();

}  // namespace testsupport
