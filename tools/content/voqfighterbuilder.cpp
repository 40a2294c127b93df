#include "voqfighterbuilder.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "damagespecbuilder.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "skillmodelbuilder.h"
#include "syntheticfighterbuilder.h"
#include "zodbuilder.h"

namespace testsupport {

namespace {

constexpr const char* kVoqLight = "512";
constexpr const char* kVoqMedium = "1024";
constexpr const char* kVoqHeavy = "2048";
// The cancel class of the gauge cancel.
constexpr uint32_t kVoqGaugeCancelClass = 0x10000;
// The attribute that sends a touched skill object back.
constexpr int32_t kVoqReflectAttribute = 45;
constexpr const char* kVoqCloudModel = "6voq_skill_cloud";
constexpr const char* kVoqCloudModelPath = "data/skill/6voq_skill_cloud.tgbin";
constexpr const char* kVoqCloudAnimation = "6voq_skill_cloud_rain";
constexpr const char* kVoqSkillFile = "6voq_skill.tgbin";

std::string VoqText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

SpmIdSpec VoqSpec(const std::string& kind, const std::string& number, const std::string& type,
                  std::vector<std::pair<std::string, std::string>> extra, const std::string& priority = "6") {
  SpmIdSpec spec(kind, number, type, priority);
  spec.extra = std::move(extra);
  return spec;
}

// A skill object set at the hips toward the opponent.
void VoqLaunch(MotionRowSpec& row, int32_t frame, const std::string& slot, const std::string& name = "") {
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", frame).Text(slot).Text2(name));
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", frame).Text("trall"));
}

MotionEventSpec VoqCommand(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

// The cloud: a flat grey square 40 across, seen from both faces.
std::vector<uint8_t> VoqCloudZod() {
  ZodModel model;
  model.sphere[3] = 24.0f;
  ZodGroup& group = model.groups.emplace_back();
  group.sphere[3] = 24.0f;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float h = 20.0f;
  const float corners[4][2] = {{-h, h}, {h, h}, {-h, -h}, {h, -h}};
  for (int k = 0; k < 4; ++k) {
    for (float v : {corners[k][0], corners[k][1], 0.0f}) ZodAppendF32(mesh.stream1, v);
    ZodAppendU32(mesh.stream1, 0);
    for (uint8_t b : {170, 175, 190, 255}) ZodAppendU8(mesh.stream1, b);
    mesh.indices.push_back(static_cast<uint16_t>(k));
  }
  mesh.vertexCount = 4;
  ZodMaterial material;
  material.shaderId = 0xBAD;  // no shader of that id: the plain vertex-colour one
  material.cull = 0x408;
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

// A light blow of a skill object that ends it at the touch.
XmlElement VoqStrike(XmlElement action, const std::string& radius) {
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", radius));
  action.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", "30")
                 .Set("GuardDamage", "5")
                 .Set("HitStop", "4")
                 .Set("GuardStop", "2")
                 .Set("dmgLookId", "1")
                 .Set("Place", "Middle"));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    action.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  return action;
}

XmlElement VoqEndAfter(XmlElement action, int32_t frames) {
  action.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", std::to_string(frames))
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  return action;
}

// An object that ends on its first event phase (the fighter fires it when
// it lets the object go).
XmlElement VoqEndOnPhase(XmlElement action) {
  action.Add(XmlElement("Event").Set("type", "SKILL_EVENT_TYPE_ACT_CMD_1").Set("command", "SKILL_EVENT_COMMAND_KILL"));
  return action;
}

std::string VoqSkillWithModel(const std::string& id, XmlElement action) {
  XmlElement skill = SkillXml(id);
  skill.Child("Files").Set("num", "1").Add(XmlElement("File").Set("path", kVoqCloudModelPath));
  skill.Child("Actions").Set("num", "1").Add(action);
  return skill.Text();
}

class VoqModule : public RosterFighterModule {
 public:
  explicit VoqModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }

  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(code_);
    if (code_ == kVoqStandCode) {
      // The Stand's two blows, which the fighter's SPM04 and SPM05 order.
      // Both are marked as the Stand's special moves: the Stand goes back to
      // its owner's side as each ends.
      moves.Move(VoqSpec("spm", "1", "normal", {{"startAnmID", "1"}}))
          .Decorator({"spm", "1", "standSpmMark"})
          .Move(VoqSpec("spm", "2", "normal", {{"startAnmID", "2"}}))
          .Decorator({"spm", "2", "standSpmMark"});
      return moves;
    }
    SpmIdSpec limit("spm", "2", "6voq_skillLimit");
    limit.extra = {{"SkillName", VoqShardSkill()},
                   {"LimitNum", std::to_string(kVoqShardLimit)},
                   {"LimitEvent", "0"},
                   {"TargetLiveFrame", std::to_string(kVoqShardLiveFrames)}};
    moves.Move(VoqSpec("spm", "1", "normal", {{"startAnmID", "1"}}))
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kVoqLight, "0", 12)
        .Move(VoqSpec("spm", "2", "6voq_spm02", {{"startAnmID", "2"}}))
        .Decorator(limit)
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kVoqLight, "0", 12)
        .Move(VoqSpec("spm", "3", "normal", {{"startAnmID", "3"}}))
        .Command({"spm", "3"}, {{6, 0}, {2, 0}, {3, 0}}, kVoqLight, "0", 12)
        .Move(
            VoqSpec("spm", "4", "6voq_spm04", {{"standActID", "1"}, {"startAnmID", "4"}, {"waitEndStandSPM", "false"}}))
        .Command({"spm", "4"}, {{2, 0}, {3, 0}, {6, 0}}, kVoqMedium, "0", 12)
        .Move(
            VoqSpec("spm", "5", "6voq_spm05", {{"standActID", "2"}, {"startAnmID", "5"}, {"waitEndStandSPM", "false"}}))
        .Command({"spm", "5"}, {{2, 0}, {1, 0}, {4, 0}}, kVoqMedium, "0", 12)
        .Move(VoqSpec("spm", "6", "6voq_powerUp", {{"startAnmID", "6"}}))
        .Command({"spm", "6"}, {{2, 0}, {3, 0}, {6, 0}}, kVoqHeavy, "0", 12)
        .Move(VoqSpec("hha", "1", "6voq_hha", {{"startAnmID", "HA_1"}}, "8"))
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kVoqHeavy, "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    if (code_ == kVoqStandCode)
      return {SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5m", 1, "stand"),
              SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5h", 2, "stand")};
    std::vector<MotionRowSpec> rows;
    MotionRowSpec cloud("PL_ANM_SPA_01", model + "_atk5m");
    VoqLaunch(cloud, 4, kVoqCloudSlot);
    rows.push_back(cloud);
    MotionRowSpec shard("PL_ANM_SPA_02", model + "_atk5h");
    VoqLaunch(shard, 4, kVoqShardSlot, VoqShardSkill());
    rows.push_back(shard);
    MotionRowSpec pending("PL_ANM_SPA_03", model + "_atk5m");
    VoqLaunch(pending, 4, kVoqPendingSlot);
    rows.push_back(pending);
    // The Stand strike may be gauge-cancelled from its second frame.
    MotionRowSpec strike("PL_ANM_SPA_04", model + "_pose");
    strike.events.push_back(MotionEvent("ME_CANCEL_OP_ADD", 2).Mode(kVoqGaugeCancelClass));
    rows.push_back(strike);
    // The Stand's second blow; the fighter brakes hard when it lands in it.
    MotionRowSpec brake("PL_ANM_SPA_05", model + "_pose");
    brake.events.push_back(VoqCommand("BRAKE_LAND_ON", 1));
    brake.events.push_back(VoqCommand("BRAKE_LAND_OFF", 20));
    rows.push_back(brake);
    // The power-up arms the reflect boxes with a hit that sends skill
    // objects back, and keeps a glow on "t0".
    MotionRowSpec power("PL_ANM_SPA_06", model + "_win1");
    DamageSpecBlock reflect;
    reflect.name = "DAMAGE_ID_SMALL_UC";
    reflect.damageId = 1;
    reflect.attributeBits = {kVoqReflectAttribute};
    power.events.push_back(
        MotionEvent("ME_ATKHIT_ON", 1).Text("trall").Text2("SKL_REFLECT").Params({30, 30, 30, 0, 0}).Attack(reflect));
    VoqLaunch(power, 2, kVoqFollowSlot);
    rows.push_back(power);
    rows.push_back(MotionRowSpec("PL_ANM_HHA_01", model + "_pose"));
    // The gauge cancel and its end.
    rows.push_back(MotionRowSpec("PL_ANM_BAS_CANCEL", model + "_pose"));
    rows.push_back(MotionRowSpec("PL_ANM_BAS_CANCEL_ED", model + "_pose"));
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    if (code_ != kVoqFighterCode) return {};
    return {{kVoqCloudSlot, kVoqSkillFile, VoqCloudSkill()},
            {kVoqShardSlot, kVoqSkillFile, VoqShardSkill()},
            {kVoqPendingSlot, kVoqSkillFile, VoqPendingSkill()},
            {kVoqFollowSlot, kVoqSkillFile, VoqFollowSkill()},
            {kVoqBurstSlot, kVoqSkillFile, kVoqBurstSkill},
            {kVoqChainSlot, kVoqSkillFile, VoqCloudSkill()},
            SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    if (code_ != kVoqFighterCode) return {};
    SkillFileBuilder file;
    // The cloud rains once over its animation and then is done; the next
    // one takes its place below it.
    XmlElement cloud = SkillActionXml(0);
    cloud.Add(XmlElement("Animation").Set("chunk", kVoqCloudAnimation).Set("Loop", "false"));
    cloud.Add(XmlElement("General1").Set("key", "addPosY").Set("value", VoqText(kVoqCloudDrop)));
    file.Add(VoqCloudSkill(), VoqSkillWithModel(VoqCloudSkill(), VoqEndAfter(cloud, 300)));
    // The shard flies at the opponent, meets the fighters' boxes (its hit
    // priority) and can be sent back.
    XmlElement shardFlight = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    shardFlight.Add(SkillValueXml("Velocity", "8")).Add(SkillValueXml("Gravity", "0"));
    XmlElement shard = SkillXml(VoqShardSkill());
    shard.Child("Hit").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
    shard.Add(XmlElement("Reflect").Set("Enable", "true"));
    shard.Child("Actions").Set("num", "1").Add(VoqEndOnPhase(VoqEndAfter(VoqStrike(shardFlight, "16"), 90)));
    file.Add(VoqShardSkill(), shard.Text());
    // The pending cloud waits with a looping drizzle until it bursts.
    XmlElement pending = SkillActionXml(0);
    pending.Add(XmlElement("Animation").Set("chunk", kVoqCloudAnimation).Set("Loop", "true"));
    file.Add(VoqPendingSkill(), VoqSkillWithModel(VoqPendingSkill(), VoqEndAfter(pending, 240)));
    // The glow stays on "t0" until the fighter lets it go.
    file.Add(VoqFollowSkill(), SkillText(VoqFollowSkill(), {VoqEndOnPhase(VoqEndAfter(SkillActionXml(0), 600))}));
    // The burst strikes where the pending cloud was.
    XmlElement burst = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    burst.Add(SkillValueXml("Velocity", "4")).Add(SkillValueXml("Gravity", "0"));
    XmlElement burstSkill = SkillXml(kVoqBurstSkill);
    burstSkill.Child("Hit").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
    burstSkill.Child("Actions").Set("num", "1").Add(VoqEndAfter(VoqStrike(burst, "30"), 20));
    file.Add(kVoqBurstSkill, burstSkill.Text());
    SkillModelBuilder model(kVoqCloudModel);
    model.modelBlock = VoqCloudZod();
    return {{"data/skill/" + std::string(kVoqSkillFile), file.Build()},
            {kVoqCloudModelPath, model.File({{kVoqCloudAnimation, kVoqCloudAnimationEnd, false}})}};
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    if (code_ != kVoqFighterCode) return {};
    return {{"skill", kVoqCloudModel}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    if (code_ != kVoqFighterCode) return;
    constants->Add("VoqTimeRate", VoqText(kVoqTimeRate))
        .Add("BurnVoqDistance", VoqText(kVoqBurnDistance))
        .Add("BurnVoqFrame", VoqText(kVoqBurnFrames))
        .Add("BurnVoqDamage", VoqText(kVoqBurnDamage));
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    if (code_ != kVoqFighterCode) return;
    // Out of its power-up it powers up from afar; near it sends its Stand.
    actions->push_back({{"uid", "VoqPowerUp"}, {"id", "SPM_06"}});
    actions->push_back({{"uid", "VoqStand"}, {"id", "SPM_04"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "DRAVOMI_POWER_UP_NOT"},
                     {"Rate", "3"},
                     {"Act1", "VoqPowerUp"}});
    rows->push_back(
        {{"rid", "13"}, {"Position", "NEAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "3"}, {"Act1", "VoqStand"}});
  }

 private:
  std::string code_;
};

}  // namespace

std::string VoqCloudSkill() {
  static const std::string id = SkillIdWithHash("6VOQ_CLOUD_", 0xD723D3B4u);
  return id;
}

std::string VoqShardSkill() {
  static const std::string id = SkillIdWithHash("6VOQ_SHARD_", 0xDAA48B03u);
  return id;
}

std::string VoqPendingSkill() {
  static const std::string id = SkillIdWithHash("6VOQ_PEND_", 0xF36B5C2Eu);
  return id;
}

std::string VoqFollowSkill() {
  static const std::string id = SkillIdWithHash("6VOQ_GLOW_", 0x54A3375Cu);
  return id;
}

const RosterFighterModule& VoqFighterModule() {
  static const VoqModule module(kVoqFighterCode);
  return module;
}

const RosterFighterModule& VoqStandModule() {
  static const VoqModule module(kVoqStandCode);
  return module;
}

}  // namespace testsupport
