#include "battle/player/kxpart6_player/zij/kxstand_6_qox.h"

#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/param/kxmotionevent.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"

KX_IMPLEMENT_TYPEINFO(kxStand_6_QOX, "kxStand_6_QOX", kxCharacter_Stand);

kxStand_6_QOX::kxStand_6_QOX(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_6_QOX::kxStand_6_QOX() { Construct(); }

kxStand_6_QOX::~kxStand_6_QOX() = default;

void kxStand_6_QOX::Construct() {
  // Out and in alike the Stand stays on its owner's spot at its own size.
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(0.0f, 0.0f, 0.0f), 1.0f);
  noStandOffsetDefault = noStandOffset = kxStandOffset::Make(zokxVector3(0.0f, 0.0f, 0.0f), 1.0f);
}

void kxStand_6_QOX::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight())
    weights->SetWeight(kComboWeightAction, kComboWeightElement, kComboWeight);
}

void kxStand_6_QOX::FaceEnemy() {
  const int32_t flip = GetModelFlip();
  SetDirectionOnDuelAxis(GetFacing(), 0, 1);
  UpdateFacing(0);
  if (GetModelFlip() != flip) {
    GetMovement().forwardSpeed = -GetMovement().forwardSpeed;
    RestartFriction();
  }
}

void kxStand_6_QOX::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  if (kxmotion::Field(event->text).Is("ENEMY_DIRC")) FaceEnemy();
}
