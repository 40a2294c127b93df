#pragma once
// The search-condition screen of the online menus: the conditions of the
// wanted match (rounds, time limit, host, area, the fighter setting switched
// off, password) as rows of a list window, built by the match type, the
// condition kind (search or create) and the quick flag the previous screen
// handed over. Deciding asks the questions that the choices call for (the
// rank-match preset's setting, any area, the password, practice while
// waiting), writes the conditions into the duel parameters' online match
// conditions, the duel rule and the network manager, and starts a search
// or creates a session through the network wrapper. A creation that fails
// shows the menu manager's network dialog and leaves for the match select.

#include <cstdint>
#include <vector>

#include "mode/versusonline/kxuivsonlinebase.h"
#include "system/ui/cmn/kxuiselectlistapp.h"

class kxUiAnm;
class kxUiPasswordSettingWindow;
class kxUiSelectWindowApp;

class kxUiSearchCondition : public kxUiVsOnlineBase {
 public:
  static constexpr const char* kClassName = "VSOnline::kxUiSearchCondition";
  static constexpr const char* kFile = "data/ui/online/PLAT/online.tgbin";
  static constexpr const char* kTextFile = "data/ui/online/LANG/online_txt.tgbin";
  static constexpr int32_t kPartCount = 30;
  static constexpr int32_t kLineCount = 5;
  enum Part : int32_t {
    kPartWindow = 0,
    kPartWindowCursor = 1,
    kPartFirstLayout = 2,
    kPartFirstValueLayout = 7,
    kPartFirstArrow = 12,
    kPartFirstRowCursor = 22,
    kPartTitleCursor = 27,
    kPartLobbyBar = 28,
    kPartLobbyLabel = 29,
  };
  enum State : int32_t { kStateIntro = 0, kStateMain = 1, kStateCreating = 3, kStateFailed = 4 };
  // Row keys.
  enum Key : int32_t {
    kKeyRounds = 1,
    kKeyTime = 2,
    kKeyHost = 3,
    kKeyArea = 4,
    kKeyExtra = 7,
    kKeySettingOff = 8,
    kKeyPassword = 9,
    kKeyStart = 10,
    kKeyPractice = 11,
  };
  static constexpr int32_t kNoRow = -2;
  static constexpr uint32_t kGuideEntry = 0xA6F4E7EFu;
  // Layout of the list window.
  static constexpr float kWindowWidth = 900.0f, kWindowBase = 66.0f, kRowPitch = 45.0f;
  // How much further out than the list's arrow nodes its choice arrows
  // stand, either side.
  static constexpr float kArrowSpread = 20.0f;

  struct Row {
    int32_t key = 0;
    kxUiSelectListAppItemSource item{};
  };

  kxUiSearchCondition();
  ~kxUiSearchCondition() override;

  void Ctrl() override;
  void ResetState() override;
  void ReleaseAll() override;
  void RequestOpenClose(int32_t kind) override;
  void Enter(int32_t flags) override;
  int32_t GetExitValue() override;
  int32_t GetNextScreen() override;

  void BuildRows();
  // 1, or 0 when a session creation could not be started.
  int32_t ApplyConditions();
  bool WillCreateSession() const;
  // The index of the row of that key, or -2.
  int32_t FindRow(int32_t key) const;
  // The value of the row's selected choice, or -2 without the row.
  int32_t GetRowValue(int32_t key) const;

  int32_t GetStateNumber() const { return state_; }
  int32_t GetMatchType() const { return matchType_; }
  int32_t GetConditionKind() const { return conditionKind_; }
  int32_t IsQuickStart() const { return quickStart_; }
  int32_t IsSkipIntro() const { return skipIntro_; }
  int32_t IsCancelled() const { return cancelled_; }
  int32_t IsDecided() const { return decided_; }
  const std::vector<Row>& GetRows() const { return rows_; }
  kxUiSelectWindowApp* GetListWindow() const { return list_; }
  kxUiSelectWindowApp* GetConfirmWindow() const { return confirm_; }
  kxUiSelectWindowApp* GetPracticeWindow() const { return practice_; }
  kxUiPasswordSettingWindow* GetPasswordWindow() const { return password_; }

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  void SetScreenState(int32_t next);
  void ShowTexts();
  void MainState();
  void CreatingState();
  void FailedState();
  void OnDecide();
  // The checks of the decision from `from` (0 preset, 1 area, 2 password).
  void RunChecks(int32_t from);
  void ClearFlowFlags();
  void CloseScreen();
  bool IsWaitingWithPractice() const;
  bool IsNetWaiting() const;
  void LayoutRows();

  int32_t state_ = kStateIntro;
  int32_t cancelled_ = 0;
  int32_t decided_ = 0;
  int32_t skipIntro_ = 0;
  int32_t matchType_ = 0;
  int32_t conditionKind_ = 0;
  int32_t quickStart_ = 0;
  int32_t decidedRow_ = -1;
  int32_t savedRoundChoice_ = -1;
  int32_t savedTimeChoice_ = -1;
  int32_t pulse_ = 0;
  std::vector<Row> rows_;
  kxUiSelectWindowApp* list_ = nullptr;
  kxUiSelectWindowApp* confirm_ = nullptr;
  kxUiSelectWindowApp* practice_ = nullptr;
  kxUiPasswordSettingWindow* password_ = nullptr;
};
