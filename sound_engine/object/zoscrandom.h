// The engine's own random source: the classic linear congruential generator
// (seed x 214013 + 2531011, value = bits 16-30 of the new seed), answering
// 0..32767 whatever the platform's rand() does. One state for the engine,
// drawn by the output thread (randomizers, containers, file voices); tests
// seed it to get a known sequence.
#pragma once

#include <cstdint>

constexpr uint32_t kZoscRandomMax = 32767;
// 1 / 32767: scales a draw to 0..1.
constexpr float kZoscRandomScale = 3.0518509e-05f;

// The next value, 0..32767.
uint32_t zoscRandom();
// Restarts the sequence (the state of a fresh process is 1).
void zoscSeedRandom(uint32_t seed);
