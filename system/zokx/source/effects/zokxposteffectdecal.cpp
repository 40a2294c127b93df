#include "effects/zokxposteffectdecal.h"

namespace {
// Built during static initialisation, before the game's main function.
zokxPostEffectDecal g_decal;
}  // namespace

zokxPostEffectDecal* zokxPostEffectDecal::Get() { return &g_decal; }
