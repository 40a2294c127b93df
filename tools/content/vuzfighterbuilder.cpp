#include "vuzfighterbuilder.h"

#include "motioneventbuilder.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

constexpr const char* kVuzLight = "512";
constexpr const char* kVuzMedium = "1024";
constexpr const char* kVuzHeavy = "2048";

SpmIdSpec VuzMove(const std::string& number, const std::string& type,
                  std::vector<std::pair<std::string, std::string>> extra, const std::string& kind = "spm",
                  const std::string& priority = "6") {
  SpmIdSpec spec(kind, number, type, priority);
  spec.extra = std::move(extra);
  return spec;
}

SpmIdSpec VuzDecorator(const std::string& number, const std::string& type,
                       std::vector<std::pair<std::string, std::string>> extra = {}) {
  SpmIdSpec spec("spm", number, type);
  spec.extra = std::move(extra);
  return spec;
}

MotionEventSpec VuzCommand(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

// A bullet: it hangs where the fighter places it; the fire (command phase
// 0) sends it on along its launch direction, striking a fighter it touches
// with a light blow; phase 1 makes it vanish.
XmlElement HangingBullet() {
  XmlElement hang = SkillActionXml(0);
  hang.Add(SkillValueXml("Gravity", "0"));
  hang.Add(XmlElement("Event")
               .Set("type", "SKILL_EVENT_TYPE_ACT_CMD_1")
               .Set("command", "SKILL_EVENT_COMMAND_CHANGE_ACTION")
               .Set("commandParameter", "1"));
  hang.Add(XmlElement("Event").Set("type", "SKILL_EVENT_TYPE_ACT_CMD_2").Set("command", "SKILL_EVENT_COMMAND_KILL"));
  return hang;
}

XmlElement FlyingBullet() {
  XmlElement action = SkillActionXml(1, "SKILL_ACTION_TYPE_ARROW");
  action.Add(SkillValueXml("Velocity", "14")).Add(SkillValueXml("Gravity", "0"));
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "14"));
  action.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", "15")
                 .Set("GuardDamage", "4")
                 .Set("HitStop", "4")
                 .Set("GuardStop", "2")
                 .Set("dmgLookId", "1")
                 .Set("Place", "Middle"));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    action.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  action.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "40")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  return action;
}

class VuzFighter : public RosterFighterModule {
 public:
  std::string Code() const override { return kVuzFighterCode; }

  // Special move n is action 66 + n. Commands: 236 is down, down-forward,
  // forward; 214 down, down-back, back; 28 down, up; 623 forward, down,
  // down-forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kVuzFighterCode);
    // The bullets' fire (action 67), started by the fighter once the
    // charge (236 light, light held) has set them out and light is let go.
    moves.Move(VuzMove("1", "3vuz_spm01", {{"startAnmID", "1"}}))
        .Decorator(VuzDecorator("1", "3vuz_triggerKey",
                                {{"key", VuzTriggerKey()},
                                 {"pattern", "236"},
                                 {"trigger", "1"},
                                 {"enableFrame", "12"},
                                 {"holdFrame", std::to_string(kVuzChargeFrames)}}))
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kVuzLight, "0", 12);
    // The take-off into flight (214 light), on foot only.
    moves.Move(VuzMove("2", "normal", {{"startAnmID", "2"}, {"ignoreEndPosType", "true"}}))
        .Decorator(VuzDecorator("2", "3vuz_modeExecutability", {{"execType", "2"}}))
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kVuzLight, "0", 12);
    // The style-off (action 69, 214 medium), in flight only; an empty
    // gauge forces it.
    moves.Move(VuzMove("3", "3vuz_styleOff", {{"startAnmID", "3"}}))
        .Decorator(VuzDecorator("3", "3vuz_modeExecutability", {{"execType", "1"}}))
        .Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, kVuzMedium, "0", 12);
    // The hover (28 light, up held), in the air on foot.
    moves.Move(VuzMove("4", "3vuz_hover", {{"startAnmID", "4"}, {"ignoreEndPosType", "true"}}))
        .Decorator(VuzDecorator("4", "3vuz_modeExecutability", {{"execType", "2"}}))
        .Command({"spm", "4"}, {{2, 0}, {8, 0}}, kVuzLight, "0", 12);
    // The high jump (28 medium).
    moves
        .Move(VuzMove("5", "3vuz_highJump",
                      {{"frontAnmID", "5"}, {"backAnmID", "5"}, {"upAnmID", "5"}, {"prepareCnt", "3"}}))
        .Decorator(VuzDecorator("5", "3vuz_modeExecutability", {{"execType", "2"}}))
        .Command({"spm", "5"}, {{2, 0}, {8, 0}}, kVuzMedium, "0", 12);
    // The flying dash (623 heavy), in flight only.
    moves.Move(VuzMove("6", "3vuz_flyingStepDash", {{"startAnmID", "6"}, {"loopAnmID", "6"}, {"endAnmID", "6"}}))
        .Decorator(VuzDecorator("6", "3vuz_modeExecutability", {{"execType", "1"}}))
        .Command({"spm", "6"}, {{6, 0}, {2, 0}, {3, 0}}, kVuzHeavy, "0", 12);
    // The computer's bullets (its rows start it by id).
    moves.Move(VuzMove("7", "3vuz_spm01_cpu", {{"startAnmID", "7"}}));
    moves.Move(VuzMove("1", "normal", {{"startAnmID", "HA_1"}}, "hha", "8"))
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kVuzHeavy, "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    // The flight: floating (a loop), turning, along the axis toward and
    // away, rising and sinking.
    const std::pair<const char*, const char*> flight[] = {
        {"PL_ANM_SPA_35", "stand"}, {"PL_ANM_SPA_36", "stand1"}, {"PL_ANM_SPA_37", "walkf"},
        {"PL_ANM_SPA_38", "walkb"}, {"PL_ANM_SPA_39", "jump"},   {"PL_ANM_SPA_40", "fall"},
    };
    for (const auto& [anmId, motion] : flight) {
      MotionRowSpec row(anmId, model + "_" + motion);
      row.loopForever = std::string(anmId) == "PL_ANM_SPA_35" ? 1 : 0;
      rows.push_back(row);
    }
    // The fire: the bullets leave on the second frame.
    MotionRowSpec fire("PL_ANM_SPA_01", model + "_pose");
    fire.events.push_back(VuzCommand("BULLET_FIRE", 2));
    rows.push_back(fire);
    // The take-off: the flight's speeds, a leap, the flight from the sixth
    // frame on.
    MotionRowSpec takeOff("PL_ANM_SPA_02", model + "_jump");
    takeOff.events.push_back(
        MotionEvent("ME_GENERIC_TIMING", 0)
            .Text("FLYING_PARAM")
            .Params({kVuzFlyingParam[0], kVuzFlyingParam[1], kVuzFlyingParam[2], kVuzFlyingParam[3], 0}));
    takeOff.events.push_back(MotionEvent("ME_JUMPVEL_SET", 1).Params({18, 0, 0, 0, 0}));
    takeOff.events.push_back(VuzCommand("FLYING_START", 6));
    rows.push_back(takeOff);
    // The style-off: the flight ends as the fighter folds up.
    MotionRowSpec styleOff("PL_ANM_SPA_03", model + "_crouch1");
    styleOff.events.push_back(VuzCommand("FLYING_END", 2));
    rows.push_back(styleOff);
    // The hover and the high jump.
    MotionRowSpec hover("PL_ANM_SPA_04", model + "_fall");
    hover.events.push_back(MotionEvent("ME_GRAVITY_RESET", 0));
    rows.push_back(hover);
    MotionRowSpec highJump("PL_ANM_SPA_05", model + "_jump");
    highJump.events.push_back(MotionEvent("ME_JUMPVEL_SET", 1).Params({30, 0, 0, 0, 0}));
    rows.push_back(highJump);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_06", model + "_stepf"));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_07", model + "_pose"));
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kVuzFighterCode) + "_skill.tgbin";
    return {{kVuzBulletSlot, file, kVuzBulletSkill}, SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    XmlElement bullet = SkillXml(kVuzBulletSkill);
    bullet.Child("Actions").Set("num", "2").Add(HangingBullet()).Add(FlyingBullet());
    file.Add(kVuzBulletSkill, bullet.Text());
    return {{"data/skill/" + std::string(kVuzFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    // The gauge drains a quarter per logic frame in flight (400 frames from
    // full) and refills half a point per frame while crouching on foot.
    constants->Add("flyingGaugeIncStep", "0.5")
        .Add("flyingGaugeDecStep", "-0.25")
        .Add("gravityRate_LeverDown", "0.4")
        .Add("gravityRate_LeverNeutral", "1.0")
        .Add("spm01BaseZ_Standing", "0")
        .Add("spm01BaseZ_Crouching", "-60")
        .Add("spm01InterpFrame", "8")
        .Add("hoverLimit", "40")
        .Add("flyingPushLandZ", "1")
        .Add("styleAuraScale", "1.0");
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // From afar it sets its bullets out and fires them.
    actions->push_back({{"uid", "Bullets"}, {"id", "SPM_07"}, {"keepTime", "6"}});
    rows->push_back({{"rid", "12"}, {"Position", "FAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "3"}, {"Act1", "Bullets"}});
  }
};

}  // namespace

std::string VuzTriggerKey() { return SkillIdWithHash("3VUZ_TRIGGER_", kVuzTriggerKeyHash); }

const RosterFighterModule& VuzFighterModule() {
  static const VuzFighter module;
  return module;
}

}  // namespace testsupport
