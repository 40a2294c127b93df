#pragma once
// The lobby of the online menus (screen 4): both members of a two-member
// session meet here before a match. Each side's player card slides in; the
// host waits with a message until a guest arrives; each player confirms
// that they are ready and the two confirmations travel over the choice
// exchange (game message 17). While alone the host can invite friends, show
// the lobby's password or go to training; with a guest present the host
// can remove the guest and either player can open the other's platform
// profile. When both are ready the cards' jingles play, a ranked match
// stores the battle record with the penalty armed, the cut-in plays and the
// screen closes with code -2 (the match starts). The screen also handles
// the player leaving, the opponent leaving and the loss of the session.

#include <cstdint>
#include <memory>
#include <vector>

#include "kxpadinput.h"
#include "mode/versusonline/kxuivsonlinebase.h"
#include "network/kxnetrecords.h"
#include "savedata/kxsavedata.h"

class kxNetChoiceSync;
class kxNetRecordSync;
class kxUiAnm;
class kxUiObject;
class kxUiPlayerCardProfile;
class kxUiSelectWindowApp;
class kxUiWindowApp;

namespace VSOnline {

class kxUiAwait;

// One side's card in the lobby.
class kxUiAwaitCard {
 public:
  static constexpr int32_t kPartCount = 10;
  enum CardState : int32_t {
    kConstructed = 0,
    kEmpty = 1,
    kChallenger = 2,  // the new-challenger bubble plays (the host's card 1)
    kAppearing = 3,   // waits for the member's player record
    kEntering = 4,    // the entry animation plays
    kEntered = 5,     // the player has not decided
    kDeciding = 6,    // the decision effect plays
    kReady = 7,
  };

  kxUiAwaitCard(kxUiAwait* screen, int32_t index, int32_t isLocal);
  ~kxUiAwaitCard();
  kxUiAwaitCard(const kxUiAwaitCard&) = delete;
  kxUiAwaitCard& operator=(const kxUiAwaitCard&) = delete;

  void BeginAppearing();
  // True once the member's record was there and the card was filled.
  bool Build();
  void Enter();
  void Decide();
  void Reset();
  void Refresh();
  void Hide();
  // The per-frame control; `active` is the screen's main state.
  void Control(bool active, const kxUiAwaitCard& other, bool bothPresent);

  int32_t GetIndex() const { return index_; }
  int32_t IsLocal() const { return isLocal_; }
  int32_t GetState() const { return cardState_; }
  void SetState(int32_t state) { cardState_ = state; }
  kxUiObject* GetPart(int32_t i) const { return i >= 0 && i < kPartCount ? parts_[i] : nullptr; }
  kxUiPlayerCardProfile* GetPlayerCard() const { return playerCard_; }
  int32_t IsCardShown() const { return cardShown_; }
  const kxNetDisplayRecord& GetDisplay() const { return display_; }
  // Presses ignored until the next frame (the pad state cleared).
  void ClearPad() { padCleared_ = 1; }
  int32_t jinglesPlayed = 0;

 private:
  uint32_t Pressed() const;
  bool Decided() const;
  void BindCard(int32_t screenPart);
  void ShowPart(int32_t i, int32_t visible);
  void HoldIcon(int32_t i, int32_t frame);

  kxUiAwait* screen_;
  int32_t index_;
  int32_t isLocal_;
  kxPadInput padInput_;
  kxNetDisplayRecord display_{};
  kxNetDisplayRecord shownDisplay_{};
  kxUiObject* parts_[kPartCount] = {};
  kxUiPlayerCardProfile* playerCard_ = nullptr;
  kxSaveMatchRecord cardRecord_{};
  int32_t cardState_ = kConstructed;
  int32_t cardShown_ = 0;
  int32_t padCleared_ = 0;
};

class kxUiAwait : public kxUiVsOnlineBase {
 public:
  static constexpr const char* kClassName = "VSOnline::kxUiAwait";
  static constexpr const char* kPlatFile = "data/ui/online/PLAT/online.tgbin";
  static constexpr const char* kLangFile = "data/ui/online/LANG/online_txt.tgbin";
  static constexpr const char* kCommonFile = "data/ui/online/online_cmn.tgbin";
  static constexpr uint32_t kTaskMask = 0xFFFFFFDFu;
  static constexpr uint32_t kWindowMask = 0xFFFDFFF4u;
  static constexpr int32_t kPartCount = 18;
  static constexpr int32_t kJingleFrames = 121;
  static constexpr uint32_t kMatchTip = 229741649u;
  // Card action buttons.
  static constexpr uint32_t kTrainingButton = 0x8000;
  static constexpr uint32_t kInviteButton = 0x0400;
  static constexpr uint32_t kGuestButton = 0x1000;  // remove the guest, or show the password while alone
  static constexpr uint32_t kProfileButton = 0x0200;
  enum ScreenState : int32_t {
    kIntro = 0,
    kSettle = 1,
    kMain = 2,
    kMatchStart = 3,
    kLeaveQuestion = 4,
    kLeave = 5,
    kRemoveQuestion = 6,
    kRemoval = 7,
    kSessionLost = 8,
  };
  // Waiting-choice rows' values.
  enum WaitChoice : int32_t { kWaitForOpponent = 0, kWaitInTraining = 1, kNoWait = 2 };

  // The ranked match's record write (mode 1 arms the penalty): the screen
  // makes the record-sync worker and steps it each frame until its job is
  // done; the write is over once the network manager's record-sync state is
  // 1 again. Tests install a request of their own instead of the worker.
  using RecordWriteRequest = int32_t (*)(int32_t mode);
  static void SetRecordWriteRequest(RecordWriteRequest request);
  // Tests drive the choice exchange's flags themselves: its per-frame update
  // (which reads them from the session's sockets) is left out.
  static void SetChoiceUpdateForTests(bool enabled);

  kxUiAwait();
  kxUiAwait(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName, int32_t drawPriority,
            uint32_t drawMask);
  ~kxUiAwait() override;

  void Ctrl() override;
  void Draw() override;
  void ResetState() override;
  void ReleaseAll() override;
  void Enter(int32_t value) override;
  int32_t GetExitValue() override;
  int32_t GetNextScreen() override;

  // The rule icons from the duel rule (rounds 1, 3, 5; time 60, 99).
  void ShowRule();
  // The key-help entries for the situation.
  void RefreshKeyHelp();

  int32_t GetScreenState() const { return screenState_; }
  int32_t IsHostSide() const { return hostSide_; }
  int32_t IsLeaveRequested() const { return leaveRequested_; }
  int32_t IsGoTraining() const { return goTraining_; }
  int32_t GetFrameCounter() const { return frameCounter_; }
  kxUiAwaitCard* GetCard(int32_t i) const {
    return i >= 0 && i < static_cast<int32_t>(cards_.size()) ? cards_[static_cast<size_t>(i)].get() : nullptr;
  }
  kxUiAwaitCard* LocalCard() const;
  kxUiAwaitCard* OtherCard() const;
  kxNetChoiceSync* GetChoiceSync() const { return choiceSync_.get(); }
  kxUiSelectWindowApp* GetSystemWindow() const { return systemWindow_; }
  kxUiSelectWindowApp* GetSubWindow() const { return subWindow_; }
  kxUiWindowApp* GetMessageWindow() const { return messageWindow_; }
  const std::vector<int32_t>& GetShownKeys() const { return shownKeys_; }
  // The text id of the last yes/no question asked.
  const char* GetQuestionId() const { return questionId_; }
  kxUiAnm* Anm(int32_t part) const;
  bool AnmEnded(int32_t part) const;
  void PlayPart(int32_t part);
  void ShowPart(int32_t part, int32_t visible);

  // For the cards.
  void GoState(int32_t state) {
    screenState_ = state;
    step = 0;
  }
  void OpenMessageWindow();
  void CloseWindow(kxUiSelectWindowApp* window);
  bool HasDisconnectDialog() const;
  // The frame's time on the rule icons and the lobby bar title at the
  // engine's frame rate.
  static int32_t RuleIconTime(int32_t frame);
  static int32_t RuleIconTime(int32_t frame, int32_t fps);

 protected:
  void OnOpenStart() override;
  void OnOpening() override;
  void OnOpen() override;
  void OnClosed() override;

 private:
  int32_t UpdateCards();
  bool BothReady() const;
  bool BothPresent() const;
  bool OpponentPresent() const;
  void OpenQuestion(const char* textId, int32_t row);
  void OpenWaitingChoice();
  bool WaitingChoiceDone();
  void StateIntro();
  void StateSettle();
  void StateMain();
  void StateMatchStart();
  void StateQuestion(bool remove);
  void StateLeave();
  void StateRemoval();
  void StateSessionLost();
  void ReleaseRecordSync();

  int32_t screenState_ = kIntro;
  int32_t leaveRequested_ = 0;
  std::vector<std::unique_ptr<kxUiAwaitCard>> cards_;
  int32_t hostSide_ = 0;
  std::unique_ptr<kxNetChoiceSync> choiceSync_;
  int32_t recordWriting_ = 0;
  kxNetRecordSync* recordSync_ = nullptr;
  int32_t frameCounter_ = 0;
  int32_t goTraining_ = 0;
  kxUiSelectWindowApp* systemWindow_ = nullptr;
  kxUiWindowApp* messageWindow_ = nullptr;
  kxUiSelectWindowApp* subWindow_ = nullptr;
  int32_t waitingChoiceOpen_ = 0;
  int32_t passwordWait_ = 0;
  int32_t bothReadySeen_ = 0;
  std::vector<int32_t> shownKeys_;
  const char* questionId_ = nullptr;
};

}  // namespace VSOnline
