// The team fighter "5woj" (id 93), its member "5zev" (id 94) and its Stand
// "5qew" (id 95) as roster data modules (rosterfightermodule.h). The
// fighter's first special move (down, down-forward, forward and light) is
// a heavy blow that ages the opponent to the top level ("AGING_LV_MAX");
// its aging gauge drains by the opponent's activity at the rates of its
// constants. Its string shot (down, down-forward, forward and medium)
// binds the opponent with the string and goes on into the string-bind
// loop; its super attack has its own cinematic, and as a support
// character it enters, appeals and leaves with its member. The member
// carries its line (the string bone in its right hand and the two hooks at
// the line's end) and its own moves: the hook loop, the launch, a blow
// that hands over to the fighter and the trap.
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
// The string shot's damage row (its reaction is the string bind, action
// 42) in the synthetic damage table, and the special move of the
// string-bind loop.
constexpr const char* kWojStringBindDamage = "DAMAGE_ID_5WOJ_STRING";
constexpr int16_t kWojStringBindDamageIndex = 10;
constexpr const char* kWojBindLoopSpm = "4";
// The trap (down, down-back, back and medium, member mode): the member lays
// its trap object; the fighter keeps it while the button is held.
constexpr const char* kWojTrapSpm = "6";
// The skill slots: the fighter's impact shot (its first slot, known name
// 832) and the member's trap object, both in the fighter's slot names.
constexpr const char* kWojImpactSlot = "5WOJ_SLOT_01";
constexpr const char* kZevTrapSlot = "5WOJ_SLOT_02";
constexpr const char* kWojImpactSkill = "5WOJ_IMPACT";
constexpr const char* kZevTrapSkill = "5ZEV_TRAP";
// The member's line, thrown along the string from its hook loop: its skill
// id is solved to the line key the member's hits read.
constexpr const char* kZevLineSlot = "5WOJ_SLOT_03";
constexpr uint32_t kZevLineSkillKey = 0xC8E61B1Bu;
// The frames of the launch's impact shot and of the trap's laying.
constexpr int32_t kWojImpactFrame = 4;
constexpr int32_t kZevTrapFrame = 3;

const RosterFighterModule& WojFighterModule();
const RosterFighterModule& ZevMemberModule();

}  // namespace testsupport
