// The primary screen's size in pixels, read from the display (the SDL video
// subsystem is started for the query and stopped again).
#pragma once

namespace platform::window {

// False (and 0 x 0) when no display can be asked.
bool GetDesktopSize(int* width, int* height);

}  // namespace platform::window
