// The texts of the pause menu and the practice settings (english and
// japanese): the items, their help lines, the questions and the one-row
// menu's label (shown as it is, so its characters are in the font).
#pragma once

#include <vector>

namespace testsupport {

struct PauseMenuText {
  const char* id;
  const char* english;
  const char* japanese;
};

const std::vector<PauseMenuText>& PauseMenuTexts();

}  // namespace testsupport
