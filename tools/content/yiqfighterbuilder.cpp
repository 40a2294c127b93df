#include "yiqfighterbuilder.h"

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

SpmDataBuilder TrapSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kTrapStandCode) {
    // The trap move: the seed leaves on the fourth frame; a guarded attack
    // during it turns it into the Stand's blow.
    SpmIdSpec trap("spm", "1", "3kuj_qvbSpm", "6");
    trap.extra = {{"startAnmID", "1"},
                  {"BtnL", std::to_string(static_cast<int>(kTrapDistances[0]))},
                  {"BtnM", std::to_string(static_cast<int>(kTrapDistances[1]))},
                  {"BtnH", std::to_string(static_cast<int>(kTrapDistances[2]))}};
    SpmIdSpec guard("spm", "1", "3kuj_guardDerivedDeco");
    guard.extra = {{"guardDrvID", "2"}};
    SpmIdSpec blow("spm", "2", "normal", "6");
    blow.extra = {{"startAnmID", "2"}};
    // Both are marked as the Stand's special moves: the trap that turns into
    // the blow keeps the Stand in its special move, and the Stand goes back
    // to its owner's side as the last one ends.
    moves.Move(trap)
        .Decorator({"spm", "1", "standSpmMark"})
        .Decorator(guard)
        .Move(blow)
        .Decorator({"spm", "2", "standSpmMark"});
    return moves;
  }
  // The fighter orders the trap move (down, down-forward, forward and an
  // attack) and keeps the common second move and super attack.
  SpmIdSpec order("spm", "1", "standSpm", "6");
  order.extra = {{"standActID", "1"}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
  moves.Move(order)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move({"spm", "2", "normal"})
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

void TrapConstants(const std::string& code, ConstParamBuilder* constants) {
  // Counted frames before a release sets the trap off, and after which it
  // goes off by itself.
  if (code == kTrapStandCode) constants->Add("QVB_MIN_TIME", "11").Add("QVB_MAX_TIME", "60");
}

std::vector<MotionRowSpec> TrapMotionRows(const std::string& code, const std::string& model) {
  if (code == kTrapStandCode) {
    // The trap move sets the seed down in front of the Stand; the blow.
    MotionRowSpec trap("PL_ANM_SPA_01", model + "_atk5m");
    trap.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kTrapSeedSlot).Text2(kTrapSeedSkill));
    trap.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("trall").Params({0, 0, 40, 0, 0}));
    return {trap, SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand")};
  }
  // The fighter's order pose.
  return {MotionRowSpec("PL_ANM_SPA_01", model + "_pose")};
}

std::vector<SkillSlotSpec> TrapSkillSlots(const std::string& code) {
  if (code == kTrapStandCode) return {{kTrapSeedSlot, code + "_skill.tgbin", kTrapSeedSkill}, SkillSlotEnd()};
  return {{kTrapBlastSlot, code + "_skill.tgbin", kTrapBlastSkill}, SkillSlotEnd()};
}

std::vector<GameDataFile> TrapFiles() {
  // The seed drops to the floor ahead and lies there a moment; it touches
  // no one.
  XmlElement drop = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                        .Add(SkillValueXml("Velocity", "6"))
                        .Add(SkillValueXml("Gravity", "2"))
                        .Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "0").Set("hitRadiusWorld", "8"));
  drop.Add(XmlElement("Event")
               .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
               .Set("arg", "20")
               .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  drop.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
  XmlElement seedSkill = SkillXml(kTrapSeedSkill);
  seedSkill.Child("Hit").Set("hitPoint", "1");
  seedSkill.Child("Actions").Set("num", "1").Add(drop);
  SkillFileBuilder seed;
  seed.Add(kTrapSeedSkill, seedSkill.Text());
  // The blast: a sphere at the trap, up to the hips of who stands there,
  // for a few frames.
  XmlElement blast = SkillXml(kTrapBlastSkill);
  blast.Child("Hit").Set("hitPoint", "2").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_HIGH");
  XmlElement burst = SkillActionXml(0);
  burst.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "90").Set("HitOffsetZ", "80"));
  burst.Add(XmlElement("SkillAttack")
                .Set("Index", "0")
                .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                .Set("Amount", std::to_string(static_cast<int>(kTrapBlastDamage)))
                .Set("HitStop", "6")
                .Set("GuardStop", "4"));
  burst.Add(XmlElement("Event")
                .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                .Set("arg", "8")
                .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  blast.Child("Actions").Set("num", "1").Add(burst);
  SkillFileBuilder trap;
  trap.Add(kTrapBlastSkill, blast.Text());
  return {{"data/skill/" + std::string(kTrapStandCode) + "_skill.tgbin", seed.Build()},
          {"data/skill/" + std::string(kTrapFighterCode) + "_skill.tgbin", trap.Build()}};
}

// The fighter's module and its Stand's: the same parts, told apart by code.
class TrapModule : public RosterFighterModule {
 public:
  explicit TrapModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return TrapSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return TrapMotionRows(code_, model);
  }
  std::vector<SkillSlotSpec> SkillSlots() const override { return TrapSkillSlots(code_); }
  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kTrapFighterCode ? TrapFiles() : std::vector<GameDataFile>{};
  }
  void AddConstants(ConstParamBuilder* constants) const override { TrapConstants(code_, constants); }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& TrapFighterModule() {
  static const TrapModule module(kTrapFighterCode);
  return module;
}

const RosterFighterModule& TrapStandModule() {
  static const TrapModule module(kTrapStandCode);
  return module;
}

}  // namespace testsupport
