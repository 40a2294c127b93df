// The application shell's side of the option setting pages' services.
#include "mode/option/kxoptionsettingservices.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "app/kxcebankmanager.h"
#include "sys/kxconfigini.h"
#include "sys/kxticktimer.h"

namespace {

void OptionServicesWriteKey(const char* key, int32_t value, const char* path) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  WriteConfigString("screenSetting", key, text, path);
}

}  // namespace

int32_t kxOptionGetGameMode() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? duel->GetDuelParam().GetMode() : 0;
}

void kxOptionNotifyConsentChanged() {
  if (kxCEBankManager* telemetry = kxGame::Get().owned.ceBank) telemetry->RequestAgreement();
}

kxOptionScreenValues kxOptionGetScreenSetting() {
  const kxScreenSetting& s = GetScreenSetting();
  kxOptionScreenValues v;
  v.width = s.width;
  v.height = s.height;
  v.windowed = s.windowed;
  v.msaa = s.msaa;
  v.vsync = s.vsync;
  v.shadowQuality = s.shadowQuality;
  v.textureQuality = s.textureQuality;
  v.motionBlur = s.motionBlur;
  return v;
}

void kxOptionGetDesktopSize(int32_t* width, int32_t* height) {
  if (width != nullptr) *width = GetDesktopWidth();
  if (height != nullptr) *height = GetDesktopHeight();
}

void kxOptionApplyScreenSetting(const kxOptionScreenValues& v) {
  kxScreenSetting s = GetScreenSetting();
  s.width = v.width;
  s.height = v.height;
  s.windowed = v.windowed;
  s.vsync = v.vsync;
  s.textureQuality = v.textureQuality;
  s.shadowQuality = v.shadowQuality;
  s.motionBlur = v.motionBlur;
  s.msaa = v.msaa;
  GetScreenSetting() = s;
  const char* path = GetConfigIniPath();
  OptionServicesWriteKey("msaa", s.msaa, path);
  OptionServicesWriteKey("shadowQuality", s.shadowQuality, path);
  OptionServicesWriteKey("textureQuality", s.textureQuality, path);
  OptionServicesWriteKey("motionBlur", s.motionBlur, path);
  OptionServicesWriteKey("windowed", s.windowed, path);
  OptionServicesWriteKey("vsync", s.vsync, path);
  OptionServicesWriteKey("width", s.width, path);
  OptionServicesWriteKey("height", s.height, path);
  ApplyScreenSetting();
}

kxTickTimer* kxOptionNewCountdown() { return new kxTickTimer(); }

void kxOptionDeleteCountdown(kxTickTimer* countdown) { delete countdown; }

void kxOptionStartCountdown(kxTickTimer* countdown, uint32_t seconds) {
  if (countdown != nullptr) countdown->Start(seconds);
}

bool kxOptionUpdateCountdown(kxTickTimer* countdown) {
  if (countdown == nullptr) return false;
  countdown->Update();
  return countdown->IsExpired();
}
