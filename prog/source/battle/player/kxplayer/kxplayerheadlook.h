#pragma once
// The arithmetic of the fighter's head look, apart from the model so that
// its limits and its hysteresis can be checked on their own: angles in
// degrees rounded to 65536ths of a turn, the start and stop of a head turn,
// and the head and eye rotations a look asks for.

#include <cstdint>

#include "math/zokxvector.h"

struct kxHeadLookState;

// Radians to degrees through the 16-bit angle unit: radians x 65536 / 2pi
// rounded half away from zero, times 360 / 65536.
float kxLookAngleDegrees(float radians);
// The looking word after a yaw of this frame: a turn starts only strictly
// inside (-120, 120) and stops only strictly outside [-150, 150].
int32_t kxNextLookingState(int32_t looking, float yaw);
// The head rotation (yaw, roll, pitch) and the eye rotation (0, pitch,
// yaw) for a yaw and a pitch toward the target, both already negated for a
// mirrored model. While looking, the pitch is weighted by how far the
// clamped yaw lies from the middle of the yaw limits (full straight ahead,
// half at a limit), and equal yaw limits give no pitch at all; a mirrored
// model turns the head's yaw and pitch the other way. Not looking gives no
// head rotation; the eyes then take the whole (clamped) angles.
void kxComputeHeadLook(const kxHeadLookState& state, float yaw, float pitch, bool mirrored, zokxVector3* head,
                       zokxVector3* eye);
