#include "yuxfighterbuilder.h"

#include <cstdio>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kGogglesColour = 0x30D0F0FFu;
constexpr uint32_t kWingColour = 0x203040FFu;

std::string YuxNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

SpmDataBuilder YuxSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kYuxStandCode) {
    // The loop flight, steered home, and the finishing blow.
    SpmIdSpec loop("spm", "1", "normal", "6");
    loop.extra = {{"startAnmID", "1"}};
    SpmIdSpec homing("spm", "1", "5quzHoming");
    homing.extra = {{"axisHomingRate", YuxNumber(kYuxHomingRate)},
                    {"axisHomingStartLife", YuxNumber(kYuxHomingStartLife)},
                    {"axisHomingEndLife", YuxNumber(kYuxHomingEndLife)}};
    SpmIdSpec finish("spm", "2", "normal", "6");
    finish.extra = {{"startAnmID", "2"}};
    // Both are marked as the Stand's special moves: the Stand goes back to
    // its owner's side as each ends.
    moves.Move(loop)
        .Decorator({"spm", "1", "standSpmMark"})
        .Decorator(homing)
        .Move(finish)
        .Decorator({"spm", "2", "standSpmMark"});
    return moves;
  }
  SpmIdSpec loop("spm", "1", "standSpm", "6");
  loop.extra = {{"standActID", "1"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  SpmIdSpec loopChain("spm", "1", "5yuxLoopSpm");
  loopChain.extra = {{"shootType", "1"}, {"shootInterval", std::to_string(kYuxShootInterval)}};
  SpmIdSpec finish("spm", "2", "standSpm", "6");
  finish.extra = {{"standActID", "2"}, {"startAnmID", "2"}, {"waitEndStandSPM", "false"}};
  moves.Move(loop)
      .Decorator(loopChain)
      .Move(finish)
      .Decorator({"spm", "2", "5yuxFinishSpm"})
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> YuxMotionRows(const std::string& code, const std::string& model) {
  if (code == kYuxStandCode) {
    MotionRowSpec loop = SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5m", 1, "stand");
    loop.events.push_back(MotionEvent("ME_GENERIC_TIMING", 1).Text("LOOP_SPM_START"));
    loop.events.push_back(MotionEvent("ME_GENERIC_TIMING", kYuxShootOn).Text("ENABLE_SHOOT"));
    loop.events.push_back(MotionEvent("ME_GENERIC_TIMING", kYuxShootOff).Text("DISABLE_SHOOT"));
    MotionRowSpec finish = SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand");
    finish.events.push_back(MotionEvent("ME_GENERIC_TIMING", kYuxStandSpmEnd).Text("STAND_SPM_END"));
    return {loop, finish};
  }
  // The orders' poses; the finishing order dims the goggles while it lasts.
  MotionRowSpec finish("PL_ANM_SPA_02", model + "_pose");
  finish.events.push_back(MotionEvent("ME_GENERIC_TIMING", 1).Text("DISABLE_GOGGLES_EFF"));
  finish.events.push_back(MotionEvent("ME_GENERIC_TIMING", 20).Text("ENABLE_GOGGLES_EFF"));
  return {MotionRowSpec("PL_ANM_SPA_01", model + "_pose"), finish};
}

class YuxModule : public RosterFighterModule {
 public:
  explicit YuxModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return YuxSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return YuxMotionRows(code_, model); }
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->Model();
    if (code_ == kYuxStandCode) {
      // The bone the Stand flies by, below its chest.
      body->props.push_back({model + "t0 bodybone", "spine", "", {0, 0, 12}, true});
      return;
    }
    // The goggles over the eyes and their strap's wing, two boxes on the
    // head; their glow sits on "mcl1" in front of the eyes.
    body->extraBoxes.push_back({model + "t0 mcl1", "head", kGogglesColour});
    body->extraBoxes.push_back({model + "t0 mcl1 wing", "neck", kWingColour});
    body->props.push_back({model + "t0 mcl1", "head", "", {0, -11, 13}, true});
  }
  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    if (code_ != kYuxFighterCode) return;
    // Within jump-attack range it flies its loop and shoots from it.
    actions->push_back({{"uid", "Loop"},
                        {"id", "SPM_01"},
                        {"general1", std::to_string(kYuxCpuShotDelay)},
                        {"general2", std::to_string(kYuxCpuShots)},
                        {"general3", std::to_string(kYuxCpuShotEvery)}});
    rows->push_back({{"rid", "12"},
                     {"Position", "MIDDLE"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_ACT_JUMP_ATK"},
                     {"Rate", "3"},
                     {"Act1", "Loop"}});
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& YuxFighterModule() {
  static const YuxModule module(kYuxFighterCode);
  return module;
}

const RosterFighterModule& YuxStandModule() {
  static const YuxModule module(kYuxStandCode);
  return module;
}

}  // namespace testsupport
