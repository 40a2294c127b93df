#include "bossstandfighterbuilder.h"

#include "charactermodelbuilder.h"
#include "motioneventbuilder.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {

// The boss fighter's costume models and its companion's, by costume.
const char* const kBossModels[2] = {"0vuq01", "0vuq02"};
const char* const kBossCompanionModels[2] = {"0nbq01", "0nbq02"};
// The companion: a small winged familiar in violet (its second costume in
// amber), two thirds of the fighter's size.
constexpr uint32_t kBossCompanionColours[2] = {0x7A3CC8FFu, 0xD8A030FFu};
constexpr float kBossCompanionScale = 0.66f;
// Colour slots whose colour textures exist.
constexpr int32_t kColourSlots = 4;

// The companion's body file: the clump the fighter attaches is named by the
// fighter's model code followed by the body file's name, one per model of
// the fighter.
std::vector<uint8_t> CompanionBodyFile(int32_t costume, bool mirrored) {
  CharacterModelBuilder companion(kBossCompanionModels[costume]);
  companion.humanoid = true;
  companion.look.main = kBossCompanionColours[costume];
  companion.look.scale = kBossCompanionScale;
  companion.colourCount = kColourSlots;
  const std::string body = companion.BodyName() + (mirrored ? "_f" : "");
  const std::string path = "data/spc/" + body + ".tgbin";
  TgbinWriter w;
  for (const char* model : kBossModels)
    companion.AddHumanoidBody(w, std::string(model) + body, path, {}, {}, nullptr, nullptr);
  return w.Write();
}

}  // namespace

std::string StandFighterBallSkill() {
  static const std::string id = SkillIdWithHash("8VIW_BALL_", kStandFighterBallHash);
  return id;
}

bool IsBossStandFighter(const std::string& code) { return code == kBossFighterCode || code == kStandFighterCode; }

SpmDataBuilder BossStandFighterSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kBossFighterCode) {
    // The steered projectile (down, down-forward, forward and light): the
    // medium and heavy sets turn it up toward a point ahead of it.
    SpmIdSpec shot("spm", "1", "Pppp01", "6");
    shot.extra = {{"startAnmID", "1"},     {"m_target_w", "1"},    {"m_target_h", "0.4"},   {"m_half_w", "240"},
                  {"m_half_h", "90"},      {"m_rate_init", "0.3"}, {"m_rate_scale", "1.1"}, {"h_target_w", "1"},
                  {"h_target_h", "0.8"},   {"h_half_w", "160"},    {"h_half_h", "160"},     {"h_rate_init", "0.5"},
                  {"h_rate_scale", "1.05"}};
    // The power (down, down-back, back and medium).
    SpmIdSpec power("spm", "2", "Pppp02", "6");
    power.extra = {{"startAnmID", "2"}};
    moves.Move(shot)
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
        .Move(power)
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12);
  } else if (code == kStandFighterCode) {
    // The Stand's blow (forward, down, down-forward and light), the ball
    // (down, down-forward, forward and heavy) and the first normal move
    // (forward and medium).
    SpmIdSpec blow("spm", "1", "normal", "6");
    blow.extra = {{"startAnmID", "1"}};
    SpmIdSpec ball("spm", "3", "normal", "6");
    ball.extra = {{"startAnmID", "3"}};
    SpmIdSpec normal("nmm", "1", "normal", "5");
    normal.extra = {{"startAnmID", "NM_1"}};
    moves.Move(blow)
        .Command({"spm", "1"}, {{6, 0}, {2, 0}, {3, 0}}, "512", "0", 12)
        .Move(ball)
        .Command({"spm", "3"}, {{2, 0}, {3, 0}, {6, 0}}, "2048", "0", 12)
        .Move(normal)
        .Command({"nmm", "1"}, {{6, 0}}, "1024", "0", 8);
  }
  moves.Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

void AddBossStandFighterConstants(const std::string& code, ConstParamBuilder* constants) {
  if (code != kBossFighterCode) return;
  // Phase n ends under its life share and regenerates its own life per duel
  // frame; the last phase has no end.
  constants->Add("PhThrLifePer_0", "0.6")
      .Add("PhThrLifePer_1", "0.4")
      .Add("PhThrLifePer_2", "0.2")
      .Add("PhRcvVal_0", "0")
      .Add("PhRcvVal_1", "0.1")
      .Add("PhRcvVal_2", "0.2")
      .Add("PhRcvVal_3", "0.3");
}

std::vector<BossStandLoadRow> BossStandFighterLoads(const std::string& code) {
  if (code != kStandFighterCode) return {};
  // The Stand's body, motions (through the fighter's file set), motion rows
  // and constants load with the fighter.
  const std::string stand = kStandFighterStandCode;
  return {{"spc", stand + "01bod1", 9},
          {"spc", stand + "01mot1", 0},
          {"spc", stand + "prm.bin", 13},
          {"spc_param", stand + "_constParam", 13}};
}

std::vector<MotionRowSpec> BossStandFighterMotionRows(const std::string& code, const std::string& model) {
  std::vector<MotionRowSpec> rows;
  if (code == kBossFighterCode) {
    // The projectile leaves the hips toward the opponent; the power's pose
    // raises an arm.
    MotionRowSpec shot("PL_ANM_SPA_01", model + "_atk5h");
    shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kBossProjectileSlot));
    shot.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("trall"));
    rows.push_back(shot);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_02", model + "_win1"));
  } else if (code == kStandFighterCode) {
    // The Stand called and sent back; the ball thrown from the hips.
    rows.push_back(MotionRowSpec("PL_ANM_STY_S_IN", model + "_pose"));
    rows.push_back(MotionRowSpec("PL_ANM_STY_S_OUT", model + "_win1"));
    MotionRowSpec ball("PL_ANM_SPA_03", model + "_atk5h");
    ball.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kStandFighterBallSlot));
    ball.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("trall"));
    rows.push_back(ball);
  }
  return rows;
}

std::vector<CharacterMotion> BossStandFighterMotions(const std::string& code, const std::string& model,
                                                     std::map<std::string, std::vector<CharacterPartKey>>* keys) {
  if (code != kBossFighterCode) return {};
  // The round's start and end poses as the body plays them, the companion
  // beside the fighter (to its left, a little behind it) doing the same.
  std::map<std::string, std::vector<CharacterPartKey>> common;
  std::vector<CharacterMotion> motions;
  for (const CharacterMotion& plain : SyntheticMotions(model, &common)) {
    const std::string suffix = plain.name.substr(model.size() + 1);
    if (suffix != "intro" && suffix != "win1") continue;
    CharacterMotion m = plain;
    m.name = model + "_comp" + suffix;
    m.partnerModel = kBossCompanionModel;
    m.partnerRef = std::string(kBossCompanionModel) + "bod1";
    m.partnerOffset = {-80.0f, 30.0f, 20.0f};
    m.partnerScale = kBossCompanionScale;
    if (keys != nullptr) (*keys)[m.name] = common[plain.name];
    motions.push_back(m);
  }
  return motions;
}

void AddBossStandFighterEvents(const std::string& code, std::vector<MotionRowSpec>* rows) {
  if (code != kBossFighterCode || rows == nullptr) return;
  const std::string model = std::string(code) + "01";
  for (MotionRowSpec& row : *rows) {
    // The round's poses with the companion.
    if (row.anmIdName.rfind("PL_ANM_DEM_START_0", 0) == 0) row.motionName = model + "_compintro";
    if (row.anmIdName.rfind("PL_ANM_DEM_END_0", 0) == 0) row.motionName = model + "_compwin1";
    // With the power on, the heavy blows and the power's own pose take
    // super armour; a knock-down ends the power.
    if (row.anmIdName == "PL_ANM_ATK_5H" || row.anmIdName == "PL_ANM_ATK_2H" || row.anmIdName == "PL_ANM_SPA_02")
      row.events.push_back(MotionEvent("ME_GENERIC_TIMING", 0).Text("STYLE_ARMOR_START"));
    if (row.anmIdName == "PL_ANM_DMG_DOWN")
      row.events.push_back(MotionEvent("ME_GENERIC_TIMING", 0).Text("STYLE_ARMOR_END"));
  }
}

const std::vector<std::string>& BossStandFighterBlows(const std::string& code) {
  static const std::vector<std::string> kViw = {"PL_ANM_SPA_01", "PL_ANM_NMA_01"};
  static const std::vector<std::string> kNone;
  return code == kStandFighterCode ? kViw : kNone;
}

std::vector<SkillSlotSpec> BossStandFighterSkillSlots(const std::string& code) {
  const std::string file = code + "_skill.tgbin";
  if (code == kBossFighterCode)
    return {{kBossProjectileSlot, file, kBossProjectileSkill}, {kBossAuraSlot, file, kBossAuraSkill}, SkillSlotEnd()};
  if (code == kStandFighterCode) return {{kStandFighterBallSlot, file, StandFighterBallSkill()}, SkillSlotEnd()};
  return {};
}

void AddBossStandFighterCpuRows(const std::string& code, std::vector<CpuAttributes>* actions,
                                std::vector<CpuAttributes>* rows) {
  if (actions == nullptr || rows == nullptr) return;
  if (code == kBossFighterCode) {
    actions->push_back({{"uid", "Power"}, {"id", "SPM_02"}, {"keepTime", "30"}});
    actions->push_back({{"uid", "Shot"}, {"id", "SPM_01"}, {"keepTime", "30"}, {"strength", "2"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "MIDDLE"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "POWER_OFF"},
                     {"Rate", "3"},
                     {"Act1", "Power"}});
    rows->push_back({{"rid", "13"}, {"Position", "FAR"}, {"OpStatus", "NEUTRAL"}, {"Rate", "2"}, {"Act1", "Shot"}});
  } else if (code == kStandFighterCode) {
    actions->push_back({{"uid", "StandOn"}, {"id", "STYLE"}, {"keepTime", "30"}});
    actions->push_back({{"uid", "StandBlow"}, {"id", "SPM_01"}, {"keepTime", "30"}, {"strength", "1"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "MIDDLE"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "STND_OFF"},
                     {"Rate", "3"},
                     {"Act1", "StandOn"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "STND_ON"},
                     {"Rate", "3"},
                     {"Act1", "StandBlow"}});
  }
}

std::vector<GameDataFile> BuildBossStandFighterSkillFiles() {
  // The projectile flies as an arrow that homes late (its move steers it
  // once); the aura stays where its owner puts it until its owner ends it.
  SkillFileBuilder boss;
  boss.Add(kBossProjectileSkill,
           SkillText(kBossProjectileSkill, {SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW_AFTER_HOMING")
                                                .Add(SkillValueXml("Velocity", "6"))
                                                .Add(SkillValueXml("Gravity", "0"))}));
  boss.Add(kBossAuraSkill, SkillText(kBossAuraSkill, {SkillActionXml(0)}));
  // The ball rolls straight on.
  SkillFileBuilder viw;
  const std::string ball = StandFighterBallSkill();
  viw.Add(ball, SkillText(ball, {SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                                     .Add(SkillValueXml("Velocity", "5"))
                                     .Add(SkillValueXml("Gravity", "0"))}));
  return {{"data/skill/" + std::string(kBossFighterCode) + "_skill.tgbin", boss.Build()},
          {"data/skill/" + std::string(kStandFighterCode) + "_skill.tgbin", viw.Build()}};
}

std::vector<GameDataFile> BuildBossStandFighterExtraFiles() {
  std::vector<GameDataFile> files;
  for (int32_t costume = 0; costume < 2; ++costume) {
    const std::string body = std::string(kBossCompanionModels[costume]) + "bod1";
    files.push_back({"data/spc/" + body + ".tgbin", CompanionBodyFile(costume, false)});
    files.push_back({"data/spc/" + body + "_f.tgbin", CompanionBodyFile(costume, true)});
    // The companion's colour files, which its owner's pattern draws.
    CharacterModelBuilder companion(kBossCompanionModels[costume]);
    companion.humanoid = true;
    companion.look.main = kBossCompanionColours[costume];
    companion.colourCount = kColourSlots;
    for (int32_t slot = 0; slot < kColourSlots; ++slot)
      files.push_back({companion.ColourPath(slot), companion.ColourFile(slot)});
  }
  // The colour files of both costumes come with their bodies (the fighters'
  // bodies' builder writes the second costume's).
  return files;
}

std::vector<CharaStringRow> BossFighterCharaTexts() {
  // The companion of costume n wears "0nbq0<n+1>"; the costumes without a
  // body of their own take the first.
  std::vector<CharaStringRow> rows = {{kBossFighterId, "NBID", kBossCompanionCode}};
  const char* const bodies[7] = {"NB01BOD", "NB11BOD", "NB21BOD", "NB31BOD", "NB41BOD", "NB51BOD", "NB61BOD"};
  for (int32_t costume = 0; costume < 7; ++costume)
    rows.push_back({kBossFighterId, bodies[costume], std::string(kBossCompanionModels[costume == 1 ? 1 : 0]) + "bod1"});
  const char* const names[3] = {"NB01ID", "NB11ID", "NB21ID"};
  for (int32_t costume = 0; costume < 3; ++costume)
    rows.push_back({kBossFighterId, names[costume], kBossCompanionModels[costume == 1 ? 1 : 0]});
  return rows;
}

}  // namespace testsupport
