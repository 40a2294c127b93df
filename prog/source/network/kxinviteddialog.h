#pragma once
// The dialog that shows platform invitations. Only what the application
// shell needs of it is here: its creation, deletion and whether its
// confirmation window is showing. Online play fills in the dialog itself.

#include "std/zokxstlallocator.h"

class kxInvitedDialog : public zokxStlAllocator {
 public:
  kxInvitedDialog();
  ~kxInvitedDialog() override;
  // True while the confirmation window is open or the showing flag is set.
  virtual bool IsShowing() const { return state_ == 1 || showing_ != 0; }
  void SetShowing(int32_t showing) { showing_ = showing; }

 private:
  int32_t state_ = 0;
  int32_t showing_ = 0;
};
