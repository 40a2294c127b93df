#include "demo/system/kxdemosound.h"

#include "sound/kxsndsys.h"
#include "sound/kxsoundsystem.h"
#include "system/message/kxspeakinglinemanager.h"

namespace {

constexpr int32_t kDemoSoundVoiceSheetKind = 1;
constexpr int32_t kDemoVoiceSlots[] = {9, 10};
kxDemoMovieCalls g_demoMovieCalls;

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

void kxDemoPlayMusic(int32_t cue, int32_t player) {
  if (auto* sound = dynamic_cast<kxSoundSystem*>(kxSndSys::GetInstance())) sound->PlayMusic(cue, player);
}

void kxDemoStopMusicPlayer(int32_t player) {
  if (auto* sound = dynamic_cast<kxSoundSystem*>(kxSndSys::GetInstance())) sound->StopMusicPlayer(player);
}

int32_t kxDemoPlaySpeakingLine(const char* textId, int32_t kind) {
  kxSpeakingLineManager* lines = kxSpeakingLineManager::Get();
  return lines != nullptr ? lines->Speak(textId, 0, 1, kind, -1.0f, -1.0f, -1.0f) : 0;
}

void kxDemoStopSpeakingLines() {
  kxSpeakingLineManager* lines = kxSpeakingLineManager::Get();
  if (lines == nullptr) return;
  lines->Stop();
  lines->StopAllVoices();
}

int32_t kxDemoIsSpeakingLineIdle() {
  const kxSpeakingLineManager* lines = kxSpeakingLineManager::Get();
  return lines == nullptr || lines->IsIdle() ? 1 : 0;
}

void kxDemoSetMovieCalls(const kxDemoMovieCalls* calls) {
  g_demoMovieCalls = calls != nullptr ? *calls : kxDemoMovieCalls{};
}

const kxDemoMovieCalls& kxDemoGetMovieCalls() { return g_demoMovieCalls; }
