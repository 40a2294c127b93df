// The permanent frame tasks of the game root's start-up sequence. They
// belong to the sequence object and end with it.

#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "app/kxappwindowproc.h"
#include "app/kxcebankmanager.h"
#include "cmn/kxgame.h"
#include "system/ui/cmn/kxuiloading.h"
#include "app/kxgamerootsequence.h"
#include "sys/kxgameservicehooks.h"
#include "effects/zokxcolorfiltermanager.h"
#include "effects/zokxdrawenv.h"
#include "tgbin/zokxtgbindocmanager.h"
#include "ui/kxuifade.h"
#include "ui/kxuimanager.h"
#include "window/window.h"

namespace {

constexpr uint32_t kMaskPointer = 0xfffdfff4u;  // pointer, fade control, subtitles, loading draw, markers
constexpr uint32_t kMaskEngine = 0xfffdfffdu;   // engine managers, screens, cameras, UI drawing
constexpr uint32_t kMaskUiCtrl = 0xfffffffbu;   // loading control
// The UI manager's pad update at 70: the UI control mask cut by the pointer
// mask, so the low bits 0-3 that battle directions and dialogs push leave
// the menus' pad reader running.
constexpr uint32_t kMaskUiPad = kMaskUiCtrl & kMaskPointer;
constexpr uint32_t kMaskUiAfterCtrl = 0x8000u;
constexpr uint32_t kMaskLettering = 1u;
constexpr uint32_t kNeverBlocked = 0u;

const kxGameServiceHooks& Hooks() { return kxGetGameServiceHooks(); }

// Each body calls its subsystem's entry when that subsystem has installed it.
#define KX_HOOK_TASK(function, entry)              \
  void function() {                                \
    if (Hooks().entry != nullptr) Hooks().entry(); \
  }
KX_HOOK_TASK(EffectCtrl, effectCtrl)
KX_HOOK_TASK(EffectDraw, effectDraw)
KX_HOOK_TASK(EffectNextFrame, effectNextFrame)
KX_HOOK_TASK(ParticleCtrl, particleCtrl)
KX_HOOK_TASK(ParticleDraw, particleDraw)
KX_HOOK_TASK(UiSoundEffectCtrl, uiSoundEffectCtrl)
KX_HOOK_TASK(UiSoundEffectDraw, uiSoundEffectDraw)
KX_HOOK_TASK(SndCtrl, soundCtrl)
KX_HOOK_TASK(SndDraw, soundDraw)
KX_HOOK_TASK(SpeakingLineCtrl, speakingLineCtrl)
KX_HOOK_TASK(SpeakingLineDraw, speakingLineDraw)
KX_HOOK_TASK(ParticleDeferredStart, particleDeferredStart)
KX_HOOK_TASK(MeasureUpdatePlayTime, measurePlayTime)
KX_HOOK_TASK(CameraDirectorCtrl, cameraDirectorCtrl)
#undef KX_HOOK_TASK

// The colour filters of the main thread's engine draw environment.
zokxColorFilterManager* MainColorFilters() {
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  return env != nullptr ? env->GetColorFilterManager() : nullptr;
}
void ColorFilterCtrl() {
  if (zokxColorFilterManager* filters = MainColorFilters()) filters->Ctrl();
}
void ColorFilterDraw() {
  if (zokxColorFilterManager* filters = MainColorFilters()) filters->Draw();
}

void BeginScreenDefault() {
  if (Hooks().beginScreen != nullptr) Hooks().beginScreen(0);
}
void BeginScreenOrtho() {
  if (Hooks().beginScreen != nullptr) Hooks().beginScreen(1);
}
void EndScreenOrtho() {
  if (Hooks().endScreen != nullptr) Hooks().endScreen(1);
}
// The particle draw workers finish before the game screen ends.
void EndScreenDefault() {
  if (Hooks().particleWaitWorkers != nullptr) Hooks().particleWaitWorkers();
  if (Hooks().endScreen != nullptr) Hooks().endScreen(0);
}
void UpdateTgbinDocManager() { zokxTgbinDocManager::Get().Update(); }
void DoNothing() {}

void LoadingCtrl() {
  if (kxUiLoading* loading = kxGame::Get().owned.loading) loading->Ctrl();
}
void LoadingDraw() {
  if (kxUiLoading* loading = kxGame::Get().owned.loading) loading->Draw();
}

bool SharedObjectExists(const char* name) {
  const kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  return shared != nullptr && shared->Contains(name);
}

// Keeps the cursor inside the window while a battle runs unpaused.
void CheckCursorClip() {
  int32_t& clip = kxGame::Get().cursorClip;
  platform::window::Window* window = GetAppWindow();
  const bool battle = SharedObjectExists("scene_battle");
  const bool paused = SharedObjectExists("scene_battle_pause");
  if (clip != 0 && (!battle || paused)) {
    if (window != nullptr) window->ClipCursor(false);
    clip = 0;
    return;
  }
  if (clip == 0) {
    if (!battle || paused) return;
    clip = 1;
  }
  // Every frame again, so that a moved window keeps the clip right.
  if (window != nullptr) window->ClipCursor(true);
}

// Reads the sign-out switch and the sign-out flag; nothing raises the flag,
// so the task changes nothing.
void CheckSignoutDetection() {}

}  // namespace

void kxGameRootSequence::RegisterFrameTasks() {
  kxFramework& fw = kxFramework::Get();
  AddTask("kxScreenInputManager::Ctrl", 2, kMaskPointer, fw.screenInput, &kxScreenInputManager::Ctrl);
  AddTask("kxScreenInputManager::Draw", 118, kMaskPointer, fw.screenInput, &kxScreenInputManager::Draw);
  AddTask("zokxColorFilterManager::Ctrl", 50, kMaskEngine, &ColorFilterCtrl);
  AddTask("zokxColorFilterManager::Draw", 97, kMaskEngine, &ColorFilterDraw);
  AddTask("zokxEffectManager::Ctrl", 42, kMaskEngine, &EffectCtrl);
  AddTask("zokxEffectManager::Draw", 97, kMaskEngine, &EffectDraw);
  AddTask("zokxEffectManager::NextFrame", 126, kMaskEngine, &EffectNextFrame);
  AddTask("zokxParticleRootManager::Ctrl", 42, kMaskEngine, &ParticleCtrl);
  AddTask("zokxParticleRootManager::Draw", 97, kMaskEngine, &ParticleDraw);
  AddTask("kxUiSoundEffectManager::Ctrl", 28, kMaskLettering, &UiSoundEffectCtrl);
  AddTask("kxUiSoundEffectManager::Draw", 115, kMaskEngine, &UiSoundEffectDraw);
  AddTask("kxGame::BeginScreenDefault", 85, kMaskEngine, &BeginScreenDefault);
  AddTask("kxGame::EndScreen", 110, kMaskEngine, &EndScreenDefault);
  AddTask("FadeMng Ctrl", 42, kMaskPointer, fw.fade, &kxUiFade::Update);
  AddTask("FadeMng Draw", 118, kMaskEngine, fw.fade, &kxUiFade::RequestDraw);
  AddTask("kxSndCtrl", 55, kNeverBlocked, &SndCtrl);
  AddTask("kxSndDraw", 95, kNeverBlocked, &SndDraw);
  AddTask("kxSpeakingLineManager::Ctrl", 28, kMaskPointer, &SpeakingLineCtrl);
  AddTask("kxSpeakingLineManager::Draw", 115, kMaskPointer, &SpeakingLineDraw);
  AddTask("ParticleDefferedRendering", 2, kNeverBlocked, &ParticleDeferredStart);
  AddTask("UpdateTgbinDocManager", 10, kNeverBlocked, &UpdateTgbinDocManager);
  if (Hooks().startPlayTime != nullptr) Hooks().startPlayTime();
  AddTask("MeasureUpdatePlayTime", 126, kNeverBlocked, &MeasureUpdatePlayTime);
  AddTask("kxCEBankManager::Ctrl", 54, kNeverBlocked, kxGame::Get().owned.ceBank, &kxCEBankManager::Ctrl);
  AddTask("kxCEBankManager::Draw", 115, kNeverBlocked, &DoNothing);
}

void kxGameRootSequence::RegisterFrameTasks2() {
  kxUiManager* ui = kxFramework::Get().uiManager;
  AddTask("CameraDirectorCtrl", 46, kMaskEngine, &CameraDirectorCtrl);
  AddTask("kxUiManager::Ctrl", 2, kMaskUiAfterCtrl, ui, &kxUiManager::AfterCtrl);
  AddTask("kxUiManager::Ctrl", 70, kMaskUiPad, ui, &kxUiManager::UpdatePad);
  AddTask("UiBeginScreenOrtho", 113, kMaskEngine, &BeginScreenOrtho);
  AddTask("UiBeginScreenOrtho", 86, kMaskEngine, &BeginScreenOrtho);
  AddTask("kxUiManager::DrawLayerOrtho", 117, kMaskEngine, ui, &kxUiManager::DrawLayerOrtho);
  AddTask("kxUiManager::DrawLayerGame", 95, kMaskEngine, ui, &kxUiManager::DrawLayerGame);
  AddTask("UiEndScreenOrtho", 119, kMaskEngine, &EndScreenOrtho);
  AddTask("kxUiLoading::Ctrl", 28, kMaskUiCtrl, &LoadingCtrl);
  AddTask("kxUiLoading::Draw", 115, kMaskPointer, &LoadingDraw);
  AddTask("Dummy_DrawEffect", 96, kMaskPointer, &DoNothing);
  AddTask("Dummy_CtrlEnd", 43, kMaskPointer, &DoNothing);
  AddTask("CheckSignoutDetection", 10, kNeverBlocked, &CheckSignoutDetection);
  AddTask("CheckCursorClip", 2, kNeverBlocked, &CheckCursorClip);
}
