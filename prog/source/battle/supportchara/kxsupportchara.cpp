#include "battle/supportchara/kxsupportchara.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlesupportgauge.h"
#include "cmn/kxgame.h"

void kxSupportChara::Init(int32_t side) {
  side_ = side;
  RefillStocks();
}

void kxSupportChara::RefillStocks() {
  bombStock_ = bombStockMax_ = reversalStock_ = reversalStockMax_ = 0;
  if (const kxSupportCharaParamRow* row =
          fighter_ != nullptr ? GetSupportCharaParamRow(fighter_->GetCharaId()) : nullptr) {
    // Files older than the reversal stock store -1 for it: none.
    bombStock_ = bombStockMax_ = row->bombStock > 0 ? row->bombStock : 0;
    reversalStock_ = reversalStockMax_ = row->reversalStock > 0 ? row->reversalStock : 0;
  }
  if (kxUiBattleSupportGauge* gauge = kxUiBattleManager::GetSideSupportGauge(side_))
    gauge->SetStocks(bombStock_, reversalStock_);
}

int32_t kxSupportChara::GetCharaId() const { return fighter_ != nullptr ? fighter_->GetCharaId() : 0; }

const char* kxSupportChara::GetCharaCode() const { return fighter_ != nullptr ? fighter_->GetCharaCode() : nullptr; }

float kxSupportChara::GetPenaltyRatioForSide(int32_t side) {
  const kxSupportChara* support = GetForSide(side);
  return support != nullptr ? support->GetPenaltyRatio() : 0.0f;
}

int32_t kxSupportChara::GetPenaltyTypeForSide(int32_t side) {
  const kxSupportChara* support = GetForSide(side);
  return support != nullptr ? support->GetPenaltyType() : 0;
}

void kxSupportChara::Release() {
  kxCharacterFactory::Destroy(fighter_);
  fighter_ = nullptr;
}

kxSupportChara* kxSupportChara::GetForSide(int32_t side) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && (side == 0 || side == 1) ? duel->GetSupport(side) : nullptr;
}

bool kxSupportChara::CanCallNow(int32_t side) {
  // The stock and duel conditions of a call belong to the support
  // character's calls, which are not built yet; a side's support character
  // counts as callable while it is off the stage and no re-call penalty
  // runs.
  const kxSupportChara* support = GetForSide(side);
  return support != nullptr && !support->IsActive() && support->GetPenaltyRatio() >= 1.0f;
}

bool kxSupportChara::IsActing() const {
  constexpr int32_t kActSupportAppeal = 159;
  constexpr int32_t kActSupportLeave = 160;
  if (fighter_ == nullptr || !IsActive()) return false;
  const int32_t id = fighter_->GetActionManager().GetCurrentId();
  return id != kActSupportAppeal && id != kActSupportLeave;
}

zokxVector3 kxSupportChara::GetPosition() const {
  return fighter_ != nullptr ? fighter_->GetPositionRef() : zokxVector3(0.0f, 0.0f, 0.0f);
}

kxSupportCharaCpuRates kxSupportChara::GetCpuRates() const {
  return kxSupportCharaCpuRates(fighter_ != nullptr ? GetSupportCharaParamRow(fighter_->GetCharaId()) : nullptr);
}

int32_t kxSupportCharaCanCall(int32_t side) { return kxSupportChara::CanCallNow(side) ? 1 : 0; }

int32_t kxSupportCharaCall(int32_t side) {
  // The call itself (the entry on the stage, the stock it uses) belongs to
  // the support character's calls, which are not built yet: nothing is
  // called.
  (void)side;
  return 0;
}

void kxSupportChara::SetDisplay(int32_t on) {
  if (fighter_ != nullptr) fighter_->SetModelInt(on != 0 ? 1 : 0, 0);
}

void kxSupportCharaStartFollowUp(int32_t side) {
  // The follow-up after the caller's attack belongs to the support
  // character's calls as well; without a call there is nothing to follow.
  (void)side;
}
