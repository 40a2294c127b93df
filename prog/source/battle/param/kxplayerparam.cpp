#include "battle/param/kxplayerparam.h"

namespace {
kxPlayerParam* g_playerParam = nullptr;
}

kxPlayerParam* GetPlayerParam() { return g_playerParam; }
void SetPlayerParam(kxPlayerParam* table) { g_playerParam = table; }
