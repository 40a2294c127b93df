#include "battle/player/kxpart7_player/qav/actioncommand/kxplact_7_qav_rushspeedcompare_finish.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxgameobjdraw.h"
#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "model/zokxtransformnode.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_7_QAV_RushSpeedCompare_Finish, "kxPlAct_7_QAV_RushSpeedCompare_Finish",
                      kxPlayerActionCommand);

kxPlAct_7_QAV_RushSpeedCompare_Finish::kxPlAct_7_QAV_RushSpeedCompare_Finish(kxPlayer* owner,
                                                                             kxPlayerActionManager* manager,
                                                                             const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority), qav(IsKindOf<kxPlayer_7_QAV>(owner)) {}

void kxPlAct_7_QAV_RushSpeedCompare_Finish::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  effectPlayed = 0;
  PlayAnm(qav != nullptr && qav->IsRiding() != 0 ? kRidingFinishAnm : kFinishAnm);
}

bool kxPlAct_7_QAV_RushSpeedCompare_Finish::Ctrl() {
  if (owner == nullptr || !owner->IsAnmEnd() || effectPlayed != 0) return true;
  effectPlayed = 1;
  const kxCharacterBase* at = owner;
  if (qav != nullptr && qav->IsRiding() != 0 && qav->GetHorse() != nullptr) at = qav->GetHorse();
  // The coordinate by its full name (it is a model of its own, "7qiv04").
  zokxVector3 position;
  const zokxTransformNode* coord =
      at->GetModel() != nullptr ? at->GetModel()->FindCoordExact(kxPlayer_7_QAV::kRushCoord) : nullptr;
  if (coord != nullptr)
    coord->GetPosition(position);
  else
    at->GetPosition(&position);
  owner->GetEffects()->PlayAt(kFinishEffect, kFinishEffectName, position, 0, -1);
  manager->RequestAction(kPlActNut, 0);
  return true;
}
