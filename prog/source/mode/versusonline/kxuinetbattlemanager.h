#pragma once
// The manager of the online versus menus, one per process while the online
// battle-menu scene runs. It owns the five menu screens and switches between
// them by screen code, owns the windows every screen shares (the network
// dialog, a selection window, the password window, the guide line and the
// key-help bar) and performs the session operations behind the menus:
// creating a lobby, searching (a ranked search widens its rank-points
// window twice before it reports nothing found), joining, leaving, removing
// the guest and preparing the match. The network wrapper's menu functions
// forward here and answer fixed defaults while there is no manager.

#include <cstdint>
#include <memory>
#include <vector>

#include "mode/versusonline/kxonlinematchcondition.h"
#include "mode/versusonline/kxuivsonlinebase.h"
#include "network/kxnetplayerrecord.h"
#include "network/kxnetsessionsearch.h"
#include "ui/kxuitaskbase.h"

class kxNetFriendList;
class kxNetSession;
class kxUiKeyHelpApp;
class kxUiNetDialog;
class kxUiPasswordSettingWindow;
class kxUiScrollFontApp;
class kxUiSelectWindowApp;
struct kxNetSessionMember;
struct kxNetSessionPair;
class kxNetUserId;

class kxUiNetBattleManager : public kxUiTaskBase {
 public:
  static constexpr uint32_t kTaskMask = 0xfffdfff4u;
  static constexpr float kWindowDepth = -120.0f;
  static constexpr float kQuestionDepth = -10.0f;
  static constexpr int32_t kKeyEntryCount = 18;
  static constexpr int32_t kRankRows = 30;
  static constexpr int32_t kSearchAttempts = 3;
  static constexpr int32_t kSearchCapacity = 8;
  static constexpr uint32_t kNoOpponentTip = 205137923u;
  // Dialog button modes.
  enum DialogMode : int32_t { kDecideCloses = 0, kCancelCloses = 1, kEither = 2, kDecide = 3, kBusy = 4 };
  enum PollSearchResult : int32_t {
    kSearchRunning = 0,
    kSearchFound = 1,
    kSearchNothing = 2,
    kSearchRetrying = 3,
    kSearchError = 4,
    kSearchCancelled = 5,
  };
  enum RequestMode : int32_t { kRequestNone = 0, kRequestQuick = 1, kRequestSearch = 2, kRequestCreate = 3 };
  // Lobby comparisons.
  enum Comparison : int32_t { kAtMost = -2, kEqual = 0, kGreater = 1, kAtLeast = 2, kNotEqual = 3 };

  // The rank number of rank points (the rank table's); installable so that
  // the rank table can be given by its owner.
  using RankOfPoints = int32_t (*)(uint32_t points);
  static void SetRankQuery(RankOfPoints query);
  // Told the code of each screen the menus hand over to (scripted runs of
  // the game follow the menus by it).
  using ScreenObserver = void (*)(int32_t code);
  static void SetScreenObserver(ScreenObserver observer);
  // The half-width of the rank-points window for a rank and a search
  // attempt 0-2; ranks outside 0-29 use the nearest row.
  static int32_t RankWindow(int32_t rank, int32_t attempt);

  // The singleton, made and set up on first use.
  static kxUiNetBattleManager* Create();
  static kxUiNetBattleManager* Get();
  static void Destroy();

  kxUiNetBattleManager();
  ~kxUiNetBattleManager() override;

  void Setup();
  void ReleaseAll();
  void Ctrl() override;
  void Draw() override;

  // ---- screens
  // Makes the menu screens that this program has; the others stay missing
  // and their codes wait.
  void CreateScreens();
  // Takes a screen into slot 0-4 (the previous one there is deleted).
  void AdoptScreen(int32_t index, kxUiVsOnlineBase* screen);
  kxUiVsOnlineBase* GetScreen(int32_t index) const;
  int32_t GetCurrentScreen() const { return currentScreen_; }
  int32_t GetPendingScreen() const { return pendingScreen_; }
  void RequestScreen(int32_t code) { pendingScreen_ = code; }
  // Back to the match select after a match or on entry: the network
  // manager's match return code goes to the match select (which restores its
  // cursors from it; it stays readable here) and is cleared.
  void ReturnToMatchSelect();
  int32_t GetRestoreCode() const { return restoreCode_; }

  // ---- windows
  void ShowDialog(const char* text, int32_t byId, int32_t mode);
  void ShowDialogWithKeys(const char* text, int32_t byId, int32_t mode);
  void ShowDialogText(const char* text);
  void ShowError(int32_t code);
  void DismissDialog(int32_t atOnce);
  // While the platform's system dialog stands in for the network dialog
  // they answer for it.
  int32_t IsDialogClosed() const;
  int32_t IsDialogOpen() const;
  // The error code in the platform's system dialog, unless the lost
  // connection's dialog (scene 95) is up or the system dialog is busy; with
  // takeOver it stands in for the network dialog, which starts closing.
  // True when it was shown.
  bool ShowPlatformError(int32_t code, int32_t takeOver);
  int32_t IsPlatformDialogShown() const { return platformDialog_; }
  void AskInSelectWindow(const char* textId);
  void AskNoOpponent();
  int32_t GetSelectResult();
  void SetGuideText(const char* textId);
  void OpenGuideLine();
  void CloseGuideLine();
  void OpenKeyHelp();
  void CloseKeyHelp();
  void ClosePasswordWindow();
  // Every entry hidden, then the listed ones (indices 0-17) shown.
  void ShowKeys(const std::vector<int32_t>& entries);
  uint32_t GetPressedButtons() const;
  void ShowLobbyPassword(int32_t mode);
  // The guide character of the menus (the common menu's while it has one):
  // a tip by its key, whether it is showing one, and the line stopped.
  void ShowGuideTip(uint32_t key);
  bool IsGuideBusy() const;
  void StopGuideTip();

  kxUiNetDialog* GetDialog() const { return dialog_; }
  kxUiKeyHelpApp* GetKeyHelp() const { return keyHelp_; }
  kxUiScrollFontApp* GetGuideLine() const { return guideLine_; }
  kxUiSelectWindowApp* GetSelectWindow() const { return selectWindow_; }
  kxUiPasswordSettingWindow* GetPasswordWindow() const { return passwordWindow_; }
  int32_t GetKeyEntryId(int32_t index) const { return index >= 0 && index < kKeyEntryCount ? keyEntries_[index] : -1; }

  // ---- session operations
  int32_t CreateLobby(int32_t kind, kxOnlineMatchCondition* conditions);
  int32_t PollCreate();
  int32_t StartSearch(int32_t kind, const kxOnlineMatchCondition* conditions, int32_t quick);
  int32_t PollSearch(int32_t question);
  int32_t CancelSearch();
  int32_t PickBestResult() const;
  void RequestPings();
  void StopPings();
  int32_t Join(int32_t resultIndex);
  int32_t PollJoin();
  int32_t JoinPendingRequest();
  int32_t StartLeave();
  int32_t PollLeave();
  int32_t RemoveGuest(int32_t memberNumber);
  bool PollRemoval();
  void PrepareMatch();
  const kxNetPlayerProfile* FindHostProfile(const kxNetSessionSearchResult* result) const;
  void RemoveListeners();

  // The player's friend list (made when the platform's friends are
  // reachable); ready when there is none.
  void CreateFriendList();
  bool IsFriendListReady() const;
  const kxNetFriendList* GetFriendList() const { return friendList_.get(); }

  kxNetSessionSearch* GetSearch() const { return search_.get(); }
  kxNetSession* GetSession() const { return session_; }
  const kxNetSessionSearchFilter& GetFilter() const { return filter_; }
  int32_t GetSearchRetryCount() const { return searchRetries_; }
  int32_t GetRequestMode() const { return requestMode_; }
  void SetRequestMode(int32_t mode) { requestMode_ = mode; }
  // The session listeners, installed once (a match found while training).
  void InstallSessionListeners() {
    EnsureSession();
    InstallListeners();
  }
  int32_t WasGuestRemoved() const { return removalDone_; }
  int32_t IsJoinedByInvitation() const { return joinedByInvitation_; }
  // The ping of each search result, 0 until measured.
  int32_t GetResultPing(int32_t index) const;
  void SetResultPing(int32_t index, int32_t ping);

  // The message-window flag the screens write.
  int32_t messageWindow = 0;

 private:
  kxNetSession* EnsureSession();
  void InstallListeners();
  void OnMemberJoined(const kxNetSessionMember& member);
  void OnMemberLeft(const kxNetUserId& user);
  void ReleaseSearch();
  bool CancelCheck();
  void ApplyRankWindow(int32_t attempt);
  void ShowSessionError();
  void AddHostProfile(const kxNetSessionSearchResult* result, const std::vector<kxNetSessionPair>& pairs);
  void CollectHostProfiles();
  static void OnInvitedLobbyData(const kxNetSessionPair* pairs, int32_t count, void* user);
  void SetInviteAcceptAllowed(int32_t allowed) const;
  int32_t LocalRankPoints() const;

  int32_t operationState_ = 0;
  int32_t joinedByInvitation_ = 0;
  kxUiNetDialog* dialog_ = nullptr;
  kxUiKeyHelpApp* keyHelp_ = nullptr;
  kxUiScrollFontApp* guideLine_ = nullptr;
  kxUiSelectWindowApp* selectWindow_ = nullptr;
  kxUiPasswordSettingWindow* passwordWindow_ = nullptr;
  kxUiVsOnlineBase* screens_[kVsOnlineScreenCount] = {};
  int32_t currentScreen_ = kVsOnlineNoRequest;
  int32_t pendingScreen_ = kVsOnlineNoRequest;
  int32_t keyEntries_[kKeyEntryCount] = {};
  int32_t retryFrames_ = 0;
  int32_t searchRetries_ = 0;
  kxNetSessionSearchFilter filter_;
  int32_t searchKind_ = 0;
  kxNetSession* session_ = nullptr;
  std::unique_ptr<kxNetSessionSearch> search_;
  std::vector<int32_t> pings_;
  struct HostProfile {
    uint64_t userId = 0;
    kxNetPlayerProfile profile;
  };
  std::vector<HostProfile> hostProfiles_;
  int32_t removalDone_ = 0;
  int32_t requestMode_ = kRequestNone;
  int32_t listenersInstalled_ = 0;
  int32_t cancelPending_ = 0;
  int32_t platformDialog_ = 0;
  std::unique_ptr<kxNetFriendList> friendList_;
  int32_t restoreCode_ = 0;
};
