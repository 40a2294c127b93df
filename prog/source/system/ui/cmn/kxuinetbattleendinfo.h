#pragma once
// A small plate of the online battle end: a stretched key-help frame with
// one line of text that slides in from the left, holds, and slides out to
// the right. Kind 0 ("networkmode_479") holds for two seconds of UI time
// and then leaves by itself; kind 1 ("networkmode_107", the peer has
// decided) stays hidden until its owner makes it appear and holds until it
// is told to go.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxUiClump;
class kxUiFontApp;

class kxUiNetBattleEndInfo : public kxUiObjectBase {
 public:
  enum Phase : int32_t { kHidden = 0, kAppearing = 1, kHolding = 2, kDisappearing = 3, kFinished = 4 };
  static constexpr const char* kFrameNode = "cmn_button_window";
  static constexpr const char* kOwnResultText = "networkmode_479";
  static constexpr const char* kPeerDecidedText = "networkmode_107";
  // UI time units: the hold ends above this.
  static constexpr float kHoldTime = 6000.0f;
  static constexpr float kSlideInX = -100.0f;
  static constexpr float kFrameShift = 52.0f;

  kxUiNetBattleEndInfo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                       int32_t drawPriority, uint32_t drawMask);

  // Builds the frame and the text once, resets the motion and starts the
  // plate of a kind.
  void Show(int32_t kind);
  // The text, and the frame sized to its width.
  void SetText(const char* text);
  // Moves to a phase, running its entry action.
  void SetPhase(int32_t phase);

  void Ctrl() override;
  void Draw() override;

  int32_t GetPhase() const { return phase_; }
  float GetAlpha() const { return alpha_; }
  float GetHoldTimer() const { return timer_; }
  float GetSlideX() const { return slide_[0]; }
  float GetSlideOutX() const { return slideOutX_; }
  bool IsHolding() const { return hold_ != 0; }
  kxUiClump* GetFrame() const { return frame_; }
  kxUiFontApp* GetText() const { return text_; }

 private:
  void StepPhase();
  void ApplyDrawValues();

  int32_t phase_ = kHidden;
  int32_t hold_ = 0;
  float timer_ = 0.0f;
  float alpha_ = 0.0f;
  float base_[3] = {0.0f, 0.0f, 0.0f};
  float slide_[2] = {0.0f, 0.0f};
  float slideOutX_ = 0.0f;
  float frameShift_ = 0.0f;
  float leftCapX_ = 0.0f;
  kxUiClump* frame_ = nullptr;
  kxUiFontApp* text_ = nullptr;
};
