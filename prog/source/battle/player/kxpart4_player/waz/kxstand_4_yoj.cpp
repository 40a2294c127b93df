#include "battle/player/kxpart4_player/waz/kxstand_4_yoj.h"

#include "battle/player/kxpart4_player/waz/actioncommand/kxplact_4_yoj_spm11.h"
#include "battle/player/kxplayer/kxplayermotionsupport.h"
#include "battle/player/param/kxmotionevent.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxStand_4_YOJ, "kxStand_4_YOJ", kxCharacter_Stand);

kxStand_4_YOJ::kxStand_4_YOJ(kxCharacterManager& manager) : kxCharacter_Stand(manager) {
  // The first place 30 ahead instead of 60 at the plain scale, also taken
  // as the working copy; the scale of the second place plain too.
  standOffsetDefault = kxStandOffset::Make(zokxVector3(30.0f, 50.0f, 10.0f), 1.0f);
  standOffset = standOffsetDefault;
  noStandOffsetDefault = kxStandOffset::Make(noStandOffsetDefault.current, 1.0f);
  noStandOffset = noStandOffsetDefault;
}

kxStand_4_YOJ::~kxStand_4_YOJ() = default;

zokxVector3 kxStand_4_YOJ::GetHomePosition() {
  zokxVector3 home = GetPositionRef();
  GetFollowPosition(&home);
  return home;
}

void kxStand_4_YOJ::RegisterActions(kxPlayer* opponent) {
  (void)opponent;
  RegisterIdleActions();
}

void kxStand_4_YOJ::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  (void)next;
  if (event != nullptr && kxmotion::Field(event->text).Is("PLAYER_CONNECT")) ConnectToOwner();
}

kxPlAct_SpecialMove* kxStand_4_YOJ::CreateSpecialMove(zokxString kind, const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* move = kxCharacter_Stand::CreateSpecialMove(kind, name, priority)) return move;
  if (kind == "4yoj_hurricaneSpm") return kxNew<kxPlAct_4_YOJ_SPM11>(this, &GetActionManager(), name, priority);
  return nullptr;
}
