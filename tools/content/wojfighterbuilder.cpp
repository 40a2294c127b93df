#include "wojfighterbuilder.h"

#include <cstdio>
#include <string>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

std::string WojNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

class WojModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kWojFighterCode; }

  // Special move n is action 66 + n; 236 is down, down-forward, forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kWojFighterCode);
    // The aging blow (236 light).
    SpmIdSpec aging("spm", "1", "normal", "6");
    aging.extra = {{"startAnmID", "1"}};
    moves.Move(aging).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12);
    // A plain blow (214 light).
    SpmIdSpec blow("spm", "3", "normal", "6");
    blow.extra = {{"startAnmID", "3"}};
    moves.Move(blow).Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    MotionRowSpec aging = SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand");
    aging.events.push_back(MotionEvent("ME_GENERIC_TIMING", kWojAgingFrame).Text("AGING_LV_MAX"));
    return {aging, SyntheticBlowRow("PL_ANM_SPA_03", model, "atk5m", 1, "stand"),
            MotionRowSpec("PL_ANM_STY_S_IN", model + "_pose"), MotionRowSpec("PL_ANM_STY_S_OUT", model + "_pose")};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("agingDecStepNormal", WojNumber(kWojAgingSteps[0]))
        .Add("agingDecStepActMild", WojNumber(kWojAgingSteps[1]))
        .Add("agingDecStepActMassive", WojNumber(kWojAgingSteps[2]))
        .Add("MemberSPMExecutabilityDist", "60");
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near and idle, the aging blow.
    actions->push_back({{"uid", "WojAging"}, {"id", "SPM_01"}});
    rows->push_back(
        {{"rid", "12"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "3"}, {"Act1", "WojAging"}});
  }
};

class ZevModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kZevMemberCode; }
  SpmDataBuilder SpecialMoves() const override { return SpmDataBuilder(kZevMemberCode); }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return {MotionRowSpec("PL_ANM_STY_S_IN", model + "_pose"), MotionRowSpec("PL_ANM_STY_S_OUT", model + "_win1")};
  }

  void AddConstants(ConstParamBuilder* constants) const override { constants->Add("drawScale", "1.0"); }

  // The line: the string in the right hand, the hooks at its end; the
  // motions leave them to the hook alignment.
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = std::string(kZevMemberCode) + "01t0 ";
    body->props.push_back({model + "string01", "r hand", "", {0, 0, -4}});
    body->props.push_back({model + "hook01", model + "string01", "", {0, 0, -20}});
    body->props.push_back({model + "hook02", model + "hook01", "", {0, 0, -6}});
  }
};

}  // namespace

const RosterFighterModule& WojFighterModule() {
  static const WojModule module;
  return module;
}

const RosterFighterModule& ZevMemberModule() {
  static const ZevModule module;
  return module;
}

}  // namespace testsupport
