#include "battle/player/kxplayer_ripple/kxplayer_ripplestyle.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcolorflashtable.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer_ripple/kxplact_spmd_ripple.h"
#include "battle/player/kxplayer_ripple/kxplact_style_ripple.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_RippleStyle, "kxPlayer_RippleStyle", kxPlayer);

namespace {

constexpr int32_t kBitRipple = 23;
constexpr int32_t kArmedTintEntry = 1;
const kxColorFlash kArmedTint{kxColorFlash::kFadeOut, {0.01f, 0.2f, 1.0f}, 0.6f, 0.018f, 0.0f, 0.0f, 0.6f};

}  // namespace

void kxPlayer_RippleStyle::RegisterActions(kxPlayer* opponent) {
  kxPlayer::RegisterActions(opponent);
  // Made here rather than through AddAction: a manager without its owner
  // refuses the action, which is then deleted again.
  kxPlayerActionManager& manager = GetActionManager();
  auto* style = kxNew<kxPlAct_Style_Ripple>(this, &manager, "Ripple", kStyleActionPriority);
  if (style != nullptr && !manager.RegisterAction(kStyleActionId, style)) kxDelete(style);
  manager.SetHudCommandId(kStyleActionId, kStyleHudCommand);
}

void kxPlayer_RippleStyle::AdjustAttackRecord(kxDamageInfo* record) {
  if (rippleCharged != 0 && record != nullptr) record->attributes.Set(kBitRipple);
}

void kxPlayer_RippleStyle::StartArmedGlow() { SetColorFlash(kArmedTintEntry, kArmedTint); }

kxPlAct_SpecialMove* kxPlayer_RippleStyle::CreateSpmDecorator(zokxString key, kxPlAct_SpecialMove* inner,
                                                              const char* name, int32_t priority) {
  if (kxPlAct_SpecialMove* made = kxPlayer::CreateSpmDecorator(key, inner, name, priority)) return made;
  if (key == "ripple") return kxNew<kxPlAct_SPMD_Ripple>(inner, this, &GetActionManager(), name, priority);
  return nullptr;
}
