#pragma once
// What the option setting pages need of the battle setup and of the
// application shell, which live above the mode screens: the running duel's
// game mode, the telemetry manager's consent notice, the screen settings
// with config.ini and the wall-clock countdown. Declared here for the pages
// and defined by the application shell (app/kxoptionsettingservices.cpp),
// so the mode screens include nothing of the folders that include them.

#include <cstdint>

class kxTickTimer;

// The screen-setting values the graphics page edits.
struct kxOptionScreenValues {
  int32_t width = 0;
  int32_t height = 0;
  int32_t windowed = 2;  // 0 exclusive full screen, 1 window, 2 borderless
  int32_t msaa = 1;
  int32_t vsync = 0;
  int32_t shadowQuality = 2;
  int32_t textureQuality = 2;
  int32_t motionBlur = 1;
};

// The running duel's game mode; 0 without a duel manager.
int32_t kxOptionGetGameMode();
// The data-analysis consent was stored: the telemetry manager hands it on
// (or keeps the notice until its client is ready); nothing without one.
void kxOptionNotifyConsentChanged();

// The current screen-setting record's values and the desktop size as cached
// when the settings were read.
kxOptionScreenValues kxOptionGetScreenSetting();
void kxOptionGetDesktopSize(int32_t* width, int32_t* height);
// The values into the screen-setting record, the section "screenSetting" of
// config.ini written key by key ("msaa", "shadowQuality", "textureQuality",
// "motionBlur", "windowed", "vsync", "width", "height", decimal), then the
// record applied to the display.
void kxOptionApplyScreenSetting(const kxOptionScreenValues& values);

// A countdown of whole seconds in wall-clock time (the application shell's
// tick timer): made stopped, started, and updated once a frame by the
// expired test, which is true once the time has run out.
kxTickTimer* kxOptionNewCountdown();
void kxOptionDeleteCountdown(kxTickTimer* countdown);
void kxOptionStartCountdown(kxTickTimer* countdown, uint32_t seconds);
bool kxOptionUpdateCountdown(kxTickTimer* countdown);
