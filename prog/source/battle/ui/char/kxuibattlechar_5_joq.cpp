#include "battle/ui/char/kxuibattlechar_5_joq.h"

#include <algorithm>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxpart5_player/joq/kxplayer_5_joq.h"
#include "battle/player/kxplayercombo.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehhggauge.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

namespace {

using C = kxUiBattleChar;
constexpr const char* kF = kxUiBattleChar::kCharFile;
constexpr const char* kT = kxUiBattleChar::kCharTextFile;
constexpr const char* kClass = "kxUiBattleChar_5_JOQ";

// The bullets hang on the nodes numbered from 7 down and the chamber icons
// from 1 up; the nodes numbered 04 are not used.
const kxUiPartDesc kJoq[kxUiBattleChar_5_JOQ::kPartCount] = {
    C::RootRow(),
    C::Row(kF, "btl_gauge_CODE", "dmy_btl_gauge_CODE_1p", 0, 1, 1),
    C::Row(kT, "btl_gauge_CODE_reload", "dmy_btl_gauge_CODE_reload", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_bullet", "dmy_CODE_bullet07", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_bullet", "dmy_CODE_bullet06", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_bullet", "dmy_CODE_bullet05", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_bullet", "dmy_CODE_bullet03", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_bullet", "dmy_CODE_bullet02", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_bullet", "dmy_CODE_bullet01", 1, 1, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon01", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon02", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon03", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon05", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon06", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_icon", "dmy_CODE_icon07", 1, 0, 1),
    C::Row(kF, "btl_gauge_CODE_hhg_down", "dmy_btl_gauge_CODE_reload", 1, 0, 1),
};

// The combo count of the other side's fighter; -1 without one.
int32_t EnemyCombo(int32_t side) {
  const kxPlayer* enemy = kxUiBattleObject::GetSidePlayer(kxOtherSide(side));
  if (enemy == nullptr) return -1;
  const kxPlayerCombo* combo = enemy->GetCombo();
  return combo != nullptr ? combo->GetCount() : 0;
}

}  // namespace

kxUiBattleChar_5_JOQ::kxUiBattleChar_5_JOQ() : kxUiBattleCharTable(kClass, kJoq, kPartCount) {}

void kxUiBattleChar_5_JOQ::UpdateMeter(kxPlayer& player, int32_t force) {
  const auto* fighter = IsKindOf<kxPlayer_5_JOQ>(&player);
  if (fighter == nullptr) return;
  const bool frozen = IsSideFrozen(side_);
  const int32_t loaded = fighter->GetMagazine();
  const int32_t reload = fighter->reloadCounter;
  // A falling reload counter rewrites the row too.
  if (force != 0 || loaded != lastLoaded_ || reload < lastReload_) {
    ShowSlotRow(kFirstBullet, kBullets, loaded);
    lastLoaded_ = loaded;
  }
  // While reloading, the last loaded bullet (the reload text without one)
  // loops from frame 3.
  if (reload > 0 && loaded >= 0 && loaded <= kBullets) {
    if (kxUiAnm* bullet = GetAnm(loaded + 2)) {
      if (frozen) {
        bullet->Hold();
      } else if (bullet->IsFinished() != 0) {
        bullet->SetTime(kReloadLoopFrame * kUnitsPerFrame);
        bullet->SetLoopRange(kReloadLoopFrame * kUnitsPerFrame, bullet->GetEndTime());
        bullet->Play();
      }
    }
  }
  lastReload_ = reload;
  if (TakeChange(lastChambers_, fighter->CountIdleYovs(), force))
    for (int32_t i = 0; i < kBullets; ++i)
      ShowFrame(GetAnm(kFirstChamber + i), fighter->GetYovState(i) == kxPlayer_5_JOQ::kYovIdle ? i : i + kBullets);
  RunMoveAnm(GetAnm(kReload), fighter->IsReloadAction(), frozen);
  // The notice of a combo ends with the combo.
  if (loaded == 4 && EnemyCombo(side_) < 1) comboNotice_ = 0;
}

void kxUiBattleChar_5_JOQ::NotifyGuard(int32_t side) {
  kxUiBattleHud* hud = kxUiBattleManager::GetSideHud(side);
  kxUiBattleChar* found = hud != nullptr ? hud->GetFighterMeter() : nullptr;
  auto* meter =
      found != nullptr && found->GetMeterClass() == kClass ? static_cast<kxUiBattleChar_5_JOQ*>(found) : nullptr;
  const kxPlayer* player = GetSidePlayer(side);
  if (meter != nullptr && player != nullptr) {
    const kxHealthManager* health = player->GetHealthManager();
    if (health == nullptr || !health->IsConditionActive(kGuardSealCondition)) {
      if (kxUiAnm* down = meter->GetAnm(kGuardDown)) {
        if (meter->IsSideFrozen(side)) {
          down->Hold();
        } else if (down->IsAtEnd() != 0 || down->IsFinished() != 0) {
          down->SetTime(0);
          down->Play();
        }
      }
    }
  }
  kxUiBattleHhgGauge* gauge = hud != nullptr ? hud->GetHhgGauge() : nullptr;
  if (gauge == nullptr) return;
  const int32_t combo = EnemyCombo(side);
  const int32_t announced = meter != nullptr ? meter->comboNotice_ : 0;
  if ((combo >= 1 && announced == 0) ||
      (combo == 0 && kxBattleDirectionManager::IsDirectionKind(kComboDirectionKind, -1))) {
    if (meter != nullptr) meter->comboNotice_ = 1;
    PlaySound(kComboSound);
    gauge->StartSlot(kFirstGuardSlot);
    return;
  }
  if ((gauge->GetActiveMask() & (1u << kLaterGuardSlot)) != 0) return;
  gauge->StartSlot(kLaterGuardSlot);
}
