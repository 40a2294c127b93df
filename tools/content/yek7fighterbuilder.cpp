#include "yek7fighterbuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "motioneventbuilder.h"
#include "qavfighterbuilder.h"
#include "rosterfightermodule.h"
#include "motionparambuilder.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {
namespace yek7build {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";

SpmIdSpec Move(const std::string& kind, const std::string& number, const std::string& type,
               std::vector<std::pair<std::string, std::string>> extra = {}) {
  SpmIdSpec spec(kind, number, type, "6");
  spec.extra = std::move(extra);
  return spec;
}

MotionRowSpec Blow(const std::string& anmId, const std::string& model, const char* motion, int32_t damageRow) {
  return SyntheticBlowRow(anmId, model, motion, damageRow, "stand");
}

class Yek7Module : public RosterFighterModule {
 public:
  std::string Code() const override { return kYek7FighterCode; }
  // On its horse it sits astride the saddle in the riding twins of its
  // motions; it climbs on from its feet.
  std::vector<RosterMotion> Motions() const override { return RiderMotions(); }
  void AddRowsFromRows(const std::string& model, std::vector<MotionRowSpec>* rows) const override {
    AddRidingTwinRows(model, true, rows);
  }

  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kYek7FighterCode);
    // Move 1 (236 light): a blow that ends on landing, riding or not.
    moves.Move(Move("spm", "1", "7yek_spm01", {{"startAnmID", "1"}, {"endAnmID", "2"}}))
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    // Move 2 (the foot chain's third step; 236 medium): the move the VIQ
    // form resumes with when its gauge runs out.
    moves.Move(Move("spm", "2", "normal", {{"startAnmID", "3"}}))
        .Decorator(Move("spm", "2", "getActId"))
        .Command({"spm", "2"}, {{2, 0}, {3, 0}, {6, 0}}, kMedium, "0", 12);
    // Move 3 (214 medium): leaps off the horse a little into it and throws
    // a corpse.
    moves.Move(Move("spm", "3", "7yek_spm03", {{"startAnmID", "4"}, {"endAnmID", "5"}}))
        .Decorator(Move("spm", "3", "7yek_rideoff", {{"execCnt", std::to_string(kYek7RideOffCount)}}))
        .Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
    // Move 7 (236 heavy): the VIQ form's blow only.
    moves.Move(Move("spm", "7", "normal", {{"startAnmID", "7"}}))
        .Decorator(Move("spm", "7", "7yek_modeExecutability", {{"execMode", "2"}}))
        .Command({"spm", "7"}, {{2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 12);
    // Move 10 (214 light): the riding chain's blow, outside the VIQ form;
    // it bends down for a corpse.
    moves.Move(Move("spm", "10", "normal", {{"startAnmID", "10"}}))
        .Decorator(Move("spm", "10", "7yek_modeExecutability", {{"execMode", "1"}}))
        .Command({"spm", "10"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    // The HHA (236236 heavy): off the horse, then the VIQ form.
    moves.Move(Move("hha", "1", "7yek_hha", {{"startAnmID", "13"}}))
        .Decorator(Move("hha", "1", "7yek_hhaStart"))
        .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 20);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    MotionRowSpec spm1 = Blow("PL_ANM_SPA_01", model, "atk5m", 1);
    spm1.events.push_back(MotionEvent("ME_PICKUP_CORPSE", kYek7PickupFrame));
    rows.push_back(spm1);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_02", model + "_pose"));
    rows.push_back(Blow("PL_ANM_SPA_03", model, "atk5h", 2));
    MotionRowSpec spm3 = Blow("PL_ANM_SPA_04", model, "atk5h", 2);
    spm3.events.push_back(MotionEvent("ME_RELEASE_CORPSE", kYek7ReleaseFrame));
    spm3.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", kYek7ReleaseFrame).Text(kYek7BoneSlot));
    spm3.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kYek7ReleaseFrame).Text("r hand"));
    rows.push_back(spm3);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_05", model + "_pose"));
    rows.push_back(Blow("PL_ANM_SPA_07", model, "atk5h", 2));
    MotionRowSpec spm10 = Blow("PL_ANM_SPA_10", model, "atk5m", 1);
    spm10.events.push_back(MotionEvent("ME_PICKUP_CORPSE", kYek7PickupFrame));
    rows.push_back(spm10);
    rows.push_back(Blow("PL_ANM_SPA_13", model, "atk5h", 2));
    for (MotionRowSpec& row : HorsebackSuperAttackRows(model)) rows.push_back(row);
    for (MotionRowSpec& row : HorsebackWalkRows(model)) rows.push_back(row);
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    return {{kYek7BoneSlot, std::string(kYek7FighterCode) + "_skill.tgbin", kYek7BoneSkill}, SkillSlotEnd()};
  }

  // The bone thrown with the corpse: a straight projectile.
  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    XmlElement flight = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
    flight.Add(SkillValueXml("Velocity", "7")).Add(SkillValueXml("Gravity", "0"));
    flight.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "18"));
    flight.Add(XmlElement("SkillAttack")
                   .Set("Index", "0")
                   .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                   .Set("Amount", "30")
                   .Set("GuardDamage", "5")
                   .Set("HitStop", "4")
                   .Set("GuardStop", "2")
                   .Set("dmgLookId", "1")
                   .Set("Place", "Middle"));
    for (const char* touch : {"SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED", "SKILL_EVENT_TYPE_HIT_CHARACTER_GUARD"})
      flight.Add(XmlElement("Event").Set("type", touch).Set("command", "SKILL_EVENT_COMMAND_KILL"));
    flight.Add(XmlElement("Event")
                   .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                   .Set("arg", "90")
                   .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    XmlElement bone = SkillXml(kYek7BoneSkill);
    bone.Child("Actions").Set("num", "1").Add(flight);
    file.Add(kYek7BoneSkill, bone.Text());
    return {{"data/skill/" + std::string(kYek7FighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("HHTimeRate", "0.5")
        .Add("AddHHGaugeRate_CorpseLv03", "1.5")
        .Add("SkillAtkDmgRate_CorpseLv02", "1.25")
        .Add("quickHorsebackCsmGauge", "50");
    AddHorsebackThrowConstants(constants);
  }

  // The VIQ form's motion table under the body's own name: the same
  // animations as the fighter's.
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    const std::string model = kYek7ViqModel;
    MotionParamBuilder params(model + "prm_mot");
    for (const MotionRowSpec& row : SyntheticMotionRows(model)) params.AddRow(row);
    return {{"data/spc/" + model + "prm.bin.tgbin", params.Build()}};
  }

  std::vector<std::pair<std::string, std::string>> Loads() const override {
    return {{"spc", std::string(kYek7ViqModel) + "prm.bin"}};
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near the opponent it throws its corpse off the horse; holding none,
    // it strikes with the landing move.
    actions->push_back({{"uid", "CorpseThrow"}, {"id", "SPM_03"}});
    actions->push_back({{"uid", "LandingBlow"}, {"id", "SPM_01"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "CPS_POSSESS"},
                     {"Rate", "3"},
                     {"Act1", "CorpseThrow"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "CPS_POSSESS_NOT"},
                     {"Rate", "3"},
                     {"Act1", "LandingBlow"}});
  }
};

// The horse: a saddle above its back for the rider.
class Yek7HorseModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kYek7HorseCode; }
  SpmDataBuilder SpecialMoves() const override { return SpmDataBuilder(kYek7HorseCode); }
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
  // The saddle is a point of the humanoid body's own clump (the body file
  // makes no extra coordinates for a humanoid).
  void DressBody(CharacterModelBuilder* body) const override {
    body->props.push_back({body->Model() + "t0 ride_d", "spine1", "", {0, 0, 10}});
  }
};

}  // namespace yek7build
}  // namespace

const RosterFighterModule& Yek7FighterModule() {
  static const yek7build::Yek7Module module;
  return module;
}

const RosterFighterModule& Yek7HorseModule() {
  static const yek7build::Yek7HorseModule module;
  return module;
}

}  // namespace testsupport
