#include "joqfighterbuilder.h"

#include <cstdio>

#include "motioneventbuilder.h"
#include "skilldefinitionbuilder.h"
#include "skillmodelbuilder.h"
#include "syntheticfighterbuilder.h"
#include "zodbuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kJoqSecond = 3000;
constexpr const char* kJoqLight = "512";
constexpr const char* kJoqMedium = "1024";
constexpr const char* kJoqHeavy = "2048";
// The companions' part models, one file each.
constexpr const char* kJoqYovParts[6] = {"5yov01", "5yov02", "5yov03", "5yov05", "5yov06", "5yov07"};
// Direction animations: the shots' start at special animation 21 (forward,
// back, left, right, up, down), the ready move's at 11.
constexpr int32_t kJoqShotRows = 21;
constexpr int32_t kJoqReadyRows = 11;
// The cancel bit of the throw's follow-ups.
constexpr int32_t kJoqThrowFollowUpCancel = 0x1000;
constexpr const char* kJoqDirections[6] = {"F", "B", "L", "R", "U", "D"};

SpmIdSpec JoqMove(const std::string& number, const std::string& type,
                  std::vector<std::pair<std::string, std::string>> extra) {
  SpmIdSpec spec("spm", number, type, "6");
  spec.extra = std::move(extra);
  return spec;
}

SpmIdSpec JoqDecorator(const std::string& number, const std::string& type,
                       std::vector<std::pair<std::string, std::string>> extra = {}) {
  SpmIdSpec spec("spm", number, type);
  spec.extra = std::move(extra);
  return spec;
}

// The six direction attributes of a ready or shoot move, from `first`.
std::vector<std::pair<std::string, std::string>> JoqDirectionAttributes(int32_t first) {
  std::vector<std::pair<std::string, std::string>> out = {{"startAnmID", std::to_string(first)}};
  for (int32_t k = 0; k < 6; ++k)
    out.push_back({std::string("shootDir_") + kJoqDirections[k], std::to_string(first + k)});
  return out;
}

MotionEventSpec JoqCommand(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

std::string JoqSpaRow(int32_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "PL_ANM_SPA_%02d", n);
  return text;
}

// The bullet's model: three crossed squares 8 across in brass, unlit and
// drawn from both faces.
std::vector<uint8_t> JoqBulletZod() {
  ZodModel model;
  model.sphere[3] = 6.0f;
  ZodGroup& group = model.groups.emplace_back();
  group.sphere[3] = 6.0f;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float h = 4.0f;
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
      for (float v : at) ZodAppendF32(mesh.stream1, v);
      ZodAppendU32(mesh.stream1, 0);
      for (uint8_t b : {220, 170, 60, 255}) ZodAppendU8(mesh.stream1, b);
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

class JoqFighterData : public RosterFighterModule {
 public:
  std::string Code() const override { return kJoqFighterCode; }

  // Special move n is action 66 + n. Commands: 236 down, down-forward,
  // forward; 214 down, down-back, back; 28 down, up; 46 back, forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kJoqFighterCode);
    // The super attack (236236 heavy) flies every companion to the gun.
    SpmIdSpec hha("hha", "1", "normal", "8");
    hha.extra = {{"startAnmID", "HA_1"}};
    moves.Move(hha)
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kJoqHeavy, "0", 20);
    // The shots (236): light unsteered (its riders may jump off), medium to
    // the first hanging companion, heavy to the last one.
    const char* shotButtons[3] = {kJoqLight, kJoqMedium, kJoqHeavy};
    for (int32_t n = 1; n <= 3; ++n) {
      const std::string id = std::to_string(n);
      moves.Move(JoqMove(id, "5joq_spm02_shoot", JoqDirectionAttributes(kJoqShotRows)))
          .Decorator(JoqDecorator(id, "5joq_shoot", {{"bulletType", std::to_string(n == 1 ? 0 : n - 1)}}))
          .Command({"spm", id}, {{2, 0}, {3, 0}, {6, 0}}, shotButtons[n - 1], "0", 12);
    }
    // Three companions out (214 light), one (214 medium, only while one
    // already hangs there).
    moves.Move(JoqMove("4", "normal", {{"startAnmID", "4"}}))
        .Decorator(JoqDecorator("4", "5joq_placement"))
        .Command({"spm", "4"}, {{2, 0}, {1, 0}, {4, 0}}, kJoqLight, "0", 12);
    moves.Move(JoqMove("5", "normal", {{"startAnmID", "5"}}))
        .Decorator(JoqDecorator("5", "5joq_placement", {{"execPlacemented", "true"}}))
        .Command({"spm", "5"}, {{2, 0}, {1, 0}, {4, 0}}, kJoqMedium, "0", 12);
    // The full reload (214 heavy); one bullet back while a companion hangs
    // in the air (28 medium).
    moves.Move(JoqMove("6", "normal", {{"startAnmID", "6"}}))
        .Decorator(JoqDecorator("6", "5joq_reload", {{"reloadSpmId", "6"}}))
        .Command({"spm", "6"}, {{2, 0}, {1, 0}, {4, 0}}, kJoqHeavy, "0", 12);
    moves.Move(JoqMove("8", "normal", {{"startAnmID", "8"}}))
        .Decorator(JoqDecorator("8", "5joq_reload", {{"reloadSpmId", "8"}, {"forSPM02", "true"}}))
        .Command({"spm", "8"}, {{2, 0}, {8, 0}}, kJoqMedium, "0", 12);
    // The ready move (28 light): the fighter turns toward its next target.
    moves.Move(JoqMove("7", "5joq_spm02_ready", JoqDirectionAttributes(kJoqReadyRows)))
        .Command({"spm", "7"}, {{2, 0}, {8, 0}}, kJoqLight, "0", 12);
    // The throw's five follow-ups (special moves 16, 18, 28, 29 and 30,
    // reached only from the throw): aimed poses.
    for (const char* n : {"16", "18", "28", "29", "30"})
      moves.Move(JoqMove(n, "normal", {{"startAnmID", std::to_string(kJoqReadyRows)}}));
    // A shot nobody boards that spends no bullet (46 light), and one
    // straight at the opponent (46 medium).
    moves.Move(JoqMove("9", "5joq_spm02_shoot", JoqDirectionAttributes(kJoqShotRows)))
        .Decorator(JoqDecorator("9", "5joq_shoot", {{"bulletType", "4"}}))
        .Command({"spm", "9"}, {{4, 0}, {6, 0}}, kJoqLight, "0", 12);
    moves.Move(JoqMove("10", "5joq_spm02_shoot", JoqDirectionAttributes(kJoqShotRows)))
        .Decorator(JoqDecorator("10", "5joq_shoot", {{"bulletType", "5"}}))
        .Command({"spm", "10"}, {{4, 0}, {6, 0}}, kJoqMedium, "0", 12);
    return moves;
  }

  std::vector<RosterMotion> Motions() const override {
    // Aiming: the right arm held out ahead (-y), raised or lowered.
    auto arm = [](float z, float y) {
      return std::vector<CharacterPartKey>{{"r upperarm", 0, {0, y, z}},
                                           {"r upperarm", kJoqSecond / 2, {0, y, z}},
                                           {"r forearm", 0, {0, y * 2, z}},
                                           {"r forearm", kJoqSecond / 2, {0, y * 2, z}}};
    };
    // Placing: the left arm sweeps out to the side.
    const std::vector<CharacterPartKey> place = {{"l upperarm", 0, {0, 0, 0}},
                                                 {"l upperarm", kJoqSecond / 4, {14, -10, 20}},
                                                 {"l upperarm", kJoqSecond / 2, {0, 0, 0}}};
    // Calling a companion: the right hand raised to the chest.
    const std::vector<CharacterPartKey> call = {{"r forearm", 0, {0, 0, 0}},
                                                {"r forearm", kJoqSecond / 6, {-6, -10, 24}},
                                                {"r forearm", kJoqSecond / 3, {0, 0, 0}}};
    // Reloading: both hands meet before the chest.
    const uint32_t reload = kJoqSecond * 2 / 3;
    const std::vector<CharacterPartKey> hands = {
        {"l forearm", 0, {0, 0, 0}}, {"l forearm", reload / 2, {8, -10, 20}},  {"l forearm", reload, {0, 0, 0}},
        {"r forearm", 0, {0, 0, 0}}, {"r forearm", reload / 2, {-8, -10, 20}}, {"r forearm", reload, {0, 0, 0}}};
    return {{"aim", kJoqSecond / 2, false, arm(18, -14)},    {"aimup", kJoqSecond / 2, false, arm(34, -6)},
            {"aimdown", kJoqSecond / 2, false, arm(4, -12)}, {"place", kJoqSecond / 2, false, place},
            {"call", kJoqSecond / 3, false, call},           {"reload", reload, false, hands}};
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    const char* motions[6] = {"_aim", "_aim", "_aim", "_aim", "_aimup", "_aimdown"};
    for (int32_t k = 0; k < 6; ++k) {
      // Each shot row fires one bullet from the right hand at the opponent.
      MotionRowSpec shot(JoqSpaRow(kJoqShotRows + k), model + motions[k]);
      shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", kJoqShotFrame).Text(kJoqBulletSlot));
      shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kJoqShotFrame).Text("r hand"));
      rows.push_back(shot);
      rows.push_back(MotionRowSpec(JoqSpaRow(kJoqReadyRows + k), model + motions[k]));
    }
    MotionRowSpec three(JoqSpaRow(4), model + "_place");
    three.events.push_back(JoqCommand("PLACEMENT_YOV_3", 5));
    rows.push_back(three);
    MotionRowSpec one(JoqSpaRow(5), model + "_place");
    one.events.push_back(JoqCommand("PLACEMENT_YOV", 5));
    rows.push_back(one);
    MotionRowSpec reloadAll(JoqSpaRow(6), model + "_reload");
    reloadAll.events.push_back(JoqCommand("RELOAD_ALL", 10));
    rows.push_back(reloadAll);
    MotionRowSpec reloadOne(JoqSpaRow(8), model + "_reload");
    reloadOne.events.push_back(JoqCommand("RELOAD_ONE", 6));
    rows.push_back(reloadOne);
    // The throw's grabs: a wide box before the right hand on their first
    // frames catches with the throw row; then its connected animations,
    // which open the style-button follow-ups.
    DamageSpecBlock grab;
    grab.name = "DAMAGE_ID_THROW";
    grab.hitStopFrames = 6;
    grab.effectCoordName = "r hand";
    for (const char* row : {"PL_ANM_ATK_6NAGE_STR", "PL_ANM_ATK_4NAGE_STR"}) {
      MotionRowSpec reach(row, model + "_pose");
      reach.events.push_back(
          MotionEvent("ME_ATKHIT_ON", 1).Text("r hand").Text2("pose").Params({80, 80, 150, 40, 0}).Attack(grab));
      reach.events.push_back(MotionEvent("ME_ATKHIT_OFF", 6));
      rows.push_back(reach);
    }
    for (const char* row : {"PL_ANM_ATK_6NAGE_HIT", "PL_ANM_ATK_4NAGE_HIT"}) {
      MotionRowSpec hit(row, model + "_pose");
      hit.events.push_back(MotionEvent("ME_CANCEL_OP_SET", 1).Mode(kJoqThrowFollowUpCancel));
      rows.push_back(hit);
    }
    // The style action's start, loop and end.
    for (const char* row : {"PL_ANM_BAS_SPECIAL_01_STR", "PL_ANM_BAS_SPECIAL_01", "PL_ANM_BAS_SPECIAL_01_END"})
      rows.push_back(MotionRowSpec(row, model + "_call"));
    MotionRowSpec super("PL_ANM_HHA_01", model + "_pose");
    super.events.push_back(JoqCommand("HHA_YOV", 2));
    super.events.push_back(JoqCommand("RESET_YOV", 25));
    rows.push_back(super);
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kJoqFighterCode) + "_skill.tgbin";
    return {{kJoqBulletSlot, file, kJoqBulletSkill}, {kJoqMuzzleSlot, file, kJoqMuzzleSkill}, SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    // The muzzle flash stays where the shot left for four frames.
    XmlElement flash = SkillActionXml(0);
    flash.Add(XmlElement("Event")
                  .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                  .Set("arg", "4")
                  .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    file.Add(kJoqMuzzleSkill, SkillText(kJoqMuzzleSkill, {flash}));
    // The bullet flies on and strikes the fighter it touches with a light
    // blow. Its phase commands (the riders it carries, 0 to 6) set its
    // speed: alone it speeds up, each rider slows it a little.
    XmlElement bullet = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    bullet.Add(XmlElement("Animation").Set("chunk", kJoqBulletAnimation).Set("Loop", "true"));
    bullet.Add(SkillValueXml("Velocity", "8")).Add(SkillValueXml("Gravity", "0"));
    // Its sphere reaches across the fighter it passes from the hand's line.
    bullet.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "30"));
    bullet.Add(XmlElement("SkillAttack")
                   .Set("Index", "0")
                   .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                   .Set("Amount", "30")
                   .Set("GuardDamage", "5")
                   .Set("HitStop", "4")
                   .Set("GuardStop", "2")
                   .Set("dmgLookId", "1")
                   .Set("Place", "Middle"));
    for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
      bullet.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
    bullet.Add(XmlElement("Event")
                   .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                   .Set("arg", std::to_string(kJoqBulletFrames))
                   .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    for (int32_t phase = 0; phase <= 6; ++phase)
      bullet.Add(XmlElement("Event")
                     .Set("type", "SKILL_EVENT_TYPE_ACT_CMD_" + std::to_string(phase + 1))
                     .Set("command", "SKILL_EVENT_COMMAND_MULTI_VELOCITY")
                     .Set("commandParameter", std::to_string(200 - 10 * phase)));
    XmlElement bulletSkill = SkillXml(kJoqBulletSkill);
    bulletSkill.Child("Files").Set("num", "1").Add(XmlElement("File").Set("path", kJoqBulletModelPath));
    bulletSkill.Child("Actions").Set("num", "1").Add(bullet);
    file.Add(kJoqBulletSkill, bulletSkill.Text());
    SkillModelBuilder model(kJoqBulletModel);
    model.modelBlock = JoqBulletZod();
    return {{"data/skill/" + std::string(kJoqFighterCode) + "_skill.tgbin", file.Build()},
            {kJoqBulletModelPath, model.File({{kJoqBulletAnimation, 3000, true}})}};
  }

  // The pistol in the right hand (its parts shown only while the fighter
  // receives a super attack), the cylinder on it and the chest point.
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->Model();
    const std::string pistol = "w5joq01t0 pistol";
    body->props.push_back({model + "t0 " + pistol, "r hand", pistol, {0, -4, -10}});
    for (const char* part : {"_trigger", "_cylinder", "_cylinder01", "_point"})
      body->props.push_back({model + "t0 " + pistol + part, model + "t0 " + pistol, pistol + part, {0, -3, 0}});
    body->props.push_back({model + "t0 breast", "spine1", "", {0, -12, 20}});
    // What a player sees of the gun at all times.
    body->extraBoxes.push_back({model + "_gun", "r hand", kJoqPistolColour});
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    std::vector<GameDataFile> files;
    for (const char* part : kJoqYovParts) {
      const std::string path = std::string("data/spc/") + part + "bod1_f.tgbin";
      files.push_back({path, CharacterModelBuilder::PartFile(path, {std::string(part) + "bod1"})});
    }
    return files;
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    std::vector<std::pair<std::string, std::string>> loads;
    for (const char* part : kJoqYovParts) loads.push_back({"spc", std::string(part) + "bod1_f"});
    loads.push_back({"skill", std::string(kJoqFighterCode) + "_skill_bullet"});
    return loads;
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // From afar it shoots while it has bullets, reloads once empty and
    // puts companions out while none hangs there.
    actions->push_back({{"uid", "Shot"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "Reload"}, {"id", "SPM_06"}});
    actions->push_back({{"uid", "Place"}, {"id", "SPM_04"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_REST_OVER_BULLET_1"},
                     {"Rate", "3"},
                     {"Act1", "Shot"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_REST_BELOW_BULLET_0"},
                     {"Rate", "6"},
                     {"Act1", "Reload"}});
    rows->push_back({{"rid", "14"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "EC_SET_BELOW_BULLET_0"},
                     {"Rate", "2"},
                     {"Act1", "Place"}});
  }
};

}  // namespace

const RosterFighterModule& JoqFighterModule() {
  static const JoqFighterData module;
  return module;
}

}  // namespace testsupport
