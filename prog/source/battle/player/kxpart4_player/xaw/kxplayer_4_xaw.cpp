#include "battle/player/kxpart4_player/xaw/kxplayer_4_xaw.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/kxbattledirectionmanager.h"
#include "battle/kxrushspeedcompare.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xaw_hha_owner_stand.h"
#include "battle/player/kxpart4_player/xaw/actioncommand/kxplact_4_xaw_spmd_shootbearing.h"
#include "battle/player/kxpart4_player/xaw/kxstand_4_xiq.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop_counter.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "database/kxparampayload.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_XAW, "kxPlayer_4_XAW", kxPlayer_StandStyle);

namespace {

constexpr int32_t kActAtkL = 49, kActAtkM = 50;
// The move that status conditions never replace (PL_ACT_SPM_10) and the two
// time-stop moves (PL_ACT_SPM_12, PL_ACT_SPM_13).
constexpr int32_t kActSpm10 = 76, kActSpm12 = 78, kActSpm13 = 79;

}  // namespace

kxPlayer_4_XAW::kxPlayer_4_XAW(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_4_XAW::kxPlayer_4_XAW() { Construct(nullptr); }

void kxPlayer_4_XAW::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_4_XIQ>(*manager), kStandCharaId);
  // Medium, heavy, the seventh special move heavy and the first super;
  // with the Stand out the fourth special move in place of the seventh.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 73, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {70, 7, 0};
  standOnSpmEntries[3] = {114, 7, 0};
  GetActionManager().SetSubstitutionExempt(kActSpm10, 1);
  // The light and medium attacks stay available while the Stand is not.
  standRushBlockTable[kActAtkL] = 0;
  standRushBlockTable[kActAtkM] = 0;
}

kxPlayer_4_XAW::~kxPlayer_4_XAW() {
  ReleaseOwnStand();
  frozenBearings.clear();
}

void kxPlayer_4_XAW::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags != nullptr && GetGauge() >= GetGaugeMax()) *flags |= kFullGaugeFlag;
}

void kxPlayer_4_XAW::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  // The Stand wore its second body in its own set-up; the fighter's model
  // carries it too, for the motions it plays with the Stand.
  if (kxGetLoadedDocument(kSecondBodyFile) == nullptr) return;
  if (kxGameObjDraw* model = GetModel())
    model->GetMainPlayer().AddAttachmentFromChunk(kxStand_4_XIQ::kOwnerMirrorName, kxStand_4_XIQ::kFirstBodyCode,
                                                  kxStand_4_XIQ::kSecondBodyCode, kSecondBodyFile,
                                                  kxStand_4_XIQ::kSecondBodyPart);
}

void kxPlayer_4_XAW::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  timeStopEndPending = 0;
  timeStopImmunity = 0;
  superFromCancel = 0;
  bearingReleasePending = 0;
  // The bearings stay as they are.
  frozenBearings.clear();
}

void kxPlayer_4_XAW::OnTimeModeEnd(void* timedRecord) {
  (void)timedRecord;
  const kxHealthManager* health = GetHealthManager();
  const bool held = health != nullptr && (health->IsConditionActive(37) || health->IsConditionActive(44));
  if (held && !kxStandTimeStop::IsStopping(*this)) SetGauge(GetGaugeMax());
}

void kxPlayer_4_XAW::OnTimeModeExpired() {
  if (kxStandTimeStop::IsFreeAction(GetActionManager().GetCurrentId()))
    FinishTimeStop();
  else
    timeStopEndPending = 1;
}

void kxPlayer_4_XAW::FinishTimeStop() { kxStandTimeStop::Finish(*this, Rules(), &timeStopEndPending); }

void kxPlayer_4_XAW::Ctrl() {
  kxPlayer_StandStyle::Ctrl();
  if (!kxGame::IsEvenDuelFrame() || bearingReleasePending != 1 || kxBattleDirectionManager::IsDirecting(-1)) return;
  const kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr || !opponent->IsCtrlEnabled()) return;
  ReleaseAllBearings();
  bearingReleasePending = 0;
}

void kxPlayer_4_XAW::CtrlComboWeightStep() {
  const kxRushSpeedCompare* rush = kxRushSpeedCompare::Get();
  kxStandTimeStop::StepPendingEnd(*this, Rules(), &timeStopEndPending, rush == nullptr || !rush->IsRunning());
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

void kxPlayer_4_XAW::Halt() {
  kxPlayer_StandStyle::Halt();
  kxStandTimeStop::Halt(*this, &timeStopEndPending, &timeStopImmunity);
}

void kxPlayer_4_XAW::BeginTimeStop() { kxStandTimeStop::Begin(*this, Rules(), &timeStopImmunity); }

void kxPlayer_4_XAW::EndTimeStop() { kxStandTimeStop::End(*this, Rules()); }

void kxPlayer_4_XAW::CancelTimeStop(int32_t kind) {
  const bool stopping = kxStandTimeStop::IsStopping(*this);
  kxStandTimeStop::Cancel(*this, kind, Rules(), &timeStopEndPending, &timeStopImmunity);
  if (stopping && kind != 2) bearingReleasePending = 1;
}

bool kxPlayer_4_XAW::IsInTimeStopMove() const {
  const int32_t id = GetActionManager().GetCurrentId();
  return id == kActSpm12 || id == kActSpm13;
}

void kxPlayer_4_XAW::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr) return;
  static const uint32_t kEnded = kxEventNameHash("EndTimeStopped");
  static const uint32_t kCancelled = kxEventNameHash("CancelTimeStopped");
  if ((event->nameHash == kEnded || event->nameHash == kCancelled) && !kxStandTimeStop::IsDuelStopActive())
    bearingReleasePending = 1;
}

int32_t kxPlayer_4_XAW::DecideAction() {
  const int32_t result = kxPlayer_StandStyle::DecideAction();
  ReleaseIdleBearings();
  return result;
}

kxPlAct_SpecialMove* kxPlayer_4_XAW::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "timeStop") return kxMakeSpmMove<kxPlAct_SPM_TimeStop>(this, m, name, priority);
  if (kind == "timeStopEnd") return kxMakeSpmMove<kxPlAct_SPM_TimeStopEnd>(this, m, name, priority);
  if (kind == "timeStopCounter") return kxMakeSpmMove<kxPlAct_SPM_TimeStop_Counter>(this, m, name, priority);
  if (kind == "4xaw_standHha") return kxMakeSpmMove<kxPlAct_4_XAW_HHA_Owner_Stand>(this, m, name, priority);
  return kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_4_XAW::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "4xaw_shootBearing")
    return kxMakeSpmDecorator<kxPlAct_4_XAW_SPMD_ShootBearing>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_4_XAW::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer_StandStyle::ApplyAttackResult(hit);
  if (kxStandTimeStop::CancelsTimeStop(hit)) CancelTimeStop(1);
}

void kxPlayer_4_XAW::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer_StandStyle::OnAttackHit(hit, defender);
  if (kxStandTimeStop::CancelsTimeStop(hit)) CancelTimeStop(1);
}

// ---- Bearings.

kxGameObjectSkill* kxPlayer_4_XAW::FindBearing(int32_t objectId) const {
  if (objectId == -1) return nullptr;
  kxGameObjectSkill* object = FindSkillObject(objectId);
  if (object == nullptr || object->side != GetSide()) return nullptr;
  const uint32_t hash = object->GetSkillIdHash();
  return hash == kBearingHashes[0] || hash == kBearingHashes[1] ? object : nullptr;
}

bool kxPlayer_4_XAW::IsBearing(int32_t objectId) const { return FindBearing(objectId) != nullptr; }

bool kxPlayer_4_XAW::CanShootBearing() const {
  if (!IsStoppingTime()) return true;
  int32_t count = 0;
  for (uint32_t hash : kBearingHashes) {
    zokxVector<kxGameObjectSkill*> owned;
    CollectSkillObjectsByIdHash(&owned, hash, GetSide());
    count += static_cast<int32_t>(owned.size());
  }
  return count < kBearingLimit;
}

void kxPlayer_4_XAW::FreezeBearing(int32_t objectId) {
  // Only the bearings fired while the fighter itself stops time hang.
  kxGameObjectSkill* bearing = IsStoppingTime() ? FindBearing(objectId) : nullptr;
  if (bearing == nullptr) return;
  frozenBearings.push_back(objectId);
  bearing->visuals.SetAnimationSpeed(0.0f);
  bearing->Suspend(false, true);
}

void kxPlayer_4_XAW::Unfreeze(kxGameObjectSkill& bearing) {
  bearing.FireEvent(0);
  bearing.visuals.SetAnimationSpeed(1.0f);
  bearing.Resume(false, true);
}

void kxPlayer_4_XAW::ReleaseAllBearings() {
  for (int32_t id : frozenBearings)
    if (kxGameObjectSkill* bearing = FindBearing(id)) Unfreeze(*bearing);
  frozenBearings.clear();
}

void kxPlayer_4_XAW::ReleaseIdleBearings() {
  if (frozenBearings.empty() || kxStandTimeStop::IsDuelStopActive() || kxBattleDirectionManager::IsDirecting(-1))
    return;
  const kxPlayer* opponent = GetEnemy();
  if (opponent == nullptr || !opponent->IsCtrlEnabled()) return;
  for (auto it = frozenBearings.begin(); it != frozenBearings.end();) {
    kxGameObjectSkill* bearing = FindBearing(*it);
    if (bearing != nullptr && bearing->GetCurrentActionId() == kIdleBearingState) {
      Unfreeze(*bearing);
      it = frozenBearings.erase(it);
    } else {
      ++it;
    }
  }
}
