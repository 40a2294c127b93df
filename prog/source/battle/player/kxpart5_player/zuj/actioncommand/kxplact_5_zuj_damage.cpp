#include "battle/player/kxpart5_player/zuj/actioncommand/kxplact_5_zuj_damage.h"

#include "battle/player/kxpart5_player/zuj/kxplayer_5_zuj.h"

namespace {

int32_t Suspend(kxPlayer_5_ZUJ* zuj) {
  if (zuj == nullptr || !zuj->IsZovidad()) return 0;
  zuj->SuspendZovidad();
  return 1;
}

void Resume(kxPlayer_5_ZUJ* zuj, int32_t* suspended) {
  if (zuj == nullptr || *suspended == 0) return;
  *suspended = 0;
  zuj->ResumeZovidad();
}

}  // namespace

kxPlAct_5_ZUJ_Dmg_Lock::kxPlAct_5_ZUJ_Dmg_Lock(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                               int32_t priority)
    : kxPlAct_Dmg_Lock(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

void kxPlAct_5_ZUJ_Dmg_Lock::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Dmg_Lock::Begin(previousId, previous);
  zovidadSuspended = Suspend(zuj);
}

void kxPlAct_5_ZUJ_Dmg_Lock::End(int32_t nextId, kxPlayerActionCommand* next) {
  kxPlAct_Dmg_Lock::End(nextId, next);
  Resume(zuj, &zovidadSuspended);
}

kxPlAct_5_ZUJ_Dmg_Throw::kxPlAct_5_ZUJ_Dmg_Throw(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                                 int32_t priority)
    : kxPlAct_Dmg_Throw(owner, manager, name, priority), zuj(IsKindOf<kxPlayer_5_ZUJ>(owner)) {}

void kxPlAct_5_ZUJ_Dmg_Throw::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlAct_Dmg_Throw::Begin(previousId, previous);
  zovidadSuspended = Suspend(zuj);
}

void kxPlAct_5_ZUJ_Dmg_Throw::End(int32_t nextId, kxPlayerActionCommand* next) {
  Resume(zuj, &zovidadSuspended);
  kxPlAct_Dmg_Throw::End(nextId, next);
}
