#pragma once
// The track kinds of the cutscene's screen-parameter tracks (blur, colour
// conversion, colour filter, brightness-contrast, colour paraffin, depth of
// field, fog, glare, light, shadow, soft focus, the three post-effect
// instances and the screen filter), registered together with the script
// host.

void kxDemoRegisterEffectKinds();
void kxDemoUnregisterEffectKinds();
