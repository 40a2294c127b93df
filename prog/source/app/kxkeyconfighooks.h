#pragma once
// The key configuration page's view of the duel, the tournament, the
// keyboard binding store and config.ini (mode/option/kxkeyconfighooks.h).

// Installs the game's hooks; GameMain calls it at start-up.
void kxInstallKeyConfigHooks();
