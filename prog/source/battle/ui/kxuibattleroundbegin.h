#pragma once
// The round call of the round-begin scene: "signal_round" with the round's
// number (or "signal_round_final" for the deciding round) and its jingles,
// then "signal_fight". The scene polls the state until the call is over
// (state 3); in practice mode nothing is shown and the state is 3 at once.
// Its elements live in the game's shared battle element list.

#include <cstdint>

#include "ui/kxuitaskbase.h"

class kxUiAnm;

class kxUiBattleRoundBegin : public kxUiTaskBase {
 public:
  enum State : int32_t { kCalling = 0, kWaitingForCall = 1, kFight = 2, kFinished = 3 };
  // Signal indices: the elements' nodes are kSignalNames[index].
  enum Signal : int32_t { kSignalFight = 0, kSignalRound = 1, kSignalRound1 = 2, kSignalFinal = 6 };
  static constexpr const char* kSignalNames[7] = {"signal_fight",      "signal_round",   "signal_round_1",
                                                  "signal_round_2",    "signal_round_3", "signal_round_4",
                                                  "signal_round_final"};
  // Frames from the round call to its number's jingle.
  static constexpr int32_t kNumberJingleDelay = 22;
  // Jingle cues of music 0 on music player 0.
  static constexpr int32_t kCueRound = 0;
  static constexpr int32_t kCueFinal = 10;
  static constexpr int32_t kCueFight = 14;
  static constexpr int32_t kSoundFight = 10;
  static constexpr int32_t kElementLayer = 5;

  // With the overlay's two frame tasks; Reset runs at once.
  kxUiBattleRoundBegin(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                       int32_t drawPriority, uint32_t drawMask);
  ~kxUiBattleRoundBegin() override;

  void Ctrl() override;
  void Draw() override;
  // Shows the round call (nothing in practice mode).
  virtual void Reset();
  // Deletes both elements from the shared element list.
  virtual void Release();

  // 6 for the deciding round, else the judge's round index + 2.
  static int32_t GetRoundSignal();
  // Deletes `old` from the shared element list and makes the node of the
  // file there instead: stepping in real time, visible, from time 0,
  // playing. Null without the list (or when the allocation failed).
  static kxUiAnm* RecreateElement(kxUiAnm* old, const char* file, const char* node);
  // Deletes an element from the shared element list; null afterwards.
  static void DeleteElement(kxUiAnm*& element);

  int32_t GetState() const { return state_; }
  int32_t GetSignal() const { return signal_; }
  int32_t GetCountdown() const { return countdown_; }
  kxUiAnm* GetMainElement() const { return main_; }
  kxUiAnm* GetSecondElement() const { return second_; }

 private:
  void ShowCall();
  void ShowFight();

  kxUiAnm* main_ = nullptr;
  kxUiAnm* second_ = nullptr;
  int32_t state_ = kCalling;
  int32_t jingle_ = -1;
  int32_t countdown_ = -1;
  int32_t signal_ = kSignalRound1;
};
