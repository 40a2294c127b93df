#pragma once
// The menu before a story battle: a window titled "pausemenu_t018" listing
// the current panel's battle rules over a plain background, whose keys
// start the battle (decide: the screen closes with result 8), open the
// support window (0x1000), switch the easy beat in a setting window (start)
// and go to the secret mission list (0x8000, a scene change that replaces
// the screen). Returning from a battle that asked for it (bit 0x100 of
// "MainmodeReturnBattleResult") opens the support window at once.

#include <cstdint>
#include <string>
#include <vector>

#include "system/ui/kxuicmnbase.h"

class kxFileLoadListForUi;
class kxUiSelectWindowApp;
class kxUiStorySupportWindowWithGuide;

class kxUiStoryMission : public kxUiCmnBase {
 public:
  static constexpr int32_t kStartedResult = 8;
  static constexpr uint32_t kSupportBit = 0x1000, kSettingBit = 8, kSecretBit = 0x8000;
  static constexpr uint32_t kReturnToSupport = 0x100;
  static constexpr int32_t kSecretScene = 78;
  static constexpr const char* kMenuCtrl = "kxUiStoryMission::Ctrl";
  static constexpr const char* kMenuDraw = "kxUiStoryMission::Draw";

  kxUiStoryMission(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                   int32_t drawPriority, uint32_t drawMask);
  ~kxUiStoryMission() override;

  virtual void Reset();
  void ReleaseAll() override;
  void SetMissionMenuHidden(int32_t hidden);
  int32_t IsMissionMenuHidden() const { return keyHelpHidden_; }

  // The class's load step: the support window's files into their preload.
  static int32_t AddLoadFiles(kxFileLoadListForUi* list);
  // The scenes' maker of the screen.
  static kxUiCmnBase* Make(const char* ctrlName, const char* drawName, int32_t openedFromAbove);

  kxUiSelectWindowApp* GetMenu() const { return menu_; }
  kxUiSelectWindowApp* GetSettingWindow() const { return setting_; }
  kxUiStorySupportWindowWithGuide* GetSupportWindow() const { return support_; }
  const std::vector<std::string>& GetRuleTexts() const { return ruleTexts_; }
  int32_t IsSettingOpen() const { return settingOpen_; }
  int32_t GetEasyBeat() const { return easyBeat_; }
  int32_t GetSupportToggle() const { return supportToggle_; }

 protected:
  void OnOpen() override;
  void OnClosed() override;

 private:
  void OpenSupportWindow();
  void OpenSettingWindow();
  void ShowMenu();
  void EnableMenuKeyHelp(int32_t on);

  kxUiSelectWindowApp* menu_ = nullptr;
  kxUiStorySupportWindowWithGuide* support_ = nullptr;
  int32_t supportOpen_ = 0;
  int32_t supportPlaced_ = 0;
  int32_t supportToggle_ = 0;
  kxUiSelectWindowApp* setting_ = nullptr;
  int32_t settingOpen_ = 0;
  int32_t easyBeat_ = 1;
  int32_t keyHelpHidden_ = 0;
  std::vector<std::string> ruleTexts_;
};

// The screen's and the support window's load steps into the UI class
// factories, and the screen into scenes 85 and 88; the game's start-up
// calls it before the factories are registered.
void kxInstallStoryMissionScreen();
