#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_endzovidad.h"

#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_5_ZUJ_EndZovidad, "kxPlAct_5_ZUJ_EndZovidad", kxPlAct_SpecialMove);

kxPlAct_5_ZUJ_EndZovidad::kxPlAct_5_ZUJ_EndZovidad(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                   int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

void kxPlAct_5_ZUJ_EndZovidad::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  if (zuj != nullptr) {
    zuj->EndZovidad(0, 0);
    zuj->Appear();
  }
  kxPlAct_SpecialMove::Begin(previousId, previous);
}

void kxPlAct_5_ZUJ_EndZovidad::End(int32_t nextId, kxPlayerActionCommand* next) {
  if (owner != nullptr) owner->SetTimeMode(0, 1.0f, nullptr);
  kxPlAct_SpecialMove::End(nextId, next);
}

bool kxPlAct_5_ZUJ_EndZovidad::Ctrl() {
  if (owner != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}

bool kxPlAct_5_ZUJ_EndZovidad::ReadParameters(const cmnXmlElement* element) {
  const bool read = kxPlAct_SpecialMove::ReadParameters(element);
  if (zuj != nullptr) kxSpmData::ReadActionId(element, "endZovidadActID", &zuj->m_endZovidadActId);
  return read;
}
