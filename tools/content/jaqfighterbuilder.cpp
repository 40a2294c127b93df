#include "jaqfighterbuilder.h"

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

std::string JaqText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

std::string Spa(int32_t n) {
  char text[24];
  std::snprintf(text, sizeof text, "PL_ANM_SPA_%02d", static_cast<int>(n));
  return text;
}

std::string HeldSkillId() { return SkillIdWithHash("5XOJ_HOLD_", kJaqHeldSkillHash); }

// The held projectile: a slow shot that strikes the fighter it touches and
// ends a while after it flies off.
std::string HeldSkill() {
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(SkillValueXml("Velocity", JaqText(kJaqHeldVelocity))).Add(SkillValueXml("Gravity", "0"));
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "24"));
  action.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", "40")
                 .Set("GuardDamage", "5")
                 .Set("HitStop", "4")
                 .Set("GuardStop", "2")
                 .Set("dmgLookId", "1")
                 .Set("Place", "Middle"));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    action.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  action.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "60")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement root = SkillXml(HeldSkillId());
  root.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
  XmlElement& list = root.Child("Actions");
  list.Set("num", "1");
  list.Add(action);
  return root.Text();
}

SpmIdSpec StandMove(int32_t number, const char* kind, int32_t start, int32_t loop, int32_t end) {
  SpmIdSpec move("spm", std::to_string(number), kind, "6");
  move.extra = {
      {"startAnmID", std::to_string(start)}, {"loopAnmID", std::to_string(loop)}, {"endAnmID", std::to_string(end)}};
  return move;
}

SpmDataBuilder JaqSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kJaqStandCode) {
    SpmIdSpec mash = StandMove(2, "5xoj_hittingVariableLoop", 4, 5, 6);
    mash.extra.push_back({"minLpCnt", "1"});
    mash.extra.push_back({"maxLpCnt", "3"});
    mash.extra.push_back({"levelHittingCntPerSec", "4"});
    SpmIdSpec super("hha", "1", "5xoj_hha", "8");
    super.extra = {{"startAnmID", "10"}, {"loopAnmID", "11"}, {"endAnmID", "12"},
                   {"minLpCnt", "1"},    {"maxLpCnt", "4"},   {"levelHittingCntPerSec", "4"}};
    // The three moves its owner orders are marked as the Stand's special
    // moves: the Stand goes back to its owner's side as each ends.
    const std::string hold = std::to_string(kJaqHoldSpm);
    moves.Move(StandMove(1, "5xoj_nmm01", 1, 2, 3))
        .Decorator({"spm", "1", "standSpmMark"})
        .Move(mash)
        .Decorator({"spm", "2", "standSpmMark"})
        .Move(StandMove(kJaqHoldSpm, "5xoj_spm03", kJaqHoldStartAnm, kJaqHoldLoopAnm, kJaqHoldEndAnm))
        .Decorator({"spm", hold, "standSpmMark"})
        .Move(super);
    return moves;
  }
  // The fighter orders its Stand's three moves by their numbers and is free
  // again while they run.
  const std::vector<std::pair<int32_t, std::vector<SpmKeySpec>>> orders = {
      {1, {{2, 0}, {1, 0}, {4, 0}}}, {2, {{6, 0}, {2, 0}, {3, 0}}}, {kJaqHoldSpm, {{2, 0}, {3, 0}, {6, 0}}}};
  for (const auto& [number, keys] : orders) {
    const std::string id = std::to_string(number);
    SpmIdSpec order("spm", id, "standSpm", "6");
    order.extra = {{"standActID", id}, {"startAnmID", id}, {"waitEndStandSPM", "false"}};
    moves.Move(order).Command({"spm", id}, keys, kLight, "0", 12);
  }
  moves.Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kMedium, "0", 20);
  return moves;
}

std::vector<MotionRowSpec> JaqMotionRows(const std::string& code, const std::string& model) {
  std::vector<MotionRowSpec> rows;
  if (code == kJaqStandCode) {
    // Ground blow, mashing blows, the hold and the super attack: starts,
    // loops that strike, ends.
    for (int32_t start : {1, 4, 10}) {
      rows.push_back(MotionRowSpec(Spa(start), model + "_atk5l"));
      rows.push_back(SyntheticBlowRow(Spa(start + 1), model, "atk5m", 2, "stand"));
      MotionRowSpec end(Spa(start + 2), model + "_atk5l");
      if (start + 2 == kJaqSuperEndAnm)
        end.events.push_back(MotionEvent("ME_CANCEL_OP_ADD", kJaqDivertWindowFrame).Mode(kJaqDivertWindow));
      rows.push_back(end);
    }
    // The hold's start launches the projectile into the Stand's hand.
    MotionRowSpec hold(Spa(kJaqHoldStartAnm), model + "_atk5m");
    hold.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", kJaqLaunchFrame).Text(kJaqHeldSlot));
    hold.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kJaqLaunchFrame).Text("r hand"));
    rows.push_back(hold);
    rows.push_back(MotionRowSpec(Spa(kJaqHoldLoopAnm), model + "_jump"));
    rows.push_back(MotionRowSpec(Spa(kJaqHoldEndAnm), model + "_atk5l"));
    rows.push_back(SyntheticBlowRow("PL_ANM_HHA_02", model, "atk5h", 2, "stand"));
    return rows;
  }
  // The fighter's order poses and the ends it plays with its Stand.
  for (int32_t n : {1, 2, 3}) rows.push_back(MotionRowSpec(Spa(n), model + "_pose"));
  for (int32_t n : {6, 9, 12}) rows.push_back(MotionRowSpec(Spa(n), model + "_atk5l"));
  rows.push_back(MotionRowSpec("PL_ANM_HHA_02", model + "_atk5l"));
  return rows;
}

class JaqModule : public RosterFighterModule {
 public:
  explicit JaqModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return JaqSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return JaqMotionRows(code_, model); }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    if (code_ != kJaqStandCode) return {};
    return {{kJaqHeldSlot, code_ + "_skill.tgbin", HeldSkillId()}, SkillSlotEnd()};
  }
  std::vector<GameDataFile> SkillFiles() const override {
    if (code_ != kJaqStandCode) return {};
    SkillFileBuilder file;
    file.Add(HeldSkillId(), HeldSkill());
    return {{"data/skill/" + code_ + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    if (code_ != kJaqFighterCode) return;
    constants->Add("MULTIPLY_SKILL_SPEED", JaqText(kJaqSkillSpeed))
        .Add("SPA_03_HOLD_LIMIT", JaqText(kJaqHoldLimit))
        .Add("SPA_03_ACTIVE", JaqText(kJaqActive))
        .Add("SPA_03_REFLECT_ACTIVE", JaqText(kJaqReflectActive));
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    if (code_ != kJaqFighterCode) return {};
    // The shared motion file its battle loading entry adds: one still pose
    // of its own.
    const CharacterModelBuilder body(fighter.Model());
    return {{kJaqSharedMotionFile, body.MotionFile({{fighter.Model() + "_shared", 3000}})}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    if (code_ != kJaqFighterCode) return;
    // From afar it holds a projectile out.
    actions->push_back({{"uid", "JaqHold"}, {"id", "SPM_03"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_EN_DIST_OVER_250"},
                     {"Rate", "3"},
                     {"Act1", "JaqHold"}});
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& JaqFighterModule() {
  static const JaqModule module(kJaqFighterCode);
  return module;
}

const RosterFighterModule& JaqStandModule() {
  static const JaqModule module(kJaqStandCode);
  return module;
}

}  // namespace testsupport
