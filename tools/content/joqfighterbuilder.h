// The generated data of the revolver fighter 5_JOQ, "5joq" (id 8, model
// "5joq01"): its body with the pistol in the right hand (the pistol parts,
// the cylinder where companions load and the chest point they float at),
// the six companions' part models "5yov01"-"5yov07" (no 4), its bullet
// (a brass cross whose phase commands 0-6 set its speed by the riders it
// carries) and muzzle flash (known name 719), its special moves for every
// key of its class (unsteered, steered and straight shots turned toward
// their target, the ready move, placing one or three companions, the two
// reloads, the super attack that flies every companion to the gun), their
// motions and motion rows, and its computer's calls, shots and reloads.
// The companions themselves are effects 93-98 of the common effect table
// (with 157 their entrance, 158 their exit and 99 the kick spark).
#pragma once

#include <cstdint>

#include "rosterfightermodule.h"

namespace testsupport {

constexpr const char* kJoqFighterCode = "5joq";
constexpr int32_t kJoqFighterId = 8;
// Skill slots: the bullet and the muzzle flash (the slot of known name 719).
constexpr const char* kJoqBulletSlot = "5JOQ_SLOT_08";
constexpr const char* kJoqMuzzleSlot = "5JOQ_SLOT_13";
constexpr const char* kJoqBulletSkill = "5JOQ_BULLET";
constexpr const char* kJoqMuzzleSkill = "5JOQ_MUZZLE_FLASH";
constexpr const char* kJoqBulletModelPath = "data/skill/5joq_skill_bullet.tgbin";
constexpr const char* kJoqBulletModel = "5joq_skill_bullet";
constexpr const char* kJoqBulletAnimation = "5joq_skill_bullet_fly";
// The logic frame of a shot's motion at which the bullet leaves.
constexpr int32_t kJoqShotFrame = 4;
// Logic frames a bullet flies unless it strikes.
constexpr int32_t kJoqBulletFrames = 40;
// The companions' look: a small plate of this colour.
constexpr uint32_t kJoqYovColour = 0xF0D070E0u;
constexpr uint32_t kJoqPistolColour = 0x3C3C44FFu;

const RosterFighterModule& JoqFighterModule();

}  // namespace testsupport
