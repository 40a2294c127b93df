#pragma once
// The battle HUD's command notice as the action manager holds it
// (kxPlayerActionManager::SetHudNotify installs it): the start-up's check
// that the game installed it, and fighters that report notices of their
// own, read it here.

#include "battle/player/kxplayer/action/kxplayeractionmanager.h"

// The installed notice, null while none is.
kxPlayerActionManager::HudNotifyFn kxGetPlayerHudNotify();
