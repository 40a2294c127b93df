#include "quyfighterbuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {
namespace quybuild {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";
// The seven parts of each set, each with its "_f" twin.
constexpr const char* kParts[] = {"body", "face", "tongue", "upper teeth", "lower teeth", "eye_r", "eye_l"};
// The normal parts are the body's colour; the camouflage set the grey-green
// of a wall, the second body a pale violet.
constexpr uint32_t kNormalColour = 0x2E1E4EFFu;
constexpr uint32_t kCamouflageColour = 0x7A8A70FFu;
constexpr uint32_t kStyleBodyColour = 0xB8A0E8FFu;

SpmIdSpec Move(const std::string& number, const std::string& type,
               std::vector<std::pair<std::string, std::string>> extra) {
  SpmIdSpec spec("spm", number, type, "6");
  spec.extra = std::move(extra);
  return spec;
}

MotionRowSpec Command(const std::string& anmId, const std::string& motion, int32_t frame, const std::string& name,
                      std::initializer_list<int32_t> params = {}) {
  MotionRowSpec row(anmId, motion);
  MotionEvent event("ME_GENERIC_TIMING", frame);
  event.Text(name);
  if (params.size() != 0) event.Params(params);
  row.events.push_back(event);
  return row;
}

void AddPartBoxes(CharacterModelBuilder* body) {
  for (const char* code : {"5quy01t0 ", "5quy04t0 "}) {
    const bool camouflage = code[5] == '4';
    for (const char* part : kParts) {
      const std::string bone = std::string(part) == "body" ? "spine1" : "head";
      for (const char* suffix : {"", "_f"})
        body->extraBoxes.push_back(
            {std::string(code) + part + suffix, bone, camouflage ? kCamouflageColour : kNormalColour});
    }
  }
}

class QuyModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kQuyFighterCode; }

  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kQuyFighterCode);
    // The countdown move (236 light, held): its start puts the mark on.
    moves
        .Move(Move("17", "5quy_spm17",
                   {{"startAnmID", "17"}, {"loopAnmID", "18"}, {"endAnmID", "19"}, {"loopCheckTrigger", "true"}}))
        .Command({"spm", "17"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    // The blow that ends the mark early (214 light).
    moves.Move(Move("10", "normal", {{"startAnmID", "10"}}))
        .Command({"spm", "10"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    // The style step dashes (236 / 214 medium) and the style back jump
    // (214 heavy).
    moves.Move(Move("1", "5quy_styleStepDash", {{"startAnmID", "20"}, {"endAnmID", "21"}}))
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kMedium, "0", 12);
    moves.Move(Move("2", "5quy_styleBackStepDash", {{"startAnmID", "22"}, {"endAnmID", "23"}}))
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
    moves
        .Move(Move("3", "5quy_styleJmp",
                   {{"startAnmID", "24"}, {"jumpAnmID", "24"}, {"jumpDir", "1"}, {"prepareCnt", "2"}}))
        .Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, kHeavy, "0", 12);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    // The style action's animations: on, and off with the camouflage
    // effect and the flash (argument 0).
    rows.push_back(Command("PL_ANM_BAS_SPECIAL_01", model + "_pose", 6, "STYLE_ON"));
    rows.push_back(Command("PL_ANM_BAS_SPECIAL_02", model + "_pose", 6, "STYLE_OFF", {0}));
    // The countdown move: a blow whose start puts the mark on, a held
    // loop and an end.
    MotionRowSpec start = SyntheticBlowRow("PL_ANM_SPA_17", model, "atk5m", 1, "stand");
    start.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("COUNTDOWN_STR"));
    rows.push_back(start);
    MotionRowSpec loop("PL_ANM_SPA_18", model + "_stand");
    loop.loopForever = 1;
    rows.push_back(loop);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_19", model + "_pose"));
    // The early end of the mark.
    MotionRowSpec end = SyntheticBlowRow("PL_ANM_SPA_10", model, "atk5h", 2, "stand");
    end.events.push_back(MotionEvent("ME_GENERIC_TIMING", 0).Text("COUNTDOWN_ED"));
    rows.push_back(end);
    // The step dashes wear the camouflage set while they run and leave it
    // with its effect a little ahead.
    rows.push_back(Command("PL_ANM_SPA_20", model + "_pose", 0, "CAMOUFLA_ON", {0}));
    rows.push_back(Command("PL_ANM_SPA_21", model + "_pose", 2, "CAMOUFLA_OFF", {20, 0, 0}));
    rows.push_back(Command("PL_ANM_SPA_22", model + "_pose", 0, "CAMOUFLA_ON", {0}));
    rows.push_back(Command("PL_ANM_SPA_23", model + "_pose", 2, "CAMOUFLA_OFF", {20, 0, 0}));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_24", model + "_jump"));
    return rows;
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("successTime", std::to_string(kQuySuccessTime))
        .Add("countDownAreaRadius", std::to_string(kQuyAreaRadius))
        .Add("countDownDamage", std::to_string(kQuyDamage))
        .Add("countDownReactionHorizontal", "1.0")
        .Add("countDownReactionVertical", "1.0")
        .Add("countDownDamageScaling", "0.5")
        .Add("quickStandOnCsmGauge", "50")
        .Add("BackJumpLandStiff", std::to_string(kQuyBackJumpLandStiff))
        .Add("BackJumpLandStiffWithAttack", "4");
  }

  void DressBody(CharacterModelBuilder* body) const override { AddPartBoxes(body); }

  // The second body the style wears, with the same part sets.
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    CharacterLook look = SyntheticLook(fighter);
    look.main = kStyleBodyColour;
    CharacterModelBuilder body = SyntheticBody(kQuyStyleBody, look);
    ColourBody(&body, fighter.id);
    AddPartBoxes(&body);
    std::vector<GameDataFile> files;
    AddBodyFiles(body, &files);
    return files;
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    return {{"spc", std::string(kQuyStyleBody) + "bod1"}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near the opponent it puts the mark on and holds it; told to give
    // the mark up it ends it at once.
    actions->push_back({{"uid", "Countdown"}, {"id", "SPM_17"}, {"keepTime", "60"}});
    actions->push_back({{"uid", "MarkEnd"}, {"id", "SPM_10"}});
    rows->push_back(
        {{"rid", "12"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "4"}, {"Act1", "Countdown"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "COUNTDOWN_ABANDON"},
                     {"Rate", "1"},
                     {"Act1", "MarkEnd"}});
  }

  void AddCpuParams(CpuAttributes* params) const override {
    params->push_back({"QuyAbandonFar", "40"});
    params->push_back({"QuyAbandonFarCounter", "50"});
    params->push_back({"QuyAbandonMiddle", "20"});
    params->push_back({"QuyAbandonMiddleCounter", "30"});
    params->push_back({"QuyAbandonNear", "0"});
    params->push_back({"QuyAbandonNearCounter", "0"});
  }
};

}  // namespace quybuild
}  // namespace

const RosterFighterModule& QuyFighterModule() {
  static const quybuild::QuyModule module;
  return module;
}

}  // namespace testsupport
