#pragma once
// The track kinds of the cutscene's stage, sound, title, message and movie
// tracks, registered together with the script host (the game's start-up
// registers them; tests register and remove them around a case).

void kxDemoRegisterSceneKinds();
void kxDemoUnregisterSceneKinds();
