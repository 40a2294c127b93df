#pragma once
// The steps both mount actions of a rider share.

#include <cstdint>

class kxPlayer_HorsebackStyle;

// The horse is still leaving its rider: "Out", "ForcedOut", "OwnerThrown".
bool kxIsHorseLeaving(const kxPlayer_HorsebackStyle& rider);
// A mount starts: the horse follows the rider, the mount word is set and
// the horse is put at the rider.
void kxStartHorsebackMount(kxPlayer_HorsebackStyle& rider);
// A mount action ends: with `mounted`, the rider rides and, when the next
// action is standing (1), sits on the saddle at once; the follow, mount and
// dismount words are cleared always.
void kxEndHorsebackMount(kxPlayer_HorsebackStyle& rider, int32_t nextId, bool mounted);
