#pragma once
// The attack-source record of a skill object: what it carries of the action
// that made it (the action, its elapsed frames, the duel frame and start
// frame of the action, the special-move and normal-attack marks with their
// values, the action word and the two hit words). A skill object made from
// another one's record carries the same source, so hits it lands count for
// that action. The empty form is what an object made outside any action
// carries.

#include <cstdint>

struct kxSkillAttackSource {
  int32_t actionId = 0;
  int32_t actionFrame = -1;
  int32_t duelFrame = -1;
  int32_t startFrame = -1;
  // The special-move mark and its value (the value reads 1 while unmarked).
  int32_t hasSpecialMove = 0;
  int32_t specialMove = 1;
  // The normal-attack mark and its posture.
  int32_t hasNormalAttack = 0;
  int32_t normalAttack = 0;
  uint64_t actionWord = 0;
  int32_t hitWord[2] = {0, 0};
};
