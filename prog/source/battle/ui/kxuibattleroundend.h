#pragma once
// How a round or the match ended: one signal ("signal_ko", "signal_finish"
// over its background, "signal_timeover", "signal_perfect", "signal_draw",
// "signal_retire") with its sound and jingle. The round-end and battle-end
// scenes show a signal and wait until the overlay is done again (the
// signal's animation reached its end, or Hide). Its elements live in the
// game's shared battle element list.

#include <cstdint>

#include "ui/kxuitaskbase.h"

class kxUiAnm;

class kxUiBattleRoundEnd : public kxUiTaskBase {
 public:
  enum Signal : int32_t {
    kKo = 0,
    kKo2 = 1,
    kFinish = 2,
    kTimeOver = 3,
    kPerfect = 4,
    kDraw = 5,
    kRetire = 6,
    kFinishBackground = 7,
  };
  static constexpr const char* kSignalNames[8] = {"signal_ko",      "signal_ko",   "signal_finish", "signal_timeover",
                                                  "signal_perfect", "signal_draw", "signal_retire", "signal_finish_bg"};
  static constexpr int32_t kElementLayer = 5;
  // The signal is drawn this much nearer than its layout.
  static constexpr float kSignalDepth = -30.0f;

  kxUiBattleRoundEnd(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                     int32_t drawPriority, uint32_t drawMask);
  ~kxUiBattleRoundEnd() override;

  void Ctrl() override;
  void Draw() override;
  virtual void Reset() {}
  // Deletes both elements from the shared element list.
  virtual void Release();

  // Shows a signal (an index outside 0-6 shows nothing and plays nothing).
  void ShowSignal(int32_t index);
  // Holds and hides both elements; done.
  void Hide();
  bool IsDone() const { return done_ != 0; }

  kxUiAnm* GetSignalElement() const { return signal_; }
  kxUiAnm* GetBackgroundElement() const { return background_; }

 private:
  kxUiAnm* signal_ = nullptr;
  kxUiAnm* background_ = nullptr;
  int32_t done_ = 1;
};
