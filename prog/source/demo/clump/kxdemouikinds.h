#pragma once
// The track kinds of the cutscene's UI elements: the clump, UI animation,
// sprite and text tracks, registered together with the script host (the
// game's start-up registers them; tests register and remove them around a
// case).

void kxDemoRegisterUiKinds();
void kxDemoUnregisterUiKinds();
