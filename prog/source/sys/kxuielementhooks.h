#pragma once
// The game's hooks into the user-interface elements: the configured screen
// size that screen shades cover, and the element maker of the
// single-element display (kind 0 a clump, 2 a sprite of a UI file's node).

#include <cstdint>

class kxUiObject;

void kxInstallUiElementHooks();
// The maker the hook installs; null for another kind.
kxUiObject* kxMakeUiElement(const char* file, const char* node, int32_t kind);
