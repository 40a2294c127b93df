#pragma once
// The after-match menu of an online battle (scene 50), run by the battle
// end after the settlement. A ranked match first shows the point change
// (scene 77). The menu offers, by match kind, another match, a return to
// the lobby or the match select, training while waiting and leaving; in a
// player match the choice of another match is agreed with the peer over
// the choice exchange: the guest shows its choice and waits, the lobby
// owner decides (1 when either chose the second row) and sends the final
// value both sides end with. The result goes to the battle root in
// "DuelReturnType" (0 leave, 2 the agreed 0, 5 the agreed 1) and to the
// match select in the match info's return code. Two plates show the local
// result and the peer's decision.

#include <cstdint>
#include <initializer_list>

#include "kxscene.h"

class kxNetChoiceSync;
class kxNetSession;
class kxUiKeyHelpApp;
class kxUiNetBattleEndInfo;
class kxUiNetDialog;
class kxUiSelectWindowApp;

struct kxNetBattleEndRow {
  const char* textId;
  int32_t value;
};

class kxSceneNetBattleEnd : public kxScene {
 public:
  static constexpr int32_t kSceneId = 50;
  static constexpr int32_t kPointRewardScene = 77;
  static constexpr int32_t kPracticeWaitScene = 60;
  static constexpr int32_t kPointRewardKind = 6;
  static constexpr int32_t kPointLimit = 9999999;
  static constexpr uint32_t kProfileButton = 0x1000u;
  static constexpr int32_t kNoResult = -2;
  static constexpr const char* kWaitText = "networkmode_104";
  static constexpr const char* kAgreedText = "networkmode_129";
  static constexpr const char* kPeerLeftText = "networkmode_304";
  enum State : int32_t {
    kBuild = 0,
    kPoints = 1,
    kMenu = 2,
    kPlayerMenu = 3,
    kOtherMenu = 4,
    kReserved5 = 5,
    kReserved6 = 6,
    kWaitPeer = 7,
    kFinal = 8,
    kAgreed = 9,
    kPeerLeft = 10,
    kDone = 11,
  };
  static const kxNetBattleEndRow kRows[6];

  kxSceneNetBattleEnd() = default;
  ~kxSceneNetBattleEnd() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // The rows a match kind lists (row indices into kRows): a player match
  // 0, 1, 5, 4, every other kind 5, 4; row 5 only while the player waited
  // in training (wait mode 2).
  static int32_t RowsForKind(int32_t kind, int32_t waitMode, int32_t* out);

  int32_t GetState() const { return state_; }
  kxNetChoiceSync* GetChoice() const { return choice_; }
  kxUiSelectWindowApp* GetSelectWindow() const { return select_; }
  kxUiNetDialog* GetDialog() const { return dialog_; }
  // The text id the dialog was last opened with; null before.
  const char* GetDialogText() const { return dialogText_; }
  kxUiNetBattleEndInfo* GetInfo(int32_t index) const { return index == 0 || index == 1 ? info_[index] : nullptr; }
  // The values of the rows the menu lists now.
  int32_t GetRowCount() const { return rowCount_; }
  int32_t GetRowValue(int32_t row) const { return row >= 0 && row < rowCount_ ? kRows[rows_[row]].value : -1; }
  // The value of the row the window decided; kNoResult while nothing is
  // decided.
  int32_t GetMenuResult() const;

 private:
  void ChangeState(int32_t state);
  void BuildUi();
  void BuildMenu();
  void ShowKeyHelp(std::initializer_list<int32_t> entries);
  void HandleMenuChoice(uint32_t pressed);
  void HandleProfileButton(uint32_t pressed);
  uint32_t PressedButtons();
  bool IsGuest() const;
  void OpenDialog(const char* textId);
  void DismissDialog();
  void FollowPeerPlate();
  void DeleteUi();

  int32_t state_ = kBuild;
  bool entered_ = false;
  int32_t flag_ = 0;
  int32_t kind_ = -1;
  kxNetSession* session_ = nullptr;
  kxNetChoiceSync* choice_ = nullptr;
  int32_t frames_ = 0;
  kxUiSelectWindowApp* select_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiNetDialog* dialog_ = nullptr;
  kxUiNetBattleEndInfo* info_[2] = {nullptr, nullptr};
  int32_t keyHelpIds_[4] = {-1, -1, -1, -1};
  int32_t rows_[6] = {};
  int32_t rowCount_ = 0;
  int32_t lastResult_ = kNoResult;
  bool popRequested_ = false;
  const char* dialogText_ = nullptr;
};
