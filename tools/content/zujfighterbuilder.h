// The Zovidad fighter "5zuj" (id 20), its Stand "5juw" (id 51) and its
// Zovidad body "5vaz01" (id 21) as roster data modules
// (rosterfightermodule.h): the force move decorated by "5zuj_effect", the
// moves Zovidad exchanges ("zovidad", "zovidadExecutability"), the Zovidad
// rush through the Stand's rush, the end move naming itself
// ("endZovidadActID"), the Zovidad body's body, motions and motion rows,
// the motion rows the Stand plays the fighter's body with ("5zuj02prm"),
// the hair models the two looks show and the gauge's drain in Zovidad.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kZovidadFighterId = 20;
constexpr const char* kZovidadFighterCode = "5zuj";
constexpr int32_t kZovidadStandId = 51;
constexpr const char* kZovidadStandCode = "5juw";
constexpr const char* kZovidadBodyModel = "5vaz01";
constexpr const char* kZovidadOwnerBodyParams = "5zuj02";
// The gauge drained per step of Zovidad's timed mode.
constexpr float kZovidadDrain = 2.0f;
// The Stand's spot in Zovidad.
constexpr float kZovidadStandOfsX = -40.0f;
constexpr float kZovidadStandOfsY = 0.0f;
constexpr float kZovidadStandOfsZ = 0.0f;
// The force effect of the first special move, in the move's frames.
constexpr float kZovidadForceStart = 2.0f;
constexpr float kZovidadForceEnd = 20.0f;
// The force effect's size at its start and end times.
constexpr float kZovidadForceStartScale = 1.0f;
constexpr float kZovidadForceEndScale = 1.5f;

const RosterFighterModule& ZovidadFighterModule();
const RosterFighterModule& ZovidadStandModule();

}  // namespace testsupport
