#pragma once
// The platform's system dialog: one modal box per process (Get) with a text
// and either Yes/No or OK, which takes the pads for itself while open (the
// input owner becomes the framework's) and tells the caller the choice. The
// framework's task "SystemDialog" runs its Update once a frame. It also
// counts the file errors the engine's file layer reports to it (it shows
// nothing for them on this platform).

#include <cstdint>

#include "kxpadinput.h"

class kxUiSelectWindow;

class kxSystemDialog {
 public:
  enum Kind : int32_t { kYesNo = 0, kOk = 1 };
  enum State : int32_t { kIdle = 0, kOpen = 1, kClosing = 2 };
  // 0 while open, then the choice made.
  enum Result : int32_t { kNoResult = 0, kFirstChoice = 1, kSecondChoice = 2 };
  static constexpr int32_t kInputOwner = 2;
  static constexpr uint32_t kNoSavedOwner = 0xFFFF;
  static constexpr float kDepth = -300.0f;

  static kxSystemDialog* Get();

  kxSystemDialog();
  virtual ~kxSystemDialog();
  kxSystemDialog(const kxSystemDialog&) = delete;
  kxSystemDialog& operator=(const kxSystemDialog&) = delete;

  // Opens the box with the display-ready text; a default choice other than
  // 1 counts as 0. Returns 1 and changes nothing while a box is open or
  // closing, else 0.
  virtual int32_t Open(int32_t kind, int32_t defaultChoice, const char* text);
  virtual bool IsOpen() const { return state_ == kOpen; }
  virtual bool IsIdle() const { return state_ == kIdle || state_ == kClosing; }
  virtual int32_t GetResult() const { return result_; }
  virtual void Update();
  // The game's end: the box goes, answered or not, while the screens'
  // tasks it belongs to are still there (this object outlives them).
  void Release();

  int32_t GetState() const { return state_; }
  kxUiSelectWindow* GetWindow() const { return window_; }
  kxPadInput& GetPadInput() { return pad_; }

  // A device error on a file that asked for the dialog.
  void ShowFileError();
  int32_t GetFileErrorCount() const { return fileErrors_; }

 private:
  int32_t state_ = kIdle;
  int32_t result_ = kNoResult;
  kxUiSelectWindow* window_ = nullptr;
  kxPadInput pad_;
  uint32_t savedOwner_ = kNoSavedOwner;
  int32_t fileErrors_ = 0;
};

// Hands the dialog's file-error operation to the engine's file layer (the
// seek of a handle whose device error table flag is 1) and its Update to the
// framework's "SystemDialog" task.
void kxInstallSystemDialogHooks();
