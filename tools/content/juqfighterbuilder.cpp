#include "juqfighterbuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "charactermodelbuilder.h"
#include "cpudatabuilder.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace juqdata {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";

std::string ShotSkillId() { return SkillIdWithHash("3JUQ_SHOT_", kJuqShotHash); }
std::string SteeredSkillId() { return SkillIdWithHash("3JUQ_STEER_", kJuqSteeredHash); }
std::string HidingSkillId() { return SkillIdWithHash("3JUQ_HIDING_", kJuqHidingHash); }
std::string PartnerSkillId() { return kJuqPartnerSkill; }

// A shot that flies on and strikes a fighter it touches.
std::string ShotSkill(const std::string& id, const std::string& velocity,
                      const std::string& actor = "SKILL_ACTION_TYPE_ARROW") {
  XmlElement action = SkillActionXml(0, actor);
  action.Add(SkillValueXml("Velocity", velocity)).Add(SkillValueXml("Gravity", "0"));
  action.Add(SkillValueXml("Inductivity", "0.2"));
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "20"));
  action.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", "25")
                 .Set("GuardDamage", "5")
                 .Set("HitStop", "4")
                 .Set("GuardStop", "2")
                 .Set("dmgLookId", "1")
                 .Set("Place", "Middle"));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    action.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  action.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "90")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement root = SkillXml(id);
  root.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
  XmlElement& list = root.Child("Actions");
  list.Set("num", "1");
  list.Add(action);
  return root.Text();
}

class JuqFighter : public RosterFighterModule {
 public:
  std::string Code() const override { return kJuqFighterCode; }

  // Special move n is action 66 + n. 236 is down, down-forward, forward;
  // 214 down, down-back, back; 623 forward, down, down-forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kJuqFighterCode);
    // The button-steered shot (236 light).
    SpmIdSpec shot("spm", "1", "3juq_spm01", "6");
    shot.extra = {{"startAnmID", "1"}};
    moves.Move(shot).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    // The direction-steered shot (214 light).
    SpmIdSpec steered("spm", "2", "3juq_spm02", "6");
    steered.extra = {{"startAnmID", "2"},
                     {"moveRate", "1.0"},
                     {"moveCountDefault", std::to_string(kJuqMoveCountDefault)},
                     {"moveCountPowerUp", std::to_string(kJuqMoveCountPowerUp)}};
    moves.Move(steered).Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    // The power-up (214 heavy) and a blow that ends it (623 medium).
    SpmIdSpec power("spm", "3", "3juq_style", "6");
    power.extra = {{"startAnmID", "3"}};
    moves.Move(power).Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, kHeavy, "0", 12);
    SpmIdSpec blow("spm", "4", "normal", "6");
    blow.extra = {{"startAnmID", "4"}};
    moves.Move(blow)
        .Decorator({"spm", "4", "3juq_power"})
        .Command({"spm", "4"}, {{6, 0}, {2, 0}, {3, 0}}, kMedium, "0", 12);
    // The partner's hiding object set out (236 medium) while none is out;
    // from then on down and heavy calls the partner out of it.
    SpmIdSpec hiding("spm", "5", "3juq_spm03", "6");
    hiding.extra = {{"startAnmID", "5"}};
    SpmIdSpec call("spm", "5", "triggerKey");
    call.extra = {{"key", "VarnoLek"}, {"pattern", "2"}, {"trigger", "3"}, {"enableFrame", "12"}};
    moves.Move(hiding).Decorator(call).Command({"spm", "5"}, {{2, 0}, {3, 0}, {6, 0}}, kMedium, "0", 12);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    MotionRowSpec shot("PL_ANM_SPA_01", model + "_atk5m");
    shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kJuqShotSlot));
    shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("r hand"));
    rows.push_back(shot);
    MotionRowSpec steered("PL_ANM_SPA_02", model + "_atk5h");
    steered.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kJuqSteeredSlot));
    steered.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("r hand"));
    rows.push_back(steered);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_03", model + "_pose"));
    // The slow damage reaction, which hides the second smoking point.
    rows.push_back(MotionRowSpec("PL_ANM_DMG_SLOW", model + "_hitlight"));
    rows.push_back(SyntheticBlowRow("PL_ANM_SPA_04", model, "atk5h", 2, "stand"));
    MotionRowSpec hiding("PL_ANM_SPA_05", model + "_pose");
    hiding.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kJuqHidingSlot));
    hiding.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("trall"));
    rows.push_back(hiding);
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kJuqFighterCode) + "_skill.tgbin";
    return {{kJuqShotSlot, file, ShotSkillId()},
            {kJuqSteeredSlot, file, SteeredSkillId()},
            {kJuqHidingSlot, file, HidingSkillId()},
            {kJuqPartnerSlot, file, PartnerSkillId()},
            SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    // The button-steered shot homes late, as its move steers it.
    file.Add(ShotSkillId(), ShotSkill(ShotSkillId(), "9", "SKILL_ACTION_TYPE_ARROW_AFTER_HOMING"));
    file.Add(SteeredSkillId(), ShotSkill(SteeredSkillId(), "6"));
    // The hiding object stays where it is set out until the partner leaves
    // it or the round ends it.
    file.Add(HidingSkillId(), SkillText(HidingSkillId(), {SkillActionXml(0)}));
    file.Add(PartnerSkillId(), ShotSkill(PartnerSkillId(), "8"));
    return {{"data/skill/" + std::string(kJuqFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("vsWmnHH", "1.1");
    constants->Add("vsWmnATK", "1.1");
    constants->Add("tbc1ofs", "4.0");
    constants->Add("tbc2ofs", "4.0");
  }

  // The two smoking points on the back and the trail point low on the body.
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->Model();
    body->props.push_back({model + "t0 w3juq01t0 tbc01", "spine1", "w3juq01t0 tbc01", {-6, 10, 14}, true});
    body->props.push_back({model + "t0 w3juq01t0 tbc02", "spine1", "w3juq01t0 tbc02", {6, 10, 14}, true});
    body->props.push_back({model + "t0 w3juq01t0 trall", "trall", "", {0, 0, 0}, true});
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    const std::string path = std::string("data/spc/") + kJuqPartPart + "bod1_f.tgbin";
    const std::string clump = std::string(kJuqPartPart) + "bod1";
    return {{path, CharacterModelBuilder::PartFile(path, {clump, clump + "_f"})}};
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    return {{"spc", std::string(kJuqPartPart) + "bod1_f"}};
  }

  // The computer's partner jumps only at an opponent near its hiding object.
  void AddCpuParams(CpuAttributes* params) const override { params->push_back({"JUQ_J_TYPE", "ALWAYS_NEAR"}); }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // From afar it shoots, powered up first when it is not.
    actions->push_back({{"uid", "Shot"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "Power"}, {"id", "SPM_03"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_BULLET_NOTSTRENGTH"},
                     {"Rate", "2"},
                     {"Act1", "Power"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_EN_DIST_OVER_250"},
                     {"Rate", "4"},
                     {"Act1", "Shot"}});
  }
};

}  // namespace juqdata

const RosterFighterModule& JuqFighterModule() {
  static const juqdata::JuqFighter module;
  return module;
}

}  // namespace testsupport
