#include "battle/player/kxpart6_player/voq/kxstand_x_ttt.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxStand_X_TTT, "kxStand_X_TTT", kxCharacter_Stand);

kxStand_X_TTT::kxStand_X_TTT(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_X_TTT::kxStand_X_TTT() { Construct(); }

kxStand_X_TTT::~kxStand_X_TTT() { reflectShapes.Clear(); }

void kxStand_X_TTT::Construct() {
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(25.0f, 50.0f, 10.0f), 1.0f);
}

// ---- "QifCloud"

void kxStand_X_TTT::BeginQifCloud(int32_t effectSlot) {
  qifCloudActive = 1;
  GetEffects()->StopByName(kQifCloudEffect, 0);
  zokxVector3 t0;
  if (!GetCoordPosition(&t0, "t0")) return;
  const zokxVector3 facing = GetFacingShown();
  GetEffects()->PlayDirected(effectSlot, kQifCloudEffect, t0, zokxVector3(0.0f, 0.0f, 1.0f), &facing, -1);
}

void kxStand_X_TTT::EndQifCloud(bool fade) {
  GetEffects()->StopByName(kQifCloudEffect, fade ? 10 : 0);
  qifCloudActive = 0;
}

void kxStand_X_TTT::HideStand(int32_t effect) {
  if (qifCloudActive != 0) EndQifCloud(true);
  kxCharacter_Stand::HideStand(effect);
}

int32_t kxStand_X_TTT::OnME_SCALE_CHANGE(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  if (qifCloudActive != 0 && event != nullptr)
    GetEffects()->SetScale(kQifCloudEffect, zokxVector3(event->value, event->value, event->value));
  return kxCharacter_Stand::OnME_SCALE_CHANGE(event, next);
}

void kxStand_X_TTT::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)event, (void)next;
}

void kxStand_X_TTT::Ctrl() {
  kxCharacter_Stand::Ctrl();
  if (!kxGame::IsEvenDuelFrame() || qifCloudActive == 0) return;
  const kxPlayer* owner = GetOwner();
  GetEffects()->SetFlags(kQifCloudEffect, kxVoqEffectsVisible(owner != nullptr ? owner->GetSide() : GetSide()) ? 1 : 0,
                         1);
}

void kxStand_X_TTT::AfterCharacterCollisionWork() {
  PushHeap();
  kxCharacter_Stand::AfterCharacterCollisionWork();
  zokxVector3 t0;
  if (qifCloudActive != 0 && GetCoordPosition(&t0, "t0")) GetEffects()->SetPosition(kQifCloudEffect, t0);
  PopHeap();
}

// ---- Reflect boxes

void kxStand_X_TTT::CreateHitShapes(int32_t side) {
  kxCharacter_Stand::CreateHitShapes(side);
  // A touch is the owner's: the boxes carry it as their user data.
  kxPlayer_X_WWW* voq = GetVoq();
  kxPlayer_X_WWW::BuildReflectGroup(reflectShapes, voq, side);
}

void kxStand_X_TTT::DestroyHitShapes() {
  reflectShapes.Clear();
  kxCharacter_Stand::DestroyHitShapes();
}

void kxStand_X_TTT::SetupReflectShapes(const kxMotionEventRecord& event) {
  kxPlayer_X_WWW::SetupReflectRecords(*this, reflectShapes, reflectShapeRecords, event);
}

void kxStand_X_TTT::UpdateAttackShapes() {
  kxCharacter_Stand::UpdateAttackShapes();
  const kxPlayer_X_WWW* voq = GetVoq();
  if (voq != nullptr && voq->IsPoweredUp()) {
    for (int32_t i = 0; i < kxPlayer_X_WWW::kReflectShapeCount; ++i) {
      if (!IsTimeStopped() && GetBodyShapes().IsEnabled(i))
        reflectShapes.Enable(i);
      else
        reflectShapes.Disable(i);
    }
  } else {
    // Off while not powered up, though placed all the same.
    reflectShapes.DisableAll();
  }
  placingReflectShapes = 1;
  PlaceAttackShapes(reflectShapes, reflectShapeRecords, kxPlayer_X_WWW::kReflectShapeCount);
  placingReflectShapes = 0;
}

void kxStand_X_TTT::OnAttackShapePlaced(int32_t index, float& x, float& y, float& z) {
  if (placingReflectShapes == 0) {
    kxCharacter_Stand::OnAttackShapePlaced(index, x, y, z);
    return;
  }
  GetBodyShapes().GetShapeSize(index, x, y, z);
}

void kxStand_X_TTT::ResetMoveState() {
  kxCharacter_Stand::ResetMoveState();
  placingReflectShapes = 0;
  qifCloudActive = 0;
}

void kxStand_X_TTT::ResetStatusForRound() {
  kxCharacter_Stand::ResetStatusForRound();
  placingReflectShapes = 0;
}
