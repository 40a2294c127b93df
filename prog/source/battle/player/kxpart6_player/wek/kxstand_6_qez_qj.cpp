#include "battle/player/kxpart6_player/wek/kxstand_6_qez_qj.h"

#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_qj.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"

KX_IMPLEMENT_TYPEINFO(kxStand_6_QEZ_QJ, "kxStand_6_QEZ_QJ", kxCharacter_Stand);

kxStand_6_QEZ_QJ::kxStand_6_QEZ_QJ(kxCharacterManager& manager) : kxStand_6_QEZ_Base(manager) { PlaceLevelWithOwner(); }

kxStand_6_QEZ_QJ::kxStand_6_QEZ_QJ() { PlaceLevelWithOwner(); }

kxStand_6_QEZ_QJ::~kxStand_6_QEZ_QJ() = default;

void kxStand_6_QEZ_QJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxStand_6_QEZ_Base::ExecMotionCommand(event, next);
  if (event == nullptr) return;
  const int32_t condition = kxPlayer_6_WEK_QJ::DiscConditionOf(*event);
  if (condition >= 0) {
    if (auto* qj = IsKindOf<kxPlayer_6_WEK_QJ>(GetOwner())) qj->StealDisc(condition);
    return;
  }
  if (kxmotion::Field(event->text).Is("EN_FORCE_LAND"))
    if (kxPlayer* enemy = GetEnemy()) enemy->SetGroundState(kOnGround);
}
