#pragma once
// Small text preparations before a text reaches a text element: command
// notation turned into the icons the player sees (direction sequences
// merged into one arrow icon, the game's action icons shown as the battle
// pad icons of their buttons), a multi-line text flattened into one line,
// formatted insertion into a text template, a check that a text id has a
// text, and the process-wide pending-request record.

#include <cstdint>

#include "std/zokxstring.h"

// Converts command notation in `text` in place: every arrow sequence of the
// merge table becomes its merged arrow icon, then, in languages that join
// alternatives with separators (Japanese, Korean, Chinese, English, French,
// Spanish, German, Italian), each action icon becomes the battle pad icon
// of its button, and the "<icon btn_T>" icon goes away with the separator
// before it. `pad`'s key-configuration profile of player 0 is claimed from
// the save data (made when none matches the pad's device); the conversion
// itself follows the fixed button of each action.
void kxReplaceActionIcons(zokxString& text, int32_t pad);
// " -\n" becomes " - ", then "-\n" becomes "-", then every "\n" a space.
void kxFlattenLines(zokxString& text);
// printf-formats into at most 1,022 characters and puts the result in place
// of the template's "<string />".
void kxTextFormat(zokxString& out, const char* templateText, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// A number with its digit groups split by the current language's mark: a
// space in French (2), full stops in Spanish, German and Italian (3-5),
// commas otherwise.
zokxString FormatGroupedNumber(int32_t value);
zokxString FormatGroupedNumberIn(int32_t value, int32_t language);
// True when the message manager has a record with a text for the id.
bool kxHasText(const char* textId);

// A pending request several scenes read (state 0: none).
struct kxPendingRequest {
  int32_t state = 0;
  int32_t request = 0;
  zokxString first;
  zokxString second;
  int32_t values[4] = {0, 0, 0, -1};
};
// The record, made on first use.
kxPendingRequest& kxGetPendingRequest();
// State, request and the first two values 0, strings empty, the last value
// -1; the third value is kept.
void kxResetPendingRequest(kxPendingRequest& record);
