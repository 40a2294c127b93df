#pragma once
// The victory presentation at the end of a battle: the match winner stands
// at the stage's victory point and plays its battle-end pose while the
// battle-end music runs, the victory sound follows, and the presentation
// ends with a fade. The battle-end scene makes it, starts it, steps it with
// its tasks "kxDuelEndDemo::Ctrl" (20) and "kxDuelEndDemo::Draw" (112,
// which draws nothing) and deletes it when it ends.
//
// States: 0 pose, 1 waiting for the fade, 2 a short hold, 3 done; -1 before
// the start and for good without a winner.

#include <cstdint>

class kxPlayer;

class kxDuelEndDemo {
 public:
  static constexpr int32_t kCtrlPriority = 20;
  static constexpr int32_t kDrawPriority = 112;
  static constexpr uint32_t kTaskMask = 0xfffdfffd;
  static constexpr int32_t kVictorySound = 4150;
  static constexpr int32_t kSoundDelay = 20;
  static constexpr int32_t kPoseAction = 147;
  static constexpr int32_t kDirection = 3;
  // The shortest pose while the music plays and the hold after the fade,
  // in duel frames.
  static constexpr int32_t kMinPoseDuelFrames = 300;
  static constexpr int32_t kHoldDuelFrames = 10;
  static constexpr uint32_t kFadeInTime = 1000;
  static constexpr uint32_t kSkipFadeTime = 2000;
  enum State : int32_t { kNone = -1, kPose = 0, kWaitFade = 1, kHold = 2, kDone = 3 };

  kxDuelEndDemo() = default;
  // The fighter's camera transition cleared and its screen side restored,
  // the post effects back on.
  ~kxDuelEndDemo();
  kxDuelEndDemo(const kxDuelEndDemo&) = delete;
  kxDuelEndDemo& operator=(const kxDuelEndDemo&) = delete;

  // Takes the match winner to the victory point and starts the pose; does
  // nothing more without a winner.
  void Start();
  // The task step: the state's update, then the victory sound's countdown.
  void Ctrl();
  void Draw() {}
  void ChangeState(int32_t next);

  int32_t GetState() const { return state; }
  kxPlayer* GetFighter() const { return fighter; }

  int32_t state = kNone;
  int32_t steps = 0;
  int32_t keepFighter = 0;
  kxPlayer* fighter = nullptr;
  int32_t savedScreenSide = 1;
  int32_t skipRequested = 0;
  int32_t skipDelay = 0;
  int32_t soundPending = 0;
  int32_t soundDelay = kSoundDelay;

 private:
  void Enter(int32_t s);
  void Leave(int32_t s);
  void UpdatePose();
};
