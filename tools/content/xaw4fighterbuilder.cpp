#include "xaw4fighterbuilder.h"

#include "charactermodelbuilder.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

std::string Xaw4BearingSkill() {
  static const std::string id = SkillIdWithHash("4XAW_BEARING_", kXaw4BearingHash);
  return id;
}

std::string Xaw4StopBearingSkill() {
  static const std::string id = SkillIdWithHash("4XAW_STOPBEARING_", kXaw4StopBearingHash);
  return id;
}

namespace {

constexpr const char* kXaw4ShotSlot = "4XAW_SLOT_02";
constexpr const char* kXaw4StopShotSlot = "4XAW_SLOT_05";
constexpr const char* kXaw4ModelOnShotSlot = "4XAW_SLOT_01";
constexpr const char* kXaw4ModelOnStopSlot = "4XAW_SLOT_04";
constexpr const char* kXaw4DrivenShotSlot = "4XAW_SLOT_06";

SpmDataBuilder Xaw4SpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kXaw4StandCode) {
    // The Stand's shot (its motion command fires the bearing) and its blow
    // during the time-stop moves.
    SpmIdSpec shot("spm", "1", "normal", "6");
    shot.extra = {{"startAnmID", "1"}};
    SpmIdSpec blow("spm", "2", "normal", "6");
    blow.extra = {{"startAnmID", "2"}};
    // Both are marked as the Stand's special moves: the Stand goes back to
    // its owner's side as each ends.
    moves.Move(shot).Decorator({"spm", "1", "standSpmMark"}).Move(blow).Decorator({"spm", "2", "standSpmMark"});
    return moves;
  }
  const std::string shot = std::to_string(kXaw4ShotSpm);
  const std::string stop = std::to_string(kXaw4TimeStopSpm), end = std::to_string(kXaw4TimeStopEndSpm);
  SpmIdSpec order("spm", shot, "standSpm", "6");
  order.extra = {{"standActID", "1"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  SpmIdSpec timeStop("spm", stop, "timeStop", "8");
  timeStop.extra = {{"standActID", "2"}, {"startAnmID", stop}, {"secondAnmID", std::to_string(kXaw4TimeStopSpm + 1)}};
  SpmIdSpec cost("spm", stop, "gaugeCnsm");
  cost.extra = {{"startConsumption", std::to_string(static_cast<int>(kXaw4TimeStopStartGauge))}, {"checkOnly", "true"}};
  SpmIdSpec timeStopEnd("spm", end, "timeStopEnd", "8");
  timeStopEnd.extra = {
      {"standActID", "2"}, {"startAnmID", std::to_string(kXaw4TimeStopSpm + 2)}, {"waitEndStandSPM", "false"}};
  moves.Move(order)
      .Decorator({"spm", shot, "4xaw_shootBearing"})
      .Command({"spm", shot}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(timeStop)
      .Decorator(cost)
      .Command({"spm", stop}, {{4, 0}, {1, 0}, {2, 0}}, "512", "0", 12)
      .Move(timeStopEnd);
  return moves;
}

std::vector<MotionRowSpec> Xaw4MotionRows(const std::string& code, const std::string& model) {
  if (code == kXaw4StandCode) {
    // The shot: the motion command and its placement before the Stand.
    MotionRowSpec shot("PL_ANM_SPA_01", model + "_atk5m");
    shot.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4).Text("SHOT_BULLET"));
    shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("trall").Params({0, 0, 40, 0, 0}));
    return {shot, SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand")};
  }
  MotionRowSpec order("PL_ANM_SPA_01", model + "_pose");
  MotionRowSpec start("PL_ANM_SPA_12", model + "_pose");
  start.events.push_back(MotionEvent("ME_TIMESTOP_START", 6));
  MotionRowSpec held("PL_ANM_SPA_13", model + "_win1");
  held.events.push_back(MotionEvent("ME_ACT_FALL", 20));
  MotionRowSpec end("PL_ANM_SPA_14", model + "_pose");
  end.events.push_back(MotionEvent("ME_TIMESTOP_END", 4));
  return {order, start, held, end};
}

XmlElement Xaw4Event(const std::string& type, int32_t frames, const std::string& command, int32_t parameter) {
  XmlElement e = XmlElement("Event").Set("type", type).Set("command", command);
  if (frames > 0) e.Set("arg", std::to_string(frames));
  if (parameter >= 0) e.Set("commandParameter", std::to_string(parameter));
  return e;
}

XmlElement Xaw4Fly(int32_t id, bool hits) {
  XmlElement fly = SkillActionXml(id, "SKILL_ACTION_TYPE_ARROW")
                       .Add(SkillValueXml("Velocity", "14"))
                       .Add(SkillValueXml("Gravity", "0"));
  if (!hits) return fly.Add(SkillValueXml("CharacterHitDisable", "true"));
  fly.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "25"));
  fly.Add(XmlElement("SkillAttack")
              .Set("Index", "0")
              .Set("dmgId", "DAMAGE_ID_SMALL_UC")
              .Set("Amount", "30")
              .Set("HitStop", "4")
              .Set("GuardStop", "4"));
  return fly;
}

std::vector<GameDataFile> Xaw4SkillFiles() {
  const char* kill = "SKILL_EVENT_COMMAND_KILL";
  const char* change = "SKILL_EVENT_COMMAND_CHANGE_ACTION";
  XmlElement bearing = SkillXml(Xaw4BearingSkill());
  bearing.Child("Hit").Set("hitPoint", "1");
  bearing.Child("Actions")
      .Set("num", "1")
      .Add(Xaw4Fly(0, true).Add(Xaw4Event("SKILL_EVENT_TYPE_FRAME_ELAPSED", 45, kill, -1)));
  // The stop's bearing: a moment's flight, hanging in state 3, then on at
  // the opponent with phase 0.
  XmlElement stopBearing = SkillXml(Xaw4StopBearingSkill());
  stopBearing.Child("Hit").Set("hitPoint", "1");
  XmlElement hang = SkillActionXml(kXaw4HangingState);
  hang.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
  hang.Add(Xaw4Event("SKILL_EVENT_TYPE_ACT_CMD_1", 0, change, 1))
      .Add(Xaw4Event("SKILL_EVENT_TYPE_FRAME_ELAPSED", 1800, kill, -1));
  stopBearing.Child("Actions")
      .Set("num", "3")
      .Add(Xaw4Fly(0, false).Add(Xaw4Event("SKILL_EVENT_TYPE_FRAME_ELAPSED", 4, change, kXaw4HangingState)))
      .Add(Xaw4Fly(1, true).Add(Xaw4Event("SKILL_EVENT_TYPE_FRAME_ELAPSED", 45, kill, -1)))
      .Add(hang);
  SkillFileBuilder skills;
  skills.Add(Xaw4BearingSkill(), bearing.Text());
  skills.Add(Xaw4StopBearingSkill(), stopBearing.Text());
  return {{"data/skill/" + std::string(kXaw4StandCode) + "_skill.tgbin", skills.Build()}};
}

class Xaw4Module : public RosterFighterModule {
 public:
  explicit Xaw4Module(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return Xaw4SpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return Xaw4MotionRows(code_, model);
  }
  std::vector<SkillSlotSpec> SkillSlots() const override {
    if (code_ != kXaw4StandCode) return {};
    const std::string file = code_ + "_skill.tgbin";
    // Every slot "SHOT_BULLET" picks: the plain bearing outside a stop
    // (01 with the model on, 02 off; 01 and 06 while another character
    // drives the Stand), the stop's bearing in it (04 and 05).
    return {{kXaw4ModelOnShotSlot, file, Xaw4BearingSkill()},     {kXaw4ShotSlot, file, Xaw4BearingSkill()},
            {kXaw4ModelOnStopSlot, file, Xaw4StopBearingSkill()}, {kXaw4StopShotSlot, file, Xaw4StopBearingSkill()},
            {kXaw4DrivenShotSlot, file, Xaw4BearingSkill()},      SkillSlotEnd()};
  }
  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kXaw4StandCode ? Xaw4SkillFiles() : std::vector<GameDataFile>{};
  }
  void AddConstants(ConstParamBuilder* constants) const override {
    if (code_ == kXaw4FighterCode) constants->Add("TimeStopRate", "0.5").Add("TimeStopCoolDownTime", "150");
  }
  std::vector<std::pair<std::string, std::string>> Loads() const override {
    if (code_ != kXaw4FighterCode) return {};
    return {{"spc", "3xiq02bod1"}};
  }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    if (code_ != kXaw4FighterCode) return {};
    return {{kXaw4SecondBodyFile, CharacterModelBuilder::PartFile(kXaw4SecondBodyFile, {"3xiq02bod1"})}};
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& Xaw4FighterModule() {
  static const Xaw4Module module(kXaw4FighterCode);
  return module;
}

const RosterFighterModule& Xaw4StandModule() {
  static const Xaw4Module module(kXaw4StandCode);
  return module;
}

}  // namespace testsupport
