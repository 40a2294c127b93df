#include "window/desktopsize.h"

#include <SDL.h>

namespace platform::window {

bool GetDesktopSize(int* width, int* height) {
  *width = 0;
  *height = 0;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_DisplayMode mode{};
  const bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
  if (ok) {
    *width = mode.w;
    *height = mode.h;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

}  // namespace platform::window
