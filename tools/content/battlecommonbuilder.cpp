#include "battlecommonbuilder.h"

#include <string>
#include <utility>

#include "battle/ui/char/kxuibattlechar.h"
#include "battleeffectbuilder.h"
#include "battlehudbuilder.h"
#include "battlehudextrasbuilder.h"
#include "charactermodelbuilder.h"
#include "commandlistbuilder.h"
#include "fightertablebuilder.h"
#include "motionparambuilder.h"
#include "syntheticfighterbuilder.h"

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
    const std::string model = fighter.Model();
    files.push_back({"data/spc/" + model + "col0.tgbin", BuildPlaceholderContainer(model + "col0")});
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

}  // namespace testsupport
