#pragma once
// The sway of stage trees and grass: each swaying part of a clump turns
// about its rest pose by a small sinusoidal rotation about X and Y, one
// degree of phase per update (a period of 360 updates), the two axes out of
// step by two phases drawn at load. The phases come from the duel's shared
// generator, so both peers of an online duel draw them alike.

#include <cstdint>

#include "math/zokxmatrix.h"

class kxStageBaseClump;
class zokxTransformNode;

// Rest = the target's local matrix; phase X, then phase Y drawn (0-359).
void kxStageSwayBegin(const zokxTransformNode* target, zokxMatrix44& rest, int32_t& phaseX, int32_t& phaseY);
// With a target: local = rest x RotationX(sin(phase X) x degreesX) x
// RotationY(sin(phase Y) x degreesY), marked for recomputation. Then both
// phases advance by one, 360 wrapping to 0.
void kxStageSwayStep(zokxTransformNode* target, const zokxMatrix44& rest, int32_t& phaseX, int32_t& phaseY,
                     float degreesX, float degreesY);
// The clump's matrix from its rotation and position alone (its scale is not
// applied), with the clump's matrices recomputed at once.
void kxStageSwayPlace(kxStageBaseClump& clump);
