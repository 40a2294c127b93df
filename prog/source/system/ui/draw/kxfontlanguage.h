#pragma once
// Languages as the game's texts see them: which break lines between
// characters, the font files and codes per language and the per-language
// metrics of a text object. A language argument of -1 is the engine
// system's current language.

#include <cstdint>

#include "std/zokxstring.h"

// The common game font, the full game font and their chunks; the
// "%LANG_FONT%" token is the language-font code.
constexpr const char* kxCommonFontPath = "data/ui/font/_SPEC/tggame_cmn_%LANG_FONT%.tgbin";
constexpr const char* kxCommonFontChunk = "tggame_cmn";
constexpr const char* kxAllFontPath = "data/ui/font/WIN64/tggame_all_%LANG_FONT%.tgbin";
constexpr const char* kxAllFontChunk = "tggame_all";

int32_t kxResolveLanguage(int32_t language);
// Japanese, Korean and Chinese (0, 9, 10, 11).
bool kxIsCjkLanguage(int32_t language);
bool kxIsSpaceSeparatedLanguage(int32_t language);
// One line out of a text of several: " -\n" becomes " - ", "-\n" becomes
// "-", any other line break a blank.
void kxFlattenLineBreaks(zokxString* text);
// "jpn", "kor", "cht", "chs", else "cmn".
const char* kxGetLangFontCode(int32_t language);
// The common game font path with the language's code put in.
zokxString kxMakeLangFontPath(int32_t language);
// Glyph scale: 1.0 Japanese, 0.85 Korean, 1.0 Chinese, else 0.84; vertical
// glyph offset: -4 Korean, -2 Chinese, else 0.
float kxGetLangFontGlyphScale(int32_t language);
float kxGetLangFontGlyphOffset(int32_t language);
// The language-selection font ("tglang_" + "jpn", "kor", "cht", "chs" or
// "oth") and its path.
zokxString kxGetLangSelectFontName(int32_t language);
zokxString kxGetLangSelectFontPath(int32_t language);
// 1280 / the screen width when that is 1280 or less, else 1.
float kxGetLowResUiScale();
