#pragma once
// The online selection's two-digit countdown ("timecount" digits of the
// battle select's common file) and the frame-count timeout of the waits
// for the peer.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxCountdownTimer;
class kxUiAnm;

class kxUiNetBattleTimer : public kxUiObjectBase {
 public:
  static constexpr const char* kFile = "data/ui/btlsel/btlsel_cmn.tgbin";
  static constexpr const char* kDigitNode = "timecount";
  static constexpr int32_t kMaxSeconds = 99;
  static constexpr int32_t kTickSound = 69;

  kxUiNetBattleTimer(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                     int32_t drawPriority, uint32_t drawMask);
  ~kxUiNetBattleTimer() override;

  // Makes the two digits (when missing) and a new countdown.
  virtual void Build();
  // The countdown's duration, at most 99 seconds.
  void SetSeconds(int32_t seconds);
  void Start();
  void Pause();
  bool IsFinished() const;
  // The remaining whole seconds, rounded up.
  int32_t GetRemainingSeconds() const;
  // Binds the units and the tens digit to two nodes of the parent.
  void AttachDigits(kxUiObject* parent, const char* unitsNode, const char* tensNode, const char* binding, int32_t flag);
  // The digits' depth (offset z).
  void SetDepth(float z);
  // The countdown, the digits (sound 69 louder as the time runs out) and
  // the elements.
  void Ctrl() override;

  kxUiAnm* GetDigit(int32_t index) const { return index >= 0 && index < 2 ? digits_[index] : nullptr; }
  int32_t GetShownSeconds() const { return shown_; }
  void SetTickSound(int32_t on) { tickSound_ = on; }

 private:
  kxCountdownTimer* timer_ = nullptr;
  kxUiAnm* digits_[2] = {};  // units, tens
  int32_t shown_ = 0;
  int32_t tickSound_ = 1;
};

// Counts one frame on *counter; true once it has reached 40 seconds of
// display frames (the whole part of 40 x the display frame rate, taken at
// the first call: 2,397 at 59.94 frames a second). A counter at the limit
// stays there.
bool kxNetWaitTimeout(int32_t* counter);
