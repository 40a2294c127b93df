// The clone fighter "3waj" (id 2) and its Stand "3koj" (id 49, model
// "3koj01") as roster data modules (rosterfightermodule.h). The fighter's
// Bunshin move (down, down-forward, forward and light: "spm_1", refused
// while Bunshin is on) orders the Stand's "3koj_hha", at whose end Bunshin
// starts; its second move (down, down-back, back and light: "spm_2", only
// while Bunshin is on) orders the Stand's blow, whose direct hit the
// clones strike again; its third ("spm_4", down, down-forward, forward
// and medium) is allowed in a deciding round only; "spm_3", the pose
// Bunshin's end changes to, has no command. The clones are id 50: the
// Stand's character, whose load list brings the Stand's Bunshin body
// "3koj02" (a paler look).
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kCloneFighterId = 2;
constexpr const char* kCloneFighterCode = "3waj";
constexpr int32_t kCloneStandId = 49;
constexpr const char* kCloneStandCode = "3koj";
constexpr int32_t kCloneCharaId = 50;
constexpr const char* kCloneBunshinModel = "3koj02";
// The Stand's blow's direct hit, struck again by each clone.
constexpr float kCloneDirectDamage = 40.0f;

const RosterFighterModule& CloneFighterModule();
const RosterFighterModule& CloneStandModule();

}  // namespace testsupport
