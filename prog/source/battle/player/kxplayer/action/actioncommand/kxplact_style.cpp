#include "battle/player/kxplayer/action/actioncommand/kxplact_style.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_Style, "kxPlAct_Style", kxPlayerActionCommand);

kxPlAct_Style::kxPlAct_Style(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlayerActionCommand(owner, manager, name, priority) {}

namespace {
kxPlAct_Style::BeginObserver g_styleBeginObserver = nullptr;
}  // namespace

void kxPlAct_Style::SetBeginObserver(BeginObserver observer) { g_styleBeginObserver = observer; }

kxPlAct_Style::BeginObserver kxPlAct_Style::GetBeginObserver() { return g_styleBeginObserver; }
