#include "mode/kxcustomcardparam.h"

#include <cstring>

namespace {

kxCustomCardParam* g_customCardParam = nullptr;

}  // namespace

kxCustomCardParam* kxCustomCardParam::Get() { return g_customCardParam; }

void kxCustomCardParam::Set(kxCustomCardParam* table) { g_customCardParam = table; }

zokxVector<const kxCustomCardParam::Item*> kxCustomCardParam::GetCharacterItems(const char* code,
                                                                                int32_t /*pairing*/) const {
  zokxVector<const Item*> out;
  if (code == nullptr) return out;
  for (const Item& item : items_)
    if (item.kind != 0 && std::strcmp(item.code.c_str(), code) == 0) out.push_back(&item);
  return out;
}

int32_t kxCustomCardParam::GetItemVariant(const Item& item) {
  if (item.kind < 1 || item.kind > 5 || item.variant.empty()) return -1;
  return item.variant[0] - 'A';
}
