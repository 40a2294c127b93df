#include "pppfighterbuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "gamedatafolder.h"
#include "motioneventbuilder.h"
#include "motionparambuilder.h"
#include "qavfighterbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {
namespace pppbuild {

constexpr const char* kLight = "512";
constexpr const char* kMedium = "1024";
constexpr const char* kHeavy = "2048";

SpmIdSpec Move(const std::string& kind, const std::string& number, const std::string& type,
               std::vector<std::pair<std::string, std::string>> extra = {}) {
  SpmIdSpec spec(kind, number, type, "6");
  spec.extra = std::move(extra);
  return spec;
}

class PppModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kPppFighterCode; }
  // On its horse it sits astride the saddle in the riding twins of its
  // motions; it climbs on from its feet.
  std::vector<RosterMotion> Motions() const override { return RiderMotions(); }
  void AddRowsFromRows(const std::string& model, std::vector<MotionRowSpec>* rows) const override {
    AddRidingTwinRows(model, true, rows, HorsebackSuperAttackRiddenAnimations(false));
  }

  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kPppFighterCode);
    // Move 1 (236 light): the time stop.
    moves.Move(Move("spm", "1", "normal", {{"startAnmID", "1"}}))
        .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, kLight, "0", 12);
    // Move 2 (214 light): the companion called out with a blow.
    moves.Move(Move("spm", "2", "normal", {{"startAnmID", "2"}}))
        .Decorator(Move("spm", "2", "Pppp10", {{"timeEventType", "1"}}))
        .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, kLight, "0", 12);
    // Move 3 (214 medium): the companion's special move (its move 1) while
    // the fighter points; cut with the companion when time stops.
    moves.Move(Move("spm", "3", "Pppp03", {{"startAnmID", "3"}, {"standActID", "1"}, {"forcedEndStandSPM", "true"}}))
        .Decorator(Move("spm", "3", "Pppp11"))
        .Command({"spm", "3"}, {{2, 0}, {1, 0}, {4, 0}}, kMedium, "0", 12);
    // Move 4 (236 medium): the power-up on and off; it also ends a power-up
    // run out.
    moves
        .Move(Move("spm", "4", "Pppp02",
                   {{"startAnmID", "4"},
                    {"endAnmID", "5"},
                    {"checkConsumption", std::to_string(kPppPowerUpCost)},
                    {"isEndMode", "true"}}))
        .Command({"spm", "4"}, {{2, 0}, {3, 0}, {6, 0}}, kMedium, "0", 12);
    // Move 5: the time-stop end pose, taken when the own time stop runs
    // out (no command); its motion ends the stop.
    moves.Move(Move("spm", "5", "Pppp01", {{"startAnmID", "7"}, {"standActID", "1"}, {"waitEndStandSPM", "false"}}));
    // Move 6 (236 heavy): the companion's heart-heat attack.
    moves.Move(Move("spm", "6", "Pppp04", {{"startAnmID", "3"}, {"standActID", "1"}}))
        .Decorator(Move("spm", "6", "Pppp09"))
        .Command({"spm", "6"}, {{2, 0}, {3, 0}, {6, 0}}, kHeavy, "0", 12);
    // Move 9 (light and medium while the opponent stops time): the counter.
    moves.Move(Move("spm", "9", "timeStopCounter")).Command({"spm", "9"}, {{2, 0}, {2, 0}}, kLight, "0", 12);
    // Moves 11-13 (623 light, medium, heavy): a match, knives and a
    // gasoline can thrown.
    moves.Move(Move("spm", "11", "normal", {{"startAnmID", "8"}}))
        .Decorator(Move("spm", "11", "Pppp05"))
        .Command({"spm", "11"}, {{6, 0}, {2, 0}, {3, 0}}, kLight, "0", 12);
    moves.Move(Move("spm", "12", "normal", {{"startAnmID", "6"}}))
        .Decorator(Move("spm", "12", "Pppp06"))
        .Command({"spm", "12"}, {{6, 0}, {2, 0}, {3, 0}}, kMedium, "0", 12);
    moves.Move(Move("spm", "13", "normal", {{"startAnmID", "9"}}))
        .Decorator(Move("spm", "13", "Pppp07"))
        .Command({"spm", "13"}, {{6, 0}, {2, 0}, {3, 0}}, kHeavy, "0", 12);
    // Move 14 (421 light, riding): a leap off the horse, the horse leaving
    // with the thrown-rider animation.
    moves.Move(Move("spm", "14", "normal", {{"startAnmID", "6"}}))
        .Decorator(
            Move("spm", "14", "Pppp08", {{"execCnt", "4"}, {"useRideOffSpmAnm", "true"}, {"rideOffAnmID", "539"}}))
        .Command({"spm", "14"}, {{4, 0}, {2, 0}, {1, 0}}, kLight, "0", 12);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    MotionRowSpec stop("PL_ANM_SPA_01", model + "_win1");
    stop.events.push_back(MotionEvent("ME_TIMESTOP_START", kPppTimeStopStartFrame));
    stop.events.push_back(MotionEvent("ME_TIMESTOP_END", kPppTimeStopEndFrame));
    MotionRowSpec call = SyntheticBlowRow("PL_ANM_SPA_02", model, "atk5m", 1, "stand");
    // With its appear effect, called out at once (no "In" pose).
    call.events.push_back(MotionEvent("ME_STAND_APPEARANCE", kPppCallFrame).Params({1, 0}));
    // The fighter's own motions of its companion moves, its power-up (on,
    // off), its end pose and its throws.
    MotionRowSpec point("PL_ANM_SPA_03", model + "_atk5m");
    MotionRowSpec powerOn("PL_ANM_SPA_04", model + "_win1");
    MotionRowSpec powerOff("PL_ANM_SPA_05", model + "_atk5m");
    MotionRowSpec toss = SyntheticBlowRow("PL_ANM_SPA_06", model, "atk5m", 1, "stand");
    MotionRowSpec endPose("PL_ANM_SPA_07", model + "_win1");
    endPose.events.push_back(MotionEvent("ME_TIMESTOP_END", 2));
    // The match's toss sets the lit match out of the hand.
    MotionRowSpec match = SyntheticBlowRow("PL_ANM_SPA_08", model, "atk5m", 1, "stand");
    match.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", kPppMatchFrame).Text(kPppMatchSlot));
    match.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kPppMatchFrame).Text("r hand"));
    // The can's throw sets it out before the opponent.
    MotionRowSpec can = SyntheticBlowRow("PL_ANM_SPA_09", model, "atk5m", 1, "stand");
    can.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", kPppMatchFrame).Text(kPppCanSlot));
    can.events.push_back(
        MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", kPppMatchFrame).Text("trall").Params({0, 0, 40, 0, 0}));
    std::vector<MotionRowSpec> rows = {stop, call, point, powerOn, powerOff, toss, endPose, match, can};
    // Its getting on and off the horse and its super attack, as the other
    // riders'.
    for (MotionRowSpec& row : HorsebackSuperAttackRows(model)) rows.push_back(row);
    for (MotionRowSpec& row : HorsebackWalkRows(model)) rows.push_back(row);
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kPppFighterCode) + "_skill.tgbin";
    return {{kPppMatchSlot, file, PppThrownSkill(kPppMatchSlot)},
            {kPppKnifeSlot, file, PppThrownSkill(kPppKnifeSlot)},
            {kPppCanSlot, file, PppThrownSkill(kPppCanSlot)},
            {kPppEffectFireSlot, file, PppThrownSkill(kPppEffectFireSlot)},
            SkillSlotEnd()};
  }

  // The thrown objects stand where they are set; the event the fighter
  // fires at each when it lets it go (the match's second, the others'
  // first) ends it, else its time runs out. The lit match burns what it
  // touches; the gasoline can, let go, bursts and soaks the opponent it
  // splashes (status condition 75), whom a burning hit then sets alight.
  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    const auto attack = [](const char* amount) {
      return XmlElement("SkillAttack")
          .Set("Index", "0")
          .Set("dmgId", "DAMAGE_ID_SMALL_UC")
          .Set("Amount", amount)
          .Set("HitStop", "2")
          .Set("GuardStop", "2")
          .Set("Place", "Middle");
    };
    for (const char* slot : {kPppMatchSlot, kPppKnifeSlot, kPppCanSlot, kPppEffectFireSlot}) {
      const std::string id = PppThrownSkill(slot);
      XmlElement stand = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
      stand.Add(SkillValueXml("Velocity", "0")).Add(SkillValueXml("Gravity", "0"));
      stand.Add(SkillValueXml("WorldHitDisable", "true"));
      const bool match = std::string(slot) == kPppMatchSlot;
      const bool can = std::string(slot) == kPppCanSlot;
      if (match) {
        stand.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "30"));
        stand.Add(attack("10"));
      }
      if (can) {
        stand.Add(SkillValueXml("CharacterHitDisable", "true"));
        stand.Add(XmlElement("Event")
                      .Set("type", "SKILL_EVENT_TYPE_ACT_CMD_1")
                      .Set("command", "SKILL_EVENT_COMMAND_CHANGE_ACTION")
                      .Set("commandParameter", "1"));
      } else {
        stand.Add(XmlElement("Event")
                      .Set("type", match ? "SKILL_EVENT_TYPE_ACT_CMD_2" : "SKILL_EVENT_TYPE_ACT_CMD_1")
                      .Set("command", "SKILL_EVENT_COMMAND_KILL"));
      }
      stand.Add(XmlElement("Event")
                    .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                    .Set("arg", "600")
                    .Set("command", "SKILL_EVENT_COMMAND_KILL"));
      XmlElement xml = SkillXml(id);
      if (match || can) xml.Child("Hit").Set("hitPoint", "1").Set("priorityCategory", "SKILL_PRIORITY_NORMAL_MIDDLE");
      XmlElement& actions = xml.Child("Actions");
      actions.Set("num", can ? "2" : "1").Add(stand);
      if (can) {
        // The splash wets without hurting.
        XmlElement splash = SkillActionXml(1);
        splash.Add(SkillValueXml("HealthOnly", "true")).Add(SkillValueXml("NoDamage", "true"));
        splash.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "60"));
        XmlElement soak = attack("5");
        soak.Set("hlthId", std::to_string(kPppSoakedCondition)).Set("hlthArg1", "600");
        splash.Add(soak);
        splash.Add(XmlElement("Event")
                       .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                       .Set("arg", "8")
                       .Set("command", "SKILL_EVENT_COMMAND_KILL"));
        actions.Add(splash);
      }
      file.Add(id, xml.Text());
    }
    return {{"data/skill/" + std::string(kPppFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    constants->Add("TimeStopRate", "1.0").Add("TimeStopCoolDownTime", "150.0").Add("PowerupTimeRate", "1.0");
    AddHorsebackThrowConstants(constants);
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // On foot and near, it calls its companion out.
    actions->push_back({{"uid", "CompanionCall"}, {"id", "SPM_02"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "HS_RIDE_OFF"},
                     {"Rate", "3"},
                     {"Act1", "CompanionCall"}});
  }
};

// The horse: a saddle above its back for the rider.
class PppHorseModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kPppHorseCode; }
  SpmDataBuilder SpecialMoves() const override { return SpmDataBuilder(kPppHorseCode); }
  void DressEveryRow(MotionRowSpec* row) const override { AddRiddenHorseBodyBoxes(row); }
  // Its flinches and its loss of the rider.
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
    // A humanoid body carries its saddle as a prop over its back: its extra
    // coordinates are written only into the small test body.
    body->props.push_back({body->Model() + "t0 ride_d", "spine1", "", {0, 0, 10}});
  }
};

// The companion: its moves are requested, never entered (it reads its
// owner's pad), so they carry no commands.
class PppCompanionModule : public RosterFighterModule {
 public:
  std::string Code() const override { return kPppCompanionCode; }

  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kPppCompanionCode);
    // Move 1: a special move of its own, away from its owner.
    moves.Move(Move("spm", "1", "normal", {{"startAnmID", "3"}}))
        .Decorator(Move("spm", "1", "Vvvv01_standSpmMark", {{"precedenceLand", "true"}}));
    // Move 2: the wire trap.
    moves.Move(Move("spm", "2", "normal", {{"startAnmID", "2"}}))
        .Decorator(Move("spm", "2", "Vvvv01_standSpmMark"))
        .Decorator(Move("spm", "2", "Vvvv01_setWireTrap"));
    // Move 3: a connect that hands its medium follow-up to the owner (its
    // move 2).
    moves.Move(Move("spm", "3", "normal", {{"startAnmID", "1"}}))
        .Decorator(Move("spm", "3", "Vvvv01_connectStand",
                        {{"connectActID", "1"}, {"cActID_O_Atk_M", "2"}, {"changeOwner", "true"}}));
    // Move 4: a hit-derived follow-up on the companion.
    moves.Move(Move("spm", "4", "normal", {{"startAnmID", "1"}}))
        .Decorator(Move("spm", "4", "Vvvv01_hitDerivedStand", {{"hitDrvID", "1"}, {"hitType", "1"}}));
    // Move 5: a touch-derived follow-up on landing.
    moves.Move(Move("spm", "5", "normal", {{"startAnmID", "1"}}))
        .Decorator(Move("spm", "5", "Vvvv01_touchDerivedStand", {{"touchDrvID", "1"}}));
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    MotionRowSpec strike = SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand");
    MotionRowSpec trap("PL_ANM_SPA_02", model + "_atk5m");
    trap.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(kPppWireTrapSlot));
    // Set where it stands, aimed at the opponent (the entry takes its place
    // from the event after it).
    trap.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("trall"));
    // Its own special move lunges forward, away from its owner's side.
    MotionRowSpec lunge = SyntheticBlowRow("PL_ANM_SPA_03", model, "atk5h", 2, "stand");
    lunge.events.push_back(MotionEvent("ME_FWDVELOCITY_SET", 1).Params({24, 10, 0, 0, 0}));
    std::vector<MotionRowSpec> rows = {strike, trap, lunge};
    // Its faces by its condition: at rest, dying, hit, hit hard, dead.
    const char* const faces[][2] = {{"PL_ANM_FACE_NUT", "_stand1"},
                                    {"PL_ANM_FACE_NUT_DYING", "_win1"},
                                    {"PL_ANM_FACE_DAMAGE_NORMAL", "_hitbody"},
                                    {"PL_ANM_FACE_DAMAGE_HEAVY", "_blown"},
                                    {"PL_ANM_FACE_DEAD", "_lose"}};
    for (const auto& face : faces) rows.push_back(MotionRowSpec(face[0], model + face[1]));
    return rows;
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    const std::string file = std::string(kPppCompanionCode) + "_skill.tgbin";
    return {{kPppWireTrapSlot, file, PppWireTrapSkill()}, {kPppMarkedSlot, file, PppMarkedSkill()}, SkillSlotEnd()};
  }

  // The wire trap stands where it is set until it is touched or its time
  // runs out; the marked skill is a short blow.
  std::vector<GameDataFile> SkillFiles() const override {
    SkillFileBuilder file;
    const auto skill = [&file](const std::string& id, int32_t frames, const char* amount) {
      XmlElement stand = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW");
      stand.Add(SkillValueXml("Velocity", "0")).Add(SkillValueXml("Gravity", "0"));
      stand.Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "20"));
      stand.Add(XmlElement("SkillAttack")
                    .Set("Index", "0")
                    .Set("dmgId", "DAMAGE_ID_SMALL_UC")
                    .Set("Amount", amount)
                    .Set("HitStop", "4")
                    .Set("GuardStop", "2"));
      stand.Add(XmlElement("Event")
                    .Set("type", "SKILL_EVENT_TYPE_HIT_CHARACTER_SUCCEED")
                    .Set("command", "SKILL_EVENT_COMMAND_KILL"));
      stand.Add(XmlElement("Event")
                    .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                    .Set("arg", std::to_string(frames))
                    .Set("command", "SKILL_EVENT_COMMAND_KILL"));
      XmlElement xml = SkillXml(id);
      xml.Child("Actions").Set("num", "1").Add(stand);
      file.Add(id, xml.Text());
    };
    skill(PppWireTrapSkill(), 120, "20");
    skill(PppMarkedSkill(), 20, "30");
    return {{"data/skill/" + std::string(kPppCompanionCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override { constants->Add("standAuraScale", "1.2"); }
};

}  // namespace pppbuild
}  // namespace

std::string PppThrownSkill(const std::string& slot) {
  struct Named {
    const char* slot;
    const char* prefix;
    uint32_t key;
  };
  static const Named named[] = {{kPppMatchSlot, "7PPP_MATCH_", 0x357775F9u},
                                {kPppKnifeSlot, "7PPP_KNIFE_", 0xF224B301u},
                                {kPppCanSlot, "7PPP_CAN_", 0xF5EDEBD0u},
                                {kPppEffectFireSlot, "7PPP_FIRE_", 0x9A8BDC25u}};
  for (const Named& n : named)
    if (slot == n.slot) return SkillIdWithHash(n.prefix, n.key);
  return std::string();
}

std::string PppWireTrapSkill() {
  static const std::string id = SkillIdWithHash("7VVV_WIRE_", 0xBBEC3E8Bu);
  return id;
}

std::string PppMarkedSkill() {
  static const std::string id = SkillIdWithHash("7VVV_MARK_", 0xA87A350Bu);
  return id;
}

const RosterFighterModule& PppFighterModule() {
  static const pppbuild::PppModule module;
  return module;
}

const RosterFighterModule& PppHorseModule() {
  static const pppbuild::PppHorseModule module;
  return module;
}

const RosterFighterModule& PppCompanionModule() {
  static const pppbuild::PppCompanionModule module;
  return module;
}

}  // namespace testsupport
