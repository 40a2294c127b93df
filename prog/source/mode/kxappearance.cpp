#include "mode/kxappearance.h"

#include "database/kxplayerparam.h"
#include "kxrandom.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "std/zokxvector.h"

namespace {

bool AppearanceItemOffered(const kxCustomCardItem& item, int32_t kind) {
  return item.kind == kind && IsContentAvailable(item.info) &&
         (item.info.contentCode < kxAppearance::kReservedKindFirst ||
          item.info.contentCode > kxAppearance::kReservedKindLast);
}

int32_t PickAppearanceCandidate(const zokxVector<int32_t>& candidates) {
  return candidates[kxRandomInt(static_cast<uint32_t>(candidates.size() - 1))];
}

}  // namespace

void kxAppearance::Vary(const kxAppearanceTriple& reference, kxAppearanceTriple* target, bool keep) {
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  if (table == nullptr || target == nullptr) return;
  const char* code = GetCharaCode(target->charaId);
  const std::vector<const kxCustomCardItem*> items = table->GetItemsOfChara(code != nullptr ? code : "", true);
  zokxVector<int32_t> costumes{0};
  zokxVector<int32_t> colours{0, 1};
  int32_t a = target->a;
  int32_t b = target->b;
  if (!keep) {
    for (const kxCustomCardItem* item : items)
      if (AppearanceItemOffered(*item, kCustomCardCostume)) costumes.push_back(item->GetNumber() + 1);
    a = PickAppearanceCandidate(costumes);
  }
  if (a == 0)
    for (const kxCustomCardItem* item : items)
      if (AppearanceItemOffered(*item, kCustomCardColour)) colours.push_back(item->GetNumber() + 2);
  if (target->charaId == reference.charaId && a == reference.a) {
    for (auto it = colours.begin(); it != colours.end(); ++it) {
      if (*it == reference.b) {
        colours.erase(it);
        break;
      }
    }
    if (keep && b == reference.b) b = PickAppearanceCandidate(colours);
  }
  if (!keep) b = PickAppearanceCandidate(colours);
  target->a = a;
  target->b = b;
}
