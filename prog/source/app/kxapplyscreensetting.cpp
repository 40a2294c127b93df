#include <cstdint>

#include "os/inifile.h"
#include "sys/kxconfigini.h"

namespace {

kxScreenSettingTargets g_targets;

constexpr const char* kScreenSection = "screenSetting";

struct ShadowPreset {
  int32_t count;
  int32_t sizes[4];
};
constexpr ShadowPreset kShadowPresets[3] = {
    {3, {512, 512, 256, 256}},
    {4, {1024, 1024, 768, 768}},
    {4, {2048, 2048, 1024, 1024}},
};

}  // namespace

bool HasScreenSettingTargets() {
  return g_targets.setScreenSize != nullptr && g_targets.resizeBackBuffers != nullptr && g_targets.setVSync != nullptr;
}

void SetScreenSettingTargets(const kxScreenSettingTargets* targets) {
  g_targets = targets != nullptr ? *targets : kxScreenSettingTargets{};
}

void ApplyScreenSetting() { ApplyScreenSetting(GetConfigIniPath()); }

void ApplyScreenSetting(const char* path) {
  const kxScreenSetting s = GetScreenSetting();
  const kxScreenSettingTargets& t = g_targets;

  if (s.shadowQuality >= 0 && s.shadowQuality <= 2 && t.setShadowCascades != nullptr) {
    const ShadowPreset& preset = kShadowPresets[s.shadowQuality];
    t.setShadowCascades(preset.count, preset.sizes);
  }

  const int32_t level = s.textureQuality == 0 ? 2 : s.textureQuality == 1 ? 1 : 0;
  if (t.setTextureLoadLevel != nullptr) t.setTextureLoadLevel(level);

  if (s.width != 0 && s.height != 0) {
    if (s.windowed != 2 && t.resizeClientArea != nullptr) t.resizeClientArea(s.width, s.height);
    if (t.setScreenSize != nullptr) t.setScreenSize(static_cast<uint16_t>(s.width), static_cast<uint16_t>(s.height));
    if (t.resizeBackBuffers != nullptr) t.resizeBackBuffers(s.width, s.height);
  }

  const int32_t mode = s.windowed == 0 ? 1 : s.windowed == 2 ? 2 : 0;
  if (t.setWindowMode != nullptr) t.setWindowMode(mode);

  if (t.setFrameRate != nullptr) t.setFrameRate(s.frameRate);

  int32_t samples = os::GetPrivateProfileInt(kScreenSection, "msaa", 1, path);
  const int32_t maxSamples = t.getMaxSampleCount != nullptr ? t.getMaxSampleCount() : 1;
  if (samples > maxSamples) samples = maxSamples > 0 ? maxSamples : 1;
  if (samples < 1) samples = 1;
  if (t.setSampleCount != nullptr) t.setSampleCount(samples, samples > 1 ? 1 : 0);

  const int32_t vsync = os::GetPrivateProfileInt(kScreenSection, "vsync", 0, path);
  if (t.setVSync != nullptr) t.setVSync(vsync != 0 ? 1 : 0);
}
