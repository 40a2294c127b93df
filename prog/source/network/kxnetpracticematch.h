#pragma once
// The match the stage select sets up while a player practises waiting for an
// online match: both sides' settings in the ranked-match preset's form, the
// stage and music, and a ready flag the network manager reads.

#include <cstdint>

struct kxNetPracticeMatchSide {
  int32_t charaId;
  int32_t appearanceA;
  int32_t appearanceB;
  uint8_t custom[3];
  uint8_t rateIndex;
  uint8_t human;
  int32_t supportId;
  int32_t supportA;
  int32_t supportB;
};

struct kxNetPracticeMatchRecord {
  kxNetPracticeMatchSide sides[2];
  uint32_t stageKey;
  uint8_t gimmick;
  uint8_t music;
  int32_t ready;
};
