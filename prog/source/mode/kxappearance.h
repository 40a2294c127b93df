#pragma once
// The appearance variation of computer-controlled fighters: picks or
// corrects the costume (appearance A) and colour (appearance B) of a fighter
// so that it does not look exactly like the fighter or support character it
// meets. Candidates are costume 0 and colours 0 and 1 plus the available
// costume and colour items of the character's custom card entries; draws
// come from kxRandomInt. Without the custom card table nothing changes.

#include <cstdint>

// A fighter's look: character id, appearance A (the costume) and appearance
// B (the colour).
struct kxAppearanceTriple {
  int32_t charaId = 0;
  int32_t a = 0;
  int32_t b = 0;
};

class kxAppearance {
 public:
  // Items whose availability kind lies in this range are never picked.
  static constexpr int32_t kReservedKindFirst = 20000;
  static constexpr int32_t kReservedKindLast = 20010;

  // With `keep` the target keeps its costume and only a colour equal to the
  // reference's (same character, same costume) is re-drawn; without it both
  // are drawn, the colour never the reference's for the same character and
  // costume.
  static void Vary(const kxAppearanceTriple& reference, kxAppearanceTriple* target, bool keep);
};
