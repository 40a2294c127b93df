#include "qavfighterbuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "anmchunkwriter.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/param/kxanimationid.h"
#include "constparambuilder.h"
#include "motioneventbuilder.h"
#include "motionparambuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "stringtablebuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

namespace {
namespace qavbuild {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";
constexpr uint16_t kAnmVersion = 103;
// The gun's barrel: a dark steel.
constexpr uint32_t kGunColour = 0x30343CFFu;

std::string Text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

SpmIdSpec Move(const std::string& kind, const std::string& number, const std::string& type,
               std::vector<std::pair<std::string, std::string>> extra = {}) {
  SpmIdSpec spec(kind, number, type, "6");
  spec.extra = std::move(extra);
  return spec;
}

MotionEvent Command(int32_t frame, const char* name) { return MotionEvent("ME_GENERIC_TIMING", frame).Text(name); }

// A shot: the bullet leaves the right hand toward the opponent on the third
// frame and one bullet goes.
MotionRowSpec ShotRow(const std::string& anmId, const std::string& model) {
  MotionRowSpec row = SyntheticBlowRow(anmId, model, "atk5m", 1, "stand");
  row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 3).Text(kQavShotSlot));
  // From the right hand at the opponent's chest, within 60 degrees of his
  // facing.
  row.events.push_back(
      MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 3).Text("r hand").Text2("spine1").Value(60.0f));
  row.events.push_back(Command(3, "DEC_BULLET"));
  return row;
}

MotionRowSpec CommandRow(const std::string& anmId, const std::string& model, const char* name) {
  MotionRowSpec row(anmId, model + "_pose");
  row.events.push_back(Command(2, name));
  return row;
}

std::vector<uint8_t> AnimationFile(const std::vector<std::string>& chunks) {
  TgbinWriter w;
  for (const std::string& name : chunks) {
    AnmPayload anm;
    anm.endFrame = 3000;
    w.AddChunk("zokxChunkAnm", name, anm.Bytes(kAnmVersion), kAnmVersion);
  }
  return w.Write();
}

// A skill that flies straight on for `frames` and strikes once.
XmlElement FlyingSkill(const char* id, const char* velocity, const char* amount, const char* frames) {
  XmlElement flight = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
  flight.Add(SkillValueXml("Velocity", velocity)).Add(SkillValueXml("Gravity", "0"));
  flight.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "12"));
  flight.Add(XmlElement("SkillAttack")
                 .Set("Index", "0")
                 .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                 .Set("Amount", amount)
                 .Set("GuardDamage", "4")
                 .Set("HitStop", "4")
                 .Set("GuardStop", "2")
                 .Set("dmgLookId", "1")
                 .Set("Place", "Middle"));
  for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
    flight.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
  flight.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", frames)
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  XmlElement skill = SkillXml(id);
  skill.Child("Actions").Set("num", "1").Add(flight);
  return skill;
}

class QavModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kQavFighterCode; }
  // On its horse it sits astride the saddle in the riding twins of its
  // motions; it climbs on from its feet.
  std::vector<RosterMotion> Motions() const override { return RiderMotions(); }
  void AddRowsFromRows(const std::string& model, std::vector<MotionRowSpec>* rows) const override {
    AddRidingTwinRows(model, true, rows, HorsebackSuperAttackRiddenAnimations(true));
  }

  // 236 is down, down-forward, forward; 214 down, down-back, back; 623
  // forward, down, down-forward.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kQavFighterCode);
    const std::vector<SpmKeySpec> k236 = {{2, 0}, {3, 0}, {6, 0}};
    const std::vector<SpmKeySpec> k214 = {{2, 0}, {1, 0}, {4, 0}};
    const std::vector<SpmKeySpec> k623 = {{6, 0}, {2, 0}, {3, 0}};
    const std::vector<SpmKeySpec> k421 = {{4, 0}, {2, 0}, {1, 0}};
    // The shot (236, any strength, every act): one, two or three bullets.
    moves.Move(Move("spm", "1", "normal", {{"startAnmID", "1"}}))
        .Decorator(Move("spm", "1", "7qav_bullet",
                        {{"bulletL", std::to_string(kQavShotBullets[0])},
                         {"bulletM", std::to_string(kQavShotBullets[1])},
                         {"bulletH", std::to_string(kQavShotBullets[2])},
                         {"bulletS", "0"}}))
        .Decorator(Move("spm", "1", "7qav_qort", {{"qortAct", "15"}}))
        .Command({"spm", "1"}, k236, kLight, "0", 12)
        .Command({"spm", "1"}, k236, kMedium, "0", 12)
        .Command({"spm", "1"}, k236, kHeavy, "0", 12);
    // The acts: 214 light, medium and heavy take acts 2, 3 and 4; 623 light
    // goes back to act 1.
    moves.Move(Move("spm", "2", "normal", {{"startAnmID", "2"}})).Command({"spm", "2"}, k214, kLight, "0", 12);
    moves.Move(Move("spm", "3", "normal", {{"startAnmID", "3"}})).Command({"spm", "3"}, k214, kMedium, "0", 12);
    moves.Move(Move("spm", "4", "normal", {{"startAnmID", "4"}})).Command({"spm", "4"}, k214, kHeavy, "0", 12);
    moves.Move(Move("spm", "5", "normal", {{"startAnmID", "5"}})).Command({"spm", "5"}, k623, kLight, "0", 12);
    // The reload (421 light) fills the magazine at once.
    moves.Move(Move("spm", "6", "normal", {{"startAnmID", "6"}})).Command({"spm", "6"}, k421, kLight, "0", 12);
    // The fourth act's marker (623 heavy): only in act 4, one at a time.
    moves.Move(Move("spm", "7", "normal", {{"startAnmID", "7"}}))
        .Decorator(Move("spm", "7", "7qav_qort", {{"qortAct", "8"}}))
        .Decorator(Move("spm", "7", "7qav_qortAct4_Exec"))
        .Command({"spm", "7"}, k623, kHeavy, "0", 12);
    // The last bullet's shot, which a shot switches to with one bullet left.
    moves.Move(Move("spm", "16", "normal", {{"startAnmID", "16"}})).Decorator(Move("spm", "16", "7qav_clear_handle"));
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    MotionRowSpec shot = ShotRow("PL_ANM_SPA_01", model);
    shot.events.push_back(Command(4, "CHECK_BULLET"));
    rows.push_back(shot);
    rows.push_back(CommandRow("PL_ANM_SPA_02", model, "SET_ACT2"));
    rows.push_back(CommandRow("PL_ANM_SPA_03", model, "SET_ACT3"));
    rows.push_back(CommandRow("PL_ANM_SPA_04", model, "SET_ACT4"));
    rows.push_back(CommandRow("PL_ANM_SPA_05", model, "SET_ACT1"));
    rows.push_back(CommandRow("PL_ANM_SPA_06", model, "ON_BULLET_CHARGE_UP"));
    MotionRowSpec mark(MotionRowSpec("PL_ANM_SPA_07", model + "_pose"));
    mark.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 2).Text(kQavMarkSlot));
    mark.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 2).Text("r hand"));
    mark.events.push_back(Command(3, "ACT4_EXEC"));
    rows.push_back(mark);
    rows.push_back(ShotRow("PL_ANM_SPA_16", model));
    // Getting on and off the horse, the rush clash on horseback and on foot, the
    // horse's step back of a drawn clash, and the support character's
    // entry.
    // The riding clash opens its cancel class as it starts.
    MotionRowSpec rushBegin("PL_ANM_DEM_R_RUSH_BEGIN", model + "_pose");
    rushBegin.events.push_back(MotionEvent("ME_CANCEL_OP_SET", 0).Mode(kQavRushCancelClass));
    rows.push_back(rushBegin);
    for (const char* anmId :
         {"PL_ANM_DEM_R_RUSH_LOOP", "PL_ANM_DEM_R_RUSH_FINISH", "PL_ANM_DEM_RUSH_FINISH", "PL_ANM_BAS_R_STEP_BACK",
          "PL_ANM_BAS_R_STEP_BACK_END", "PL_ANM_SPRT_ENTRY_FRONT", "PL_ANM_SPRT_ENTRY_BACK"})
      rows.push_back(MotionRowSpec(anmId, model + "_pose"));
    for (MotionRowSpec& row : HorsebackSuperAttackRows(model)) rows.push_back(row);
    for (MotionRowSpec& row : HorsebackWalkRows(model)) rows.push_back(row);
    return rows;
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("RecoverGuardGaugeAtTea", Text(kQavGuardRecover))
        .Add("SkillAtkDmgRate_CorpseLv01", Text(kQavCorpseDamageRate))
        .Add("SkillAtkDmgRate_CorpseLv03", Text(kQavCorpseGaugeRate));
    AddHorsebackThrowConstants(constants);
  }

  std::vector<CharaStringRow> Strings() const override {
    return {{kQavFighterId, "SKL_08", kQavShotFireText}, {kQavFighterId, "END_02", kQavEndFireText}};
  }

  // The gun in the right hand and the finishing coordinate.
  void DressBody(CharacterModelBuilder* body) const override {
    body->props.push_back({"7qiv04t0", "spine1", "", {0, 0, 20}});
    body->extraBoxes.push_back({body->Model() + "_gun", "r hand", kGunColour});
  }

  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    return {{kQavGhhaFile, AnimationFile({"7qav01ghh1_c01"})},
            {kQavGhhaJozFile, AnimationFile({"7qav01ghh1_c01", "7qav01ghh1_cut3_ene"})}};
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kQavFighterCode) + "_skill.tgbin";
    return {{kQavShotSlot, file, QavShotSkill()}, {kQavMarkSlot, file, QavMarkSkill()}, SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    // The bullet crosses the whole stage.
    file.Add(QavShotSkill(), FlyingSkill(QavShotSkill(), "30", "60", "90").Text());
    file.Add(QavMarkSkill(), FlyingSkill(QavMarkSkill(), "3", "20", "60").Text());
    return {{"data/skill/" + std::string(kQavFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Far off in the first three acts it shoots.
    actions->push_back({{"uid", "QavShot"}, {"id", "SPM_01"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "FAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "ACT123"},
                     {"Rate", "3"},
                     {"Act1", "QavShot"}});
  }
};

// The horse: the saddle and the finishing coordinate.
class QavHorse : public RosterFighterModule {
 public:
  std::string Code() const override { return kQavHorseCode; }
  SpmDataBuilder SpecialMoves() const override { return SpmDataBuilder(kQavHorseCode); }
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
  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->Model();
    body->props.push_back({model + "t0 ride_d", "spine1", "", {0, 0, 10}});
    body->props.push_back({"7qiv04t0", "head", "", {0, 10, 0}});
  }
};

}  // namespace qavbuild
}  // namespace

const char* QavShotSkill() { return "7QAV_SHOT_BULLET"; }

const char* QavMarkSkill() {
  static const std::string id = SkillIdWithHash("7QAV_MARK_", kQavMarkHash);
  return id.c_str();
}

std::vector<MotionRowSpec> HorsebackSuperAttackRows(const std::string& model) {
  std::vector<MotionRowSpec> rows = {MotionRowSpec("PL_ANM_STY_RIDE_ON", model + "_geton"),
                                     MotionRowSpec("PL_ANM_STY_RIDE_OFF", model + "_pose")};
  const std::pair<const char*, const char*> super[] = {{"PL_ANM_GHA_01_CIN", "_pose"},
                                                       {"PL_ANM_GHA_01_CIN_CAM_R", "_pose"},
                                                       {"PL_ANM_GHA_01_STR", "_atk5m"},
                                                       {"PL_ANM_GHA_01_HIT", "_atk5h"},
                                                       {"PL_ANM_GHA_01_LP", "_pose"},
                                                       {"PL_ANM_GHA_01_END", "_win1"},
                                                       {"PL_ANM_GHA_01_ATK_STR", "_atk5h"},
                                                       {"PL_ANM_GHA_01_ATK_STR_CAM_R", "_pose"},
                                                       {"PL_ANM_GHA_01_ATK_END", "_win1"},
                                                       {"PL_ANM_GHA_02_ATK_STR", "_atk5h"},
                                                       {"PL_ANM_GHA_02_ATK_STR_CAM_R", "_pose"},
                                                       {"PL_ANM_GHA_02_ATK_END", "_win1"}};
  for (const auto& [anm, motion] : super) rows.push_back(MotionRowSpec(anm, model + motion));
  return rows;
}

std::vector<MotionRowSpec> HorseRiderlessRows(const std::string& model) {
  return {MotionRowSpec("PL_ANM_STY_RIDE_ON", model + "_stepf"), MotionRowSpec("PL_ANM_STY_RIDE_OFF", model + "_stepb"),
          MotionRowSpec("PL_ANM_STY_RIDE_THROWN", model + "_hitlight")};
}

std::vector<MotionRowSpec> HorseFlinchRows(const std::string& model) {
  const std::pair<const char*, const char*> flinches[] = {
      {"PL_ANM_DMG_R_NUT_JL", "_hitlight"},     {"PL_ANM_DMG_R_NUT_JH", "_hitheavy"},
      {"PL_ANM_DMG_R_NUT_CL", "_hitbody"},      {"PL_ANM_DMG_R_NUT_CH", "_hitbody"},
      {"PL_ANM_DMG_R_NUT_GL", "_hitlow"},       {"PL_ANM_DMG_R_NUT_GH", "_hitlow"},
      {"PL_ANM_DMG_R_CROUCH_JL", "_hitcrouch"}, {"PL_ANM_DMG_R_CROUCH_JH", "_hitcrouch"},
      {"PL_ANM_DMG_R_CROUCH_GL", "_hitcrouch"}, {"PL_ANM_DMG_R_CROUCH_GH", "_hitcrouch"},
      {"PL_ANM_DMG_R_AIR", "_hitair"}};
  std::vector<MotionRowSpec> rows;
  for (const auto& [anm, motion] : flinches) rows.push_back(MotionRowSpec(anm, model + motion));
  return rows;
}

bool HorseKeepsCommonRow(const std::string& anmIdName) {
  // The reactions of a fighter on foot are its rider's.
  return anmIdName.rfind("PL_ANM_DMG_", 0) != 0;
}

namespace {

// The legs astride: the thighs forward and out round the horse's body, the
// shins hanging down its sides, the feet level. The hips drop so that
// their underside (16 below the hips' point, which stands 95 above the
// feet at rest) sits on the saddle, the rider's place.
constexpr float kSeatThigh = -70.0f, kSeatSpread = 24.0f, kSeatCalf = 74.0f;
constexpr float kSeatDrop = -77.0f;
// The saddles of the riders' horses stand about this high over the ground.
constexpr float kSaddleRise = 168.0f;
const char* const kLegParts[] = {"l calf", "l foot", "l thigh", "r calf", "r foot", "r thigh"};

CharacterPartKey SeatKey(const std::string& part, uint32_t frame) {
  CharacterPartKey key{part, frame, {}, {}};
  const float side = part[0] == 'l' ? -1.0f : 1.0f;
  if (part.find("thigh") != std::string::npos) key.turn = {kSeatThigh, side * kSeatSpread, 0.0f};
  if (part.find("calf") != std::string::npos) key.turn = {kSeatCalf, 0.0f, 0.0f};
  if (part.find("foot") != std::string::npos) key.turn = {-(kSeatThigh + kSeatCalf), 0.0f, 0.0f};
  return key;
}

std::vector<CharacterPartKey> Seated(const std::vector<CharacterPartKey>& keys) {
  std::map<std::string, std::vector<CharacterPartKey>> parts;
  std::vector<uint32_t> frames;
  for (const CharacterPartKey& key : keys) {
    if (std::find(frames.begin(), frames.end(), key.frame) == frames.end()) frames.push_back(key.frame);
    if (std::find(std::begin(kLegParts), std::end(kLegParts), key.part) != std::end(kLegParts)) continue;
    parts[key.part].push_back(key);
  }
  std::sort(frames.begin(), frames.end());
  for (const char* leg : kLegParts)
    for (uint32_t frame : frames) parts[leg].push_back(SeatKey(leg, frame));
  // The hips keep their turn and their sway along the ground; their height
  // is the seat's. A motion that leaves them at rest seats them all the
  // same.
  std::vector<CharacterPartKey>& hips = parts["trall"];
  if (hips.empty())
    for (uint32_t frame : frames) hips.push_back({"trall", frame, {}, {}});
  for (CharacterPartKey& key : hips) key.offset[2] = kSeatDrop;
  std::vector<CharacterPartKey> out;
  for (auto& [part, partKeys] : parts) out.insert(out.end(), partKeys.begin(), partKeys.end());
  return out;
}

// The common motions' names after the model code.
const std::vector<std::string>& CommonMotionNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const RosterMotion& m : RiderSeatedMotions()) out.push_back(m.name.substr(std::strlen("ride")));
    return out;
  }();
  return names;
}

// The seated motion of a rider's motion: its "ride" twin for a common one.
std::string SeatedMotion(const std::string& model, const std::string& motion) {
  const std::string prefix = model + "_";
  if (motion.rfind(prefix, 0) != 0) return motion;
  const std::string name = motion.substr(prefix.size());
  const std::vector<std::string>& common = CommonMotionNames();
  return std::find(common.begin(), common.end(), name) != common.end() ? prefix + "ride" + name : motion;
}

// Whether a rider plays an animation only on its horse: those of the
// riding set ("R" after the group component) and the round's entrance,
// made on the horse the round's begin mounts it on.
bool IsRiddenAnimation(const std::string& anmIdName) {
  if (anmIdName.rfind("PL_ANM_DEM_START_", 0) == 0) return true;
  const size_t group = anmIdName.find('_', std::strlen("PL_ANM_"));
  return group != std::string::npos && anmIdName.compare(group + 1, 2, "R_") == 0;
}

}  // namespace

std::vector<RosterMotion> RiderSeatedMotions() {
  static const std::vector<RosterMotion> motions = [] {
    // The common motions of a model no module adds to.
    const std::string model = "0000";
    std::map<std::string, std::vector<CharacterPartKey>> keys;
    std::vector<RosterMotion> out;
    for (const CharacterMotion& m : SyntheticMotions(model, &keys))
      out.push_back({"ride" + m.name.substr(model.size() + 1), m.endFrame, m.loop, Seated(keys[m.name])});
    return out;
  }();
  return motions;
}

std::vector<std::string> HorsebackSuperAttackRiddenAnimations(bool finishRidden) {
  std::vector<std::string> out = {"PL_ANM_GHA_01_STR", "PL_ANM_GHA_01_HIT", "PL_ANM_GHA_01_LP", "PL_ANM_GHA_01_END"};
  if (finishRidden) out.insert(out.end(), {"PL_ANM_GHA_01_ATK_END", "PL_ANM_GHA_02_ATK_END"});
  return out;
}

std::vector<RosterMotion> RiderMotions() {
  std::vector<RosterMotion> motions = RiderSeatedMotions();
  // Getting on: from its feet beside the horse the rider swings its right
  // leg up and over the horse's back and comes down astride the saddle,
  // where the riding rest goes on.
  RosterMotion on{"geton", 3000, false, {}};
  for (const char* leg : kLegParts) on.keys.push_back({leg, 0, {}, {}});
  on.keys.push_back({"trall", 0, {}, {}});
  on.keys.push_back({"l thigh", 1500, {}, {-10.0f, 0.0f, 0.0f}});
  on.keys.push_back({"l calf", 1500, {}, {20.0f, 0.0f, 0.0f}});
  on.keys.push_back({"l foot", 1500, {}, {-10.0f, 0.0f, 0.0f}});
  on.keys.push_back({"r thigh", 1500, {}, {-110.0f, 60.0f, 0.0f}});
  on.keys.push_back({"r calf", 1500, {}, {60.0f, 0.0f, 0.0f}});
  on.keys.push_back({"r foot", 1500, {}, {0.0f, 0.0f, 0.0f}});
  on.keys.push_back({"trall", 1500, {0.0f, 0.0f, kSaddleRise * 0.5f}, {}});
  for (const char* leg : kLegParts) on.keys.push_back(SeatKey(leg, 3000));
  on.keys.push_back({"trall", 3000, {0.0f, 0.0f, kSaddleRise + kSeatDrop}, {}});
  motions.push_back(on);
  return motions;
}

void AddRidingTwinRows(const std::string& model, bool seated, std::vector<MotionRowSpec>* rows,
                       const std::vector<std::string>& ridden) {
  std::set<std::string> named;
  for (MotionRowSpec& row : *rows) {
    named.insert(row.anmIdName);
    const bool ownRidden = std::find(ridden.begin(), ridden.end(), row.anmIdName) != ridden.end();
    if (seated && (IsRiddenAnimation(row.anmIdName) || ownRidden)) row.motionName = SeatedMotion(model, row.motionName);
  }
  const std::vector<MotionRowSpec> own = *rows;
  for (const MotionRowSpec& row : own) {
    const int32_t id = kxGetAnimationIdOfName(row.anmIdName.c_str());
    const int32_t twin = kxRidingTwinAnimationId(id);
    if (id == 0 || twin == id) continue;
    MotionRowSpec ridden = row;
    ridden.anmIdName = kxGetAnimationNameOfId(twin);
    if (!named.insert(ridden.anmIdName).second) continue;
    if (seated) ridden.motionName = SeatedMotion(model, row.motionName);
    rows->push_back(ridden);
  }
}

void AddHorsebackThrowConstants(ConstParamBuilder* constants) {
  constants->Add("HorseBackThrowCancelReactionV", "14").Add("HorseBackThrowCancelReactionH", "6");
}

std::vector<MotionRowSpec> HorsebackWalkRows(const std::string& model) {
  std::vector<MotionRowSpec> rows;
  for (const auto& [anm, motion] : {std::pair<const char*, const char*>{"PL_ANM_BAS_R_WALK_FRONT", "_walkf"},
                                    std::pair<const char*, const char*>{"PL_ANM_BAS_R_WALK_BACK", "_walkb"}}) {
    MotionRowSpec walk(anm, model + motion);
    for (int32_t frame : kHorsebackStepFrames)
      walk.events.push_back(MotionEvent("ME_ENTRY_EFF_CTG", frame).Params({2}));
    rows.push_back(walk);
  }
  return rows;
}

const RosterFighterModule& QavFighterModule() {
  static const qavbuild::QavModule module;
  return module;
}

const RosterFighterModule& QavHorseModule() {
  static const qavbuild::QavHorse module;
  return module;
}

}  // namespace testsupport
