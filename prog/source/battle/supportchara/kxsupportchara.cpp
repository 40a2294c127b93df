#include "battle/supportchara/kxsupportchara.h"

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacterfactory.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_attack.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_gaugeguard.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_guard.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlesituation.h"
#include "battle/ui/player/kxuibattlesupportgauge.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"

namespace {

constexpr int32_t kSupportActJustGuard = 136;
constexpr int32_t kSupportActAppealId = 159;
constexpr int32_t kSupportActLeaveId = 160;
// The owner's control flags that refuse a call.
constexpr uint32_t kSupportRefusingFlags = 0x01u | 0x04u | 0x08u | 0x20u;
// The side counters of support calls.
constexpr int32_t kSupportCallCounterA = 14;
constexpr int32_t kSupportCallCounterB = 15;

kxUiBattleSupportGauge* SupportGaugeOf(int32_t side) { return kxUiBattleManager::GetSideSupportGauge(side); }

bool SupportOwnerGuards(kxPlayer& owner) {
  kxPlayerActionCommand* action = owner.GetActionManager().GetCurrentAction();
  if (IsKindOf<kxPlAct_Guard>(action) != nullptr) return true;
  const auto* gaugeGuard = IsKindOf<kxPlAct_GaugeGuard>(action);
  return gaugeGuard != nullptr && gaugeGuard->IsGuardHeld();
}

}  // namespace

kxSupportChara::kxSupportChara(kxPlayer* body) : body_(body), actionCtrl_(this, body) {}

kxSupportChara::~kxSupportChara() = default;

kxPlayer* kxSupportChara::GetOwner() const { return kxGame::GetDuelPlayer(GetSide()); }

int32_t kxSupportChara::GetSide() const {
  if (side_ >= 0) return side_;
  return body_ != nullptr ? body_->GetSide() : -1;
}

void kxSupportChara::Setup(int32_t side) {
  side_ = side;
  bombStock_ = bombStockMax_ = reversalStock_ = reversalStockMax_ = 0;
  if (body_ != nullptr) {
    actionCtrl_.BuildLists();
    if (const kxSupportCharaParamRow* row = GetSupportCharaParamRow(body_->GetCharaId())) {
      // Files older than the reversal stock store -1 for it: never enough.
      bombStock_ = bombStockMax_ = row->bombStock;
      reversalStock_ = reversalStockMax_ = row->reversalStock;
    }
  }
  const kxPlayer* owner = kxGame::GetDuelPlayer(side);
  if (owner == nullptr) return;
  float* costs[4] = {&attackCost_, &guardCost_, &damageCost_, &normalCost_};
  for (int32_t i = 0; i < 4; ++i) *costs[i] = owner->GetConstParam().GetFloat(kCostNames[i]);
  penalty_ = std::make_unique<kxSupportPenalty>(owner);
}

void kxSupportChara::StartCtrl() {
  // The body's own steps are registered by the duel manager's thread
  // start, just before this, as for every fighter.
  if (body_ == nullptr) return;
  AddTask("kxSupportChara::Ctrl", kCtrlPriority, kCtrlMask, this, &kxSupportChara::Ctrl);
}

void kxSupportChara::Release() {
  DeleteTasks();
  penalty_.reset();
  kxCharacterFactory::Destroy(body_);
  body_ = nullptr;
}

void kxSupportChara::Ctrl() {
  if (body_ != nullptr) actionCtrl_.Ctrl();
}

int32_t kxSupportChara::GetCallKind() const {
  kxPlayer* owner = GetOwner();
  if (body_ == nullptr || owner == nullptr) return kCallNormal;
  const kxPlayerActionManager& actions = owner->GetActionManager();
  if (SupportOwnerGuards(*owner)) return actions.GetCurrentId() == kSupportActJustGuard ? kCallNormal : kCallGuard;
  kxPlayerActionCommand* action = actions.GetCurrentAction();
  if (IsKindOf<kxPlAct_Damage>(action) != nullptr) return kCallDamage;
  if (IsKindOf<kxPlAct_Attack>(action) != nullptr) return kCallAttack;
  return kCallNormal;
}

float kxSupportChara::GetCost(int32_t kind) const {
  switch (kind) {
    case kCallAttack: return attackCost_;
    case kCallDamage: return damageCost_;
    case kCallGuard: return guardCost_;
    default: return normalCost_;
  }
}

int32_t kxSupportChara::GetCallCost() const { return static_cast<int32_t>(GetCost(GetCallKind())); }

bool kxSupportChara::IsBombKind() const {
  const int32_t kind = GetCallKind();
  return kind == kCallNormal || kind == kCallAttack;
}

bool kxSupportChara::HasStock() const { return GetCallCost() <= (IsBombKind() ? bombStock_ : reversalStock_); }

bool kxSupportChara::CanCall(int32_t side) {
  kxSupportChara* support = GetForSide(side);
  kxPlayer* owner = kxGame::GetDuelPlayer(side);
  if (support == nullptr || owner == nullptr) return false;
  if (FindParamRowForSide(side) == nullptr) return false;
  if (support->IsBombKind() && owner->IsOnGround() == 0) return false;
  if (support->IsActive()) return false;
  if (support->IsPenaltyActive()) return false;
  if (kxBattleDirectionManager::IsDirecting(-1) || kxIsCameraAnimating()) return false;
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const kxDuelTimeStopManager& timeStop = duel->GetTimeStopManager();
  if (timeStop.IsStopping(0) || timeStop.IsStopping(1)) return false;
  const kxDuelJudge& judge = duel->GetJudge();
  if (!judge.IsActive() || judge.GetRecord(-1).result != kxDuelJudge::kUndecided) return false;
  if ((owner->UpdateFlags(0, 0) & kSupportRefusingFlags) != 0) return false;
  // One call per combo of the owner, unless the combo began with the
  // support on the field. A finished combo forgets its call.
  if (owner->GetComboCount() == 0) support->calledDuringCombo_ = 0;
  if (support->calledDuringCombo_ != 0 && support->comboBeganWithSupport_ == 0) return false;
  return support->HasStock();
}

bool kxSupportChara::TryCall(int32_t side) {
  kxSupportChara* support = GetForSide(side);
  if (support == nullptr || !CanCall(side)) return false;
  if (const kxPlayer* owner = kxGame::GetDuelPlayer(side); owner != nullptr && owner->GetComboCount() > 0)
    support->calledDuringCombo_ = 1;
  kxUiBattleSituation::Show(side, kxUiBattleSituation::kKindSupport);
  support->Call();
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) {
    uint16_t* counters = duel->GetSideCounters(side);
    ++counters[kSupportCallCounterA];
    ++counters[kSupportCallCounterB];
    // The online mission that counts the human side's support calls.
    if (duel->GetDuelParam().IsMode6or7() && duel->GetDuelParam().GetHumanSide() == side)
      if (kxOnlineMissionManager* missions = kxOnlineMissionManager::Get())
        missions->ReportSupportCall(kxOnlineMissionManager::kSupportCallMission);
  }
  return true;
}

void kxSupportChara::Call() {
  if (body_ == nullptr) return;
  const int32_t cost = GetCallCost();
  const int32_t kind = GetCallKind();
  kxUiBattleSupportGauge* gauge = SupportGaugeOf(GetSide());
  if (kind == kCallDamage || kind == kCallGuard) {
    if (gauge != nullptr) gauge->UseRevStock(cost);
    reversalStock_ -= cost;
    actionCtrl_.EnterReversal();
    reversalCall_ = 1;
  } else {
    if (gauge != nullptr) gauge->UseBomStock(cost);
    bombStock_ -= cost;
    actionCtrl_.EnterNormal();
  }
  if (penalty_ != nullptr) penalty_->Set(kind, reversalStock_ + bombStock_, bombStockMax_, reversalStockMax_);
  lockedOpponent_ = nullptr;
}

void kxSupportChara::BringBodyOnField() {
  if (body_ == nullptr) return;
  body_->EnterReadyState();
  body_->Appear();
  body_->SetInvincibleWord(1);
  body_->ClearRoundResetDone();
}

void kxSupportChara::LeaveBodyField() {
  if (body_ == nullptr) return;
  body_->Disappear();
  body_->DisableCollision();
}

void kxSupportChara::Refund() {
  if (body_ == nullptr) return;
  const int32_t cost = GetCallCost();
  kxUiBattleSupportGauge* gauge = SupportGaugeOf(GetSide());
  if (reversalCall_ != 0) {
    if (gauge != nullptr) gauge->RefundRevStock(cost);
    reversalStock_ += cost;
  } else {
    if (gauge != nullptr) gauge->RefundBomStock(cost);
    bombStock_ += cost;
  }
  kxUiBattleSituation::RestartSupportCutin(GetSide(), 6);
  if (penalty_ != nullptr) penalty_->Cancel();
}

void kxSupportChara::RequestRetire() {
  actionCtrl_.EnterEnd();
  hitRetire_ = 1;
}

void kxSupportChara::Retire() {
  if (body_ == nullptr) return;
  body_->ResetForRound();
  LeaveBodyField();
  reversalCall_ = 0;
  hitRetire_ = 0;
  if (penalty_ != nullptr) penalty_->Start();
}

void kxSupportChara::RefillStocks() {
  bombStock_ = bombStockMax_ = reversalStock_ = reversalStockMax_ = 0;
  if (const kxSupportCharaParamRow* row = body_ != nullptr ? GetSupportCharaParamRow(body_->GetCharaId()) : nullptr) {
    bombStock_ = bombStockMax_ = row->bombStock;
    reversalStock_ = reversalStockMax_ = row->reversalStock;
  }
  if (kxUiBattleSupportGauge* gauge = SupportGaugeOf(GetSide())) gauge->SetStocks(bombStock_, reversalStock_);
}

void kxSupportChara::ResetPenalty() {
  if (penalty_ != nullptr) penalty_->Reset();
}

void kxSupportChara::ResetForRound() {
  if (IsActive()) actionCtrl_.End();
  LeaveBodyField();
  bombStock_ = bombStockMax_;
  reversalStock_ = reversalStockMax_;
  if (kxUiBattleSupportGauge* gauge = SupportGaugeOf(GetSide())) gauge->SetStocks(bombStock_, reversalStock_);
  ResetPenalty();
}

void kxSupportChara::ApplyCancelPenalty() {
  if (penalty_ != nullptr && !penalty_->IsActive())
    penalty_->Set(kCallAttack, reversalStock_ + bombStock_, bombStockMax_, reversalStockMax_);
}

void kxSupportChara::ReducePenalty(int32_t factorIndex, const kxDamageInfo* hit) {
  if (penalty_ != nullptr) penalty_->Reduce(factorIndex, hit);
}

bool kxSupportChara::IsAttacking() const {
  if (body_ == nullptr || !IsActive()) return false;
  const int32_t id = body_->GetActionManager().GetCurrentId();
  return id != kSupportActAppealId && id != kSupportActLeaveId;
}

const char* kxSupportChara::GetCharaCode() const { return body_ != nullptr ? body_->GetCharaCode() : nullptr; }

int32_t kxSupportChara::GetCharaId() const { return body_ != nullptr ? body_->GetCharaId() : 0; }

const kxConstParamTable* kxSupportChara::GetConstParams() const {
  return body_ != nullptr ? &body_->GetConstParam() : nullptr;
}

zokxVector3 kxSupportChara::GetPosition() const {
  return body_ != nullptr ? body_->GetPositionRef() : zokxVector3(0.0f, 0.0f, 0.0f);
}

void kxSupportChara::SetEnemy(kxPlayer* enemy) {
  enemy_ = enemy;
  if (body_ != nullptr) body_->SetEnemy(enemy);
}

void kxSupportChara::ForgetOpponent(const kxPlayer* gone) {
  if (gone == nullptr) return;
  if (enemy_ == gone) enemy_ = nullptr;
  if (lockedOpponent_ == gone) lockedOpponent_ = nullptr;
  if (body_ != nullptr && body_->enemy == gone) body_->enemy = nullptr;
}

void kxSupportChara::ResetBodyForRound() {
  if (body_ != nullptr) body_->ResetForRound();
}

void kxSupportChara::SetModelSwitch(int32_t on) {
  if (body_ != nullptr) body_->SetModelInt(on != 0 ? 1 : 0, 0);
}

void kxSupportChara::SetThreaded(int32_t flag) {
  if (body_ != nullptr) body_->SetThreaded(flag);
}

void kxSupportChara::ApplyPracticeSettings(const kxDuelPracticeSettings& settings) {
  (void)settings;
  RefillStocks();
}

void kxSupportChara::ResetForPractice() { ResetPenalty(); }

kxSupportCharaCpuRates kxSupportChara::GetCpuRates() const {
  return kxSupportCharaCpuRates(body_ != nullptr ? GetSupportCharaParamRow(body_->GetCharaId()) : nullptr);
}

kxSupportChara* kxSupportChara::GetForSide(int32_t side) {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && (side == 0 || side == 1) ? duel->GetSupport(side) : nullptr;
}

const kxSupportCharaParamRow* kxSupportChara::FindParamRowForSide(int32_t side) {
  const kxSupportChara* support = GetForSide(side);
  return support != nullptr && support->body_ != nullptr ? GetSupportCharaParamRow(support->body_->GetCharaId())
                                                         : nullptr;
}

float kxSupportChara::GetPenaltyRatioForSide(int32_t side) {
  const kxSupportChara* support = GetForSide(side);
  return support != nullptr ? support->GetPenaltyRatio() : 0.0f;
}

int32_t kxSupportChara::GetPenaltyTypeForSide(int32_t side) {
  const kxSupportChara* support = GetForSide(side);
  return support != nullptr ? support->GetPenaltyType() : 0;
}

void kxSupportChara::ReducePenaltyForSide(int32_t side, const kxDamageInfo* hit) {
  if (kxSupportChara* support = GetForSide(side)) support->ReducePenalty(0, hit);
}

void kxSupportChara::ResetSideForRound(int32_t side) {
  if (kxSupportChara* support = GetForSide(side)) support->ResetForRound();
}

void kxSupportChara::NoteComboOpenedForSide(int32_t side) {
  if (kxSupportChara* support = GetForSide(side); support != nullptr && support->IsActive())
    support->MarkComboBeganWithSupport();
}
