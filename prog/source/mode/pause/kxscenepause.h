#pragma once
// The base of the pause scenes. While it lives it publishes itself as
// "scene_battle_pause", its variant's OnPauseBegin stops the game's update
// steps with a block mask (popped again at End) while drawing goes on, and
// its menu (kxUiPause) offers the variant's items. The chosen item is
// carried out here: resume (the scene pops), a screen on top (key
// configuration, command list, battle options, practice settings, mission
// lists, term list; the menu reopens at its row when it returns), or a way
// out of the battle after a fade (restart, battle root, mode select, main
// mode), each posting "PauseOff".
//
// States: 0 menu, 1 reopen, 2 wait for the online session to end, 3 idle,
// 4 the fade before the automatic save (practice), 5 the save, 6 leave.
//
// Variants override the hooks, in this order: IsBusy (the menu waits while
// it is set), OnPauseBegin, OnPauseEnd, OnLeaveMenu (a way out starts its
// fade), AcceptReturnValue (a screen on top returned a value: non-zero
// reopens the menu), SetReturnType (before a way out pops), GetMenuKind
// (the menu's item list), PreUpdate (before each frame's state).

#include <cstdint>

#include "kxstatetablescene.h"

class kxUiPause;

class kxScenePause : public kxStateTableScene {
 public:
  static constexpr const char* kRegistryName = "scene_battle_pause";
  enum State : int32_t {
    kStateMenu = 0,
    kStateReopen = 1,
    kStateWaitSessionEnd = 2,
    kStateIdle = 3,
    kStateSaveFade = 4,
    kStateSave = 5,
    kStateLeave = 6,
  };
  // The scenes the pause opens and leaves to.
  static constexpr int32_t kBattleScene = 8;
  static constexpr int32_t kBattleRootScene = 16;
  static constexpr int32_t kCommandListScene = 31;
  static constexpr int32_t kMissionListScene = 47;
  static constexpr int32_t kModeSelectScene = 49;
  static constexpr int32_t kOptionBattleScene = 69;
  static constexpr int32_t kKeyConfigScene = 72;
  static constexpr int32_t kPracticeSettingScene = 74;
  static constexpr int32_t kSecretMissionListScene = 78;
  static constexpr int32_t kMainModeRootScene = 82;
  static constexpr int32_t kTermListScene = 109;
  static constexpr uint32_t kQuickResetFade = 300;
  static constexpr uint32_t kButtonL1 = 0x400;

  kxScenePause();
  ~kxScenePause() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  // The first call carries the value the pause was requested with; later
  // ones the value a screen on top returned with.
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  virtual int32_t IsBusy() { return 0; }
  virtual void OnPauseBegin() {}
  virtual void OnPauseEnd() {}
  virtual void OnLeaveMenu() {}
  virtual int32_t AcceptReturnValue(int32_t value) {
    (void)value;
    return 1;
  }
  virtual void SetReturnType(int32_t kind) { (void)kind; }
  virtual int32_t GetMenuKind() = 0;
  virtual void PreUpdate() {}

  // Forwarders to the menu, for the screens that find the pause under its
  // shared name; nothing without a menu.
  void SetMenuFrameDirection(int32_t direction);
  void SetMenuPlate(int32_t dark);
  void SetMenuKeyHelpEnabled(int32_t on);

  kxUiPause* GetMenu() const { return menu_; }
  int32_t IsReopened() const { return reopened_; }
  int32_t IsPracticeStart() const { return practiceStart_; }
  int32_t IsQuickReset() const { return quickReset_; }
  // The value the last OnSceneChanged carried (-1 before any).
  int32_t GetReturnedValue() const { return returnedValue_; }

 protected:
  // Pushes the current top block mask with `bits` added (once per pause).
  void PushPauseBlockMask(uint32_t bits);

 private:
  static void StateMenu(kxStateTableScene* scene, int32_t phase);
  static void StateReopen(kxStateTableScene* scene, int32_t phase);
  static void StateWaitSessionEnd(kxStateTableScene* scene, int32_t phase);
  static void StateIdle(kxStateTableScene* scene, int32_t phase);
  static void StateSaveFade(kxStateTableScene* scene, int32_t phase);
  static void StateSave(kxStateTableScene* scene, int32_t phase);
  static void StateLeave(kxStateTableScene* scene, int32_t phase);

  // What the closed menu's result asks for.
  void ActOnResult(int32_t result);
  // The way out once the leave fade is done.
  void Leave();
  void DeleteMenu();
  void Unpublish();

  kxUiPause* menu_ = nullptr;
  int32_t reopened_ = 0;
  int32_t practiceStart_ = 0;
  int32_t quickReset_ = 0;
  int32_t leaving_ = 0;
  int32_t returnedValue_ = -1;
  int32_t blockMaskPushed_ = 0;
  int32_t published_ = 0;
};

// The pause outside a battle (scene 76): the single resume row.
class kxScenePauseNotBattle : public kxScenePause {
 public:
  static constexpr int32_t kSceneId = 76;
  static constexpr uint32_t kPauseBlockBit = 0x1;

  void OnPauseBegin() override;
  void OnPauseEnd() override;
  int32_t GetMenuKind() override { return 5; }
};
