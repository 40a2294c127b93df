#pragma once
// The customisation mode's entry scene (34): it loads the files every
// customisation screen needs, shows the "CUSTOMIZE" tutorial on the first
// visit (and whenever the menu asks for it), runs the customisation menu
// and goes where its item leads: the card list (30) and the player card
// (29) open above this scene, character customisation (32) and back go
// through the common menu's scene change. While it exists it also holds
// the selected character's files (see kxcustomizeselection.h).
//
// States: 0 loading, 1 opening, 2 tutorial, 3 menu, 4 going.

#include <cstdint>

#include "kxstatetablescene.h"

class kxFileLoadListForUi;
class kxUiCustomizeMenu;
class kxUiTutorial;
class zokxFileLoadList;

class kxSceneCustomizeMenu : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 34;
  static constexpr int32_t kTutorialEntry = 2;
  static constexpr uint32_t kGuideGreeting = 0x5F9E6042u;
  static constexpr int32_t kDuelMode = 12;
  enum State : int32_t { kLoad = 0, kOpen = 1, kTutorial = 2, kMenu = 3, kGo = 4, kStateCount = 5 };

  kxSceneCustomizeMenu();
  ~kxSceneCustomizeMenu() override;

  void Begin(const char* previousName) override;
  void End() override;
  // A resume value other than 0 opens the menu again; anything else begins
  // the scene again.
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The menu scene between its Begin and End, or null.
  static kxSceneCustomizeMenu* GetCurrent() { return current_; }

  kxUiCustomizeMenu* GetMenu() const { return menu_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  int32_t GetNextScene() const { return nextScene_; }
  zokxFileLoadList* GetCharaFiles() const { return charaFiles_; }
  zokxFileLoadList* GetCommonFiles() const { return commonFiles_; }
  const kxFileLoadListForUi* GetUiFiles() const { return uiFiles_; }

  // The "LoadCharacterFile" task; the scene's tasks removed and the
  // character files released.
  void StartCharaLoad();
  void ReleaseCharaFiles();

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void OpenState(kxStateTableScene* scene, int32_t phase);
  static void TutorialState(kxStateTableScene* scene, int32_t phase);
  static void MenuState(kxStateTableScene* scene, int32_t phase);
  static void GoState(kxStateTableScene* scene, int32_t phase);

  void OpenMenu();
  void DeleteTutorial();
  void LoadCharacterFileTask();

  static kxSceneCustomizeMenu* current_;

  kxFileLoadListForUi* uiFiles_ = nullptr;
  int32_t nextScene_ = 0;
  kxUiCustomizeMenu* menu_ = nullptr;
  kxUiTutorial* tutorial_ = nullptr;
  int32_t showTutorial_ = 1;
  zokxFileLoadList* charaFiles_ = nullptr;
  zokxFileLoadList* commonFiles_ = nullptr;
};
