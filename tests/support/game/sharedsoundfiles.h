#pragma once
// The generated sound files, built once per test program. Building them
// synthesises every tone of every bank, which costs far more than a case
// that mounts them; the cases only copy them into their own folders. A
// build writes them once beside its data folder (QEL_GAME_SOUND_FILES, by
// the qel_gamedata run of the build): a program reads them from there, so
// the shards of a test program do not each synthesise them again.

#include <vector>

#include "gamedatafolder.h"
#include "gamesoundbuilder.h"

namespace testsupport {

inline const std::vector<GameDataFile>& SharedGameSoundFiles() {
  static const std::vector<GameDataFile> files = [] {
#ifdef QEL_GAME_SOUND_FILES
    std::vector<GameDataFile> written = ReadIndexedGameDataFiles(QEL_GAME_SOUND_FILES);
    if (!written.empty()) return written;
#endif
    return BuildGameSoundFiles();
  }();
  return files;
}

}  // namespace testsupport
