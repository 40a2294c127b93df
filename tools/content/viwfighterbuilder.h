// The Fury fighter "4viw" (id 29) and its Stand "4qiw" (id 59) as a roster
// data module (rosterfightermodule.h): the provoking move whose end starts
// the Fury mode (allowed only outside it), the exit move the mode ends
// with, a rush allowed only in the mode, the pull back to a break point in
// front and the break point's skill, the Fury mode's length, the walk
// and turn its idle plays, the two hair models the mode shows and its
// computer's Fury rows.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kFuryFighterId = 29;
constexpr const char* kFuryFighterCode = "4viw";
constexpr int32_t kFuryStandId = 59;
constexpr const char* kFuryStandCode = "4qiw";
// The break point's skill slot and skill.
constexpr const char* kFuryBreakPointSlot = "4VIW_SLOT_01";
constexpr const char* kFuryBreakPointSkill = "4VIW_BREAKPOINT";
// How long the Fury mode lasts (duel frames of the gauge's timed mode).
constexpr float kFuryTimeFrames = 240.0f;
// The light blow's chain window: from its third frame, the easy beat's
// cancel class with the medium attack's.
constexpr int32_t kFuryChainWindowFrame = 3;
constexpr int32_t kFuryChainCancel = 0x8000 | 0x2;

const RosterFighterModule& FuryFighterModule();
// Its Stand's rows: the Fury stance (466).
const RosterFighterModule& FuryStandModule();

}  // namespace testsupport
