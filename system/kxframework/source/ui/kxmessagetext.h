#pragma once
// Texts for screens: look-up by text id or id hash in the message tables of
// the framework's message manager with a safe fallback (never null), the
// replacement of the placeholders "<string />" and "<string %d />" and of the
// system tags ("<system btn_start />"), and small measuring helpers.
// Main thread only.

#include <cstddef>
#include <cstdint>

#include "std/zokxstring.h"

struct kxMessageRecord;

// The record's text; "" for a null or unknown id or a record without text.
const char* kxGetText(const char* textId);
// The same by hash; a hash of 0 gives "" without a search.
const char* kxGetTextByHash(uint32_t hash);
const char* kxGetRecordText(const kxMessageRecord* record);
// The record's alternative text, with the same fallbacks.
const char* kxGetAltText(const char* textId);
// The same by hash (0 is searched like any other hash).
const char* kxGetAltTextByHash(uint32_t hash);
const char* kxGetRecordAltText(const kxMessageRecord* record);
// The record, or the error record for a null or unknown id.
const kxMessageRecord* kxFindMessage(const char* textId);
// The record, or the error record for 0 or an unknown hash.
const kxMessageRecord* kxFindMessageByHash(uint32_t hash);

// `text` := the template ("<string />" when null); then, when it holds
// "<string />", its first occurrence becomes strings[0] (count > 0) and the
// numbered placeholders stay; otherwise for i = 1 .. count the first
// "<string i />" becomes strings[i - 1]. A null string counts as "".
void kxTextReplaceStrings(zokxString& text, const char* templateText, const char* const* strings, int32_t count);
// `text` := the template (or "<string />") with its first "<string />"
// replaced.
void kxTextReplaceString(zokxString& text, const char* templateText, const char* replacement);
// kxTextReplaceStrings into a buffer of `size` bytes: at most size - 1 bytes
// and a terminating zero; nothing is written when size is 0.
void kxTextReplaceStringsToBuffer(char* buffer, size_t size, const char* templateText, const char* const* strings,
                                  int32_t count);
// Copies `text` into the buffer with every `character` replaced by
// `replacement` (the scan goes on behind the inserted text); at most
// size - 1 bytes and a terminating zero, nothing when size is 0.
void kxTextReplaceChar(char* buffer, size_t size, const char* text, const char* replacement, char character);
// Replaces the first occurrence of each system tag by its localized text;
// true when something was replaced.
bool kxTextReplaceSystemTags(zokxString& text);
// The number of '\n' in the string.
int32_t kxCountLineBreaks(const zokxString& text);

// Whether the text carries ruby markup that is shown: only in language 0.
bool kxMessageHasRuby(const char* text);
// min(maximum, width / measured).
float kxFitScale(float width, float measured, float maximum);
