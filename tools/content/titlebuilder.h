// The title screen's files: "data/ui/title/title.tgbin" (the whole screen
// with its dummies, the background effect, the unused bar and the call
// character's slide-in), "title_bg_char.tgbin" (pattern and character
// backdrop), the logo in every language folder and the copyright and
// press-start lines, a call-character picture per fighter code, the five
// language-selection fonts, a short opening movie and the title's texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedatafolder.h"
#include "texttranslation.h"

namespace testsupport {

// The colours (0xRRGGBBAA) a frame of the title shows, for the frame tests.
constexpr uint32_t kTitleBackgroundColour = 0x203058FFu;
constexpr uint32_t kTitleLogoColour = 0xF0C040FFu;
constexpr const char* kOpeningMoviePath = "data/movie/opening.usm";
// The opening movie: 64 x 36 pixels, two seconds at 30 frames a second; its
// left half one colour and its right half another, a white bar four rows
// high stepping down its upper half frame by frame, and one sound track
// (a tone of kOpeningMovieToneHz).
constexpr uint32_t kOpeningMovieWidth = 64, kOpeningMovieHeight = 36;
constexpr uint32_t kOpeningMovieLeftColour = 0xD04028FFu;
constexpr uint32_t kOpeningMovieRightColour = 0x2860D0FFu;
constexpr uint32_t kOpeningMovieBarRows = 4, kOpeningMovieBarSteps = 4;
constexpr double kOpeningMovieToneHz = 440.0;
std::vector<uint8_t> BuildOpeningMovie();

// The language list's fonts ("tglang_" + "jpn", "kor", "cht", "chs" and
// "oth"), each holding ASCII and every character of the languages' names.
std::vector<GameDataFile> BuildLangSelectFontFiles();

struct TitleText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<TitleText>& TitleTexts();
// The other folders' texts of the title's, the mode select's, the options
// menu's and the character select's tables (menuscreentranslations.cpp).
const std::vector<TextTranslation>& MenuScreenTranslations();

// The three agreement documents in their 14 language folders, one page
// texture per page the document's table counts: the generated terms, in
// English in every folder, with the folder's language named in the header.
// The window draws a page at 0.76 of its texels.
constexpr uint16_t kAgreementPageWidth = 640, kAgreementPageHeight = 360;
struct AgreementLanguageSpec {
  const char* suffix;
  int32_t pages[3];  // licence, privacy policy, data analysis
  const char* name;  // in English, for the pages' header
};
const std::vector<AgreementLanguageSpec>& AgreementLanguageSpecs();
// Built once per process; callers read the shared files or copy them.
const std::vector<GameDataFile>& BuildAgreementFiles();

// The call-character pictures (each fighter's standing figure) go to the
// given fighter codes, every fighter the title may call; the agreement
// documents come with them.
std::vector<GameDataFile> BuildTitleFiles(const std::vector<std::string>& fighterCodes);

}  // namespace testsupport
