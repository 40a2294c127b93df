// The generated data of fighter 6_QAW, "6qaw" (id 97, model "6qaw01"): a
// gunslinger with a hat and a revolver ("data/spc/6qaw01acc1.tgbin", clumps
// "w6qaw01cup1" and "w6qaw01gun1"), its skills (the charge, the muzzle flash
// every shot launches and the bullet its motions fire), its special moves
// for every key of its class (the barrage of eleven shots, the single shot,
// two leaps, the hop that lands when its animation allows it, a connected
// blow, a blow with a derived shot, two reloads, the charge and the
// power-up super attack), their motions and motion rows, and its computer's
// shots and reloads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rosterfightermodule.h"

namespace testsupport {

constexpr const char* kQawFighterCode = "6qaw";
constexpr int32_t kQawFighterId = 97;
// Its accessory file and clumps.
constexpr const char* kQawAccessoryPath = "data/spc/6qaw01acc1.tgbin";
constexpr const char* kQawCupClump = "w6qaw01cup1";
constexpr const char* kQawGunClump = "w6qaw01gun1";
// The colours of its hat (dark leather) and its nickel-plated gun.
constexpr uint32_t kQawHatColour = 0x3A2616FFu;
constexpr uint32_t kQawGunColour = 0xC8C8D2FFu;
// Its skill slots: the charge (known name 972), the muzzle flash each shot
// launches (973) and the bullet its shooting motions fire.
constexpr const char* kQawChargeSlot = "6QAW_SLOT_01";
constexpr const char* kQawShotSlot = "6QAW_SLOT_02";
constexpr const char* kQawBulletSlot = "6QAW_SLOT_03";
// The skill ids: the charge's is a text whose CRC-32 is the fighter's
// charge key 0xEAAD2A77.
std::string QawChargeSkill();
constexpr const char* kQawShotSkill = "6QAW_MUZZLE_FLASH";
constexpr const char* kQawBulletSkill = "6QAW_BULLET";
// The bullet's model file (a glowing cross) and its flight animation,
// loaded with the fighter.
constexpr const char* kQawBulletModelPath = "data/skill/6qaw_skill_bullet.tgbin";
constexpr const char* kQawBulletModel = "6qaw_skill_bullet";
constexpr const char* kQawBulletAnimation = "6qaw_skill_bullet_fly";
// Logic frames the charge lives unless it is ended.
constexpr int32_t kQawChargeFrames = 12;
// The shots of the barrage (special move 1).
constexpr int32_t kQawBarrageShots = 11;

const RosterFighterModule& QawFighterModule();

}  // namespace testsupport
