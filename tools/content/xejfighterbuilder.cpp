#include "xejfighterbuilder.h"

#include <cstdio>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

// The Stand's shot window (its cancel bit).
constexpr int32_t kShotWindow = 0x1000;
constexpr uint32_t kDistortedColour = 0x7A2A9AFFu;
const char* const kStandAnms[3] = {"PL_ANM_SPA_01", "PL_ANM_SPA_02", "PL_ANM_SPA_03"};

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

SpmDataBuilder XejSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kXejStandCode) {
    // The shot without input from the right hand, the shot by forward and
    // an attack after the delay, and the throw once its blow has touched.
    const std::vector<std::pair<std::string, std::string>> shots[3] = {
        {{"shootType", "2"}, {"bLeftHand", "false"}},
        {{"shootType", "1"}, {"inputDelayCnt", std::to_string(kXejInputDelay)}},
        {{"shootType", "0"}, {"bShootOnlyTouch", "true"}},
    };
    for (int32_t i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      SpmIdSpec move("spm", n, "normal", "6");
      move.extra = {{"startAnmID", n}};
      SpmIdSpec shot("spm", n, "Vvvv01");
      shot.extra = shots[i];
      // Each is marked as the Stand's special move: the Stand goes back to
      // its owner's side as it ends.
      moves.Move(move).Decorator({"spm", n, "standSpmMark"}).Decorator(shot);
    }
    return moves;
  }
  // Each order of a Stand move, allowed by the Stand's form.
  const auto order = [&](const char* n, const char* standMove, const char* execType) {
    SpmIdSpec move("spm", n, "standSpm", "6");
    move.extra = {{"standActID", standMove}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
    SpmIdSpec form("spm", n, "Ffff01");
    if (execType != nullptr) form.extra = {{"execType", execType}};
    moves.Move(move).Decorator(form);
  };
  const auto own = [&](const char* n, const char* execType) {
    SpmIdSpec move("spm", n, "normal", "6");
    move.extra = {{"startAnmID", n}};
    SpmIdSpec form("spm", n, "Ffff01");
    if (execType != nullptr) form.extra = {{"execType", execType}};
    moves.Move(move).Decorator(form);
  };
  order("1", "1", nullptr);
  own("2", "2");
  order("3", "2", "1");
  own("4", nullptr);
  order("5", "3", "3");
  const std::vector<SpmKeySpec> forward = {{2, 0}, {3, 0}, {6, 0}};
  const std::vector<SpmKeySpec> back = {{2, 0}, {1, 0}, {4, 0}};
  moves.Command({"spm", "1"}, forward, "512", "0", 12)
      .Command({"spm", "2"}, back, "512", "0", 12)
      .Command({"spm", "3"}, forward, "1024", "0", 12)
      .Command({"spm", "4"}, back, "1024", "0", 12)
      .Command({"spm", "5"}, forward, "2048", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> XejMotionRows(const std::string& code, const std::string& model) {
  std::vector<MotionRowSpec> rows;
  if (code == kXejStandCode) {
    // The two shots raise the arm; the throw strikes as the heavy blow.
    for (int32_t i = 0; i < 3; ++i) {
      MotionRowSpec row = i < 2 ? MotionRowSpec(kStandAnms[i], model + "_atk5m")
                                : SyntheticBlowRow(kStandAnms[i], model, "atk5h", 2, "stand");
      row.events.push_back(MotionEvent("ME_CANCEL_OP_ADD", kXejShotOpen[i]).Mode(kShotWindow));
      row.events.push_back(MotionEvent("ME_CANCEL_OP_SUB", kXejShotClose[i]).Mode(kShotWindow));
      rows.push_back(row);
    }
    return rows;
  }
  // The order's pose; the distortion and the reload, each a motion command.
  rows.push_back(MotionRowSpec("PL_ANM_SPA_01", model + "_pose"));
  MotionRowSpec distort("PL_ANM_SPA_02", model + "_pose");
  distort.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4).Text("START_DISTORTION"));
  rows.push_back(distort);
  MotionRowSpec reload("PL_ANM_SPA_04", model + "_pose");
  reload.events.push_back(MotionEvent("ME_GENERIC_TIMING", 4).Text("RELOAD_HALF"));
  rows.push_back(reload);
  return rows;
}

std::vector<GameDataFile> XejSkillFiles() {
  // A capsule flies on for two seconds and bursts on who it touches; the
  // thrown ones fall in an arc, the distorted ones strike harder.
  SkillFileBuilder skills;
  for (int32_t i = 0; i < 4; ++i) {
    const bool thrown = i < 2;
    const bool distorted = i % 2 == 1;
    XmlElement fly = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    fly.Add(SkillValueXml("Velocity", thrown ? "8" : "10")).Add(SkillValueXml("Gravity", thrown ? "0.4" : "0"));
    fly.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "14"));
    fly.Add(XmlElement("SkillAttack")
                .Set("Index", "0")
                .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                .Set("Amount", distorted ? "45" : "30")
                .Set("HitStop", "4")
                .Set("GuardStop", "2"));
    for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
      fly.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
    fly.Add(XmlElement("Event")
                .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                .Set("arg", "60")
                .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    XmlElement capsule = SkillXml(XejCapsuleSkill(i));
    capsule.Child("Hit").Set("hitPoint", "1");
    capsule.Child("Actions").Set("num", "1").Add(fly);
    skills.Add(XejCapsuleSkill(i), capsule.Text());
  }
  return {{"data/skill/" + std::string(kXejFighterCode) + "_skill.tgbin", skills.Build()}};
}

class XejModule : public RosterFighterModule {
 public:
  explicit XejModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return XejSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return XejMotionRows(code_, model); }
  std::vector<SkillSlotSpec> SkillSlots() const override {
    if (code_ != kXejFighterCode) return {};
    std::vector<SkillSlotSpec> slots;
    for (int32_t i = 0; i < 4; ++i) slots.push_back({kXejCapsuleSlots[i], code_ + "_skill.tgbin", XejCapsuleSkill(i)});
    slots.push_back(SkillSlotEnd());
    return slots;
  }
  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kXejFighterCode ? XejSkillFiles() : std::vector<GameDataFile>{};
  }
  void AddConstants(ConstParamBuilder* constants) const override {
    if (code_ != kXejFighterCode) return;
    constants->Add("VirusDamper", Number(kXejVirusDamper));
    constants->Add("VirusDamperDistortion", Number(kXejVirusDamperDistortion));
  }
  std::vector<std::pair<std::string, std::string>> Loads() const override {
    if (code_ != kXejFighterCode) return {};
    return {{"spc", std::string(kXejDistortedBody) + "bod1"}, {"spc", std::string(kXejDistortedBody) + "bod1_f"}};
  }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    if (code_ != kXejFighterCode) return {};
    // The Stand's distorted body: its build in a darker colour. (The
    // fighter wears no part of the Stand's bodies: a worn part's clump would
    // carry the name of the Stand's own body clump.)
    SyntheticFighterSpec stand = fighter;
    stand.id = kXejStandId;
    stand.code = kXejStandCode;
    stand.modelNumber = "02";
    CharacterLook look = SyntheticLook(stand);
    look.main = kDistortedColour;
    CharacterModelBuilder body = SyntheticBody(kXejDistortedBody, look);
    // In all four colours: the Stand's colour is its owner's, and no row of
    // the character table names this body for the Stand's colour rule.
    ColourBody(&body, kXejFighterId);
    std::vector<GameDataFile> files;
    AddBodyFiles(body, &files);
    return files;
  }
  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    if (code_ != kXejFighterCode) return;
    // Near with capsules it fires one; with none it reloads.
    actions->push_back({{"uid", "Capsule"}, {"id", "SPM_01"}, {"general1", std::to_string(kXejCpuShotFrame)}});
    actions->push_back({{"uid", "Reload"}, {"id", "SPM_04"}, {"strength", "1"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "MIDDLE"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "CUPSULE_HAVE"},
                     {"Rate", "3"},
                     {"Act1", "Capsule"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "MIDDLE"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "CUPSULE_NON"},
                     {"Rate", "4"},
                     {"Act1", "Reload"}});
  }
  std::vector<CharaStringRow> Strings() const override {
    if (code_ != kXejFighterCode) return {};
    return {{kXejStandId, "01ID", kXejStandBody},
            {kXejStandId, "02ID", kXejDistortedBody},
            {kXejStandId, "LHAND", kXejLeftHand},
            {kXejStandId, "RHAND", kXejRightHand}};
  }

 private:
  std::string code_;
};

}  // namespace

std::string XejCapsuleSkill(int32_t index) {
  static const std::string ids[4] = {
      SkillIdWithHash("5XEJ_THROW_", kXejCapsuleKeys[0]), SkillIdWithHash("5XEJ_THROWD_", kXejCapsuleKeys[1]),
      SkillIdWithHash("5XEJ_SHOT_", kXejCapsuleKeys[2]), SkillIdWithHash("5XEJ_SHOTD_", kXejCapsuleKeys[3])};
  return ids[index];
}

const RosterFighterModule& XejFighterModule() {
  static const XejModule module(kXejFighterCode);
  return module;
}

const RosterFighterModule& XejStandModule() {
  static const XejModule module(kXejStandCode);
  return module;
}

}  // namespace testsupport
