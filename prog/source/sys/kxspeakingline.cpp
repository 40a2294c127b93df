#include "sys/kxspeakingline.h"

#include "sound/kxsndsys.h"
#include "system/ui/kxspeakinglinemanager.h"

namespace {

kxSpeakingLineHooks g_hooks;

bool IsBgmPlaying(int32_t player) {
  kxSndSys* snd = kxSndSys::GetInstance();
  return snd != nullptr && player >= 0 && player < kxSndSys::kBgmPlayerCount && snd->IsBgmPlaying(player);
}

// Music player p: stop its music, then the lip-sync of the fighter it
// belongs to (player 1 side 0, player 2 side 1, player 0 nobody).
void StopMusicPlayer(int32_t player) {
  if (player < 0 || player > 2) return;
  if (IsBgmPlaying(player)) kxSndSys::GetInstance()->StopBgm(player);
  if (player >= 1 && g_hooks.stopDuelLipSync != nullptr) g_hooks.stopDuelLipSync(player - 1);
}

}  // namespace

void kxSetSpeakingLineHooks(const kxSpeakingLineHooks& hooks) { g_hooks = hooks; }

int32_t PlaySpeakingLine(const char* textId, int32_t style, int32_t playerPlusOne, int32_t kind, float displayTime,
                         float x, float y, int32_t extra) {
  kxSpeakingLineManager* m = kxSpeakingLineManager::GetInstance();
  if (m == nullptr) return 0;
  return m->Play(textId, style, playerPlusOne, kind, displayTime, x, y, extra);
}

int32_t PlaySpeakingLineAuto(const char* textId, int32_t player, float displayTime) {
  if (kxSpeakingLineManager::GetInstance() == nullptr) return 0;
  if (textId == nullptr || textId[0] == '\0') return 0;
  if (displayTime > 0.0f) return PlaySpeakingLine(textId, 0, player + 1, 2, displayTime, -1.0f, -1.0f, 3);
  const int32_t frameRate = g_hooks.getFrameRate != nullptr ? g_hooks.getFrameRate() : 60;
  const float time = (static_cast<float>(GetVoiceCueLength(textId)) * 0.001f + 0.4f) * static_cast<float>(frameRate);
  return PlaySpeakingLine(textId, 0, player + 1, 0, time, -1.0f, -1.0f, 3);
}

void StopSpeakingLines() {
  kxSpeakingLineManager* m = kxSpeakingLineManager::GetInstance();
  if (m == nullptr) return;
  m->StopLine();
  for (int32_t p = 0; p < kxSndSys::kBgmPlayerCount; ++p) StopMusicPlayer(p);
}

void StopSpeakingVoice(int32_t player) {
  if (kxSpeakingLineManager::GetInstance() == nullptr) return;
  StopMusicPlayer(player);
}

int32_t IsSpeakingLineIdle() {
  kxSpeakingLineManager* m = kxSpeakingLineManager::GetInstance();
  return m != nullptr && m->IsIdle() ? 1 : 0;
}

int32_t IsSpeakingVoiceFree(int32_t player) {
  if (kxSpeakingLineManager::GetInstance() == nullptr) return 0;
  return player > 2 || !IsBgmPlaying(player) ? 1 : 0;
}

int32_t IsSpeakingVoicePlaying(int32_t player) {
  if (kxSpeakingLineManager::GetInstance() == nullptr) return 0;
  return player <= 2 && IsBgmPlaying(player) ? 1 : 0;
}
