#include "battle/player/kxpart3_player/yek/kxplayer_3_yek.h"

#include "battle/camera/duel/kxcamerajudgeduel.h"
#include "battle/duelmanager/kxcharafileset.h"
#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxdueltimestopmanager.h"
#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/health/kxhealthmanager.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart3_player/kxpart3_damagemarks.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_ghha_l_extend_3xaw.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spm_hightension.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_hitderived.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_spmd_throwknives.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportentry.h"
#include "battle/player/kxpart3_player/yek/actioncommand/kxplact_3_yek_supportleave.h"
#include "battle/player/kxpart3_player/yek/kxstand_3_yav.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmfactory.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestop_counter.h"
#include "battle/player/kxplayer_stand/actioncommand/kxplact_spm_timestopend.h"
#include "battle/player/kxplayerrecoverylife.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "kxeventmanager.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_YEK, "kxPlayer_3_YEK", kxPlayer_StandStyle);

namespace {

// The move that status conditions never replace (PL_ACT_SPM_23), the two
// time-stop moves (PL_ACT_SPM_27, PL_ACT_SPM_28), the super attacks of the
// chain (PL_ACT_HHA_01, PL_ACT_HHA_03), the leader and the support moves.
constexpr int32_t kActSpm23 = 89, kActSpm27 = 93, kActSpm28 = 94;
constexpr int32_t kActHha01 = 114, kActHha03 = 116;
constexpr int32_t kActGhhaLeader = 125;
constexpr int32_t kActSupportEntry = 157, kActSupportLeave = 160;
// The hidden knife's animations (PL_ANM_HHA_01_01, PL_ANM_HHA_02).
constexpr int32_t kAnmHha0101 = 478, kAnmHha02 = 483;
constexpr const char* kHiddenKnifePart = "w3yek01t0 knf02";
constexpr const char* kSignPart = "w3yek01sign1";
constexpr const char* kAccessoryCode = "3yek01";
constexpr const char* kGhaArms[2] = {"_eff_ghaarm_l_g00", "_eff_ghaarm_r_g00"};
constexpr const char* kRivalAnmFile = "data/spc/3yek01ghh1_3xaw.tgbin";
constexpr const char* kRivalAnm = "3yek01ghh1_3xaw_atk_ene";
constexpr int32_t kLinkedCharaId = 36;
constexpr int32_t kListed[] = {17, 3, 25, 1, 29, 75, 20, 26};

bool HasCondition37Or44(const kxPlayer& p) {
  const kxHealthManager* health = p.GetHealthManager();
  return health != nullptr && (health->IsConditionActive(37) || health->IsConditionActive(44));
}

}  // namespace

kxPlayer_3_YEK::kxPlayer_3_YEK(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_3_YEK::kxPlayer_3_YEK() { Construct(nullptr); }

void kxPlayer_3_YEK::Construct(kxCharacterManager* manager) {
  standCharaId = kStandCharaId;
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_3_YAV>(*manager), kStandCharaId);
  // Medium, heavy, the fifth special move light and the first super; with
  // the Stand out the second special move in place of the fifth.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 71, 5, 0);
  SetEasyBeatStep(3, kActHha01, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {68, 5, 0};
  standOnSpmEntries[3] = {kActHha01, 7, 0};
  GetActionManager().SetSubstitutionExempt(kActSpm23, 1);
}

kxPlayer_3_YEK::~kxPlayer_3_YEK() {
  ReleaseOwnStand();
  knives.clear();
}

bool kxPlayer_3_YEK::IsListedOpponent(int32_t charaId) {
  for (int32_t id : kListed)
    if (id == charaId) return true;
  return false;
}

void kxPlayer_3_YEK::UpdateBookPages(int32_t arg) {
  kxPlayer_StandStyle::UpdateBookPages(arg);
  if (GetColour() != 2 && GetColour() != 4) return;
  const int32_t anm = GetCurrentAnmId();
  if (anm == kAnmHha0101 || anm == kAnmHha02) HideModelPart(kHiddenKnifePart, nullptr);
}

void kxPlayer_3_YEK::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (event != nullptr) {
    const kxmotion::Field name(event->text);
    if (name.Is("HIGH_TENSION")) {
      ChangeAction(highTensionAction, 11);
    } else if (name.Is("GHA_FINISH_ATK")) {
      if (extendedCinematic == 0 && event->damage != nullptr)
        if (kxPlayer* opponent = GetEnemy()) AttackAsScripted(opponent, event->damage, nullptr, nullptr);
    }
  }
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_3_YEK::GetConditionFlags(uint32_t* flags) const {
  kxPlayer_StandStyle::GetConditionFlags(flags);
  if (flags == nullptr) return;
  const kxPlayer* linked = GetLinkedPlayer();
  if (linked != nullptr && linked->GetCharaId() == kLinkedCharaId) *flags |= kLinked36Flag;
  if (GetGauge() >= GetGaugeMax()) *flags |= kFullGaugeFlag;
}

void kxPlayer_3_YEK::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  AttachAccessoryModel(kSignPart, kSignPart, kAccessoryCode);
  if (colour != 0) LoadExtraModels(kGhaArms, 2);
}

void kxPlayer_3_YEK::SetEnemy(kxPlayer* other) {
  kxPlayer_StandStyle::SetEnemy(other);
  opponentListed = other != nullptr && IsListedOpponent(other->GetCharaId()) ? 1 : 0;
  if (other == nullptr || other->GetCharaId() != kRivalCharaId) return;
  kxGameObjDraw* model = other->GetModel();
  if (LoadAttachedAnm(kRivalAnmFile, kRivalAnm, 0, model) && model != nullptr) BindAttachedAnmMirror(model);
}

void kxPlayer_3_YEK::ResetMoveState() {
  kxPlayer_StandStyle::ResetMoveState();
  timeStopEndPending = 0;
  timeStopImmune = 0;
  highTension = 0;
}

void kxPlayer_3_YEK::RecoverLifeDelayed(float damage, float recoverable) {
  if (!(damage > 0.0f)) return;
  float rate = 1.0f;
  GetConstParam().Find(highTension != 0 ? "cureLifeRecoverRateHighTension" : "cureLifeRecoverRateVampire", rate);
  if (kxPlayerRecoveryLife* recovery = GetRecoveryLife()) recovery->OnDamage(damage, rate, recoverable);
}

void kxPlayer_3_YEK::OnTimeModeEnd(void* timedRecord) {
  (void)timedRecord;
  if (HasCondition37Or44(*this) && !kxStandTimeStop::IsStopping(*this)) SetGauge(GetGaugeMax());
}

void kxPlayer_3_YEK::OnTimeModeExpired() {
  if (kxStandTimeStop::IsFreeAction(GetActionManager().GetCurrentId()))
    FinishTimeStop();
  else
    timeStopEndPending = 1;
}

void kxPlayer_3_YEK::FinishTimeStop() { kxStandTimeStop::Finish(*this, Rules(), &timeStopEndPending); }

void kxPlayer_3_YEK::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  kxPlayer_StandStyle::GetEasyBeatStep(actionId, kind, argument);
  if (actionId != nullptr && *actionId == kActHha01 && kxStandTimeStop::IsStopping(*this)) *actionId = kActHha03;
}

void kxPlayer_3_YEK::CtrlComboWeightStep() {
  kxStandTimeStop::StepPendingEnd(*this, Rules(), &timeStopEndPending, !kxIsCameraAnimating());
  kxPlayer_StandStyle::CtrlComboWeightStep();
}

void kxPlayer_3_YEK::Halt() {
  kxPlayer_StandStyle::Halt();
  kxStandTimeStop::Halt(*this, &timeStopEndPending, &timeStopImmune);
}

void kxPlayer_3_YEK::BeginTimeStop() { kxStandTimeStop::Begin(*this, Rules(), &timeStopImmune); }

void kxPlayer_3_YEK::EndTimeStop() { kxStandTimeStop::End(*this, Rules()); }

void kxPlayer_3_YEK::CancelTimeStop(int32_t kind) {
  const bool stopping = kxStandTimeStop::IsStopping(*this);
  kxStandTimeStop::Cancel(*this, kind, Rules(), &timeStopEndPending, &timeStopImmune);
  if (stopping && kind != 2) ReleaseAllKnives();
}

bool kxPlayer_3_YEK::IsInTimeStopMove() const {
  const int32_t id = GetActionManager().GetCurrentId();
  return id == kActSpm27 || id == kActSpm28;
}

void kxPlayer_3_YEK::RegisterActions(kxPlayer* opponent) {
  if (IsSupportFighter()) {
    AddAction<kxPlAct_3_YEK_SupportLeave>(kActSupportLeave, "SupportLeave", 6);
    AddAction<kxPlAct_3_YEK_SupportEntry>(kActSupportEntry, "SupportEntry", 6);
  }
  kxPlayer_StandStyle::RegisterActions(opponent);
  if (opponent != nullptr && opponent->GetCharaId() == kRivalCharaId)
    AddAction<kxPlAct_3_YEK_GHHA_L_Extend_3XAW>(kActGhhaLeader, "GHHA_Leader", 6);
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) weights->SetWeight(52, 2, 1.0f);
}

void kxPlayer_3_YEK::OnEvent(const kxEventRecord* event) {
  kxPlayer_StandStyle::OnEvent(event);
  if (event == nullptr) return;
  static const uint32_t kEnded = kxEventNameHash("EndTimeStopped");
  static const uint32_t kCancelled = kxEventNameHash("CancelTimeStopped");
  if ((event->nameHash == kEnded || event->nameHash == kCancelled) && !kxStandTimeStop::IsDuelStopActive())
    ReleaseAllKnives();
}

void kxPlayer_3_YEK::OnAfterHitEffects(const kxDamageInfo& hit) {
  kxPlayer_StandStyle::OnAfterHitEffects(hit);
  kxPlayDamageMarks(*this, hit);
}

int32_t kxPlayer_3_YEK::DecideAction() {
  const int32_t result = kxPlayer_StandStyle::DecideAction();
  ReleaseHangingKnives();
  return result;
}

kxPlAct_SpecialMove* kxPlayer_3_YEK::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  kxPlayerActionManager* m = &GetActionManager();
  if (kind == "timeStop") return kxMakeSpmMove<kxPlAct_SPM_TimeStop>(this, m, name, priority);
  if (kind == "timeStopEnd") return kxMakeSpmMove<kxPlAct_SPM_TimeStopEnd>(this, m, name, priority);
  if (kind == "timeStopCounter") return kxMakeSpmMove<kxPlAct_SPM_TimeStop_Counter>(this, m, name, priority);
  if (kind == "3yek_highTension") return kxMakeSpmMove<kxPlAct_3_YEK_SPM_HighTension>(this, m, name, priority);
  return kxPlayer_StandStyle::CreateSpecialMove(kind, name, priority);
}

kxPlAct_SpecialMove* kxPlayer_3_YEK::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                        int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer_StandStyle::CreateSpmDecorator(key, inner, name, priority)) return made;
  kxPlayerActionManager* m = &GetActionManager();
  if (key == "3yek_throwKnives")
    return kxMakeSpmDecorator<kxPlAct_3_YEK_SPMD_ThrowKnives>(inner, this, m, name, priority);
  if (key == "3yek_hitDerived")
    return kxMakeSpmDecorator<kxPlAct_3_YEK_SPMD_HitDerived>(inner, this, m, name, priority);
  return nullptr;
}

void kxPlayer_3_YEK::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer_StandStyle::ApplyAttackResult(hit);
  if (kxStandTimeStop::CancelsTimeStop(hit)) CancelTimeStop(1);
}

void kxPlayer_3_YEK::OnAttackHit(const kxDamageInfo& hit, kxPlayer* defender) {
  kxPlayer_StandStyle::OnAttackHit(hit, defender);
  if (kxStandTimeStop::CancelsTimeStop(hit)) CancelTimeStop(1);
}

// ---- Knives.

bool kxPlayer_3_YEK::IsOwnKnife(const kxGameObjectSkill* object, const uint32_t* hashes, int32_t count) const {
  if (object == nullptr || object->side != GetSide()) return false;
  const uint32_t hash = object->GetSkillIdHash();
  for (int32_t i = 0; i < count; ++i)
    if (hashes[i] == hash) return true;
  return false;
}

bool kxPlayer_3_YEK::IsTimeStopKnife(int32_t objectId) const {
  if (objectId < 0) return false;
  static constexpr uint32_t kHanging[4] = {kTimeStopKnives[0], kTimeStopKnives[1], kTimeStopKnives[2], kTimeStopObject};
  return IsOwnKnife(FindSkillObject(objectId), kHanging, 4);
}

int32_t kxPlayer_3_YEK::CountOwnObjects(const uint32_t* hashes, int32_t count) const {
  int32_t total = 0;
  for (int32_t i = 0; i < count; ++i) {
    zokxVector<kxGameObjectSkill*> owned;
    CollectSkillObjectsByIdHash(&owned, hashes[i], GetSide());
    total += static_cast<int32_t>(owned.size());
  }
  return total;
}

bool kxPlayer_3_YEK::CanThrowKnife() const {
  if (kxStandTimeStop::IsStopping(*this))
    return CountOwnObjects(kTimeStopKnives, 3) < kTimeStopKnifeLimit &&
           CountOwnObjects(&kTimeStopObject, 1) < kTimeStopKnifeLimit;
  return CountOwnObjects(kNormalKnives, 3) < kNormalKnifeLimit;
}

void kxPlayer_3_YEK::NoteThrownKnife(int32_t objectId) {
  if (IsTimeStopKnife(objectId)) knives.push_back(objectId);
}

void kxPlayer_3_YEK::ReleaseHangingKnives() {
  if (knives.empty() || kxStandTimeStop::IsDuelStopActive()) return;
  for (auto it = knives.begin(); it != knives.end();) {
    kxGameObjectSkill* knife = IsTimeStopKnife(*it) ? FindSkillObject(*it) : nullptr;
    if (knife != nullptr && knife->GetCurrentActionId() == kHangingState) {
      knife->FireEvent(0);
      it = knives.erase(it);
    } else {
      ++it;
    }
  }
}

void kxPlayer_3_YEK::ReleaseAllKnives() {
  for (int32_t id : knives)
    if (IsTimeStopKnife(id))
      if (kxGameObjectSkill* knife = FindSkillObject(id)) knife->FireEvent(0);
  knives.clear();
}

// ---- High Tension.

void kxPlayer_3_YEK::StartHighTension() {
  highTension = 1;
  const kxConstParamTable& c = GetConstParam();
  float value = 0.0f;
  if (c.Find("HHGaugeRateInAbsorbHighTension", value))
    if (kxPlayerDamage* damage = GetDamage()) damage->SetGaugeRateInAbsorb(value);
  kxPlayerRecoveryLife* recovery = GetRecoveryLife();
  if (recovery == nullptr) return;
  if (c.Find("cureLifeDelayTimeHighTension", value)) recovery->SetDelayTime(static_cast<int32_t>(value));
  if (c.Find("cureLifeRecoverValueHighTension", value)) recovery->SetRecoverValue(value);
}

void kxPlayer_3_YEK::RequestBattleFiles(kxCharaFileSet* set, int32_t opponent, int32_t variant, int32_t stageId,
                                        int32_t side, int32_t isSupport) {
  (void)variant, (void)stageId, (void)side, (void)isSupport;
  if (set == nullptr) return;
  set->AddFile(kCharaId, opponent == kRivalCharaId ? kRivalCinematicFile : kCinematicFile, kCinematicFileGroup);
}
