#pragma once
// What the application shell asks of online play's network wrapper: whether
// the current duel is an online duel (duel mode 6 or 7). The battle core
// installs the query of its duel mode; without it no duel is online.
// It also keeps the process-wide system-dialog flag: the disconnection and
// invitation dialogs set it while they are on screen, and the key-help bars
// stop while it is set.

#include <cstdint>

#include <vector>

struct kxOnlineMatchCondition;
struct kxOnlineSessionEntry;
struct kxNetPlayerRecord;
class kxNetUserId;

class kxNetworkWrapper {
 public:
  static constexpr int32_t kDuelModeOnline0 = 6;
  static constexpr int32_t kDuelModeOnline1 = 7;
  using DuelModeQuery = int32_t (*)();
  static void SetDuelModeQuery(DuelModeQuery query);
  static DuelModeQuery GetDuelModeQuery();
  static bool IsOnlineDuel();

  // The connection quality to the other member of the session, 0 (poor)
  // to 3 (good), 4 while there is no pair to measure.
  static constexpr int32_t kConnectionUnmeasured = 4;
  static int32_t GetConnectionQuality();

  static void SetSystemDialogShowing(int32_t showing);
  static int32_t IsSystemDialogShowing();

  // The result of the last network-use check (scene 62): 0 none yet, 1
  // online use allowed, 2 the online check failed, 4 online use restricted.
  // The check writes it; front-end screens read it once the check is over.
  static void SetUseCheckResult(int32_t result);
  static int32_t GetUseCheckResult();

  // ---- the online battle menus: forwarded to the menu manager while it
  // exists, otherwise the fixed answer after each (in the menu's source).
  static int32_t CreateLobby(int32_t kind, kxOnlineMatchCondition* conditions);                       // 0
  static int32_t PollCreate();                                                                        // 2 (failed)
  static int32_t StartSearch(int32_t kind, const kxOnlineMatchCondition* conditions, int32_t quick);  // 0
  static int32_t PollSearch();              // 4 (error); asks the no-opponent question
  static int32_t PickBestResult();          // 0
  static int32_t Join(int32_t index);       // 0
  static int32_t JoinFirst();               // 0
  static int32_t JoinPendingRequest();      // 0
  static int32_t PollJoin();                // 2 (failed)
  static int32_t StartLeave();              // 0
  static int32_t PollLeave();               // 0
  static int32_t RemoveGuest();             // 0; the guest is member 1 of the session
  static int32_t PollRemoval();             // 0
  static int32_t WasGuestRemoved();         // 0
  static int32_t GetSelectResult();         // 0
  static int32_t IsDialogClosed();          // 1
  static int32_t WaitDialogClosed();        // 0
  static int32_t IsDialogOpen();            // 0
  static int32_t IsPasswordWindowClosed();  // 1
  static void ShowDialogTextId(const char* textId);
  static void ShowLobbyPassword(int32_t mode);
  static int32_t HasMenuManager();
  static int32_t IsSessionDropped();      // 0
  static int32_t GetSearchResultCount();  // 0
  // ---- the session list and the lobby (in the menu's source as well)
  // One entry per search result, in result order; empty without results.
  static void BuildSessionList(std::vector<kxOnlineSessionEntry>* entries);
  // The entry of the joined lobby; 0 without a session.
  static int32_t BuildOwnLobbyRow(kxOnlineSessionEntry* entry);
  // The platform's profile page of the user.
  static void OpenUserOverlay(const kxNetUserId& user);
  // The platform's invitation dialog of the session.
  static void OpenInviteDialog();
  // The record of the session member on lobby side `index` (0 the owner,
  // 1 the guest), null while it has not arrived.
  static const kxNetPlayerRecord* FindMemberRecord(int32_t index);
  // 1 when that member is in the local match history.
  static int32_t IsInMatchHistory(int32_t index);
  // The connection level (0-3) of the peak latency measured since the last
  // reset.
  static int32_t GetConnectionQualityPeak();
  // The pending flag of the platform invitation.
  static int32_t IsInvitePending();
  // The local user's display name; the "networkmode_900" text when the
  // platform gives none.
  static const char* GetLocalName();
  // The platform's friends overlay.
  static void OpenFriendsOverlay();
};
