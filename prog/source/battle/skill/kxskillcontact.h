#pragma once
// The result record of one skill contact: made by the contact handler, given
// to the movement behaviour (which may raise the other priority, write the
// hit record's result and keep the contact from firing events) and read
// back by the handler.

#include <cstdint>

#include "battle/player/damage/kxdamageinfo.h"
#include "math/zokxvector.h"

struct kxSkillContact {
  uint32_t ownPriority = 0;
  uint32_t otherPriority = 0;
  zokxVector3 position;
  kxDamageInfo hit;
  int32_t fireEvent = 1;
};
