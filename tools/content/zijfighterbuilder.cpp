#include "zijfighterbuilder.h"

#include "anmchunkwriter.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

constexpr uint16_t kCinematicAnmVersion = 103;

SpmDataBuilder ZijSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kZijStandCode) {
    // The two trap moves, each its own animation.
    for (const char* n : {"1", "2"}) {
      SpmIdSpec lay("spm", n, "normal", "6");
      lay.extra = {{"startAnmID", n}};
      // Marked as the Stand's special move: the Stand goes back to its
      // owner's side as it ends.
      moves.Move(lay).Decorator({"spm", n, "standSpmMark"});
    }
    return moves;
  }
  // The fighter orders the first trap (down, down-forward, forward and an
  // attack) and the second (down, down-back, back and an attack).
  for (const char* n : {"1", "2"}) {
    SpmIdSpec order("spm", n, "standSpm", "6");
    order.extra = {{"standActID", n}, {"startAnmID", "1"}, {"waitEndStandSPM", "false"}};
    moves.Move(order);
  }
  moves.Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "512", "0", 12)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> ZijMotionRows(const std::string& code, const std::string& model) {
  if (code != kZijStandCode) return {MotionRowSpec("PL_ANM_SPA_01", model + "_pose")};
  // Each trap move turns the Stand to the opponent, then lays its trap.
  std::vector<MotionRowSpec> rows;
  const char* anms[2] = {"PL_ANM_SPA_01", "PL_ANM_SPA_02"};
  for (int32_t i = 0; i < 2; ++i) {
    MotionRowSpec lay(anms[i], model + "_atk5m");
    lay.events.push_back(MotionEvent("ME_GENERIC_TIMING", 1).Text("ENEMY_DIRC"));
    lay.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kZijTrapSlots[i]).Text2(ZijTrapSkill(i)));
    lay.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("trall"));
    rows.push_back(lay);
  }
  return rows;
}

std::vector<SkillSlotSpec> ZijSkillSlots(const std::string& code) {
  if (code != kZijStandCode) return {};
  const std::string file = code + "_skill.tgbin";
  return {{kZijTrapSlots[0], file, ZijTrapSkill(0)}, {kZijTrapSlots[1], file, ZijTrapSkill(1)}, SkillSlotEnd()};
}

std::vector<GameDataFile> ZijSkillFiles() {
  // A trap lies where it is laid for five seconds and strikes who steps on
  // it.
  SkillFileBuilder skills;
  for (int32_t i = 0; i < 2; ++i) {
    XmlElement trap = SkillXml(ZijTrapSkill(i));
    trap.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_HIGH");
    XmlElement lie = SkillActionXml(0);
    // It lies on the floor: the floor does not end it.
    lie.Add(SkillValueXml("WorldHitDisable", "true"));
    lie.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "40").Set("hitRadiusSkill", "40"));
    lie.Add(XmlElement("SkillAttack")
                .Set("Index", "0")
                .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                .Set("Amount", "50")
                .Set("HitStop", "6")
                .Set("GuardStop", "4"));
    lie.Add(XmlElement("Event")
                .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                .Set("arg", "150")
                .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    trap.Child("Actions").Set("num", "1").Add(lie);
    skills.Add(ZijTrapSkill(i), trap.Text());
  }
  return {{"data/skill/" + std::string(kZijStandCode) + "_skill.tgbin", skills.Build()}};
}

// A cinematic file: its animation chunks, a second long each.
std::vector<uint8_t> CinematicFile(const std::vector<std::string>& chunks) {
  TgbinWriter w;
  for (const std::string& name : chunks) {
    AnmPayload anm;
    anm.endFrame = 3000;
    w.AddChunk("zokxChunkAnm", name, anm.Bytes(kCinematicAnmVersion), kCinematicAnmVersion);
  }
  return w.Write();
}

class ZijModule : public RosterFighterModule {
 public:
  explicit ZijModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return ZijSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return ZijMotionRows(code_, model); }
  std::vector<SkillSlotSpec> SkillSlots() const override { return ZijSkillSlots(code_); }
  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kZijFighterCode ? ZijSkillFiles() : std::vector<GameDataFile>{};
  }
  std::vector<std::pair<std::string, std::string>> Loads() const override {
    if (code_ != kZijFighterCode) return {};
    return {{"spc", std::string(kZijWornPart) + "bod1_f"}};
  }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    if (code_ != kZijFighterCode) return {};
    const std::string partPath = "data/spc/" + std::string(kZijWornPart) + "bod1_f.tgbin";
    const std::string partClump = std::string(kZijWornPart) + "bod1";
    // Only the mirrored clump: one named as the Stand's own body would take
    // the body's place, and the Stand would show nothing.
    return {{partPath, CharacterModelBuilder::PartFile(partPath, {partClump + "_f"})},
            {kZijCinematicFile, CinematicFile({"6zij01_gha_c01"})},
            {kZijRivalCinematicFile, CinematicFile({kZijRivalChunks[0], kZijRivalChunks[1]})}};
  }
  std::vector<CharaStringRow> Strings() const override {
    if (code_ != kZijFighterCode) return {};
    return {{kZijFighterId, "GHA", kZijCinematicFile},
            {kZijFighterId, "GHA36", kZijRivalCinematicFile},
            {kZijFighterId, "EXT3601", kZijRivalChunks[0]},
            {kZijFighterId, "EXT3611", kZijRivalChunks[1]},
            {kZijStandId, "01ID", kZijWornPart}};
  }

 private:
  std::string code_;
};

}  // namespace

std::string ZijTrapSkill(int32_t index) {
  static const std::string ids[2] = {SkillIdWithHash("6QOX_TRAP_", kZijTrapKeys[0]),
                                     SkillIdWithHash("6QOX_SNARE_", kZijTrapKeys[1])};
  return ids[index];
}

const RosterFighterModule& ZijFighterModule() {
  static const ZijModule module(kZijFighterCode);
  return module;
}

const RosterFighterModule& ZijStandModule() {
  static const ZijModule module(kZijStandCode);
  return module;
}

}  // namespace testsupport
