#pragma once
// The sound test's music table, in its least form: no table is loaded yet,
// so no fighter has a music entry.

#include <cstdint>

struct kxSoundTestMusicEntry {
  uint32_t titleTextHash;
};

class kxSoundTestParam {
 public:
  // The fighter's music entry, or null.
  static const kxSoundTestMusicEntry* FindByFighter(int32_t /*fighterId*/) { return nullptr; }
};
