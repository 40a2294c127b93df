#include "battle/scene/kxscenelist.h"

#include "kxframework.h"
#include "kxscenehelperchangeparam.h"
#include "kxscenemanager.h"
#include "memory/zokxmemory.h"
#include "battle/ui/command/kxuicommandlist.h"
#include "battle/ui/command/kxuitermlist.h"
#include "system/ui/kxuicmnbase.h"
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
  // The moves made while the window's files load wait for its cursor (the
  // window takes them once it opens).
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kEnter) {
    kxUiLoader::StartLoad(self->GetWindowClass());
    return;
  }
  // A file that cannot load leaves its parts out of the window; waiting for
  // it would keep the pause menu's list closed for ever.
  if (phase != kFrame || kxUiLoader::IsLoadFinished(self->GetWindowClass()) == 0) return;
  if (self->window == nullptr) self->window = self->CreateWindow();
  if (self->window != nullptr) self->window->ResetState();
  self->ChangeState(1);
}

void kxSceneListBase::StateWait(kxStateTableScene* scene, int32_t phase) {
  kxUiCmnBase::HoldMenuMoves();
  if (phase == kFrame) scene->ChangeState(2);
}

void kxSceneListBase::StateRun(kxStateTableScene* scene, int32_t phase) {
  kxSceneListBase* self = Self(scene);
  if (phase == kEnter) {
    if (self->window != nullptr) self->window->RequestOpenClose(kxUiCmnBase::kRequestOpen);
    return;
  }
  if (phase != kFrame) return;
  if (self->window == nullptr) {
    self->ChangeState(3);
  } else if (self->window->IsClosed()) {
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

kxUiCmnBase* kxSceneCommandList::CreateWindow() {
  return ZOKX_NEW kxUiCommandList("kxUiCommandList::Ctrl", 28, 0, "kxUiCommandList::Draw", 115, 0);
}

kxUiCmnBase* kxSceneTermList::CreateWindow() {
  auto* w = ZOKX_NEW kxUiTermList("kxUiTermList::Ctrl", 28, 0, "kxUiTermList::Draw", 115, 0);
  if (w == nullptr) return nullptr;
  const kxSceneManager* scenes = kxFramework::Get().sceneManager;
  w->SetInBattle(scenes != nullptr && scenes->FindSceneLevel(kBattlePauseScene) != -1);
  return w;
}
