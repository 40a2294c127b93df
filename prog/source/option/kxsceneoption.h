#pragma once
// The option scenes (ids 64-75). kxSceneOption (64), requested by the title
// and the mode select, loads the option menu's files, opens its own empty
// screen with the common menu, stacks the title option menu scene (68) and,
// once the menu has been left, runs the automatic save and pops. The menu
// scenes (65 base, 66 battle, 67 and 68 title) show an option menu, open the
// setting scene of the chosen row and reopen the menu when it returns; the
// setting scenes (69-75) show one setting page each and pop with their value
// once it is closed. Values travel in kxSceneHelperChangeParam.

#include <cstdint>

#include "kxstatetablescene.h"
#include "system/ui/kxuicmnbase.h"

class kxUiOptionMenu;

// The option root's own screen: no elements; it opens with the common menu
// and stays open, without input, while the options are shown.
class kxUiOption : public kxUiCmnBase {
 public:
  kxUiOption();
  ~kxUiOption() override = default;
  // 2 is ignored; 0 and 1 as the base.
  void RequestOpenClose(int32_t kind) override;

 protected:
  void OnOpening() override;
  void OnOpen() override {}
};

// The value of a helper parameter, or `none` for a parameter of another
// class or none at all.
int32_t kxOptionSceneValue(kxSceneChangeParamBase* param, int32_t none);

class kxSceneOption : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 64;
  static constexpr int32_t kMenuScene = 68;
  static constexpr int32_t kAutoSaveScene = 2;
  static constexpr int32_t kGameMode = 11;
  static constexpr int32_t kAutoSaveResult = 6;
  enum State : int32_t { kLoad = 0, kOpened = 1, kMenu = 2, kSave = 3, kReturn = 4, kStateCount = 5 };

  kxSceneOption();
  ~kxSceneOption() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiOption* GetScreen() const { return screen_; }

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void OpenedState(kxStateTableScene* scene, int32_t phase);
  static void MenuState(kxStateTableScene* scene, int32_t phase);
  static void SaveState(kxStateTableScene* scene, int32_t phase);
  static void ReturnState(kxStateTableScene* scene, int32_t phase);
  void DeleteScreen();

  int32_t returnTarget_ = 0;
  kxUiOption* screen_ = nullptr;
  int32_t begun_ = 0;
};

// The base of the option menu scenes: the five states and the four steps
// its subclasses replace. The base itself has no state table.
class kxSceneOptionMenu : public kxStateTableScene {
 public:
  enum State : int32_t { kLoad = 0, kOpen = 1, kOpened = 2, kWait = 3, kDispatch = 4, kStateCount = 5 };
  // The requests of the menu's selections.
  static constexpr int32_t kBattleScene = 69, kKeyConfigScene = 72, kGraphicsScene = 71, kTermListScene = 109;

  kxSceneOptionMenu() = default;
  ~kxSceneOptionMenu() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiOptionMenu* GetMenu() const { return menu_; }
  // The request of selection s (see the table of the menus); true when the
  // scene returns.
  bool Dispatch(int32_t selection);

 protected:
  virtual void StartLoad() {}
  virtual void CreateUi() {}
  virtual void OpenUi();
  virtual void Return();
  // 68 leaves its opened state at once and enables the menu when it does.
  virtual void EnterOpened() {}
  virtual void LeaveOpened() {}
  virtual int32_t GetReturnValue() const { return 1; }
  void UseStateTable();

  kxUiOptionMenu* menu_ = nullptr;

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void OpenState(kxStateTableScene* scene, int32_t phase);
  static void OpenedState(kxStateTableScene* scene, int32_t phase);
  static void WaitState(kxStateTableScene* scene, int32_t phase);
  static void DispatchState(kxStateTableScene* scene, int32_t phase);

  int32_t begun_ = 0;
  int32_t dispatched_ = 0;
};

class kxSceneOptionMenuBattle : public kxSceneOptionMenu {
 public:
  kxSceneOptionMenuBattle() { UseStateTable(); }

 protected:
  void CreateUi() override;
  int32_t GetReturnValue() const override { return 3; }
};

class kxSceneOptionMenuNotBattle : public kxSceneOptionMenu {
 public:
  kxSceneOptionMenuNotBattle() { UseStateTable(); }

 protected:
  void CreateUi() override;
};

class kxSceneOptionMenuTitle : public kxSceneOptionMenuNotBattle {
 public:
  static constexpr int32_t kSceneId = 68;
  static constexpr uint32_t kGuideOpened = 0xBAA663A6u;

 protected:
  void OpenUi() override;
  void EnterOpened() override;
  void LeaveOpened() override;
};

// The setting scenes: load (the key configuration waits for its screen
// class's files), create and reset the page, open it, pop with the value
// once it is closed; every return to the top starts again from the load.
class kxSceneOptionSetting : public kxStateTableScene {
 public:
  enum State : int32_t { kLoad = 0, kCreated = 1, kOpen = 2, kReturn = 3, kStateCount = 4 };

  kxSceneOptionSetting();
  ~kxSceneOptionSetting() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiCmnBase* GetPage() const { return page_; }

 protected:
  virtual kxUiCmnBase* MakePage() = 0;
  virtual void HandFlags() {}
  virtual void ReadValue(kxSceneChangeParamBase* /*param*/) {}
  virtual int32_t GetReturnValue() const { return 1; }
  virtual const char* GetLoaderClass() const { return nullptr; }
  virtual int32_t ClearsFade() const { return 0; }
  virtual int32_t DeletesPageAtEnd() const { return 0; }
  virtual void OnEnd() {}

  kxUiCmnBase* page_ = nullptr;

 private:
  static void LoadState(kxStateTableScene* scene, int32_t phase);
  static void CreatedState(kxStateTableScene* scene, int32_t phase);
  static void OpenState(kxStateTableScene* scene, int32_t phase);
  static void ReturnState(kxStateTableScene* scene, int32_t phase);
  void DeletePage();

  int32_t begun_ = 0;
  int32_t returned_ = 0;
};

class kxSceneOptionSettingBattle : public kxSceneOptionSetting {
 public:
  int32_t IsFromPause() const { return fromPause_; }

 protected:
  kxUiCmnBase* MakePage() override;
  void HandFlags() override;
  void ReadValue(kxSceneChangeParamBase* param) override;
  int32_t GetReturnValue() const override { return 3; }

 private:
  int32_t fromPause_ = 0;
};

class kxSceneOptionSettingDisplay : public kxSceneOptionSetting {
 protected:
  kxUiCmnBase* MakePage() override;
  int32_t ClearsFade() const override { return 1; }
};

class kxSceneOptionSettingGraphics : public kxSceneOptionSetting {
 protected:
  kxUiCmnBase* MakePage() override;
  int32_t ClearsFade() const override { return 1; }
};

class kxSceneOptionSettingKeyConfig : public kxSceneOptionSetting {
 public:
  static constexpr const char* kLoaderClass = "kxUiOptionSettingKeyConfig";
  int32_t IsNoGroupGiven() const { return noGroupGiven_; }
  int32_t IsMenuGroup() const { return menuGroup_; }

 protected:
  kxUiCmnBase* MakePage() override;
  void HandFlags() override;
  void ReadValue(kxSceneChangeParamBase* param) override;
  int32_t GetReturnValue() const override { return 2; }
  const char* GetLoaderClass() const override { return kLoaderClass; }
  int32_t DeletesPageAtEnd() const override { return 1; }

 private:
  int32_t noGroupGiven_ = 1;
  int32_t menuGroup_ = 0;
};

class kxSceneOptionSettingPractice : public kxSceneOptionSetting {
 public:
  static constexpr const char* kChangedEvent = "PracSetChanged";
  int32_t IsFromPracticeStart() const { return fromPracticeStart_; }

 protected:
  kxUiCmnBase* MakePage() override;
  void HandFlags() override;
  void ReadValue(kxSceneChangeParamBase* param) override;
  int32_t GetReturnValue() const override;
  int32_t DeletesPageAtEnd() const override { return 1; }
  void OnEnd() override;

 private:
  int32_t fromPracticeStart_ = 0;
};

class kxSceneOptionSettingSound : public kxSceneOptionSetting {
 protected:
  kxUiCmnBase* MakePage() override;
};
