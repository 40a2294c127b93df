#include "joxfighterbuilder.h"

#include "charactermodelbuilder.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

std::string BombSkillId() {
  static const std::string id = SkillIdWithHash("4WIJ_BOMB_", kBombSkillHash);
  return id;
}

std::string HeavySkillId() {
  static const std::string id = SkillIdWithHash("4JOX_HEAVY_", kHeavySkillHash);
  return id;
}

namespace {

constexpr uint32_t kBombHandColour = 0x5A4A3AFFu;

SpmDataBuilder BombSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kBombStandCode) {
    // The Stand sets the bomb down; its switch sets it off.
    SpmIdSpec place("spm", "1", "normal", "6");
    place.extra = {{"startAnmID", "1"}};
    SpmIdSpec trigger("spm", "2", "normal", "6");
    trigger.extra = {{"startAnmID", "2"}};
    // Both are marked as the Stand's special moves: the Stand goes back to
    // its owner's side as each ends.
    moves.Move(place).Decorator({"spm", "1", "standSpmMark"}).Move(trigger).Decorator({"spm", "2", "standSpmMark"});
    return moves;
  }
  // The fighter orders the bomb (down, down-forward, forward and an
  // attack) and, while a bomb lies, the switch (down, down-back, back and
  // an attack); the common super attack.
  SpmIdSpec order("spm", "1", "standSpm", "6");
  order.extra = {{"standActID", "1"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  SpmIdSpec orderDeco("spm", "1", "4jox_bombDeco");
  SpmIdSpec trigger("spm", "2", "standSpm", "6");
  trigger.extra = {{"standActID", "2"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  SpmIdSpec triggerDeco("spm", "2", "4jox_bombDeco");
  triggerDeco.extra = {{"checkStandby", "true"}};
  moves.Move(order)
      .Decorator(orderDeco)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(trigger)
      .Decorator(triggerDeco)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> BombMotionRows(const std::string& code, const std::string& model) {
  if (code == kBombStandCode) {
    // The bomb leaves the Stand's hand on the fourth frame and lies on the
    // floor ahead; the switch sets it off on the third.
    MotionRowSpec place("PL_ANM_SPA_01", model + "_atk5m");
    place.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kBombSlot).Text2(BombSkillId()));
    place.events.push_back(
        MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("trall").Params({0, 0, 40, 0, 0}));
    MotionRowSpec trigger("PL_ANM_SPA_02", model + "_pose");
    trigger.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("BOM_SWITCH").Mode(1));
    return {place, trigger};
  }
  // The pose the weight's heavy blow puts the fighter in, and its
  // super-attack start's cut-in and loop.
  return {MotionRowSpec("PL_ANM_SPA_01", model + "_pose"), MotionRowSpec("PL_ANM_BAS_SPECIAL_03", model + "_pose"),
          MotionRowSpec("PL_ANM_GHA_01_CIN", model + "_win1"), MotionRowSpec("PL_ANM_GHA_01_LP", model + "_pose")};
}

std::vector<SkillSlotSpec> BombSkillSlots(const std::string& code) {
  if (code == kBombStandCode) return {{kBombSlot, code + "_skill.tgbin", BombSkillId()}, SkillSlotEnd()};
  return {{kHeavySlot, code + "_skill.tgbin", HeavySkillId()}, SkillSlotEnd()};
}

std::vector<GameDataFile> HeavyFiles() {
  // The weight: a sphere where it is set that makes whom it strikes heavy
  // (and, through its owner's answer, the owner too). Phase 2 leaves it
  // lying harmless, phases 0 and 3 put it out; unused, it goes out by
  // itself after a second.
  const std::string id = HeavySkillId();
  XmlElement strike = SkillActionXml(0);
  strike.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "80").Set("HitOffsetZ", "60"));
  strike.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", std::to_string(static_cast<int>(kHeavySkillDamage)))
                 .Set("HitStop", "6")
                 .Set("GuardStop", "4")
                 .Set("hlthId", "5")
                 .Set("hlthArg1", std::to_string(kHeavySkillFrames)));
  strike.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_ACT_CMD_3")
                 .Set("command", "SKILL_EVENT_COMMAND_CHANGE_ACTION")
                 .Set("commandParameter", "1"));
  strike.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "30")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement lie = SkillActionXml(1);
  lie.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
  for (const char* put : {"SKILL_EVENT_TYPE_ACT_CMD_1", "SKILL_EVENT_TYPE_ACT_CMD_4"})
    lie.Add(XmlElement("Event").Set("type", put).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  lie.Add(XmlElement("Event")
              .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
              .Set("arg", "600")
              .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement weight = SkillXml(id);
  weight.Child("Hit").Set("hitPoint", "2").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_HIGH");
  weight.Child("Actions").Set("num", "2").Add(strike).Add(lie);
  SkillFileBuilder skills;
  skills.Add(id, weight.Text());
  return {{"data/skill/" + std::string(kBombFighterCode) + "_skill.tgbin", skills.Build()}};
}

std::vector<GameDataFile> BombFiles() {
  // The bomb stays where the Stand sets it and touches no one; its
  // phase 0 sets it off (the blast: a sphere for a few frames), phase 1
  // puts it out; unused, it goes out by itself after a minute.
  const std::string id = BombSkillId();
  XmlElement lie = SkillActionXml(0);
  lie.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
  lie.Add(XmlElement("Event")
              .Set("type", "SKILL_EVENT_TYPE_ACT_CMD_1")
              .Set("command", "SKILL_EVENT_COMMAND_CHANGE_ACTION")
              .Set("commandParameter", "1"));
  lie.Add(XmlElement("Event").Set("type", "SKILL_EVENT_TYPE_ACT_CMD_2").Set("command", "SKILL_EVENT_COMMAND_KILL"));
  lie.Add(XmlElement("Event")
              .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
              .Set("arg", "1800")
              .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement blast = SkillActionXml(1);
  blast.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "100").Set("HitOffsetZ", "60"));
  blast.Add(XmlElement("SkillAttack")
                .Set("Index", "0")
                .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                .Set("Amount", std::to_string(static_cast<int>(kBombBlastDamage)))
                .Set("HitStop", "6")
                .Set("GuardStop", "4"));
  blast.Add(XmlElement("Event")
                .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                .Set("arg", "8")
                .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement bomb = SkillXml(id);
  bomb.Child("Hit").Set("hitPoint", "2").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_HIGH");
  bomb.Child("Actions").Set("num", "2").Add(lie).Add(blast);
  SkillFileBuilder skills;
  skills.Add(id, bomb.Text());
  return {{"data/skill/" + std::string(kBombStandCode) + "_skill.tgbin", skills.Build()}};
}

class BombModule : public RosterFighterModule {
 public:
  explicit BombModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return BombSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return BombMotionRows(code_, model);
  }
  std::vector<SkillSlotSpec> SkillSlots() const override { return BombSkillSlots(code_); }
  void DressBody(CharacterModelBuilder* body) const override {
    if (code_ != kBombStandCode) return;
    // The Stand's left hand: open, and gripping the switch (each with the
    // twin the mirrored model shows).
    const std::string model = body->Model();
    for (const char* hand : {"lefthand01", "lefthand02"})
      for (const char* form : {"", "_f"})
        body->extraBoxes.push_back({model + "t0 " + hand + form, "l hand", kBombHandColour});
  }
  std::vector<GameDataFile> SkillFiles() const override { return code_ == kBombStandCode ? BombFiles() : HeavyFiles(); }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& BombFighterModule() {
  static const BombModule module(kBombFighterCode);
  return module;
}

const RosterFighterModule& BombStandModule() {
  static const BombModule module(kBombStandCode);
  return module;
}

}  // namespace testsupport
