// Builds the fighter tables the battle data load reads, from their formats
// (every payload little-endian, in a container's binary chunk):
//
// - character codes: int32 n, n rows {int32 id; char code[8]};
// - parameter rows: one 588-byte row per character, chunk code + "prm_bas";
// - load lists: int32 n, n rows {char folder[32]; char name[32]; int32 kind;
//   int32 reserved}, chunk code + "prm_load";
// - damage parameters: groups {int32 count; count rows of 204 bytes}, ended
//   by a count of 0, chunk "damageprm";
// - damage effects: int32 n, n rows of six int32, chunk "damageeff".
//
// The payload functions take a declared count (-1: the real one) so tests
// can write oversized or negative counts; cut a payload to write a short
// chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "skillslotbuilder.h"
#include "spmdatabuilder.h"

namespace testsupport {

using Bytes = std::vector<uint8_t>;

struct CharaCodeSpec {
  int32_t id;
  std::string code;  // up to 8 characters
};
Bytes CharaCodePayload(const std::vector<CharaCodeSpec>& rows, int32_t declaredCount = -1);

// The fields of a parameter row the tables read; the rest stays zero.
struct PlayerParamRowSpec {
  std::string motionCode;
  std::vector<std::string> modelCodes;  // slots 0..15
  std::string linkedCode;
  std::string damageBoxNames[3];
  // Sizes a and b of each of the three body boxes (after each name).
  int32_t damageBoxSizes[3][2] = {};
  int32_t bodyHeight = 0;
  int32_t capsuleRadius = 0;
  int32_t maxLife = 1000;
  int32_t guardGaugeMax = 0;
  int32_t availability = 1;
  int32_t version = 100;
  int32_t listIndexA = -1;
  int32_t listIndexB = -1;
  int32_t smallIcon = 0;  // > 0: the character has a small portrait
  // The battle style: the command list sorts the moves into its pages by
  // it (1: every move on one page; 0 lists none but those of the fighters
  // the list knows by id).
  int32_t battleStyle = 0;
  float rushClashDistance = 100.0f;
  // Rates of the damage taken from hits of attribute bits 25, 43 and 23 (the
  // burn carries 25).
  float damageFactors[3] = {1.0f, 1.0f, 1.0f};
  // The movement set: walk forward and back, dash forward and back,
  // gravity, the jump's vertical and horizontal speed and the dash jump's;
  // written to all three blocks of the row (the base one, the Stand-out or
  // first mode's and the second mode's).
  int32_t walkForward = 0, walkBack = 0, dashForward = 0, dashBack = 0;
  float gravity = 0.0f;
  int32_t jumpVertical = 0, jumpHorizontal = 0, dashJumpVertical = 0, dashJumpHorizontal = 0;
};
Bytes PlayerParamRow(const PlayerParamRowSpec& spec);  // 588 bytes

struct LoadRowSpec {
  std::string folder;  // up to 32 characters
  std::string name;    // up to 32 characters
  int32_t kind = 0;
};
Bytes LoadListPayload(const std::vector<LoadRowSpec>& rows, int32_t declaredCount = -1);

struct DamageRowSpec {
  std::string name;  // up to 64 characters
  float reactionSpeedXY = 0;
  float reactionSpeedZ = 0;
  int32_t stopFrames = 0;
  int32_t reactionKind = 0;
  int32_t paramA = 0;
  int32_t paramB = 0;
  std::string reactionText;
  int32_t reactionFrames = 0;
  int32_t paramC = 0;  // the invincibility frames a landed hit adds
};
struct DamageGroupSpec {
  std::vector<DamageRowSpec> rows;
  int32_t declaredCount = -1;
};
// The groups, then a final count of 0 when `terminate`.
Bytes DamageParamPayload(const std::vector<DamageGroupSpec>& groups, bool terminate = true);
// `count` unnamed rows in groups of at most `perGroup` (names "ROW_<n>").
Bytes DamageParamPayloadOfRows(int32_t count, int32_t perGroup);

struct DamageEffectSpec {
  int32_t lookKind = 5;
  int32_t hitSoundIndex = -1;
};
Bytes DamageEffectPayload(const std::vector<DamageEffectSpec>& rows, int32_t declaredCount = -1);

// A container with one binary chunk per (name, payload).
Bytes TableContainer(const std::vector<std::pair<std::string, Bytes>>& chunks);

// The first synthetic fighter, "1qel" (character id 1, model "1qel00").
constexpr const char* kSyntheticFighterCode = "1qel";
constexpr int32_t kSyntheticFighterId = 1;
// Its clothes' colour.
constexpr uint32_t kSyntheticFighterColour = 0x2F5FD0FFu;

// The synthetic fighters: the one humanoid body, its motions and tables
// under each character's own code, told apart by the colour of the clothes
// and the build. Every builder of per-fighter files loops over this list.
struct SyntheticFighterSpec {
  int32_t id;
  std::string code;   // character code ("1qel"); the model is code + "00"
  uint32_t colour;    // clothes, 0xRRGGBBAA
  float scale;        // build: the body's size against "1qel"'s
  bool support;       // also written as a support character
  int32_t listIndex;  // its place in the parameter table's lists
  // The number after the code in its model's name ("00", "01").
  std::string modelNumber = "00";
  // A companion's fighter (SyntheticTeamMembers()): the character id whose
  // load list brings the companion's files; 0 for a fighter.
  int32_t ownerId = 0;
  std::string Model() const { return code + modelNumber; }
};
// "1qel" (id 1) first, then ids 17 "1qev", 7 "1jix", the support
// characters 84 "1koq" and 9 "2qok", id 5 "1yek", id 13 "2xeq" (model
// "2xeq01"; its second form, id 14, shares the code and plays the body and
// motion table "2xeq02"), id 99 "2quj" (model "2quj01"), the mode and
// Ripple fighters of modefighterbuilder.h and the fighters with a module of
// their own (rosterfightermodule.h: id 97 "6qaw").
const std::vector<SyntheticFighterSpec>& SyntheticFighters();
// The entry of a character id; null for an id none of them has.
const SyntheticFighterSpec* FindSyntheticFighter(int32_t id);
// The codes of those written as support characters, in list order.
std::vector<std::string> SyntheticSupportCodes();

// The flying fighter's code and its second form's model code.
constexpr const char* kFlyingFighterCode = "2xeq";
constexpr const char* kFlyingFighterSecondModel = "2xeq02";
constexpr int32_t kFlyingFighterSecondId = 14;

// The held-projectile fighter (id 9): its code, and its skill slots: the
// projectile of its held move, then the four lenses its lens move sets out.
constexpr const char* kHeldProjectileFighterCode = "2qok";
constexpr const char* kHeldProjectileSlots[5] = {"2QOK_SLOT_01", "2QOK_SLOT_02", "2QOK_SLOT_03", "2QOK_SLOT_04",
                                                 "2QOK_SLOT_05"};
// Its skill ids: the projectile's, and the four lenses' (texts whose CRC-32
// are the four keys its field clean-up reaches).
constexpr const char* kHeldProjectileSkill = "2QOK_SBO_SHOT";
std::vector<std::string> HeldProjectileLensSkills();
// The companions: characters that come with a fighter (its team members,
// its Stand), each with a body of its own, a parameter row, motions,
// motion rows (with skill rows), constants and, where its module gives
// them, special moves, all loaded with the fighter (`ownerId`) through the
// fighter's load list. Not in SyntheticFighters(): nobody picks them. The
// team fighter (id 84) has two members, the first (id 85, code "1quo") and
// the second (id 86, "1qut"), with the constant "drawScale".
constexpr const char* kTeamFighterCode = "1koq";
constexpr int32_t kTeamFighterId = 84;
const std::vector<SyntheticFighterSpec>& SyntheticTeamMembers();
// The companions of the fighter `ownerId`, in list order.
std::vector<const SyntheticFighterSpec*> SyntheticCompanionsOf(int32_t ownerId);
// The companion of a character id; null for an id none of them has.
const SyntheticFighterSpec* FindSyntheticCompanion(int32_t id);
// The team fighter's thrown projectile: its skill slot and skill id.
constexpr const char* kTeamProjectileSlot = "1KOQ_SLOT_01";
constexpr const char* kTeamProjectileSkill = "1KOQ_HAT_SHOT";
// Logic frames the thrown projectile flies before it comes back.
constexpr int32_t kTeamProjectileFrames = 16;
// The weapon fighter (id 99): its code and model, whose part sets follow
// the weapon states (the body, its UV and machine-gun variants, two doors,
// the right hand and a separate hand model), each in a colour of its own.
constexpr const char* kWeaponFighterCode = "2quj";
constexpr int32_t kWeaponFighterId = 99;
// The weapon fighter's models of costume `costume` and their colours:
// name, the body part they sit on, colour (0xRRGGBBAA).
struct WeaponFighterPart {
  std::string name;
  std::string bodyPart;
  uint32_t colour;
};
std::vector<WeaponFighterPart> WeaponFighterParts(int32_t costume);
// The disaster fighter (id 109, model "8zek01") and the code of its extra
// part model (id 110): the clump "8zewbod1" of "data/spc/8zewbod1_f.tgbin".
constexpr const char* kDisasterFighterCode = "8zek";
constexpr int32_t kDisasterFighterId = 109;
constexpr const char* kDisasterPartCode = "8zew";
constexpr int32_t kDisasterPartId = 110;
// Its skill slots: the level-following skill its first special move
// launches, the thinned one and the companion (ids whose CRC-32 are the
// fighter's keys of the three families).
constexpr const char* kDisasterSlots[3] = {"8ZEK_SLOT_01", "8ZEK_SLOT_02", "8ZEK_SLOT_03"};
std::vector<std::string> DisasterSkills();
// The skill rows of a fighter's motion-row file (none for most fighters).
std::vector<SkillSlotSpec> SyntheticSkillSlots(const std::string& code);
// The special-move data of a fighter's code (its module's, else the common
// moves below): its file "data/spm/<code>_SPM.tgbin".
SpmDataBuilder SyntheticSpecialMoves(const std::string& code);
// The special moves and skill rows of a code without its module: what a
// module of a synthetic fighter ("1qel") builds on.
SpmDataBuilder CommonSpecialMoves(const std::string& code);
std::vector<SkillSlotSpec> CommonSkillSlots(const std::string& code);
// The skill files the fighters' rows name, under "data/skill/".
std::vector<GameDataFile> BuildSyntheticSkillFiles();

// The tables of the synthetic fighters, with their load lists, a small
// damage table and damage effects, as data-folder files: characode,
// duelPlayerParam (one row per fighter), the load lists, damageprm,
// damageeff and the battle effects' parameter table effectprm.
std::vector<GameDataFile> BuildFighterTableFiles();
// A fighter's parameter row: model code + "00" (costume 1 code + "02" for
// the fighters with a second costume body, the other slots empty; the
// first fighter's costume 2 "1qel03", the gallery shop's), its three body
// boxes on the chest, the head and the hips, sized to its build.
PlayerParamRowSpec SyntheticFighterRow(const SyntheticFighterSpec& fighter);
// The row of "1qel".
PlayerParamRowSpec SyntheticFighterRow();
// Its damage table's payload: "DAMAGE_ID_NONE", the light and medium
// staggers "DAMAGE_ID_SMALL_UC" and "DAMAGE_ID_MIDDLE_UC" (rows 1 and 2),
// "DAMAGE_ID_SMASH_ROLL", "DAMAGE_ID_THROW" and
// "DAMAGE_ID_DUMMY_NOREACTION".
Bytes SyntheticDamageParamPayload();
// Its damage effects: row 0 no look, rows 1 and 2 the hit and the heavy hit
// spark (effects 37 and 38, with hit sounds 0 and 1), row 3 look 24.
Bytes SyntheticDamageEffectPayload();

}  // namespace testsupport
