#include "xajzexqukfighterbuilder.h"

#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "skillmodelbuilder.h"
#include "syntheticfighterbuilder.h"
#include "zodbuilder.h"

namespace testsupport {

namespace {

// One special move (down, down-forward, forward and an attack), and the
// common super attack.
SpmDataBuilder StrikeMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  moves.Move({"spm", "1", "normal", "6"})
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

// A footprint: an amber sole-shaped quad (18 long, 8 wide) lying just
// above the floor, in one colour, drawn from both faces without lighting.
std::vector<uint8_t> FootprintZod() {
  ZodModel model;
  model.sphere[3] = 10.0f;
  ZodGroup& group = model.groups.emplace_back();
  group.sphere[3] = 10.0f;
  ZodMesh& mesh = group.meshes.emplace_back();
  mesh.vertexCode = 0x04;
  mesh.uvCode = 0x02;
  const uint8_t rgba[4] = {0xF0, 0x80, 0x10, 0xFF};
  const float corners[4][2] = {{-9.0f, 4.0f}, {9.0f, 4.0f}, {-9.0f, -4.0f}, {9.0f, -4.0f}};
  for (const auto& c : corners) {
    for (float f : {c[0], c[1], 0.5f}) ZodAppendF32(mesh.stream1, f);
    ZodAppendU32(mesh.stream1, 0);
    for (uint8_t b : rgba) ZodAppendU8(mesh.stream1, b);
    mesh.indices.push_back(mesh.vertexCount);
    mesh.vertexCount = static_cast<uint16_t>(mesh.vertexCount + 1);
  }
  ZodMaterial material;
  material.shaderId = 0xBAD;  // no shader of that id: the plain vertex-colour one
  material.cull = 0x408;
  mesh.materials.push_back(material);
  return BuildZodBlock(model, true);
}

std::vector<GameDataFile> FootprintFiles() {
  // A footprint lies where it was set and creeps after the one before it,
  // so that the trail keeps its length for a while; it touches no one and
  // fades after four seconds.
  XmlElement lie = SkillActionXml(0, "SKILL_ACTION_TYPE_FOLLOW_OTHER");
  lie.Add(XmlElement("Animation").Set("chunk", std::string(kFootprintModel) + "_idle").Set("Loop", "true"));
  lie.Add(SkillValueXml("Velocity", "0.2")).Add(SkillValueXml("Gravity", "0"));
  lie.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
  lie.Add(XmlElement("Event")
              .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
              .Set("arg", "120")
              .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement foot = SkillXml(kFootprintSkill);
  SkillModelBuilder look(kFootprintModel);
  look.modelBlock = FootprintZod();
  foot.Child("Files").Set("num", "1").Add(XmlElement("File").Set("path", look.Path()));
  foot.Child("Actions").Set("num", "1").Add(lie);
  SkillFileBuilder skills;
  skills.Add(kFootprintSkill, foot.Text());
  return {{"data/skill/" + std::string(kFootprintFighterCode) + "_skill.tgbin", skills.Build()},
          {look.Path(), look.File({{std::string(kFootprintModel) + "_idle", 3000, true}})}};
}

class FootprintModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kFootprintFighterCode; }
  SpmDataBuilder SpecialMoves() const override { return StrikeMoves(kFootprintFighterCode); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    MotionRowSpec walk = SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5m", 1, "stand");
    // The slot's footprints form the trail and group with one another (an
    // event of another name would take them away).
    walk.events.push_back(MotionEvent("ME_GENERIC_TIMING", 1).Text("ADD_FOLLOWING_FOOT").Text2(kFootprintSlot));
    walk.events.push_back(MotionEvent("ME_GENERIC_TIMING", 1).Text("ADD_GROUPING_FOOT").Text2(kFootprintSlot));
    // The footprints on the floor ahead of the fighter (from its root's
    // height down), each a stride further than the one before.
    int32_t ahead = 40;
    for (int32_t i = 0; i < 3; ++i) {
      const int32_t frame = kFootprintFrames[i];
      walk.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", frame).Text(kFootprintSlot).Text2(kFootprintSkill));
      walk.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", frame)
                                .Text("trall")
                                .Params({0, 0, ahead, kFootprintDrops[i], 0}));
      ahead += 30;
    }
    return {walk};
  }
  std::vector<SkillSlotSpec> SkillSlots() const override {
    return {{kFootprintSlot, std::string(kFootprintFighterCode) + "_skill.tgbin", kFootprintSkill}, SkillSlotEnd()};
  }
  std::vector<GameDataFile> SkillFiles() const override { return FootprintFiles(); }
  // The footprint's model, which the skill's animation plays on.
  std::vector<std::pair<std::string, std::string>> Loads() const override { return {{"skill", kFootprintModel}}; }
};

class StrikeModule : public RosterFighterModule {
 public:
  explicit StrikeModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return StrikeMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows = {SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand")};
    if (code_ == kQukFighterCode)
      for (const char* id : {"PL_ANM_BAS_SPECIAL_01", "PL_ANM_BAS_SPECIAL_02", "PL_ANM_BAS_SPECIAL_03"})
        rows.push_back(MotionRowSpec(id, model + "_pose"));
    return rows;
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& FootprintFighterModule() {
  static const FootprintModule module;
  return module;
}

const RosterFighterModule& ZexFighterModule() {
  static const StrikeModule module(kZexFighterCode);
  return module;
}

const RosterFighterModule& QukFighterModule() {
  static const StrikeModule module(kQukFighterCode);
  return module;
}

}  // namespace testsupport
