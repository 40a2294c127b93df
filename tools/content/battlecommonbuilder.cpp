#include "battlecommonbuilder.h"

#include <string>
#include <utility>

#include "battle/duelmanager/kxduelspeakingline.h"
#include "battle/ui/char/kxuibattlechar.h"
#include "battleeffectbuilder.h"
#include "battlehudbuilder.h"
#include "battlehudextrasbuilder.h"
#include "charactermodelbuilder.h"
#include "commandlistbuilder.h"
#include "fightertablebuilder.h"
#include "motionparambuilder.h"
#include "syntheticfighterbuilder.h"
#include "wordtable.h"

namespace testsupport {

std::vector<GameDataFile> BuildBattleCommonFiles(const std::vector<SpeakingLineRecord>& speakingLines) {
  std::vector<GameDataFile> files;
  files.push_back({kCommonEffectPath, BuildCommonEffectContainer()});
  for (const char* path : {"data/spc/0cmn01bod1.tgbin", "data/spc/1cmn01bod1.tgbin"}) {
    std::string stem = path;
    stem = stem.substr(stem.rfind('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    files.push_back({path, BuildPlaceholderContainer(stem)});
  }
  files.push_back({"data/spc/Xcmn01prm.bin.tgbin", MotionParamBuilder("Xcmn01prm_mot").Build()});
  files.push_back({"data/spc/Xcmn02prm.bin.tgbin", BuildPlaceholderContainer("Xcmn02prm")});
  // The arena's finish id without motion events.
  files.push_back({kSituationFinishParamPath, BuildSituationFinishParamFile({{"SF_1_YEKCASTLE", {}}})});
  files.push_back(BuildSpeakingLineFile(speakingLines));
  files.push_back(BuildSyntheticCommandListFile());
  for (GameDataFile& file : BuildBattleHudFiles()) files.push_back(std::move(file));
  return files;
}

std::vector<GameDataFile> BuildSyntheticFighterFiles(std::string* error) {
  std::string reason;
  std::vector<GameDataFile> files = BuildSyntheticBodyFiles(&reason);
  if (files.empty()) {
    if (error != nullptr) *error = reason;
    return {};
  }
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    // The fighter's own HUD meter, when its id has one.
    int32_t meterCount = 0;
    const kxUiPartDesc* meter = kxGetFighterMeterPartTable(fighter.id, &meterCount);
    for (GameDataFile& file : BuildBattleHudFighterFiles(fighter.code, meter, meterCount))
      files.push_back(std::move(file));
    // Its face on the support gauge, for battles where it is a side's
    // support character.
    files.push_back(BuildBattleHudSupportGaugeFaceFile(fighter.code));
  }
  return files;
}

GameDataFile BuildSyntheticCommandListFile() {
  std::vector<CommandListRecord> records;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters())
    for (CommandListRecord& record : SyntheticCommandList(fighter.code)) records.push_back(std::move(record));
  GameDataFile file = BuildCommandListFile(kSyntheticFighterCode);
  file.bytes = BuildCommandListContainer(ListParamBuilder::BuildCommandList(records));
  return file;
}

std::vector<SpeakingLineRecord> SyntheticSpeakingLines() {
  const std::string code = kSyntheticFighterCode;
  return {
      {1, 0, {code, code}, {code + "_btlst_01", code + "_btlst_02"}},
      {2, 0, {code, code}, {code + "_roundwin_01", code + "_roundwin_02"}},
      {3, 0, {code, code}, {code + "_btlwin_01", code + "_btlwin_02"}},
  };
}

std::vector<VictoryLineText> FighterNameTexts() {
  std::vector<VictoryLineText> names;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    const std::string name = SyntheticFighterName(fighter.code);
    for (const std::string& id : {"c_name_s_" + fighter.code, "c_name_" + fighter.code}) {
      bool known = false;
      for (const VictoryLineText& t : names) known = known || t.id == id;
      // Two forms of one fighter share its code and its name.
      if (!known) names.push_back({id, name, name});
    }
  }
  return names;
}

std::vector<VictoryLineText> VictoryLineTexts() {
  // A fighter's own line by its place in the roster, the phrases in turn:
  // each is the winner's, spoken over the one it beat.
  struct Phrase {
    const char* english;
    const char* japanese;
  };
  static constexpr Phrase kPhrases[] = {
      {"Is that all you had?", "それで全部か？"},
      {"You fought well, but I fought better.", "よく戦ったが、俺の方が上だった。"},
      {"Come back when you are stronger.", "強くなってから出直してこい。"},
      {"Your fate was sealed before we began.", "お前の運命は始まる前に決まっていた。"},
      {"Stand up when you want more.", "もっと欲しければ立ち上がれ。"},
      {"A fine fight, and my win.", "いい勝負だったが、勝ったのは俺だ。"},
  };
  constexpr size_t kCount = sizeof kPhrases / sizeof kPhrases[0];
  std::vector<VictoryLineText> lines;
  auto add = [&](const std::string& code, const std::string& id, size_t phrase) {
    const std::string name = SyntheticFighterName(code);
    lines.push_back(
        {id, name + ": " + kPhrases[phrase % kCount].english, name + "：" + kPhrases[phrase % kCount].japanese});
  };
  size_t n = 0;
  for (const SyntheticFighterSpec& fighter : SyntheticFighters()) {
    char id[64];
    kxFormatVoiceLineName(3, fighter.code.c_str(), id, sizeof id);
    bool known = false;
    for (const VictoryLineText& line : lines) known = known || line.id == id;
    // Two forms of one fighter share its code and its line.
    if (!known) add(fighter.code, id, n++);
  }
  // The speaking-line table's battle-win pair.
  for (const SpeakingLineRecord& record : SyntheticSpeakingLines())
    if (record.kind == 3)
      for (int32_t p = 0; p < 2; ++p) add(record.codes[p], record.lines[p], n++);
  return lines;
}

}  // namespace testsupport
