#pragma once
// The game's network manager as the boot scenes and the network check use it:
// the front-end state word, the cover flag the invitation dialog sets, the
// check-done flag and the reset of the match state. Online play creates the
// manager and installs it; until then there is none.

#include <cstdint>
#include <vector>

#include "network/kxnetinputring.h"
#include "network/kxnetplayerrecord.h"
#include "network/kxnetpracticematch.h"
#include "network/kxnetrecords.h"

struct kxKeyConfigProfile;
class kxFileLoadListForUi;
class kxNetRankParamManager;
class kxNetRankingManager;
class kxNetRankingUpload;
class kxNetResultParamManager;
class kxNetSession;
class kxNetTCPReceiveCtrl;
class kxNetTCPSocket;
struct kxNetPacketHeader;

// The block of one online match: both sides' profiles and counters as the
// settlement leaves them, the outcome, the local points before the match
// and their change, and the result the match-select screen restores its
// cursors with (0-7).
struct kxNetMatchInfo {
  kxNetPlayerProfile sideProfiles[2];
  kxNetBattleCounters sideCounters[2];
  int32_t outcome = 0;  // 0 unset, 1 draw, 2 the local side won, 3 the opponent won
  int32_t pointsChange[2] = {};
  int32_t returnCode = 0;
  int32_t cleared = 0;
};

// One half of a settled match's result, per side: its points after the
// match (a ranked match's only, else 0), 1 unless the side lost, and its
// ranking entry.
#pragma pack(push, 1)
struct kxNetMatchResultHalf {
  int64_t points = 0;
  int32_t won = 0;
  kxNetRankingEntry entry;
};
#pragma pack(pop)
// Side 0's half first.
struct kxNetMatchResultBlock {
  kxNetMatchResultHalf halves[2];
};

// What a ranked result is uploaded with: the board of every player, the
// board of the local region and the 21 detail words of the local entry.
struct kxNetScoreUploadInfo {
  uint64_t boards[2] = {};
  int32_t details[kNetDetailWords] = {};
  int32_t detailCount = kNetDetailWords;
};

// One pad slot's input for a battle frame, as the fighters read it.
using kxPadFrame = kxNetPadFrame;

class kxNetManager {
 public:
  kxNetManager() = default;
  virtual ~kxNetManager();
  kxNetManager(const kxNetManager&) = delete;
  kxNetManager& operator=(const kxNetManager&) = delete;
  static kxNetManager* GetInstance();
  static void SetInstance(kxNetManager* manager);

  // Resets the match-state fields (a plain title request does this).
  virtual void ResetMatchState() {}
  // True while an online match is being played.
  virtual bool IsOnlinePlay() const { return false; }
  // The side (0 or 1) this machine plays in an online match (0 when it
  // plays none).
  virtual int32_t GetLocalSide() const { return localSide == 1 ? 1 : 0; }

  // The battle's pad input. Offline (no manager, or none playing online):
  // GetPadFrame reads the engine's record of the slot's pad for the menus'
  // input owner, for slots 0 and 1 with the keyboard's words ORed in through
  // the key configuration; the frame stays valid until the next request for
  // that slot. GetButtonMask gives the pad bits of battle button id 1-11 of a
  // side: the pad bit of the key-configuration button the side's profile
  // assigns to the id (SetOfflineKeyProfile; the default assignment until
  // one is set), 0 when none. GetLocalPadIndex is the side itself. Online
  // play's manager answers through the virtual forms below.
  static const kxPadFrame* GetPadFrame(int32_t slot);
  static uint32_t GetButtonMask(int32_t side, int32_t buttonId);
  static int32_t GetLocalPadIndex(int32_t side);
  // The profile whose assignment GetButtonMask uses offline for the side;
  // null restores the default assignment. The duel sets it for each side it
  // creates.
  static void SetOfflineKeyProfile(int32_t side, const kxKeyConfigProfile* profile);

  virtual const kxPadFrame* GetOnlinePadFrame(int32_t /*slot*/) { return nullptr; }
  virtual uint32_t GetOnlineButtonMask(int32_t /*side*/, int32_t /*buttonId*/) const { return 0; }
  virtual int32_t GetOnlineLocalPadIndex(int32_t side) const { return side == GetLocalSide() ? 0 : -1; }

  // The manager's message window, which the online screens own. Without
  // one, opening it does nothing, a text goes nowhere and it counts as
  // ready.
  virtual void OpenMessageWindow() {}
  virtual void SetMessageWindowText(const char* /*textId*/) {}
  virtual bool IsMessageWindowReady() const { return true; }
  // True while the disconnect system dialog (scene 95) is in the stack.
  virtual bool IsDisconnectDialogOpen() const;
  // One game message to every peer of the message socket: what the socket
  // answers, 0 without one.
  virtual int32_t SendGameMessage(const void* data, int32_t length);

  // Drops the result object of the last match that is waiting to be sent.
  virtual void DropPendingResult() {}

  // True when the session's member table counts at most one member: the
  // opponent has left. False without a session.
  bool IsAlone() const;

  // The online battle's input ring: while one exists every slot's pad frame
  // is read from it at the play position, and the button masks come from the
  // button maps of the two slots (the duel's key mapping is not used).
  void CreateInputRing();
  void DestroyInputRing();
  kxNetInputRing* GetInputRing() const { return inputRing; }
  // Ten button identifiers per slot: position = button bit index.
  void SetButtonMap(int32_t slot, const uint8_t* map);

  // The last measured latency, its mean with the one before and the larger
  // of the two (milliseconds).
  void UpdateLatency(int32_t milliseconds);
  void ResetLatency();

  kxNetMatchInfo* CreateMatchInfo();
  void DestroyMatchInfo();
  // Codes above 7 (and below 0) are refused.
  bool SetReturnCode(int32_t code);
  int32_t GetReturnCode() const { return matchInfo != nullptr ? matchInfo->returnCode : 0; }
  void ClearReturnCode();

  // ---- the settled match (nothing, null or false without a match info;
  // sides above 1 are refused)
  kxNetPlayerProfile* GetSideProfile(int32_t side);
  kxNetBattleCounters* GetSideCounters(int32_t side);
  bool SetSideProfile(int32_t side, const kxNetPlayerProfile& profile);
  bool SetSideCounters(int32_t side, const kxNetBattleCounters& counters);
  bool SetOutcome(int32_t outcome);
  // {local points before the match, their change}.
  bool SetPointsChange(const int32_t pair[2]);
  bool GetPointsChange(int32_t out[2]) const;
  // A ranked match's result block checked against the match-start values:
  // the local half (the first on the host, the second on the guest) must
  // count exactly one more match, and one more win or loss as its flag
  // says (a draw is not counted), and its points must lie in the range the
  // result table allows from the match-start points. Then the match-start
  // values take the half's and its points are uploaded to the two boards.
  // False (nothing uploaded, the match-start values kept) on any mismatch
  // and outside a ranked match.
  bool VerifyMatchResult(const kxNetMatchResultBlock& block);
  // Board 0 and the board of the game's region, and the local entry's
  // detail words, into scoreUpload.
  void BuildRankingUpload();
  // The upload's state; -1 before the first.
  int32_t GetRankingState() const;
  // Whether the upload's board of the index given (0 the game's board, 1 the
  // region's) recorded the result, and whether every board did.
  bool IsRankingRecorded(int32_t board) const;
  bool IsRankingAllRecorded() const;
  // In a ranked session the upload's done flag; otherwise true.
  bool IsRankingDone() const;
  // In a ranked session, whether the upload ends on its own
  // (kxNetRankingUpload::IsUnderway); otherwise false.
  bool IsRankingUnderway() const;
  // The upload's check: mode 1 applies the score window; the last score;
  // the window's lower and upper offsets from it and its maximum.
  void SetRankingMode(int32_t mode);
  void SetRankingScore(int32_t score);
  void SetRankingRange(int32_t lower, int32_t upper, int32_t maximum);
  // The local part of the player record cleared and filled again from the
  // save: profile, counters and player 0's button assignment.
  void RefreshLocalProfile();
  kxNetScoreUploadInfo scoreUpload;

  // The message text id of an online-menu error code 0-17 ("" for the codes
  // without a text, null outside the table).
  static const char* GetErrorTextId(int32_t code, int32_t variant);

  // The session's message socket: binding one makes the receive control and
  // registers the reported-result message; null unbinds.
  void BindMessageSocket(kxNetTCPSocket* socket);
  kxNetTCPReceiveCtrl* GetReceiveCtrl() const { return receiveCtrl; }
  void OnResultMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);

  // The players' records, one per member whose record is known, matched by
  // user id: Store replaces or appends, Add appends only a new id.
  void StorePlayerRecord(const kxNetPlayerRecord& record);
  void AddPlayerRecord(const kxNetPlayerRecord& record);
  void RemovePlayerRecord(uint64_t userId);
  void ClearPlayerRecords() { playerRecords.clear(); }
  kxNetPlayerRecord* FindOwnRecord();
  kxNetPlayerRecord* FindHostRecord();
  kxNetPlayerRecord* FindGuestRecord();
  kxNetPlayerRecord* FindMemberRecord(int32_t memberIndex);
  // Message 20: the local record (user id, member number, profile,
  // counters, button map, host flag) is stored in the list, then sent.
  void SendPlayerRecord();
  // Message 15 with a 32-bit value.
  void SendValue(uint32_t value);
  // A peer's message 20: kept only when its user id is the packet's sender
  // and not the local user; its host flag is set exactly when that sender
  // owns the lobby. The host answers with its own record.
  void OnPlayerRecordMessage(const kxNetPacketHeader* header, const void* message, uint32_t size);
  // Player records refused because they named another user than their
  // sender.
  uint64_t GetRefusedRecordCount() const { return refusedRecords_; }

  // The local pad plays the local side while an online battle runs: the
  // device of player 0 is kept and given to player localSide.
  void ApplyOnlinePadDevices();
  void RestorePadDevices();

  kxNetInputRing* inputRing = nullptr;
  kxNetPadFrame padFrames[2];
  uint8_t buttonMaps[2][10] = {};
  // 0 none; positive ends the online battle (1 the peer did not answer in
  // time, 2 the local side unknown at the battle end, 6 the peer left).
  int32_t endCode = 0;
  int32_t battleLatency = 0;
  int32_t latestLatency = 0;
  int32_t averageLatency = 0;
  int32_t maxLatency = 0;
  kxNetMatchInfo* matchInfo = nullptr;
  kxNetTCPSocket* messageSocket = nullptr;
  kxNetTCPReceiveCtrl* receiveCtrl = nullptr;
  int32_t reportedResult = 0;
  // -1 while no online battle is set up; 0 or 1 otherwise.
  int32_t localSide = -1;
  int32_t savedDevice = -1;
  // The local part of the player record.
  kxNetPlayerProfile localProfile;
  kxNetBattleCounters localCounters;
  uint8_t localButtonMap[10] = {};
  std::vector<kxNetPlayerRecord> playerRecords;
  // Online flow values the screens and scenes pass to each other.
  int32_t flowFlag0 = 0;
  int32_t flowFlag1 = 0;
  int32_t flowFlag2 = 0;
  int32_t flowFlag3 = 0;
  int32_t flowFlag4 = 0;
  // The time and round choices (rows of the online rule tables) of the last
  // applied match conditions or the lobby the host made, kept for its return
  // from training.
  int32_t searchValue0 = 2;
  int32_t searchValue1 = 1;
  int32_t watchEnabled = 0;
  int32_t watchFrames = 0;

  // The session the manager plays in; null outside a session. CloseSession
  // deletes it.
  kxNetSession* session = nullptr;
  int32_t frontEndState = 0;
  int32_t coverFlag = 0;
  int32_t checkDone = 0;
  // Practice while waiting for an online match: wait state 2 with the
  // waiting flag set; the leaving flag once the practice is left for the
  // match; a pending word the battle root reads before reopening the
  // practice-wait settings.
  uint8_t waitMode = 0;
  // The online duel mode (6 player match, 7 ranked match) the practice wait
  // creates its next lobby for.
  int32_t pendingDuelMode = 0;
  int32_t waitingFlag = 0;
  int32_t leavingFlag = 0;
  int32_t pendingWord = 0;
  // Set while a battle selection runs (not when a ranked-match preset is
  // edited); cleared when the selection is cancelled and by the battle
  // loading. The lobby activity byte is cleared on a cancel as well.
  int32_t selectionFlag = 0;
  uint8_t lobbyActivity = 0;
  // The match the stage select set up for the practice wait.
  kxNetPracticeMatchRecord practiceMatch{};
  // The kind of the current match (7: a match without an opponent to
  // befriend) and the opponent's platform user id.
  int32_t matchKind = 0;
  uint64_t opponentId = 0;
  // Written by the pause on a return to the selection: the return flag is
  // set before the pop, the battle flag cleared after it.
  int32_t selectionReturnFlag = 0;
  int32_t battleFlag = 0;
  // The session flags and the session search, cleared once the session is
  // left from the pause.
  virtual void ClearSessionFlags() {}

  // The online result and rank tables (loaded from their files) and the
  // leaderboards, owned by the manager: LoadRecordTables makes and installs
  // them (kxNetGetResultTable, kxNetGetRankTable), Release deletes them.
  void LoadRecordTables();
  void ReleaseRecordTables();
  // The result table alone: made once, loaded from its file (which
  // LoadUiFiles requests) and installed; Destroy uninstalls and deletes it.
  void CreateResultTable();
  void DestroyResultTable();
  // The upload object, made on first use.
  kxNetRankingUpload* GetRankingUpload();
  // The upload's per-frame step; nothing without an upload.
  void UpdateRanking();

  // The files online play keeps while its root scene runs (the result table
  // and the online screens' common file): LoadUiFiles makes the list when
  // absent and requests them; AreUiFilesLoaded is true once all are loaded
  // or when there is no list; ReleaseUiFiles drops every request, waits for
  // the document manager to finish its loads and deletes the list.
  static constexpr const char* kUiFilePaths[] = {"data/param/battle/NetResultParam.bin.tgbin",
                                                 "data/ui/online/online_cmn.tgbin"};
  void LoadUiFiles();
  bool AreUiFilesLoaded() const;
  void ReleaseUiFiles();
  kxFileLoadListForUi* uiFiles = nullptr;
  kxNetResultParamManager* resultParams = nullptr;
  kxNetRankParamManager* rankParams = nullptr;
  kxNetRankingManager* rankingManager = nullptr;
  kxNetRankingUpload* rankingUpload = nullptr;

  // ---- the life of online play
  // The process's manager, made on first use (the start-up's hook).
  static kxNetManager* Create();
  // Every peer of the message socket closed, the socket unbound, the
  // session deleted.
  void CloseSession();
  // CloseSession, then a new session.
  void CreateSession();
  // No side, the match info and the result table deleted, the UI files
  // released.
  void ReleaseMatchResources();
  void RequestServiceReset() { serviceResetRequested = 1; }
  // When a reset was requested: the network start-up restarted, the online
  // check stopped, the parental control reset; the request cleared.
  void ResetServicesIfRequested();
  int32_t GetRecordSyncState() const { return recordSyncState; }
  void SetRecordSyncState(int32_t state) { recordSyncState = state; }
  // 1 until the battle record has been read in this run of online play.
  int32_t recordSyncState = 1;

  // ---- the battle record and the disconnection penalty
  // The record as it is to be stored: version 1, the save's points and
  // counters, this manager's penalty level and pending flag.
  void BuildBattleRecord(kxNetBattleRecord* out) const;
  void SetBattleRecord(const kxNetBattleRecord& record) { battleRecord = record; }
  // The record read back from storage: kept, written into the save, the
  // match-start values and the ranking's score window taken from it; the
  // record counts as read (recordSyncState 0) and valid.
  void ApplyBattleRecord(const kxNetBattleRecord& record);
  // The kept record's points and counters into the save.
  void SaveBattleRecord();
  // Saves only a read, valid record whose save was asked for; the request
  // is dropped either way.
  void SaveBattleRecordIfRequested();
  // The penalty level byte, followed by the pending byte.
  const uint8_t* GetPenaltyState() const { return &battleRecord.penaltyLevel; }
  void SetPenaltyPending(int32_t pending) { battleRecord.penaltyPending = pending != 0 ? 1 : 0; }
  kxNetBattleRecord battleRecord;
  int32_t recordValid = 0;
  int32_t saveRequested = 0;
  int32_t flowValue = 0;
  int32_t serviceResetRequested = 0;

 private:
  uint64_t refusedRecords_ = 0;
};

// The session's match kind (its attribute 8); -1 without a session.
int32_t kxNetGetMatchKind(const kxNetSession* session);
// The match kind of the manager's session while the duel is an online one;
// -1 otherwise. Kinds 1 and 2 are rated (their points change); 0, 3, 4 and 5
// are not.
int32_t kxNetGetOnlineKind();
bool kxNetIsRatedMatch();
// Writes the shared "DuelReturnType" (how the duel was left), when the
// game has its shared properties and the property exists.
void kxNetSetDuelReturnType(int32_t value);
