// The character select's widgets over the generated files: the window fixture
// (font, screen, UI managers, common files), the character select's layouts
// and pictures of the builders for the synthetic fighter "1qel" (id 1) and a
// second fighter "1aaa", a character table of both, a duel whose game
// mode tests set, the support-character table and the preview colours.
// "1aaa" has id 5, one of the main mode's fighters.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battleselectbuilder.h"
#include "charaselectbuilder.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "fightertablebuilder.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/kxplayercolorparam.h"
#include "namedrowtablebuilder.h"
#include "supportcharaparambuilder.h"
#include "tgbinloadsystem.h"
#include "uiwindowfixture.h"

namespace testsupport {

// Character codes and rows installed as the game's character table.
class CharaSelectRoster : public kxPlayerParam {
 public:
  CharaSelectRoster& Add(int32_t id, const std::string& code, int32_t availability = 1) {
    Entry& e = byId_[id];
    MakeDefaultRow(&e.row);
    e.row.availability = availability;
    e.row.version = 100;
    e.row.listIndexA = 0;
    e.code = code;
    return *this;
  }
  kxPlayerParamRow* Row(int32_t id) { return &byId_.at(id).row; }
  const kxPlayerParamRow* GetRowById(int32_t id) const override {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &it->second.row;
  }
  const char* GetCodeById(int32_t id) const override {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second.code.c_str();
  }
  int32_t GetIdByCode(const char* code) const override {
    for (const auto& [id, e] : byId_)
      if (code != nullptr && e.code == code) return id;
    return 0;
  }

 private:
  struct Entry {
    kxPlayerParamRow row;
    std::string code;
  };
  std::map<int32_t, Entry> byId_;
};

class CharaSelectFixture : public UiWindowFixture {
 protected:
  static constexpr int32_t kQel = 1;
  // A main-mode fighter (the vampire icon).
  static constexpr int32_t kAaa = 5;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<GameDataFile> built = BuildCharaSelectFiles({kSyntheticFighterCode, "1aaa"});
    for (GameDataFile& file : BuildBattleSelectFiles()) built.push_back(std::move(file));
    for (const GameDataFile& file : built) {
      // No path tokens are replaced in tests: the English folder under the
      // token's name.
      std::string path = file.path;
      const size_t eng = path.find("/eng/");
      if (eng != std::string::npos)
        path.replace(eng, 5, "/LANG/");
      else if (path.find("/jpn/") != std::string::npos || path.find("/fre/") != std::string::npos ||
               path.find("/spa/") != std::string::npos || path.find("/ger/") != std::string::npos ||
               path.find("/ita/") != std::string::npos || path.find("/kor/") != std::string::npos ||
               path.find("/cht/") != std::string::npos || path.find("/chs/") != std::string::npos)
        continue;
      ASSERT_TRUE(sys_.Write(path, file.bytes));
      paths_.push_back(path);
    }
    roster_.Add(kQel, kSyntheticFighterCode).Add(kAaa, "1aaa");
    kxGame::Get().owned.playerParam = &roster_;
    kxGame::Get().owned.duelManager = &duel_;
    duel_.GetDuelParam().SetMode(1);

    SupportCharaParamRecord qel;
    qel.name = kSyntheticFighterCode;
    qel.bombStock = 2;
    qel.reversalStock = 1;
    qel.selectIconFrame = 3;
    const std::vector<uint8_t> support = SupportCharaParamBuilder().Add(qel).Build();
    supports_.ParsePayload(support.data(), support.size());
    kxGame::Get().owned.supportCharaParam = &supports_;

    NamedRowTableBuilder colours = NamedRowTableBuilder::PlayerColors();
    colours.AddColour(kSyntheticFighterCode, 0, 255, 0, 0)
        .AddColour(kSyntheticFighterCode, 0, 0, 255, 0)
        .AddColour(kSyntheticFighterCode, 0, 0, 0, 255)
        .AddColour(kSyntheticFighterCode, 1, 255, 255, 255);
    const std::vector<uint8_t> payload = colours.Build();
    kxPlayerColorParam::Create()->LoadPayload(payload.data(), payload.size());
  }
  void TearDown() override {
    kxPlayerColorParam::Destroy();
    if (kxCustomCardParam* cards = kxCustomCardParam::Get()) cards->Clear();
    kxGame::Get().owned.supportCharaParam = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.playerParam = nullptr;
    UiWindowFixture::TearDown();
  }

  // Loads a written file through the UI resources (as the screens' lists
  // would have).
  void LoadFile(const std::string& path) {
    resources_.RequestLoad(path.c_str(), nullptr);
    ASSERT_EQ(TgbinLoadSystem::WaitDone(path.c_str()), 2u) << path;
  }
  void LoadAll() {
    for (const std::string& path : paths_) ASSERT_NO_FATAL_FAILURE(LoadFile(path));
  }

  std::vector<std::string> paths_;
  CharaSelectRoster roster_;
  kxDuelManager duel_;
  kxSupportCharaParam supports_;
};

}  // namespace testsupport
