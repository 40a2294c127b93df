#pragma once
// The sequencer of a support character: plays one of its three step lists
// (normal, reversal, end) on the body, one step at a time, placed beside
// its owner on entry, and ends or pauses it when the battle's presentation
// interrupts.

#include <cstdint>
#include <vector>

#include "math/zokxvector.h"

class kxPlayer;
class kxSupportAction;
class kxSupportChara;

class kxSupportActionCtrl {
 public:
  kxSupportActionCtrl(kxSupportChara* owner, kxPlayer* body) : owner_(owner), body_(body) {}
  virtual ~kxSupportActionCtrl();
  kxSupportActionCtrl(const kxSupportActionCtrl&) = delete;
  kxSupportActionCtrl& operator=(const kxSupportActionCtrl&) = delete;

  // Builds the three lists from the body's parameter row and animations;
  // nothing without a row. Every step is made here and nowhere else.
  void BuildLists();
  // One acting frame (odd duel frames at 60 frames per second).
  void Ctrl();
  // True when it ended or paused the support this frame.
  bool CheckInterrupt();
  void SetStep(int32_t index);
  void EnterNormal();
  void EnterReversal();
  void EnterEnd();
  void End();
  void StopEffects();
  void PauseEffects();
  void ResumeEffects();
  bool IsRunning() const { return current_ != -1; }

  int32_t GetCurrentIndex() const { return current_; }
  int32_t GetStepCount() const { return stepCount_; }
  int32_t GetFrameCount() const { return frameCount_; }
  bool IsPaused() const { return paused_ != 0; }
  // The step now playing; null off the field or past the list's end.
  kxSupportAction* GetCurrentStep() const;
  const std::vector<kxSupportAction*>& GetNormalList() const { return normal_; }
  const std::vector<kxSupportAction*>& GetReversalList() const { return reversal_; }
  const std::vector<kxSupportAction*>& GetEndList() const { return end_; }
  const zokxVector3& GetNormalOffset() const { return normalOffset_; }
  const zokxVector3& GetReversalOffset() const { return reversalOffset_; }

 private:
  void Enter(const std::vector<kxSupportAction*>& list, const zokxVector3& offset);
  void Place(const zokxVector3& offset);
  void RefundEnd();
  void ShowOnFieldMark(bool shown) const;
  void ClearLists();

  kxSupportChara* owner_;
  kxPlayer* body_;
  zokxVector3 normalOffset_{0.0f, 0.0f, 0.0f};
  zokxVector3 reversalOffset_{0.0f, 0.0f, 0.0f};
  std::vector<kxSupportAction*> currentList_;
  std::vector<kxSupportAction*> normal_;
  std::vector<kxSupportAction*> reversal_;
  std::vector<kxSupportAction*> end_;
  int32_t current_ = -1;
  int32_t stepCount_ = 0;
  int32_t frameCount_ = 0;
  int32_t paused_ = 0;
  bool listening_ = false;
};
