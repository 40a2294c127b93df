#pragma once
// The data folder a test run of the whole game (WinMain) starts from: every
// start-up file, the boot logos' layout, the support-character table, the
// synthetic fighter's tables, the arena stage, the stage gimmicks and the
// online rank table, as the
// data tool writes them.

#include <cstdint>
#include <string>
#include <vector>

#include "fightertablebuilder.h"
#include "gamedatafolder.h"
#include "netparambuilder.h"
#include "stagebuilder.h"
#include "stagegimmickbuilder.h"
#include "supportcharaparambuilder.h"
#include "app/kxgamerootsequence.h"
#include "boot/kxscenebootlogo.h"

namespace testsupport {

// The folder's files, built once per test program: many of its cases each
// write the same folder.
inline const std::vector<GameDataFile>& StartupFolderFiles() {
  static const std::vector<GameDataFile> files = [] {
    std::vector<std::string> paths;
    for (int32_t i = 0; i < kxGameRootSequence::GetStartupFileCount(); ++i)
      paths.push_back(kxGameRootSequence::GetStartupFile(i));
    paths.push_back(kxSceneBootLogo::kLayoutFile);
    GameDataOptions options;
    options.extraFiles.push_back(BuildSupportCharaParamFile({kSyntheticFighterCode}));
    for (GameDataFile& file : BuildFighterTableFiles()) options.extraFiles.push_back(std::move(file));
    for (GameDataFile& file : BuildArenaStageFiles()) options.extraFiles.push_back(std::move(file));
    for (GameDataFile& file : BuildStageGimmickFiles()) options.extraFiles.push_back(std::move(file));
    options.extraFiles.push_back({NetRankParamBuilder::kPath, NetRankParamBuilder::Synthetic().Container()});
    return BuildGameDataFiles(paths, options);
  }();
  return files;
}

inline bool WriteStartupFolder(const std::string& root) { return WriteGameDataFiles(root, StartupFolderFiles()); }

}  // namespace testsupport
