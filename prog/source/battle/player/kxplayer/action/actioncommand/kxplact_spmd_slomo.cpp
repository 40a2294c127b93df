#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_slomo.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_Slomo, "kxPlAct_SPMD_Slomo", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_Slomo::kxPlAct_SPMD_Slomo(kxPlAct_SpecialMove* inner, kxPlayer* owner, kxPlayerActionManager* manager,
                                       const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

void kxPlAct_SPMD_Slomo::StartSlowMotion() const {
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetTimerManager().SetSlowMotion(rate, duration);
}

void kxPlAct_SPMD_Slomo::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if ((timing & 0x2) != 0) StartSlowMotion();
  kxPlAct_SpecialMove_Decorator::Begin(previousId, previous);
}

bool kxPlAct_SPMD_Slomo::OnMotionEvent(int32_t kind, int32_t parameter) {
  const bool onHit = (timing & 0x1) != 0 && (kind == 0 || kind == 24 || kind == 26);
  const bool onCatch = (timing & 0x4) != 0 && kind == 4;
  if (onHit || onCatch) StartSlowMotion();
  return kxPlAct_SpecialMove_Decorator::OnMotionEvent(kind, parameter);
}

bool kxPlAct_SPMD_Slomo::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadInt(element, "timing", &timing);
  kxSpmData::ReadFloat(element, "rate", &rate);
  kxSpmData::ReadInt(element, "duration", &duration);
  return true;
}
