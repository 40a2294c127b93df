#pragma once
// The history of recent opponents' player records in the profile section:
// records in use first, oldest first.

#include <cstdint>

struct kxSaveMatchRecord;
struct kxSaveProfile;

class kxMatchHistory {
 public:
  // Adds a player record with its 24 bytes of match data: a record of the
  // same identity is taken out (its keep flag carries over); with all 300
  // in use the first one not kept is taken out (with every record kept, the
  // last one is overwritten); the new record goes after the last one in use,
  // in use and new.
  static void Insert(kxSaveProfile* profile, const kxSaveMatchRecord& player, const uint8_t* matchData);
  // The same on the live record.
  static void Insert(const kxSaveMatchRecord& player, const uint8_t* matchData);
};
