#include "battle/player/kxdamageattribute.h"

namespace {

struct AttackKindTable {
  kxFlagSet128 sets[kAttackKindCount];

  AttackKindTable() {
    // Up to three bits per kind; -1 ends a row.
    static constexpr int8_t kBits[kAttackKindCount][3] = {
        {-1, -1, -1}, {1, -1, -1}, {11, -1, -1}, {9, -1, -1},  {26, -1, -1}, {22, -1, -1}, {21, -1, -1}, {13, -1, -1},
        {14, -1, -1}, {2, -1, -1}, {3, -1, -1},  {4, -1, -1},  {5, -1, -1},  {0, -1, -1},  {2, 6, -1},   {3, 6, -1},
        {4, 6, -1},   {2, 7, -1},  {3, 7, -1},   {4, 7, -1},   {2, 8, -1},   {3, 8, -1},   {4, 8, -1},   {10, -1, -1},
        {2, 6, 10},   {3, 6, 10},  {4, 6, 10},   {2, 7, 10},   {3, 7, 10},   {4, 7, 10},   {2, 8, 10},   {3, 8, 10},
        {4, 8, 10},   {28, 2, -1}, {29, 2, -1},  {30, -1, -1}, {73, -1, -1}, {74, -1, -1},
    };
    for (int32_t k = 0; k < kAttackKindCount; ++k)
      for (int8_t bit : kBits[k])
        if (bit >= 0) sets[k].Set(bit);
  }
};

}  // namespace

const kxFlagSet128& GetAttackKindAttributes(int32_t kind) {
  static const AttackKindTable table;  // built once, on first use
  static const kxFlagSet128 empty;
  if (kind < 0 || kind >= kAttackKindCount) return empty;
  return table.sets[kind];
}
