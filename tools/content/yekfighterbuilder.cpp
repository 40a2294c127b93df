#include "yekfighterbuilder.h"

#include "anmchunkwriter.h"
#include "charactermodelbuilder.h"
#include "motioneventbuilder.h"
#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"
#include "tgbinwriter.h"

namespace testsupport {

std::string YekKnifeSkill() {
  static const std::string id = SkillIdWithHash("3YEK_KNIFE_", kYekKnifeHash);
  return id;
}

std::string YekStopKnifeSkill() {
  static const std::string id = SkillIdWithHash("3YEK_STOPKNIFE_", kYekStopKnifeHash);
  return id;
}

namespace {

constexpr const char* kYekKnifeSlot = "3YEK_SLOT_01";
constexpr const char* kYekStopKnifeSlot = "3YEK_SLOT_02";
constexpr uint16_t kYekCinematicAnmVersion = 103;

// The animation id name of special move n ("PL_ANM_SPA_01").
std::string SpaName(int32_t n) { return std::string(n < 10 ? "PL_ANM_SPA_0" : "PL_ANM_SPA_") + std::to_string(n); }

SpmDataBuilder YekSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kYekStandCode) {
    // The Stand's blow while its owner stops time.
    SpmIdSpec blow("spm", "1", "normal", "6");
    blow.extra = {{"startAnmID", "1"}};
    // Marked as the Stand's special move: the Stand goes back to its
    // owner's side as it ends.
    moves.Move(blow).Decorator({"spm", "1", "standSpmMark"});
    return moves;
  }
  const std::string knife = std::to_string(kYekKnifeSpm), stopKnife = std::to_string(kYekStopKnifeSpm);
  const std::string tension = std::to_string(kYekHighTensionSpm);
  const std::string stop = std::to_string(kYekTimeStopSpm), end = std::to_string(kYekTimeStopEndSpm);
  SpmIdSpec throwKnife("spm", knife, "normal", "6");
  throwKnife.extra = {{"startAnmID", knife}};
  SpmIdSpec throwStopKnife("spm", stopKnife, "normal", "6");
  throwStopKnife.extra = {{"startAnmID", stopKnife}};
  SpmIdSpec highTension("spm", tension, "3yek_highTension", "6");
  highTension.extra = {{"startAnmID", tension}};
  // The time stop: the start pose carries the stop's start, the held pose
  // ends the move with a fall; the end move's pose carries the stop's end
  // and goes by its own pose alone (it does not wait for the Stand's blow).
  SpmIdSpec timeStop("spm", stop, "timeStop", "8");
  timeStop.extra = {{"standActID", "1"}, {"startAnmID", stop}, {"secondAnmID", std::to_string(kYekTimeStopSpm + 2)}};
  SpmIdSpec cost("spm", stop, "gaugeCnsm");
  cost.extra = {{"startConsumption", std::to_string(static_cast<int>(kYekTimeStopStartGauge))}, {"checkOnly", "true"}};
  // The rush: a blow that lands follows with its finishing blow.
  SpmIdSpec rush("spm", std::to_string(kYekRushSpm), "normal", "6");
  rush.extra = {{"startAnmID", std::to_string(kYekRushSpm)}};
  SpmIdSpec rushFollowUp("spm", std::to_string(kYekRushSpm), "3yek_hitDerived");
  rushFollowUp.extra = {{"hitDrvID", std::to_string(kYekRushFinishSpm)}};
  SpmIdSpec rushFinish("spm", std::to_string(kYekRushFinishSpm), "normal", "6");
  rushFinish.extra = {{"startAnmID", std::to_string(kYekRushFinishSpm)}};
  SpmIdSpec timeStopEnd("spm", end, "timeStopEnd", "8");
  timeStopEnd.extra = {{"standActID", "1"}, {"startAnmID", end}, {"waitEndStandSPM", "false"}};
  moves.Move(throwKnife)
      .Decorator({"spm", knife, "3yek_throwKnives"})
      .Command({"spm", knife}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(throwStopKnife)
      .Decorator({"spm", stopKnife, "3yek_throwKnives"})
      .Command({"spm", stopKnife}, {{2, 0}, {3, 0}, {6, 0}}, "1024", "0", 12)
      .Move(highTension)
      .Command({"spm", tension}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move(rush)
      .Decorator(rushFollowUp)
      .Command({"spm", std::to_string(kYekRushSpm)}, {{6, 0}, {2, 0}, {3, 0}}, "512", "0", 12)
      .Move(rushFinish)
      .Move(timeStop)
      .Decorator(cost)
      .Command({"spm", stop}, {{4, 0}, {1, 0}, {2, 0}}, "512", "0", 12)
      .Move(timeStopEnd)
      .Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
  return moves;
}

std::vector<MotionRowSpec> YekMotionRows(const std::string& code, const std::string& model) {
  if (code == kYekStandCode) return {SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand")};
  const auto throwRow = [&](const std::string& anm, const char* slot, const std::string& skill) {
    MotionRowSpec row(anm, model + "_atk5m");
    row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY", 4).Text(slot).Text2(skill));
    row.events.push_back(MotionEvent("ME_ENTRY_SKILL_ANY_COORD_TO_ENEMY3D", 4).Text("trall").Params({0, 0, 40, 0, 0}));
    return row;
  };
  MotionRowSpec tension(SpaName(kYekHighTensionSpm), model + "_win1");
  MotionRowSpec start(SpaName(kYekTimeStopSpm), model + "_pose");
  start.events.push_back(MotionEvent("ME_TIMESTOP_START", 6));
  MotionRowSpec held(SpaName(kYekTimeStopSpm + 2), model + "_win1");
  held.events.push_back(MotionEvent("ME_ACT_FALL", 20));
  MotionRowSpec end(SpaName(kYekTimeStopEndSpm), model + "_pose");
  end.events.push_back(MotionEvent("ME_TIMESTOP_END", 4));
  // The support character's jump in and its way out.
  MotionRowSpec supportEntry("PL_ANM_SPRT_ENTRY_FRONT", model + "_jump");
  MotionRowSpec supportLeave("PL_ANM_SPRT_LEAVE", model + "_pose");
  return {throwRow(SpaName(kYekKnifeSpm), kYekKnifeSlot, YekKnifeSkill()),
          throwRow(SpaName(kYekStopKnifeSpm), kYekStopKnifeSlot, YekStopKnifeSkill()),
          tension,
          SyntheticBlowRow(SpaName(kYekRushSpm), model, "atk5m", 1, "stand"),
          SyntheticBlowRow(SpaName(kYekRushFinishSpm), model, "atk5h", 2, "stand"),
          start,
          held,
          end,
          supportEntry,
          supportLeave};
}

XmlElement YekKill(const std::string& type, int32_t frames) {
  XmlElement e = XmlElement("Event").Set("type", type).Set("command", "SKILL_EVENT_COMMAND_KILL");
  if (frames > 0) e.Set("arg", std::to_string(frames));
  return e;
}

XmlElement YekChangeAction(const std::string& type, int32_t frames, int32_t action) {
  XmlElement e = XmlElement("Event")
                     .Set("type", type)
                     .Set("command", "SKILL_EVENT_COMMAND_CHANGE_ACTION")
                     .Set("commandParameter", std::to_string(action));
  if (frames > 0) e.Set("arg", std::to_string(frames));
  return e;
}

XmlElement YekFly(int32_t id) {
  XmlElement fly = SkillActionXml(id, "SKILL_ACTION_TYPE_ARROW")
                       .Add(SkillValueXml("Velocity", "12"))
                       .Add(SkillValueXml("Gravity", "0"))
                       .Add(XmlElement("Hit").Set("Shape", "sphere").Set("hitRadius", "30"));
  fly.Add(XmlElement("SkillAttack")
              .Set("Index", "0")
              .Set("dmgId", "DAMAGE_ID_SMALL_UC")
              .Set("Amount", "40")
              .Set("HitStop", "6")
              .Set("GuardStop", "4"));
  return fly;
}

std::vector<GameDataFile> YekSkillFiles() {
  // A normal knife flies at the opponent.
  XmlElement knife = SkillXml(YekKnifeSkill());
  knife.Child("Hit").Set("hitPoint", "1");
  XmlElement flyKnife = YekFly(0);
  flyKnife.Add(YekKill("SKILL_EVENT_TYPE_FRAME_ELAPSED", 45));
  knife.Child("Actions").Set("num", "1").Add(flyKnife);
  // A time-stop knife flies a moment (action 0), hangs (action 2) until
  // phase 0 sends it on (action 1).
  XmlElement stopKnife = SkillXml(YekStopKnifeSkill());
  stopKnife.Child("Hit").Set("hitPoint", "1");
  XmlElement launch = SkillActionXml(0, "SKILL_ACTION_TYPE_ARROW")
                          .Add(SkillValueXml("Velocity", "12"))
                          .Add(SkillValueXml("Gravity", "0"))
                          .Add(SkillValueXml("CharacterHitDisable", "true"));
  launch.Add(YekChangeAction("SKILL_EVENT_TYPE_FRAME_ELAPSED", 4, kYekHangingState));
  XmlElement flyOn = YekFly(1);
  flyOn.Add(YekKill("SKILL_EVENT_TYPE_FRAME_ELAPSED", 45));
  XmlElement hang = SkillActionXml(kYekHangingState);
  hang.Add(SkillValueXml("CharacterHitDisable", "true")).Add(SkillValueXml("SkillHitDisable", "true"));
  hang.Add(YekChangeAction("SKILL_EVENT_TYPE_ACT_CMD_1", 0, 1)).Add(YekKill("SKILL_EVENT_TYPE_FRAME_ELAPSED", 1800));
  stopKnife.Child("Actions").Set("num", "3").Add(launch).Add(flyOn).Add(hang);
  SkillFileBuilder skills;
  skills.Add(YekKnifeSkill(), knife.Text());
  skills.Add(YekStopKnifeSkill(), stopKnife.Text());
  return {{"data/skill/" + std::string(kYekFighterCode) + "_skill.tgbin", skills.Build()}};
}

// A cinematic file: its animation chunks, a second long each.
std::vector<uint8_t> YekCinematicFile(const std::vector<std::string>& chunks) {
  TgbinWriter w;
  for (const std::string& name : chunks) {
    AnmPayload anm;
    anm.endFrame = 3000;
    w.AddChunk("zokxChunkAnm", name, anm.Bytes(kYekCinematicAnmVersion), kYekCinematicAnmVersion);
  }
  return w.Write();
}

class YekModule : public RosterFighterModule {
 public:
  explicit YekModule(std::string code) : code_(std::move(code)) {}
  std::string Code() const override { return code_; }
  SpmDataBuilder SpecialMoves() const override { return YekSpecialMoves(code_); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override { return YekMotionRows(code_, model); }
  std::vector<SkillSlotSpec> SkillSlots() const override {
    if (code_ != kYekFighterCode) return {};
    const std::string file = code_ + "_skill.tgbin";
    return {{kYekKnifeSlot, file, YekKnifeSkill()}, {kYekStopKnifeSlot, file, YekStopKnifeSkill()}, SkillSlotEnd()};
  }
  std::vector<GameDataFile> SkillFiles() const override {
    return code_ == kYekFighterCode ? YekSkillFiles() : std::vector<GameDataFile>{};
  }
  void AddConstants(ConstParamBuilder* constants) const override {
    if (code_ != kYekFighterCode) return;
    constants->Add("TimeStopRate", "0.5")
        .Add("TimeStopCoolDownTime", "150")
        .Add("cureLifeDelayTimeHighTension", kYekHighTensionDelay)
        .Add("cureLifeRecoverValueHighTension", kYekHighTensionValue);
  }
  std::vector<std::pair<std::string, std::string>> Loads() const override {
    if (code_ != kYekFighterCode) return {};
    return {{"spc", "3yek01acc1"}};
  }
  std::vector<GameDataFile> ExtraFiles(const SyntheticFighterSpec& fighter) const override {
    (void)fighter;
    if (code_ != kYekFighterCode) return {};
    return {{kYekAccessoryFile, CharacterModelBuilder::PartFile(kYekAccessoryFile, {"w3yek01sign1", "w3yek01sign1_f"})},
            {kYekCinematicFile, YekCinematicFile({"3yek01ghh1_c01"})},
            {kYekRivalCinematicFile, YekCinematicFile({"3yek01ghh1_3xaw_atk_ene", "3yek01ghh1_3xaw_atk2_ene"})}};
  }

 private:
  std::string code_;
};

}  // namespace

const RosterFighterModule& YekFighterModule() {
  static const YekModule module(kYekFighterCode);
  return module;
}

const RosterFighterModule& YekStandModule() {
  static const YekModule module(kYekStandCode);
  return module;
}

}  // namespace testsupport
