#pragma once
// The root scene of online play (scene 61). The mode select puts it on the
// stack when the player enters online versus and it stays until the player
// leaves online play. Above it the online battle menu (52) and the battle
// root (16) take turns; each time it is the top scene again it reads the
// matching result they left and decides what comes next: the battle, leaving
// the lobby (55), the menu again, or the end of online play through the
// network shutdown (58).
//
// It also owns what lives as long as online play: the per-frame network step
// (session update, the lost-connection watch, the battle input
// synchronisation, the hold while the peer's input is late), the
// synchronisation and its two companions (the state hash, the desync flags)
// that the battle loading makes through CreateBattleSync, the post-battle
// choice exchange the battle end makes through CreateChoiceSync, the
// input-wait dialog and two shared properties: "SceneNetMatching::Result"
// and "ShowNetWorkTutorial".
//
// The process-wide objects are kept by kxscenenetworkbattlesync.cpp beside
// this header, which the network code uses; the scene's flow, which shows
// dialogs and requests scenes, is in app/scene/kxscenenetwork.cpp.

#include <cstdint>

#include "kxscene.h"

class kxNetFreeBattleSync;
class kxNetBattleStateHash;
class kxNetDesyncFlags;
class kxNetChoiceSync;
class kxNetSession;
class kxUiNetDialog;

// The type of the shared matching result: distinct from a plain integer
// property, so a reader of the wrong type finds nothing.
struct kxNetMatchingResult {
  int32_t value = 0;
};

class kxSceneNetwork : public kxScene {
 public:
  static constexpr int32_t kSceneId = 61;
  static constexpr int32_t kFirstOnlineScene = 52;
  static constexpr int32_t kBattleRootScene = 16;
  static constexpr int32_t kMatchingLeaveScene = 55;
  static constexpr int32_t kDisconnectDialogScene = 95;
  static constexpr int32_t kEndMessageType = 1336;
  // The input wire format's frame numbers are 16-bit: a battle that gets
  // this far is stopped.
  static constexpr int32_t kFrameLimit = 60000;
  // The frame of the input ring at which the battle's tasks first run on
  // both machines: the loadings end apart in time, and a battle begun at
  // different frames of the ring would read different input.
  static constexpr int32_t kBattleStartFrame = 120;
  // The wait message shows from the frame after this many stalled frames.
  static constexpr int32_t kWaitThreshold = 15;
  static constexpr int32_t kStepPriority = 2;
  static constexpr uint32_t kStepMask = 0xfffdfff4u;
  static constexpr float kWaitDialogDepth = -300.0f;
  static constexpr const char* kMatchingResultName = "SceneNetMatching::Result";
  static constexpr const char* kShowTutorialName = "ShowNetWorkTutorial";
  enum MatchingResult : int32_t { kNoResult = 0, kLeaveOnline = 1, kMatchMade = 2, kTrainingWait = 3 };
  enum State : int32_t {
    kStart = 0,
    kMenu = 1,
    kBattle = 2,
    kLobbyLeave = 3,
    kLeaving = 4,
    kShutdown = 5,
    kShutdownWait = 6,
    kDone = 7,
  };
  // The match kinds of the session's attribute.
  static constexpr int32_t kRankedMatch = 1;

  kxSceneNetwork();
  ~kxSceneNetwork() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;

  // The task "kxSceneNetwork::Ctrl".
  void NetworkStep();
  // Adds that task (Begin does); once a frame at the front of the frame.
  void AddNetworkStep();
  // The battle's update steps and the event dispatch go on again if the
  // step holds them (End does this).
  void ReleaseInputHold();

  // What the network step reads of the synchroniser each frame.
  struct SyncView {
    bool running = false;
    bool stalled = false;
    int32_t endState = 0;
  };
  // After a synchroniser update: while stalled the battle's update steps are
  // blocked (block mask bit 0) and event dispatch is held; released when
  // frames flow again.
  void ApplyInputHold(const SyncView& sync);
  // The wait message: the synchroniser gave up (end code 6, the flow reset),
  // the peer is late for more than 15 frames (the dialog opens), or frames
  // flow (it closes).
  void ApplyWaitMessage(const SyncView& sync);

  // The online flow values of the network manager back to 0 and its player
  // records cleared.
  static void ResetOnlineFlow();

  // Whether the connectivity check found the network unreachable. The
  // process's check answers; a query installed here replaces it.
  using OfflineQuery = bool (*)();
  static void SetOfflineQuery(OfflineQuery query);
  // The installed query's answer; false without one.
  static bool IsNetworkOffline();
  static bool IsDisconnectDialogRequested();

  // For the manager's session: a fresh input ring, a new synchronisation on
  // the session's member table and message socket (its datagram socket
  // opened, its end message registered with the receive control), new
  // desync flags and a new state hash. The previous ones are deleted.
  // Nothing without a manager or a session.
  static void CreateBattleSync();
  static void DestroyBattleSync();
  static kxNetFreeBattleSync* GetBattleSync();
  static kxNetBattleStateHash* GetStateHash();
  static kxNetDesyncFlags* GetDesyncFlags();

  // The post-battle choice exchange: a new one for the session (silent, all
  // flags 0) replaces the previous; the caller registers it for message 17.
  // It outlives the scene's End; state 5, DeleteChoiceSync and the next root
  // scene delete it.
  static kxNetChoiceSync* CreateChoiceSync(kxNetSession* session);
  static void DeleteChoiceSync();
  static kxNetChoiceSync* GetChoiceSync();

  int32_t GetState() const { return state_; }
  int32_t GetMatchingResult() const { return matchingResult_.value; }
  int32_t GetShowTutorial() const { return showTutorial_; }
  bool IsInputWaitHeld() const { return inputWaitHeld_ != 0; }
  int32_t GetWaitFrames() const { return waitFrames_; }
  kxUiNetDialog* GetWaitDialog() const { return waitDialog_; }

 private:
  void UpdateMenuReturn();
  void UpdateBattleReturn();
  void UpdateLobbyLeft();
  void RequestShutdown();
  // Sign-out or a requested disconnection dialog: state 4.
  bool LeaveOnSignOutOrDisconnect();
  int32_t ReadMatchingResult() const;
  void WriteMatchingResult(int32_t value);

  int32_t state_ = kStart;
  kxNetMatchingResult matchingResult_;
  kxUiNetDialog* waitDialog_ = nullptr;
  int32_t inputWaitHeld_ = 0;
  int32_t showTutorial_ = 0;
  int32_t waitFrames_ = 0;
};
