// The title screen's files: "data/ui/title/title.tgbin" (the whole screen
// with its dummies, the background effect, the unused bar and the call
// character's slide-in), "title_bg_char.tgbin" (pattern and character
// backdrop), the logo in every language folder and the copyright and
// press-start lines, a call-character picture per fighter code, the five
// language-selection fonts, a short opening movie and the title's texts.
#pragma once

#include <string>
#include <vector>

#include "gamedatafolder.h"

namespace testsupport {

// The colours (0xRRGGBBAA) a frame of the title shows, for the frame tests.
constexpr uint32_t kTitleBackgroundColour = 0x203058FFu;
constexpr uint32_t kTitleLogoColour = 0xF0C040FFu;
constexpr const char* kOpeningMoviePath = "data/movie/opening.usm";

struct TitleText {
  const char* id;
  const char* english;
  const char* japanese;
};
const std::vector<TitleText>& TitleTexts();

// The call-character pictures go to the given fighter codes.
std::vector<GameDataFile> BuildTitleFiles(const std::vector<std::string>& fighterCodes);

}  // namespace testsupport
