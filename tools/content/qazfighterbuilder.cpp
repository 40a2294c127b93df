#include "qazfighterbuilder.h"

#include <cstdio>
#include <string>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace qazdata {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";

class QazFighterData : public RosterFighterModule {
 public:
  std::string Code() const override { return kQazFighterCode; }

  // Special move n is action 66 + n. 236 is down, down-forward, forward;
  // 214 down, down-back, back.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kQazFighterCode);
    // The blow (236 light) costs stand power.
    SpmIdSpec blow("spm", "1", "normal", "6");
    blow.extra = {{"startAnmID", "1"}};
    char cost[16];
    std::snprintf(cost, sizeof cost, "%g", static_cast<double>(kQazBlowCost));
    SpmIdSpec power("spm", "1", "Kkkk01");
    power.extra = {{"csmStandGauge", cost}};
    moves.Move(blow).Decorator(power).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    // The hole (214 medium), in subspace while it runs.
    SpmIdSpec hole("spm", "2", "normal", "6");
    hole.extra = {{"startAnmID", "2"}};
    SpmIdSpec subspace("spm", "2", "subspace");
    subspace.extra = {{"isSubspace", "true"}};
    moves.Move(hole).Decorator(subspace).Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
    moves.Move({"hha", "1", "normal", "8"})
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    MotionRowSpec hole("PL_ANM_SPA_02", model + "_pose");
    hole.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4).Text("SET_HOLE_SKILL"));
    return {SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand"), hole};
  }

  // The light blow opens the chain's cancel window (the easy beat's class
  // with the medium attack's) as it comes out, so that a fresh light press
  // after it connects steps into the chain.
  void DressBlowRow(MotionRowSpec* row) const override {
    if (row->anmIdName == "PL_ANM_ATK_5L")
      row->events.push_back(MotionEvent("ME_CANCEL_OP_ADD", kQazChainWindowFrame).Mode(kQazChainCancel));
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    return {{kQazHoleSlot, std::string(kQazFighterCode) + "_skill.tgbin", kQazHoleSkill}, SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    // The hole opens on the floor a moment and touches no one.
    XmlElement stay = SkillActionXml(0);
    stay.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "40")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    SkillFileBuilder file;
    file.Add(kQazHoleSkill, SkillText(kQazHoleSkill, {stay}));
    return {{"data/skill/" + std::string(kQazFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("standGaugeRcvVal", "0.3")
        .Add("standGaugeCsmVal", "-0.5")
        .Add("standGaugeHitCsmVal", "-5")
        .Add("standGaugeGrdCsmVal", "-2");
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near, it strikes with the blow while its power lasts.
    actions->push_back({{"uid", "PowerBlow"}, {"id", "SPM_01"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "ST_PWR_OVER_20"},
                     {"Rate", "3"},
                     {"Act1", "PowerBlow"}});
  }
};

}  // namespace qazdata

const RosterFighterModule& QazFighterModule() {
  static const qazdata::QazFighterData module;
  return module;
}

}  // namespace testsupport
