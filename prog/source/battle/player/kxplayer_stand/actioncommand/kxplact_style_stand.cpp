#include "battle/player/kxplayer_stand/actioncommand/kxplact_style_stand.h"

#include "battle/player/kxplayer_stand/actioncommand/kxstandactionsupport.h"
#include "battle/player/kxplayer_stand/kxplayer_standstyle.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Style_Stand, "kxPlAct_Style_Stand", kxPlAct_Style);

kxPlAct_Style_Stand::kxPlAct_Style_Stand(kxPlayer* owner, kxPlayerActionManager* manager, const char* name,
                                         int32_t priority)
    : kxPlAct_Style(owner, manager, name, priority), style(kxStandStyleOf(owner)) {}

bool kxPlAct_Style_Stand::CanStart(int32_t currentId) {
  (void)currentId;
  return style != nullptr && style->IsOnGround() != 0 && !style->IsStandCallBlocked();
}

void kxPlAct_Style_Stand::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  if (style == nullptr) return;
  const bool on = style->IsStandOut();
  style->SetAnm(on ? kAnmStandOut : kAnmStandIn, 1.0f, -1, 0, 0, 0, 0);
  if (on)
    style->StandOff();
  else
    style->StandOn();
}

void kxPlAct_Style_Stand::End(int32_t nextId, kxPlayerActionCommand* next) { (void)nextId, (void)next; }

void kxPlAct_Style_Stand::PostBegin(int32_t previousId, kxPlayerActionCommand* previous) {
  (void)previousId, (void)previous;
  kxReloadCommandListForAnimation(owner, manager);
}

bool kxPlAct_Style_Stand::Ctrl() { return kxRequestNeutralOnAnimationEnd(owner, manager); }
