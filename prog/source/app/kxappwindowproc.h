#pragma once
// The application's hook of the render engine's window procedure: title,
// close request, inactive reasons (window inactive or minimised, platform
// overlay), device changes during online battles and the pause or mute
// while the window is dragged. Also the process-wide sound mute and system
// pause used while the application is suspended.

#include <cstdint>
#include <string>

namespace platform::window {
class Window;
}

// Additional message codes: a move or resize by the window frame starts and
// ends (the SDL back end does not report drags, so they only come from
// posted messages).
constexpr uint32_t kAppMsgEnterSizeMove = 0x0231;
constexpr uint32_t kAppMsgExitSizeMove = 0x0232;
// The battle scene: device changes during an online battle are not
// re-enumerated.
constexpr int32_t kAppBattleSceneId = 8;

// The window message handed to the engine's close hook.
struct kxWindowMessageRecord {
  platform::window::Window* window;
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
};

// 0 when the message is handled completely, 1 when the render engine's own
// handling should go on.
intptr_t AppWindowProc(platform::window::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Window title (string 103) and short title (string 104).
extern const char* const kAppTitle;
extern const char* const kAppShortTitle;

// The window stored on creation (null before, and again once it is destroyed).
platform::window::Window* GetAppWindow();
void ResetAppWindow();

// Saves and zeroes the overall and three category volumes (on), or puts
// them back (off); nothing without a sound system or when already in that
// state.
void MuteSoundWhileSuspended(int32_t on);
bool IsSoundMutedWhileSuspended();
// Pauses or resumes sound categories and music; unless the game itself has
// paused sound, also the movie, voices and pausable slots. Nothing without a
// sound system.
void SetSystemPause(int32_t on);
