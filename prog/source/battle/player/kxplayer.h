#pragma once
// A fighter as the shell sees it: its per-fighter busy flag (non-zero while
// the fighter is not ready for the duel to go on), and what its hit records
// read of it. The player core owns the class and fills these words.

#include <cstdint>

struct kxDamageSpec;

class kxPlayer {
 public:
  kxPlayer() = default;
  virtual ~kxPlayer() = default;

  int32_t busyFlag = 0;
  // Style or mode word; kinds 1 and 2 scale the fighter's attack damage by
  // the matching style rate.
  int32_t styleWord = 0;
  float styleDamageRates[2] = {1.0f, 1.0f};
  // The least damage a scaled hit of this fighter deals.
  float minimumDamageLowerLimit = 0.0f;
  // The fighter's own speed rate; with the duel's speed factor it drives
  // the countdowns of its multi-hit record.
  float speedRate = 1.0f;

  // Attack functions the multi-hit generator deals its hits through: a
  // direct hit (hit-shape group kind 7) and a scripted damage-information
  // hit (kind 2) with its tag and recovery value. `name` is the coordinate
  // at which the hit happens. The player core builds and queues the record.
  virtual void AttackAsSelfDamage(kxPlayer* target, const kxDamageSpec* spec, const char* name) {
    (void)target, (void)spec, (void)name;
  }
  virtual void AttackAsScriptedWithRecovery(kxPlayer* target, const kxDamageSpec* spec, const char* name,
                                            const char* attackName, float recovery) {
    (void)target, (void)spec, (void)name, (void)attackName, (void)recovery;
  }
};
