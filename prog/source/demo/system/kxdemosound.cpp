#include "demo/system/kxdemosound.h"

#include "sound/kxsndsys.h"
#include "sound/kxsoundsystem.h"

namespace {

constexpr int32_t kDemoSoundVoiceSheetKind = 1;
constexpr int32_t kDemoVoiceSlots[] = {9, 10};

}  // namespace

void kxDemoPauseAllSound() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->PauseAllSound();
}

void kxDemoResumeAllSound() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->ResumeAllSound();
}

void kxDemoStopAllMusicAndVoices() {
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  sound->StopBgm(1);
  sound->StopBgm(2);
  // Any other player number is the voice player.
  sound->StopBgm(0);
}

void kxDemoDeleteSoundEvent(int32_t /*index*/) {}

void kxDemoStopEngineGroups() {
  if (auto* sound = dynamic_cast<kxSoundSystem*>(kxSndSys::GetInstance())) sound->ReleaseBankSounds();
}

void kxDemoReleaseDemoVoiceBanks() {
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  for (int32_t slot : kDemoVoiceSlots) sound->UnloadVoiceSheetSlot(kDemoSoundVoiceSheetKind, slot);
}

void kxDemoPrepareDemoSound(const char* /*name*/) {}
