// The skill-holding fighter "5jaq" (id 77) and its Stand "5xoj" (id 78) as
// roster data modules (rosterfightermodule.h). The fighter orders its
// Stand's moves: the ground blow "5xoj_nmm01" (214 light: "spm_1"), the
// mashing blows "5xoj_hittingVariableLoop" (623 light: "spm_2") and the
// hold "5xoj_spm03" (236 light: "spm_3"), whose start launches the held
// projectile (key kJaqHeldSkillHash) from slot "5JAQ_SLOT_01"; the Stand
// also knows its super attack "5xoj_hha". The fighter's constants scale its
// skills' speed and time the hold; its shared motion file "5jaq00mot1"
// loads through its battle loading entry (colour 2 has no motion file of its
// own, so it plays "5jaq01mot1").
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kJaqFighterId = 77;
constexpr const char* kJaqFighterCode = "5jaq";
constexpr int32_t kJaqStandId = 78;
constexpr const char* kJaqStandCode = "5xoj";
constexpr uint32_t kJaqHeldSkillHash = 0x9C3DA5FCu;
constexpr const char* kJaqHeldSlot = "5JAQ_SLOT_01";
constexpr const char* kJaqSharedMotionFile = "data/spc/5jaq00mot1.tgbin";
// The Stand's hold move and its animations (PL_ANM_SPA_nn).
constexpr int32_t kJaqHoldSpm = 3;
constexpr int32_t kJaqHoldStartAnm = 7, kJaqHoldLoopAnm = 8, kJaqHoldEndAnm = 9;
// The frame of the hold move's start that launches the projectile.
constexpr int32_t kJaqLaunchFrame = 3;
// The Stand's super attack ends in PL_ANM_SPA_12, which opens the window
// (cancel bit 0x1000) its long-looped end diverts in, from this frame.
constexpr int32_t kJaqSuperEndAnm = 12;
constexpr int32_t kJaqDivertWindow = 0x1000;
constexpr int32_t kJaqDivertWindowFrame = 4;
// The constants (30 Hz frames).
constexpr float kJaqSkillSpeed = 1.5f;
constexpr float kJaqHoldLimit = 20.0f;
constexpr float kJaqActive = 20.0f;
constexpr float kJaqReflectActive = 10.0f;
// The projectile's speed in its data.
constexpr float kJaqHeldVelocity = 6.0f;

const RosterFighterModule& JaqFighterModule();
const RosterFighterModule& JaqStandModule();

}  // namespace testsupport
