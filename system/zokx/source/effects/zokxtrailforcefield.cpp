#include "effects/zokxtrailforcefield.h"

void zokxTrailForceField::Detach() {
  if (followedNode == nullptr) return;
  followedNode = nullptr;
  frozen = 1;
}
