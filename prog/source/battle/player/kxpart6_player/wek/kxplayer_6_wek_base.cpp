#include "battle/player/kxpart6_player/wek/kxplayer_6_wek_base.h"

#include "battle/player/stand/kxcharacter_stand.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_6_WEK_Base, "kxPlayer_6_WEK_Base", kxPlayer_StandStyle);

kxPlayer_6_WEK_Base::~kxPlayer_6_WEK_Base() { SetStandCharacter(nullptr, standCharaId); }

void kxPlayer_6_WEK_Base::ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) {
  kxPlayer_StandStyle::ExecMotionCommand(event, next);
}

void kxPlayer_6_WEK_Base::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                      const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  itemStock.Mark(kDiscKind);
}

void kxPlayer_6_WEK_Base::ResetStatusForRound() {
  kxPlayer_StandStyle::ResetStatusForRound();
  // Without its Stand (one that could not be made) the fighter fights alone.
  kxCharacter_Stand* s = GetStandCharacter();
  if (s == nullptr) return;
  s->DestroyHitShapes();
  s->HideStand(0);
  s->CreateHitShapes(GetSide());
}
