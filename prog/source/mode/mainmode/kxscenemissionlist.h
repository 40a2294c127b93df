#pragma once
// The rule list of the current main-mode panel (scene 47): a window titled
// "Missions" above the screen that opened it (the battle pause), listing the
// texts of the panel's battle rules ("No missions" when it has none). Outside a battle the decide key goes
// on, in a battle the cancel key closes it; once the window has closed the
// scene pops itself with the value 12, which tells the scene below that it
// returns from the rule list.

#include <cstdint>
#include <string>
#include <vector>

#include "kxstatetablescene.h"

class kxUiDialogApp;
class kxUiKeyHelpApp;
class kxUiSelectWindowApp;
class kxUiTutorial;

class kxSceneMissionList : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 47;
  static constexpr int32_t kPauseScene = 15;
  static constexpr int32_t kReturnValue = 12;
  static constexpr const char* kTitleId = "pausemenu_t018";
  static constexpr const char* kNoRulesId = "btl_s_mission_none";
  // Key-help presets: "MSG_Next" outside a battle, "MSG_Close" in one.
  static constexpr int32_t kNextPreset = 3, kClosePreset = 8;
  enum State : int32_t { kBuild = 0, kWait = 1, kLeave = 2, kStateCount = 3 };

  kxSceneMissionList();
  ~kxSceneMissionList() override;
  void Begin(const char* previousName) override;
  void End() override;

  kxUiSelectWindowApp* GetWindow() const { return window_; }
  int32_t IsInBattle() const { return inBattle_; }

 private:
  static void BuildState(kxStateTableScene* scene, int32_t phase);
  static void WaitState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  void BuildWindow();
  void DeleteWindow();

  kxUiSelectWindowApp* window_ = nullptr;
  int32_t inBattle_ = 0;
  int32_t seenOpen_ = 0;
};

// The secret mission list (scene 78): the current panel's four missions,
// each marked done or not, hidden ones by their hidden text. Opened from the
// scenario select the player may buy a hint for 250 gold that reveals the
// hidden mission of the row under the cursor (a yes / no question first, a
// "not enough gold" notice when the gold is short); the first visit shows
// the "MAIN_MODE_SECRET" tutorial. Opened from a menu (the battle pause, the
// story mission screen: change parameter 1) the list only shows, counting
// the missions the running battle has already achieved as done. Cancel
// closes the window and the scene pops itself with the value 13.
class kxSceneSecretMissionList : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 78;
  static constexpr int32_t kBoardScene = 89;
  static constexpr int32_t kReturnValue = 13;
  static constexpr int32_t kHintPrice = 250;
  static constexpr size_t kMaxLineBytes = 255;
  static constexpr float kWidthMargin = 20.0f, kMaxWidth = 800.0f;
  // The hint key (key kind 2) and the tips key (kind 18) by their pad bits.
  static constexpr int32_t kHintKey = 2, kTipsKey = 18;
  static constexpr uint32_t kHintBit = 0x1000, kTipsBit = 8;
  // Key-help presets: "MSG_Confirm", "MSG_Cancel", "MSG_Close".
  static constexpr int32_t kConfirmPreset = 0, kCancelPreset = 1, kClosePreset = 8;
  // List key flags: cancel only; cancel and move; the yes / no question.
  static constexpr uint32_t kEmptyListKeys = 2, kListKeys = 10, kQuestionKeys = 27;
  static constexpr int32_t kSoundDecide = 1, kSoundCancel = 2, kSoundRefused = 5, kSoundBought = 20;
  static constexpr const char* kTutorialName = "MAIN_MODE_SECRET";
  static constexpr const char* kTitleId = "btl_s_mission_t000";
  static constexpr const char* kNoMissionsId = "btl_s_mission_none";
  static constexpr const char* kDoneMarkId = "story_t005";
  static constexpr const char* kOpenMarkId = "story_t006";
  static constexpr const char* kHintKeyId = "story_t004";
  static constexpr const char* kTipsKeyId = "tips_show";
  static constexpr const char* kQuestionId = "story_q000";
  static constexpr const char* kNoGoldId = "story_q001";
  static constexpr const char* kHiddenLeftId = "story_h003";
  static constexpr const char* kAllRevealedId = "story_h004";
  enum State : int32_t {
    kStart = 0,
    kTutorial = 1,
    kList = 2,
    kLeave = 3,
    kToQuestion = 4,
    kQuestion = 5,
    kBackToList = 6,
    kNoGold = 7,
    kStateCount = 8
  };

  kxSceneSecretMissionList();
  ~kxSceneSecretMissionList() override;
  void Begin(const char* previousName) override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  kxUiSelectWindowApp* GetWindow() const { return window_; }
  kxUiDialogApp* GetDialog() const { return dialog_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  const std::vector<std::string>& GetLines() const { return lines_; }
  int32_t GetHiddenCount() const { return hiddenCount_; }
  int32_t IsOpenedFromMenu() const { return fromMenu_; }
  int32_t HasTooLittleGold() const { return tooLittleGold_; }
  int32_t GetHintKeyEntry() const { return hintKeyEntry_; }
  float GetListWidth() const { return listWidth_; }
  // The key help the list shows its keys in: the window's own when opened
  // from a menu, else the common menu's.
  kxUiKeyHelpApp* GetKeyHelp() const;

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void TutorialState(kxStateTableScene* scene, int32_t phase);
  static void ListState(kxStateTableScene* scene, int32_t phase);
  static void LeaveState(kxStateTableScene* scene, int32_t phase);
  static void ToQuestionState(kxStateTableScene* scene, int32_t phase);
  static void QuestionState(kxStateTableScene* scene, int32_t phase);
  static void BackToListState(kxStateTableScene* scene, int32_t phase);
  static void NoGoldState(kxStateTableScene* scene, int32_t phase);

  void CreateWindow();
  void BuildList();
  void BuildQuestion();
  void BuyHint();
  void UpdateHintKey();
  void UpdateHintText();
  void ListInput();
  void ReopenList();
  // The mission slot of the row under the cursor, -1 without rows.
  int32_t CursorSlot() const;
  bool IsRevealedOrAchieved(int32_t slot) const;
  void DeleteAll();

  kxUiSelectWindowApp* window_ = nullptr;
  kxUiDialogApp* dialog_ = nullptr;
  kxUiTutorial* tutorial_ = nullptr;
  int32_t fromMenu_ = 0;
  int32_t entered_ = 0;
  int32_t hiddenCount_ = 0;
  int32_t selectedSlot_ = -1;
  int32_t tooLittleGold_ = 0;
  int32_t hintKeyEntry_ = -1;
  int32_t listLocked_ = 0;
  float listWidth_ = 0.0f;
  std::string question_;
  std::vector<std::string> lines_;
  std::vector<int32_t> lineSlots_;
};
