// A fighter module: what one roster fighter's generated data adds to the
// synthetic fighter's (the one humanoid body, its common motions and motion
// rows, the shared constants and load list). The common fighter builders
// (fightertablebuilder, syntheticfighterbuilder, cpudatabuilder) ask the
// module of a fighter's code for each of these and use the common data
// where it has nothing.
//
// A fighter joins with a module of its own beside the others (a class
// derived from RosterFighterModule in its own file, e.g.
// qawfighterbuilder.*), one line in RosterFighterModules() and one row in
// SyntheticFighters(). A companion that comes with its fighter (a Stand: a
// SyntheticTeamMembers() row naming the fighter) may have a module of its
// own code too: its special moves, motions, rows, skills and constants come
// from it and load through the fighter's load list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "charactermodelbuilder.h"
#include "constparambuilder.h"
#include "cpudatabuilder.h"
#include "fightertablebuilder.h"
#include "gamedatafolder.h"
#include "motionparambuilder.h"
#include "skillslotbuilder.h"
#include "spmdatabuilder.h"
#include "stringtablebuilder.h"

namespace testsupport {

// A motion of a fighter's own, keyed like the common ones: its name after
// the model code ("aim" gives "<model>_aim"), length (1/3000 s), loop and
// keys.
struct RosterMotion {
  std::string name;
  uint32_t endFrame = 3000;
  bool loop = false;
  std::vector<CharacterPartKey> keys;
};

class RosterFighterModule {
 public:
  virtual ~RosterFighterModule() = default;

  // The character code ("6qaw").
  virtual std::string Code() const = 0;
  // The fighter's special-move data, in place of the synthetic set.
  virtual SpmDataBuilder SpecialMoves() const = 0;
  // Motions of its own beside the common ones in its motion file.
  virtual std::vector<RosterMotion> Motions() const { return {}; }
  // Rows of its own moves, after the common rows of its motion-row file
  // (SyntheticBlowRow makes a row that strikes).
  virtual std::vector<MotionRowSpec> MotionRows(const std::string& model) const {
    (void)model;
    return {};
  }
  // Whether the common row of an animation (its name) is one of its motion
  // rows: a horse has none of a fighter's reactions on foot.
  virtual bool KeepsCommonRow(const std::string& anmIdName) const {
    (void)anmIdName;
    return true;
  }
  // Events of its own on one of the common blow rows (the normal attacks
  // and the shared blows), added before the row is written.
  virtual void DressBlowRow(MotionRowSpec* row) const { (void)row; }
  // Rows of its own made from all the others of its motion-row file (the
  // common rows, its own and the blows), added before they are dressed.
  virtual void AddRowsFromRows(const std::string& model, std::vector<MotionRowSpec>* rows) const {
    (void)model, (void)rows;
  }
  // Events of its own on every row of its motion-row file, the common and
  // its own, added last.
  virtual void DressEveryRow(MotionRowSpec* row) const { (void)row; }
  // The skill rows of its motion-row file (ended by an "END" row) and the
  // skill files they name.
  virtual std::vector<SkillSlotSpec> SkillSlots() const { return {}; }
  virtual std::vector<GameDataFile> SkillFiles() const { return {}; }
  // Its named values beyond the shared ones.
  virtual void AddConstants(ConstParamBuilder* constants) const { (void)constants; }
  // Further rows of its load list: folder and name, loaded as documents.
  virtual std::vector<std::pair<std::string, std::string>> Loads() const { return {}; }
  // Further motion files of its load list (names under "data/spc/"): a
  // second body's motions, found by its animations like its own.
  virtual std::vector<std::string> MotionLoads() const { return {}; }
  // Further models its body file carries, before the body is written.
  virtual void DressBody(CharacterModelBuilder* body) const { (void)body; }
  // Files of its own besides body, motions and tables (accessories).
  virtual std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const {
    (void)fighter;
    return {};
  }
  // Its computer's actions and pattern rows beside the common ones.
  virtual void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const {
    (void)actions, (void)rows;
  }
  // Values of its own in every computer pattern's "BaseParam".
  virtual void AddCpuParams(CpuAttributes* params) const { (void)params; }
  // Its rows of the character string table.
  virtual std::vector<CharaStringRow> Strings() const { return {}; }
};

// A horse's rows: its three body boxes on from the first frame of every
// motion it plays, so that blows and grabs on the ridden horse reach its
// rider, whose boxes they are.
void AddRiddenHorseBodyBoxes(MotionRowSpec* row);

// Every fighter module, one per fighter.
const std::vector<const RosterFighterModule*>& RosterFighterModules();
// The module of a character code; null for a fighter without one.
const RosterFighterModule* FindRosterFighterModule(const std::string& code);
// Every module's string-table rows.
std::vector<CharaStringRow> RosterModuleStrings();

}  // namespace testsupport
