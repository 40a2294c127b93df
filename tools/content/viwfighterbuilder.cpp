#include "viwfighterbuilder.h"

#include <cstdio>
#include <string>

#include "rosterfightermodule.h"
#include "skilldefinitionbuilder.h"
#include "syntheticfighterbuilder.h"

namespace testsupport {

namespace {

constexpr const char* kFuryLight = "512";
constexpr const char* kFuryMedium = "1024";
constexpr const char* kFuryHeavy = "2048";
constexpr uint32_t kFuryHairColour = 0xD02818FFu;

class FuryFighterData : public RosterFighterModule {
 public:
  std::string Code() const override { return kFuryFighterCode; }

  // Special move n is action 66 + n. 236 is down, down-forward, forward;
  // 214 down, down-back, back.
  SpmDataBuilder SpecialMoves() const override {
    SpmDataBuilder moves(kFuryFighterCode);
    // The provocation (236 light), outside the Fury mode only; its end
    // starts the mode.
    SpmIdSpec provoke("spm", "5", "4viw_spm05_lp", "6");
    provoke.extra = {{"startAnmID", "5"}};
    SpmIdSpec outside("spm", "5", "4viw_modeExecutability");
    outside.extra = {{"execType", "2"}};
    moves.Move(provoke).Decorator(outside).Command({"spm", "5"}, {{2, 0}, {3, 0}, {6, 0}}, kFuryLight, "0", 12);
    // The rush (214 medium), in the Fury mode only.
    SpmIdSpec rush("spm", "1", "normal", "6");
    rush.extra = {{"startAnmID", "1"}};
    SpmIdSpec inside("spm", "1", "4viw_modeExecutability");
    inside.extra = {{"execType", "1"}};
    moves.Move(rush).Decorator(inside).Command({"spm", "1"}, {{2, 0}, {1, 0}, {4, 0}}, kFuryMedium, "0", 12);
    // The pull back to a break point in front (214 heavy).
    SpmIdSpec pull("spm", "6", "4viw_fixMove", "6");
    pull.extra = {{"startAnmID", "6"}, {"loopAnmID", "6"}, {"endAnmID", "6"}};
    SpmIdSpec inFront("spm", "6", "4viw_breakPoint");
    inFront.extra = {{"breakPoint", "2"}};
    moves.Move(pull).Decorator(inFront).Command({"spm", "6"}, {{2, 0}, {1, 0}, {4, 0}}, kFuryHeavy, "0", 12);
    // The Fury move the opening rule starts at the fight's start (no
    // command): the same pose as the provocation.
    SpmIdSpec opening("spm", "4", "4viw_spm05_lp", "6");
    opening.extra = {{"startAnmID", "5"}};
    moves.Move(opening);
    // The exit move the Fury mode ends with (no command).
    SpmIdSpec exit("spm", "19", "normal", "6");
    exit.extra = {{"startAnmID", "19"}};
    moves.Move(exit);
    return moves;
  }

  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    std::vector<MotionRowSpec> rows;
    rows.push_back(MotionRowSpec("PL_ANM_SPA_05", model + "_pose"));
    rows.push_back(SyntheticBlowRow("PL_ANM_SPA_01", model, "atk5h", 2, "stand"));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_19", model + "_stand1"));
    rows.push_back(MotionRowSpec("PL_ANM_SPA_06", model + "_stand1"));
    // The Fury idle's walk and its turn.
    rows.push_back(MotionRowSpec("PL_ANM_BAS_SPECIAL_02", model + "_walkf"));
    rows.push_back(MotionRowSpec("PL_ANM_BAS_SPECIAL_03", model + "_stand1"));
    return rows;
  }

  // The light blow opens the rapid chain's cancel window (the easy beat's
  // class with the medium attack's) as it comes out, so that in Fury a
  // fresh light press after it connects steps on along the chain.
  void DressBlowRow(MotionRowSpec* row) const override {
    if (row->anmIdName == "PL_ANM_ATK_5L")
      row->events.push_back(MotionEvent("ME_CANCEL_OP_ADD", kFuryChainWindowFrame).Mode(kFuryChainCancel));
  }

  std::vector<SkillSlotSpec> SkillSlots() const override {
    return {{kFuryBreakPointSlot, std::string(kFuryFighterCode) + "_skill.tgbin", kFuryBreakPointSkill},
            SkillSlotEnd()};
  }

  std::vector<GameDataFile> SkillFiles() const override {
    // The break point stays where it is planted and touches no one.
    XmlElement stay = SkillActionXml(0);
    stay.Add(XmlElement("Event")
                 .Set("type", "SKILL_EVENT_TYPE_FRAME_ELAPSED")
                 .Set("arg", "900")
                 .Set("command", "SKILL_EVENT_COMMAND_KILL"));
    SkillFileBuilder file;
    file.Add(kFuryBreakPointSkill, SkillText(kFuryBreakPointSkill, {stay}));
    return {{"data/skill/" + std::string(kFuryFighterCode) + "_skill.tgbin", file.Build()}};
  }

  void AddConstants(ConstParamBuilder* constants) const override {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(kFuryTimeFrames));
    constants->Add("FuryTimeFrame", text);
  }

  void DressBody(CharacterModelBuilder* body) const override {
    const std::string model = body->BodyName().substr(0, 6);
    body->extraBoxes.push_back({model + "t0 hair", "head", kFuryHairColour});
    body->extraBoxes.push_back({model + "t0 hair_f", "head", kFuryHairColour});
  }

  void AddCpuRows(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows) const override {
    // Near, it provokes outside the Fury mode and rushes in it.
    actions->push_back({{"uid", "Provoke"}, {"id", "SPM_05"}});
    actions->push_back({{"uid", "FuryRush"}, {"id", "SPM_01"}});
    rows->push_back({{"rid", "12"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "FURY_OFF"},
                     {"Rate", "3"},
                     {"Act1", "Provoke"}});
    rows->push_back({{"rid", "13"},
                     {"Position", "NEAR"},
                     {"OpStatus", "NEUTRAL"},
                     {"Cond1", "FURY_ON"},
                     {"Rate", "4"},
                     {"Act1", "FuryRush"}});
  }
};

// The Stand: the Fury stance it idles in while its owner's mode runs.
class FuryStandData : public RosterFighterModule {
 public:
  std::string Code() const override { return kFuryStandCode; }
  SpmDataBuilder SpecialMoves() const override { return CommonSpecialMoves(kFuryStandCode); }
  std::vector<MotionRowSpec> MotionRows(const std::string& model) const override {
    return {MotionRowSpec("PL_ANM_BAS_SPECIAL_02", model + "_walkf")};
  }
};

}  // namespace

const RosterFighterModule& FuryFighterModule() {
  static const FuryFighterData module;
  return module;
}

const RosterFighterModule& FuryStandModule() {
  static const FuryStandData module;
  return module;
}

}  // namespace testsupport
