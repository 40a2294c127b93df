#pragma once
// Builds the seven common files every battle loads: the common effects
// "data/effect/ecmn.tgbin", the two common body models
// "data/spc/0cmn01bod1.tgbin" and "data/spc/1cmn01bod1.tgbin", the common
// motion sets "data/spc/Xcmn01prm.bin.tgbin" (an empty "Xcmn01prm_mot"
// set) and "data/spc/Xcmn02prm.bin.tgbin", the speaking-line pairs
// "data/param/battle/SpeakingLineParam.bin.tgbin" and the command-list
// parameters "data/param/battle/CommandListParam.bin.tgbin". Files whose
// content no reader uses yet hold one binary chunk named after the file.

#include <vector>

#include "gamedatafolder.h"
#include "speakinglinebuilder.h"

namespace testsupport {

std::vector<GameDataFile> BuildBattleCommonFiles(const std::vector<SpeakingLineRecord>& speakingLines);

// The speaking lines of the synthetic fighter against itself: a battle
// start, a round win and a battle win line.
std::vector<SpeakingLineRecord> SyntheticSpeakingLines();

}  // namespace testsupport
