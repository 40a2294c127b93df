// The generated data of three fighters of the mode and Ripple styles:
// "2qaj" (id 18: the burn in its modes, its provoke and accessory), "2kiz"
// (id 6: its mode-2 body "2kiz02", the wind state, the mode-finish skill and
// its gated and time-stop moves) and "2ziv" (id 15: its glasses, the
// landing follow-up move, the axis move and its costume models). The
// common fighter builders ask these functions for what differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "constparambuilder.h"
#include "gamedatafolder.h"
#include "motionparambuilder.h"
#include "skillslotbuilder.h"
#include "spmdatabuilder.h"

namespace testsupport {

constexpr const char* kBurnFighterCode = "2qaj";
constexpr int32_t kBurnFighterId = 18;
constexpr const char* kWindFighterCode = "2kiz";
constexpr int32_t kWindFighterId = 6;
constexpr const char* kGlassesFighterCode = "2ziv";
constexpr int32_t kGlassesFighterId = 15;
// The wind fighter's mode-2 body and its second costume's body.
constexpr const char* kWindFighterMode2Body = "2kiz02";
constexpr const char* kWindFighterCostumeBody = "2kiz11";
// The white mantle each of the wind fighter's bodies wears over its chest:
// a part named after the body's model code.
inline std::string WindFighterMantle(const std::string& model) { return model + "t0 mantle"; }
// The wind fighter's mode-finish skill: its slot (index 193 of the slot
// list) and skill id.
constexpr const char* kWindFinishSlot = "2KIZ_SLOT_07";
constexpr const char* kWindFinishSkill = "2KIZ_WIND_FINISH";
// The burn fighter's accessory: file "data/spc/2qaj01acc1.tgbin", clump.
constexpr const char* kBurnAccessoryClump = "2qaj01brn1";
// The glasses fighter's costume models (clumps of its costume bodies).
std::vector<std::string> GlassesFighterCostumeClumps();
// Its glasses parts on a body of model code `model`: the part and its twin.
std::vector<std::string> GlassesFighterParts(const std::string& model);

bool IsModeRippleFighter(const std::string& code);
// The model codes of the costumes of the fighter's parameter row.
std::vector<std::string> ModeRippleFighterModelCodes(const std::string& code);
SpmDataBuilder ModeRippleFighterSpecialMoves(const std::string& code);
void AddModeRippleFighterConstants(const std::string& code, ConstParamBuilder* constants);
// Extra rows of the fighter's load list (folder, name, kind 13).
std::vector<std::pair<std::string, std::string>> ModeRippleFighterLoads(const std::string& code);
// The motion rows of its own moves (the common rows are the builder's); and
// the blows among them: animation id names struck as the standing medium.
std::vector<MotionRowSpec> ModeRippleFighterMotionRows(const std::string& code, const std::string& model);
std::vector<std::string> ModeRippleFighterBlows(const std::string& code);
std::vector<SkillSlotSpec> ModeRippleFighterSkillSlots(const std::string& code);
// The skill file of the wind fighter's finish skill.
GameDataFile BuildWindFighterSkillFile();

}  // namespace testsupport
