// The horseback style's riding state, its transitions, its damage rules,
// its actions and its set-up and round life cycle. The per-frame coupling
// of rider and horse is in kxplayer_horsebackcoupling.cpp.

#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

#include <cstring>

#include "battle/character/kxcharactermanager.h"
#include "battle/player/damage/kxplayerdamage.h"
#include "battle/player/damageparam/kxdamageparam.h"
#include "battle/player/kxcharacter_base/kxconstparamtable.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_damage.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_dmg_blown.h"
#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_consumptiongauge.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_battleend_horseback.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_battlewin_horseback.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_ghha_f_horseback.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_horseback_dmg_throw.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_quick_horseback.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_spmd_executability_horseback.h"
#include "battle/player/kxplayer_horseback/actioncommand/kxplact_style_horseback.h"
#include "battle/player/param/kxmotionevent.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_HorsebackStyle, "kxPlayer_HorsebackStyle", kxPlayer);

namespace {

// Reactions a rider does not play: the tumble, the collapse and the binds.
constexpr int32_t kActDmgNormal = 16, kActDmgAir = 17, kActDmgCollapse = 22, kActDmgTumble = 23;
constexpr int32_t kActDmgLock = 38, kActDeadDuelBlown = 153;
bool IsReplacedOnHorse(int32_t r) { return r == kActDmgCollapse || r == 35 || r == 40 || r == 41 || r == 42; }
// The horse's reactions to its rider knocked off on the ground and in the air.
constexpr int32_t kAnmHorseHitGround = 221, kAnmHorseHitAir = 228;
constexpr int32_t kAnmBaseNeutral = 41, kAnmRideNeutral = 61;

}  // namespace

kxPlayer_HorsebackStyle::~kxPlayer_HorsebackStyle() {
  // The horse's body boxes are components of the rider: they go before the
  // rider's components do, and the horse keeps no pointer to a rider that
  // is gone.
  if (horse != nullptr) {
    horse->ReleaseHitShapes();
    horse->GetBodyShapes().Clear();
    horse->ForgetRider(this);
  }
}

void kxPlayer_HorsebackStyle::RemoveOwnHorse() {
  kxCharacter_Horse* own = horse;
  if (own == nullptr) return;
  own->ReleaseHitShapes();
  own->GetBodyShapes().Clear();
  own->ForgetRider(this);
  horse = nullptr;
  kxCharacterManager& manager = GetCharacterManager();
  const uint32_t id = own->GetId();
  if (manager.Find(id) == own) manager.Remove(id);
}

void kxPlayer_HorsebackStyle::RegisterGaugedSuperAttackStart(kxPlAct_SpecialMove* start, float consumption) {
  constexpr int32_t kActGhhaStart = 124;
  if (start == nullptr) return;
  kxPlayerActionManager& m = GetActionManager();
  auto* gauge = kxNew<kxPlAct_SPMD_ConsumptionGauge>(start, this, &m, "GHHA", 6);
  if (gauge == nullptr) {
    kxDelete(start);
    return;
  }
  gauge->startConsumption = consumption;
  gauge->keepConsumption = 0.0f;
  gauge->checkOnly = 0;
  gauge->SetWorkWords(consumption, 0, 0);
  if (!m.RegisterAction(kActGhhaStart, gauge)) kxDelete(gauge);
}

void kxPlayer_HorsebackStyle::SetHorse(kxCharacter_Horse* value, int32_t charaId) {
  horse = value;
  horseCharaId = charaId;
  if (value != nullptr) value->SetRider(this);
}

void kxPlayer_HorsebackStyle::ForgetHorse(const kxCharacter_Horse* value) {
  if (horse == value) horse = nullptr;
}

// ---- Queries ----

bool kxPlayer_HorsebackStyle::IsHorseReady() const { return horse != nullptr && horse->IsSetUp(); }

int32_t kxPlayer_HorsebackStyle::IsRiding() const { return IsHorseReady() ? riding : 0; }

bool kxPlayer_HorsebackStyle::IsHorseBusy() const {
  const int32_t current = GetActionManager().GetCurrentId();
  return IsRiding() != 0 || current == kActStyle || current == kActQuickMount || horseBusy != 0;
}

void kxPlayer_HorsebackStyle::SetRidingOn() {
  if (throwOffLock != 0) return;
  riding = 1;
}

void kxPlayer_HorsebackStyle::ReleaseHorseHolds() {
  if (horse == nullptr) return;
  horse->ClearLeftFoot();
  horse->ClearRightFoot();
  horse->ClearHands();
}

zokxString kxPlayer_HorsebackStyle::GetHorseStateName() const {
  if (!IsHorseReady()) return zokxString();
  return horse->GetHorseState();
}

int32_t kxPlayer_HorsebackStyle::ChangeCharacterStateNow(kxCharacter_Horse* character, const char* stateName) {
  if (character == nullptr) return 0;
  return character->ChangeHorseState(stateName);
}

kxHorsebackSpmEntry kxPlayer_HorsebackStyle::GetCurrentSpmEntry(int32_t index, const kxHorsebackSpmEntry& own) const {
  // The riding table has ten entries while the fighter's index runs to 10:
  // an index outside the table answers the fighter's own entry.
  if (IsRiding() == 0 || index < 0 || index >= kRidingSpmEntryCount) return own;
  return ridingSpmEntries[index];
}

void kxPlayer_HorsebackStyle::FallOffHorse(bool ownerThrown) {
  ReleaseHorseHolds();
  ThrowOffHorse(ownerThrown);
  horseFollowsRider = 0;
}

int32_t kxPlayer_HorsebackStyle::RequestedActionId() const {
  const kxPlayerActionManager& actions = GetActionManager();
  return actions.IsPendingValid() != 0 ? actions.GetPending().id : actions.GetCurrentId();
}

int32_t kxPlayer_HorsebackStyle::CurrentActionFrames() const {
  return GetActionManager().GetFrameCounter().wholeFrames;
}

// ---- Transitions ----

void kxPlayer_HorsebackStyle::SetThrowEnabled(bool enabled) {
  if (reviveGuard == 0) GetActionManager().SetEnabled(kActThrow, enabled ? 1 : 0);
}

void kxPlayer_HorsebackStyle::PrepareMount() {
  EnableBodyCapsule();
  // The horse's look may change again once ridden.
  if (horse != nullptr) {
    horse->SetPartVariantLock(0);
    horse->SetPartVariant("");
  }
  ResetMove();
  SetThrowEnabled(false);
}

void kxPlayer_HorsebackStyle::BeginMount() {
  PrepareMount();
  if (horse != nullptr) horse->RequestHorseState("In");
}

void kxPlayer_HorsebackStyle::MountAtOnce() {
  PrepareMount();
  if (horse == nullptr) return;
  horse->ShowModel();
  horse->SetPosition(GetPositionRef());
  horse->SetGroundPosition(*kxCharacterBase::GetPositionAddress());
  horse->SetSubDirection(GetMoveDirection());
  horse->SetDirection(GetFacingShown(), true);
  horse->ResetMove();
  horse->SyncModelTransform();
  // Leaving "ForcedOut" or "OwnerThrown" clears the throw-off lock, so the
  // fighter rides again.
  ChangeCharacterStateNow(horse, "Riding");
  SetRidingOn();
}

void kxPlayer_HorsebackStyle::ReleaseHorseForDismount() {
  if (horse != nullptr) {
    // Every hurt shape of the horse again, and its look kept until the
    // next mount.
    horse->EnableBodyShape("");
    horse->SetPartVariantLock(1);
    horse->ResetAttackShapes();
    horse->ResetGuardPointShapes();
    horse->ResetGuardResponseShapes();
  }
  SetThrowEnabled(true);
}

void kxPlayer_HorsebackStyle::BeginDismount() {
  if (horse != nullptr) SetPosition(horse->GetPositionRef());
  ReleaseHorseForDismount();
  if (horse != nullptr) horse->RequestHorseState("Out");
}

void kxPlayer_HorsebackStyle::PutAwayHorse() {
  if (horse != nullptr) SetPosition(horse->GetPositionRef());
  ReleaseHorseForDismount();
  riding = 0;
  SyncModelTransform();
  if (horse != nullptr) horse->RequestHorseState("NoDisp");
}

void kxPlayer_HorsebackStyle::ThrowOffHorse(bool ownerThrown) {
  ReleaseHorseForDismount();
  riding = 0;
  throwOffLock = 1;
  // The rider's actor goes to the root coordinate of its model, without
  // turning.
  SnapToRootCoord(0, 0);
  if (GetPositionRef().z >= 1.0f) {
    SetGroundState(kInAir);
    if (horse != nullptr) SetGroundPosition(*horse->GetPositionAddress());
  }
  SyncModelTransform();
  if (horse == nullptr) return;
  if (horse->GetCurrentAnm() != kAnmRideOn) {
    horse->SnapToRootCoord(horse->GetGroundState() != kInAir ? 1 : 0, 0);
    if (horse->GetGroundState() != kInAir) {
      const zokxVector3 at(horse->GetPositionRef().x, horse->GetPositionRef().y, horse->GetPositionAddress()->z);
      horse->SetPosition(at);
      horse->SetGroundPosition(at);
    }
  }
  horse->SyncModelTransform();
  horse->RequestHorseState(ownerThrown ? "OwnerThrown" : "ForcedOut");
}

// ---- Damage rules ----

int32_t kxPlayer_HorsebackStyle::AdjustDamageReaction(int32_t actionId) const {
  const int32_t current = GetActionManager().GetCurrentId();
  const int32_t anm = GetModel() != nullptr ? kxPlayer::GetCurrentAnmId() : 1;
  bool late = false;
  if (CurrentActionFrames() >= 2)
    late = (current == kActStyle && anm == kAnmRideOn) || current == kActQuickMount || horseBusy != 0;
  if (current == kActStyle && anm != kAnmRideOn) late = true;
  if (late && (actionId < 25 || actionId > 33)) return kActDmgAir;
  if (damageToAir != 0) return kActDmgAir;
  return actionId;
}

int32_t kxPlayer_HorsebackStyle::GetDamageReactionAction(int32_t reactionKind, const kxFlagSet128& attributes,
                                                         int32_t alreadyDown) {
  int32_t r = kxPlayer::GetDamageReactionAction(reactionKind, attributes, alreadyDown);
  if (reactionKind == 7 || reactionKind == 17 || reactionKind == 19) return r;
  r = AdjustDamageReaction(r);
  if (IsRiding() != 0) {
    if (r == kActDmgTumble) return kActDmgAir;
    if (IsReplacedOnHorse(r)) r = kActDmgNormal;
  }
  const kxPlayerDamage* damage = GetDamage();
  if (r == kActDmgNormal && damage != nullptr && (damage->GetHoldWord(1) || damage->GetHoldWord(2)))
    return GetDownReaction();
  return r;
}

int32_t kxPlayer_HorsebackStyle::GetDownReaction() const {
  return IsRiding() != 0 ? kActDmgAir : kxPlayer::GetDownReaction();
}

void kxPlayer_HorsebackStyle::OnBeforeHitReaction(kxDamageInfo& hit) {
  kxPlayer::OnBeforeHitReaction(hit);
  const kxDamageParamRow* row = GetDamageParam(hit.damageId);
  if (row == nullptr || row->reactionKind == 7 || row->reactionKind == 17 || row->reactionKind == 19) return;
  const int32_t r =
      AdjustDamageReaction(kxPlayer::GetDamageReactionAction(row->reactionKind, hit.attributes, hit.downHit));
  if (IsRiding() == 0 || !(IsReplacedOnHorse(r) || r == kActDmgTumble)) return;
  // A rider staggers instead: the hit's reaction parameters become the
  // small stagger's (left as they are without that row).
  const kxDamageParamRow* small = GetDamageParam(GetDamageParamIndex("DAMAGE_ID_SMALL_UC"));
  if (small != nullptr && GetDamage() != nullptr) GetDamage()->SetCurrentDamageRow(*small);
}

void kxPlayer_HorsebackStyle::KnockOffByBlow() {
  if (horse != nullptr) {
    if (horse->GetGroundState() != kInAir) {
      horse->SnapToRootCoord(1, 0);
      horse->SyncModelTransform();
      horse->RequestAnmEx(kAnmHorseHitGround, 1.0f, -1, -1, 0, 0, 0);
    } else {
      horse->RequestAnmEx(kAnmHorseHitAir, 1.0f, -1, -1, 0, 0, 0);
    }
  }
  FallOffHorse(false);
}

void kxPlayer_HorsebackStyle::ApplyAttackResult(kxDamageInfo& hit) {
  kxPlayer::ApplyAttackResult(hit);
  if (!IsHorseBusy()) return;
  const kxPlayerActionManager& actions = GetActionManager();
  const int32_t requested = RequestedActionId();
  kxPlayerActionCommand* action = actions.GetAction(requested);
  const int32_t current = actions.GetCurrentId();
  const bool inMount = current == kActStyle || current == kActQuickMount || horseBusy != 0;
  const bool knockOff = (IsKindOf<kxPlAct_Damage>(action) != nullptr && inMount) ||
                        IsKindOf<kxPlAct_Dmg_Blown>(action) != nullptr || requested == kActDmgAir || requested == 25 ||
                        requested == 26 || requested == 152 || requested == 153 || requested == 154;
  if (knockOff) {
    KnockOffByBlow();
  } else if (requested == kActDmgLock) {
    FallOffHorse(true);
  }
}

void kxPlayer_HorsebackStyle::ApplyHitGroupResult(kxDamageInfo& hit) {
  kxPlayer::ApplyHitGroupResult(hit);
  if (!IsHorseBusy()) return;
  const int32_t requested = RequestedActionId();
  if (requested != kActDmgLock && requested != kActDmgThrow) return;
  FallOffHorse(true);
}

void kxPlayer_HorsebackStyle::GetEasyBeatStep(int32_t* actionId, int32_t* kind, int32_t* argument) const {
  kxHorsebackSpmEntry own;
  kxPlayer::GetEasyBeatStep(&own.actionId, &own.kind, &own.priority);
  const kxHorsebackSpmEntry entry = GetCurrentSpmEntry(GetEasyBeatIndex(), own);
  if (actionId != nullptr) *actionId = entry.actionId;
  if (kind != nullptr) *kind = entry.kind;
  if (argument != nullptr) *argument = entry.priority;
}

bool kxPlayer_HorsebackStyle::CanGuard(const kxDamageInfo& hit) const {
  return !IsHorseBusy() && kxPlayer::CanGuard(hit);
}

bool kxPlayer_HorsebackStyle::AllowsDecoratedMove() const { return !IsHorseBusy(); }

bool kxPlayer_HorsebackStyle::CanApplyBrake() const { return IsRiding() == 0 && kxPlayer::CanApplyBrake(); }

bool kxPlayer_HorsebackStyle::CanTakeComboWeight(int32_t actionId) const {
  const int32_t current = GetActionManager().GetCurrentId();
  if (current == kActStyle || current == kActQuickMount || horseBusy != 0) return false;
  return kxPlayer::CanTakeComboWeight(actionId);
}

void kxPlayer_HorsebackStyle::StartKnockout() {
  if (IsHorseBusy() || damageToAir != 0) {
    ChangeAction(kActDeadDuelBlown, 0);
    return;
  }
  kxPlayer::StartKnockout();
}

// ---- Set-up and the round ----

void kxPlayer_HorsebackStyle::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                          const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  if (horse != nullptr) {
    horse->SetRider(this);
    // The horse wears its first costume in its rider's colour.
    horse->Setup(horseCharaId, colour, 0, m_charaFiles);
    horse->SetPartVariantLock(1);
  }
  horseBusy = 0;
  seatedHurtShapes = 0;
  // Missing names leave the speeds 0.
  const kxConstParamTable& constants = GetConstParam();
  throwCancelReactionV = 0.0f;
  throwCancelReactionH = 0.0f;
  constants.Find("HorseBackThrowCancelReactionV", throwCancelReactionV);
  constants.Find("HorseBackThrowCancelReactionH", throwCancelReactionH);
}

void kxPlayer_HorsebackStyle::RegisterTasks() {
  kxPlayer::RegisterTasks();
  if (horse != nullptr) horse->SetupHitShapes(GetSide());
}

void kxPlayer_HorsebackStyle::ResetStatusForRound() {
  kxPlayer::ResetStatusForRound();
  if (!IsDead()) MountAtOnce();
}

void kxPlayer_HorsebackStyle::ResetForRound() {
  kxPlayer::ResetForRound();
  if (horse != nullptr) horse->ResetForRound();
}

void kxPlayer_HorsebackStyle::Revive() {
  kxPlayer::Revive();
  if (horse != nullptr) horse->SetPartVariantLock(1);
  damageToAir = 0;
  MountAtOnce();
  kxPlayer::SetAnm(kAnmBaseNeutral, 1.0f, -1, -1, 0, 0, 0);
  mounting = 0;
  dismounting = 0;
  riderAux = 0;
  reviveGuard = 1;
}

void kxPlayer_HorsebackStyle::EnterReadyState() {
  kxPlayer::EnterReadyState();
  const int32_t current = GetActionManager().GetCurrentId();
  const bool mountRuns = (current == kActStyle || current == kActQuickMount) && mounting != 0;
  if (IsRiding() != 0 || mountRuns || horseBusy != 0) GetActionManager().SetEnabled(kActThrow, 0);
  reviveGuard = 0;
}

void kxPlayer_HorsebackStyle::Halt() {
  kxPlayer::Halt();
  if (IsRiding() == 0 && !IsHorseBusy()) return;
  ReleaseHorseHolds();
  PutAwayHorse();
  horseFollowsRider = 0;
}

bool kxPlayer_HorsebackStyle::HasSnailsAnm() {
  const bool has = kxPlayer::HasSnailsAnm();
  if (has && (IsRiding() != 0 || IsHorseBusy())) {
    // The rider turned into a snail falls off its horse.
    if (horse != nullptr) horse->RequestAnmEx(kAnmRideNeutral, 1.0f, -1, -1, 0, 0, 0);
    FallOffHorse(false);
  }
  return has;
}

void kxPlayer_HorsebackStyle::ResetHitShapeGroup(int32_t index) {
  kxPlayer::ResetHitShapeGroup(index);
  if (index == 0 && horse != nullptr) horse->ResetDamageSpec();
}

// ---- Actions ----

void kxPlayer_HorsebackStyle::SetActionsEnabled(int32_t flag) {
  kxPlayer::SetActionsEnabled(flag);
  if (flag == 0) GetActionManager().SetEnabled(kActStyle, 1);
}

void kxPlayer_HorsebackStyle::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  AddAction<kxPlAct_GHHA_F_Horseback>(kActGhhaFollow, "GhaFlwHrs", 7);
  AddAction<kxPlAct_Style_Horseback>(kActStyle, "hourseback", 6);
  AddAction<kxPlAct_Quick_Horseback>(kActQuickMount, "QuickHourseback", 6);
  AddAction<kxPlAct_BattleEnd_Horseback>(kActBattleEnd, "BattleEnd", 8);
  AddAction<kxPlAct_BattleWin_Horseback>(kActWin, "BattleWin", 8);
  AddAction<kxPlAct_Horseback_Dmg_Throw>(kActDmgThrow, "Dmg_Throw", 7);
  GetActionManager().SetHudCommandId(kActStyle, kHudMountCommand);
  GetActionManager().SetHudCommandId(kActQuickMount, kHudMountCommand);
}

kxPlAct_SpecialMove* kxPlayer_HorsebackStyle::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxPlayer::CreateSpecialMove(kind, name, priority)) return move;
  if (kind == "horsebackSpm") return kxNew<kxPlAct_SpecialMove_Horseback>(this, &GetActionManager(), name, priority);
  return nullptr;
}

kxPlAct_SpecialMove* kxPlayer_HorsebackStyle::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner,
                                                                 const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* decorator = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return decorator;
  if (key == "horsebackExecutability")
    return kxNew<kxPlAct_SPMD_Executability_Horseback>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}

void kxPlayer_HorsebackStyle::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  kxPlayer::EvalCpuCondition(keys);
  if (keys == nullptr) return;
  static const kxHashedName kRideOn("HS_RIDE_ON");
  static const kxHashedName kRideOff("HS_RIDE_OFF");
  keys->push_back(IsRiding() != 0 ? kRideOn.hash : kRideOff.hash);
}

// ---- Motion events ----

int32_t kxPlayer_HorsebackStyle::OnME_PUT_FEET_STIRRUP_L_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (horse != nullptr) horse->SetLeftFoot();
  return 1;
}

int32_t kxPlayer_HorsebackStyle::OnME_PUT_FEET_STIRRUP_L_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (horse != nullptr) horse->ClearLeftFoot();
  return 1;
}

int32_t kxPlayer_HorsebackStyle::OnME_PUT_FEET_STIRRUP_R_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (horse != nullptr) horse->SetRightFoot();
  return 1;
}

int32_t kxPlayer_HorsebackStyle::OnME_PUT_FEET_STIRRUP_R_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (horse != nullptr) horse->ClearRightFoot();
  return 1;
}

int32_t kxPlayer_HorsebackStyle::OnME_HOLD_REINS_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (horse != nullptr) horse->SetHands();
  return 1;
}

int32_t kxPlayer_HorsebackStyle::OnME_HOLD_REINS_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (horse != nullptr) horse->ClearHands();
  return 1;
}

int32_t kxPlayer_HorsebackStyle::OnME_SET_HORSEBACK_ATTACH_OBJ(const kxMotionEventRecord* event,
                                                               const kxMotionEventRecord* next) {
  if (horse != nullptr) horse->OnME_SET_HORSEBACK_ATTACH_OBJ(event, next);
  return 1;
}

int32_t kxPlayer_HorsebackStyle::OnME_RESET_HORSEBACK_ATTACH_OBJ(const kxMotionEventRecord* event,
                                                                 const kxMotionEventRecord* next) {
  if (horse != nullptr) horse->OnME_RESET_HORSEBACK_ATTACH_OBJ(event, next);
  return 1;
}

void kxPlayer_HorsebackStyle::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  char text[sizeof event->text + 1];
  std::memcpy(text, event->text, sizeof event->text);
  text[sizeof event->text] = '\0';
  if (std::strcmp(text, "STR_DMG_TO_AIR") == 0) damageToAir = 1;
  if (std::strcmp(text, "END_DMG_TO_AIR") == 0) damageToAir = 0;
}
