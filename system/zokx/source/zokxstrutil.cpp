#include "zokxstrutil.h"

#include <cstddef>
#include <cstring>

bool StrEquals(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool StrContains(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

int StrCopy(char* destination, const char* source) {
  std::strcpy(destination, source);
  return 0;
}

void StrCat(char* destination, const char* source) { std::strcat(destination, source); }

namespace {

// Compares a pattern segment of length bytes with the text at `at`; '?'
// matches any one character but never the terminator.
bool SegmentMatchesAt(const char* at, const char* segment, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (at[i] == '\0') return false;
    if (segment[i] != '?' && segment[i] != at[i]) return false;
  }
  return true;
}

}  // namespace

bool WildcardMatch(const char* text, const char* pattern) {
  if (*pattern == '\0') return true;
  bool starPending = false;
  bool lastWasStar = false;
  while (*pattern != '\0') {
    if (*pattern == '*') {
      starPending = true;
      lastWasStar = true;
      ++pattern;
      continue;
    }
    size_t length = 0;
    while (pattern[length] != '\0' && pattern[length] != '*') ++length;
    lastWasStar = false;
    if (!starPending) {
      if (!SegmentMatchesAt(text, pattern, length)) return false;
    } else {
      for (;;) {
        if (*text == '\0') return false;
        if (SegmentMatchesAt(text, pattern, length)) break;
        ++text;
      }
    }
    text += length;
    pattern += length;
    starPending = false;
  }
  return lastWasStar || *text == '\0';
}
