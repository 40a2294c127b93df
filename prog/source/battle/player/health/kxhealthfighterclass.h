#pragma once
// What some status conditions read of particular fighter and style
// classes: the virus damper of the fighter with the alternate-mode Stand,
// the mode of the mode style, the drain constants of the draining fighter,
// the aging of the fighter that ages its opponent, the hair plant of the
// fighter that plants one, the horseback style's mount and the linked
// object of the fighter that carries one. A player of none of these classes
// answers "not that fighter": false, or null, with the outputs untouched,
// and the condition skips the step.

#include <cstdint>

class kxCharacterBase;
class kxPlayer;

// kxPlayer_5_XEJ (or derived): true, with whether its Stand's alternate
// mode is on.
bool kxHealthGetVirusDamperMode(const kxPlayer* player, bool* alternateMode);
// kxPlayer_ModeStyle (or derived): true, with its mode index (0, 1 or 2).
bool kxHealthGetStyleMode(const kxPlayer* player, int32_t* mode);
// kxPlayer_F_FFF (or derived): the fighter whose "Absorb" constants the
// drain reads.
bool kxHealthIsAbsorbSource(const kxPlayer* player);
// kxPlayer_5_WOJ (or derived): its aging level (0..3); the raise adds one
// level (at most 3) and resets its aging gauge.
bool kxHealthGetAgingLevel(const kxPlayer* player, int32_t* level);
bool kxHealthRaiseAging(kxPlayer* player);
// kxPlayer_4_QUV (or derived): its hair-plant value, and its reset to 0.
bool kxHealthGetHairPlantValue(const kxPlayer* player, float* value);
bool kxHealthResetHairPlantValue(kxPlayer* player);
// The horse of a kxPlayer_HorsebackStyle while it rides (null on foot), and
// the linked object of a kxPlayer_P_PPP; null for any other player or
// without one.
kxCharacterBase* kxHealthGetMount(const kxPlayer* player);
kxCharacterBase* kxHealthGetLinkedObject(const kxPlayer* player);

// Whether the player's class, or one of the classes it derives from, is
// registered under `className`.
bool kxHealthIsOfClass(const kxPlayer* player, const char* className);

// The range reaction the range watch asks of its owner: whether it is on
// (the owner is in subspace), and the owner's second range query (its
// first body shape takes part in the collision).
bool kxHealthIsRangeReactionOn(const kxPlayer* player);
bool kxHealthTestSecondRange(const kxPlayer* player);
