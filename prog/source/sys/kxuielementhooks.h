#pragma once
// The game's hooks into the user-interface elements: the configured screen
// size that screen shades cover.

void kxInstallUiElementHooks();
