#include "wujfighterbuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "skillmodelbuilder.h"
#include "syntheticfighterbuilder.h"
#include "zodbuilder.h"

namespace testsupport {

namespace {
namespace wujbuild {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";
// The satellites float at chest height: the orb sits that far above its
// object's origin (the formation point is at the fighter's feet).
constexpr float kOrbLift = 110.0f;
constexpr float kOrbSize = 9.0f;

// Three crossed squares around a point `lift` above the origin, in `colour`.
std::vector<uint8_t> OrbZod(uint32_t colour, float lift) {
  ZodModel model;
  model.sphere[2] = lift;
  model.sphere[3] = kOrbSize * 2.0f;
  ZodGroup& group = model.groups.emplace_back();
  group.sphere[2] = lift;
  group.sphere[3] = kOrbSize * 2.0f;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float h = kOrbSize;
  const int planes[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& plane : planes) {
    const uint16_t first = mesh.vertexCount;
    if (!mesh.indices.empty()) {
      mesh.indices.push_back(mesh.indices.back());
      mesh.indices.push_back(first);
    }
    const float corners[4][2] = {{-h, h}, {h, h}, {-h, -h}, {h, -h}};
    for (int k = 0; k < 4; ++k) {
      float at[3] = {0, 0, 0};
      at[plane[0]] = corners[k][0];
      at[plane[1]] = corners[k][1];
      at[2] += lift;
      for (float v : at) ZodAppendF32(mesh.stream1, v);
      ZodAppendU32(mesh.stream1, 0);
      for (int shift : {24, 16, 8, 0}) ZodAppendU8(mesh.stream1, static_cast<uint8_t>((colour >> shift) & 0xFFu));
      mesh.indices.push_back(static_cast<uint16_t>(first + k));
    }
    mesh.vertexCount = static_cast<uint16_t>(mesh.vertexCount + 4);
  }
  ZodMaterial material;
  material.shaderId = 0xBAD;  // no shader of that id: the plain vertex-colour one
  material.cull = 0x408;
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

XmlElement After(int32_t frames, const char* command, const char* parameter = nullptr) {
  XmlElement event = XmlElement("Event")
                         .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                         .Set("arg", std::to_string(frames))
                         .Set("command", command);
  if (parameter != nullptr) event.Set("commandParameter", parameter);
  return event;
}

XmlElement Strike(const char* amount, const char* radius) {
  return XmlElement("SkillAttack")
      .Set("Index", "0")
      .Set("dmgId", "DAMAGE_ID_SMALL_UC")
      .Set("Amount", amount)
      .Set("GuardDamage", "5")
      .Set("HitStop", "4")
      .Set("GuardStop", "2")
      .Set("dmgLookId", "1")
      .Set("Place", "Middle")
      .Set("hitRadius", radius);
}

XmlElement Orb() { return XmlElement("Animation").Set("chunk", kWujSkillAnimation).Set("Loop", "true"); }

std::string SkillOf(const std::string& id, const std::vector<XmlElement>& actions, bool model) {
  XmlElement root = SkillXml(id);
  root.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
  if (model) root.Child("Files").Set("num", "1").Add(XmlElement("File").Set("path", kWujSkillModelPath));
  XmlElement& list = root.Child("Actions");
  list.Set("num", std::to_string(actions.size()));
  for (const XmlElement& a : actions) list.Add(a);
  return root.Text();
}

// A strike: it falls from above the opponent along its direction and hits
// what it meets, ending at the touch or after `frames`.
XmlElement FallingStrike(const char* velocity, const char* amount, const char* radius, int32_t frames) {
  XmlElement fall = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  fall.Add(Orb());
  fall.Add(SkillValueXml("Velocity", velocity)).Add(SkillValueXml("Gravity", "0"));
  fall.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", radius));
  fall.Add(Strike(amount, radius));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    fall.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  fall.Add(After(frames, "SKILL_EVENT_COMMAND_KILL"));
  return fall;
}

// The strike skills by kind (slots 3 to 5) and the held orb's attacks by
// level (slots 14 to 16).
struct NamedSkill {
  const char* slot;
  const char* skill;
};
constexpr NamedSkill kStrikes[] = {
    {"4WUJ_SLOT_03", "4WUJ_STRIKE_L"}, {"4WUJ_SLOT_04", "4WUJ_STRIKE_M"}, {"4WUJ_SLOT_05", "4WUJ_STRIKE_H"}};
constexpr NamedSkill kHeldAttacks[] = {
    {"4WUJ_SLOT_14", "4WUJ_BALL_ATK_L"}, {"4WUJ_SLOT_15", "4WUJ_BALL_ATK_M"}, {"4WUJ_SLOT_16", "4WUJ_BALL_ATK_H"}};

std::vector<GameDataFile> WujSkillFiles() {
  SkillFileBuilder file;
  // The satellite: an orb that touches nothing; the fighter places it.
  XmlElement hover = SkillActionXml(0);
  hover.Add(Orb()).Add(SkillValueXml("CharacterHitDisable", "true"));
  file.Add(kWujSatelliteSkill, SkillOf(kWujSatelliteSkill, {hover}, true));
  const char* amounts[] = {"30", "40", "60"};
  const char* radii[] = {"50", "60", "80"};
  for (int32_t k = 0; k < 3; ++k)
    file.Add(kStrikes[k].skill, SkillOf(kStrikes[k].skill, {FallingStrike("20", amounts[k], radii[k], 30)}, true));
  // The held orb waits before the fighter (action 0) and fades when the
  // hold ends (action 2); at most two seconds.
  XmlElement held = SkillActionXml(0);
  held.Add(Orb()).Add(SkillValueXml("CharacterHitDisable", "true")).Add(After(60, "SKILL_EVENT_COMMAND_KILL"));
  XmlElement fade = SkillActionXml(2);
  fade.Add(SkillValueXml("CharacterHitDisable", "true")).Add(After(4, "SKILL_EVENT_COMMAND_KILL"));
  file.Add(kWujHeldSkill, SkillOf(kWujHeldSkill, {held, fade}, true));
  for (const NamedSkill& attack : kHeldAttacks) {
    XmlElement fly = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    fly.Add(Orb()).Add(SkillValueXml("Velocity", "12")).Add(SkillValueXml("Gravity", "0"));
    fly.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "40"));
    fly.Add(Strike("25", "40"));
    for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
      fly.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
    fly.Add(After(30, "SKILL_EVENT_COMMAND_KILL"));
    file.Add(attack.skill, SkillOf(attack.skill, {fly}, true));
  }
  SkillModelBuilder model(kWujSkillModel);
  model.modelBlock = OrbZod(kWujOrbColour, kOrbLift);
  return {{"data/skill/" + std::string(kWujFighterCode) + "_skill.tgbin", file.Build()},
          {kWujSkillModelPath, model.File({{kWujSkillAnimation, 3000, true}})}};
}

SpmIdSpec Gate(const std::string& number, const char* type, std::vector<std::pair<std::string, std::string>> extra) {
  SpmIdSpec spec("spm", number, type);
  spec.extra = std::move(extra);
  return spec;
}

SpmIdSpec Move(const std::string& number, const std::string& anm) {
  SpmIdSpec spec("spm", number, "normal", "6");
  spec.extra = {{"startAnmID", anm}};
  return spec;
}

MotionEventSpec Command(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

class WujModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kWujFighterCode; }

  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kWujFighterCode);
    // The common super attack first (236236 heavy), before the heavy launch.
    SpmIdSpec super("hha", "1", "normal", "8");
    moves.Move(super)
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 20);
    // The launches (236 light, medium, heavy): one, two or all three
    // satellites, each needing as many idle.
    const char* buttons[] = {kLight, kMedium, kHeavy};
    for (int32_t n = 1; n <= 3; ++n) {
      const std::string number = std::to_string(n);
      moves.Move(Move(number, number))
          .Decorator(Gate(number, "Aaaa01", {{"L", "1"}, {"M", "2"}, {"H", "3"}}))
          .Command({"spm", number}, {{2, 0}, {3, 0}, {6, 0}}, buttons[n - 1], "0", 12);
    }
    // The restore (214 light); the defence formation (214 medium) only in
    // the attack formation, the attack formation (214 heavy) only in the
    // defence one.
    moves.Move(Move("4", "4")).Command({"spm", "4"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    moves.Move(Move("5", "5"))
        .Decorator(Gate("5", "Aaaa02", {{"mode", "1"}}))
        .Command({"spm", "5"}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
    moves.Move(Move("6", "6"))
        .Decorator(Gate("6", "Aaaa02", {{"mode", "2"}}))
        .Command({"spm", "6"}, {{2, 0}, {1, 0}, {4, 0}}, kHeavy, "0", 12);
    // The support counter (a blow) and the held orb (22 light).
    moves.Move(Move("7", "7"));
    moves.Move(Move("9", "9")).Command({"spm", "9"}, {{2, 0}, {5, 0}, {2, 0}}, kLight, "0", 12);
    return moves;
  }

  // The held orb's motion: three seconds of its pose.
  std::vector<RosterMotion> Motions() const override { return {{"hold", 9000, false, {}}}; }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    const char* launches[] = {"COLLECT_L", "COLLECT_M", "COLLECT_H"};
    for (int32_t n = 1; n <= 3; ++n) {
      MotionRowSpec launch("PL_ANM_SPA_0" + std::to_string(n), model + "_pose");
      launch.events.push_back(Command(launches[n - 1], 6));
      rows.push_back(launch);
    }
    MotionRowSpec restore("PL_ANM_SPA_04", model + "_pose");
    restore.events.push_back(Command(kWujRestore3Text, 4));
    rows.push_back(restore);
    MotionRowSpec defence("PL_ANM_SPA_05", model + "_pose");
    defence.events.push_back(Command(kWujDefenceText, 4));
    rows.push_back(defence);
    MotionRowSpec attack("PL_ANM_SPA_06", model + "_pose");
    attack.events.push_back(Command(kWujAttackText, 4));
    rows.push_back(attack);
    rows.push_back(SyntheticBlowRow("PL_ANM_SPA_07", model, "atk5m", 1, "stand"));
    // The held orb appears and the hold starts, the orb's attack follows;
    // the hold's timer ends the move (its motion lasts longer).
    MotionRowSpec held("PL_ANM_SPA_09", model + "_hold");
    held.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 2).Text(kWujHeldSlot));
    held.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 2).Text("r hand"));
    held.events.push_back(Command("BALL_L", 3));
    held.events.push_back(Command("BALL_ATK", 20));
    rows.push_back(held);
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kWujFighterCode) + "_skill.tgbin";
    std::vector<SkillSlotSpec> slots = {{kWujSatelliteSlot, file, kWujSatelliteSkill}};
    for (const NamedSkill& s : kStrikes) slots.push_back({s.slot, file, s.skill});
    slots.push_back({kWujHeldSlot, file, kWujHeldSkill});
    for (const NamedSkill& s : kHeldAttacks) slots.push_back({s.slot, file, s.skill});
    slots.push_back(SkillSlotEnd());
    return slots;
  }

  std::vector<GameDataFile> SkillFiles() const override { return WujSkillFiles(); }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    return {{"spc", std::string(kWujFighterCode) + "01acc1"}, {"skill", kWujSkillModel}};
  }

  // What a player sees of the antenna: a box over the head in its colour.
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->BodyName().substr(0, 6);
    body->extraBoxes.push_back({model + "_antenna", "head", kWujAntennaColour});
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    const std::string clump = kWujAccessoryClump;
    return {{kWujAccessoryPath, CharacterModelBuilder::PartFile(kWujAccessoryPath, {clump, clump + "_f"})}};
  }

  std::vector<CharaStringRow> Strings() const override {
    return {{kWujFighterId, "HMA", "SAT_HMA"},       {kWujFighterId, "RESET", kWujResetText},
            {kWujFighterId, "BLOFF", "BALL_OFF"},    {kWujFighterId, "BLATK", "BALL_ATK"},
            {kWujFighterId, "BLL", "BALL_L"},        {kWujFighterId, "BLM", "BALL_M"},
            {kWujFighterId, "BLH", "BALL_H"},        {kWujFighterId, "D1", "SAT_DEL1"},
            {kWujFighterId, "D2", "SAT_DEL2"},       {kWujFighterId, "D3", "SAT_DEL3"},
            {kWujFighterId, "A1", "SAT_ADD1"},       {kWujFighterId, "A2", "SAT_ADD2"},
            {kWujFighterId, "A3", kWujRestore3Text}, {kWujFighterId, "CAM", kWujAttackText},
            {kWujFighterId, "CDM", kWujDefenceText}, {kWujFighterId, "KOQ", kWujAccessoryClump},
            {kWujFighterId, "01ID", "4wuj01"}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // From the middle distance it launches a satellite while one is idle,
    // and brings them back once none is.
    actions->push_back({{"uid", "Launch"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "Restore"}, {"id", "SPM_04"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "MIDDLE"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_AL_OVER_1"},
                     {"Rate", "4"},
                     {"Act1", "Launch"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_AL_BELOW_0"},
                     {"Rate", "4"},
                     {"Act1", "Restore"}});
  }
};

}  // namespace wujbuild
}  // namespace

const RosterFighterModule& WujFighterModule() {
  static const wujbuild::WujModule module;
  return module;
}

}  // namespace testsupport
