#include "qozfighterbuilder.h"

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

SpmDataBuilder PlacementSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kPlacementStandCode) {
    // The held move: the bomb leaves on the fourth frame; the button held
    // past the fourth frame keeps the first phase, then the full swing.
    SpmIdSpec held("spm", "1", "3qoz_kigatukanaiStSpm", "6");
    held.extra = {{"startAnmID", "1"}, {"fullAnmID", "2"}, {"btnPushBeginFrame", "4"}};
    SpmIdSpec place("spm", "1", "3qoz_settingPosSkillFireLimitDeco");
    place.extra = {{"skillIdName", kPlacementBombSkill},
                   {"skillLimitNum", "2"},
                   {"skillLimitAction", "1"},
                   {"lAtkOffset", "1.0"},
                   {"mAtkOffset", "0.8"},
                   {"hAtkOffset", "0.6"},
                   {"minDist", std::to_string(static_cast<int>(kPlacementMinDist))}};
    // Marked as the Stand's special move: the Stand goes back to its
    // owner's side as it ends.
    moves.Move(held).Decorator({"spm", "1", "standSpmMark"}).Decorator(place);
    return moves;
  }
  // The fighter orders the held move (down, down-forward, forward and an
  // attack) once per landing, and keeps the common second move and super.
  SpmIdSpec order("spm", "1", "standSpm", "6");
  order.extra = {{"standActID", "1"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  moves.Move(order)
      .Decorator({"spm", "1", "3qoz_canFreeStateDeco"})
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move({"spm", "2", "normal"})
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> PlacementMotionRows(const std::string& code, const std::string& model) {
  if (code == kPlacementStandCode) {
    MotionRowSpec held("PL_ANM_SPA_01", model + "_atk5m");
    held.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kPlacementBombSlot).Text2(kPlacementBombSkill));
    held.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("trall"));
    return {held, MotionRowSpec("PL_ANM_SPA_02", model + "_atk5h")};
  }
  // The order pose and the second and third super attacks' poses.
  return {MotionRowSpec("PL_ANM_SPA_01", model + "_pose"), MotionRowSpec("PL_ANM_HHA_02", model + "_atk5h"),
          MotionRowSpec("PL_ANM_HHA_03", model + "_atk5m")};
}

std::vector<SkillSlotSpec> PlacementSkillSlots(const std::string& code) {
  if (code == kPlacementStandCode)
    return {{kPlacementBombSlot, code + "_skill.tgbin", kPlacementBombSkill}, SkillSlotEnd()};
  return {};
}

std::vector<GameDataFile> PlacementFiles() {
  // The bomb stays where it is put and strikes who stands there.
  XmlElement bomb = SkillXml(kPlacementBombSkill);
  bomb.Child("Hit").Set("hitPoint", "2").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_HIGH");
  XmlElement stay = SkillActionXml(0);
  stay.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "40").Set("hitRadiusSkill", "40"));
  stay.Add(XmlElement("SkillAttack")
               .Set("Index", "0")
               .Set("dmgId", "DAMAGE_ID_SMALL_UC")
               .Set("Amount", "60")
               .Set("HitStop", "6")
               .Set("GuardStop", "4"));
  stay.Add(XmlElement("Event")
               .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
               .Set("arg", "120")
               .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  bomb.Child("Actions").Set("num", "1").Add(stay);
  SkillFileBuilder skills;
  skills.Add(kPlacementBombSkill, bomb.Text());
  // The matchup motion parameters against "8zek": the fighter's third super
  // attack and the Stand's full swing take another motion.
  std::vector<GameDataFile> files = {
      {"data/skill/" + std::string(kPlacementStandCode) + "_skill.tgbin", skills.Build()}};
  const std::pair<std::string, std::string> matchups[] = {{"3qoz01", "PL_ANM_HHA_03"}, {"3kuq01", "PL_ANM_SPA_02"}};
  for (const auto& [model, anmId] : matchups) {
    const std::string name = model + "_8zek01prm";
    MotionParamBuilder rows(name + "_mot");
    rows.AddRow(MotionRowSpec(anmId, model + kPlacementMatchupMotion));
    TgbinWriter file;
    file.AddBinaryChunk(name + "_mot", rows.Payload());
    files.push_back({"data/spc/" + name + ".bin.tgbin", file.Write()});
  }
  return files;
}

// The fighter's module and its Stand's: the same parts, told apart by code.
class PlacementModule : public RosterFighterModule {
 public:
  explicit PlacementModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return PlacementSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return PlacementMotionRows(code_, model);
  }
  std::vector<SkillSlotSpec> SkillSlots() const override { return PlacementSkillSlots(code_); }
  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kPlacementStandCode ? PlacementFiles() : std::vector<GameDataFile>{};
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& PlacementFighterModule() {
  static const PlacementModule module(kPlacementFighterCode);
  return module;
}

const RosterFighterModule& PlacementStandModule() {
  static const PlacementModule module(kPlacementStandCode);
  return module;
}

}  // namespace testsupport
