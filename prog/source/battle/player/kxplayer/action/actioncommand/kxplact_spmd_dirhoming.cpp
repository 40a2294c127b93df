#include "battle/player/kxplayer/action/actioncommand/kxplact_spmd_dirhoming.h"

#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_SPMD_DirHoming, "kxPlAct_SPMD_DirHoming", kxPlAct_SpecialMove_Decorator);

kxPlAct_SPMD_DirHoming::kxPlAct_SPMD_DirHoming(kxPlAct_SpecialMove* inner, kxPlayer* owner,
                                               kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove_Decorator(inner, owner, manager, name, priority) {}

bool kxPlAct_SPMD_DirHoming::Ctrl() {
  zokxVector3 toEnemy;
  if (syncSetAnmOnly == 0 && owner != nullptr && owner->GetEnemyDirection(toEnemy)) {
    // Level with the ground: only the part across the up axis turns.
    const zokxVector3& up = owner->GetGravityAxis();
    const float along = toEnemy.x * up.x + toEnemy.y * up.y + toEnemy.z * up.z;
    zokxVector3 flat(toEnemy.x - up.x * along, toEnemy.y - up.y * along, toEnemy.z - up.z * along);
    const float length = flat.Length();
    if (length > 1.0e-6f) {
      flat.ScaleInPlace(1.0f / length);
      owner->SetDirection(flat, false);
      owner->SetSubDirection(flat);
    }
  }
  return kxPlAct_SpecialMove_Decorator::Ctrl();
}

bool kxPlAct_SPMD_DirHoming::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadBool(element, "syncStand", &syncStand);
  kxSpmData::ReadBool(element, "syncSetAnmOnly", &syncSetAnmOnly);
  return true;
}
