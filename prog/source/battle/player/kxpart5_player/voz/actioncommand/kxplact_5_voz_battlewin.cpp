#include "battle/player/kxpart5_player/voz/actioncommand/kxplact_5_voz_battlewin.h"

#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxpart5_player/voz/kxplayer_5_voz.h"

kxPlAct_5_VOZ_BattleWin::kxPlAct_5_VOZ_BattleWin(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_BattleWin(owner, manager, name, priority), voz(IsKindOf<kxPlayer_5_VOZ>(owner)) {}

void kxPlAct_5_VOZ_BattleWin::ShowPoseBody(bool styleBody) {
  if (voz == nullptr || voz->IsStyleOn() == styleBody) return;
  const int32_t flip = voz->GetModelFlip();
  if (styleBody)
    voz->StyleOn(false);
  else
    voz->StyleOff(false);
  voz->SetModelFlip(flip);
  voz->SetTimeMode(0, 1.0f, nullptr);
}

void kxPlAct_5_VOZ_BattleWin::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  waitFrames = kWaitAfterSpeech;
  if (owner == nullptr) {
    phase = kFailed;
    return;
  }
  owner->EndSpecialState();
  // The draw happens whatever follows, so both peers of a lockstep duel
  // stay in step.
  const uint32_t draw = owner->Rand();
  winAnm = ChoosePose(draw);
  loopAnm = winAnm + 1;
  const bool first = winAnm == kWin1;
  kxPlAct_BattleBegin::SpawnLettering(owner, first ? "%s_FRAME_BTL_WIN01_%dP" : "%s_FRAME_BTL_WIN02_%dP", &lettering);
  ShowPoseBody(!first);
  if (owner->HasAnm(winAnm) && PlayAnm(winAnm)) {
    owner->SnapModelToCoord();
    phase = kIntro;
    owner->SetPosition(zokxVector3(0.0f, 0.0f, 0.0f));
    owner->SnapToGround(1);
  } else {
    phase = kFailed;
  }
  if (voz != nullptr && voz->IsStyleOn()) voz->GetEffects()->StopGroup("AURA", 0);
}

void kxPlAct_5_VOZ_BattleWin::End(int32_t nextId, kxPlayerActionCommand* next) {
  ShowPoseBody(false);
  kxPlAct_BattleWin::End(nextId, next);
}
