#include "battle/player/kxpart4_player/zex/kxstand_4_voj.h"

#include <cmath>

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer/action/kxactioncomboweight.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_VOJ, "kxStand_4_VOJ", kxCharacter_Stand);

kxStand_4_VOJ::kxStand_4_VOJ(kxCharacterManager& manager) : kxCharacter_Stand(manager) { Construct(); }

kxStand_4_VOJ::kxStand_4_VOJ() { Construct(); }

void kxStand_4_VOJ::Construct() {
  // The Stand floats 50 ahead of its owner instead of 60.
  standOffsetDefault = standOffset = kxStandOffset::Make(zokxVector3(50.0f, 50.0f, 10.0f), 1.1f);
}

void kxStand_4_VOJ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
  if (kxActionComboWeight* weights = GetActionManager().GetComboWeight()) {
    weights->SetWeight(116, 2, 2.0f);
    weights->SetWeight(119, 2, 2.0f);
    weights->SetWeight(75, 2, 3.0f);
  }
}

zokxVector3 kxStand_4_VOJ::EffectDirection(const zokxVector3& move) {
  const float lengthSq = move.x * move.x + move.y * move.y;
  if (lengthSq <= 1.1920929e-7f) return zokxVector3(1.0f, 0.0f, 0.0f);
  const float length = std::sqrt(lengthSq);
  return zokxVector3(move.x / length, move.y / length, 0.0f);
}

void kxStand_4_VOJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event == nullptr) return;
  const kxmotion::Field text(event->text2);
  if (!text.Is("EFF_HHA")) return;
  lastEffect = -1;
  const kxmotion::Field coord(event->text);
  zokxVector3 at;
  if (!GetCoordPosition(&at, coord.c_str())) return;
  const zokxVector3 forward = EffectDirection(GetMoveDirection());
  const int32_t anm = GetCurrentAnmId();
  const bool second = GetAnmData(anm, 0) == nullptr && GetAnmData(anm, 1) != nullptr;
  lastEffect = second ? kEffectSecondColumn : kEffect;
  GetEffects()->PlayDirected(lastEffect, nullptr, at, zokxVector3(0.0f, 0.0f, 1.0f), &forward, -1);
}
