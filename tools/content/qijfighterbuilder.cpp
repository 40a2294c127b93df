#include "qijfighterbuilder.h"

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

std::string GuardBombSkillId() {
  static const std::string id = SkillIdWithHash("4WIK_BOMB_", kGuardBombSkillHash);
  return id;
}

namespace {

constexpr const char* kBombSlot = "4QIJ_SLOT_01";
constexpr const char* kGuardSlot = "4QIJ_SLOT_02";
constexpr const char* kShotSlot = "4QIJ_SLOT_03";

SpmDataBuilder GuardBombSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kGuardBombStandCode) {
    SpmIdSpec place("spm", "1", "normal", "6");
    place.extra = {{"startAnmID", "1"}};
    SpmIdSpec guard("spm", "2", "normal", "6");
    guard.extra = {{"startAnmID", "2"}};
    // Both are marked as the Stand's special moves: the Stand goes back to
    // its owner's side as each ends.
    moves.Move(place).Decorator({"spm", "1", "standSpmMark"}).Move(guard).Decorator({"spm", "2", "standSpmMark"});
    return moves;
  }
  // The bomb (down, down-forward, forward and an attack) and the guard
  // (down, down-back, back and an attack); the common super attack.
  SpmIdSpec order("spm", "1", "standSpm", "6");
  order.extra = {{"standActID", "1"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  SpmIdSpec guard("spm", "2", "standSpm", "6");
  guard.extra = {{"standActID", "2"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  moves.Move(order)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(guard)
      .Decorator({"spm", "2", "4wij02_guardDeco"})
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> GuardBombMotionRows(const std::string& code, const std::string& model) {
  if (code == kGuardBombStandCode) {
    MotionRowSpec place("PL_ANM_SPA_01", model + "_atk5m");
    place.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kBombSlot).Text2(GuardBombSkillId()));
    place.events.push_back(
        MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("trall").Params({0, 0, 40, 0, 0}));
    // The guard: its object (pending number 11) and the sphere before the
    // Stand's chest.
    MotionRowSpec guard("PL_ANM_SPA_02", model + "_pose");
    guard.events.push_back(MotionEvent("ME_GENERIC_TIMING", 0).Text("GUARD_NUMBER").Mode(4).Params({11}));
    guard.events.push_back(
        MotionEvent("ME_GUARDPOINTHIT_ON", kGuardOnFrame).Text("spine1").Params({60, 60, 60, 30, 0}));
    guard.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", kGuardOnFrame).Text(kGuardSlot).Text2(kGuardObjectSkill));
    guard.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kGuardOnFrame).Text("trall"));
    guard.events.push_back(MotionEvent("ME_GUARDPOINTHIT_OFF", kGuardOffFrame));
    return {place, guard};
  }
  // The order pose: the fighter's motion command throws the bomb's shot.
  MotionRowSpec order("PL_ANM_SPA_01", model + "_pose");
  order.events.push_back(MotionEvent("ME_GENERIC_TIMING", 12).Text("BOM_THROW"));
  return {order};
}

std::vector<SkillSlotSpec> GuardBombSkillSlots(const std::string& code) {
  if (code == kGuardBombStandCode)
    return {{kBombSlot, code + "_skill.tgbin", GuardBombSkillId()},
            {kGuardSlot, code + "_skill.tgbin", kGuardObjectSkill},
            SkillSlotEnd()};
  return {{kShotSlot, code + "_skill.tgbin", kGuardBombShotSkill}, SkillSlotEnd()};
}

XmlElement KillOn(const std::string& type) {
  return XmlElement("Event").Set("type", type).Set("command", "SKILL_EVENT_COMMAND_KILL");
}

XmlElement KillAfter(int32_t frames) {
  return XmlElement("Event")
      .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
      .Set("arg", std::to_string(frames))
      .Set("command", "SKILL_EVENT_COMMAND_KILL");
}

XmlElement Strike(int32_t amount) {
  return XmlElement("SkillAttack")
      .Set("Index", "0")
      .Set("dmgId", "DAMAGE_ID_SMALL_UC")
      .Set("Amount", std::to_string(amount))
      .Set("HitStop", "6")
      .Set("GuardStop", "4");
}

std::vector<GameDataFile> GuardBombFiles() {
  // The first bomb lies before the Stand; phase 0 sets it off, phase 1
  // puts it out.
  const std::string bombId = GuardBombSkillId();
  XmlElement lie = SkillActionXml(0);
  lie.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
  lie.Add(XmlElement("Event")
              .Set("type", "SKILL_EVENT_TYPE_ACT_CMD_1")
              .Set("command", "SKILL_EVENT_COMMAND_CHANGE_ACTION")
              .Set("commandParameter", "1"));
  lie.Add(KillOn("SKILL_EVENT_TYPE_ACT_CMD_2")).Add(KillAfter(1800));
  XmlElement blast = SkillActionXml(1);
  blast.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "100").Set("HitOffsetZ", "60"));
  blast.Add(Strike(60)).Add(KillAfter(8));
  XmlElement bomb = SkillXml(bombId);
  bomb.Child("Hit").Set("hitPoint", "2").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_HIGH");
  bomb.Child("Actions").Set("num", "2").Add(lie).Add(blast);
  // The guard's object stays at the Stand until the guard ends (phase 1).
  XmlElement hold = SkillActionXml(0);
  hold.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
  hold.Add(KillOn("SKILL_EVENT_TYPE_ACT_CMD_2")).Add(KillAfter(90));
  SkillFileBuilder stand;
  stand.Add(bombId, bomb.Text());
  stand.Add(kGuardObjectSkill, SkillText(kGuardObjectSkill, {hold}));
  // The bomb's shot flies level toward the opponent.
  XmlElement fly = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                       .Add(SkillValueXml("Velocity", "10"))
                       .Add(SkillValueXml("Gravity", "0"))
                       .Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "30"));
  fly.Add(Strike(30)).Add(KillAfter(45));
  XmlElement shot = SkillXml(kGuardBombShotSkill);
  shot.Child("Hit").Set("hitPoint", "1");
  shot.Child("Actions").Set("num", "1").Add(fly);
  SkillFileBuilder fighter;
  fighter.Add(kGuardBombShotSkill, shot.Text());
  return {{"data/skill/" + std::string(kGuardBombStandCode) + "_skill.tgbin", stand.Build()},
          {"data/skill/" + std::string(kGuardBombFighterCode) + "_skill.tgbin", fighter.Build()}};
}

class GuardBombModule : public RosterFighterModule {
 public:
  explicit GuardBombModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return GuardBombSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return GuardBombMotionRows(code_, model);
  }
  std::vector<SkillSlotSpec> SkillSlots() const override { return GuardBombSkillSlots(code_); }
  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kGuardBombFighterCode ? GuardBombFiles() : std::vector<GameDataFile>{};
  }
  void AddConstants(ConstParamBuilder* constants) const override {
    if (code_ == kGuardBombFighterCode)
      constants->Add("GHALifeRcvVal", std::to_string(static_cast<int>(kRewindLife)))
          .Add("GHATimeRcvCnt", std::to_string(kRewindTime));
  }
  std::vector<CharaStringRow> Strings() const override {
    if (code_ != kGuardBombFighterCode) return {};
    return {{kGuardBombFighterId, "EF_NAME", kGuardBombShotSkill}};
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& GuardBombFighterModule() {
  static const GuardBombModule module(kGuardBombFighterCode);
  return module;
}

const RosterFighterModule& GuardBombStandModule() {
  static const GuardBombModule module(kGuardBombStandCode);
  return module;
}

}  // namespace testsupport
