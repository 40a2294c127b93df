#include "qawfighterbuilder.h"

#include "motioneventbuilder.h"
#include "skilldefinitionbuilder.h"
#include "skillmodelbuilder.h"
#include "syntheticfighterbuilder.h"
#include "zodbuilder.h"

namespace testsupport {

namespace {

constexpr uint32_t kSecond = 3000;
// The trigger masks of the light, medium and heavy buttons.
constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";
// The cancel bits the moves open: special moves, and the command-derived
// decorator's first slot.
constexpr int32_t kSpecialMoveCancel = 64;
constexpr int32_t kDerivedCancel = 4096;
// The power-up's condition bit.
constexpr uint32_t kPowerUpBit = 0x100;

SpmIdSpec Move(const std::string& number, const std::string& type,
               std::vector<std::pair<std::string, std::string>> extra, const std::string& kind = "spm",
               const std::string& priority = "6") {
  SpmIdSpec spec(kind, number, type, priority);
  spec.extra = std::move(extra);
  return spec;
}

SpmIdSpec Decorator(const std::string& number, const std::string& type,
                    std::vector<std::pair<std::string, std::string>> extra = {}) {
  SpmIdSpec spec("spm", number, type);
  spec.extra = std::move(extra);
  return spec;
}

// A skill object launched from the right hand toward the opponent.
void Launch(MotionRowSpec& row, int32_t frame, const std::string& slot) {
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", frame).Text(slot));
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", frame).Text("r hand"));
}

MotionEventSpec Command(const std::string& text, int32_t frame) {
  return MotionEvent("ME_GENERIC_TIMING", frame).Text(text);
}

// The bullet's model: three crossed squares 10 across in a bright yellow,
// seen from any side, unlit and drawn from both faces; one strip, the
// squares joined by empty triangles.
std::vector<uint8_t> BulletCrossZod() {
  ZodModel model;
  model.sphere[3] = 8.0f;
  ZodGroup& group = model.groups.emplace_back();
  group.sphere[3] = 8.0f;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const float h = 5.0f;
  // Each square by the two axes it spans.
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
      for (uint8_t b : {255, 230, 60, 255}) ZodAppendU8(mesh.stream1, b);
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

// An action that flies on at `velocity` and strikes a fighter it touches
// with a light blow, ending at the touch or after `frames`; with a model
// animation when `animation` is given.
XmlElement BulletAction(int32_t id, const std::string& velocity, int32_t frames, const std::string& animation = "") {
  XmlElement action = SkillActionXml(id, "SKILL_ACTION_TYPE_ARROW");
  if (!animation.empty()) action.Add(XmlElement("Animation").Set("chunk", animation).Set("Loop", "true"));
  action.Add(SkillValueXml("Velocity", velocity)).Add(SkillValueXml("Gravity", "0"));
  action.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "14"));
  action.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", "20")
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
  return action;
}

class QawFighter : public RosterFighterModule {
 public:
  std::string Code() const override { return kQawFighterCode; }

  // Special move n is action 66 + n. Commands: 236 is down, down-forward,
  // forward; 214 down, down-back, back; 623 forward, down, down-forward;
  // 28 down, up.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kQawFighterCode);
    // The super attack (236236 heavy) powers the gun up; its command comes
    // first, before the heavy blow's 236 heavy.
    moves.Move(Move("1", "normal", {{"startAnmID", "HA_1"}}, "hha", "8"))
        .Decorator({"hha", "1", "hhaStart"})
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 20);
    // The barrage (236 light): eleven shots; forward and light enters it
    // from the derived blow.
    moves.Move(Move("1", "normal", {{"startAnmID", "1"}}))
        .Decorator(Decorator("1", "6qaw_shoot"))
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12)
        .Command({"spm", "1"}, {{6, 0}}, kLight, "0", 12, true);
    // The leap (214 light) that lands into its own landing.
    moves.Move(Move("2", "6qaw_spm02", {{"startAnmID", "2"}, {"landAnmID", "11"}}))
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    // The single shot (236 medium).
    moves.Move(Move("3", "normal", {{"startAnmID", "3"}}))
        .Decorator(Decorator("3", "6qaw_shoot"))
        .Command({"spm", "3"}, {{2, 0}, {3, 0}, {6, 0}}, kMedium, "0", 12);
    // The hop (214 medium) whose first landing its animation lets pass and
    // whose second lands it.
    moves.Move(Move("4", "6qaw_spm04", {{"startAnmID", "4"}, {"loopAnmID", "12"}, {"endAnmID", "13"}}))
        .Command({"spm", "4"}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
    // The connected blow (623): light goes on into the single shot, its own
    // follow-up; medium into the barrage, heavy into the leap.
    moves.Move(Move("5", "normal", {{"startAnmID", "5"}}))
        .Decorator(
            Decorator("5", "6qaw_connect", {{"connectActID", "3"}, {"cActID_T_Atk_M", "1"}, {"cActID_T_Atk_H", "2"}}));
    for (const char* button : {kLight, kMedium, kHeavy})
      moves.Command({"spm", "5"}, {{6, 0}, {2, 0}, {3, 0}}, button, "0", 12);
    // The full reload (214 heavy).
    moves.Move(Move("6", "normal", {{"startAnmID", "6"}}))
        .Decorator(Decorator("6", "6qaw_reload", {{"reloadSpmId", "6"}}))
        .Command({"spm", "6"}, {{2, 0}, {1, 0}, {4, 0}}, kHeavy, "0", 12);
    // The heavy blow (236 heavy) with the barrage derived from it.
    SpmIdSpec derived = Decorator("7", "6qaw_cmdDerived", {{"cancelDrv", "0"}});
    derived.children = {{"Derived", {{"actID", "1"}}}};
    moves.Move(Move("7", "normal", {{"startAnmID", "7"}}))
        .Decorator(derived)
        .Command({"spm", "7"}, {{2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 12);
    // The leap without a landing of its own (28 medium).
    moves.Move(Move("8", "6qaw_spm02", {{"startAnmID", "8"}}))
        .Command({"spm", "8"}, {{2, 0}, {8, 0}}, kMedium, "0", 12);
    // One bullet back (28 light); powered up, the whole magazine.
    moves.Move(Move("9", "normal", {{"startAnmID", "9"}}))
        .Decorator(Decorator("9", "6qaw_reload", {{"reloadSpmId", "9"}}))
        .Command({"spm", "9"}, {{2, 0}, {8, 0}}, kLight, "0", 12);
    // The charge (28 heavy), ended by the move while it flies; and the charge
    // the move lets go (46 heavy), ended by its own time first.
    moves.Move(Move("10", "normal", {{"startAnmID", "10"}}))
        .Command({"spm", "10"}, {{2, 0}, {8, 0}}, kHeavy, "0", 12)
        .Move(Move("11", "normal", {{"startAnmID", "14"}}))
        .Command({"spm", "11"}, {{4, 0}, {6, 0}}, kHeavy, "0", 12);
    return moves;
  }

  std::vector<RosterMotion> Motions() const override {
    // Aiming: the right arm held out toward the opponent (-y).
    const std::vector<CharacterPartKey> aim = {{"r upperarm", 0, {0, -14, 18}},
                                               {"r upperarm", kSecond, {0, -14, 18}},
                                               {"r forearm", 0, {0, -26, 24}},
                                               {"r forearm", kSecond, {0, -26, 24}}};
    std::vector<CharacterPartKey> aimShort;
    for (CharacterPartKey key : aim) {
      if (key.frame != 0) key.frame = kSecond / 2;
      aimShort.push_back(key);
    }
    // Reloading: both hands meet before the chest and part again.
    const uint32_t reload = kSecond * 2 / 3;
    const std::vector<CharacterPartKey> hands = {
        {"l forearm", 0, {0, 0, 0}}, {"l forearm", reload / 2, {8, -10, 20}},  {"l forearm", reload, {0, 0, 0}},
        {"r forearm", 0, {0, 0, 0}}, {"r forearm", reload / 2, {-8, -10, 20}}, {"r forearm", reload, {0, 0, 0}}};
    return {{"aim", kSecond, false, aim}, {"aim1", kSecond / 2, false, aimShort}, {"reload", reload, false, hands}};
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    // The barrage: a bullet every second logic frame.
    MotionRowSpec barrage("PL_ANM_SPA_01", model + "_aim");
    for (int32_t i = 0; i < kQawBarrageShots; ++i) Launch(barrage, 3 + 2 * i, kQawBulletSlot);
    rows.push_back(barrage);
    // The leap passes over the opponent; its landing takes the crossing
    // check back.
    MotionRowSpec leap("PL_ANM_SPA_02", model + "_jump");
    leap.events.push_back(Command("TUNNEL_CHECK_OFF", 0));
    leap.events.push_back(MotionEvent("ME_GRAVITY_RESET", 1));
    leap.events.push_back(MotionEvent("ME_JUMPVEL_SET", 1).Params({14, 0, 0, 0, 0}));
    rows.push_back(leap);
    MotionRowSpec land("PL_ANM_SPA_11", model + "_crouch1");
    land.events.push_back(Command("TUNNEL_CHECK_ON", 0));
    rows.push_back(land);
    MotionRowSpec shot("PL_ANM_SPA_03", model + "_aim1");
    Launch(shot, 4, kQawBulletSlot);
    rows.push_back(shot);
    // The hop: its first landing comes before "CAN_LAND", the loop's hop
    // lands it.
    MotionRowSpec hop("PL_ANM_SPA_04", model + "_jump");
    hop.events.push_back(Command("CAN_NOT_LAND", 0));
    hop.events.push_back(MotionEvent("ME_GRAVITY_RESET", 1));
    hop.events.push_back(MotionEvent("ME_JUMPVEL_SET", 1).Params({10, 0, 0, 0, 0}));
    hop.events.push_back(Command("CAN_LAND", 20));
    rows.push_back(hop);
    MotionRowSpec hopAgain("PL_ANM_SPA_12", model + "_jump");
    hopAgain.events.push_back(MotionEvent("ME_GRAVITY_RESET", 1));
    hopAgain.events.push_back(MotionEvent("ME_JUMPVEL_SET", 1).Params({10, 0, 0, 0, 0}));
    rows.push_back(hopAgain);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_13", model + "_crouch1"));
    // The connected blow strikes as the standing medium and may be
    // cancelled into a special move from its second frame.
    MotionRowSpec blow = SyntheticBlowRow("PL_ANM_SPA_05", model, "atk5m", 1, "stand");
    blow.events.push_back(MotionEvent("ME_CANCEL_OP_SET", 2).Mode(kSpecialMoveCancel));
    rows.push_back(blow);
    MotionRowSpec reloadAll("PL_ANM_SPA_06", model + "_reload");
    reloadAll.events.push_back(Command("RELOAD_ALL", 10));
    rows.push_back(reloadAll);
    // The heavy blow opens the derived barrage's slot.
    MotionRowSpec heavy = SyntheticBlowRow("PL_ANM_SPA_07", model, "atk5h", 2, "stand");
    heavy.events.push_back(MotionEvent("ME_CANCEL_OP_SET", 4).Mode(kDerivedCancel));
    rows.push_back(heavy);
    MotionRowSpec leapOnly("PL_ANM_SPA_08", model + "_jump");
    leapOnly.events.push_back(MotionEvent("ME_GRAVITY_RESET", 1));
    leapOnly.events.push_back(MotionEvent("ME_JUMPVEL_SET", 1).Params({14, 0, 0, 0, 0}));
    rows.push_back(leapOnly);
    // One bullet back; powered up, the whole magazine, spending the power.
    MotionRowSpec reloadOne("PL_ANM_SPA_09", model + "_reload");
    reloadOne.events.push_back(Command("RELOAD_ONE", 6));
    reloadOne.events.push_back(MotionEvent("ME_GENERIC_TIMING", 8).Text("RELOAD_ALL").Condition(kPowerUpBit, 0));
    reloadOne.events.push_back(MotionEvent("ME_GENERIC_TIMING", 9).Text("POWER_RESET").Condition(kPowerUpBit, 0));
    rows.push_back(reloadOne);
    // The charges: the first ended while it flies, the second after its
    // own time ran out.
    MotionRowSpec charge("PL_ANM_SPA_10", model + "_aim");
    Launch(charge, 3, kQawChargeSlot);
    charge.events.push_back(Command("END_CHARGE", 3 + kQawChargeFrames / 2));
    rows.push_back(charge);
    MotionRowSpec chargeLate("PL_ANM_SPA_14", model + "_aim");
    Launch(chargeLate, 3, kQawChargeSlot);
    chargeLate.events.push_back(Command("END_CHARGE", 3 + kQawChargeFrames + 6));
    rows.push_back(chargeLate);
    MotionRowSpec power("PL_ANM_HHA_01", model + "_pose");
    power.events.push_back(Command("POWER_UP", 3));
    rows.push_back(power);
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kQawFighterCode) + "_skill.tgbin";
    return {{kQawChargeSlot, file, QawChargeSkill()},
            {kQawShotSlot, file, kQawShotSkill},
            {kQawBulletSlot, file, kQawBulletSkill},
            SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    // The charge drifts toward the opponent until its time runs out.
    const std::string charge = QawChargeSkill();
    file.Add(charge, SkillText(charge, {BulletAction(0, "3", kQawChargeFrames)}));
    // The muzzle flash stays where the shot left for four frames.
    XmlElement flash = SkillActionXml(0);
    flash.Add(XmlElement("Event")
                  .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                  .Set("arg", "4")
                  .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    file.Add(kQawShotSkill, SkillText(kQawShotSkill, {flash}));
    // The bullet leaves slowly; the shot of its number (phases 0 to 9)
    // drives it on at speed.
    XmlElement bullet = BulletAction(0, "6", 30, kQawBulletAnimation);
    for (int32_t phase = 1; phase <= 10; ++phase)
      bullet.Add(XmlElement("Event")
                     .Set("type", "SKILL_EVENT_TYPE_ACT_CMD_" + std::to_string(phase))
                     .Set("command", "SKILL_EVENT_COMMAND_CHANGE_ACTION")
                     .Set("commandParameter", "1"));
    XmlElement bulletSkill = SkillXml(kQawBulletSkill);
    bulletSkill.Child("Files").Set("num", "1").Add(XmlElement("File").Set("path", kQawBulletModelPath));
    bulletSkill.Child("Actions").Set("num", "2").Add(bullet).Add(BulletAction(1, "16", 20, kQawBulletAnimation));
    file.Add(kQawBulletSkill, bulletSkill.Text());
    SkillModelBuilder model(kQawBulletModel);
    model.modelBlock = BulletCrossZod();
    return {{"data/skill/" + std::string(kQawFighterCode) + "_skill.tgbin", file.Build()},
            {kQawBulletModelPath, model.File({{kQawBulletAnimation, 3000, true}})}};
  }

  // What a player sees of the hat and the gun: boxes over the head and the
  // right hand in their colours (the accessory file's clumps are the
  // attachment points its class binds).
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->BodyName().substr(0, 6);
    body->extraBoxes.push_back({model + "_hat", "head", kQawHatColour});
    body->extraBoxes.push_back({model + "_gun", "r hand", kQawGunColour});
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    // Each clump with the "_f" twin the model attaches.
    std::vector<std::string> clumps;
    for (const std::string clump : {kQawCupClump, kQawGunClump}) {
      clumps.push_back(clump);
      clumps.push_back(clump + "_f");
    }
    return {{kQawAccessoryPath, CharacterModelBuilder::PartFile(kQawAccessoryPath, clumps)}};
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    return {{"spc", std::string(kQawFighterCode) + "01acc1"},
            {"skill", std::string(kQawFighterCode) + "_skill_bullet"}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // From afar it shoots while it has bullets and reloads once empty.
    actions->push_back({{"uid", "Shot"}, {"id", "SPM_03"}});
    actions->push_back({{"uid", "Reload"}, {"id", "SPM_06"}});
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
  }
};

}  // namespace

std::string QawChargeSkill() { return SkillIdWithHash("6QAW_CHARGE_", 0xEAAD2A77u); }

const RosterFighterModule& QawFighterModule() {
  static const QawFighter module;
  return module;
}

}  // namespace testsupport
