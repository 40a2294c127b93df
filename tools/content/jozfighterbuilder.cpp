#include "jozfighterbuilder.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "anmchunkwriter.h"
#include "motioneventbuilder.h"
#include "motionparambuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "skillmodelbuilder.h"
#include "zodbuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr const char* kJozLight = "512";
constexpr const char* kJozMedium = "1024";
constexpr const char* kJozHeavy = "2048";
constexpr uint16_t kJozAnmVersion = 103;

std::string JozText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

MotionEventSpec JozCommand(const char* text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

SpmIdSpec JozMove(const std::string& kind, const std::string& number, const std::string& startAnm) {
  SpmIdSpec spec(kind, number, "normal", "6");
  spec.extra = {{"startAnmID", startAnm}};
  return spec;
}

class JozModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kJozFighterCode; }

  // 236 is down, down-forward, forward; 214 down, down-back, back; 623
  // forward, down, down-forward.
  SpmDataBuilder SpecialMoves() const override {
    const std::vector<SpmKeySpec> k236 = {{2, 0}, {3, 0}, {6, 0}};
    const std::vector<SpmKeySpec> k214 = {{2, 0}, {1, 0}, {4, 0}};
    const std::vector<SpmKeySpec> k623 = {{6, 0}, {2, 0}, {3, 0}};
    SpmDataBuilder moves(kJozFighterCode);
    // The gun (236 light), the corpse grab (214 light) and throw (214
    // medium), the warp (623 light) and the revival (236 heavy).
    moves.Move(JozMove("spm", "1", "1")).Command({"spm", "1"}, k236, kJozLight, "0", 12);
    moves.Move(JozMove("spm", "2", "2")).Command({"spm", "2"}, k214, kJozLight, "0", 12);
    moves.Move(JozMove("spm", "3", "3")).Command({"spm", "3"}, k214, kJozMedium, "0", 12);
    moves.Move(JozMove("spm", "4", "4")).Command({"spm", "4"}, k623, kJozLight, "0", 12);
    moves.Move(JozMove("spm", "5", "5")).Command({"spm", "5"}, k236, kJozHeavy, "0", 12);
    // The subspace blow (214 heavy).
    SpmIdSpec subspace("spm", "18", "subspace");
    subspace.extra = {{"isSubspace", "true"}};
    moves.Move(JozMove("spm", "18", "18")).Decorator(subspace).Command({"spm", "18"}, k214, kJozHeavy, "0", 12);
    // The HHA (236236 heavy) with its cinematic parts.
    moves.Move(JozMove("hha", "1", "HA_1"))
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kJozHeavy, "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    MotionRowSpec gun(SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5m", 1, "stand"));
    gun.events.push_back(JozCommand("GUN_SET", kJozGunSetFrame));
    gun.events.push_back(JozCommand("GUN_FALL", kJozGunFallFrame));
    rows.push_back(gun);
    MotionRowSpec grab(SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5m", 1, "stand"));
    grab.events.push_back(MotionEvent("ME_PICKUP_CORPSE", kJozCorpseFrame));
    rows.push_back(grab);
    MotionRowSpec throwRow(SyntheticBlowRow("PL_ANM_SPA_03", model, "atk5h", 2, "stand"));
    throwRow.events.push_back(MotionEvent("ME_RELEASE_CORPSE", kJozCorpseFrame));
    rows.push_back(throwRow);
    MotionRowSpec warp("PL_ANM_SPA_04", model + "_pose");
    warp.events.push_back(JozCommand("WARP", 3));
    rows.push_back(warp);
    MotionRowSpec revival("PL_ANM_SPA_05", model + "_win1");
    revival.events.push_back(JozCommand("NMA_01", 6));
    rows.push_back(revival);
    rows.push_back(SyntheticBlowRow("PL_ANM_SPA_18", model, "atk5h", 2, "stand"));
    MotionRowSpec hha(SyntheticBlowRow("PL_ANM_HHA_01", model, "atk5h", 2, "stand"));
    hha.events.push_back(JozCommand("HHA_BEGIN", 1));
    rows.push_back(hha);
    return rows;
  }

  // The HHA's parts beside the body in its file.
  void DressBody(CharacterModelBuilder* body) const override {
    for (const char* part : kJozHhaParts) body->partClumps.push_back(part);
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("ReactDmgRate_Q7VMode", JozText(kJozLModeRate))
        .Add("ReactDmgRate_CorpseLv02", JozText(kJozCorpseRate))
        .Add("GuardDmgRate_CorpseLv01", JozText(kJozGuardRate));
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kJozFighterCode) + "_skill.tgbin";
    return {{kJozGunSlot, file, kJozGunSkill}, {kJozLModeSlot, file, kJozLModeSkill}, SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    // The gun drops from the hand and strikes what it falls on.
    XmlElement fall = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    fall.Add(SkillValueXml("Velocity", "3")).Add(SkillValueXml("Gravity", "0.4"));
    fall.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "16"));
    fall.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", "40")
                 .Set("GuardDamage", "6")
                 .Set("HitStop", "4")
                 .Set("GuardStop", "2")
                 .Set("dmgLookId", "1")
                 .Set("Place", "Middle"));
    for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
      fall.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
    fall.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "40")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    file.Add(kJozGunSkill, SkillText(kJozGunSkill, {fall}));
    // The L-mode object stays until the fighter lets it go; it strikes
    // nothing.
    XmlElement stay = SkillActionXml(0);
    stay.Add(XmlElement("Animation").Set("chunk", kJozLModeAnimation).Set("Loop", "true"));
    stay.Add(SkillValueXml("WorldHitDisable", "true"));
    XmlElement lMode = SkillXml(kJozLModeSkill);
    lMode.Child("Files").Set("num", "1").Add(XmlElement("File").Set("path", kJozLModeModelPath));
    lMode.Child("Actions").Set("num", "1").Add(stay);
    file.Add(kJozLModeSkill, lMode.Text());
    // A low dark-blue block on the floor around the fighter's feet.
    SkillModelBuilder look(kJozLModeModel);
    constexpr uint8_t kDarkBlue[4] = {0x30, 0x40, 0xD8, 0xFF};
    look.modelBlock = ZodColourBox(34.0f, 34.0f, 8.0f, kDarkBlue);
    return {{"data/skill/" + std::string(kJozFighterCode) + "_skill.tgbin", file.Build()},
            {kJozLModeModelPath, look.File({{kJozLModeAnimation, 3000, true}})}};
  }

  // The super attack's cinematic chunk.
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    TgbinWriter w;
    AnmPayload anm;
    anm.endFrame = 3000;
    w.AddChunk("zokxChunkAnm", kJozGhhaChunk, anm.Bytes(kJozAnmVersion), kJozAnmVersion);
    return {{kJozGhhaFile, w.Write()}};
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override { return {{"spc", "7joz01ghh1"}}; }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Without a corpse it grabs one; in L mode it drops its gun.
    actions->push_back({{"uid", "JozGrab"}, {"id", "SPM_02"}});
    actions->push_back({{"uid", "JozGun"}, {"id", "SPM_01"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "CPS_POSSESS_NOT"},
                     {"Rate", "2"},
                     {"Act1", "JozGrab"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_L_MODE_ON"},
                     {"Rate", "3"},
                     {"Act1", "JozGun"}});
  }
};

// The Stand: the common set.
class JozStand : public RosterFighterModule {
 public:
  std::string Code() const override { return kJozStandCode; }
  SpmDataBuilder SpecialMoves() const override { return SpmDataBuilder(kJozStandCode); }
};

}  // namespace

const RosterFighterModule& JozFighterModule() {
  static const JozModule module;
  return module;
}

const RosterFighterModule& JozStandModule() {
  static const JozStand module;
  return module;
}

}  // namespace testsupport
