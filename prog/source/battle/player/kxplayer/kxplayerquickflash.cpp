#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "battle/player/kxplayer.h"
#include "battle/player/param/kxmotionevent.h"

void kxPlayer::PlayQuickStyleFlash() {
  kxColorFlash flash;
  flash.kind = kxColorFlash::kFadeOut;
  flash.color[0] = flash.color[1] = flash.color[2] = 1.0f;
  flash.value = 0.8f;
  flash.step = 0.02f;
  flash.max = 0.8f;
  SetColorFlash(1, flash);
  // Effect slot 54 of the motion events' effect table.
  constexpr int32_t kCallEffectSlot = 54;
  if (kxCharacterEffect* effects = GetEffects())
    effects->PlayOnCoord(kxGetMotionEventEffectId(kCallEffectSlot), "DEF", "spine1", nullptr, 1, 0, nullptr, -1);
}
