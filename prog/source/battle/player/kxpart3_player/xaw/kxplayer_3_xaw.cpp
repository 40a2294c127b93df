#include "battle/player/kxpart3_player/xaw/kxplayer_3_xaw.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/player/kxpart3_player/xaw/kxstand_3_xiq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop_counter.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_XAW, "kxPlayer_3_XAW", kxPlayer_StandStyle);

namespace {

constexpr int32_t kXaw3ActAtkL = 49, kXaw3ActAtkM = 50;
// The move that status conditions never replace (PL_ACT_SPM_10) and the two
// time-stop moves (PL_ACT_SPM_12, PL_ACT_SPM_13).
constexpr int32_t kXaw3ActSpm10 = 76, kXaw3ActSpm12 = 78, kXaw3ActSpm13 = 79;

}  // namespace

kxPlayer_3_XAW::kxPlayer_3_XAW(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_3_XAW::kxPlayer_3_XAW() { Construct(nullptr); }

void kxPlayer_3_XAW::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_3_XIQ>(*manager), kStandCharaId);
  // Medium, heavy, the first special move heavy and the first super; with
  // the Stand out the fourth special move in place of the first.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {70, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
  GetActionManager().SetSubstitutionExempt(kXaw3ActSpm10, 1);
  // The light and medium attacks stay available while the Stand is not.
  standRushBlockTable[kXaw3ActAtkL] = 0;
  standRushBlockTable[kXaw3ActAtkM] = 0;
}

kxPlayer_3_XAW::~kxPlayer_3_XAW() { ReleaseOwnStand(); }

const kxStandTimeStopRules& kxPlayer_3_XAW::Rules() { return kxStandTimeStop::XawRules(); }

void kxPlayer_3_XAW::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags != nullptr && GetGauge() >= GetGaugeMax()) *flags |= kFullGaugeFlag;
}

void kxPlayer_3_XAW::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  timeStopEndPending = 0;
  timeStopImmunity = 0;
}

void kxPlayer_3_XAW::OnTimeModeEnd(void* timedRecord) {
  (void)timedRecord;
  if (!kxStandTimeStop::IsStopping(*this)) FillGaugeByCondition();
}

void kxPlayer_3_XAW::OnTimeModeExpired() {
  if (kxStandTimeStop::IsFreeAction(GetActionManager().GetCurrentId()))
    FinishTimeStop();
  else
    timeStopEndPending = 1;
}

void kxPlayer_3_XAW::FinishTimeStop() { kxStandTimeStop::Finish(*this, Rules(), &timeStopEndPending); }

void kxPlayer_3_XAW::CtrlComboWeightStep() {
  const kxRushSpeedCompare* rush = kxRushSpeedCompare::Get();
  kxStandTimeStop::StepPendingEnd(*this, Rules(), &timeStopEndPending, rush == nullptr || !rush->IsRunning());
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

void kxPlayer_3_XAW::Halt() {
  kxPlayer_StandStyle::Halt();
  kxStandTimeStop::Halt(*this, &timeStopEndPending, &timeStopImmunity);
}

void kxPlayer_3_XAW::BeginTimeStop() { kxStandTimeStop::Begin(*this, Rules(), &timeStopImmunity); }

void kxPlayer_3_XAW::EndTimeStop() { kxStandTimeStop::End(*this, Rules()); }

void kxPlayer_3_XAW::CancelTimeStop(int32_t kind) {
  kxStandTimeStop::Cancel(*this, kind, Rules(), &timeStopEndPending, &timeStopImmunity);
}

bool kxPlayer_3_XAW::IsInTimeStopMove() const {
  const int32_t id = GetActionManager().GetCurrentId();
  return id == kXaw3ActSpm12 || id == kXaw3ActSpm13;
}

kxPlAct_SpecialMove* kxPlayer_3_XAW::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kind == "timeStop") return kxMakeSpmMove<kxPlAct_SPM_TimeStop>(this, &GetActionManager(), name, priority);
  if (kind == "timeStopEnd") return kxMakeSpmMove<kxPlAct_SPM_TimeStopEnd>(this, &GetActionManager(), name, priority);
  if (kind == "timeStopCounter")
    return kxMakeSpmMove<kxPlAct_SPM_TimeStop_Counter>(this, &GetActionManager(), name, priority);
  return kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority);
}

void kxPlayer_3_XAW::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer_StandStyle::ApplyAttackResult(hit);
  if (kxStandTimeStop::CancelsTimeStop(hit)) CancelTimeStop(1);
}

void kxPlayer_3_XAW::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer_StandStyle::OnAttackHit(hit, defender);
  if (kxStandTimeStop::CancelsTimeStop(hit)) CancelTimeStop(1);
}
