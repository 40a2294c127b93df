#pragma once
// What the Stand's special-move decorators share: the owner change (with
// "changeOwner" the follow-up goes to the owner's action manager, the Stand
// returned to its owner or following its motions again first) and the
// requests on either manager.

#include <cstdint>

class kxCharacter_Stand;
class kxPlayerActionManager;

namespace kxStandDecorator {

// The Stand of a decorator's player (null for any other player).
kxCharacter_Stand* StandOf(void* player);
// The owner's action manager; null without an owner.
kxPlayerActionManager* OwnerManager(const kxCharacter_Stand* stand);
bool InStandRush(const kxCharacter_Stand* stand);
// The first step of an owner change: with "changeOwnerForcedPosPlayer" 1
// the Stand goes back to its owner at once; otherwise it follows the
// owner's motions again and its action is on.
void PrepareOwnerChange(kxCharacter_Stand* stand, int32_t forcedPosition);
// Fall, or its fallback; nothing on a null manager.
bool Fall(kxPlayerActionManager* manager);

}  // namespace kxStandDecorator
