#include "codec/zoscnotesequence.h"

namespace {

constexpr uint32_t kNoteMaxOctave = 8;
constexpr uint32_t kNoteSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A-G

char NoteUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool NoteIsDigit(const zoscNoteTrack& t) { return t.next < t.end && *t.next >= '0' && *t.next <= '9'; }
bool NoteIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A decimal number, held at the largest u32; false without a digit.
bool NoteReadNumber(zoscNoteTrack& t, uint32_t* out) {
  if (!NoteIsDigit(t)) return false;
  uint64_t v = 0;
  while (NoteIsDigit(t)) {
    v = v * 10 + static_cast<uint32_t>(*t.next++ - '0');
    if (v > 0xFFFFFFFFu) v = 0xFFFFFFFFu;
  }
  *out = static_cast<uint32_t>(v);
  return true;
}

// The length of a note or rest in ticks: the given length divisor or the
// track's default, then the dots; false for a divisor of 0.
bool NoteReadLength(const zoscNoteSequence& p, zoscNoteTrack& t, uint32_t* out) {
  uint32_t divisor = t.defaultLength;
  NoteReadNumber(t, &divisor);
  if (divisor == 0) return false;
  uint64_t length = uint64_t{p.resolution} * 4 / divisor;
  while (t.next < t.end && *t.next == '.') {
    ++t.next;
    length += length / 2;
  }
  *out = length > 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<uint32_t>(length);
  return true;
}

zoscNoteEvent NoteEventOf(const zoscNoteTrack& t, char command, uint32_t value) {
  zoscNoteEvent e{};
  e.command = static_cast<uint8_t>(command);
  e.value = value;
  e.octave = t.octave;
  e.volume = t.volume;
  e.program = t.program;
  e.s = t.s;
  return e;
}

// Runs the track's next command and reports it; false on a syntax error.
bool NoteExecute(zoscNoteSequence& p, uint32_t index) {
  zoscNoteTrack& t = p.tracks[index];
  if (t.next >= t.end) {
    t.ticksToNext = kZoscNoteTrackEnded;
    return true;
  }
  const char raw = *t.next++;
  const char c = NoteUpper(raw);
  zoscNoteEvent e{};
  uint32_t n = 0;
  if (c >= 'A' && c <= 'G') {
    int32_t accidental = 0;
    if (t.next < t.end && (*t.next == '#' || *t.next == '+')) {
      accidental = 1;
      ++t.next;
    } else if (t.next < t.end && *t.next == '-') {
      accidental = -1;
      ++t.next;
    }
    uint32_t length = 0;
    if (!NoteReadLength(p, t, &length)) return false;
    const bool tie = t.next < t.end && *t.next == '&';
    if (tie) ++t.next;
    const int32_t note = static_cast<int32_t>(kNoteSemitones[c - 'A'] + t.octave * 12) + accidental;
    const uint32_t number = note < 0 ? 0 : static_cast<uint32_t>(note);
    e = NoteEventOf(t, 'C', number);
    e.semitone = number % 12;
    e.octave = number / 12;
    e.length = length;
    e.tiedFrom = t.tiePending;
    e.tiedTo = tie ? 1 : 0;
    t.tiePending = e.tiedTo;
    t.ticksToNext = length;
  } else if (c == 'R') {
    uint32_t length = 0;
    if (!NoteReadLength(p, t, &length)) return false;
    e = NoteEventOf(t, 'R', length);
    e.length = length;
    t.ticksToNext = length;
  } else if (c == '<' || c == '>') {
    if (c == '<' && t.octave > 0) --t.octave;
    if (c == '>' && t.octave < kNoteMaxOctave) ++t.octave;
    e = NoteEventOf(t, c, t.octave);
  } else if (NoteIsBlank(raw)) {
    e = NoteEventOf(t, raw, 0);
  } else if (c == 'O' || c == 'L' || c == 'V' || c == '@' || c == 'S' || c == 'T') {
    if (!NoteReadNumber(t, &n)) return false;
    switch (c) {
      case 'O':
        if (n > kNoteMaxOctave) return false;
        t.octave = n;
        break;
      case 'L': t.defaultLength = n; break;
      case 'V': t.volume = n; break;
      case '@': t.program = n; break;
      case 'S': t.s = n; break;
      default:
        if (n == 0) return false;
        p.tempo = 60000000u / n;
        break;
    }
    e = NoteEventOf(t, c, n);
  } else {
    return false;
  }
  if (p.callback != nullptr) p.callback(p.user, p.currentTime, index, e);
  return true;
}

}  // namespace

zoscResult zoscNoteSequenceInit(zoscNoteSequence* player, zoscNoteTrack* tracks, uint32_t trackCount,
                                const char* const* texts, const uint32_t* lengths, uint32_t resolution,
                                zoscNoteEventFn callback, void* user) {
  if (player == nullptr || resolution == 0 ||
      (trackCount != 0 && (tracks == nullptr || texts == nullptr || lengths == nullptr))) {
    return kZoscNoteBadSequence;
  }
  *player = zoscNoteSequence{};
  player->magic = kZoscNoteSequenceMagic;
  player->callback = callback;
  player->user = user;
  player->resolution = resolution;
  player->trackCount = trackCount;
  player->tracks = tracks;
  for (uint32_t i = 0; i < trackCount; ++i) {
    tracks[i] = zoscNoteTrack{};
    tracks[i].next = texts[i];
    tracks[i].end = texts[i] != nullptr ? texts[i] + lengths[i] : nullptr;
  }
  return kZoscOk;
}

zoscResult zoscNoteSequenceAdvance(zoscNoteSequence* player, uint32_t microseconds) {
  if (player == nullptr || player->magic != kZoscNoteSequenceMagic) return kZoscNoteBadSequence;
  zoscNoteSequence& p = *player;
  uint64_t budget = uint64_t{microseconds} + p.carry;
  p.carry = 0;
  while (budget != 0) {
    uint32_t chosen = kZoscNoteNoTrack;
    for (uint32_t i = 0; i < p.trackCount; ++i) {
      const uint32_t ticks = p.tracks[i].ticksToNext;
      if (ticks != kZoscNoteTrackEnded && (chosen == kZoscNoteNoTrack || ticks < p.tracks[chosen].ticksToNext)) {
        chosen = i;
      }
    }
    if (chosen == kZoscNoteNoTrack) {
      zoscNoteEvent end{};
      end.command = ';';
      if (p.callback != nullptr) p.callback(p.user, p.currentTime, kZoscNoteNoTrack, end);
      return kZoscNoteAllEnded;
    }
    const uint32_t ticks = p.tracks[chosen].ticksToNext;
    const float delayFloat = static_cast<float>(ticks) / static_cast<float>(p.resolution) * static_cast<float>(p.tempo);
    const uint64_t delay = delayFloat >= 18446744073709551615.0f ? ~uint64_t{0} : static_cast<uint64_t>(delayFloat);
    if (delay >= budget) {
      p.carry = budget > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(budget);
      return kZoscOk;
    }
    for (uint32_t i = 0; i < p.trackCount; ++i) {
      if (p.tracks[i].ticksToNext != kZoscNoteTrackEnded) p.tracks[i].ticksToNext -= ticks;
    }
    p.totalTicks += ticks;
    p.currentTime += static_cast<uint32_t>(delay);
    budget -= delay;
    if (!NoteExecute(p, chosen)) {
      p.tracks[chosen].ticksToNext = kZoscNoteTrackEnded;
      return kZoscNoteSyntaxError;
    }
  }
  return kZoscOk;
}
