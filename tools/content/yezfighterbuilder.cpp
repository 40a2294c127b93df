#include "yezfighterbuilder.h"

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

// The cancel bit that opens the derived slot 0.
constexpr int32_t kDerivedCancel = 4096;

SpmDataBuilder YezSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kYezStandCode) {
    // The Stand's blow, with the second blow derived from it by forward and
    // light; the second blow.
    SpmIdSpec blow("spm", "1", "normal", "6");
    blow.extra = {{"startAnmID", "S_10"}};
    SpmIdSpec derived("spm", "1", "6zuy_cmdDerived");
    derived.extra = {{"cancelDrv", "0"}};
    derived.children = {{"Derived", {{"actID", "2"}}}};
    SpmIdSpec second("spm", "2", "normal", "6");
    second.extra = {{"startAnmID", "2"}};
    // Both are marked as the Stand's special moves: the blow that goes on
    // into the second keeps the Stand in its special move, and the Stand
    // goes back to its owner's side as the last one ends.
    moves.Move(blow)
        .Decorator({"spm", "1", "standSpmMark"})
        .Decorator(derived)
        .Move(second)
        .Decorator({"spm", "2", "standSpmMark"})
        .Command({"spm", "2"}, {{6, 0}}, "512", "0", 12, true);
    return moves;
  }
  // The orb (down, down-forward, forward and an attack), one on the field;
  // the Stand's blow (down, down-back, back and an attack); the super.
  SpmIdSpec orb("spm", "1", "normal", "6");
  orb.extra = {{"startAnmID", "1"}};
  SpmIdSpec limit("spm", "1", "skillFireLimit");
  limit.extra = {{"skillIdName", kYezOrbSkill}, {"skillLimitNum", "1"}, {"skillLimitAction", "2"}};
  SpmIdSpec order("spm", "2", "standSpm", "6");
  order.extra = {{"standActID", "1"}, {"startAnmID", "2"}, {"waitEndStandSPM", "false"}};
  moves.Move(orb)
      .Decorator(limit)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(order)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> YezMotionRows(const std::string& code, const std::string& model) {
  if (code == kYezStandCode) {
    MotionRowSpec blow = SyntheticBlowRow("PL_ANM_SPA_S_10", model, "atk5m", 1, "stand");
    blow.events.push_back(MotionEvent("ME_CANCEL_OP_SET", 2).Mode(kDerivedCancel));
    return {blow, SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand")};
  }
  MotionRowSpec throwing("PL_ANM_SPA_01", model + "_atk5m");
  throwing.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kYezOrbSlot).Text2(kYezOrbSkill));
  throwing.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("r hand"));
  return {throwing, MotionRowSpec("PL_ANM_SPA_02", model + "_pose")};
}

std::vector<GameDataFile> YezSkillFiles() {
  // The orb flies slowly on for two seconds and strikes who it touches.
  XmlElement fly = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  fly.Add(SkillValueXml("Velocity", "4")).Add(SkillValueXml("Gravity", "0"));
  fly.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "18"));
  fly.Add(XmlElement("SkillAttack")
              .Set("Index", "0")
              .Set("dmgId", "DAMAGE_ID_SMALL_UC")
              .Set("Amount", "30")
              .Set("HitStop", "4")
              .Set("GuardStop", "2"));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    fly.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  fly.Add(XmlElement("Event")
              .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
              .Set("arg", "60")
              .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement orb = SkillXml(kYezOrbSkill);
  orb.Child("Hit").Set("hitPoint", "1");
  orb.Child("Actions").Set("num", "1").Add(fly);
  SkillFileBuilder skills;
  skills.Add(kYezOrbSkill, orb.Text());
  return {{"data/skill/" + std::string(kYezFighterCode) + "_skill.tgbin", skills.Build()}};
}

class YezModule : public RosterFighterModule {
 public:
  explicit YezModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return YezSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return YezMotionRows(code_, model); }
  std::vector<SkillSlotSpec> SkillSlots() const override {
    if (code_ != kYezFighterCode) return {};
    return {{kYezOrbSlot, code_ + "_skill.tgbin", kYezOrbSkill}, SkillSlotEnd()};
  }
  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kYezFighterCode ? YezSkillFiles() : std::vector<GameDataFile>{};
  }
  void DressBody(CharacterModelBuilder* body) const override {
    if (code_ == kYezFighterCode) body->extraClumps.push_back(kYezLegPart);
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& YezFighterModule() {
  static const YezModule module(kYezFighterCode);
  return module;
}

const RosterFighterModule& YezStandModule() {
  static const YezModule module(kYezStandCode);
  return module;
}

}  // namespace testsupport
