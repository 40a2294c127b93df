// The team fighter "5woj" (id 93), its member "5zev" (id 94) and its Stand
// "5qew" (id 95) as roster data modules (rosterfightermodule.h). The
// fighter's first special move (down, down-forward, forward and light) is
// a heavy blow that ages the opponent to the top level ("AGING_LV_MAX");
// its aging gauge drains by the opponent's activity at the rates of its
// constants. The member carries its line: the string bone in its right
// hand and the two hooks at the line's end.
#pragma once

#include <cstdint>

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kWojFighterId = 93;
constexpr const char* kWojFighterCode = "5woj";
constexpr int32_t kZevMemberId = 94;
constexpr const char* kZevMemberCode = "5zev";
constexpr int32_t kQewStandId = 95;
constexpr const char* kQewStandCode = "5qew";
// The gauge's drain per tick: idle, moving, attacking opponent.
constexpr float kWojAgingSteps[3] = {0.2f, 0.4f, 0.8f};
// The frame of the aging blow's command.
constexpr int32_t kWojAgingFrame = 2;

const RosterFighterModule& WojFighterModule();
const RosterFighterModule& ZevMemberModule();

}  // namespace testsupport
