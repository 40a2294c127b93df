#include "zajfighterbuilder.h"

#include <cstdio>
#include <string>

#include "battleeffectbuilder.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

constexpr const char* kZajLight = "512";
constexpr const char* kZajMedium = "1024";

std::string ZajText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

class ZajModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kZajFighterCode; }

  // Special move n is action 66 + n; 236 is down, down-forward, forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kZajFighterCode);
    // The time skip (236 light), refused against Zovidad.
    SpmIdSpec skip("spm", "1", "normal", "6");
    skip.extra = {{"startAnmID", "1"}};
    moves.Move(skip)
        .Decorator({"spm", "1", "5zaj_timeSkipExecutability"})
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kZajLight, "0", 12);
    // A plain blow (214 light).
    SpmIdSpec blow("spm", "2", "normal", "6");
    blow.extra = {{"startAnmID", "2"}};
    moves.Move(blow).Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kZajLight, "0", 12);
    // The super attack (236236 medium) starts the Pelmora mode, once.
    moves.Move({"hha", "1", "normal", "8"})
        .Decorator({"hha", "1", "hhaStart"})
        .Decorator({"hha", "1", "5zajHHA"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kZajMedium, "0", 20);
    // The mode's end (115), which the fighter plays when the mode runs out.
    moves.Move({"hha", "2", "normal", "8"});
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    MotionRowSpec skip("PL_ANM_SPA_01", model + "_pose");
    skip.events.push_back(MotionEvent("ME_GENERIC_TIMING", kZajTimeSkipFrame).Text("TIME_SKIP_ON"));
    MotionRowSpec super("PL_ANM_HHA_01", model + "_pose");
    super.events.push_back(MotionEvent("ME_GENERIC_TIMING", kZajHhaStartFrame).Text("HHA_START"));
    return {skip, SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand"), super,
            MotionRowSpec("PL_ANM_HHA_02", model + "_pose")};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("timeSkipFrame", ZajText(kZajTimeSkipFrames)).Add("PelmoraTimeRate", ZajText(kZajPelmoraRate));
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    return {{"spc", "5zaj01eff1"}, {"spc", std::string(kZajPartCode) + "bod1_f"}};
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    const std::string partPath = "data/spc/" + std::string(kZajPartCode) + "bod1_f.tgbin";
    const std::string partClump = std::string(kZajPartCode) + "bod1";
    return {{partPath, CharacterModelBuilder::PartFile(partPath, {partClump, partClump + "_f"})},
            {kTimeSkipEffectPath, BuildTimeSkipEffectContainer()}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near and outside a skip, the skip; inside it, heavy blows.
    actions->push_back({{"uid", "ZajSkip"}, {"id", "SPM_01"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_TIMESKIP_OFF"},
                     {"Rate", "3"},
                     {"Act1", "ZajSkip"}});
  }
};

}  // namespace

const RosterFighterModule& ZajFighterModule() {
  static const ZajModule module;
  return module;
}

}  // namespace testsupport
