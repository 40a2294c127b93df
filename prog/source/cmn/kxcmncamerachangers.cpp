#include "cmn/kxcmncamerachangers.h"

#include "kxcmncameraoperator.h"

void kxCmnCameraChangerCopy::OnBegin() {
  if (from == nullptr || to == nullptr) return;
  to->SetParameters(from->GetCamera());
  // With the target's shaking on and its shake running, the source's shake
  // joins it in a free extra slot; otherwise it replaces the main one.
  to->TakeShake(from->mainShake);
}
