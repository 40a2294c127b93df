// Music for the generated banks, played by the FluidSynth synthesizer on a
// General MIDI sound font when the data folder is written (the game itself
// never links it). A piece is a few bars of a chord progression in a key
// and at a tempo: a pad holding each bar's chord, a bass on its root, a
// lead melody drawn from the chord and the scale by the piece's seed, and
// drums (kick, snare and hats). Its length is exactly its bars, so that the
// cue loops in time; what rings past the end is folded into its start.
// Mono 16-bit samples; no draw depends on anything but the seed.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

struct MusicPiece {
  int tempo = 120;  // beats a minute, four to a bar
  int bars = 4;
  int keyRoot = 60;  // the MIDI note of the key's tonic (60: middle C)
  bool minor = false;
  int leadProgram = 80;  // General MIDI programs (0-based)
  int padProgram = 48;
  int bassProgram = 33;
  bool drums = true;
  uint32_t seed = 1;
};

// The piece's length in milliseconds (its bars at its tempo).
uint32_t MusicPieceMilliseconds(const MusicPiece& piece);

// The piece rendered at `rate`, at an RMS of `level` times full scale (a
// fifth unless told) with its peak at most `peak`. Empty when the
// synthesizer or its sound font cannot be loaded.
std::vector<int16_t> RenderMusicPiece(const MusicPiece& piece, uint32_t rate, double peak, double level = 0.2);

}  // namespace testsupport
