#pragma once
// The generated sound files, built once per test program. Building them
// synthesises every tone of every bank, which costs far more than a case
// that mounts them; the cases only copy them into their own folders.

#include <vector>

#include "gamedatafolder.h"
#include "gamesoundbuilder.h"

namespace testsupport {

inline const std::vector<GameDataFile>& SharedGameSoundFiles() {
  static const std::vector<GameDataFile> files = BuildGameSoundFiles();
  return files;
}

}  // namespace testsupport
