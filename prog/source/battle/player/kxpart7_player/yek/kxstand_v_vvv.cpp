#include "battle/player/kxpart7_player/yek/kxstand_v_vvv.h"

#include <algorithm>
#include <cmath>

#include "battle/kxbattledirectionmanager.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxdamageattribute.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_connect.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_hitderived.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_performer.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_setwiretrap.h"
#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_v_vvv_spmd_touchderived.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/skill/kxgameobjectskill.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"
#include "zokxhash.h"

// A plain player in the class registry: kind tests for a Stand answer no.
KX_IMPLEMENT_TYPEINFO(kxStand_V_VVV, "kxStand_V_VVV", kxPlayer);

namespace {

const char* const kVvvNoDisp = "NoDisp";
const char* const kVvvNut = "Nut";
const char* const kVvvDmg = "Dmg";
const char* const kVvvSpecialMove = "SpecialMove";
const char* const kVvvRideOn = "RideOn";
const char* const kVvvRideOff = "RideOff";

constexpr int32_t kVvvAnmTurn = 47, kVvvAnmCrouchTurn = 48;
constexpr int32_t kVvvAnmRideOff = 538;
constexpr int32_t kVvvEventSpecialMoveLeft = 16;
constexpr int32_t kVvvEventLanding = 9;
constexpr int32_t kVvvBitMarkedSkill = 71;

float VvvClamp01(float t) { return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t; }

}  // namespace

kxStand_V_VVV::kxStand_V_VVV(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_V_VVV::kxStand_V_VVV() { Construct(); }

void kxStand_V_VVV::Construct() {
  const zokxVector3 rest(kDefaultX, kDefaultY, kDefaultZ);
  standOffsetDefault = standOffset = kxStandOffset::Make(rest, kDefaultScale);
  noStandOffsetDefault = noStandOffset = standOffset;
  stateManager.AddState(kVvvRideOn, this, &kxStand_V_VVV::OnEnterRideOn, &kxStand_V_VVV::OnLeaveRideOn);
  stateManager.AddStateEvent(kVvvRideOn, "Update", this, &kxStand_V_VVV::UpdateRideOn);
  stateManager.AddState(kVvvRideOff, this, &kxStand_V_VVV::OnEnterRideOff, &kxStand_V_VVV::OnLeaveRideOff);
  stateManager.AddStateEvent(kVvvRideOff, "Update", this, &kxStand_V_VVV::UpdateRideOff);
}

// ---- Owner ----

void kxStand_V_VVV::SetOwner(kxPlayer* player) {
  if (player == nullptr) return;
  kxCharacter_Stand::SetOwner(player);
  typedOwner = IsKindOf<kxPlayer_P_PPP>(player);
}

void kxStand_V_VVV::SetupCompanion(kxPlayer_P_PPP* player, int32_t side, int32_t colour, const kxDuelInput* sideSetting,
                                   bool isSupport) {
  SetOwner(player);
  SetupStand(kCharaId, side, colour, sideSetting, isSupport);
  lookAt = 1;
}

// ---- Calling out and sending back ----

void kxStand_V_VVV::Summon(int32_t effect) {
  ShowStand(effect);
  EnableLookAt();
}

void kxStand_V_VVV::Dismiss(int32_t effect) {
  if (stateManager.IsState(kVvvNoDisp)) {
    Disappear();
    return;
  }
  HideStand(effect);
}

void kxStand_V_VVV::ReturnToRest(int32_t immediate) {
  const char* target = typedOwner != nullptr && typedOwner->KeepsCompanionOut() ? kVvvNut : kVvvNoDisp;
  if (immediate != 0)
    ChangeStandState(target);
  else
    RequestStandState(target);
}

void kxStand_V_VVV::LeaveSpecialMove(int32_t force) {
  motionFollow = 1;
  follow = 1;
  actionOn = 1;
  if (owner != nullptr) owner->GetActionManager().NotifyMotionEvent(kVvvEventSpecialMoveLeft, 0);
  if (stateManager.IsState(kVvvSpecialMove) && stateManager.GetRequestedStateName().empty()) ReturnToRest(force);
}

// ---- Head tracking ----

bool kxStand_V_VVV::ShouldLookAt() const {
  if (lookAt == 0 || typedOwner == nullptr) return false;
  if (typedOwner->IsBodyHitSeparate()) return true;
  return typedOwner->IsHeadTrackingOwn() == 0 && stateManager.IsState(kVvvSpecialMove);
}

void kxStand_V_VVV::UpdateLookTarget() {
  kxHeadLookState& look = GetHeadLookState();
  if (!ShouldLookAt()) {
    look.headLookOn = 0;
    look.eyeLookOn = 0;
    return;
  }
  look.headLookOn = 1;
  look.eyeLookOn = 1;
  zokxVector3 left(0.0f, 0.0f, 0.0f), right(0.0f, 0.0f, 0.0f), neck(0.0f, 0.0f, 0.0f);
  GetCoordPosition(&left, "l foot");
  GetCoordPosition(&right, "r foot");
  GetCoordPosition(&neck, "neck");
  const float feet = (left.z + right.z) * 0.5f;
  // On the floor: from the owner out past the companion, turned toward the
  // opponent unless the owner ignores the projection.
  const zokxVector3& from = typedOwner->GetPositionRef();
  zokxVector3 away(GetPositionRef().x - from.x, GetPositionRef().y - from.y, 0.0f);
  kxPlayer* enemy = typedOwner->GetEnemy();
  if (typedOwner->IsProjectionIgnored() == 0 && enemy != nullptr) {
    away.x += enemy->GetPositionRef().x - from.x;
    away.y += enemy->GetPositionRef().y - from.y;
  }
  const zokxVector3 target(from.x + away.x, from.y + away.y, feet);
  look.target = zokxVector3(target.x, target.y, target.z + std::max(neck.z - target.z, 30.0f));
}

// ---- Placement and offsets ----

zokxVector3* kxStand_V_VVV::GetFollowPosition(zokxVector3* out) {
  if (out == nullptr) return out;
  if (owner == nullptr) {
    *out = GetPositionRef();
    SetModelScale(1.0f);
    return out;
  }
  zokxVector3 base = owner->GetPositionRef();
  if (kxGame::BothPlayersReady()) base = owner->GetSnapshot(kxGame::IsEvenDuelFrame() ? 1 : 0).position;
  zokxVector3 direction = owner->GetFacingShown();
  zokxVector3 axis = direction;
  if (kxPlayer::GetDuelAxis(axis)) {
    const int32_t anm = owner->GetCurrentAnmId();
    if (anm == kVvvAnmTurn || anm == kVvvAnmCrouchTurn)
      direction = GetFacing() != 0 ? axis : zokxVector3(-axis.x, -axis.y, -axis.z);
  } else {
    axis = direction;
  }
  const int32_t side = owner->GetSide();
  const bool plain =
      kxBattleDirectionManager::IsDirectionKind(4, side) || kxBattleDirectionManager::IsDirectionKind(6, side);
  SetModelScale(plain ? 1.0f : standOffset.currentScale);
  // The axis turned a quarter about the vertical.
  const zokxVector3 across(-axis.y, axis.x, axis.z);
  const zokxVector3& o = standOffset.current;
  *out = zokxVector3(base.x + direction.x * o.x + across.x * o.y, base.y + direction.y * o.x + across.y * o.y,
                     base.z + direction.z * o.x + across.z * o.y + o.z);
  return out;
}

void kxStand_V_VVV::StepOffsetEasing(kxStandOffset& o) {
  if (o.total < 1 || o.remaining < 0) return;
  const float t = std::pow(VvvClamp01(static_cast<float>(o.remaining) / static_cast<float>(o.total)),
                           kxCharacter_Stand::kEaseExponent);
  o.current = zokxVector3(o.target.x + (o.start.x - o.target.x) * t, o.target.y + (o.start.y - o.target.y) * t,
                          o.target.z + (o.start.z - o.target.z) * t);
  o.currentScale = o.targetScale + (o.startScale - o.targetScale) * t;
  if (kxGame::IsOddDuelFrame()) o.remaining -= 1;
}

void kxStand_V_VVV::CtrlMove() {
  kxPlayer::CtrlMove();
  StepOffsetEasing(standOffset);
}

// x, y, z in the first three parameters, the frame count in the fourth and
// the scale in the value (below zero: 1.1).
int32_t kxStand_V_VVV::OnME_STAND_OFFSET_SET(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  if (event == nullptr) return 1;
  const float scale = event->value < 0.0f ? kDefaultScale : event->value;
  standOffset.StartTransition(
      zokxVector3(static_cast<float>(event->a0), static_cast<float>(event->a1), static_cast<float>(event->a2)), scale,
      event->a3);
  return 1;
}

int32_t kxStand_V_VVV::OnME_STAND_OFFSET_RESET(const kxMotionEventRecord* event, const kxMotionEventRecord*) {
  standOffset.StartTransition(standOffsetDefault.current, standOffsetDefault.currentScale,
                              event != nullptr ? event->a3 : 0);
  return 1;
}

// ---- Motion events ----

int32_t kxStand_V_VVV::OnME_STAND_DRAW_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (!stateManager.IsState(kVvvDmg)) Disappear();
  return 1;
}

int32_t kxStand_V_VVV::OnME_STAND_APPEARANCE(const kxMotionEventRecord*, const kxMotionEventRecord*) { return 1; }

int32_t kxStand_V_VVV::OnME_STAND_DISAPPEARANCE(const kxMotionEventRecord*, const kxMotionEventRecord*) { return 1; }

int32_t kxStand_V_VVV::OnME_STAND_BODYHIT_SEPARATE_ON(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (typedOwner != nullptr) typedOwner->bodyHitSeparate = 1;
  return 1;
}

int32_t kxStand_V_VVV::OnME_STAND_BODYHIT_SEPARATE_OFF(const kxMotionEventRecord*, const kxMotionEventRecord*) {
  if (typedOwner != nullptr) typedOwner->bodyHitSeparate = 0;
  return 1;
}

void kxStand_V_VVV::NotifyMotionEvent(int32_t kind, int32_t argument) {
  GetActionManager().NotifyMotionEvent(kind, argument);
  // The owner hears every event but the landing through its own manager
  // only (not passed back here).
  if (owner != nullptr && kind != kVvvEventLanding) owner->GetActionManager().NotifyMotionEvent(kind, argument);
}

// ---- Hits and animations ----

kxPlayer* kxStand_V_VVV::GetDamageReceiver(const kxDamageInfo& hit) {
  // A hit meant for the rider goes to the owner, or to its horse while the
  // owner rides.
  if (owner == nullptr || !hit.attributes.Test(kxDamageAttr::OwnerThrow)) return this;
  if (const auto* rider = IsKindOf<kxPlayer_HorsebackStyle>(owner))
    if (rider->IsRiding() != 0 && rider->GetHorse() != nullptr) return rider->GetHorse()->GetDamageReceiver(hit);
  return owner;
}

int32_t kxStand_V_VVV::ReceiveAttack(const kxFlagSet128& attributes, const kxDamageParamRow* row,
                                     const kxDamageInfo& hit) {
  return kxPlayer::ReceiveAttack(attributes, row, hit);
}

void kxStand_V_VVV::ModifySkillDamage(kxDamageInfo* hit, kxGameObjectSkill* skill) {
  kxCharacter_Stand::ModifySkillDamage(hit, skill);
  if (hit == nullptr || skill == nullptr || owner == nullptr) return;
  if (skill->GetOwner() == owner && NameCrc32String(skill->GetSkillName()) == kMarkedSkillKey)
    hit->attributes.Set(kVvvBitMarkedSkill);
}

void kxStand_V_VVV::SetAnmInternal(int32_t anmId, float speed, int32_t blendFrames, int32_t start,
                                   uint32_t conditionFlags, int32_t privateRow) {
  int32_t chosen = anmId;
  if (typedOwner != nullptr) {
    int32_t substitute = anmId;
    if (typedOwner->SubstituteAnimation(&substitute, anmId) && HasAnm(substitute)) chosen = substitute;
  }
  if (!HasAnm(chosen)) return;
  // The rest animations are not restarted.
  const kxGameObjDraw* model = GetModel();
  if ((anmId == 41 || anmId == 44) && model != nullptr && GetCurrentAnmId() == chosen) return;
  kxPlayer::SetAnmInternal(chosen, speed, blendFrames, start, conditionFlags, privateRow);
}

// ---- The riding states ----

void kxStand_V_VVV::OnLeaveRideOn(zokxString next) {
  if (next == kVvvDmg) return;
  PlayDisappearEffect(nullptr);
  StopAura();
  standOffset = standOffsetDefault;
}

int32_t kxStand_V_VVV::UpdateRideOn(int32_t argument) {
  StepReturnTimer();
  SnapToOwner(0);
  return UpdateOut(argument);
}

int32_t kxStand_V_VVV::UpdateRideOff(int32_t argument) {
  (void)argument;
  StepReturnTimer();
  SnapToOwner(0);
  if (kxGame::IsEvenDuelFrame()) {
    const bool anyEnded = IsAnmEnd() || (owner != nullptr && owner->IsAnmEnd());
    if (anyEnded || GetCurrentAnmId() != kVvvAnmRideOff) RequestStandState(kVvvNut);
  }
  return 1;
}

// ---- Decorators ----

namespace {

template <class T>
kxPlAct_SpecialMove* VvvMakeCompanionDecorator(kxPlAct_SpecialMove* inner, kxStand_V_VVV* companion, const char* name,
                                               int32_t priority) {
  return kxNew<T>(inner, companion, &companion->GetActionManager(), name, priority);
}

struct VvvCompanionDecoratorRow {
  const char* key;
  kxPlAct_SpecialMove* (*make)(kxPlAct_SpecialMove*, kxStand_V_VVV*, const char*, int32_t);
};

constexpr VvvCompanionDecoratorRow kVvvCompanionDecorators[] = {
    {"Vvvv01_standSpmMark", &VvvMakeCompanionDecorator<kxPlAct_V_VVV_SPMD_Performer>},
    {"Vvvv01_connectStand", &VvvMakeCompanionDecorator<kxPlAct_V_VVV_SPMD_Connect>},
    {"Vvvv01_hitDerivedStand", &VvvMakeCompanionDecorator<kxPlAct_V_VVV_SPMD_HitDerived>},
    {"Vvvv01_touchDerivedStand", &VvvMakeCompanionDecorator<kxPlAct_V_VVV_SPMD_TouchDerived>},
    {"Vvvv01_setWireTrap", &VvvMakeCompanionDecorator<kxPlAct_V_VVV_SPMD_SetWireTrap>},
};

}  // namespace

kxPlAct_SpecialMove* kxStand_V_VVV::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner, const char* name,
                                                       int32_t priority) {
  // The player's own keys first; the Stand kind's keys are not this
  // companion's.
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  for (const VvvCompanionDecoratorRow& row : kVvvCompanionDecorators)
    if (key == row.key) return row.make(inner, this, name, priority);
  return nullptr;
}
