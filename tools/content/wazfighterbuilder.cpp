#include "wazfighterbuilder.h"

#include <string>
#include <utility>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

XmlElement After(int32_t frames, const char* command, const char* parameter = nullptr) {
  XmlElement event = XmlElement("Event")
                         .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                         .Set("arg", std::to_string(frames))
                         .Set("command", command);
  if (parameter != nullptr) event.Set("commandParameter", parameter);
  return event;
}

XmlElement Strike(const char* amount, const char* radius) {
  return XmlElement("SkillAttack")
      .Set("Index", "0")
      .Set("dmgId", "DAMAGE_ID_SMALL_UC")
      .Set("Amount", amount)
      .Set("GuardDamage", "5")
      .Set("HitStop", "4")
      .Set("GuardStop", "2")
      .Set("dmgLookId", "1")
      .Set("Place", "Middle")
      .Set("hitRadius", radius);
}

std::string SkillOf(const std::string& id, const std::vector<XmlElement>& actions) {
  XmlElement root = SkillXml(id);
  root.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
  XmlElement& list = root.Child("Actions");
  list.Set("num", std::to_string(actions.size()));
  for (const XmlElement& a : actions) list.Add(a);
  return root.Text();
}

std::vector<GameDataFile> WazSkillFiles() {
  // The skill-driven move's object flies ahead and strikes (action 0),
  // waits for the follow-up (action 2) and, sent on, strikes again
  // (action 4).
  XmlElement fly = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  fly.Add(SkillValueXml("Velocity", "7")).Add(SkillValueXml("Gravity", "0"));
  fly.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "30"));
  fly.Add(Strike("25", "30")).Add(After(16, "SKILL_EVENT_COMMAND_CHANGE_ACTION", "2"));
  XmlElement wait = SkillActionXml(2);
  wait.Add(SkillValueXml("CharacterHitDisable", "true")).Add(After(40, "SKILL_EVENT_COMMAND_KILL"));
  XmlElement burst = SkillActionXml(4);
  burst.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "60"));
  burst.Add(Strike("35", "60")).Add(After(20, "SKILL_EVENT_COMMAND_KILL"));
  // The bounce skill lies on the floor ahead a moment; the fighter that
  // touches it springs up.
  XmlElement lie = SkillActionXml(0);
  lie.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "40"));
  lie.Add(SkillValueXml("CharacterHitDisable", "true")).Add(After(90, "SKILL_EVENT_COMMAND_KILL"));
  SkillFileBuilder file;
  file.Add(kWazSkill, SkillOf(kWazSkill, {fly, wait, burst}));
  file.Add(kWazBounceSkill, SkillOf(kWazBounceSkill, {lie}));
  return {{"data/skill/" + std::string(kWazFighterCode) + "_skill.tgbin", file.Build()}};
}

class WazModule : public RosterFighterModule {
 public:
  explicit WazModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }

  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(code_);
    if (code_ == kWazStandCode) {
      SpmIdSpec slide("spm", "11", "4yoj_hurricaneSpm", "6");
      slide.extra = {{"startAnmID", "11"}};
      moves.Move(slide);
      return moves;
    }
    // The skill-driven move (236 light) and its follow-up (6 light, on the
    // ground, only as the follow-up); the bounce move (214 light) and the
    // bounce action; the common super attack.
    SpmIdSpec drive("spm", "12", "4waz_yurusanaiSpm", "6");
    drive.extra = {{"startAnmID", "1"}, {"cmdDerived", "10"}};
    SpmIdSpec wumb("spm", "7", "4waz_wumbSpm", "6");
    wumb.extra = {{"startAnmID", "2"}, {"skillName", kWazBounceSkill}, {"skillHitActID", "8"}};
    SpmIdSpec bounce("spm", "8", "normal", "6");
    bounce.extra = {{"startAnmID", "3"}};
    moves.Move(drive)
        .Decorator({"spm", "12", "4waz_spm11_Exec"})
        .Command({"spm", "12"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
        .Command({"spm", "10"}, {{6, 0}}, "512", "0", 8, true)
        .Move(wumb)
        .Command({"spm", "7"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12)
        .Move(bounce)
        .Move({"hha", "1", "normal", "8"})
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    if (code_ == kWazStandCode) {
      MotionRowSpec slide("PL_ANM_SPA_11", model + "_pose");
      slide.events.push_back(MotionEvent("ME_GENERIC_TIMING", 20).Text("PLAYER_CONNECT"));
      return {slide, MotionRowSpec("PL_ANM_SPA_12", model + "_pose")};
    }
    MotionRowSpec drive("PL_ANM_SPA_01", model + "_atk5m");
    drive.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("STAND_OUT_EFFECT"));
    drive.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kWazSkillSlot));
    drive.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("r hand"));
    MotionRowSpec wumb("PL_ANM_SPA_02", model + "_pose");
    wumb.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kWazBounceSlot));
    wumb.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("trall").Params({0, 0, 0, 0, 0}));
    MotionRowSpec bounce("PL_ANM_SPA_03", model + "_pose");
    bounce.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("ZUBRAK_EFFECT"));
    return {drive, wumb, bounce};
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    if (code_ == kWazStandCode) return {};
    const std::string file = std::string(kWazFighterCode) + "_skill.tgbin";
    return {{kWazSkillSlot, file, kWazSkill}, {kWazBounceSlot, file, kWazBounceSkill}, SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kWazFighterCode ? WazSkillFiles() : std::vector<GameDataFile>{};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    if (code_ != kWazFighterCode) return;
    // From the middle distance it sends the skill-driven move; the
    // follow-up comes when the object waits.
    actions->push_back({{"uid", "Drive"}, {"id", "SPM_12"}});
    actions->push_back({{"uid", "FollowUp"}, {"id", "SPM_10"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "MIDDLE"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_SKL_WUMBEL_OFF"},
                     {"Rate", "4"},
                     {"Act1", "Drive"},
                     {"Act2", "FollowUp"}});
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& WazFighterModule() {
  static const WazModule module(kWazFighterCode);
  return module;
}

const RosterFighterModule& WazStandModule() {
  static const WazModule module(kWazStandCode);
  return module;
}

}  // namespace testsupport
