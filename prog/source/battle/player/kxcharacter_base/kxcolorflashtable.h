#pragma once
// Timed colour flashes over a character's whole body: five entries that
// callers fill from a template and may later turn into a fade. The
// character's movement step advances them once per frame; the body draw
// reads one blended colour and one intensity from them.
//
// Entry 0 always takes part in the blend while it is active; of entries 1
// to 4 only the first active one does, so a caller's own flash in entry 0
// adds to whichever preset flash runs.

#include <cstdint>

struct kxColorFlash {
  // Kinds: 0 none, 1 fade out, 2 oscillate between min and max, 3 rise to
  // max and hold, 4 hold, flash at max, then fade out.
  static constexpr int32_t kNone = 0, kFadeOut = 1, kOscillate = 2, kRise = 3, kFlashThenFade = 4;

  int32_t kind = kNone;
  float color[3] = {0.0f, 0.0f, 0.0f};
  float value = 0.0f;  // intensity; the entry is active while above 0
  float step = 0.0f;   // change of value per 30-Hz frame
  float timer = 0.0f;  // remaining life in 30-Hz frames; 0 means no limit
  float min = 0.0f;    // lower bound of kind 2
  float max = 0.0f;    // upper bound of kinds 2 and 3; the flash value of kind 4

  // One frame of `dt` 30-Hz frames, the life timer slowed by `speed`;
  // true when the entry has ended (its fade or its timer ran out).
  bool Tick(float dt, float speed);
};

class kxColorFlashTable {
 public:
  static constexpr int32_t kEntryCount = 5;
  // The timer a kind-4 entry gets: two seconds at normal speed.
  static constexpr float kFlashTimer = 60.0f;

  // Indices outside 0..4 are ignored (reads answer an inactive entry).
  void SetEntry(int32_t index, const kxColorFlash& entry);
  // Kind 1 with a step that takes the current value to 0 in `frames` 30-Hz
  // frames; frames of 0 or less end the entry at once.
  void StartFade(int32_t index, float frames);
  void ClearEntry(int32_t index);
  const kxColorFlash& GetEntry(int32_t index) const;
  bool IsActive(int32_t index) const;

  // One frame at the engine's frame rate and the duel's speed factor.
  void Update();
  // One frame of `dt` 30-Hz frames at `speed`; ended entries are zeroed.
  void Update(float dt, float speed);

  // (r, g, b, 1): entry 0 and the first active entry above it, each colour
  // scaled by its value, each channel at most 1.
  void GetBlendColor(float out[4]) const;
  // The value of the first active entry, at most 1; 0 when none is active.
  float GetIntensity() const;

 private:
  kxColorFlash entries_[kEntryCount];
};
