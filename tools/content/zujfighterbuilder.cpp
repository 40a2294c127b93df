#include "zujfighterbuilder.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "motionparambuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";
constexpr uint32_t kZovidadBodyColour = 0xF0F4F8FFu;
constexpr uint32_t kHairColour = 0x202838FFu;
constexpr uint32_t kZovidadHairColour = 0xE8E8F0FFu;

std::string Text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The rows of the fighter's own moves for a model (its own, the Zovidad
// body's, the one the Stand plays the fighter's body with).
std::vector<MotionRowSpec> ZovidadMoveRows(const std::string& model) {
  std::vector<MotionRowSpec> rows;
  rows.push_back(SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand"));
  rows.push_back(SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5m", 1, "stand"));
  rows.push_back(MotionRowSpec("PL_ANM_SPA_03", model + "_pose"));
  rows.push_back(SyntheticBlowRow("PL_ANM_SPA_10", model, "atk5h", 2, "stand"));
  // The end of Zovidad: the Zovidad-off and -on cues of its pose.
  MotionRowSpec end("PL_ANM_SPA_19", model + "_pose");
  rows.push_back(end);
  return rows;
}

class ZovidadModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kZovidadFighterCode; }

  // Special move n is action 66 + n; 236 is down, down-forward, forward,
  // 214 down, down-back, back.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kZovidadFighterCode);
    // The force blow (236 light) with its effect, in both looks.
    SpmIdSpec force("spm", "1", "normal", "6");
    force.extra = {{"startAnmID", "1"}};
    SpmIdSpec effect("spm", "1", "5zuj_effect");
    effect.extra = {{"startTime", Text(kZovidadForceStart)},
                    {"endTime", Text(kZovidadForceEnd)},
                    {"startScale", Text(kZovidadForceStartScale)},
                    {"endScale", Text(kZovidadForceEndScale)},
                    {"attachCoord", "r hand"}};
    moves.Move(force).Decorator(effect).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    // The plain blow (214 light), outside Zovidad: Zovidad withdraws its
    // command for its own one.
    SpmIdSpec plain("spm", "2", "normal", "6");
    plain.extra = {{"startAnmID", "2"}};
    SpmIdSpec outside("spm", "2", "zovidadExecutability");
    outside.extra = {{"execType", "1"}};
    moves.Move(plain).Decorator(outside).Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    // The Zovidad blow (214 light in Zovidad), installed by its "zovidad"
    // decorator in place of the plain one.
    SpmIdSpec zovidadBlow("spm", "10", "normal", "6");
    zovidadBlow.extra = {{"startAnmID", "10"}};
    SpmIdSpec lists("spm", "10", "zovidad");
    lists.extra = {{"zovidadActID", "10"}, {"originalActID", "2"}};
    SpmIdSpec inside("spm", "10", "zovidadExecutability");
    inside.extra = {{"execType", "0"}};
    moves.Move(zovidadBlow)
        .Decorator(lists)
        .Decorator(inside)
        .Command({"spm", "10"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12, true);
    // The Zovidad rush (236 heavy in Zovidad): the Stand's rush.
    SpmIdSpec rush("spm", "3", "5zuj_rushZovidadSpm", "6");
    rush.extra = {{"startAnmID", "3"}, {"standActID", "1"}, {"waitEndAnm", "false"}, {"zovidadActID", "3"}};
    SpmIdSpec rushInside("spm", "3", "zovidadExecutability");
    rushInside.extra = {{"execType", "0"}};
    moves.Move(rush).Decorator(rushInside).Command({"spm", "3"}, {{2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 12, true);
    // The end of Zovidad, which the fighter plays when the gauge runs out.
    SpmIdSpec end("spm", "19", "5zuj_endZovidadSpm", "6");
    end.extra = {{"startAnmID", "19"}, {"endZovidadActID", "19"}};
    moves.Move(end);
    // The common super attack (its first, 236236 medium).
    moves.Move({"hha", "1", "normal", "8"})
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kMedium, "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return ZovidadMoveRows(model); }

  void AddConstants(ConstParamBuilder* constants) const override { constants->Add("decGauge", Text(kZovidadDrain)); }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    const std::string body = kZovidadBodyModel;
    return {
        {"spc", body + "bod1"}, {"spc", body + "prm.bin"}, {"spc", std::string(kZovidadOwnerBodyParams) + "prm.bin"}};
  }

  std::vector<std::string> MotionLoads() const override { return {std::string(kZovidadBodyModel) + "mot1"}; }

  void DressBody(CharacterModelBuilder* body) const override {
    // The own look's hair and the Zovidad look's, each with its face twin.
    const std::string model = body->BodyName().substr(0, 6);
    body->extraBoxes.push_back({model + "t0 hair1", "head", kZovidadHairColour});
    body->extraBoxes.push_back({model + "t0 hair1_f", "head", kZovidadHairColour});
    body->extraBoxes.push_back({model + "t0 hair2", "head", kHairColour});
    body->extraBoxes.push_back({model + "t0 hair2_f", "head", kHairColour});
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    // The Zovidad body: pale, a head taller, with the fighter's moves.
    const std::string model = kZovidadBodyModel;
    CharacterLook look = SyntheticLook(fighter);
    look.main = kZovidadBodyColour;
    look.scale *= 1.08f;
    CharacterModelBuilder body = SyntheticBody(model, look);
    ColourBody(&body, fighter.id);
    MotionParamBuilder params(model + "prm_mot");
    for (const MotionRowSpec& row : SyntheticMotionRows(model)) params.AddRow(row);
    for (const MotionRowSpec& row : ZovidadMoveRows(model)) params.AddRow(row);
    // The fighter's body as the Stand plays it.
    const std::string owner = kZovidadOwnerBodyParams;
    MotionParamBuilder ownerParams(owner + "prm_mot");
    for (const MotionRowSpec& row : SyntheticMotionRows(fighter.Model())) ownerParams.AddRow(row);
    // The super attack's motions: against the three opponents with a
    // matchup file of their own and against every other.
    const CharacterModelBuilder own = SyntheticBody(fighter.Model(), SyntheticLook(fighter));
    std::vector<CharacterMotion> hha = SyntheticMotions(fighter.Model(), nullptr);
    hha.resize(std::min<size_t>(hha.size(), 2));
    std::vector<GameDataFile> files;
    for (const char* opponent : {"", "_1qev01", "_3yek01", "_6wek01"})
      files.push_back({"data/spc/" + fighter.Model() + "mot1_hha" + opponent + ".tgbin", own.MotionFile(hha)});
    AddBodyFiles(body, &files);
    for (GameDataFile& file : std::vector<GameDataFile>{
             {"data/spc/" + model + "mot1.tgbin", body.MotionFile(SyntheticMotions(model, nullptr))},
             {"data/spc/" + model + "prm.bin.tgbin", params.Build()},
             {"data/spc/" + owner + "prm.bin.tgbin", ownerParams.Build()}})
      files.push_back(std::move(file));
    return files;
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near, the force blow outside Zovidad and the Zovidad blow in it.
    actions->push_back({{"uid", "ZujForce"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "ZujZovidadBlow"}, {"id", "SPM_10"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "NOT_REQ"},
                     {"Rate", "3"},
                     {"Act1", "ZujForce"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "REQ"},
                     {"Rate", "4"},
                     {"Act1", "ZujZovidadBlow"}});
  }
};

class ZovidadStandData : public RosterFighterModule {
 public:
  std::string Code() const override { return kZovidadStandCode; }

  SpmDataBuilder SpecialMoves() const override {
    // The Stand's rush: a mashed loop of blows, one to three.
    SpmDataBuilder moves(kZovidadStandCode);
    SpmIdSpec rush("spm", "1", "5juw_rushZovidadSpm", "6");
    rush.extra = {{"startAnmID", "1"}, {"loopAnmID", "1"},   {"endAnmID", "2"},     {"minLpCnt", "1"},
                  {"maxLpCnt", "3"},   {"hittingType", "0"}, {"maxLvEndAnmID", "3"}};
    // Marked as the Stand's special move: the Stand goes back to its
    // owner's side as the rush ends.
    moves.Move(rush).Decorator({"spm", "1", "standSpmMark"});
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return ZovidadMoveRows(model); }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("ReqDefaultOfsX", Text(kZovidadStandOfsX))
        .Add("ReqDefaultOfsY", Text(kZovidadStandOfsY))
        .Add("ReqDefaultOfsZ", Text(kZovidadStandOfsZ));
  }
};

}  // namespace

const RosterFighterModule& ZovidadFighterModule() {
  static const ZovidadModule module;
  return module;
}

const RosterFighterModule& ZovidadStandModule() {
  static const ZovidadStandData module;
  return module;
}

}  // namespace testsupport
