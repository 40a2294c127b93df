#include "ripplewezfighterbuilder.h"

#include <string>

#include "damagespecbuilder.h"
#include "lebytes.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace ripplewezdata {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";
constexpr uint32_t kAbilityColour = 0xF0C040FFu;

std::string CounterSkillId() { return "3WEZ_COUNTER"; }
std::string TarSkillId() { return SkillIdWithHash("3WEZ_TAR_", kRippleWezTarHash); }
std::string TarEndSkillId() { return SkillIdWithHash("3WEZ_TAREND_", kRippleWezTarEndHash); }

MotionEvent Command(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

// A skill that strikes once where it is spawned and ends after `frames`.
std::string StrikeSkill(const std::string& id, const std::string& velocity, int32_t frames, const std::string& amount,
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
  XmlElement root = SkillXml(id);
  root.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
  XmlElement& list = root.Child("Actions");
  list.Set("num", "1");
  list.Add(action);
  return root.Text();
}

class RippleWezFighter : public RosterFighterModule {
 public:
  std::string Code() const override { return kRippleWezFighterCode; }

  // Special move n is action 66 + n. 236 is down, down-forward, forward;
  // 214 down, down-back, back; 623 forward, down, down-forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kRippleWezFighterCode);
    // The Ripple charge (236 light).
    moves.Move({"spm", "1", "Jjjj01", "6"}).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    // The counter stance (214 light).
    SpmIdSpec counter("spm", "2", "normal", "6");
    counter.extra = {{"startAnmID", "2"}};
    moves.Move(counter).Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    // The tar throw (623 medium), only while the ability is on.
    SpmIdSpec tar("spm", "3", "normal", "6");
    tar.extra = {{"startAnmID", "3"}};
    moves.Move(tar).Decorator({"spm", "3", "Jjjj03"}).Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, kMedium, "0", 12);
    // The dive from the top of a jump (214 medium in the air).
    SpmIdSpec dive("spm", std::to_string(kRippleWezDiveSpm), "Jjjj02", "6");
    dive.extra = {{"startAnmID", std::to_string(kRippleWezDiveSpm)}};
    moves.Move(dive).Command({"spm", std::to_string(kRippleWezDiveSpm)}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
    // The overhead wave (623 heavy) strikes the opponent directly.
    SpmIdSpec wave("spm", std::to_string(kRippleWezWaveSpm), "normal", "6");
    wave.extra = {{"startAnmID", std::to_string(kRippleWezWaveSpm)}};
    moves.Move(wave).Command({"spm", std::to_string(kRippleWezWaveSpm)}, {{6, 0}, {2, 0}, {3, 0}}, kHeavy, "0", 12);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    // The ability's light attack only: the other blows keep their plain
    // animations while it is on.
    rows.push_back(SyntheticBlowRow("PL_ANM_ATK_S_5L", model, "atk5m", 0, "stand"));
    MotionRowSpec counter("PL_ANM_SPA_02", model + "_guard");
    counter.events.push_back(Command("ATEMICONNECT_(spine1)", 1));
    counter.events.push_back(Command("ATEMI", 2));
    counter.events.push_back(Command("ATEMI_OFF", 20));
    rows.push_back(counter);
    MotionRowSpec tar("PL_ANM_SPA_03", model + "_atk5h");
    tar.events.push_back(Command("COALTAR_START", 2));
    tar.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kRippleWezTarSlot));
    tar.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("r hand"));
    tar.events.push_back(Command("COALTAR_SET", 5));
    rows.push_back(tar);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_04", model + "_atk5h"));
    MotionRowSpec wave("PL_ANM_SPA_07", model + "_atk5h");
    wave.events.push_back(DirectHitEvent(kRippleWezWaveHitFrame, kRippleWezDirectDamage));
    rows.push_back(wave);
    // The support character's leap out and its leaving move.
    rows.push_back(MotionRowSpec("PL_ANM_SPRT_LEAVE", model + "_jump"));
    rows.push_back(MotionRowSpec("PL_ANM_NMA_04", model + "_pose"));
    // The snail form an opponent's curse turns it into (which takes the
    // ability away).
    for (const char* snail :
         {"PL_ANM_SNAILS_NUT", "PL_ANM_SNAILS_MOVE", "PL_ANM_SNAILS_FALL", "PL_ANM_SNAILS_DOWN_ST",
          "PL_ANM_SNAILS_DOWN_LP", "PL_ANM_SNAILS_DOWN_ED", "PL_ANM_SNAILS_AXIS_FRONT", "PL_ANM_SNAILS_AXIS_BACK"})
      rows.push_back(MotionRowSpec(snail, model + "_pose"));
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kRippleWezFighterCode) + "_skill.tgbin";
    return {{kRippleWezCounterSlot, file, CounterSkillId()},
            {kRippleWezTarSlot, file, TarSkillId()},
            {kRippleWezTarEndSlot, file, TarEndSkillId()},
            SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    file.Add(CounterSkillId(), StrikeSkill(CounterSkillId(), "0", 10, "30", "40"));
    // The tar flies slowly on and lies in wait.
    file.Add(TarSkillId(), StrikeSkill(TarSkillId(), "4", 150, "15", "30"));
    file.Add(TarEndSkillId(), StrikeSkill(TarEndSkillId(), "0", 20, "40", "60"));
    return {{"data/skill/" + std::string(kRippleWezFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("quickStandOnCsmGauge", std::to_string(static_cast<int>(kRippleWezQuickCost)));
    constants->Add("counterPointEnFrame", std::to_string(static_cast<int>(kRippleWezCounterFrames)));
    constants->Add("standAuraScale", "1.2");
  }

  // The ability: a glowing box over the chest.
  void DressBody(CharacterModelBuilder* body) const override {
    body->extraBoxes.push_back({kRippleWezAbilityPart, "spine1", kAbilityColour});
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near and with the ability off it charges the Ripple; with the tar
    // out near the opponent it waits in the counter stance.
    actions->push_back({{"uid", "Charge"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "Counter"}, {"id", "SPM_02"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "STND_OFF"},
                     {"Rate", "3"},
                     {"Act1", "Charge"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "OP_COAL_IN_200"},
                     {"Rate", "3"},
                     {"Act1", "Counter"}});
  }

  std::vector<CharaStringRow> Strings() const override {
    return {{kRippleWezFighterId, "STCD", kRippleWezAbilityPart},
            {kRippleWezFighterId, "SLOT01", kRippleWezCounterSlot},
            {kRippleWezFighterId, "SLOT03", kRippleWezTarEndSlot}};
  }
};

}  // namespace ripplewezdata

const RosterFighterModule& RippleWezFighterModule() {
  static const ripplewezdata::RippleWezFighter module;
  return module;
}

}  // namespace testsupport
