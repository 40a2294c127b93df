// The online menus over the generated online menu files on scripted pads:
// the battle-menu manager with its match select and search conditions, a
// one-character roster, the duel, the network manager and a save record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "cmn/kxgame.h"
#include "cmnmenubuilder.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "kernelmanagers.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/tutorial/kxuitutorial.h"
#include "memory/zokxmemory.h"
#include "messagefilebuilder.h"
#include "mode/versusonline/kxonlinematchcondition.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/kxuipasswordsettingwindow.h"
#include "mode/versusonline/kxuisearchcondition.h"
#include "mode/versusonline/kxuiselectmatch.h"
#include "network/kxinvitedparam.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetsessionqos.h"
#include "gameservice/gameservice.h"
#include "os/os.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "onlinemissions.h"
#include "onlinemenubuilder.h"
#include "savedata/kxsavecollection.h"
#include "savedata/kxsavedata.h"
#include "saverecord.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuinetdialog.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "uiwindowfixture.h"
#include "versusmenubuilder.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace onlinemenus {

using Manager = kxUiNetBattleManager;

// A roster of one selectable character, 17.
constexpr int32_t kRosterChara = 17;
class RosterTable : public kxPlayerParam {
 public:
  RosterTable() {
    MakeDefaultRow(&row_);
    row_.availability = 0;
  }
  const kxPlayerParamRow* GetRowById(int32_t charaId) const override {
    return charaId == kRosterChara ? &row_ : nullptr;
  }

 private:
  kxPlayerParamRow row_{};
};
using Match = kxUiSelectMatch;
using Search = kxUiSearchCondition;
constexpr uint32_t kUp = 0x10, kDown = 0x40;

class OnlineMenuScreensTest : public testsupport::UiWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UiWindowFixture::SetUp());
    std::vector<testsupport::GameDataFile> files = testsupport::BuildOnlineMenuFiles();
    for (testsupport::GameDataFile& file : testsupport::BuildCmnMenuFiles()) files.push_back(std::move(file));
    for (const testsupport::GameDataFile& file : files) {
      ASSERT_TRUE(sys_.Write(file.path, file.bytes));
      resources_.RequestLoad(file.path.c_str(), nullptr);
      ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(file.path.c_str()), 2u) << file.path;
    }
    std::vector<testsupport::MessageRecordSpec> records;
    for (const testsupport::OnlineMenuText& t : testsupport::OnlineMenuTexts()) {
      testsupport::MessageRecordSpec r;
      r.id = t.id;
      r.text = t.english;
      records.push_back(r);
    }
    textPayload_ = testsupport::BuildMessagePayload(records);
    messages_.AddTablePayload(NameCrc32String("messageOnlineMenu"), "messageOnlineMenu", -1, textPayload_.data(),
                              static_cast<uint32_t>(textPayload_.size()));
    kxGame::Get().owned.duelManager = &duel_;
    kxGame::Get().owned.playerParam = &roster_;
    kxNetManager::SetInstance(&net_);
    kxFramework::Get().invitedParam = &invited_;
    save_ = std::make_unique<ScopedSaveRecord>();
    // The tutorial was seen: the menu opens on its top menu.
    SetTutorialShown((*save_)->tutorial.shown, Match::kTutorialFlag, 1);
  }
  void TearDown() override {
    Manager::Destroy();
    if (commonMenus_ != nullptr) {
      kxGame::Get().owned.cmnMenuManager = nullptr;
      delete commonMenus_;
      commonMenus_ = nullptr;
      testsupport::RemoveKernelManagers();
    }
    kxOnlineMissionManager::SetInstance(nullptr);
    save_.reset();
    kxFramework::Get().invitedParam = nullptr;
    kxNetManager::SetInstance(nullptr);
    delete net_.session;
    net_.session = nullptr;
    kxGame::Get().owned.duelManager = nullptr;
    kxGame::Get().owned.playerParam = nullptr;
    UiWindowFixture::TearDown();
  }

  // The manager with both screens, the match select opened.
  void StartMenus() {
    manager_ = Manager::Create();
    ASSERT_NE(manager_, nullptr);
    manager_->CreateScreens();
    match_ = static_cast<Match*>(manager_->GetScreen(kVsOnlineSelectMatch));
    search_ = static_cast<Search*>(manager_->GetScreen(kVsOnlineSearchCondition));
    ASSERT_NE(match_, nullptr);
    ASSERT_NE(search_, nullptr);
    manager_->RequestScreen(kVsOnlineSelectMatch);
  }
  // One frame with these buttons newly pressed (and repeating);
  // `repeatOnly` holds them without a fresh press.
  void Frame(uint32_t buttons = 0, bool repeatOnly = false) {
    kxUiManager::Get()->padInput->ClearMasks();
    kxUiManager::Get()->padInput->AddMasks(buttons, 0, repeatOnly ? 0 : buttons, 0, buttons);
    if (net_.session != nullptr) net_.session->Update();
    manager_->Ctrl();
    if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) common->Ctrl();
    if (manager_->GetKeyHelp() != nullptr) manager_->GetKeyHelp()->Ctrl();
    if (manager_->GetDialog() != nullptr) manager_->GetDialog()->Ctrl();
    if (manager_->GetGuideLine() != nullptr) manager_->GetGuideLine()->Ctrl();
    if (kxUiTaskBase* preset = match_->GetPresetWindow()) preset->Ctrl();
    if (kxUiPasswordSettingWindow* password = search_->GetPasswordWindow()) password->Ctrl();
  }
  void Press(uint32_t buttons, int32_t settle = 20) {
    Frame(buttons);
    for (int32_t i = 0; i < settle; ++i) Frame();
  }
  // The common menu as the mode select leaves it for the online menus:
  // hidden, its key-help bar emptied.
  void HideCommonMenu() {
    testsupport::InstallKernelManagers(false);
    commonMenus_ = new kxCmnMenuManager();
    kxGame::Get().owned.cmnMenuManager = commonMenus_;
    commonMenus_->ApplySceneAction(10);
    kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu();
    ASSERT_NE(common, nullptr);
    common->shown = 0;
    ASSERT_NE(common->GetKeyHelp(), nullptr);
    common->GetKeyHelp()->Clear();
  }
  // The texts of the key-help bars drawn over an open tutorial window (the
  // common menu's, the window's own and the online menus').
  std::vector<std::string> KeysDrawnOver(kxUiTutorial* tutorial) {
    kxUiKeyHelpApp::RecordDrawnKeys(true);
    if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) common->Draw();
    if (tutorial != nullptr) tutorial->Draw();
    if (manager_->GetKeyHelp() != nullptr) manager_->GetKeyHelp()->Draw();
    std::vector<std::string> texts;
    for (const kxUiKeyHelpApp::DrawnKey& key : kxUiKeyHelpApp::TakeDrawnKeys()) texts.push_back(key.text);
    kxUiKeyHelpApp::RecordDrawnKeys(false);
    return texts;
  }
  // The window, shown by `tutorial`, read page by page until it goes: on
  // every page the bars drawn over it show the window's keys.
  template <class Tutorial>
  void ExpectTutorialKeysDrawn(Tutorial tutorial) {
    int32_t pages = 0;
    for (int32_t i = 0; i < 20 && tutorial() != nullptr; ++i) {
      if (!RunUntil([&] { return tutorial() == nullptr || tutorial()->GetState() == kxUiCmnBase::kCmnOpen; })) break;
      if (tutorial() == nullptr) break;
      ASSERT_NE(tutorial()->GetKeyHelp(), nullptr);
      std::vector<std::string> want;
      for (const kxUiKeyHelpEntry* entry : tutorial()->GetKeyHelp()->GetEntries())
        if (entry != nullptr && (entry->flags & kxUiKeyHelpEntry::kVisible) != 0)
          want.push_back(entry->string != nullptr ? entry->string : "");
      EXPECT_FALSE(want.empty()) << "page " << tutorial()->GetPage();
      EXPECT_EQ(KeysDrawnOver(tutorial()), want) << "page " << tutorial()->GetPage();
      ++pages;
      Press(Decide(), 10);
    }
    EXPECT_GT(pages, 0);
    EXPECT_EQ(tutorial(), nullptr);
  }
  uint32_t Decide() const { return zokxSystem::Get()->confirmMask; }
  uint32_t Cancel() const { return zokxSystem::Get()->cancelMask; }
  template <class Pred>
  bool RunUntil(Pred pred, int32_t frames = 240) {
    for (int32_t i = 0; i < frames; ++i) {
      if (pred()) return true;
      Frame();
    }
    return pred();
  }
  bool UntilTopMenu() {
    return RunUntil(
        [this] { return match_->GetState() == kxUiCmnBase::kCmnOpen && match_->GetPhase() == Match::kPhaseTop; });
  }
  // Runs frames until the match select has closed and its next screen was
  // taken; answers the exit value and the code the manager made current.
  struct Left {
    int32_t exit = -99;
    int32_t next = -99;
    int32_t duelMode = -99;  // as the screen left
  };
  Left LeaveMatchSelect() {
    Left out;
    for (int32_t i = 0; i < 300 && out.next == -99; ++i) {
      if (match_->GetState() == kxUiCmnBase::kCmnClosed) {
        out.exit = match_->GetExitValue();
        out.next = match_->GetNextScreen();
        out.duelMode = duel_.GetDuelParam().GetMode();
      }
      Frame();
    }
    return out;
  }
  void SetPreset(int32_t charaId) {
    kxSaveRankMatchPreset* preset = (*save_)->collection.GetRankMatchPreset();
    std::memset(preset->bytes, 0, sizeof preset->bytes);
    for (int32_t i = 0; i < 4; ++i) preset->bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(charaId) >> (8 * i));
  }
  kxOnlineMatchCondition& Conditions() { return duel_.GetDuelParam().onlineConditions; }
  kxDuelRule& Rule() { return duel_.GetDuelParam().GetRule(); }

  kxDuelManager duel_;
  RosterTable roster_;
  kxNetManager net_;
  kxInvitedParam invited_;
  std::unique_ptr<ScopedSaveRecord> save_;
  std::vector<uint8_t> textPayload_;
  Manager* manager_ = nullptr;
  kxCmnMenuManager* commonMenus_ = nullptr;
  Match* match_ = nullptr;
  Search* search_ = nullptr;
};

}  // namespace onlinemenus
