#include "network/kxsystemdialog.h"

#include "file/zokxsysfile.h"

kxSystemDialog* kxSystemDialog::Get() {
  static kxSystemDialog dialog;
  return &dialog;
}

void kxSystemDialog::ShowFileError() { ++fileErrors_; }

void kxInstallSystemDialogHooks() {
  zokxSetSysFileErrorDialog([] { kxSystemDialog::Get()->ShowFileError(); });
}
