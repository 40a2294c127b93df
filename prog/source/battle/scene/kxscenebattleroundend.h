#pragma once
// The end of a round (scene 18). It replaces the running round as soon as
// the judge has decided the round and stages its end: the announcement
// ("signal_ko", "signal_timeover", "signal_perfect"...), the hit freeze and
// slow motion of the final blow, the special-finish animation, the
// situation finish of a match-deciding special finish, the round-win marks
// on the HUD, the fighters' win and lose poses and the team battle's life
// carried to the next member. Then it starts the next round (scene 17
// replaces it), opens the team-battle set-up or the endless-battle result
// above it, or pops back to the match loop, which goes to the battle end.

#include <cstdint>

#include "kxstatetablescene.h"

class kxPlayer;
class kxUiBattleRoundEnd;
class kxUiTeamBattleNextPlayer;
class zokxAnm;

class kxSceneBattleRoundEnd : public kxStateTableScene {
 public:
  static constexpr int32_t kSceneId = 18;
  static constexpr int32_t kRoundBeginScene = 17;
  static constexpr int32_t kTeamBattleSetupScene = 100;
  static constexpr int32_t kEndlessResultScene = 105;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr const char* kResultUiClass = "kxUiBattleResult";
  static constexpr const char* kEffectFile = "data/effect/ecmn.tgbin";
  static constexpr const char* kFinishAnimation = "ecmn_finish00";
  // Actions: neutral, win pose, KO down, KO landing.
  static constexpr int32_t kActionNeutral = 1;
  static constexpr int32_t kActionWin = 145;
  static constexpr int32_t kActionDeadDown = 154;
  static constexpr int32_t kActionDeadDownLand = 155;
  // Win marks on the HUD.
  enum Mark : int32_t {
    kMarkNone = -1,
    kMarkKo = 0,
    kMarkTimeUp = 1,
    kMarkPerfect = 2,
    kMarkDoubleKo = 3,
    kMarkFinishKind3 = 5,
    kMarkFinishKind2 = 6,
  };
  enum State : int32_t {
    kFinalBlow = 0,
    kWaitTimeStop = 1,
    kWaitFallen = 2,
    kSituationFinish = 3,
    kWinMarks = 4,
    kPoses = 5,
    kNextRound = 6,
    kMatchEnd = 7,
  };
  // The skip button of the pad frames (slots 0 and 1).
  static constexpr uint32_t kSkipBit = 1u << 3;
  // Endless battles stop opening the result between battles at this count.
  static constexpr int32_t kMaxEndlessWins = 9999;
  static constexpr int32_t kSoundFinish = 12;
  // The longest a state waits for the fighters, the announcer and the HUD
  // (duel frames): a fighter that never reaches its awaited action (held
  // by a hold nothing ends, a pose it cannot take) does not keep the round
  // end from going on.
  static constexpr int32_t kLongestWait = 300;

  kxSceneBattleRoundEnd();
  ~kxSceneBattleRoundEnd() override;

  void Begin(const char* previousName) override;
  void Update() override;
  void End() override;
  void OnSceneChanged(kxSceneChangeParamBase* param) override;

  // The side's pose action (0 none) and win mark at the end of this round.
  static void GetRoundEndPose(int32_t side, int32_t* action, int32_t* mark);
  // The side's fighter has reached `action` (true without a fighter; the
  // win pose counts once it is held).
  static bool IsActionReached(int32_t action, int32_t side);
  // The round was won by one of the two special finishes.
  static bool IsSpecialFinish();
  static bool IsAnyTimeStopped();
  // The round's winner faces the stage's finish point within the stage's
  // allowed angle.
  static bool IsFinishAngleOk();
  // The special-finish animation on (with its draw task; the stage hidden)
  // or off (the stage shown again).
  void SetFinishAnim(bool on);
  void StartSlowMotion();
  // Steps the slow motion; false once it is over (or none runs).
  bool UpdateSlowMotion();
  // Counts a frame of the current state's wait; true once it has waited
  // `kLongestWait` duel frames.
  bool WaitedLongest();

  kxUiBattleRoundEnd* announcer = nullptr;
  int32_t awaitedAction[2] = {0, 0};
  // Frames the current state has waited (counted by WaitedLongest).
  int32_t waitedFrames = 0;
  int32_t slowFrames = 0;
  int32_t finishFrames = 0;
  zokxAnm* finishAnim = nullptr;
  int32_t freezing = 0;
  int32_t announcePending = 0;
  uint8_t finishAnnounce = 0;
  int32_t situationFinish = 0;
  kxUiTeamBattleNextPlayer* nextPlayerUi = nullptr;
  // Whether this round ended by time-up (read when the final blow starts).
  int32_t timeUp = 0;

 private:
  static void StateFinalBlow(kxStateTableScene* scene, int32_t phase);
  static void StateWaitTimeStop(kxStateTableScene* scene, int32_t phase);
  static void StateWaitFallen(kxStateTableScene* scene, int32_t phase);
  static void StateSituationFinish(kxStateTableScene* scene, int32_t phase);
  static void StateWinMarks(kxStateTableScene* scene, int32_t phase);
  static void StatePoses(kxStateTableScene* scene, int32_t phase);
  static void StateNextRound(kxStateTableScene* scene, int32_t phase);
  static void StateMatchEnd(kxStateTableScene* scene, int32_t phase);
  void Announce(int32_t index);
  bool IsAnnouncerIdle() const;
  void StartNextPlayerUi();
  void DeleteNextPlayerUi();
  void DeleteAnnouncer();
};
