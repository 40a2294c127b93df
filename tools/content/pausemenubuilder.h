// The texts of the pause menu and the practice settings (english and
// japanese): the items, their help lines, the questions and the one-row
// menu's label (shown as it is, so its characters are in the font).
#pragma once

#include <vector>

#include "texttranslation.h"

namespace testsupport {

struct PauseMenuText {
  const char* id;
  const char* english;
  const char* japanese;
};

const std::vector<PauseMenuText>& PauseMenuTexts();
// The pause menu's and the practice settings' texts in every language
// folder, by their English (the practice settings' Japanese among them).
const std::vector<TextTranslation>& PauseMenuTranslations();

}  // namespace testsupport
