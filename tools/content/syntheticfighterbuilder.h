// The synthetic fighter's body and motions: a humanoid on the coordinates
// the fighter code names (the "1qel00t0" root, hips, spine, neck, head and
// eyes, arms to the hands, legs to the feet), its motions for the common
// actions and the round flow, posed by turning the joints (each with its
// "-r" twin)
// and the motion-row file "data/spc/1qelprm.bin.tgbin" that maps every
// animation id the common actions play to its motion, with the attack
// shapes of the attacks armed and disarmed by their motion events.
//
// The coordinates the rows name (body boxes, attack shapes) are checked
// against the body when the files are built: a name the body lacks fails
// the build with both names.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "charactermodelbuilder.h"
#include "fightertablebuilder.h"
#include "gamedatafolder.h"
#include "motionparambuilder.h"

namespace testsupport {

// The base model code of the first synthetic fighter (its root "1qel00t0").
constexpr const char* kSyntheticModelCode = "1qel00";

// The humanoid body of a model code in a look, with its motions' keys.
CharacterModelBuilder SyntheticBody(const std::string& model, const CharacterLook& look);
// A fighter's body as its body file "<model>bod1" holds it: its look with
// what the fighter wears (extra boxes, props, the extra clumps of its other
// costumes), drawn in its colour variations (SyntheticColourCount).
CharacterModelBuilder SyntheticFighterBody(const SyntheticFighterSpec& fighter);
// The colour variations of a fighter's body, each a colour file
// "<model>col<c>": four, two for a colour-limited character (the two whose
// battle numbers their colours from 10 have "col10" to "col13").
int32_t SyntheticColourCount(const SyntheticFighterSpec& fighter);
// The same for any body a character wears (its costumes, forms and style
// bodies, a companion's own): by the character id whose colour it follows.
int32_t SyntheticColourCount(int32_t charaId);
// Draws `body` in the colour variations of the character `charaId`.
void ColourBody(CharacterModelBuilder* body, int32_t charaId);
// A body's files: its body and face files and its colour files.
void AddBodyFiles(const CharacterModelBuilder& body, std::vector<GameDataFile>* files);
// The motions of the synthetic fighter's motion file; their keys go to
// `keys` by motion name when given.
std::vector<CharacterMotion> SyntheticMotions(const std::string& model,
                                              std::map<std::string, std::vector<CharacterPartKey>>* keys);
// Its motion rows: animation id name, motion name and motion events.
std::vector<MotionRowSpec> SyntheticMotionRows(const std::string& model);
// A team member's flinch beside its fighter hit standing, on its feet: the
// flinch, the flinch again (a further blow, or its fighter held) and the
// recovery into the stance.
std::vector<MotionRowSpec> SyntheticMemberFlinchRows(const std::string& model);
// A row of `anmId` playing "<model>_<motion>" that strikes as the common
// blows of `strength` (0 light, 1 medium, 2 heavy) in `pose` ("stand",
// "crouch" or "air"): the guard response, then the attack shape on the
// striking limb with its damage while the blow is active; with
// `requiredBits` the blow strikes only under those condition bits.
MotionRowSpec SyntheticBlowRow(const std::string& anmId, const std::string& model, const std::string& motion,
                               int strength, const std::string& pose, uint32_t requiredBits = 0);

// How far ahead of the fighter, toward the opponent, the attack shape of
// its common blow of `strength` in `pose` (as SyntheticBlowRow) reaches on
// the blow's first active frame: its striking coordinate's place in the
// strike's pose at the fighter's build, the shape's offset beyond it and
// its half size.
float SyntheticBlowReach(const SyntheticFighterSpec& fighter, int strength, const std::string& pose);

// Every coordinate or part a table names that the body lacks, one line
// each with both names; empty when all exist: the body boxes of the
// parameter row name coordinates, the attack-shape events of the motion
// rows name the part model of the striking limb.
std::vector<std::string> MissingBodyCoords(const CharacterModelBuilder& body, const PlayerParamRowSpec& row,
                                           const std::vector<MotionRowSpec>& motions);

// A fighter's look: its clothes' colour and build (the roster's fighters
// from the first of the looks on, the companions from the last one back:
// each takes its own skin, boots and build by its place).
CharacterLook SyntheticLook(const SyntheticFighterSpec& fighter);
constexpr int32_t kSyntheticLookCount = 128;
// The fighter's place among the looks (0 for one in neither list).
int32_t SyntheticLookIndex(const SyntheticFighterSpec& fighter);

// The body, face, colour, motion and motion-row files of every synthetic
// fighter (SyntheticFighters()); fills `error` and returns nothing when a
// coordinate named by a fighter's tables is missing from its body.
std::vector<GameDataFile> BuildSyntheticBodyFiles(std::string* error);
// The customisation preview's commands added to the taunt 0 and victory
// pose 0 rows of the first synthetic fighter.
void AddPreviewCommands(std::vector<MotionRowSpec>* rows);

}  // namespace testsupport
