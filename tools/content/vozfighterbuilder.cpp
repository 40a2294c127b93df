#include "vozfighterbuilder.h"

#include <cstdio>
#include <string>

#include "damagespecbuilder.h"
#include "motioneventbuilder.h"
#include "motionparambuilder.h"
#include "rosterfightermodule.h"
#include "scenechunkwriter.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr const char* kVozLight = "512";
constexpr const char* kVozMedium = "1024";
constexpr const char* kVozHeavy = "2048";
// The attribute of a hit that sends skill objects back.
constexpr int32_t kVozReflectAttribute = 45;
// The style body: pale ice blue, a little taller.
constexpr uint32_t kVozStyleBodyColour = 0xB8E0FFFFu;

// The mirror file: the ice clump the own body plays along (its "_f" twin,
// as the body binds through its face file), bones only.
std::vector<uint8_t> VozIceMirrorFile() {
  constexpr uint16_t kCoordVersion = 103, kClumpVersion = 115;
  const std::string clumpName = std::string(kVozIceClump) + "_f";
  TgbinWriter w;
  ClumpPayload clump;
  for (const char* coord : {"t0 trall", "t0 ice04"}) {
    clump.coords.push_back(w.LocalIndex(w.AddChunk("zokxChunkCoord", std::string("5voz01") + coord,
                                                   CoordPayload().Bytes(kCoordVersion), kCoordVersion)));
  }
  clump.parents = {0xFFFF, 0};
  w.AddChunk("zokxChunkClump", clumpName, clump.Bytes(kClumpVersion), kClumpVersion, kVozMirrorFile);
  return w.Write();
}

std::string VozText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

MotionEventSpec VozCommand(const std::string& text, int32_t frame, int32_t argument = 0) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text).Params({argument});
}

// The HHA move's motion: the ice starts, and the reflect spheres are armed
// with a hit that sends skill objects back (they open in the ice mode).
MotionRowSpec VozHhaRow(const std::string& row, const std::string& model) {
  MotionRowSpec hha(row, model + "_pose");
  hha.events.push_back(VozCommand("HHA_SYNC_EFF_ON", 4));
  DamageSpecBlock reflect;
  reflect.name = "DAMAGE_ID_SMALL_UC";
  reflect.damageId = 1;
  reflect.attributeBits = {kVozReflectAttribute};
  hha.events.push_back(
      MotionEvent("ME_ATKHIT_ON", 4).Text("trall").Text2("SKL_REFLECT").Params({0, 0, 0, 0, 0}).Attack(reflect));
  return hha;
}

// The rows both bodies share: the fighter's blows, the style's way in and
// out, the HHA move (its motion starts the ice) and the gauge guard's
// start, loop and end (the guard runs from the start to the end).
std::vector<MotionRowSpec> VozMoveRows(const std::string& model) {
  std::vector<MotionRowSpec> rows;
  rows.push_back(SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand"));
  rows.push_back(SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5m", 1, "stand"));
  rows.push_back(VozHhaRow("PL_ANM_SPA_05", model));
  MotionRowSpec guardStart("PL_ANM_SPA_06", model + "_pose");
  guardStart.events.push_back(VozCommand("GAUGE_GUARD_ON", 1, kVozGaugeGuardCancel));
  rows.push_back(guardStart);
  rows.push_back(MotionRowSpec("PL_ANM_SPA_07", model + "_pose"));
  MotionRowSpec guardEnd("PL_ANM_SPA_08", model + "_pose");
  guardEnd.events.push_back(VozCommand("GAUGE_GUARD_OFF", 1));
  rows.push_back(guardEnd);
  rows.push_back(SyntheticBlowRow("PL_ANM_SPA_09", model, "atk5h", 2, "stand"));
  // The style's way in and out, and the ice mode's closing move.
  for (const char* row : {"PL_ANM_STY_S_IN", "PL_ANM_STY_S_OUT", "PL_ANM_HHA_02"})
    rows.push_back(MotionRowSpec(row, model + "_pose"));
  // The super attack's cut-in and strike, and the support character's
  // entry, walk-off and jump away.
  for (const auto& [row, motion] : {std::pair<const char*, const char*>{"PL_ANM_GHA_01_CIN", "_pose"},
                                    {"PL_ANM_GHA_01_STR", "_atk5m"},
                                    {"PL_ANM_GHA_01_LP", "_pose"},
                                    {"PL_ANM_GHA_01_END", "_win1"},
                                    {"PL_ANM_SPRT_ENTRY_FRONT", "_jump"},
                                    {"PL_ANM_SPRT_LEAVE", "_pose"},
                                    {"PL_ANM_SPRT_LEAVE_RV", "_jump"}})
    rows.push_back(MotionRowSpec(row, model + motion));
  return rows;
}

// The style body's variants: its first blow and the HHA move's (not the
// second blow's: that one plays as in the own body), and the ice mode's
// stances.
std::vector<MotionRowSpec> VozStyleRows(const std::string& model) {
  std::vector<MotionRowSpec> rows = VozMoveRows(model);
  rows.push_back(SyntheticBlowRow("PL_ANM_SPA_S_01", model, "atk5h", 2, "stand"));
  rows.push_back(VozHhaRow("PL_ANM_SPA_S_05", model));
  rows.push_back(SyntheticBlowRow("PL_ANM_SPA_S_09", model, "atk5h", 2, "stand"));
  for (const char* row : {"PL_ANM_BAS_SPECIAL_01", "PL_ANM_BAS_SPECIAL_02"})
    rows.push_back(MotionRowSpec(row, model + "_pose"));
  return rows;
}

class VozModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kVozFighterCode; }

  // 236 is down, down-forward, forward; 214 down, down-back, back.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kVozFighterCode);
    SpmIdSpec blow("spm", "1", "normal", "6");
    blow.extra = {{"startAnmID", "1"}};
    moves.Move(blow).Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kVozLight, "0", 12);
    SpmIdSpec plain("spm", "2", "normal", "6");
    plain.extra = {{"startAnmID", "2"}};
    moves.Move(plain).Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kVozLight, "0", 12);
    // The HHA move (214 heavy) and the gauge guard (236 medium).
    SpmIdSpec hha("spm", "5", "5vozHha", "6");
    hha.extra = {{"startAnmID", "5"}};
    moves.Move(hha)
        .Decorator({"spm", "5", "5voz_hhaStart"})
        .Command({"spm", "5"}, {{2, 0}, {1, 0}, {4, 0}}, kVozHeavy, "0", 12);
    SpmIdSpec guard("spm", "6", "5voz_hhGaugeGuard", "6");
    guard.extra = {{"startAnmID", "6"}, {"loopAnmID", "7"}, {"endAnmID", "8"}};
    moves.Move(guard).Command({"spm", "6"}, {{2, 0}, {3, 0}, {6, 0}}, kVozMedium, "0", 12);
    // A blow only the style offers (236 heavy).
    SpmIdSpec styled("spm", "7", "normal", "6");
    styled.extra = {{"startAnmID", "9"}};
    SpmIdSpec inStyle("spm", "7", "5voz_executability");
    inStyle.extra = {{"execType", "1"}};
    moves.Move(styled).Decorator(inStyle).Command({"spm", "7"}, {{2, 0}, {3, 0}, {6, 0}}, kVozHeavy, "0", 12);
    // The ice mode's closing move, which its time-out plays (no command).
    moves.Move({"hha", "2", "normal", "8"});
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return VozMoveRows(model); }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("HHGaugeGuard_ConsumeVal", VozText(kVozGaugeGuardCost))
        .Add("GrdStiff_L", std::to_string(kVozGuardStiffL))
        .Add("GrdStiff_M", std::to_string(kVozGuardStiffM))
        .Add("GrdStiff_H", std::to_string(kVozGuardStiffH))
        .Add("HHTimeRate", VozText(kVozHhaTimeRate))
        .Add("HHARicochetEffectTime", VozText(kVozRicochetFrames))
        .Add("HHAReflectSkillFireFrame", "4")
        .Add("HHAHitEffectAnmSpeed", "1")
        .Add("HHAIceInterpRate", "0.3")
        .Add("HHAFreezeDamage", VozText(kVozFreezeDamage))
        .Add("HHAFreezeFrame", VozText(kVozFreezeFrames))
        .Add("standAuraScale", "1.2");
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    const std::string body = kVozStyleModel;
    // The mirror file comes through the fighter's loading entry.
    return {{"spc", body + "bod1"}, {"spc", body + "bod1_f"}, {"spc", body + "prm.bin"}};
  }

  std::vector<std::string> MotionLoads() const override { return {std::string(kVozStyleModel) + "mot1"}; }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    const std::string model = kVozStyleModel;
    CharacterLook look = SyntheticLook(fighter);
    look.main = kVozStyleBodyColour;
    look.scale *= 1.05f;
    CharacterModelBuilder body = SyntheticBody(model, look);
    ColourBody(&body, kVozStyleId);
    MotionParamBuilder params(model + "prm_mot");
    for (const MotionRowSpec& row : SyntheticMotionRows(model)) params.AddRow(row);
    for (const MotionRowSpec& row : VozStyleRows(model)) params.AddRow(row);
    std::vector<GameDataFile> files;
    AddBodyFiles(body, &files);
    for (GameDataFile& file : std::vector<GameDataFile>{
             {"data/spc/" + model + "mot1.tgbin", body.MotionFile(SyntheticMotions(model, nullptr))},
             {"data/spc/" + model + "prm.bin.tgbin", params.Build()},
             {kVozMirrorFile, VozIceMirrorFile()}})
      files.push_back(std::move(file));
    return files;
  }

  // The ice shard: a projectile that flies on and can be caught and sent
  // back (its reflection enabled), as the ice mode's spheres catch it; and
  // two shards marked as an HHA's and a super attack's, which the spheres
  // let through.
  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kVozFighterCode) + "_skill.tgbin";
    return {{kVozShardSlot, file, kVozShardSkill},
            {kVozHhaShardSlot, file, kVozHhaShardSkill},
            {kVozGhaShardSlot, file, kVozGhaShardSkill},
            SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    file.Add(kVozShardSkill, VozShard(kVozShardSkill, nullptr));
    file.Add(kVozHhaShardSkill, VozShard(kVozHhaShardSkill, "AttrHHA"));
    file.Add(kVozGhaShardSkill, VozShard(kVozGhaShardSkill, "AttrGHA"));
    return {{"data/skill/" + std::string(kVozFighterCode) + "_skill.tgbin", file.Build()}};
  }

  // A shard's definition; `mark` names an attack attribute its hit carries.
  static std::string VozShard(const char* id, const char* mark) {
    XmlElement flight = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    flight.Add(SkillValueXml("Velocity", "6")).Add(SkillValueXml("Gravity", "0"));
    flight.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "20"));
    XmlElement attack("SkillAttack");
    attack.Set("Index", "0")
        .Set("dmgId", "DAMAGE_ID_SMALL_UC")
        .Set("Amount", "20")
        .Set("GuardDamage", "5")
        .Set("HitStop", "4")
        .Set("GuardStop", "2")
        .Set("dmgLookId", "1")
        .Set("Place", "Middle");
    if (mark != nullptr) attack.Set(mark, "true");
    flight.Add(attack);
    for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
      flight.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
    flight.Add(XmlElement("Event")
                   .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                   .Set("arg", "120")
                   .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    // Its hit priority lets it meet the fighters' shapes.
    XmlElement shard = SkillXml(id);
    shard.Child("Hit").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
    shard.Add(XmlElement("Reflect").Set("Enable", "true"));
    shard.Child("Actions").Set("num", "1").Add(flight);
    return shard.Text();
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near it strikes; out of the ice mode it starts it now and then.
    actions->push_back({{"uid", "VozBlow"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "VozHha"}, {"id", "SPM_05"}});
    rows->push_back({{"rid", "12"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "3"}, {"Act1", "VozBlow"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "VOZ_HHA_MODE_NOT"},
                     {"Rate", "2"},
                     {"Act1", "VozHha"}});
  }
};

}  // namespace

const RosterFighterModule& VozFighterModule() {
  static const VozModule module;
  return module;
}

}  // namespace testsupport
