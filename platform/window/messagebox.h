// A message box without an owner window, for start-up failures: the text
// always goes to stderr; a modal box is shown as well when a display is
// there and boxes are not turned off.
#pragma once

#include <string>

namespace platform::window {

void ShowSystemMessageBox(const std::string& title, const std::string& text);
// Turns the modal box off (true) for non-interactive runs; stderr stays.
void SetSystemMessageBoxesQuiet(bool quiet);

}  // namespace platform::window
