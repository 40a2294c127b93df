#include "battle/player/kxpart1_player/qev/actioncommand/kxplact_1_qev_dmg_dead_blown.h"

#include "battle/player/kxpart1_player/qev/kxplayer_1_qev.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_1_QEV_Dmg_Dead_Blown, "kxPlAct_1_QEV_Dmg_Dead_Blown", kxPlAct_Dmg_Dead_Blown);

namespace {

constexpr int32_t kQevRivalCharaId = 5;
constexpr int32_t kQevSpecialKoBit = 2;
// Start and loop animations of each pose.
constexpr int32_t kQevReviveBlown = 603, kQevReviveBlownLoop = 642;
constexpr int32_t kQevSpecial02 = 466, kQevSpecial03 = 469;
constexpr int32_t kQevDeadBlownSp = 621, kQevDeadBlownSpLoop = 643;
constexpr int32_t kQevDeadBlown = 597, kQevDeadBlownLoop = 641;

}  // namespace

kxPlAct_1_QEV_Dmg_Dead_Blown::kxPlAct_1_QEV_Dmg_Dead_Blown(kxPlayer* owner, kxPlayerActionManager* manager,
                                                           const char* name, int32_t priority)
    : kxPlAct_Dmg_Dead_Blown(owner, manager, name, priority) {}

void kxPlAct_1_QEV_Dmg_Dead_Blown::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  const kxPlayer* opponent = owner != nullptr ? owner->GetEnemy() : nullptr;
  if (opponent == nullptr || opponent->GetCharaId() != kQevRivalCharaId) {
    kxPlAct_Dmg_Dead_Blown::Begin(previousId, previous);
    return;
  }
  kxPlAct_Damage::Begin(previousId, previous);
  if (kxPlayer_1_QEV* qev = IsKindOf<kxPlayer_1_QEV>(owner)) qev->SilenceVoice();
  owner->OnDeathStep();
  if (owner->IsDying() && owner->HasAnm(kQevReviveBlown)) {
    work0 = kQevReviveBlown;
    work1 = kQevReviveBlownLoop;
  } else if (owner->HasKoKind(kQevSpecialKoBit)) {
    work0 = kQevSpecial02;
    work1 = kQevSpecial03;
  } else if (IsSpecialFinish() && owner->HasAnm(kQevDeadBlownSp)) {
    work0 = kQevDeadBlownSp;
    work1 = kQevDeadBlownSpLoop;
  } else {
    work0 = kQevDeadBlown;
    work1 = kQevDeadBlownLoop;
  }
  StartBlown(previousId);
}
