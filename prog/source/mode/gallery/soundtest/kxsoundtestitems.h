#pragma once
// The sound test's item tests on the save record: a track's word is its
// entry of the music item table, a voice's its entry of the sound item
// table, both by the entry's save item index. Owned: obtained (0x20 or
// 0x40) without the withheld and used-up bits and with a source bit; new:
// owned with 0x20; known: listed (0x1 or 0x2) without the withheld and
// used-up bits. Marking seen turns an owned-and-new word into owned and
// seen. Without a save record or for an index outside its table every
// test fails and marking does nothing.

#include <cstdint>

struct kxSoundTestEntry;

bool IsMusicOwned(int32_t item);
bool IsMusicNew(int32_t item);
bool IsMusicKnown(int32_t item);
void MarkMusicSeen(int32_t item);
// Some track of the music list is new.
bool IsAnyMusicNew();

bool IsVoiceOwned(int32_t item);
bool IsVoiceNew(int32_t item);
bool IsVoiceKnown(int32_t item);
void MarkVoiceSeen(int32_t item);
// Over the voices of a character code: owned or known; owned (new ones
// count); any new. 0 without the table or without voices of the code.
int32_t CountListedVoices(const char* code);
int32_t CountOwnedVoices(const char* code);
bool HasNewVoice(const char* code);
// Some selectable character has a new voice.
bool IsAnyVoiceNew();

// The gallery's sound-test mark: a new track or a new voice.
bool IsSoundTestNew();
