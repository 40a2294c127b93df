#include "network/kxinviteddialog.h"

#include "kxframework.h"
#include "memory/zokxmemory.h"

kxInvitedDialog::kxInvitedDialog() : zokxStlAllocator(CurrentHeapId()) {
  if (kxInvitedParam* invited = kxFramework::Get().invitedParam) invited->SetHandler(this);
}

kxInvitedDialog::~kxInvitedDialog() {
  kxInvitedParam* invited = kxFramework::Get().invitedParam;
  if (invited != nullptr && invited->GetHandler() == this) invited->SetHandler(nullptr);
}

void kxInvitedDialog::OnInvited(uint64_t lobbyId) {
  if (kxInvitedParam* invited = kxFramework::Get().invitedParam) {
    if (lobbyId != 0) invited->SetPending(1);
  }
}
