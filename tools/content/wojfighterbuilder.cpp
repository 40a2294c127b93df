#include "wojfighterbuilder.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "lebytes.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "skillslotbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

// The support character's entry, appeal and leave poses.
constexpr const char* kWojSupportAnimations[] = {
    "PL_ANM_SPRT_ENTRY_FRONT", "PL_ANM_SPRT_ENTRY_BACK", "PL_ANM_SPRT_REVERSAL", "PL_ANM_SPRT_APPEAL_ST",
    "PL_ANM_SPRT_APPEAL_LP",   "PL_ANM_SPRT_APPEAL_ED",  "PL_ANM_SPRT_LEAVE"};
// The blow that opens the super-attack cinematic.
constexpr int32_t kWojGreatHeartAttribute = 29;
// The follow-up window's cancel bit and its frame in the string shot.
constexpr int32_t kWojDerivedCancel = 4096;
constexpr int32_t kWojBindWindowFrame = 14;

std::string WojNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// A skill object that flies along the ground at `velocity`, strikes the
// fighter it touches and ends then, or after `frames` frames.
std::string WojStrikingSkill(const char* id, const char* velocity, const char* radius, const char* frames) {
  XmlElement action = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  action.Add(SkillValueXml("Velocity", velocity)).Add(SkillValueXml("Gravity", "0"));
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", radius));
  action.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", "30")
                 .Set("GuardDamage", "5")
                 .Set("HitStop", "4")
                 .Set("GuardStop", "2")
                 .Set("dmgLookId", "1")
                 .Set("Place", "Low"));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    action.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  action.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", frames)
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement root = SkillXml(id);
  root.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
  XmlElement& list = root.Child("Actions");
  list.Set("num", "1");
  list.Add(action);
  return root.Text();
}

// The skill file of a code holding its skills (id, text).
GameDataFile WojSkillFile(const std::string& code, const std::vector<std::pair<std::string, std::string>>& skills) {
  SkillFileBuilder file;
  for (const auto& [id, text] : skills) file.Add(id, text);
  return {"data/skill/" + code + "_skill.tgbin", file.Build()};
}

std::string ZevLineSkillId() { return SkillIdWithHash("5ZEV_LINE_", kZevLineSkillKey); }

// The blow's damage record names another damage row (when `row` is given)
// and carries one more attribute bit (when `attribute` is not -1).
void SetBlowDamageRow(MotionRowSpec* blow, const char* row, int16_t index, int32_t attribute) {
  constexpr size_t kAttributesAt = 8, kNameAt = 24, kNameSize = 64, kDamageIdAt = 88;
  for (MotionEventSpec& e : blow->events) {
    if (e.damageBlock.size() < kDamageIdAt + 2) continue;
    if (row != nullptr) {
      std::fill(e.damageBlock.begin() + kNameAt, e.damageBlock.begin() + kNameAt + kNameSize, 0);
      std::snprintf(reinterpret_cast<char*>(e.damageBlock.data() + kNameAt), kNameSize, "%s", row);
      e.damageBlock[kDamageIdAt] = static_cast<uint8_t>(index & 0xff);
      e.damageBlock[kDamageIdAt + 1] = static_cast<uint8_t>((index >> 8) & 0xff);
    }
    if (attribute >= 0) {
      const size_t at = kAttributesAt + static_cast<size_t>(attribute / 32) * 4;
      uint32_t word = 0;
      for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(e.damageBlock[at + i]) << (8 * i);
      PutLe32(e.damageBlock, at, word | (1u << (attribute % 32)));
    }
  }
}

class WojModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kWojFighterCode; }

  // Special move n is action 66 + n; 236 is down, down-forward, forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kWojFighterCode);
    // The aging blow (236 light).
    SpmIdSpec aging("spm", "1", "normal", "6");
    aging.extra = {{"startAnmID", "1"}};
    moves.Move(aging).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12);
    // The string shot (236 medium), in both partner modes: its hit binds
    // the opponent with the string and, once its follow-up window opens,
    // goes on into the string-bind loop.
    SpmIdSpec shot("spm", "2", "normal", "6");
    shot.extra = {{"startAnmID", "2"}};
    SpmIdSpec shotDerived("spm", "2", "hitDerived");
    shotDerived.extra = {{"hitDrvID", kWojBindLoopSpm}, {"hitType", "0"}, {"waitCancelFlag", "true"}};
    SpmIdSpec shotGate("spm", "2", "5woj_quf");
    shotGate.extra = {{"execType", "0"}};
    moves.Move(shot).Decorator(shotDerived).Decorator(shotGate);
    moves.Command({"spm", "2"}, {{2, 0}, {3, 0}, {6, 0}}, "1024", "0", 12);
    // A plain blow (214 light).
    SpmIdSpec blow("spm", "3", "normal", "6");
    blow.extra = {{"startAnmID", "3"}};
    moves.Move(blow).Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12);
    // The string-bind loop: only while the string holds the opponent; the
    // plain blow follows when the opponent gets free first.
    SpmIdSpec loop("spm", kWojBindLoopSpm, "5woj_spm01_lp", "6");
    loop.extra = {
        {"startAnmID", kWojBindLoopSpm}, {"standActID", "2"}, {"waitEndStandSPM", "false"}, {"endActID", "3"}};
    moves.Move(loop).Decorator({"spm", kWojBindLoopSpm, "5woj_telvaDunDerived"});
    // The member's launch (214 heavy, member mode only): the member's move 2
    // while the fighter points; during it forward and heavy derive into the
    // bind loop.
    SpmIdSpec launch("spm", "5", "standSpm", "6");
    launch.extra = {{"startAnmID", "5"}, {"standActID", "2"}, {"waitEndStandSPM", "false"}};
    SpmIdSpec launchDerive("spm", "5", "5woj_telvaDunCmdDerive");
    launchDerive.extra = {{"cancelDrv", "0"}};
    launchDerive.children = {{"Derived", {{"actID", kWojBindLoopSpm}}}};
    moves.Move(launch).Decorator(launchDerive).Decorator({"spm", "5", "5woj_quf"});
    moves.Command({"spm", "5"}, {{2, 0}, {1, 0}, {4, 0}}, "2048", "0", 12);
    moves.Command({"spm", kWojBindLoopSpm}, {{6, 0}}, "2048", "0", 12, true);
    // The trap (214 medium, member mode only): the member's trap move, its
    // object kept while the button is held.
    SpmIdSpec trap("spm", kWojTrapSpm, "standSpm", "6");
    trap.extra = {{"startAnmID", kWojTrapSpm}, {"standActID", "5"}, {"waitEndStandSPM", "false"}};
    SpmIdSpec trapGate("spm", kWojTrapSpm, "5woj_quf");
    trapGate.extra = {{"execType", "1"}};
    moves.Move(trap).Decorator(trapGate);
    moves.Command({"spm", kWojTrapSpm}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12);
    // The HHA (236 all three) with its presentation hiding the member.
    SpmIdSpec hha("hha", "1", "normal", "6");
    hha.extra = {{"startAnmID", "HA_1"}};
    moves.Move(hha).Decorator({"hha", "1", "5woj_hhaStart"});
    moves.Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "3584", "1", 12);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    MotionRowSpec aging = SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand");
    aging.events.push_back(MotionEvent("ME_GENERIC_TIMING", kWojAgingFrame).Text("AGING_LV_MAX"));
    // The string shot: a medium blow whose hit binds with the string, its
    // follow-up window open after the blow.
    MotionRowSpec shot = SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5m", 1, "stand");
    SetBlowDamageRow(&shot, kWojStringBindDamage, kWojStringBindDamageIndex, -1);
    shot.events.push_back(MotionEvent("ME_CANCEL_OP_SET", kWojBindWindowFrame).Mode(kWojDerivedCancel));
    std::vector<MotionRowSpec> rows = {aging,
                                       shot,
                                       SyntheticBlowRow("PL_ANM_SPA_03", model, "atk5m", 1, "stand"),
                                       MotionRowSpec("PL_ANM_SPA_04", model + "_win1"),
                                       MotionRowSpec("PL_ANM_SPA_06", model + "_pose"),
                                       MotionRowSpec("PL_ANM_HHA_01", model + "_pose"),
                                       MotionRowSpec("PL_ANM_STY_S_IN", model + "_pose"),
                                       MotionRowSpec("PL_ANM_STY_S_OUT", model + "_pose")};
    // The launch: the fighter points along the member's string and shoots
    // its impact there.
    MotionRowSpec launch("PL_ANM_SPA_05", model + "_pose");
    launch.events.push_back(MotionEvent("ME_GENERIC_TIMING", kWojImpactFrame).Text("SHOOT_IMPACT"));
    rows.push_back(launch);
    // The super attack: the start's cut-in, strike (a blow that opens the
    // cinematic), hit, loop and end, the leader's demo and finish.
    MotionRowSpec strike = SyntheticBlowRow("PL_ANM_GHA_01_STR", model, "atk5h", 2, "stand");
    SetBlowDamageRow(&strike, nullptr, -1, kWojGreatHeartAttribute);
    rows.push_back(strike);
    const std::pair<const char*, const char*> super[] = {
        {"PL_ANM_GHA_01_CIN", "_pose"},    {"PL_ANM_GHA_01_CIN_CAM_R", "_pose"},
        {"PL_ANM_GHA_01_HIT", "_atk5h"},   {"PL_ANM_GHA_01_LP", "_pose"},
        {"PL_ANM_GHA_01_END", "_win1"},    {"PL_ANM_GHA_01_ATK_STR_CAM_R", "_pose"},
        {"PL_ANM_GHA_01_ATK_END", "_win1"}};
    for (const auto& [anm, motion] : super) rows.push_back(MotionRowSpec(anm, model + motion));
    // The demo carries the hit the opponent takes when the cinematic lets
    // it go (the strike's heavy blow).
    MotionRowSpec demo("PL_ANM_GHA_01_ATK_STR", model + "_atk5h");
    for (const MotionEventSpec& e : strike.events) {
      if (e.damageBlock.empty()) continue;
      MotionEventSpec release = MotionEvent("ME_DAMAGE_INFO", 1);
      release.damageBlock = e.damageBlock;
      demo.events.push_back(release);
    }
    rows.push_back(demo);
    for (const char* anm : kWojSupportAnimations) rows.push_back(MotionRowSpec(anm, model + "_pose"));
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    return {{kWojImpactSlot, Code() + "_skill.tgbin", kWojImpactSkill}, SkillSlotEnd()};
  }
  std::vector<GameDataFile> SkillFiles() const override {
    // The impact flies fast from the string toward the opponent.
    return {WojSkillFile(Code(), {{kWojImpactSkill, WojStrikingSkill(kWojImpactSkill, "12", "16", "30")}})};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("agingDecStepNormal", WojNumber(kWojAgingSteps[0]))
        .Add("agingDecStepActMild", WojNumber(kWojAgingSteps[1]))
        .Add("agingDecStepActMassive", WojNumber(kWojAgingSteps[2]))
        .Add("MemberSPMExecutabilityDist", "60");
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near and idle, the aging blow.
    actions->push_back({{"uid", "WojAging"}, {"id", "SPM_01"}});
    rows->push_back(
        {{"rid", "12"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "3"}, {"Act1", "WojAging"}});
  }
};

// The mark of a member's move that ends its special-move state.
SpmIdSpec MemberMoveMark(const char* number) { return {"spm", number, "standSpmMark"}; }

class ZevModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kZevMemberCode; }
  // The member's moves, requested by its owner's moves (no commands).
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kZevMemberCode);
    // 1: the hook loop while the string holds.
    SpmIdSpec hook("spm", "1", "5zev_spm01_lp", "6");
    hook.extra = {{"startAnmID", "1"}};
    moves.Move(hook).Decorator(MemberMoveMark("1"));
    // 2: the launch that waits for its object; the member is back in its
    // idle when it ends.
    SpmIdSpec launch("spm", "2", "5zev_spm02", "6");
    launch.extra = {{"startAnmID", "2"}, {"loopAnmID", "6"}, {"endAnmID", "7"}};
    moves.Move(launch).Decorator(MemberMoveMark("2"));
    // 3: a blow whose hit hands the follow-up to the owner's bind loop too;
    // the mark inside the hand-over ends the special-move state after it.
    SpmIdSpec blow("spm", "3", "normal", "6");
    blow.extra = {{"startAnmID", "3"}};
    SpmIdSpec derived("spm", "3", "5zev_spm01HitDerived");
    derived.extra = {{"hitDrvID", "1"},
                     {"hitType", "0"},
                     {"changeOwner", "true"},
                     {"hitOwnerActID", kWojBindLoopSpm},
                     {"ignoreSupportGuard", "true"}};
    moves.Move(blow).Decorator(MemberMoveMark("3")).Decorator(derived);
    // 5: the trap with its eleven trap-hold moves.
    SpmIdSpec trap("spm", "5", "5zev_spm05", "6");
    trap.extra = {{"startAnmID", "5"},        {"loopAnmID", "6"},           {"endAnmID", "7"},
                  {"nutAnmID", "SP_8"},       {"turnAnmID", "SP_8"},        {"walkFrontAnmID", "SP_8"},
                  {"walkBackAnmID", "SP_8"},  {"stepFrontAnmID", "SP_8"},   {"stepFrontEndAnmID", "SP_8"},
                  {"stepBackAnmID", "SP_8"},  {"stepBackEndAnmID", "SP_8"}, {"dashFrontAnmID", "SP_8"},
                  {"axisFrontAnmID", "SP_8"}, {"axisBackAnmID", "SP_8"}};
    // Marked too: a trap that ends on its own, neither pulled nor let go,
    // also takes the member out of its special-move state.
    moves.Move(trap).Decorator(MemberMoveMark("5"));
    // 7: the pull of a trap that caught the opponent; 10: the trap let go.
    // The member leaves its special-move state when the one it ends on is
    // over, back to its idle beside the fighter.
    for (const char* end : {"7", "10"}) {
      SpmIdSpec move("spm", end, "normal", "6");
      move.extra = {{"startAnmID", end}};
      moves.Move(move).Decorator(MemberMoveMark(end));
    }
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows = {MotionRowSpec("PL_ANM_STY_S_IN", model + "_pose"),
                                       MotionRowSpec("PL_ANM_STY_S_OUT", model + "_win1"),
                                       MotionRowSpec("PL_ANM_SPA_02", model + "_atk5m"),
                                       SyntheticBlowRow("PL_ANM_SPA_03", model, "atk5m", 1, "stand"),
                                       MotionRowSpec("PL_ANM_SPA_06", model + "_pose"),
                                       MotionRowSpec("PL_ANM_SPA_07", model + "_pose"),
                                       MotionRowSpec("PL_ANM_SPA_08", model + "_stand"),
                                       MotionRowSpec("PL_ANM_SPA_10", model + "_win1")};
    // The hook loop throws the line along the string at the opponent.
    MotionRowSpec hook("PL_ANM_SPA_01", model + "_pose");
    hook.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", kZevTrapFrame).Text(kZevLineSlot));
    hook.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kZevTrapFrame).Text("r hand"));
    rows.push_back(hook);
    // The trap: the hook thrown to the ground at the member's foot, the trap
    // object crawling from there toward the opponent.
    MotionRowSpec trap("PL_ANM_SPA_05", model + "_pose");
    trap.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", kZevTrapFrame).Text(kZevTrapSlot));
    trap.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kZevTrapFrame).Text("l foot"));
    rows.push_back(trap);
    for (const char* anm : kWojSupportAnimations) rows.push_back(MotionRowSpec(anm, model + "_pose"));
    // Its flinch beside its fighter when the fighter is hit.
    for (const MotionRowSpec& row : SyntheticMemberFlinchRows(model)) rows.push_back(row);
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = Code() + "_skill.tgbin";
    return {{kZevTrapSlot, file, kZevTrapSkill}, {kZevLineSlot, file, ZevLineSkillId()}, SkillSlotEnd()};
  }
  std::vector<GameDataFile> SkillFiles() const override {
    const std::string line = ZevLineSkillId();
    return {WojSkillFile(Code(), {{kZevTrapSkill, WojStrikingSkill(kZevTrapSkill, "4", "30", "90")},
                                  {line, WojStrikingSkill(line.c_str(), "10", "20", "30")}})};
  }

  void AddConstants(ConstParamBuilder* constants) const override { constants->Add("drawScale", "1.0"); }

  // The line: the string in the right hand, the hooks at its end; the
  // motions leave them to the hook alignment.
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = std::string(kZevMemberCode) + "01t0 ";
    body->props.push_back({model + "string01", "r hand", "", {0, 0, -4}});
    body->props.push_back({model + "hook01", model + "string01", "", {0, 0, -20}});
    body->props.push_back({model + "hook02", model + "hook01", "", {0, 0, -6}});
  }
};

}  // namespace

const RosterFighterModule& WojFighterModule() {
  static const WojModule module;
  return module;
}

const RosterFighterModule& ZevMemberModule() {
  static const ZevModule module;
  return module;
}

}  // namespace testsupport
