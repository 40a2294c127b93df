#pragma once
// The Stand QOX of fighter 6_ZIJ (character id 65): it comes out and goes
// away without moving off its owner's spot (both mode records start at the
// origin with scale 1.0), turns to the opponent on its motion command
// "ENEMY_DIRC", and weighs the fighter's eighth special move (74) heavier
// in its combos.

#include <cstdint>

#include "battle/player/stand/kxcharacter_stand.h"

class kxStand_6_QOX : public kxCharacter_Stand {
  KX_DECLARE_TYPEINFO()
 public:
  static constexpr int32_t kComboWeightAction = 74;
  static constexpr int32_t kComboWeightElement = 2;
  static constexpr float kComboWeight = 3.0f;

  explicit kxStand_6_QOX(kxCharacterManager& manager);
  kxStand_6_QOX();
  ~kxStand_6_QOX() override;

  void RegisterActions(kxPlayer* opponent) override;
  // "ENEMY_DIRC": the Stand faces the opponent along the duel axis as a
  // special move's start direction does, its horizontal speed mirrored when
  // its facing side changed. Other commands do nothing.
  void ExecMotionCommand(const kxMotionEventRecord* event, const kxMotionEventRecord* next) override;
  void FaceEnemy();

 private:
  void Construct();
};
