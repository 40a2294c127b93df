// The two textures of the post effects in the system folder: the gradient
// "grd00" (a grey ramp from black on the left to white on the right) and
// the normal map "nml00" (flat: every texel the normal (0, 0, 1)), each in
// its own container with one texture chunk; and the cel-shading texture
// "celshade" the engine loads at start-up, which every plain (untextured)
// sprite draws from: white, so that a plain sprite shows its own colour.
#pragma once

#include "gamedatafolder.h"

namespace testsupport {

// "data/system/grd00.tex.tgbin" and "data/system/nml00.tex.tgbin".
std::vector<GameDataFile> BuildPostEffectTextureFiles();
// "data/system/celshade.tex.tgbin": 128 x 4, white.
GameDataFile BuildCelShadeTextureFile();

}  // namespace testsupport
