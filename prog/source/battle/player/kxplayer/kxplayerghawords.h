#pragma once
// The words a fighter keeps for the super-attack cinematic and the throw:
// the camera mirroring of handed camera animations, the presentation that
// mirrors an unmirrored camera, the target and throw words of the cinematic,
// the two cinematic reset values and the throw origin.

#include <cstdint>

#include "math/zokxvector.h"

struct kxPlayerGhaWords {
  // While set, a camera animation the fighter hands to the duel camera is
  // mirrored with a flipped model; each new action sets it to 1.
  int32_t cameraMirror = 1;
  // Set when the cinematic has to mirror an unmirrored camera animation;
  // the cinematic's updates copy it into cameraMirror.
  int32_t mirroredPresentation = 0;
  // Set on the opponent of a connected cinematic strike.
  int32_t target = 0;
  // Set by fighters whose strike takes the opponent as a throw (an incoming
  // attack caught connects the cinematic).
  int32_t ghaThrow = 0;
  // Where the throw began (the fighter's placement when the grab caught).
  zokxVector3 throwOrigin;
  zokxVector3 throwOriginDirection;
};
