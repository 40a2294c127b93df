#include "battle/player/kxpart8_player/zew/actioncommand/kxplact_t_ttt_nut_crouch.h"

#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart8_player/zew/kxplayer_t_ttt.h"
#include "battle/player/kxplayer.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_T_TTT_Nut_Crouch, "kxPlAct_T_TTT_Nut_Crouch", kxPlAct_Nut_Crouch);

kxPlAct_T_TTT_Nut_Crouch::kxPlAct_T_TTT_Nut_Crouch(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_Nut_Crouch(owner, manager, name, priority) {}

void kxPlAct_T_TTT_Nut_Crouch::OnEnterTurn(zokxString previousState) {
  kxPlAct_Nut_Crouch::OnEnterTurn(previousState);
  if (owner != nullptr)
    if (kxGameObjDraw* model = owner->GetModel()) model->StopAnm();
}
