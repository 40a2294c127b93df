#pragma once
// What the cutscene's character track asks of the fighter it drives. The
// fighter and the game's character manager belong to the battle code, which
// answers these calls; the track only holds the fighter's pointer.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"

class kxPlayer;
struct kxDemoOwnFighter;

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

// A fighter the cutscene makes itself when no battle holds one of the
// character id: the character's files are requested at once; once they have
// arrived the fighter is made and set up, outside any battle and on no side.
// Null for an id outside the character factory's table.
kxDemoOwnFighter* kxDemoRequestOwnFighter(int32_t charaIndex);
// The fighter, made by the first call after its files arrived; null while
// they load, and for good (`*failed` set) when a file failed or the id makes
// no fighter.
kxPlayer* kxDemoTakeOwnFighter(kxDemoOwnFighter* own, bool* failed);
// Deletes the fighter, then releases its files.
void kxDemoReleaseOwnFighter(kxDemoOwnFighter* own);
// One frame of a fighter no battle steps: its model takes the fighter's
// place and facing and its animation advances.
void kxDemoStepOwnFighter(kxPlayer* fighter);
// The files such a fighter of the id loads (none for an id without a
// character), for a cutscene's load script to list before its demo starts.
void kxDemoListOwnFighterFiles(int32_t charaIndex, zokxVector<zokxString>* paths);
