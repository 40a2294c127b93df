#pragma once
// The screen and keyboard settings file "config.ini" in the current
// directory: the screen-setting record, the keyboard binding store and the
// table of key names written into the file.

#include <cstdint>

// Screen settings; only the eight keys of "screenSetting" come from the file,
// the other fields are constants written on every read.
struct kxScreenSetting {
  int32_t width;
  int32_t height;
  int32_t windowed;  // 0 exclusive full screen, 1 window, 2 borderless
  int32_t msaa;
  int32_t reserved0;     // 0
  int32_t aspectWidth;   // 16
  int32_t aspectHeight;  // 9
  int32_t vsync;
  int32_t flag1;  // 1
  int32_t shadowQuality;
  int32_t textureQuality;
  int32_t motionBlur;
  int32_t flag2;       // 1
  int32_t keepAspect;  // 1
  int32_t frameRate;   // 60
};
static_assert(sizeof(kxScreenSetting) == 15 * 4, "fifteen 32-bit fields");

constexpr int kKeyBindingProfiles = 4;
constexpr int kKeyBindingSets = 2;
constexpr int kKeyBindingButtons = 24;
constexpr int kKeyNameCount = 110;

struct kxKeyName {
  char name[32];
  int32_t code;  // USB HID keyboard usage id
};

// The record and the binding store (profile, set, button → key code).
kxScreenSetting& GetScreenSetting();
int32_t* GetKeyboardBindings(int profile, int set);

const kxKeyName* GetKeyNameTable();        // kKeyNameCount rows
const char* GetKeyBindingButtonName(int);  // "BUTTON_..." for button 0..23

// Path of config.ini in the current directory, built once per start of the
// game (the buffer stays valid for the life of the process).
const char* GetConfigIniPath();
// Forgets the built path: the next call builds it again from the current
// directory. WinMain calls it first, so a process that starts the game more
// than once (the tests) reads each start's own file.
void ResetConfigIniPath();

// Which face button decides in the menus: "[input] layout=west" (the
// bottom one; Enter and Space on the keyboard) or "japan" (the right one;
// Backspace and Escape); without the key the region decides.
enum class kxButtonLayout { kByRegion, kWest, kJapan };
kxButtonLayout GetButtonLayoutSetting();

void LoadConfigIni(const char* path);
// Reads "[input] layout"; a value other than "west" and "japan" is said on
// stderr and leaves the choice to the region.
void ReadButtonLayout(const char* path);
void ReadScreenSetting(const char* path);
void ReadKeyboardBindings(const char* path);
void WriteKeyboardBindings(const char* path, int profile, int set);
int WriteConfigString(const char* section, const char* key, const char* value, const char* path);
int32_t GetDesktopWidth();
int32_t GetDesktopHeight();

// Reads the primary screen's size; installed by the window layer (and by
// tests). Without one the desktop size is 0 x 0.
using DesktopSizeSource = void (*)(int32_t* width, int32_t* height);
void SetDesktopSizeSource(DesktopSizeSource source);
DesktopSizeSource GetDesktopSizeSource();
// Forgets the cached desktop size so the next read asks the source again.
void ResetDesktopSizeCache();

// Fills the binding store with the default bindings, writing them to the
// file when `save` is set. Installed by the key configuration; called when
// the file holds no binding at all.
using KeyBindingResetHook = void (*)(bool save);
void SetKeyBindingResetHook(KeyBindingResetHook hook);
KeyBindingResetHook GetKeyBindingResetHook();

// Where ApplyScreenSetting puts the settings: the shadow projection, the
// engine system, the render engine's window and the render bridge. Every
// target left null is skipped. GameMain installs the targets of the running
// engine; tests install recorders.
struct kxScreenSettingTargets {
  // Cascade count and the four cascade map sizes in texels.
  void (*setShadowCascades)(int32_t count, const int32_t sizes[4]) = nullptr;
  // 0 full quality, 1 and 2 lower.
  void (*setTextureLoadLevel)(int32_t level) = nullptr;
  void (*resizeClientArea)(int32_t width, int32_t height) = nullptr;
  void (*setScreenSize)(uint16_t width, uint16_t height) = nullptr;
  void (*resizeBackBuffers)(int32_t width, int32_t height) = nullptr;
  // 0 window, 1 exclusive full screen, 2 borderless.
  void (*setWindowMode)(int32_t mode) = nullptr;
  void (*setFrameRate)(int32_t rate) = nullptr;
  // The largest sample count the device supports (at least 1).
  int32_t (*getMaxSampleCount)() = nullptr;
  // The main screen's render targets, the engine system's count and its
  // multisampling flag (count above 1).
  void (*setSampleCount)(int32_t count, int32_t multisample) = nullptr;
  void (*setVSync)(int32_t on) = nullptr;
};
// Copied; null removes every target.
void SetScreenSettingTargets(const kxScreenSettingTargets* targets);
// Whether the running engine's targets are installed (the window and the bridge).
bool HasScreenSettingTargets();

// Applies the screen-setting record: shadows, texture level, resolution,
// window mode, frame rate, and the "msaa" and "vsync" keys read again from
// the file. A sample count above what the device supports is lowered to the
// largest supported one (and below 1 raised to 1). The keys are read from
// GetConfigIniPath(), or from `path`.
void ApplyScreenSetting();
void ApplyScreenSetting(const char* path);
