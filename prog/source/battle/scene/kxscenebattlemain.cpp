#include "battle/scene/kxscenebattlemain.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "network/kxbuttonsetting.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiwindowapp.h"
#include "mode/tutorial/kxuitutorial.h"
#include "ui/kxuimanager.h"

namespace {

template <class T>
void Destroy(T*& object) {
  if (object == nullptr) return;
  zokxDestroy(object);
  object = nullptr;
}

uint32_t PadsPressed() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
}

}  // namespace

kxSceneBattleMain::kxSceneBattleMain() = default;

kxSceneBattleMain::~kxSceneBattleMain() { DeleteWindows(); }

void kxSceneBattleMain::DeleteWindows() {
  Destroy(tutorial);
  Destroy(window);
  Destroy(keyHelp);
}

void kxSceneBattleMain::Begin(const char* /*previousName*/) {
  BeginBase();
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel != nullptr && duel->GetDuelParam().IsMode15()) step = 2;
}

void kxSceneBattleMain::Update() {
  kxSceneManager* scenes = kxFramework::Get().sceneManager;
  if (scenes == nullptr) return;
  switch (step) {
    case 0:
      step = 1;
      scenes->SceneChangeNow(kRoundBeginScene);
      break;
    case 1: scenes->ScenePushNow(kBattleEndScene); break;
    case 2:
      tutorial = ZOKX_NEW kxUiTutorial("kxUiTutorial::Ctrl", 28, 0, "kxUiTutorial::Draw", 115, 0);
      if (tutorial != nullptr) {
        tutorial->Reset();
        tutorial->LoadTutorial(kWelcomeTutorial);
        tutorial->SetOffset(-30);
      }
      step = 3;
      break;
    case 3:
      if (tutorial != nullptr && !tutorial->IsClosed()) break;
      DeleteWindows();
      keyHelp = ZOKX_NEW kxUiKeyHelpApp("kxUiKeyHelpApp::Ctrl", 29, 0, "kxUiKeyHelpApp::Draw", 115, 0);
      if (keyHelp != nullptr) {
        keyHelp->Setup();
        keyHelp->AddPreset(0);
        keyHelp->Layout();
        keyHelp->kxUiTransition::Open();
      }
      window = ZOKX_NEW kxUiWindowApp("kxUiWindowApp::Ctrl", 28, 0, "kxUiWindowApp::Draw", 115, 0);
      if (window != nullptr) {
        window->CreateDefault();
        window->SetMessageById(kWelcomeMessage, 1);
        window->kxUiTransition::Open();
      }
      step = 4;
      break;
    case 4: {
      if (window == nullptr) {
        Destroy(keyHelp);
        step = 0;
        break;
      }
      if (window->GetPhase() == kxUiTransition::kOpened) {
        const uint32_t clicked = keyHelp != nullptr ? keyHelp->HitTest() : 0;
        if (((clicked | PadsPressed()) & kxGetDecideButton()) != 0) {
          if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(1, -1);
          window->kxUiTransition::Close();
          if (keyHelp != nullptr) keyHelp->kxUiTransition::Close();
        }
      }
      if (window->GetPhase() == kxUiTransition::kClosed) {
        DeleteWindows();
        step = 0;
      }
      break;
    }
    default: break;
  }
}

void kxSceneBattleMain::End() {
  DeleteWindows();
  EndBase();
}
