#include "qekfighterbuilder.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "anmchunkwriter.h"
#include "letteringcatalogbuilder.h"
#include "motioneventbuilder.h"
#include "qavfighterbuilder.h"
#include "motionparambuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"
#include "uifilebuilder.h"

namespace testsupport {

namespace {

constexpr const char* kQekLight = "512";
constexpr const char* kQekMedium = "1024";
constexpr const char* kQekHeavy = "2048";
constexpr uint16_t kQekAnmVersion = 103;
// The empty holsters' and the balls' colours: dark leather and a blued
// iron (a holster with its ball shows the ball's colour).
constexpr uint32_t kQekHolsterColour = 0x4A3020FFu;
constexpr uint32_t kQekBallColour = 0x3050E8FFu;

std::string QekText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// A row that throws a ball on its third frame from the right hand toward
// the opponent.
MotionRowSpec QekThrowRow(const std::string& anmId, const std::string& model) {
  MotionRowSpec row = SyntheticBlowRow(anmId, model, "atk5m", 1, "stand");
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kQekBallSlot));
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("r hand"));
  return row;
}

std::vector<uint8_t> QekAnimationFile(const std::vector<std::string>& chunks) {
  TgbinWriter w;
  for (const std::string& name : chunks) {
    AnmPayload anm;
    anm.endFrame = 3000;
    w.AddChunk("zokxChunkAnm", name, anm.Bytes(kQekAnmVersion), kQekAnmVersion);
  }
  return w.Write();
}

// The catch, a pale blue bar at the hand, and the roll's spin letterings,
// two small white ones.
std::vector<GameDataFile> QekLetteringFiles() {
  UiFileBuilder layout(kQekLetteringLayoutPath);
  const struct {
    const char* name;
    const char* node;
    float halfWidth, halfHeight;
    uint32_t colour;
  } letterings[] = {{"7QEK_BALL_CATCH", "gion_7qek_catch", 60, 24, 0xA0D8FFFFu},
                    {"7QEK_BALL_SPIN_01", "gion_7qek_spin01", 40, 16, 0xF0F0F0FFu},
                    {"7QEK_BALL_SPIN_02", "gion_7qek_spin02", 40, 16, 0xE0E8FFFFu}};
  std::vector<LetteringRowSpec> rows;
  for (const auto& l : letterings) {
    const UiFileBuilder::Box box{{-l.halfWidth, -l.halfHeight, 0}, {l.halfWidth, l.halfHeight, 0}, l.colour};
    layout.AddAnm(l.node, {layout.AddClump(l.node, {{"root"}}, &box, 0)}, 3000, false);
    LetteringRowSpec row;
    row.name = l.name;
    row.file = kQekLetteringLayoutPath;
    row.node = l.node;
    row.scaleByDistance = 1;
    row.keepOnScreen = 1;
    rows.push_back(row);
  }
  const std::vector<uint8_t> payload = BuildLetteringPayload(rows, kQekCatchLettering);
  return {{LetteringCataloguePath(kQekFighterCode), BuildLetteringContainer(payload, kQekFighterCode)},
          {kQekLetteringLayoutPath, layout.Write()}};
}

class QekModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kQekFighterCode; }
  // On its horse it sits astride the saddle in the riding twins of its
  // motions; it climbs on from its feet.
  std::vector<RosterMotion> Motions() const override { return RiderMotions(); }
  void AddRowsFromRows(const std::string& model, std::vector<MotionRowSpec>* rows) const override {
    AddRidingTwinRows(model, true, rows, HorsebackSuperAttackRiddenAnimations(true));
  }

  // 236 is down, down-forward, forward; 214 down, down-back, back; 623
  // forward, down, down-forward.
  SpmDataBuilder SpecialMoves() const override;

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    rows.push_back(QekThrowRow("PL_ANM_SPA_01", model));
    rows.push_back(QekThrowRow("PL_ANM_SPA_02", model));
    rows.push_back(QekThrowRow("PL_ANM_SPA_03", model));
    rows.push_back(QekThrowRow("PL_ANM_SPA_04", model));
    // The dump throws a corpse part down as it starts its blow.
    MotionRowSpec dump = SyntheticBlowRow("PL_ANM_SPA_05", model, "atk5h", 2, "stand");
    dump.events.push_back(MotionEvent("ME_RELEASE_CORPSE", 3));
    rows.push_back(dump);
    // The riding move picks a part up as it starts.
    MotionRowSpec habit = SyntheticBlowRow("PL_ANM_SPA_06", model, "atk5h", 2, "stand");
    habit.events.push_back(MotionEvent("ME_PICKUP_CORPSE", 3));
    rows.push_back(habit);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_07", model + "_pose"));
    rows.push_back(SyntheticBlowRow("PL_ANM_SPA_08", model, "atk5h", 2, "stand"));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_09", model + "_pose"));
    // The roll's start, its spin (looping) and its end, and the golden roll.
    rows.push_back(MotionRowSpec("PL_ANM_SPA_10", model + "_pose"));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_11", model + "_stand1"));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_12", model + "_pose"));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_13", model + "_win1"));
    rows.push_back(SyntheticBlowRow("PL_ANM_HHA_01", model, "atk5h", 2, "stand"));
    // The catch of a ball coming back, the first and the second in a frame.
    for (const char* anmId : {"PL_ANM_BAS_CATCH_1", "PL_ANM_BAS_CATCH_2"})
      rows.push_back(MotionRowSpec(anmId, model + "_stand1"));
    for (MotionRowSpec& row : HorsebackSuperAttackRows(model)) rows.push_back(row);
    for (MotionRowSpec& row : HorsebackWalkRows(model)) rows.push_back(row);
    return rows;
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("RollingValueReduceRate", QekText(kQekReduceRate))
        .Add("RollingValueReduceRate_Throw", QekText(kQekReduceRateThrow))
        .Add("RollingAtkDmgRevisionRateMin", QekText(kQekRateMin))
        .Add("RollingAtkDmgRevisionRateMax", QekText(kQekRateMax));
    AddHorsebackThrowConstants(constants);
  }

  // Two holsters on each hip (with a ball, empty) and their mirrored twins,
  // each a box over its thigh in its colour, the ball clumps in the hands
  // with a ball each, and the two roll points.
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->Model();
    const struct {
      const char* name;
      const char* part;
      std::array<float, 3> offset;
      uint32_t colour;
    } holsters[] = {{"t0 l holster01", "l thigh", {4, 0, -6}, kQekBallColour},
                    {"t0 l holster02", "l thigh", {4, 0, -6}, kQekHolsterColour},
                    {"t0 r holster01", "r thigh", {-4, 0, -6}, kQekBallColour},
                    {"t0 r holster02", "r thigh", {-4, 0, -6}, kQekHolsterColour}};
    for (const auto& h : holsters)
      for (const char* suffix : {"", "_f"}) {
        const std::string name = model + h.name + suffix;
        body->props.push_back({name, h.part, "", h.offset});
        body->extraBoxes.push_back({name, h.part, h.colour});
      }
    body->props.push_back({"7qek01t0 ball_l", "l hand", "7qek01t0 ball_l", {0, -4, 0}});
    body->props.push_back({"7qek01t0 ball_r", "r hand", "7qek01t0 ball_r", {0, -4, 0}});
    body->props.push_back({"ecmn_dmy001", "l hand", "", {0, -6, 0}});
    body->props.push_back({"ecmn_dmy002", "r hand", "", {0, -6, 0}});
    body->extraBoxes.push_back({model + "_ball", "r hand", kQekBallColour});
  }

  // The super attack's cinematic, its own and the one against the fighter
  // of id 34 (with the opponent's part).
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    std::vector<GameDataFile> files = {{kQekGhhaFile, QekAnimationFile({"7qek01ghh1_c01"})},
                                       {kQekGhhaJozFile, QekAnimationFile({"7qek01ghh1_c01", "7qek01ghh1_cut3_ene"})}};
    for (GameDataFile& file : QekLetteringFiles()) files.push_back(std::move(file));
    return files;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    return {{kQekBallSlot, std::string(kQekFighterCode) + "_skill.tgbin", QekBallSkill()}, SkillSlotEnd()};
  }

  // The ball flies straight on, strikes, and comes back to the hand (the
  // catch) after its flight.
  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    XmlElement flight = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    flight.Add(SkillValueXml("Velocity", "7")).Add(SkillValueXml("Gravity", "0"));
    flight.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "18"));
    flight.Add(XmlElement("SkillAttack")
                   .Set("Index", "0")
                   .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                   .Set("Amount", "30")
                   .Set("GuardDamage", "6")
                   .Set("HitStop", "4")
                   .Set("GuardStop", "2")
                   .Set("dmgLookId", "1")
                   .Set("Place", "Middle"));
    flight.Add(XmlElement("Event")
                   .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                   .Set("arg", std::to_string(kQekBallFrames))
                   .Set("command", "SKILL_EVENT_COMMAND_CATCHED"));
    XmlElement ball = SkillXml(QekBallSkill());
    ball.Child("Actions").Set("num", "1").Add(flight);
    file.Add(QekBallSkill(), ball.Text());
    return {{"data/skill/" + std::string(kQekFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // With a ball ready it throws; with the value low it rolls.
    actions->push_back({{"uid", "QekThrow"}, {"id", "SPM_01"}});
    actions->push_back({{"uid", "QekRoll"}, {"id", "SPM_10"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "QEK_IRON_OVER_ONE"},
                     {"Rate", "3"},
                     {"Act1", "QekThrow"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "QEK_ROLL_UNDER"},
                     {"Rate", "1"},
                     {"Act1", "QekRoll"}});
  }
};

SpmDataBuilder QekModule::SpecialMoves() const {
  SpmDataBuilder moves(kQekFighterCode);
  const std::vector<SpmKeySpec> k236 = {{2, 0}, {3, 0}, {6, 0}};
  const std::vector<SpmKeySpec> k214 = {{2, 0}, {1, 0}, {4, 0}};
  const std::vector<SpmKeySpec> k623 = {{6, 0}, {2, 0}, {3, 0}};
  // The throw (236 light) with its second throw.
  SpmIdSpec throwMove("spm", "1", "7qek_galGalspm01", "6");
  throwMove.extra = {{"startAnmID", "1"},
                     {"cancelSeocondTiming", "8"},
                     {"sndThorwUpAnm", "2"},
                     {"sndThorwNormalAnm", "2"},
                     {"sndThorwDownAnm", "2"}};
  moves.Move(throwMove).Command({"spm", "1"}, k236, kQekLight, "0", 12);
  // The scan shot (236 medium) and the held throw (236 heavy).
  SpmIdSpec scan("spm", "2", "7qek_scanSpm02", "6");
  scan.extra = {{"startAnmID", "3"}, {"scanBallSetAnmID", "3"}};
  moves.Move(scan).Command({"spm", "2"}, k236, kQekMedium, "0", 12);
  SpmIdSpec held("spm", "3", "7qek_urSpm03", "6");
  held.extra = {{"startAnmID", "4"}, {"cancelFrame", "15"}, {"maxFrame", "40"}};
  moves.Move(held).Command({"spm", "3"}, k236, kQekHeavy, "0", 12);
  // The two-ball moves: the dump (214 light, both balls ready), the riding
  // move (214 medium, taking both balls) and the barrage (214 heavy).
  SpmIdSpec dump("spm", "4", "7qek_dumpSpm04", "6");
  dump.extra = {{"startAnmID", "5"}};
  SpmIdSpec needsTwo("spm", "4", "7qek_require_ball");
  needsTwo.extra = {{"RequireBallNum", "2"}};
  moves.Move(dump).Decorator(needsTwo).Command({"spm", "4"}, k214, kQekLight, "0", 12);
  SpmIdSpec habit("spm", "5", "7qek_habitSpm05", "6");
  habit.extra = {{"startAnmID", "6"}};
  SpmIdSpec takesTwo("spm", "5", "7qek_ctrl_ball");
  takesTwo.extra = {{"UseBallNum", "2"}, {"EnableBallDraw", "true"}};
  moves.Move(habit).Decorator(takesTwo).Command({"spm", "5"}, k214, kQekMedium, "0", 12);
  SpmIdSpec barrage("spm", "6", "7qek_mexicoSpm06", "6");
  barrage.extra = {{"startAnmID", "7"}, {"loopAnmID", "8"}, {"endAnmID", "9"}};
  moves.Move(barrage).Command({"spm", "6"}, k214, kQekHeavy, "0", 12);
  // The roll (623 light): a full value goes on into the golden roll.
  SpmIdSpec roll("spm", "10", "7qek_rollSpm", "6");
  roll.extra = {{"startAnmID", "10"},
                {"loopAnmID", "11"},
                {"endAnmID", "12"},
                {"rollSuccessActID", "11"},
                {"chargeRate", "0.02"}};
  moves.Move(roll).Command({"spm", "10"}, k623, kQekLight, "0", 12);
  SpmIdSpec golden("spm", "11", "7qek_goldenRollSpm", "6");
  golden.extra = {{"startAnmID", "13"}};
  moves.Move(golden);
  // The HHA move (623 heavy).
  SpmIdSpec hha("hha", "1", "7qek_hha", "6");
  hha.extra = {{"startAnmID", "HA_1"}};
  moves.Move(hha).Command({"hha", "1"}, k623, kQekHeavy, "0", 12);
  return moves;
}

// The horse: the rider's colours darkened, a broad, low build.
class QekHorse : public RosterFighterModule {
 public:
  std::string Code() const override { return kQekHorseCode; }
  SpmDataBuilder SpecialMoves() const override { return SpmDataBuilder(kQekHorseCode); }
  void DressEveryRow(MotionRowSpec* row) const override { AddRiddenHorseBodyBoxes(row); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows = HorseFlinchRows(model);
    for (MotionRowSpec& row : HorseRiderlessRows(model)) rows.push_back(row);
    return rows;
  }
  bool KeepsCommonRow(const std::string& anmIdName) const override { return HorseKeepsCommonRow(anmIdName); }
  // Under its rider it stands, walks and strikes in its own motions.
  void AddRowsFromRows(const std::string& model, std::vector<MotionRowSpec>* rows) const override {
    AddRidingTwinRows(model, false, rows);
  }
  // The saddle above its back and the stirrups and reins the rider holds.
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->Model();
    body->props.push_back({model + "t0 ride_d", "spine1", "", {0, 0, 10}});
  }
};

}  // namespace

const char* QekBallSkill() {
  static const std::string id = SkillIdWithHash("7QEK_BALL_", kQekBallHash);
  return id.c_str();
}

const RosterFighterModule& QekFighterModule() {
  static const QekModule module;
  return module;
}

const RosterFighterModule& QekHorseModule() {
  static const QekHorse module;
  return module;
}

}  // namespace testsupport
