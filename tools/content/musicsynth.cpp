#include "musicsynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace testsupport {

namespace {

// The General MIDI sound font of Debian's timgm6mb-soundfont.
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kDrumChannel = 9;
constexpr int kLead = 0, kPad = 1, kBass = 2;

struct NoteEvent {
  uint64_t frame;
  int channel;
  int key;
  int velocity;  // 0: off
};

// A small linear congruential generator: the piece's own draws.
struct PieceRandom {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

std::vector<NoteEvent> ScorePiece(const MusicPiece& piece, uint32_t rate) {
  static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  // Scale degrees of each bar's chord: I-V-vi-IV, or i-VI-III-VII.
  static constexpr int kMajorChords[4] = {0, 4, 5, 3};
  static constexpr int kMinorChords[4] = {0, 5, 2, 6};
  const int* scale = piece.minor ? kMinor : kMajor;
  const int* chords = piece.minor ? kMinorChords : kMajorChords;
  const auto degree = [&](int d) { return 12 * (d / 7) + scale[d % 7]; };
  const double framesPerBeat = 60.0 * rate / piece.tempo;
  const auto at = [&](double beat) { return static_cast<uint64_t>(std::llround(beat * framesPerBeat)); };
  std::vector<NoteEvent> events;
  const auto note = [&](int channel, int key, int velocity, double beat, double beats) {
    events.push_back({at(beat), channel, key, velocity});
    events.push_back({at(beat + beats) - 1, channel, key, 0});
  };
  PieceRandom random{piece.seed * 2654435761u + 17u};
  int melody = 7 + 2;  // the third above the tonic, an octave up
  for (int bar = 0; bar < piece.bars; ++bar) {
    const int root = chords[bar % 4];
    const double start = 4.0 * bar;
    // The pad: the bar's triad under the lead.
    for (int third = 0; third < 3; ++third) note(kPad, piece.keyRoot + degree(root + 2 * third), 58, start, 4.0);
    // The bass: the root on each beat, the fifth on the fourth.
    for (int beat = 0; beat < 4; ++beat) {
      const int d = beat == 3 ? root + 4 : root;
      note(kBass, piece.keyRoot - 24 + degree(d), beat % 2 == 0 ? 96 : 80, start + beat, 0.9);
    }
    // The lead: quarters and eighths that step through the scale and land
    // on a chord tone at each beat.
    double beat = 0.0;
    while (beat < 4.0) {
      const bool eighth = random.Below(3) == 0 && beat + 0.5 < 4.0;
      const double length = eighth ? 0.5 : (random.Below(4) == 0 && beat + 2.0 <= 4.0 ? 2.0 : 1.0);
      if (std::fmod(beat, 1.0) == 0.0) {
        // A chord tone near the last note.
        const int target = root + 2 * random.Below(3) + 7;
        melody = std::abs(target - melody) <= std::abs(target + 7 - melody) ? target : target + 7;
        if (melody > 7 + 11) melody -= 7;
      } else {
        melody += random.Below(2) == 0 ? 1 : -1;
      }
      if (random.Below(8) != 0 || beat == 0.0)
        note(kLead, piece.keyRoot + degree(std::max(0, melody)), 92 + random.Below(20), start + beat, length * 0.9);
      beat += length;
    }
    if (piece.drums) {
      for (int eighth = 0; eighth < 8; ++eighth) {
        const double b = start + 0.5 * eighth;
        note(kDrumChannel, 42, eighth % 2 == 0 ? 70 : 50, b, 0.25);  // closed hat
        if (eighth % 4 == 0) note(kDrumChannel, 36, 110, b, 0.25);   // kick on 1 and 3
        if (eighth % 4 == 2) note(kDrumChannel, 38, 100, b, 0.25);   // snare on 2 and 4
      }
      if (bar % 4 == 3) note(kDrumChannel, 36, 90, start + 3.5, 0.25);
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const NoteEvent& a, const NoteEvent& b) {
    return a.frame != b.frame ? a.frame < b.frame : a.velocity < b.velocity;  // offs first
  });
  return events;
}

std::mutex g_musicMutex;

}  // namespace

uint32_t MusicPieceMilliseconds(const MusicPiece& piece) {
  return static_cast<uint32_t>(std::llround(4.0 * piece.bars * 60000.0 / piece.tempo));
}

std::vector<int16_t> RenderMusicPiece(const MusicPiece& piece, uint32_t rate, double peak, double level) {
  std::lock_guard<std::mutex> lock(g_musicMutex);
  for (int level = 0; level < LAST_LOG_LEVEL; ++level) fluid_set_log_function(level, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) return {};
  fluid_settings_setnum(settings, "synth.sample-rate", static_cast<double>(rate));
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  std::vector<int16_t> samples;
  if (synth != nullptr && fluid_synth_sfload(synth, kSoundFont, 1) != FLUID_FAILED) {
    fluid_synth_program_change(synth, kLead, piece.leadProgram);
    fluid_synth_program_change(synth, kPad, piece.padProgram);
    fluid_synth_program_change(synth, kBass, piece.bassProgram);
    const uint64_t length = static_cast<uint64_t>(rate) * MusicPieceMilliseconds(piece) / 1000;
    const uint64_t tail = rate * 2;  // what rings on after the last bar
    std::vector<float> left(length + tail, 0.0f), right(length + tail, 0.0f);
    uint64_t done = 0;
    const auto render = [&](uint64_t until) {
      while (done < until) {
        const int n = static_cast<int>(std::min<uint64_t>(until - done, 4096));
        fluid_synth_write_float(synth, n, left.data(), static_cast<int>(done), 1, right.data(), static_cast<int>(done),
                                1);
        done += static_cast<uint64_t>(n);
      }
    };
    for (const NoteEvent& e : ScorePiece(piece, rate)) {
      render(std::min<uint64_t>(e.frame, length));
      if (e.velocity > 0)
        fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
      else
        fluid_synth_noteoff(synth, e.channel, e.key);
    }
    render(length + tail);
    // Fold the ring-out into the start: the loop comes round seamlessly.
    std::vector<float> mono(length, 0.0f);
    for (uint64_t i = 0; i < length + tail; ++i) mono[i % length] += 0.5f * (left[i] + right[i]);
    // As loud as `level` on the whole (the drums' peaks would leave the
    // rest quiet if the peak alone set the level), never past `peak`.
    float top = 1e-6f;
    double energy = 0.0;
    for (float v : mono) top = std::max(top, std::fabs(v)), energy += double{v} * v;
    const double rms = std::max(1e-9, std::sqrt(energy / static_cast<double>(std::max<uint64_t>(length, 1))));
    samples.resize(length);
    const double gain = std::min(peak / top, level * 32767.0 / rms);
    for (uint64_t i = 0; i < length; ++i)
      samples[i] = static_cast<int16_t>(std::clamp(std::lround(mono[i] * gain), -32768L, 32767L));
  }
  if (synth != nullptr) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return samples;
}

}  // namespace testsupport
