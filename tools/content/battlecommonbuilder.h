#pragma once
// Builds the seven common files every battle loads: the common effects
// "data/effect/ecmn.tgbin" (battleeffectbuilder.h), the two common body models
// "data/spc/0cmn01bod1.tgbin" and "data/spc/1cmn01bod1.tgbin", the common
// motion sets "data/spc/Xcmn01prm.bin.tgbin" (an empty "Xcmn01prm_mot"
// set) and "data/spc/Xcmn02prm.bin.tgbin", the speaking-line pairs
// "data/param/battle/SpeakingLineParam.bin.tgbin" and the command-list
// parameters "data/param/battle/CommandListParam.bin.tgbin" (the synthetic
// fighter's moves, commandlistbuilder.h), the situation-finish motion
// events "data/spc/Xcmnsfprm.bin.tgbin" (the arena's id), then the battle
// HUD's common files (BuildBattleHudFiles). Files whose content no
// reader uses yet hold one binary chunk named after the file. Paths keep
// their "LANG" and "PLAT" tokens.

#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "speakinglinebuilder.h"

namespace testsupport {

std::vector<GameDataFile> BuildBattleCommonFiles(const std::vector<SpeakingLineRecord>& speakingLines);

// The files of every synthetic fighter (SyntheticFighters(); "1qel", model
// "1qel00", for example) that its file list names: the humanoid body
// "data/spc/1qel00bod1.tgbin" with its face "data/spc/1qel00bod1_f.tgbin",
// the motions "data/spc/1qel00mot1.tgbin", the motion rows
// "data/spc/1qelprm.bin.tgbin" (syntheticfighterbuilder.h) and the colour
// files "data/spc/1qel00col0.tgbin" to "col3" (the colour textures of its
// colour variations, SyntheticColourCount); then its HUD face and name files
// (BuildBattleHudFighterFiles) and its support-gauge face. Nothing, with
// the reason in `error`, when a table names a coordinate a body lacks.
std::vector<GameDataFile> BuildSyntheticFighterFiles(std::string* error = nullptr);

// The command-list parameters with the moves of every synthetic fighter.
GameDataFile BuildSyntheticCommandListFile();

// The speaking lines of the synthetic fighter against itself: a battle
// start, a round win and a battle win line.
std::vector<SpeakingLineRecord> SyntheticSpeakingLines();

// The battle-win lines the result window shows under the winner's banner:
// every synthetic fighter's own line (kxFormatVoiceLineName's
// "<code>_btlwin_00", the line a fighter without a line for its pair
// speaks) and the battle-win lines of SyntheticSpeakingLines(), each
// starting with the speaker's name as its plates show it ("Qel: ...").
struct VictoryLineText {
  std::string id;
  std::string english;
  std::string japanese;
};
std::vector<VictoryLineText> VictoryLineTexts();
// Every fighter's short and full name ("c_name_s_<code>", "c_name_<code>"),
// the name its plates show (SyntheticFighterName), for the lists and windows
// that write a fighter's name as text; the same in both languages.
std::vector<VictoryLineText> FighterNameTexts();

}  // namespace testsupport
