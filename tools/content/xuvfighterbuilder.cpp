#include "xuvfighterbuilder.h"

#include "motioneventbuilder.h"
#include "skilldefinitionbuilder.h"
#include "skillmodelbuilder.h"
#include "syntheticfighterbuilder.h"
#include "zodbuilder.h"

namespace testsupport {

namespace {

// The trigger masks of the light, medium and heavy buttons.
constexpr const char* kXuvLight = "512";
constexpr const char* kXuvMedium = "1024";
constexpr const char* kXuvHeavy = "2048";

SpmIdSpec Move(const std::string& number, const std::string& start) {
  SpmIdSpec spec("spm", number, "normal", "6");
  spec.extra = {{"startAnmID", start}};
  return spec;
}

SpmIdSpec Decorator(const std::string& number, const std::string& type,
                    std::vector<std::pair<std::string, std::string>> extra = {}) {
  SpmIdSpec spec("spm", number, type);
  spec.extra = std::move(extra);
  return spec;
}

MotionEventSpec XuvCommand(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

// A unit order: unit, delay, the skill slot, pitch and yaw, offset
// "forward up side".
MotionEventSpec Order(const std::string& command, int32_t frame, int32_t unit, int32_t delay, const std::string& slot,
                      const std::string& offset = "0 0 0") {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(command).Text2(slot).Text3(offset).Params({unit, delay, 0, 0, 0});
}

// A unit: its model standing where the controller puts it, for as long as
// the fighter keeps it.
std::string UnitSkill(const std::string& id, const std::string& model) {
  XmlElement skill = SkillXml(id);
  XmlElement action = SkillActionXml(0);
  action.Add(XmlElement("Animation").Set("chunk", model + "_idle").Set("Loop", "true"));
  skill.Child("Files").Set("num", "1").Add(XmlElement("File").Set("path", "data/skill/" + model + ".tgbin"));
  skill.Child("Actions").Set("num", "1").Add(action);
  return skill.Text();
}

// An attack that flies on at `velocity` from where the unit stood and
// strikes a fighter it touches, ending at the touch or after `frames`.
std::string AttackSkill(const std::string& id, const std::string& model, const std::string& velocity, int32_t frames,
                        const std::string& amount) {
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(XmlElement("Animation").Set("chunk", model + "_idle").Set("Loop", "true"));
  action.Add(SkillValueXml("Velocity", velocity)).Add(SkillValueXml("Gravity", "0"));
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "20"));
  action.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", amount)
                 .Set("GuardDamage", "5")
                 .Set("HitStop", "4")
                 .Set("GuardStop", "2")
                 .Set("dmgLookId", "1")
                 .Set("Place", "Middle"));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    action.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  action.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", std::to_string(frames))
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement skill = SkillXml(id);
  skill.Child("Files").Set("num", "1").Add(XmlElement("File").Set("path", "data/skill/" + model + ".tgbin"));
  skill.Child("Actions").Set("num", "1").Add(action);
  return skill.Text();
}

struct UnitLook {
  const char* model;
  float hx, hy, hz;
  uint8_t rgba[4];
};
// Soldiers: sand (the fighter itself wears olive), man-high and thin;
// tanks: long, low and dark green; helicopters: grey.
const UnitLook kLooks[3] = {
    {kXuvSoldierModel, 4, 4, 14, {200, 170, 100, 255}},
    {kXuvTankModel, 22, 14, 10, {40, 70, 40, 255}},
    {kXuvHeliModel, 18, 6, 6, {140, 140, 150, 255}},
};

class XuvFighter : public RosterFighterModule {
 public:
  std::string Code() const override { return kXuvFighterCode; }

  // Special move n is action 66 + n. 236 is down, down-forward, forward;
  // 214 down, down-back, back; 623 forward, down, down-forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kXuvFighterCode);
    // The soldiers' charge (236 light), army mode only.
    moves.Move(Move("1", "1"))
        .Decorator(Decorator("1", "Dddd01", {{"execType", "1"}}))
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kXuvLight, "0", 12);
    // The wait order (214 light): heli-tank mode, not while it holds.
    moves.Move(Move("2", "2"))
        .Decorator(Decorator("2", "Dddd01", {{"execType", "2"}, {"orderType", "2"}}))
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kXuvLight, "0", 12);
    // Fire at will (236 medium): only while the wait order holds.
    moves.Move(Move("3", "3"))
        .Decorator(Decorator("3", "Dddd01", {{"execType", "2"}, {"orderType", "3"}}))
        .Command({"spm", "3"}, {{2, 0}, {3, 0}, {6, 0}}, kXuvMedium, "0", 12);
    // The tanks' volley (214 heavy), which the stand-rush switch may cancel.
    moves.Move(Move("4", "4"))
        .Decorator(Decorator("4", "Dddd02"))
        .Command({"spm", "4"}, {{2, 0}, {1, 0}, {4, 0}}, kXuvHeavy, "0", 12);
    // The second charge (623 light): at most two charges out.
    moves.Move(Move("5", "5"))
        .Decorator(Decorator("5", "Dddd03",
                             {{"skillIdName", kXuvChargeSkill}, {"skillLimitNum", "2"}, {"skillLimitAction", "1"}}))
        .Command({"spm", "5"}, {{6, 0}, {2, 0}, {3, 0}}, kXuvLight, "0", 12);
    // The recall (623 medium): the attacking units come back at once.
    moves.Move(Move("6", "6"))
        .Decorator(Decorator("6", "Dddd_StandAttackReset"))
        .Command({"spm", "6"}, {{6, 0}, {2, 0}, {3, 0}}, kXuvMedium, "0", 12);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    // The charge: the first squad runs at the opponent; any held units
    // attack too.
    MotionRowSpec charge("PL_ANM_SPA_01", model + "_pose");
    charge.events.push_back(XuvCommand("ORDER_ATTACK", 1));
    charge.events.push_back(Order("ARMY_SET_ANM", 2, -1, 0, kXuvChargeSlot, "10 20 0"));
    charge.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4).Text("ARMY_LIVE_CHECK").Params({-1, 12, 0, 0, 1}));
    rows.push_back(charge);
    // The wait order: the vehicles hold and the first tank fires from there.
    MotionRowSpec wait("PL_ANM_SPA_02", model + "_pose");
    wait.events.push_back(XuvCommand("ORDER_WAIT", 1));
    wait.events.push_back(Order("TANK_SET_ANM", 2, 0, 10, kXuvShellSlot, "30 10 0"));
    rows.push_back(wait);
    MotionRowSpec attack("PL_ANM_SPA_03", model + "_win1");
    attack.events.push_back(Order("HELI_SKILL", 1, -1, 0, kXuvShellSlot, "20 20 0"));
    attack.events.push_back(XuvCommand("ORDER_ATTACK", 3));
    rows.push_back(attack);
    MotionRowSpec volley("PL_ANM_SPA_04", model + "_pose");
    // From its tenth frame the stand-rush switch may cut in.
    volley.events.push_back(MotionEvent("ME_CANCEL_OP_ADD", kXuvRushWindowFrame).Mode(kXuvStandRushCancelClass));
    for (int32_t tank = 0; tank < 3; ++tank)
      volley.events.push_back(Order("TANK_SKILL", 2, tank, 2 * tank, kXuvShellSlot, "30 10 0"));
    rows.push_back(volley);
    MotionRowSpec second("PL_ANM_SPA_05", model + "_pose");
    second.events.push_back(Order("ARMY_SET_ANM", 2, 6, 0, kXuvChargeSlot, "10 20 0"));
    rows.push_back(second);
    MotionRowSpec recall("PL_ANM_SPA_06", model + "_pose");
    recall.events.push_back(XuvCommand("ZIW_DISP_ON", 1));
    rows.push_back(recall);
    // The style switch and the heli-tank blows (the wait order's too).
    rows.push_back(MotionRowSpec("PL_ANM_STY_S_IN", model + "_pose"));
    rows.push_back(SyntheticBlowRow("PL_ANM_ATK_S_5H", model, "atk5h", 2, "stand"));
    rows.push_back(SyntheticBlowRow("PL_ANM_ATK_S_2H", model, "atk5h", 2, "stand"));
    rows.push_back(SyntheticBlowRow("PL_ANM_ATK_S_8H", model, "atk5h", 2, "stand"));
    MotionRowSpec held("PL_ANM_BAS_SPECIAL_01", model + "_pose");
    held.events.push_back(Order("TANK_SKILL", 2, -1, 0, kXuvShellSlot, "30 10 0"));
    rows.push_back(held);
    rows.push_back(MotionRowSpec("PL_ANM_BAS_SPECIAL_02", model + "_pose"));
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kXuvFighterCode) + "_skill.tgbin";
    return {{kXuvSoldierSlot, file, kXuvSoldierSkill}, {kXuvTankSlot, file, kXuvTankSkill},
            {kXuvHeliSlot, file, kXuvHeliSkill},       {kXuvChargeSlot, file, kXuvChargeSkill},
            {kXuvShellSlot, file, kXuvShellSkill},     SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    file.Add(kXuvSoldierSkill, UnitSkill(kXuvSoldierSkill, kXuvSoldierModel));
    file.Add(kXuvTankSkill, UnitSkill(kXuvTankSkill, kXuvTankModel));
    file.Add(kXuvHeliSkill, UnitSkill(kXuvHeliSkill, kXuvHeliModel));
    file.Add(kXuvChargeSkill, AttackSkill(kXuvChargeSkill, kXuvSoldierModel, "8", 24, "15"));
    file.Add(kXuvShellSkill, AttackSkill(kXuvShellSkill, kXuvHeliModel, "14", 20, "25"));
    std::vector<GameDataFile> files = {{"data/skill/" + std::string(kXuvFighterCode) + "_skill.tgbin", file.Build()}};
    for (const UnitLook& look : kLooks) {
      SkillModelBuilder model(look.model);
      model.modelBlock = ZodColourBox(look.hx, look.hy, look.hz, look.rgba);
      files.push_back({model.Path(), model.File({{std::string(look.model) + "_idle", 3000, true}})});
    }
    return files;
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("standRushGauge", kXuvStandRushGauge);
    constants->Add("standRushReserveTimeCount", "3");
  }

  // The helicopter coordinates on the back of the body; the body is drawn
  // from the outside only, so that a mirrored draw must mirror its culling.
  void DressBody(CharacterModelBuilder* body) const override {
    body->oneSided = true;
    body->props.push_back({"4ziw01heli1t0", "spine1", "4ziw01heli1t0 body", {-10, 20, 20}});
    body->props.push_back({"4ziw01heli2t0", "spine1", "4ziw01heli2t0 body", {-10, -20, 20}});
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    std::vector<GameDataFile> files;
    // The six part models and the helicopters' two extra parts.
    for (int32_t n = 1; n <= 6; ++n) {
      const std::string part = "4ziw0" + std::to_string(n);
      const std::string path = "data/spc/" + part + "bod1_f.tgbin";
      files.push_back({path, CharacterModelBuilder::PartFile(path, {part + "bod1", part + "bod1_f"})});
    }
    for (const char* name : {"4ziw01acc2", "4ziw01acc3"}) {
      const std::string path = std::string("data/spc/") + name + ".tgbin";
      files.push_back({path, CharacterModelBuilder::PartFile(path, {name, std::string(name) + "_f"})});
    }
    return files;
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    return {{"skill", kXuvSoldierModel}, {"skill", kXuvTankModel}, {"skill", kXuvHeliModel}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // From afar the army charges; in heli-tank mode the tanks fire.
    actions->push_back({{"uid", "Charge"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "Volley"}, {"id", "SPM_04"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "M_ARMY"},
                     {"Rate", "3"},
                     {"Act1", "Charge"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "M_HELI_TANK"},
                     {"Rate", "3"},
                     {"Act1", "Volley"}});
  }
};

}  // namespace

const RosterFighterModule& XuvFighterModule() {
  static const XuvFighter module;
  return module;
}

}  // namespace testsupport
