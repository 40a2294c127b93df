// Character data for battle tests: the character-code table, each
// character's parameter row and file list, and the files its list names,
// written to a test load system and read into the game's character tables
// (installed in the game object while the builder lives).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/player/param/kxplayerloadparam.h"
#include "bossstandfighterbuilder.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "tgbinloadsystem.h"

namespace testsupport {

struct CharacterSpec {
  int32_t id = 0;
  std::string code;
  PlayerParamRowSpec row;
  std::vector<LoadRowSpec> files;  // the file list; empty: no list file
  // Files written below "data/" (without ".tgbin"), e.g. "spc/1aaa00".
  std::vector<std::string> existing;
};

class CharacterDataBuilder {
 public:
  explicit CharacterDataBuilder(TgbinLoadSystem& sys) : sys_(sys) {}
  ~CharacterDataBuilder();
  CharacterDataBuilder& Add(const CharacterSpec& spec) {
    specs_.push_back(spec);
    return *this;
  }
  // Writes every file, loads the tables and installs them in the game
  // object. False when a load fails.
  bool Install();
  kxPlayerParam& Table() { return table_; }
  // Texts of the character string table, written and read with the tables
  // when there are any.
  std::vector<CharaStringRow> texts;
  kxPlayerLoadParam& Lists() { return lists_; }

 private:
  TgbinLoadSystem& sys_;
  std::vector<CharacterSpec> specs_;
  kxPlayerParam table_;
  kxPlayerLoadParam lists_;
  bool installed_ = false;
};

}  // namespace testsupport
