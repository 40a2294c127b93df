#include "modefighterbuilder.h"

#include "motioneventbuilder.h"
#include "skilldefinitionbuilder.h"

namespace testsupport {

namespace {

// Mode 1 (down, down-forward, forward and light) and mode 2 (down,
// down-back, back and medium) of the style's mode action; their start
// animations are the first and the second special animation; the mode-end
// action (rank 0) the fighter is sent to when a mode runs out plays the
// ninth.
void AddModeMoves(SpmDataBuilder& moves) {
  SpmIdSpec mode1("spm", "1", "modeStyle", "6");
  mode1.extra = {{"modeRank", "1"}, {"startMotionID", "1"}, {"checkConsumption", "50"}};
  SpmIdSpec mode2("spm", "2", "modeStyle", "6");
  mode2.extra = {{"modeRank", "2"}, {"startMotionID", "2"}, {"interruptMotionID", "9"}};
  SpmIdSpec modeEnd("spm", "9", "modeStyle", "6");
  modeEnd.extra = {{"modeRank", "0"}, {"startMotionID", "9"}, {"actID", "9"}};
  moves.Move(mode1)
      .Command({"spm", "1"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
      .Move(mode2)
      .Command({"spm", "2"}, {{2, 0}, {1, 0}, {4, 0}}, "1024", "0", 12)
      .Move(modeEnd);
}

void AddSuper(SpmDataBuilder& moves) {
  moves.Move({"hha", "1", "normal", "8"})
      .Decorator({"hha", "1", "hhaStart"})
      .Command({"hha", "1"}, {{2, 0}, {3, 0}, {6, 0}, {2, 0}, {3, 0}, {6, 0}}, "2048", "0", 20);
}

}  // namespace

bool IsModeRippleFighter(const std::string& code) {
  return code == kBurnFighterCode || code == kWindFighterCode || code == kGlassesFighterCode;
}

std::vector<std::string> GlassesFighterCostumeClumps() { return {"maf1", "maf2", "maf3", "maf5"}; }

std::vector<std::string> GlassesFighterParts(const std::string& model) {
  return {model + "t0 glasses", model + "t0 glasses_f"};
}

std::vector<std::string> ModeRippleFighterModelCodes(const std::string& code) {
  // The wind fighter's "02" is its mode-2 body, not a costume.
  if (code == kWindFighterCode) return {code + "01", kWindFighterCostumeBody};
  // The burn fighter has one body: its other costumes wear it.
  if (code == kBurnFighterCode) return {code + "01"};
  return {code + "01", code + "02"};
}

SpmDataBuilder ModeRippleFighterSpecialMoves(const std::string& code) {
  SpmDataBuilder moves(code);
  if (code == kBurnFighterCode) {
    AddModeMoves(moves);
    // The mode blow (forward, down, down-forward and heavy): the fourth
    // special animation outside a mode, the fifth in one.
    SpmIdSpec blow("spm", "4", "2qaj_mode", "6");
    blow.extra = {{"startAnmID", "4"}, {"modeAnmID", "5"}};
    // The provoke (back, down, down-back and light).
    SpmIdSpec provoke("spm", "6", "normal", "6");
    provoke.extra = {{"startAnmID", "6"}};
    moves.Move(blow)
        .Command({"spm", "4"}, {{6, 0}, {2, 0}, {3, 0}}, "2048", "0", 12)
        .Move(provoke)
        .Command({"spm", "6"}, {{4, 0}, {2, 0}, {1, 0}}, "512", "0", 12);
  } else if (code == kWindFighterCode) {
    AddModeMoves(moves);
    // A blow in mode 2 or the wind state only (forward, down, down-forward
    // and heavy), the wind call (back, down, down-back and light) and a
    // blow that a time stop drops in mode 2 (back, down, down-back and
    // medium).
    SpmIdSpec gated("spm", "4", "normal", "6");
    gated.extra = {{"startAnmID", "4"}};
    SpmIdSpec gate("spm", "4", "2kiz_modeExecutability");
    gate.extra = {{"chkType", "6"}, {"execType", "1"}};
    SpmIdSpec wind("spm", "6", "normal", "6");
    wind.extra = {{"startAnmID", "6"}};
    SpmIdSpec stopped("spm", "5", "normal", "6");
    stopped.extra = {{"startAnmID", "5"}};
    moves.Move(gated)
        .Decorator(gate)
        .Command({"spm", "4"}, {{6, 0}, {2, 0}, {3, 0}}, "2048", "0", 12)
        .Move(wind)
        .Command({"spm", "6"}, {{4, 0}, {2, 0}, {1, 0}}, "512", "0", 12)
        .Move(stopped)
        .Decorator({"spm", "5", "2kiz_timeStopped"})
        .Command({"spm", "5"}, {{4, 0}, {2, 0}, {1, 0}}, "1024", "0", 12);
  } else if (code == kGlassesFighterCode) {
    // The leap (down, down-forward, forward and light) whose landing runs
    // the fifth special move; that move (forward, down, down-forward and
    // heavy) goes along the duel axis turned by 30 degrees, 60 while the
    // opponent stands within 120.
    SpmIdSpec leap("spm", "3", "Hhhh01", "6");
    leap.extra = {{"startAnmID", "3"}, {"landTouchActId", "5"}, {"ignoreEndPosType", "true"}};
    SpmIdSpec axis("spm", "5", "normal", "6");
    axis.extra = {{"startAnmID", "5"}};
    SpmIdSpec turn("spm", "5", "Hhhh02");
    turn.extra = {{"defMoveAng", "30"}, {"disEnemeyToPlayer", "120"}, {"disMoveAng", "60"}, {"frontMoveFlg", "false"}};
    moves.Move(leap)
        .Command({"spm", "3"}, {{2, 0}, {3, 0}, {6, 0}}, "512", "0", 12)
        .Move(axis)
        .Decorator(turn)
        .Command({"spm", "5"}, {{6, 0}, {2, 0}, {3, 0}}, "2048", "0", 12);
  }
  AddSuper(moves);
  return moves;
}

void AddModeRippleFighterConstants(const std::string& code, ConstParamBuilder* constants) {
  if (code == kBurnFighterCode) {
    // The burn: 1 a duel frame within 60, none beyond 240; in mode 2 at
    // half again the rate.
    constants->Add("BurnDistanceMin", "60")
        .Add("BurnDistanceMax", "240")
        .Add("BurnDamage", "1")
        .Add("BurnDamageRateMode2", "1.5");
  }
  if (code == kBurnFighterCode || code == kWindFighterCode)
    constants->Add("Mode1TimeRate", "0.5").Add("Mode2TimeRate", "0.8");
}

std::vector<std::pair<std::string, std::string>> ModeRippleFighterLoads(const std::string& code) {
  if (code == kBurnFighterCode) return {{"spc", std::string(kBurnFighterCode) + "01acc1"}};
  if (code == kWindFighterCode) return {{"spc", std::string(kWindFighterMode2Body) + "bod1"}};
  return {};
}

std::vector<MotionRowSpec> ModeRippleFighterMotionRows(const std::string& code, const std::string& model) {
  std::vector<MotionRowSpec> rows;
  if (code == kBurnFighterCode || code == kWindFighterCode) {
    // The mode entries and the mode end.
    MotionRowSpec mode1("PL_ANM_SPA_01", model + "_pose");
    MotionRowSpec mode2("PL_ANM_SPA_02", model + "_pose");
    if (code == kBurnFighterCode) {
      mode1.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Text("MODE_AURA01"));
    } else {
      // The six mode effects early (argument 0).
      mode1.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Params({0, 0, 0, 0, 0}));
      mode2.events.push_back(MotionEvent("ME_GENERIC_TIMING", 2).Params({0, 0, 0, 0, 0}));
    }
    rows.push_back(mode1);
    rows.push_back(mode2);
    rows.push_back(MotionRowSpec("PL_ANM_SPA_09", model + "_win1"));
  }
  if (code == kBurnFighterCode) {
    MotionRowSpec provoke("PL_ANM_SPA_06", model + "_win1");
    provoke.events.push_back(MotionEvent("ME_GENERIC_TIMING", 3).Text("SP_PROVOKE").Value(1.0f));
    rows.push_back(provoke);
  }
  if (code == kWindFighterCode) {
    // The wind call (argument 1).
    MotionRowSpec wind("PL_ANM_SPA_06", model + "_pose");
    wind.events.push_back(MotionEvent("ME_GENERIC_TIMING", 3).Params({1, 0, 0, 0, 0}));
    rows.push_back(wind);
  }
  if (code == kGlassesFighterCode) rows.push_back(MotionRowSpec("PL_ANM_SPA_03", model + "_jump"));
  return rows;
}

std::vector<std::string> ModeRippleFighterBlows(const std::string& code) {
  if (code == kBurnFighterCode) return {"PL_ANM_SPA_04", "PL_ANM_SPA_05"};
  if (code == kWindFighterCode) return {"PL_ANM_SPA_04", "PL_ANM_SPA_05"};
  if (code == kGlassesFighterCode) return {"PL_ANM_SPA_05"};
  return {};
}

std::vector<SkillSlotSpec> ModeRippleFighterSkillSlots(const std::string& code) {
  if (code != kWindFighterCode) return {};
  return {{kWindFinishSlot, code + "_skill.tgbin", kWindFinishSkill}, SkillSlotEnd()};
}

GameDataFile BuildWindFighterSkillFile() {
  // The finish skill stays where it is set out until its first command
  // phase ends it.
  SkillFileBuilder file;
  XmlElement stay = SkillActionXml(0);
  stay.Add(XmlElement("Event")
               .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
               .Set("arg", "20")
               .Set("command", "SKILL_EVENT_COMMAND_KILL"));
  file.Add(kWindFinishSkill, SkillText(kWindFinishSkill, {stay}));
  return {"data/skill/" + std::string(kWindFighterCode) + "_skill.tgbin", file.Build()};
}

}  // namespace testsupport
