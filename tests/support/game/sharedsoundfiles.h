#pragma once
// The generated sound files, built once per test program. Building them
// synthesises every tone of every bank, which costs far more than a case
// that mounts them; the cases only copy them into their own folders. A
// build writes them once beside its data folder (QEL_GAME_SOUND_FILES, by
// the qel_gamedata run of the build): a program reads them from there, so
// the shards of a test program do not each synthesise them again.

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "gamedatafolder.h"
#include "gamesoundbuilder.h"

namespace testsupport {

// The files the build wrote under `folder` in the order of its index.txt;
// empty when the index or a file it names cannot be read.
inline std::vector<GameDataFile> ReadGameSoundFiles(const std::string& folder) {
  std::vector<GameDataFile> files;
  std::ifstream index(folder + "/index.txt");
  for (std::string path; std::getline(index, path);) {
    if (path.empty()) continue;
    std::ifstream in(folder + "/" + path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
    files.push_back({path, std::move(bytes)});
  }
  return files;
}

inline const std::vector<GameDataFile>& SharedGameSoundFiles() {
  static const std::vector<GameDataFile> files = [] {
#ifdef QEL_GAME_SOUND_FILES
    std::vector<GameDataFile> written = ReadGameSoundFiles(QEL_GAME_SOUND_FILES);
    if (!written.empty()) return written;
#endif
    return BuildGameSoundFiles();
  }();
  return files;
}

}  // namespace testsupport
