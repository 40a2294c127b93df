// A character roster for the mode tests: character codes and parameter rows
// installed as the game's character table while the roster lives, and a
// custom card table that tests fill.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "customcardtable.h"

namespace testsupport {

class VersusRoster : public kxPlayerParam {
 public:
  VersusRoster() : previous_(kxGame::Get().owned.playerParam) { kxGame::Get().owned.playerParam = this; }
  ~VersusRoster() override {
    kxGame::Get().owned.playerParam = previous_;
    cards.Remove();
  }
  VersusRoster(const VersusRoster&) = delete;
  VersusRoster& operator=(const VersusRoster&) = delete;

  // A character with its code and roster value (negative: kept out of the
  // draws).
  VersusRoster& Add(int32_t id, const std::string& code, int32_t rosterValue = 0) {
    Entry& e = byId_[id];
    MakeDefaultRow(&e.row);
    e.row.availability = 1;
    e.row.listIndexA = rosterValue;
    e.code = code;
    return *this;
  }
  // Loads the items added into the custom card table.
  void InstallCards() { cards.Install(); }
  void AddItem(const std::string& code, int32_t kind, int32_t availability, char variant) {
    cards.Add(code, kind, availability, std::string(1, variant));
  }

  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &it->second.row;
  }
  const char* GetCodeById(int32_t id) const override {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.code.c_str();
  }

  ScopedCustomCards cards;

 private:
  struct Entry {
    kxPlayerParamRow row;
    std::string code;
  };
  std::map<int32_t, Entry> byId_;
  kxPlayerParam* previous_;
};

}  // namespace testsupport
