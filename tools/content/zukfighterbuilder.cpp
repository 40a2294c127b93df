#include "zukfighterbuilder.h"

#include <cstdio>
#include <string>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace zukdata {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";

std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Special move n is action 66 + n. 236 is down, down-forward, forward;
// 214 down, down-back, back.
SpmDataBuilder ZukSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kZukStandCode) {
    // The charge: a short start, the loop whose command fills the
    // electricity (played once), the end.
    // Each is marked as the Stand's special move: the Stand stops
    // following its owner as it starts (so it stays where the flight puts
    // it) and goes back to its rest state as it ends.
    SpmIdSpec charge("spm", "1", "4kezElcCharge", "6");
    charge.extra = {{"startAnmID", "1"}, {"loopAnmID", "2"}, {"endAnmID", "3"}};
    moves.Move(charge).Decorator({"spm", "1", "standSpmMark"});
    // The flight to the fighter's last skill object, and the trap whose
    // skill objects go when it ends (it waits a moment when held still).
    SpmIdSpec flight("spm", "2", "4kezAirplane", "6");
    flight.extra = {{"startAnmID", "1"}};
    moves.Move(flight).Decorator({"spm", "2", "standSpmMark"});
    SpmIdSpec trap("spm", "3", "4kezMole", "6");
    trap.extra = {{"startWaitFrame", "10"}, {"startAnmID", "1"}, {"loopAnmID", "3"}, {"endAnmID", "1"}};
    moves.Move(trap).Decorator({"spm", "3", "standSpmMark"});
    return moves;
  }
  // The charge (236 light): the Stand performs it.
  SpmIdSpec charge("spm", "1", "4zukElcCharge", "6");
  charge.extra = {{"standActID", "1"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  moves.Move(charge).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
  // The electric blow (214 medium), only with usable electricity.
  SpmIdSpec blow("spm", "2", "normal", "6");
  blow.extra = {{"startAnmID", "2"}};
  SpmIdSpec electric("spm", "2", "4zukElectric");
  electric.extra = {{"checkStart", "true"}};
  moves.Move(blow).Decorator(electric).Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
  // The move forced when the electricity runs out (no command): the
  // Stand withdraws at its end.
  SpmIdSpec zero("spm", "13", "normal", "6");
  zero.extra = {{"startAnmID", "13"}};
  moves.Move(zero).Decorator({"spm", "13", "4zukEleZero"});
  // The hold (214 light) that lasts while its last skill object flies and
  // has not reached its second phase.
  SpmIdSpec hold("spm", "3", "4zukAirplane", "6");
  // Its three animations are apart: a move whose start is its end
  // animation ends with its start, before its loop.
  hold.extra = {{"skillAction", "2"}, {"startAnmID", "13"}, {"loopAnmID", "14"}, {"endAnmID", "15"}};
  moves.Move(hold).Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
  // The Stand's flight (236 medium) and its trap (214 heavy).
  SpmIdSpec flight("spm", "4", "standSpm", "6");
  flight.extra = {{"standActID", "2"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  moves.Move(flight).Command({"spm", "4"}, {{2, 0}, {3, 0}, {6, 0}}, kMedium, "0", 12);
  SpmIdSpec trap("spm", "5", "standSpm", "6");
  trap.extra = {{"standActID", "3"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  moves.Move(trap).Command({"spm", "5"}, {{2, 0}, {1, 0}, {4, 0}}, kHeavy, "0", 12);
  moves.Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 20);
  return moves;
}

std::vector<MotionRowSpec> ZukMotionRows(const std::string& code, const std::string& model) {
  if (code == kZukStandCode) {
    MotionRowSpec loop("PL_ANM_SPA_02", model + "_pose");
    loop.events.push_back(
        MotionEvent("ME_GENERIC_TIMING", 4).Text("ELC_CHARGE").Params({kZukStandCharge[0], kZukStandCharge[1], 0}));
    return {MotionRowSpec("PL_ANM_SPA_01", model + "_stand1"), loop, MotionRowSpec("PL_ANM_SPA_03", model + "_stand1")};
  }
  MotionRowSpec pose("PL_ANM_SPA_01", model + "_pose");
  pose.events.push_back(
      MotionEvent("ME_GENERIC_TIMING", 2).Text("ELC_CHARGE").Params({kZukOwnCharge[0], kZukOwnCharge[1], 0}));
  return {pose, SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand"),
          MotionRowSpec("PL_ANM_SPA_13", model + "_pose"), MotionRowSpec("PL_ANM_SPA_14", model + "_pose"),
          MotionRowSpec("PL_ANM_SPA_15", model + "_pose")};
}

class ZukModule : public RosterFighterModule {
 public:
  explicit ZukModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return ZukSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return ZukMotionRows(code_, model); }
  std::vector<SkillSlotSpec> SkillSlots() const override {
    if (code_ != kZukStandCode) return {};
    return {{kZukSparkSlot, code_ + "_skill.tgbin", kZukSparkSkill}, SkillSlotEnd()};
  }
  std::vector<GameDataFile> SkillFiles() const override {
    if (code_ != kZukStandCode) return {};
    // The spark flashes where the Stand stands and touches no one.
    XmlElement flash = SkillActionXml(0);
    flash.Add(XmlElement("Event")
                  .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                  .Set("arg", "20")
                  .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    SkillFileBuilder file;
    file.Add(kZukSparkSkill, SkillText(kZukSparkSkill, {flash}));
    return {{"data/skill/" + code_ + "_skill.tgbin", file.Build()}};
  }
  void AddConstants(ConstParamBuilder* constants) const override {
    if (code_ == kZukStandCode) {
      constants->Add("erePowerPlStep", Decimal(kZukDrainStep))
          .Add("erePowerStStep", Decimal(kZukStandStep))
          .Add("erePowerRecover", Decimal(kZukRecoverStep));
    } else {
      constants->Add("ereConvertRate", "0.1").Add("ereReduceRate", "0.1");
    }
  }
  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    if (code_ != kZukFighterCode) return;
    // Near, it charges while the electricity is low and strikes with it.
    actions->push_back({{"uid", "ElcCharge"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "ElcBlow"}, {"id", "SPM_02"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_BELOW_ELCLEVEL_1"},
                     {"Rate", "3"},
                     {"Act1", "ElcCharge"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_OVER_ELCLEVEL_2"},
                     {"Rate", "3"},
                     {"Act1", "ElcBlow"}});
  }
  std::vector<CharaStringRow> Strings() const override {
    if (code_ != kZukFighterCode) return {};
    return {{kZukFighterId, "SLOT09", kZukSparkSlot}};
  }

 private:
  std::string code_;
};

}  // namespace zukdata

const RosterFighterModule& ZukFighterModule() {
  static const zukdata::ZukModule module(kZukFighterCode);
  return module;
}

const RosterFighterModule& ZukStandModule() {
  static const zukdata::ZukModule module(kZukStandCode);
  return module;
}

}  // namespace testsupport
