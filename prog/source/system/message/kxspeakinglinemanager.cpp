#include "system/message/kxspeakinglinemanager.h"

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxscenemanager.h"
#include "kxtaskmanager.h"
#include "memory/zokxmemory.h"
#include "network/kxnetbattlescenectrl.h"
#include "sound/kxsndsys.h"
#include "system/message/kxspeakingline.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"

namespace {

kxSpeakingLineManager* g_instance = nullptr;

// The customisation screen's character preview.
constexpr int32_t kPreviewSceneId = 35;

// While the online battle waits for the remote input (its scene control
// exists and the top block mask has bit 0), lines do not end.
bool IsOnlineBattleWaiting() {
  if (kxNetBattleSceneCtrl::GetInstance() == nullptr) return false;
  const kxTaskManager* tasks = kxFramework::Get().taskManager;
  return tasks != nullptr && (tasks->GetBlockMask() & 1u) != 0;
}

}  // namespace

void kxSpeakingLineManager::Create() {
  if (g_instance == nullptr) g_instance = ZOKX_NEW kxSpeakingLineManager();
}

void kxSpeakingLineManager::Destroy() {
  zokxDestroy(g_instance);
  g_instance = nullptr;
}

kxSpeakingLineManager* kxSpeakingLineManager::Get() { return g_instance; }

kxSpeakingLineManager::~kxSpeakingLineManager() { zokxDestroy(line_); }

bool kxSpeakingLineManager::IsVoicePlaying(int32_t slot) {
  const kxSndSys* sound = kxSndSys::GetInstance();
  return IsVoiceSlot(slot) && sound != nullptr && sound->IsBgmPlaying(slot);
}

void kxSpeakingLineManager::StartVoice(int32_t slot, int32_t musicId, int32_t cue) {
  kxSndSys* sound = kxSndSys::GetInstance();
  // A slot outside the three music players starts nothing.
  if (sound == nullptr || !IsVoiceSlot(slot)) return;
  sound->StopBgm(slot);
  const int32_t handle = sound->PlayBgm(musicId, cue, slot, 0.0f);
  const int32_t side = slot - 1;
  if (kxGame::GetDuelPlayer(side) != nullptr) {
    sound->StartLipSync(side, musicId, cue, handle);
    return;
  }
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes != nullptr && scenes->GetCurrentSceneId() == kPreviewSceneId)
    sound->StartPreviewLipSync(side, musicId, cue, handle);
}

int32_t kxSpeakingLineManager::Speak(const char* textId, int32_t display, int32_t slot, int32_t kind, float holdFrames,
                                     float x, float y) {
  followVoice_ = 1;
  const kxMessageManager* messages = kxFramework::Get().messages;
  const kxMessageRecord* record = messages != nullptr && textId != nullptr ? messages->FindById(textId) : nullptr;
  if (record == nullptr) return 0;
  if (line_ == nullptr) line_ = ZOKX_NEW kxSpeakingLine();
  if (line_ == nullptr) return 0;
  const char* text = record->text != nullptr ? record->text : kxGetText(textId);
  const bool subtitle = kind == kSubtitleAndVoice || kind == kSubtitleOnly;
  const bool voice = kind == kSubtitleAndVoice || kind == kVoiceOnly;
  mode_ = kind;
  line_->Clear();
  idle_ = 0;
  if (subtitle) {
    line_->SetPreset(subtitlePreset_);
    line_->Show(text, display, slot, holdFrames, x, y);
    if (holdFrames >= 0.0f) followVoice_ = 0;
  }
  if (voice) {
    StartVoice(slot, record->bgmId, record->bgmCue);
    voiceSlot_ = slot;
  }
  idle_ = 0;
  return 1;
}

void kxSpeakingLineManager::Stop() {
  zokxDestroy(line_);
  line_ = nullptr;
  StopAllVoices();
  mode_ = kStopped;
  idle_ = 1;
}

void kxSpeakingLineManager::StopVoice(int32_t slot) {
  if (!IsVoiceSlot(slot)) return;
  kxSndSys* sound = kxSndSys::GetInstance();
  if (sound == nullptr) return;
  if (sound->IsBgmPlaying(slot)) sound->StopBgm(slot);
  const int32_t side = slot - 1;
  if (kxGame::GetDuelPlayer(side) != nullptr) sound->StopLipSync(side);
}

void kxSpeakingLineManager::StopAllVoices() {
  for (int32_t slot = 0; slot < kVoiceSlots; ++slot) StopVoice(slot);
}

void kxSpeakingLineManager::Ctrl() {
  if (idle_ != 0 || IsOnlineBattleWaiting()) return;
  switch (mode_) {
    case kSubtitleAndVoice:
      if (line_ != nullptr) {
        const int32_t slot = line_->GetSlot();
        const bool over = followVoice_ != 0 ? !IsVoicePlaying(slot) : line_->IsFinished();
        if (!over) return;
        StopVoice(slot);
        line_->Clear();
      }
      break;
    case kVoiceOnly:
      if (IsVoicePlaying(voiceSlot_)) return;
      StopVoice(voiceSlot_);
      voiceSlot_ = 0;
      break;
    case kSubtitleOnly:
      if (line_ == nullptr || !line_->IsFinished()) return;
      line_->Clear();
      mode_ = kStopped;
      break;
    default:
      // A kind that shows and plays nothing ends at the next step.
      break;
  }
  idle_ = 1;
}
