// The custom card items: any payload loads the items that lie inside it,
// and every lookup answers from them or nothing.
#include <cstddef>
#include <cstdint>

#include "mode/customcard/kxcustomcardparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  kxCustomCardParam* table = kxCustomCardParam::Create();
  table->LoadPayload(data, size);
  for (int32_t i = -1; i <= table->GetItemCount(); ++i) {
    (void)table->FindByIndex(i);
    (void)table->FindById(table->GetIdByIndex(i));
    (void)table->FindByNameHash(table->GetNameHashByIndex(i));
  }
  (void)table->GetItemsInFileOrder();
  (void)table->GetItemsOfChara("qel", true);
  (void)table->GetWinPoseLines("qel", 0);
  (void)table->GetTauntLines("qel", 0);
  (void)table->GetWordWinLines("qel", false);
  kxCustomCardParam::Destroy();
  return 0;
}
