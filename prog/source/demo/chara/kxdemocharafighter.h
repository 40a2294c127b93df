#pragma once
// What the cutscene's character track asks of the fighter it drives. The
// fighter and the game's character manager belong to the battle code, which
// answers these calls; the track only holds the fighter's pointer.

#include <cstdint>

#include "math/zokxvector.h"

class kxPlayer;

// The fighter of the game's character manager whose character id is
// `charaIndex` (the first in id order); null when there is none.
kxPlayer* kxDemoFindFighter(int32_t charaIndex);
zokxVector3 kxDemoFighterPosition(const kxPlayer* fighter);
void kxDemoFighterSetPosition(kxPlayer* fighter, const zokxVector3& position);
// The facing direction (its target).
zokxVector3 kxDemoFighterDirection(const kxPlayer* fighter);
// The facing direction, shown at once as well.
void kxDemoFighterSetDirection(kxPlayer* fighter, const zokxVector3& direction);
// The fighter's control step.
void kxDemoFighterCtrl(kxPlayer* fighter);
bool kxDemoFighterIsAnmEnd(const kxPlayer* fighter);
void kxDemoFighterPlayMotion(kxPlayer* fighter, const char* file, const char* chunk, int32_t parameter);
// Talk counters 0 and names empty.
void kxDemoFighterResetTalk(kxPlayer* fighter);
void kxDemoFighterSetTalking(kxPlayer* fighter, int32_t talking);
void kxDemoFighterSetMotionSpeed(kxPlayer* fighter, float speed);
void kxDemoFighterDraw(kxPlayer* fighter);
// The world position of the fighter's coordinate `name`; false, `out`
// unchanged, when it has none.
bool kxDemoFighterCoordPosition(const kxPlayer* fighter, zokxVector3* out, const char* name);
