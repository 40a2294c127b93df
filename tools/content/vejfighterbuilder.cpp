#include "vejfighterbuilder.h"

#include <cstdio>
#include <string>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";

std::string Decimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

MotionEvent Command(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

// A shot that flies on at `velocity` and strikes a fighter it touches,
// ending at the touch or after `frames`.
XmlElement ShotAction(const std::string& velocity, int32_t frames, const std::string& amount,
                      const std::string& radius) {
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(SkillValueXml("Velocity", velocity)).Add(SkillValueXml("Gravity", "0"));
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", radius));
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
  return action;
}

// A skill that strikes once, of the given actions.
std::string StrikingSkill(const std::string& id, const std::vector<XmlElement>& actions) {
  XmlElement root = SkillXml(id);
  root.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
  XmlElement& list = root.Child("Actions");
  list.Set("num", std::to_string(actions.size()));
  for (const XmlElement& a : actions) list.Add(a);
  return root.Text();
}

class MagnetFighter : public RosterFighterModule {
 public:
  std::string Code() const override { return kMagnetFighterCode; }

  // Special move n is action 66 + n. 236 is down, down-forward, forward;
  // 214 down, down-back, back; 623 forward, down, down-forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kMagnetFighterCode);
    // The magnet shot (236 light).
    moves.Move({"spm", "1", "normal", "6"}).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    // The junk (214 light): aimed as it starts, thrown after the delay.
    SpmIdSpec junk("spm", "2", "normal", "6");
    junk.extra = {{"startAnmID", "2"}};
    moves.Move(junk)
        .Decorator({"spm", "2", "3vej_scrapDeco"})
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    // The rising shot (623 medium).
    SpmIdSpec rising("spm", "3", "normal", "6");
    rising.extra = {{"startAnmID", "3"}};
    moves.Move(rising).Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, kMedium, "0", 12);
    // The super attack (236236 heavy) charges the magnet.
    moves.Move({"hha", "1", "normal", "8"})
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    MotionRowSpec shot("PL_ANM_SPA_01", model + "_atk5m");
    shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kMagnetShotSlot));
    shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("r hand"));
    rows.push_back(shot);
    MotionRowSpec junk("PL_ANM_SPA_02", model + "_pose");
    junk.events.push_back(
        Command("SET_SPM04_SKILL_TIMER", 3).Params({kMagnetJunkDelay, kMagnetJunkForward, kMagnetJunkUp, 0, 0}));
    rows.push_back(junk);
    MotionRowSpec rising("PL_ANM_SPA_03", model + "_atk5h");
    rising.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kMagnetRisingSlot));
    rising.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("trall"));
    rows.push_back(rising);
    MotionRowSpec super("PL_ANM_HHA_01", model + "_pose");
    super.events.push_back(Command("MAG_GAUGE_UP", 3).Params({kMagnetSuperCharge, 0, 0, 0, 0}));
    rows.push_back(super);
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kMagnetFighterCode) + "_skill.tgbin";
    std::vector<SkillSlotSpec> slots = {{kMagnetShotSlot, file, kMagnetShotSkill},
                                        {kMagnetRisingSlot, file, kMagnetRisingSkill},
                                        {kMagnetLandingSlot, file, kMagnetLandingSkill}};
    for (int32_t level = 0; level < 3; ++level)
      slots.push_back({kMagnetJunkSlots[level], file, kMagnetJunkSkills[level]});
    slots.push_back(SkillSlotEnd());
    return slots;
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    file.Add(kMagnetShotSkill, StrikingSkill(kMagnetShotSkill, {ShotAction("8", 90, "20", "20")}));
    // The rising shot climbs straight up until it leaves the screen.
    XmlElement climb = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    climb.Add(SkillValueXml("Velocity", "0")).Add(SkillValueXml("Gravity", "-2"));
    climb.Add(XmlElement("Event")
                  .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                  .Set("arg", "60")
                  .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    file.Add(kMagnetRisingSkill, SkillText(kMagnetRisingSkill, {climb}));
    // What lands under it falls where it was spawned and strikes there.
    file.Add(kMagnetLandingSkill, StrikingSkill(kMagnetLandingSkill, {ShotAction("0", 20, "40", "40")}));
    // The junk: heavier and larger by level.
    const char* amounts[3] = {"30", "45", "60"};
    const char* radii[3] = {"16", "22", "30"};
    for (int32_t level = 0; level < 3; ++level)
      file.Add(kMagnetJunkSkills[level],
               StrikingSkill(kMagnetJunkSkills[level], {ShotAction("9", 40, amounts[level], radii[level])}));
    return {{"data/skill/" + std::string(kMagnetFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("magForceIncStep", Decimal(kMagnetIncStep));
    constants->Add("magForceDecStep", Decimal(kMagnetDecStep));
    constants->Add("magAreaRadius", Decimal(kMagnetAreaRadius));
    constants->Add("magMaxLvKeepFrame", Decimal(kMagnetKeepFrames));
    const char* strap[3] = {"strapBindFrame_Lv1", "strapBindFrame_Lv2", "strapBindFrame_Lv3"};
    const char* rate[3] = {"hhaDamageRate_Lv1", "hhaDamageRate_Lv2", "hhaDamageRate_Lv3"};
    const float rates[3] = {1.0f, 1.2f, 1.5f};
    for (int32_t level = 0; level < 3; ++level) {
      constants->Add(strap[level], std::to_string(kMagnetStrapFrames[level]));
      constants->Add(rate[level], Decimal(rates[level]));
    }
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // From afar it shoots the magnet while the level is low and throws junk
    // once it is up, never while a piece is still on its way.
    actions->push_back({{"uid", "Magnet"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "Junk"}, {"id", "SPM_02"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_BELOW_MAGLEVEL_2"},
                     {"Rate", "4"},
                     {"Act1", "Magnet"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_OVER_MAGLEVEL_2"},
                     {"Rate", "4"},
                     {"Act1", "Junk"}});
  }
};

}  // namespace

const RosterFighterModule& MagnetFighterModule() {
  static const MagnetFighter module;
  return module;
}

}  // namespace testsupport
