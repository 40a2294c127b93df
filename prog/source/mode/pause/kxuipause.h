#pragma once
// The pause menu: a selection window with the item list of the menu kind
// its pause scene gives (resume, restart, the command and term lists, the
// option screens and the ways out of the battle), yes/no questions shown in
// the same window for the items that need one, a darkening plate and the
// animated frame "cmn_frame00_loop" behind it (both in the game's shared
// element list), and the "WELCOME_INTRO" tips for the tips item. It reports
// one result code, which the scene carries out once IsClosed is set.
//
// Sub-states of an open menu: 1 choosing, 2-10 a question, 11 the tips,
// 12 closing.

#include <cstdint>

#include "math/zokxvector.h"
#include "system/ui/kxuicmnbase.h"

class kxUiAnm;
class kxUiSelectWindowApp;
class kxUiSprite;
class kxUiTutorial;

// One item of a menu: its label and help text (text ids, except in the
// one-row menu) and its action.
struct kxUiPauseItem {
  const char* label;
  const char* help;
  int32_t action;
};

class kxUiPause : public kxUiCmnBase {
 public:
  static constexpr uint32_t kWindowTaskMask = 0xfffdfff4u;
  static constexpr const char* kFrameFile = "data/ui/cmn/cmn.tgbin";
  static constexpr const char* kFrameNode = "cmn_frame00_loop";
  static constexpr const char* kTutorialName = "WELCOME_INTRO";
  static constexpr const char* kCloseLabel = "ポーズメニューを閉じる";
  static constexpr float kPlateDark = 0.7f;
  // The depth of the list screens the command list and term list items
  // open; the plate stands just behind them.
  static constexpr float kListScreenDepth = -50.0f;
  enum SubState : int32_t { kSubIdle = 0, kSubMenu = 1, kSubTutorial = 11, kSubClose = 12 };

  kxUiPause(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName, int32_t drawPriority,
            uint32_t drawMask);
  ~kxUiPause() override;

  void Ctrl() override;
  void Draw() override;
  // The base's reset, then Reset: the window and the elements are built.
  void ResetState() override;
  virtual void Reset();
  void ReleaseAll() override;
  bool IsClosed() const override { return closed_ != 0; }

  void Open(int32_t kind);
  void Close();
  void RestoreCursor();
  void SaveCursor();
  void SetKeyHelpEnabled(int32_t on);
  void SetFrameDirection(int32_t direction);
  // Moves plate and frame 21 units further back: the plate dark (0.7) or
  // transparent, the frame hidden unless dark.
  void SetPlate(int32_t dark);

  // The rows of a menu kind (kind 8 by whether both sides are played by the
  // computer).
  static const kxUiPauseItem* GetItems(int32_t kind, bool bothCpu, int32_t* count);
  // The question of an action (null: none), by duel mode, and its
  // sub-state (0: none).
  static const char* GetQuestion(int32_t action, int32_t duelMode);
  static int32_t GetQuestionState(int32_t action);
  // The result an action gives.
  static int32_t GetActionResult(int32_t action);

  int32_t GetMenuResult() const { return result_; }
  int32_t GetKind() const { return kind_; }
  int32_t GetSubState() const { return subState_; }
  bool IsMenuOpen() const { return open_ != 0; }
  // While a question or the tips are shown.
  bool IsConfirming() const { return subState_ >= 2 && subState_ <= 11; }
  const kxUiPauseItem* GetCurrentItems(int32_t* count) const {
    *count = itemCount_;
    return items_;
  }
  kxUiSelectWindowApp* GetWindow() const { return window_; }
  kxUiSprite* GetPlate() const { return plate_; }
  kxUiAnm* GetFrame() const { return frame_; }
  kxUiTutorial* GetTutorial() const { return tutorial_; }
  float GetFrameOpacity() const { return frameOpacity_; }
  int32_t GetFrameDirection() const { return frameDirection_; }
  float GetStoredRowSpacing() const { return rowSpacing_; }
  const zokxVector3& GetStoredWindowPosition() const { return windowPosition_; }
  const char* GetAskedQuestion() const { return asked_; }

  // The plate and frame are drawn (cleared for practice's quick reset).
  int32_t drawPlate = 1;

 protected:
  void OnOpening() override {
    SetInputEnabled(1);
    SetState(kCmnOpen);
  }
  // The window takes the input.
  void OnOpen() override {}

 private:
  void BuildMenu();
  void OpenWindow();
  void StepMenu();
  void StepQuestion();
  void StepTutorial();
  // The closing visuals of the chosen row, once per choice.
  void ApplyClosingVisuals(int32_t action);
  void PlacePlate(float depth, float opacity);
  // The chosen row's action; 5 after a cancel, 0 for a row without one.
  int32_t ChosenAction() const;
  void DeleteTutorial();

  int32_t kind_ = 0;
  int32_t open_ = 0;
  int32_t closed_ = 0;
  int32_t visualsApplied_ = 0;
  int32_t seenOpen_ = 0;
  int32_t closingAfterYes_ = 0;
  int32_t subState_ = kSubIdle;
  int32_t result_ = 0;
  int32_t pendingResult_ = 0;
  kxUiSelectWindowApp* window_ = nullptr;
  kxUiSprite* plate_ = nullptr;
  kxUiAnm* frame_ = nullptr;
  int32_t frameDirection_ = 1;
  float frameOpacity_ = 0.0f;
  kxUiTutorial* tutorial_ = nullptr;
  const kxUiPauseItem* items_ = nullptr;
  int32_t itemCount_ = 0;
  zokxVector3 windowPosition_{0, 0, 0};
  float rowSpacing_ = 0.0f;
  int32_t onlineKeyEntry_ = -1;
  const char* asked_ = nullptr;
};
