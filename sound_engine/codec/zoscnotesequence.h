// The note-sequence text player: tracks of music-macro text (notes A-G with
// accidentals, lengths, dots and ties, rests, octave, length, volume,
// program, "S" and tempo commands), advanced together by spans of
// microseconds. Every command that falls inside a span is reported to the
// owner's callback in time order; time the next command does not fit in is
// carried to the next call.
#pragma once

#include <cstdint>

#include "core/zoscfourcc.h"
#include "core/zoscresult.h"

constexpr uint32_t kZoscNoteSequenceMagic = zoscFourCC("zsmm");
constexpr uint32_t kZoscNoteTrackEnded = 0xFFFFFFFFu;
constexpr uint32_t kZoscNoteNoTrack = 0xFFFFFFFFu;

constexpr zoscResult kZoscNoteBadSequence = 0x80000001;
constexpr zoscResult kZoscNoteSyntaxError = 0x80000004;
constexpr zoscResult kZoscNoteAllEnded = 0x80000007;

struct zoscNoteEvent {
  uint8_t command;  // upper case: "C" for every note, "R", ";" at the end
  uint32_t value;   // note number, rest ticks, or the new setting
  uint32_t semitone;
  uint32_t octave;
  uint32_t volume;
  uint32_t length;  // ticks
  uint32_t program;
  uint32_t s;
  uint8_t tiedFrom;
  uint8_t tiedTo;
};

// (user, current time in microseconds, track index or kZoscNoteNoTrack, event)
using zoscNoteEventFn = void (*)(void* user, uint32_t timeMicroseconds, uint32_t track, const zoscNoteEvent& event);

struct zoscNoteTrack {
  uint32_t ticksToNext = 0;  // kZoscNoteTrackEnded once the track ended
  const char* next = nullptr;
  const char* end = nullptr;
  uint32_t octave = 4;
  uint32_t defaultLength = 4;
  uint32_t volume = 15;
  uint32_t program = 0;
  uint32_t s = 0;
  uint8_t tiePending = 0;
};

struct zoscNoteSequence {
  uint32_t magic = 0;
  zoscNoteEventFn callback = nullptr;
  void* user = nullptr;
  uint32_t currentTime = 0;
  uint32_t tempo = 500000;  // microseconds per quarter note
  uint32_t resolution = 480;
  uint32_t carry = 0;
  uint32_t trackCount = 0;
  zoscNoteTrack* tracks = nullptr;
  uint32_t totalTicks = 0;
};

// Sets the player up over the caller's tracks, each with its text (held by
// the caller, `lengths[i]` bytes, no terminator needed), at 120 beats per
// minute; 0x80000001 for a resolution of 0 or a missing argument.
zoscResult zoscNoteSequenceInit(zoscNoteSequence* player, zoscNoteTrack* tracks, uint32_t trackCount,
                                const char* const* texts, const uint32_t* lengths, uint32_t resolution,
                                zoscNoteEventFn callback, void* user);
// 0; 0x80000001 for a player without its magic; 0x80000004 on a syntax
// error (that track stops); 0x80000007 once every track has ended, after
// the end event.
zoscResult zoscNoteSequenceAdvance(zoscNoteSequence* player, uint32_t microseconds);
