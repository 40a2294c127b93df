// The three-Stand fighter "6wek" (id 43) and its Stands "6qez" (id 66), its
// second look "6wuk" (id 67, the QEZ Stand's WUK model) and "6jev" (id 68)
// as roster data modules (rosterfightermodule.h): the word move
// ("6wek_14word": a start, a loop that speaks while the attack is held and
// an end that strikes), a blow that needs all fourteen words
// ("6wek_14wordExecutability") and a blow of the QEZ and JEV modes only
// ("6wek_modeExecutability", "execMode" 5); the WUK part the fighter wears
// ("data/spc/6wuk01bod1_f.tgbin"), its super attack's cinematic files, and
// the JEV Stand's own small stage (a stage-info record under
// kxStageKeyJevStand on a container of its own).
#pragma once

#include <cstdint>
#include <vector>

#include "gamedatafolder.h"
#include "stagebuilder.h"

namespace testsupport {

class RosterFighterModule;

constexpr int32_t kWekFighterId = 43;
constexpr const char* kWekFighterCode = "6wek";
constexpr int32_t kWekQezStandId = 66;
constexpr const char* kWekQezStandCode = "6qez";
constexpr int32_t kWekWukStandId = 67;
constexpr const char* kWekWukStandCode = "6wuk";
constexpr int32_t kWekJevStandId = 68;
constexpr const char* kWekJevStandCode = "6jev";
constexpr const char* kWekWornPart = "6wuk01";
constexpr const char* kWekGhaFile = "data/spc/6wek01ghh1.tgbin";
constexpr const char* kWekSecondGhaFile = "data/spc/6wek01ghh1_sd06a.tgbin";
constexpr const char* kWekJevStagePath = "data/stage/sd06j.tgbin";

const RosterFighterModule& WekFighterModule();
const RosterFighterModule& WekQezStandModule();
const RosterFighterModule& WekWukStandModule();
const RosterFighterModule& WekJevStandModule();

// The words the word move speaks: each sound id of its voice table (a cue of
// the fighter's voice bank) and the word said on it. An id the table holds
// more than once is one word said again.
struct WekWordVoice {
  int32_t soundId;
  const char* text;
};
const std::vector<WekWordVoice>& WekWordVoices();

// The JEV Stand's stage: its stage-info record and its container file.
StageRecordDesc WekJevStageRecord();
GameDataFile WekJevStageFile();

}  // namespace testsupport
