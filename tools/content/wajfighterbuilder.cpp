#include "wajfighterbuilder.h"

#include "charactermodelbuilder.h"
#include "damagespecbuilder.h"
#include "fightertablebuilder.h"
#include "lebytes.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

SpmDataBuilder CloneSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kCloneStandCode) {
    // Bunshin's move and the blows the clones strike again: a direct hit
    // and a swing whose fist's box strikes.
    SpmIdSpec bunshin("spm", "1", "3koj_hha", "6");
    bunshin.extra = {{"startAnmID", "1"}};
    SpmIdSpec blow("spm", "2", "normal", "6");
    blow.extra = {{"startAnmID", "2"}};
    SpmIdSpec swing("spm", "3", "normal", "6");
    swing.extra = {{"startAnmID", "3"}};
    // The two its owner orders are marked as the Stand's special moves: the
    // Stand goes back to its owner's side as each ends.
    moves.Move(bunshin).Decorator({"spm", "1", "standSpmMark"}).Move(blow).Decorator({"spm", "2", "standSpmMark"});
    moves.Move(swing);
    return moves;
  }
  SpmIdSpec order("spm", "1", "standSpm", "6");
  order.extra = {{"standActID", "1"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  SpmIdSpec offOnly("spm", "1", "3waj_BunshinExecutability");
  offOnly.extra = {{"execType", "2"}};
  SpmIdSpec blow("spm", "2", "standSpm", "6");
  blow.extra = {{"standActID", "2"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  SpmIdSpec onOnly("spm", "2", "3waj_BunshinExecutability");
  onOnly.extra = {{"execType", "1"}};
  SpmIdSpec endPose("spm", "3", "normal", "6");
  endPose.extra = {{"startAnmID", "3"}};
  SpmIdSpec lastResort("spm", "4", "normal", "6");
  lastResort.extra = {{"startAnmID", "4"}};
  moves.Move(order)
      .Decorator(offOnly)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(blow)
      .Decorator(onOnly)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12)
      .Move(endPose)
      .Decorator({"spm", "3", "getActId"})
      .Move(lastResort)
      .Decorator({"spm", "4", "3waj_lastResort"})
      .Command({"spm", "4"}, {{2, 0}, {3, 0}, {6, 0}}, "1024", "0", 12);
  return moves;
}

std::vector<MotionRowSpec> CloneMotionRows(const std::string& code, const std::string& model) {
  if (code == kCloneStandCode) {
    MotionRowSpec bunshin("PL_ANM_SPA_01", model + "_win1");
    MotionRowSpec blow("PL_ANM_SPA_02", model + "_atk5h");
    blow.events.push_back(DirectHitEvent(6, kCloneDirectDamage));
    return {bunshin, blow, SyntheticBlowRow("PL_ANM_SPA_03", model, "atk5m", 1, "stand")};
  }
  return {MotionRowSpec("PL_ANM_SPA_01", model + "_pose"), MotionRowSpec("PL_ANM_SPA_03", model + "_pose"),
          SyntheticBlowRow("PL_ANM_SPA_04", model, "atk5h", 2, "stand")};
}

class CloneModule : public RosterFighterModule {
 public:
  explicit CloneModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return CloneSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return CloneMotionRows(code_, model);
  }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    if (code_ != kCloneFighterCode) return {};
    // The Stand's Bunshin body in a paler look, with its motions; the
    // load list of the Stand's code (the clones, id 50, share it) brings
    // them.
    const SyntheticFighterSpec* stand = FindSyntheticCompanion(kCloneStandId);
    CharacterLook look = stand != nullptr ? SyntheticLook(*stand) : CharacterLook();
    look.main = 0xE8F4F8FFu;
    const std::string model = kCloneBunshinModel;
    CharacterModelBuilder body = SyntheticBody(model, look);
    ColourBody(&body, kCloneCharaId);
    const std::vector<LoadRowSpec> loads = {
        {"spc", model + "bod1", 9}, {"spc", model + "mot1", 0}, {"spc", model + "<col>", 15}};
    const std::string list = std::string(kCloneStandCode) + "prm_load";
    std::vector<GameDataFile> files;
    AddBodyFiles(body, &files);
    files.push_back({"data/spc/" + model + "mot1.tgbin", body.MotionFile(SyntheticMotions(model, nullptr))});
    files.push_back({"data/spc/" + list + ".bin.tgbin", TableContainer({{list, LoadListPayload(loads)}})});
    return files;
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& CloneFighterModule() {
  static const CloneModule module(kCloneFighterCode);
  return module;
}

const RosterFighterModule& CloneStandModule() {
  static const CloneModule module(kCloneStandCode);
  return module;
}

}  // namespace testsupport
