#include "battle/ui/player/kxuibattlestatusicon.h"

#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/kxuibattlemanager.h"
#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

void kxUiBattleStatusIcon::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  static constexpr const char* kNodes[kSlotCount] = {"dmy_status_icon_01", "dmy_status_icon_02", "dmy_status_icon_03",
                                                     "dmy_status_icon_04"};
  using D = kxUiPartDesc;
  kxUiPartDesc table[kPartCount];
  for (int32_t i = 0; i < kSlotCount; ++i) {
    table[kFirstIcon + i] = {kCommonTextFile, "btl_status_icon", kNodes[i], D::kAnm, D::kDefaultParent, 0, 1, 0,
                             D::kKeepTime};
    table[kFirstIcon2 + i] = {kFile170, "btl_status_icon2", kNodes[i], D::kAnm, D::kDefaultParent, 0, 1,
                              0,        D::kKeepTime};
  }
  CreateParts(table, kPartCount, parent, 0, nullptr);
  UpdateAll(1);
}

bool kxUiBattleStatusIcon::IsKindActive(const kxPlayer& player, int32_t kind) {
  const kxHealthManager* h = player.GetHealthManager();
  if (h == nullptr) return false;
  // The style, GHA and kind-10 seals are not shown on a closed gauge.
  if ((kind == 3 || kind == 5 || kind == 10) && player.IsGaugeClosed() != 0) return false;
  switch (kind) {
    case 0: return h->IsConditionActive(6);
    case 1: return h->IsConditionActive(7);
    case 2: return h->IsConditionActive(8);
    case 3: return h->IsStyleSealed();
    case 4: return h->IsConditionActive(28) || h->IsConditionActive(48);
    case 5: return h->IsHhaSealedCore() && h->IsGhhaSealedCore();
    case 6: return h->IsConditionActive(12);
    case 7: return h->IsAgingAtLeast1();
    case 8: return h->IsAgingAtLeast2();
    case 9: return h->IsAgingAtLeast3OrIronDeficiency();
    case 10: return h->IsConditionActive(55);
    case 11: return h->IsConditionActive(75);
    default: return false;
  }
}

void kxUiBattleStatusIcon::UpdateAll(int32_t force) {
  kxUiBattleObject::UpdateAll(force);
  const kxPlayer* player = GetSidePlayer(side_);
  if (player == nullptr || player->GetEnemy() == nullptr) return;
  bool active[kKindCount];
  for (int32_t kind = 0; kind < kKindCount; ++kind) active[kind] = IsKindActive(*player, kind);

  // The kinds still active keep their order; the others move up behind
  // them in kind order.
  int32_t next[kSlotCount] = {-1, -1, -1, -1};
  bool placed[kKindCount] = {};
  int32_t used = 0;
  for (int32_t kind : slots_) {
    if (kind < 0 || kind >= kKindCount || !active[kind] || placed[kind]) continue;
    next[used++] = kind;
    placed[kind] = true;
  }
  for (int32_t kind = 0; kind < kKindCount && used < kSlotCount; ++kind) {
    if (!active[kind] || placed[kind]) continue;
    next[used++] = kind;
    placed[kind] = true;
  }
  for (int32_t i = 0; i < kSlotCount; ++i) {
    slots_[i] = next[i];
    kxUiAnm* icon = IsKindOf<kxUiAnm>(GetPart(kFirstIcon + i));
    kxUiAnm* icon2 = IsKindOf<kxUiAnm>(GetPart(kFirstIcon2 + i));
    const int32_t kind = next[i];
    if (icon != nullptr) {
      icon->SetVisible(kind >= 0 && kind != kIcon2Kind ? 1 : 0);
      if (kind >= 0 && kind != kIcon2Kind) icon->SetTime(kind * kUnitsPerFrame);
    }
    if (icon2 != nullptr) {
      icon2->SetVisible(kind == kIcon2Kind ? 1 : 0);
      if (kind == kIcon2Kind) icon2->SetTime(0);
    }
  }
}
