#pragma once
// The platform's system dialog: one instance per process, made on first use.
// On this platform its file-error operation shows nothing; it only counts
// the file errors that were reported to it.

#include <cstdint>

class kxSystemDialog {
 public:
  static kxSystemDialog* Get();

  // A device error on a file that asked for the dialog.
  void ShowFileError();
  int32_t GetFileErrorCount() const { return fileErrors_; }

 private:
  int32_t fileErrors_ = 0;
};

// Hands the dialog's file-error operation to the engine's file layer
// (the seek of a handle whose device error table flag is 1).
void kxInstallSystemDialogHooks();
