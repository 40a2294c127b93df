#pragma once
// The common base of the game's menu screens: an open/close state machine
// over the UI screen base (1 open requested, 2 opening, 3 open, 4 closing,
// 5 closed, each with its own handler), a result code its owner reads once
// the screen is closed, an input-enabled flag the open screen reads before
// it takes input, and a cancelled flag set when the screen was left with
// the cancel button.
//
// Ctrl runs the current state's handler, then the elements and child
// screens; exactly one handler runs per step. An open request enters
// state 2 (opening), a close request state 4; subclasses that play an
// opening of their own enter state 1 instead.

#include <cstdint>

#include "system/ui/kxuiobjectbase.h"

class kxUiTransition;

class kxUiCmnBase : public kxUiObjectBase {
 public:
  enum CmnState : int32_t {
    kCmnIdle = 0,
    kCmnOpenStart = 1,
    kCmnOpening = 2,
    kCmnOpen = 3,
    kCmnClosing = 4,
    kCmnClosed = 5,
  };
  // The menu sounds of the default open handler.
  static constexpr int32_t kSoundDecide = 1;
  static constexpr int32_t kSoundCancel = 2;

  // No frame tasks: driven by an owner.
  kxUiCmnBase() = default;
  kxUiCmnBase(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName, int32_t drawPriority,
              uint32_t drawMask)
      : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}
  ~kxUiCmnBase() override = default;

  // UpdateState, then the elements and the child screens.
  void Ctrl() override;
  // State 0, then result 0 and input off through the virtual setters (so
  // overrides apply), cancelled 0 and done 0.
  void ResetState() override;

  bool IsCancelled() const { return cancelled_ != 0; }
  // Set by a screen when its opening has ended or when it starts leaving
  // (each screen says which); its owner reads it.
  virtual int32_t GetDoneFlag() const { return done_; }
  virtual void SetInputEnabled(int32_t on) { inputEnabled_ = on; }
  bool IsInputEnabled() const { return inputEnabled_ != 0; }
  // Keeps this frame's menu presses for a later frame (kxPadInput::HoldPresses):
  // all of them for a screen that enters (it takes them once open); while a
  // screen leaves or the next one loads, all but decide and cancel, which
  // would choose on a screen not yet seen (a player pressing through the
  // title would choose the mode select's first entry).
  static void HoldMenuPresses();
  static void HoldMenuMoves();
  virtual void SetResult(int32_t result) { result_ = result; }
  int32_t GetResult() const { return result_; }

  // Runs the handler of the current state; state 0 or an unknown value
  // runs none.
  virtual void UpdateState();

  // The screen's key-help bar and window, or null (the default): the four
  // functions below do nothing while they are null.
  virtual kxUiTransition* GetKeyHelpTransition() const { return nullptr; }
  virtual kxUiTransition* GetWindowTransition() const { return nullptr; }

 protected:
  // Default handlers: state 2; input on and state 3; decide and cancel
  // presses (below); state 5; nothing.
  virtual void OnOpenStart() { SetState(kCmnOpening); }
  virtual void OnOpening();
  // With input enabled: a decide press plays the decide sound and leaves
  // the state alone; otherwise a cancel press plays the cancel sound, sets
  // the cancelled flag and result 0 and starts closing.
  virtual void OnOpen();
  virtual void OnClosed() { SetState(kCmnClosed); }
  virtual void WhileClosed() {}
  void SetState(int32_t next) { state = next; }
  void SetCancelled(int32_t on) { cancelled_ = on; }
  void SetDoneFlag(int32_t on) { done_ = on; }

 private:
  int32_t result_ = 0;
  int32_t inputEnabled_ = 0;
  int32_t cancelled_ = 0;
  int32_t done_ = 0;
};

// The bar's or window's transition opens unless it is opening or open
// already, or closes unless it is closing or closed; a null bar or window
// is ignored. The screen must not be null.
void OpenKeyHelp(kxUiCmnBase* screen);
void CloseKeyHelp(kxUiCmnBase* screen);
void OpenWindow(kxUiCmnBase* screen);
void CloseWindow(kxUiCmnBase* screen);
