#include "mode/kxcustomcardparam.h"

#include <cstdio>
#include <cstring>

#include "database/kxplayerparam.h"
#include "ui/kxmessagetext.h"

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

const kxCustomCardParam::Item* kxCustomCardParam::FindCostumeItem(const char* code, int32_t variant) const {
  if (code == nullptr) return nullptr;
  for (const Item* item : GetCharacterItems(code, 0))
    if (item->kind == kCostume && GetItemVariant(*item) == variant) return item;
  return nullptr;
}

void kxCustomCardParam::GetItemDisplayName(zokxString* out, const Item& item, int32_t combine) {
  if (out == nullptr) return;
  const char* name = kxGetTextByHash(item.nameHash);
  if (combine == 0) {
    *out = name;
    return;
  }
  const char* strings[2] = {GetCharaNameText(item.code.c_str()), name};
  kxTextReplaceStrings(*out, kxGetText("medal_name_combine"), strings, 2);
}

void kxCustomCardParam::GetTauntLineId(zokxString* out, const char* code, int32_t line) {
  char id[64];
  std::snprintf(id, sizeof id, "%s_provoke_%02d", code != nullptr ? code : "", line);
  if (out != nullptr) *out = id;
}

void kxCustomCardParam::GetVictoryLineId(zokxString* out, const char* code, int32_t line) {
  char id[64];
  std::snprintf(id, sizeof id, "%s_btlwin_%02d", code != nullptr ? code : "", line);
  if (out != nullptr) *out = id;
}

void kxCustomCardParam::GetKindName(zokxString* out, const char* code, int32_t kind, int32_t variant) const {
  if (out == nullptr) return;
  out->clear();
  for (const Item* item : GetCharacterItems(code, 0))
    if (item->kind == kind && GetItemVariant(*item) == variant) {
      GetItemDisplayName(out, *item, 1);
      return;
    }
}

void kxCustomCardParam::GetTauntMotionName(zokxString* out, const char* code, int32_t variant) const {
  GetKindName(out, code, kTauntMotion, variant);
}

void kxCustomCardParam::GetVictoryPoseName(zokxString* out, const char* code, int32_t variant) const {
  GetKindName(out, code, kVictoryPose, variant);
}

int32_t kxCustomCardParam::GetVictoryLineSplit(int32_t charaId) const {
  if (charaId != 109) return 0;
  for (const Item* item : GetCharacterItems(GetCharaCode(charaId), 0))
    if (item->kind == kVictoryLines) return item->lastLine + 1;
  return 0;
}
