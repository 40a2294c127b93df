// Builds the small data folder the game starts from: placeholder containers
// for every file the start-up waits on (one binary chunk each), the message
// table of every language folder, packed into the launch archive or written
// loose, and the content information file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "messagefilebuilder.h"

namespace testsupport {

struct GameDataFile {
  std::string path;  // relative to the folder, "/" separators
  std::vector<uint8_t> bytes;
};

struct GameDataOptions {
  // Pack the files into "data/launch/data.cpk" (true) or write them loose.
  bool archive = true;
  // The two region letters of "data/system/content_info.tgbin".
  std::string region = "NA";
  // Files added as they are (a screen's real layout, for example); a path
  // also listed as a start-up file replaces its placeholder.
  std::vector<GameDataFile> extraFiles;
};

// Every path the game's path tokens can turn `path` into: "/PLAT/",
// "/_SPEC/", "/REGION/", "/LANG/" and "%LANG_FONT%" for every platform,
// region and language value; a device prefix ("sim:") is dropped.
std::vector<std::string> ExpandGameDataPath(const std::string& path);

// A container with one binary chunk named `chunkName` holding `bytes`.
std::vector<uint8_t> BuildPlaceholderContainer(const std::string& chunkName, const std::vector<uint8_t>& bytes = {});

// The files of the folder: a placeholder for every expansion of every
// start-up path, the message tables "data/message/PLAT/LANG/messageInfo.bin.tgbin"
// (chunk "messageInfo") of every platform and language folder, the extra
// files, the content information file.
std::vector<GameDataFile> BuildGameDataFiles(const std::vector<std::string>& startupPaths,
                                             const GameDataOptions& options);

// The message table of every platform and language folder, and the text
// ids the table written there holds.
std::vector<std::string> GameMessageFiles();
std::vector<std::string> GameMessageTextIds(const std::string& messageFile);
// The records of the message table written at that expanded path.
std::vector<MessageRecordSpec> GameMessageTable(const std::string& expandedPath);

// Every character of the eastern (Japanese, Korean, Chinese) message
// texts, UTF-8 (for the fonts that must show them).
std::string GameMessageCharacters();
// Every character of the western message texts besides English (French,
// Spanish, German, Italian), UTF-8.
std::string GameWesternCharacters();

// The files an earlier run wrote under `folder`, each at its path, in the
// order of the folder's index.txt (one path a line); empty when the index
// or a file it names cannot be read.
std::vector<GameDataFile> ReadIndexedGameDataFiles(const std::string& folder);

// Writes the files below `root`, each at its path; false when one cannot be
// written.
bool WriteGameDataFiles(const std::string& root, const std::vector<GameDataFile>& files);

// Writes the folder below `root`; false when a file cannot be written.
bool WriteGameDataFolder(const std::string& root, const std::vector<std::string>& startupPaths,
                         const GameDataOptions& options);

}  // namespace testsupport
