#pragma once
// What runs each time the online menus start (scene 53, above the menu
// scene). On the first entry into online play it brings the network up (the
// start-up scene 59, the online check 56 unless an invitation is being
// followed, a new session), settles the friend list, reads the battle record
// (scene 57) and shows a disconnection penalty that is still pending; on
// later entries, with a session already there, only the friend list, the
// message window and the penalty step run. It pops itself plainly when the
// menus may go on, and with a helper parameter of 1 on a failure, on which
// the menu scene ends online play.
//
// The penalty: a pending flag stored before a ranked match and not cleared
// by its end (the player left it) shows "net_penalty_000" ... "_003" by the
// level, raises the level (at most 3; past it the save's abandon counter
// grows instead) and stores the record again.

#include <cstdint>

#include "kxstatetablescene.h"

class kxSceneNetBattlePreProcess : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 53;
  static constexpr int32_t kStartupScene = 59;
  static constexpr int32_t kOnlineCheckScene = 56;
  static constexpr int32_t kFailureParam = 1;
  static constexpr uint32_t kFailureFadeTime = 750;
  static constexpr int32_t kMaxPenaltyLevel = 3;
  static constexpr uint32_t kMaxAbandons = 50000;
  static constexpr const char* kWaitMessage = "networkmode_095";
  static constexpr const char* kParentalNotice = "parentalLock_01";
  static constexpr const char* kPenaltyNotices[4] = {"net_penalty_000", "net_penalty_001", "net_penalty_002",
                                                     "net_penalty_003"};
  enum State : int32_t {
    kStart = 0,
    kAfterStartup = 1,
    kOnlineCheck = 2,
    kAfterOnlineCheck = 3,
    kSessionMade = 4,
    kFriendList = 5,
    kWaitFriendList = 6,
    kCloseMessage = 7,
    kReadRecord = 8,
    kAfterRecord = 9,
    kNotices = 10,
    kPenalty = 11,
    kFinish = 12,
    kFailed = 13,
    kStateCount = 15,
  };

  kxSceneNetBattlePreProcess();

  void Begin(const char* previousName) override;
  void End() override;

  int32_t GetFirstEntry() const { return firstEntry_; }
  int32_t GetNoticeFlags() const { return noticeFlags_; }
  // The notice text of a penalty level (levels past 3 read the last).
  static const char* PenaltyNotice(int32_t level);

 private:
  static void StartState(kxStateTableScene* scene, int32_t phase);
  static void AfterStartupState(kxStateTableScene* scene, int32_t phase);
  static void OnlineCheckState(kxStateTableScene* scene, int32_t phase);
  static void AfterOnlineCheckState(kxStateTableScene* scene, int32_t phase);
  static void SessionMadeState(kxStateTableScene* scene, int32_t phase);
  static void FriendListState(kxStateTableScene* scene, int32_t phase);
  static void WaitFriendListState(kxStateTableScene* scene, int32_t phase);
  static void CloseMessageState(kxStateTableScene* scene, int32_t phase);
  static void ReadRecordState(kxStateTableScene* scene, int32_t phase);
  static void AfterRecordState(kxStateTableScene* scene, int32_t phase);
  static void NoticesState(kxStateTableScene* scene, int32_t phase);
  static void PenaltyState(kxStateTableScene* scene, int32_t phase);
  static void FinishState(kxStateTableScene* scene, int32_t phase);
  static void FailedState(kxStateTableScene* scene, int32_t phase);
  void Next() { ChangeState(GetState() + 1); }
  void NoticeFrame();
  void Pop(int32_t failed);

  int32_t firstEntry_ = 1;
  int32_t noticeFlags_ = 0;
  int32_t penaltyShown_ = 0;
  int32_t popRequested_ = 0;
};
