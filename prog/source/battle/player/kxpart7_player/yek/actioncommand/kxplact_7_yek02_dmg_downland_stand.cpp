#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_7_yek02_dmg_downland_stand.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_YEK02_Dmg_DownLand_Stand, "kxPlAct_7_YEK02_Dmg_DownLand_Stand", kxPlAct_Dmg_DownLand);
kxPlAct_7_YEK02_Dmg_DownLand_Stand::kxPlAct_7_YEK02_Dmg_DownLand_Stand(kxPlayer* owner, kxPlayerActionManager* manager,
                                                                       const char* name, int32_t priority)
    : kxPlAct_Dmg_DownLand(owner, manager, name, priority), player(kxPppOf(owner)) {}

namespace {
constexpr int32_t kPppDownLying = 2;
}  // namespace

void kxPlAct_7_YEK02_Dmg_DownLand_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Dmg_DownLand::Begin(previousId, previous);
  companionDismissed = owner != nullptr && owner->GetDownKind() == kPppDownLying ? 1 : 0;
}

void kxPlAct_7_YEK02_Dmg_DownLand_Stand::DismissOnceLying() {
  if (player == nullptr || player->GetDownKind() != kPppDownLying || companionDismissed != 0) return;
  player->DismissCompanion(0);
  companionDismissed = 1;
}

bool kxPlAct_7_YEK02_Dmg_DownLand_Stand::Ctrl() {
  const bool answer = kxPlAct_Dmg_DownLand::Ctrl();
  DismissOnceLying();
  return answer;
}

void kxPlAct_7_YEK02_Dmg_DownLand_Stand::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Dmg_DownLand::End(nextId, next);
  DismissOnceLying();
}
