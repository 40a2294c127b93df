#pragma once
// Key-configuration profiles: per-device remaps of pad buttons. Each key
// group (0 the battle keys, 1 the menu keys) has 24 profiles in the save
// record's options and one spare profile outside it; a profile keeps which
// button each of its twelve slots fires, and its remap tables turn a pad's
// button word into the logical buttons the game reads (to-logical) and back
// (to-physical).

#include <cstdint>

// One profile as the save data stores it (1,156 bytes).
struct kxKeyConfigProfile {
  static constexpr int kSlots = 12;
  char deviceName[64];         // empty for a free profile
  int32_t assignment[kSlots];  // button index 0-9 per slot, -1 for none
  int32_t values[3];           // kept, not read here
  int32_t player;
  int32_t profileIndex;   // within the player's block
  uint8_t mapping[1024];  // kept, not read here
};
static_assert(sizeof(kxKeyConfigProfile) == 1156, "profiles are stored as 1,156 bytes");

constexpr int kKeyConfigPlayers = 2;
constexpr int kKeyConfigProfiles = 24;
constexpr int kKeyConfigButtons = 10;

// The profiles of one key group.
using kxKeyConfigProfileSet = kxKeyConfigProfile[kKeyConfigProfiles];

// The profile of a device in `sets` (the two groups' profiles): the first of
// the group's profiles with that name, else the first free one (reset and
// named), else the group's last profile (reset and named). Without a name
// the system object's device name of `pad` is used; without either, or
// without profiles, the group's spare profile. A group outside 0-1 is taken
// as group 0.
kxKeyConfigProfile* FindKeyConfigProfile(kxKeyConfigProfileSet* sets, int32_t player, int32_t pad,
                                         const char* deviceName);
// Name, values and mapping cleared, the default assignment, and the player
// and profile index given.
void ResetKeyConfigProfile(kxKeyConfigProfile* profile, int32_t player, int32_t profileIndex);
// Only the twelve slots back to the default assignment.
void ResetKeyConfigMapping(kxKeyConfigProfile* profile);
// Rebuilds the profile's two remap tables; only for player 0-1 and profile
// index 0-23.
void RebuildRemapTables(const kxKeyConfigProfile* profile);
// Sets the group and profile index of all 48 profiles of `sets` and rebuilds
// their tables.
void RebuildAllRemapTables(kxKeyConfigProfileSet* sets);
// Buttons through the profile's tables; unchanged while its tables are not
// valid (and for a profile outside the save data's blocks). To-logical keeps
// the input's bits in 0x00F000F0, to-physical those in 0x000000F0.
uint32_t MapToLogical(const kxKeyConfigProfile* profile, uint32_t buttons);
uint32_t MapToPhysical(const kxKeyConfigProfile* profile, uint32_t buttons);

// Small lookups.
int32_t KeyConfigSlotOfButton(int32_t buttonIndex);  // 0 when none
uint32_t KeyConfigButtonMask(int32_t buttonIndex);   // 0 for -1 or out of range
uint32_t KeyConfigSlotMask(int32_t slot);            // 0 out of range
int32_t KeyConfigButtonIndexOfMask(uint32_t mask);   // -1 when none
int32_t KeyConfigDefaultButton(int32_t slot);        // -1 out of range
int32_t KeyConfigAssignedButton(const kxKeyConfigProfile* profile, int32_t slot);

// Forgets every remap table and the spare profiles' one-time reset (tests).
void ResetKeyConfigState();
