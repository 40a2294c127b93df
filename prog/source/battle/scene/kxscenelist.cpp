#include "battle/scene/kxscenelist.h"

#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "system/ui/kxuibattlewidgets.h"
#include "ui/kxuiloader.h"

namespace {

kxSceneListBase* Self(kxStateTableScene* scene) { return static_cast<kxSceneListBase*>(scene); }

}  // namespace

kxSceneListBase::kxSceneListBase() {
  static const Handler table[] = {&StateLoad, &StateWait, &StateRun, &StateReturn};
  SetStateTable(table, 4);
}

kxSceneListBase::~kxSceneListBase() { DeleteWindow(); }

void kxSceneListBase::DeleteWindow() {
  if (window == nullptr) return;
  zokxDestroy(window);
  window = nullptr;
}

void kxSceneListBase::Begin(const char* /*previousName*/) {
  BeginBase();
  listResult = 0;
  ChangeState(0);
}

void kxSceneListBase::End() {
  DeleteWindow();
  EndBase();
}

void kxSceneListBase::StateLoad(kxStateTableScene* scene, int32_t phase) {
  kxSceneListBase* self = Self(scene);
  if (phase == kEnter) {
    kxUiLoader::StartLoad(self->GetWindowClass());
    return;
  }
  if (phase != kFrame || kxUiLoader::IsLoaded(self->GetWindowClass()) == 0) return;
  if (self->window == nullptr) self->window = self->CreateWindow();
  if (self->window != nullptr) {
    self->window->Start();
    self->window->SetOpenMode(2);
  }
  self->ChangeState(1);
}

void kxSceneListBase::StateWait(kxStateTableScene* scene, int32_t phase) {
  if (phase == kFrame) scene->ChangeState(2);
}

void kxSceneListBase::StateRun(kxStateTableScene* scene, int32_t phase) {
  kxSceneListBase* self = Self(scene);
  if (phase == kEnter) {
    if (self->window != nullptr) self->window->Open(0);
    return;
  }
  if (phase != kFrame) return;
  if (self->window == nullptr) {
    self->ChangeState(3);
  } else if (self->window->IsFinished()) {
    self->listResult = self->window->GetResult();
    self->ChangeState(3);
  }
}

void kxSceneListBase::StateReturn(kxStateTableScene* scene, int32_t phase) {
  if (phase != kFrame) return;
  kxSceneListBase* self = Self(scene);
  if (kxSceneManager* scenes = kxFramework::Get().sceneManager) {
    scenes->CancelRequest();
    scenes->ScenePopNow(kxSceneHelperChangeParam(self->listResult != 0 ? kChoiceValue : kNoChoiceValue));
  }
}

kxUiListWindow* kxSceneCommandList::CreateWindow() {
  auto* w = ZOKX_NEW kxUiCommandList();
  if (w != nullptr) w->Create("kxUiCommandList::Ctrl", 28, "kxUiCommandList::Draw", 115, 0);
  return w;
}

kxUiListWindow* kxSceneTermList::CreateWindow() {
  auto* w = ZOKX_NEW kxUiTermList();
  if (w == nullptr) return nullptr;
  w->Create("kxUiTermList::Ctrl", 28, "kxUiTermList::Draw", 115, 0);
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  w->openedFromBattle = scenes != nullptr && scenes->FindSceneLevel(kBattlePauseScene) != -1 ? 1 : 0;
  return w;
}
