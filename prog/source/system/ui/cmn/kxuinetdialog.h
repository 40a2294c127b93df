#pragma once
// The network dialog of the front end: a message dialog that opens in wait
// mode (the window hidden, a quick transition) while something is under
// way and in normal mode with its window for a message the player closes.
// A close asked for while it is still opening waits until it stands open.

#include <cstdint>

#include "system/ui/cmn/kxuidialogapp.h"

class kxUiNetDialog : public kxUiDialogApp {
 public:
  static constexpr uint32_t kTaskMask = static_cast<uint32_t>(-0x2000c);

  kxUiNetDialog();

  // The common window, closed.
  void Create();
  // On: window hidden, 4 steps (at 30 frames a second); off: window shown,
  // 5 steps.
  void SetWaitMode(int32_t on);
  void Close();
  int32_t IsWaitMode() const { return waitMode_; }
  bool IsClosePending() const { return closePending_ != 0; }

 protected:
  void OnCtrl() override;

 private:
  int32_t waitMode_ = 0;
  int32_t closePending_ = 0;
};
