#pragma once
// The dialog that shows platform invitations. Only what the application
// shell needs of it is here: its creation, deletion and whether its
// confirmation window is showing. Online play fills in the dialog itself.

#include "network/kxinvitedparam.h"
#include "std/zokxstlallocator.h"

// While it exists it is the invitation request's handler.
class kxInvitedDialog : public zokxStlAllocator, public kxInvitedHandler {
 public:
  kxInvitedDialog();
  ~kxInvitedDialog() override;
  // A request that arrives once invitations can be acted on stays marked
  // pending: the title and the mode select take it from there.
  void OnInvited(uint64_t lobbyId) override;
  // True while the confirmation window is open or the showing flag is set.
  virtual bool IsShowing() const { return state_ == 1 || showing_ != 0; }
  void SetShowing(int32_t showing) { showing_ = showing; }

 private:
  int32_t state_ = 0;
  int32_t showing_ = 0;
};
