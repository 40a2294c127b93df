// The generated data of the talking Ripple fighter "2wez" (id 3, model
// "2wez01"): its special moves (the thrown cork that can call the palm leaf
// down, the crackers it can hold and call back, the meter's charge, the
// blow its talk locks and the talk), their motion rows, constants, skill
// rows and skill file (the cork, the crackers with their "ReturnTime" and
// return, the palm leaf), its computer's "Hold" pattern, and the talk's
// lines with their voices: its own, character 109's answer and those of
// character 22. The common fighter builders ask these functions for what
// differs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "constparambuilder.h"
#include "cpudatabuilder.h"
#include "gamedatafolder.h"
#include "messagefilebuilder.h"
#include "motionparambuilder.h"
#include "skillslotbuilder.h"
#include "spmdatabuilder.h"

namespace testsupport {

constexpr const char* kTalkFighterCode = "2wez";
constexpr int32_t kTalkFighterId = 3;
// Its skill slots: the cork, the crackers and the palm leaf (the common
// slot 36), and their skill ids (the cork's id text hashes to the key
// whose hits call the leaf down).
constexpr const char* kTalkFighterCorkSlot = "2WEZ_SLOT_01";
constexpr const char* kTalkFighterCrackersSlot = "2WEZ_SLOT_02";
constexpr const char* kTalkFighterLeafSlot = "CMN_SLOT_036";
std::string TalkFighterCorkSkill();
constexpr const char* kTalkFighterCrackersSkill = "2WEZ_CRACKERS";
constexpr const char* kTalkFighterLeafSkill = "2WEZ_PALM_LEAF";
// Logic frames the held crackers wait before they come back, and the frames
// their return flies before they are caught.
constexpr int32_t kTalkFighterReturnTime = 30;
constexpr int32_t kTalkFighterReturnFrames = 12;
// Character 109's silence before its answer.
constexpr const char* kTalkSilenceConstant = "2wezSpm10SilentFrame";
constexpr int32_t kTalkSilenceFrames = 45;
// The opponent whose answer is its second line, by its code.
constexpr const char* kTalkSecondAnswerCode = "4waz";

SpmDataBuilder TalkFighterSpecialMoves(const std::string& code);
// The fighter's own constants; character 109's silence to its table.
void AddTalkFighterConstants(const std::string& code, ConstParamBuilder* constants);
// The motion rows of its own moves, and the blows among them (animation id
// names struck as the standing medium).
std::vector<MotionRowSpec> TalkFighterMotionRows(const std::string& model);
const std::vector<std::string>& TalkFighterBlows();
std::vector<SkillSlotSpec> TalkFighterSkillSlots(const std::string& code);
GameDataFile BuildTalkFighterSkillFile();
// Its computer's held crackers: the style-strength throw whose first text
// is "Hold", and its cork; into the fighter's action and row tables.
void AddTalkFighterCpu(std::vector<CpuAttributes>* actions, std::vector<CpuAttributes>* rows);

// The talk's voiced lines: text id, texts, the voice's length.
struct TalkLine {
  const char* id;
  const char* english;
  const char* japanese;
  uint32_t milliseconds;
};
const std::vector<TalkLine>& TalkLines();
// Their message records, each voiced by cue `firstCue` + its index of voice
// sheet 0.
void AppendTalkMessages(std::vector<MessageRecordSpec>* records, bool japanese, int32_t firstCue);

}  // namespace testsupport
