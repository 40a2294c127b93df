#pragma once
// The game's lettering manager over the generated lettering catalogue and
// layout, put in the game's places for a duel test (the UI manager, the UI
// object list, the lettering manager) and the earlier ones put back after.

#include <gtest/gtest.h>

#include "cmn/kxgame.h"
#include "duelharness.h"
#include "kxframework.h"
#include "letteringcatalogbuilder.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "tgbinloadsystem.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuiresourcemanager.h"

namespace rosterduel {

class LetteringScreen {
 public:
  // Writes the lettering files into the harness's folder, installs the
  // managers and loads the layout and the catalogue (a fatal failure when
  // one does not load).
  void Install(testsupport::DuelHarness& h) {
    for (const testsupport::GameDataFile& file : testsupport::BuildLetteringFiles())
      ASSERT_TRUE(h.Load().Write(file.path, file.bytes));
    previousUi_ = kxFramework::Get().uiManager;
    previousList_ = kxGame::Get().owned.uiObjectList;
    previousLetterings_ = kxGame::Get().owned.uiSoundEffect;
    kxFramework::Get().uiManager = &ui_;
    kxGame::Get().owned.uiObjectList = &list_;
    kxGame::Get().owned.uiSoundEffect = &letterings;
    installed_ = true;
    kxFramework::Get().uiResources->RequestLoad(testsupport::kLetteringLayoutPath, nullptr);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kLetteringLayoutPath), 2u);
    zokxTgbinDocManager::Get().RequestLoad(testsupport::kLetteringCataloguePath);
    ASSERT_EQ(testsupport::TgbinLoadSystem::WaitDone(testsupport::kLetteringCataloguePath),
              zokxTgbinLoadRecord::kLoaded);
    letterings.Load();
    ASSERT_TRUE(letterings.IsLoaded());
  }
  // Removes every lettering and puts the earlier managers back.
  void Remove() {
    if (!installed_) return;
    letterings.RemoveAllInstances();
    list_.Clear();
    kxGame::Get().owned.uiSoundEffect = previousLetterings_;
    kxGame::Get().owned.uiObjectList = previousList_;
    kxFramework::Get().uiManager = previousUi_;
    installed_ = false;
  }

  kxUiSoundEffectManager letterings;

 private:
  kxUiManager ui_;
  kxUiObjectList list_;
  kxUiManager* previousUi_ = nullptr;
  kxUiObjectList* previousList_ = nullptr;
  kxUiSoundEffectManager* previousLetterings_ = nullptr;
  bool installed_ = false;
};

}  // namespace rosterduel
