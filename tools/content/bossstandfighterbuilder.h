// The generated data of two fighters: "0vuq" (id 35, the boss-like fighter:
// its phases' constants, its power move with the armour commands and the
// aura skill, its steered projectile move, its companion bodies and their
// texts) and "8viw" (id 42, a Stand fighter: its Stand "8kiv" of id 71, its
// Stand move, its first normal move, its ball skill). The common fighter
// builders ask these functions for what differs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "charactermodelbuilder.h"
#include "constparambuilder.h"
#include "cpudatabuilder.h"
#include "gamedatafolder.h"
#include "motionparambuilder.h"
#include "skillslotbuilder.h"
#include "spmdatabuilder.h"
#include "stringtablebuilder.h"

namespace testsupport {

constexpr const char* kBossFighterCode = "0vuq";
constexpr int32_t kBossFighterId = 35;
constexpr const char* kStandFighterCode = "8viw";
constexpr int32_t kStandFighterId = 42;
constexpr const char* kStandFighterStandCode = "8kiv";
constexpr int32_t kStandFighterStandId = 71;
// The boss fighter's companion: its code prefix (the "NBID" text) and the
// model code its clumps are named after (the "NB01ID" text).
constexpr const char* kBossCompanionCode = "0nbq";
constexpr const char* kBossCompanionModel = "0nbq01";
// The boss fighter's skill slots: its projectile and its aura (index 51).
constexpr const char* kBossProjectileSlot = "0VUQ_SLOT_01";
constexpr const char* kBossAuraSlot = "0VUQ_SLOT_05";
constexpr const char* kBossProjectileSkill = "0VUQ_SHOT";
constexpr const char* kBossAuraSkill = "0VUQ_AURA";
// The Stand fighter's ball: its slot and the hash of its skill id.
constexpr const char* kStandFighterBallSlot = "8VIW_SLOT_01";
constexpr uint32_t kStandFighterBallHash = 0x0D54531Cu;
// Its skill id (a text whose CRC-32 is the hash).
std::string StandFighterBallSkill();

bool IsBossStandFighter(const std::string& code);
SpmDataBuilder BossStandFighterSpecialMoves(const std::string& code);
void AddBossStandFighterConstants(const std::string& code, ConstParamBuilder* constants);
// Extra rows of the fighter's load list: folder, name, kind.
struct BossStandLoadRow {
  std::string folder;
  std::string name;
  int32_t kind;
};
std::vector<BossStandLoadRow> BossStandFighterLoads(const std::string& code);
// The motion rows of its own moves (the common rows are the builder's), the
// events it adds to common rows, and the blows among its rows: animation id
// names struck as the standing medium (a list that lives as long as the
// program).
std::vector<MotionRowSpec> BossStandFighterMotionRows(const std::string& code, const std::string& model);
void AddBossStandFighterEvents(const std::string& code, std::vector<MotionRowSpec>* rows);
// Motions of the fighter's own (the boss fighter's round poses, which its
// companion plays beside it), their keys added to `keys`.
std::vector<CharacterMotion> BossStandFighterMotions(const std::string& code, const std::string& model,
                                                     std::map<std::string, std::vector<CharacterPartKey>>* keys);
const std::vector<std::string>& BossStandFighterBlows(const std::string& code);
std::vector<SkillSlotSpec> BossStandFighterSkillSlots(const std::string& code);
// The computer's own actions and rows of the fighter: the boss fighter
// powers up while its power is off and shoots from afar; the Stand fighter
// calls its Stand while it is in and strikes with it once it is out.
void AddBossStandFighterCpuRows(const std::string& code, std::vector<CpuAttributes>* actions,
                                std::vector<CpuAttributes>* rows);
// The skill files of both fighters.
std::vector<GameDataFile> BuildBossStandFighterSkillFiles();
// The companion bodies of the boss fighter (each with its mirrored "_f"
// twin) and the colour textures of its and its companion's models.
std::vector<GameDataFile> BuildBossStandFighterExtraFiles();

// The boss fighter's rows of the character string table: its companion's
// code, body files by costume and the model names its colour textures and
// clumps go by.
std::vector<CharaStringRow> BossFighterCharaTexts();

}  // namespace testsupport
