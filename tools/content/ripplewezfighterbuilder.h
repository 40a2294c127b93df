// The ripple fighter "3wez" (id 25) as a roster data module
// (rosterfightermodule.h): the Ripple charge as its first special move
// ("Jjjj01"), a counter stance ("ATEMI") as its second, a tar throw
// tracked by the tar commands as its third, a dive from the top of a jump
// ("Jjjj02") as its fourth, an overhead wave that strikes the opponent
// directly as its seventh, its ability part (a glowing
// box over the chest, hidden while the ability is off), the ability's
// light attack, the quick call's cost, the counter window, and the
// character texts that name the part and the counter and tar-end skills.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kRippleWezFighterId = 25;
constexpr const char* kRippleWezFighterCode = "3wez";
// The model part the "STCD" text names (under the chest).
constexpr const char* kRippleWezAbilityPart = "3wez01_ripple";
// The known skill names "SLOT01" and "SLOT03" name, and the tar's.
constexpr const char* kRippleWezCounterSlot = "3WEZ_SLOT_01";
constexpr const char* kRippleWezTarEndSlot = "3WEZ_SLOT_03";
constexpr const char* kRippleWezTarSlot = "3WEZ_SLOT_02";
constexpr uint32_t kRippleWezTarHash = 0xB6F2EF39u;
constexpr uint32_t kRippleWezTarEndHash = 0x29BAC63Du;
// The dive from the top of a jump, and the wave whose animation strikes
// the opponent directly on its frame kRippleWezWaveHitFrame.
constexpr int32_t kRippleWezDiveSpm = 4;
constexpr int32_t kRippleWezWaveSpm = 7;
constexpr int32_t kRippleWezWaveHitFrame = 6;
constexpr float kRippleWezDirectDamage = 40.0f;
// The constants.
constexpr float kRippleWezQuickCost = 50.0f;
constexpr float kRippleWezCounterFrames = 30.0f;

const RosterFighterModule& RippleWezFighterModule();

}  // namespace testsupport
