#pragma once
// What the fighter's motion-event handlers share: a record's fixed text as
// a terminated string, the display frames of a count of duel frames, and
// the first step of every handler that reaches beyond the fighter (inside
// a work step it records its event for the duel's join and answers 1).

#include <cstdint>
#include <cstring>

namespace kxmotion {

// A record's 32-character text field as a terminated string.
struct Field {
  explicit Field(const char (&text)[32]) {
    std::memcpy(value, text, sizeof text);
    value[32] = '\0';
  }
  const char* c_str() const { return value; }
  bool Is(const char* s) const { return std::strcmp(value, s) == 0; }
  bool Empty() const { return value[0] == '\0'; }
  char value[33];
};

// n duel frames (30 a second) as frames of the engine's rate, n x rate / 30
// in single precision, truncated; the rate is 30 without an engine system.
int32_t DisplayFrames(int32_t n);

}  // namespace kxmotion

#define KX_DEFER_MOTION_EVENT(name)                                   \
  do {                                                                \
    if (DeferMotionEvent(&kxPlayer::On##name, event, next)) return 1; \
  } while (0)
