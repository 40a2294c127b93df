// A duel ready to fight for battle tests: the game object's duel manager,
// both sides' characters created from their duel settings, enemies linked,
// the judge set up, the reference points placed, and the duel's random
// numbers seeded from one seed so that a duel replays from its seed and its
// inputs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/character/kxcharactermanager.h"
#include "battle/duelmanager/kxduelmanager.h"

namespace testsupport {

struct DuelSideSpec {
  int32_t fighter = 0;  // character id, 0 none
  int32_t support = 0;
  int32_t colour = 0;
  bool cpu = false;
  int32_t costume = 0;
};

class DuelSetup {
 public:
  DuelSetup();
  ~DuelSetup();
  // Seeds the duel's generator, fills the settings and file sets, creates
  // both sides and readies the duel. The fighters stand 200 units apart.
  void Start(uint32_t seed, const DuelSideSpec& side0, const DuelSideSpec& side1);
  // Motion files (already loaded) every fighter's model reads from the next
  // Start on.
  void SetMotionFiles(std::vector<std::string> files) { motionFiles_ = std::move(files); }
  // A side fighter's own motion files in place of those (empty: those).
  void SetSideMotionFiles(int32_t side, std::vector<std::string> files) {
    if (side == 0 || side == 1) sideMotionFiles_[side] = std::move(files);
  }
  // The side's support character's own motion files in place of those
  // (empty: those).
  void SetSupportMotionFiles(int32_t side, std::vector<std::string> files) {
    if (side == 0 || side == 1) supportMotionFiles_[side] = std::move(files);
  }
  // Off: the next Starts leave every character's generator as the character
  // made it (seeded from the clock, as the offline battle has it).
  void SetSeedsCharacters(bool on) { seedsCharacters_ = on; }
  kxDuelManager& Duel() { return duel_; }
  // A digest of the duel state that must match bit for bit between two
  // machines: per side, the fighter's current and pending action, its cancel
  // mask, its six countdowns, its status conditions, its damage component's totals, combo counters
  // and hit history and its computer controller's state and its last situation, its style words (mode, Ripple charge
  // and pose); then both sides' life, the judge's
  // timer and round records, the duel clocks, freezes and slow motion, the duel items and the running battle direction.
  // Per fighter also what its per-frame steps move (place, movement, control and step words, down, KO, invincibility,
  // gauge, guard power, generator, queued operations) and its own movement (the timed motion record with the velocity
  // entries, push-back, no-pass window, pass-through switch, ground point, landing speed), its animation and time,
  // facing, and the jump, landing and chain words of its actions. Then every live skill
  // object: id, side, skill, action, clocks, placement, velocity, angles, removal, hit points, clash and break state
  // and its actor's continuous hits.
  uint32_t Checksum() const;

 private:
  // The game's character manager while the setup lives: the factory makes
  // the fighters into it.
  kxCharacterManager characters_;
  kxCharacterManager* previousCharacters_;
  kxDuelManager duel_;
  std::vector<std::string> motionFiles_;
  std::vector<std::string> sideMotionFiles_[2];
  std::vector<std::string> supportMotionFiles_[2];
  bool seedsCharacters_ = true;
};

}  // namespace testsupport
