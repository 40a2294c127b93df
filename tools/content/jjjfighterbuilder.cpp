#include "jjjfighterbuilder.h"

#include "gamedatafolder.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

SpmDataBuilder JjjSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kJjjStandCode) {
    // The replays of the fighter's two moves, under the same action ids.
    SpmIdSpec first("spm", "1", "Kkkk1", "6");
    first.extra = {{"startAnmID", "1"}};
    SpmIdSpec second("spm", "2", "Kkkk1", "6");
    second.extra = {{"startAnmID", "2"}};
    moves.Move(first).Move(second);
    return moves;
  }
  SpmIdSpec noSync("spm", "1", "Jjjj1", "6");
  noSync.extra = {{"startAnmID", "1"}};
  SpmIdSpec plain("spm", "2", "normal", "6");
  plain.extra = {{"startAnmID", "2"}};
  moves.Move(noSync)
      .Move(plain)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> JjjMotionRows(const std::string& code, const std::string& model) {
  MotionRowSpec first = SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5m", 1, "stand");
  MotionRowSpec second = SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand");
  if (code == kJjjFighterCode)
    for (MotionRowSpec* row : {&first, &second}) {
      row->events.push_back(MotionEvent("ME_GENERIC_TIMING", kJjjReplaySaveFrame).Text("REPLAY_SAVE"));
      row->events.push_back(MotionEvent("ME_GENERIC_TIMING", kJjjReplayStartFrame).Text("REPLAY_START"));
    }
  return {first, second};
}

GameDataFile PartFileOf(const std::string& name, const std::string& clump) {
  const std::string path = "data/spc/" + name + ".tgbin";
  return {path, CharacterModelBuilder::PartFile(path, {clump})};
}

class JjjModule : public RosterFighterModule {
 public:
  explicit JjjModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return JjjSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return JjjMotionRows(code_, model); }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    if (code_ != kJjjFighterCode) return {};
    // The borrowed parts' accessories (their colour files come with their
    // fighters), and the mirror files of the borrowed body and
    // the Stand's body: each the body's own face file, with the "_f" clump
    // the mirror binds, so a folder that also holds the body's fighter gets
    // the same bytes under that path.
    std::vector<GameDataFile> files = {PartFileOf("5joq01acc1", "5joq01acc1"), PartFileOf("5yux01acc1", "5yux01acc1")};
    for (const char* model : {"5joq01", "5qex02"}) {
      const CharacterModelBuilder body(model);
      files.push_back({body.FacePath(), body.FaceFile()});
    }
    return files;
  }
  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    if (code_ != kJjjFighterCode) return;
    // Up close, while its Stand is not replaying, it starts the move the
    // Stand does not copy.
    actions->push_back({{"uid", "NoSync"}, {"id", "SPM_01"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_REPLAY_OFF"},
                     {"Rate", "3"},
                     {"Act1", "NoSync"}});
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& JjjFighterModule() {
  static const JjjModule module(kJjjFighterCode);
  return module;
}

const RosterFighterModule& JjjStandModule() {
  static const JjjModule module(kJjjStandCode);
  return module;
}

}  // namespace testsupport
