#include "sys/kxspeakingline.h"

#include "battle/player/kxplayer/kxplayercaptionhooks.h"
#include "sound/kxsndsys.h"
#include "sys/kxgameservicehooks.h"
#include "system/message/kxspeakinglinemanager.h"
#include "zokxsystem.h"

namespace {

bool IsBgmPlaying(int32_t slot) {
  kxSndSys* snd = kxSndSys::GetInstance();
  return snd != nullptr && slot >= 0 && slot < kxSndSys::kBgmPlayerCount && snd->IsBgmPlaying(slot);
}

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() > 0 ? system->GetFrameRate() : 60;
}

void CreateManager() { kxSpeakingLineManager::Create(); }
void DestroyManager() { kxSpeakingLineManager::Destroy(); }
void ManagerCtrl() {
  if (kxSpeakingLineManager* m = kxSpeakingLineManager::Get()) m->Ctrl();
}
void ManagerDraw() {
  if (kxSpeakingLineManager* m = kxSpeakingLineManager::Get()) m->Draw();
}

}  // namespace

int32_t PlaySpeakingLine(const char* textId, int32_t display, int32_t slot, int32_t kind, float holdFrames, float x,
                         float y) {
  kxSpeakingLineManager* m = kxSpeakingLineManager::Get();
  if (m == nullptr) return 0;
  return m->Speak(textId, display, slot, kind, holdFrames, x, y);
}

int32_t PlaySpeakingLineAuto(const char* textId, int32_t player, float displayTime) {
  if (kxSpeakingLineManager::Get() == nullptr) return 0;
  if (textId == nullptr || textId[0] == '\0') return 0;
  if (displayTime > 0.0f) return PlaySpeakingLine(textId, 0, player + 1, 2, displayTime, -1.0f, -1.0f);
  const float time = (static_cast<float>(GetVoiceCueLength(textId)) * 0.001f + 0.4f) * static_cast<float>(FrameRate());
  return PlaySpeakingLine(textId, 0, player + 1, 0, time, -1.0f, -1.0f);
}

void StopSpeakingLines() {
  kxSpeakingLineManager* m = kxSpeakingLineManager::Get();
  if (m == nullptr) return;
  m->Stop();
  m->StopAllVoices();
}

void StopSpeakingVoice(int32_t slot) {
  if (kxSpeakingLineManager* m = kxSpeakingLineManager::Get()) m->StopVoice(slot);
}

int32_t IsSpeakingLineIdle() {
  const kxSpeakingLineManager* m = kxSpeakingLineManager::Get();
  return m != nullptr && m->IsIdle() ? 1 : 0;
}

int32_t IsSpeakingVoiceFree(int32_t slot) {
  if (kxSpeakingLineManager::Get() == nullptr) return 0;
  return slot > 2 || !IsBgmPlaying(slot) ? 1 : 0;
}

int32_t IsSpeakingVoicePlaying(int32_t slot) {
  if (kxSpeakingLineManager::Get() == nullptr) return 0;
  return slot <= 2 && IsBgmPlaying(slot) ? 1 : 0;
}

void kxInstallSpeakingLineHooks() {
  kxGameServiceHooks hooks = kxGetGameServiceHooks();
  hooks.createSpeakingLineManager = &CreateManager;
  hooks.destroySpeakingLineManager = &DestroyManager;
  hooks.speakingLineCtrl = &ManagerCtrl;
  hooks.speakingLineDraw = &ManagerDraw;
  kxSetGameServiceHooks(&hooks);
  // The fighters' caption events show their lines through the manager.
  kxPlayerCaptionHooks captions;
  captions.play = &PlaySpeakingLine;
  captions.playAuto = &PlaySpeakingLineAuto;
  captions.idle = &IsSpeakingLineIdle;
  captions.stopAll = &StopSpeakingLines;
  captions.stopVoice = &StopSpeakingVoice;
  captions.voicePlaying = &IsSpeakingVoicePlaying;
  kxSetPlayerCaptionHooks(&captions);
}
