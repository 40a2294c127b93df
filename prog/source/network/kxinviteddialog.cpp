#include "network/kxinviteddialog.h"

#include "memory/zokxmemory.h"

kxInvitedDialog::kxInvitedDialog() : zokxStlAllocator(CurrentHeapId()) {}
kxInvitedDialog::~kxInvitedDialog() = default;
