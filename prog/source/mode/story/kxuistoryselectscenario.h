#pragma once
// The panel information screen of the main mode: who fights whom (the two
// fighters' pictures and name plates, the support characters), the
// battle's rules, the panel's missions with their achievement icons, the
// difficulty, the first clear's gold and whether the panel was cleared,
// with the owned gold in a corner window. From it the player confirms the
// battle in a yes/no window, opens the panel's reward list, the rules
// tutorial or the secret mission list, or goes back to the board. The
// scene reads `decided` once the screen reports itself closed.

#include <cstdint>
#include <vector>

#include "mode/story/kxuiobjectbaseforstory.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"

class kxUiMainModeRewardList;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;
class kxUiSprite;
class kxUiTutorial;
class kxUiXoWindow;
struct MainModePanelParam;

// The four mission icons of the information window.
class kxUiSecretWindow : public kxUiAnm {
  KX_DECLARE_TYPEINFO()

 public:
  explicit kxUiSecretWindow(int32_t layerIndex) : kxUiAnm(layerIndex) {}
  ~kxUiSecretWindow() override { story.ReleaseAll(); }
  void Ctrl() override;
  void Draw() override;

  kxUiObjectBaseForStory story;
};

// The information window: a model element carrying its rows, the rule
// lines, the support names and the panel-clear gold.
class kxUiStoryInfoWindow : public kxUiClump {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr int32_t kRuleLines = 3;
  enum Row : int32_t { kWindow = 0, kPlayerSupport = 4, kEnemySupport = 5, kKindText = 8, kRank = 9, kClearMark = 13 };

  explicit kxUiStoryInfoWindow(int32_t layerIndex) : kxUiClump(layerIndex) {}
  ~kxUiStoryInfoWindow() override;
  void Ctrl() override;
  void Draw() override;

  // The rows, the mission icon window, the texts and the two pictures.
  void Build(kxUiObject* screenPart);
  // The current panel's fighters, rules, missions, kind and difficulty.
  void Fill(const MainModePanelParam& panel);

  kxUiObjectBaseForStory story;
  kxUiSecretWindow* secret = nullptr;
  kxUiScrollFontApp* rules[kRuleLines] = {};
  kxUiSprite* pictures[2] = {};
  kxUiAnm* namePlates[2] = {};
  int32_t charaIds[2] = {-1, -1};
  kxUiScrollFontApp* supportNames[2] = {};
  kxUiScrollFontApp* panelClear = nullptr;
  const MainModePanelParam* panel = nullptr;
};

class kxUiStorySelectScenario : public kxUiCmnBase {
 public:
  static constexpr const char* kMainFile = "data/ui/main_mode/main.tgbin";
  static constexpr const char* kTextFile = "data/ui/main_mode/LANG/main_txt.tgbin";
  static constexpr const char* kPictureFormat = "data/ui/story/char/story_char_img_%s.tgbin";
  static constexpr const char* kPictureNodeFormat = "story_char_img_%s";
  static constexpr const char* kPointerLayout = "kxUiStorySelectScenario";
  static constexpr const char* kTutorialShared = "MainmodeRuleShowTutorial";
  static constexpr const char* kTutorialName = "MAIN_MODE_RULE";
  static constexpr int32_t kTutorialFlag = 7;
  enum Part : int32_t { kWindowIn = 0, kBlack = 1, kPartCount = 2 };
  static constexpr uint32_t kStartBit = 8, kSecretBit = 0x8000, kRewardBit = 0x1000;
  static constexpr int32_t kSecretScene = 78;
  static constexpr uint32_t kOpenLine = 0x44FC2795u, kConfirmLine = 0x5B000E28u, kBackLine = 0x6B0845E1u;

  kxUiStorySelectScenario();
  kxUiStorySelectScenario(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                          int32_t drawPriority, uint32_t drawMask);
  ~kxUiStorySelectScenario() override;

  // Builds the screen over the duel's current panel.
  void Reset();
  void ReleaseAll() override;
  // The base, then the gold window shows the owned gold; the confirm
  // window, an open reward list and tutorial run too.
  void Ctrl() override;
  // Only once the screen's own files have loaded.
  void Draw() override;
  void SetInputEnabled(int32_t on) override;
  // 0 starts opening (state 1); the others as the base.
  void RequestOpenClose(int32_t kind) override;

  // The loader's step: the two fighter pictures of the current panel when
  // it is opened.
  static int32_t AddLoadFiles(kxFileLoadListForUi* list);

  int32_t GetGold() const { return gold_; }
  const std::vector<const char*>& GetMissionTexts() const { return missionTexts_; }
  const MainModePanelParam* GetPanel() const { return panel_; }
  kxUiStoryInfoWindow* GetInfoWindow() const { return info_; }
  kxUiXoWindow* GetGoldWindow() const { return goldWindow_; }
  kxUiSelectWindowApp* GetConfirm() const { return confirm_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  kxUiMainModeRewardList* GetRewardList() const { return rewardList_; }
  uint32_t GetLastGuideLine() const { return lastGuideLine_; }

  // 1 once the player confirmed the battle; 0 after going back.
  int32_t decided = 0;
  int32_t confirmOpen = 0;

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void OpenConfirm();
  void OpenTutorial();
  void CloseAs(bool confirmed);
  void Guide(uint32_t line);
  void DeleteConfirm();

  std::vector<const char*> missionTexts_;
  int32_t gold_ = 0;
  kxUiMainModeRewardList* rewardList_ = nullptr;
  const MainModePanelParam* panel_ = nullptr;
  kxFileLoadListForUi files_;
  kxUiTutorial* tutorial_ = nullptr;
  kxUiStoryInfoWindow* info_ = nullptr;
  kxUiXoWindow* goldWindow_ = nullptr;
  kxUiSelectWindowApp* confirm_ = nullptr;
  uint32_t lastGuideLine_ = 0;
  int32_t active_ = 0;
};

// The main mode's key help on the common menu's bar: confirm, back, the
// secret missions, the rewards and the tips.
void SetupMainModeKeyHelp();
