#pragma once
// Words of a fighter that its hit reactions set and read: where the fighter
// is in a reaction chain beyond its down kind, what the hold and bind
// reactions keep, and the flags an attacker leaves for the next reaction of
// its opponent.

#include <cstdint>

struct kxPlayerReactionWords {
  // A blown reaction set a hard fall (attribute 31 of a fighter's hit).
  int32_t hardFall = 0;
  // The fighter recovered in the air since its last launch.
  int32_t airRecovered = 0;
  // A down landing with attribute 11 refused the air recovery.
  int32_t airRecoveryRefused = 0;
  // A reaction that follows this action id continues the animation from the
  // frame the model is at (0: none).
  int32_t keepFrameActionId = 0;
  // 10 while a stagger starts its guard-crash animation.
  int32_t guardCrash = 0;
  // The fighter was thrown backwards: the death reactions keep its facing.
  int32_t throwDirection = 0;
  // Bound by a bind-down, held by a throw or a lock.
  int32_t bound = 0;
  int32_t held = 0;
  // Set while a throw's escape window is open.
  int32_t escapeWindow = 0;
  // A stance of the fighter answers every throw with an escape.
  int32_t stance = 0;
  // On an attacker: its next hit reverses the defender's knock-back once.
  int32_t reverseKnockback = 0;
  // Motion events of the fighter wait while set (the revival's direction).
  int32_t motionEventGate = 0;
  // A revival ended the fighter's reaction sequence.
  int32_t endOfSequence = 0;
  // The revival's fade-out and rate words.
  int32_t fadeOut = 0;
  float directionRate = 1.0f;
};
