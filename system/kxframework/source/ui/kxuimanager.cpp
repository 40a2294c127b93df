#include "ui/kxuimanager.h"

#include <algorithm>

#include "kxframework.h"
#include "kxpadinput.h"
#include "memory/zokxmemory.h"
#include "memory/zokxmemoryblockmanager.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerselector.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxscissorcommand.h"
#include "effects/zokxshaderconstants.h"
#include "effects/zokxview.h"
#include "ui/kxuilayout.h"
#include "ui/kxuiobject.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

int ApplicationHeapId() {
  zokxMemoryBlockManager* heaps = GetMemoryBlockManager();
  return heaps ? heaps->applicationHeapId : -1;
}

void ScreenSize(float* width, float* height) {
  zokxSystem* system = zokxSystem::Get();
  *width = system ? static_cast<float>(static_cast<uint16_t>(system->GetScreenWidth())) : 0.0f;
  *height = system ? static_cast<float>(static_cast<uint16_t>(system->GetScreenHeight())) : 0.0f;
}

}  // namespace

kxUiScreenScale::kxUiScreenScale() {
  float width = 0, height = 0;
  ScreenSize(&width, &height);
  aboveReference = width > 1280.0f ? 1 : 0;
}

void kxUiScreenScale::Update() {
  float width = 0, height = 0;
  ScreenSize(&width, &height);
  scale = zokxVector2(width / 1280.0f, height / 720.0f);
}

kxUiManager::kxUiManager() : zokxStlAllocator(ApplicationHeapId()) {}

kxUiManager::~kxUiManager() { Terminate(); }

kxUiManager* kxUiManager::Get() { return kxFramework::Get().uiManager; }

void kxUiManager::Init() {
  PushHeap();
  if (!padInput) {
    padInput = new kxPadInput();
    padInput->ResetSlots();
  }
  kxUiLayout::BuildKeywordTables();
  PopHeap();
}

int32_t kxUiManager::GetKeyIconNumber(int32_t button, int32_t variant, int32_t side, int32_t player, int32_t bindingSet,
                                      int32_t remap, int32_t device, const int32_t* bindings) const {
  if (padInput == nullptr) return 0;
  return padInput->GetKeyIconNumber(button, variant, side, player, bindingSet, remap, device, bindings);
}

void kxUiManager::UpdatePad() {
  if (padInput) padInput->Update();
}

void kxUiManager::AfterCtrl() {
  for (int i = 0; i < kLayerLists; ++i) {
    const zokxList<kxUiObject*> list = layerLists[i];
    for (kxUiObject* element : list) element->AfterCtrlIfActive();
  }
}

void kxUiManager::Terminate() {
  PushHeap();
  delete padInput;
  padInput = nullptr;
  for (auto& list : layerLists) list.clear();
  kxUiLayout::ClearKeywordTables();
  PopHeap();
}

void kxUiManager::AddObject(kxUiObject* element) {
  if (!element || element->layerIndex < 0 || element->layerIndex >= kLayerLists) return;
  PushHeap();
  layerLists[element->layerIndex].push_back(element);
  PopHeap();
}

void kxUiManager::RemoveObject(kxUiObject* element) {
  if (!element) return;
  for (auto& list : layerLists) list.remove(element);
}

void kxUiManager::DrawLayerGame() {
  // An element's draw may not change the lists; walk a copy of the list.
  const zokxList<kxUiObject*> list = layerLists[0];
  for (kxUiObject* element : list) element->DrawIfRequested();
}

void kxUiManager::DrawLayerOrtho() {
  // The elements draw without fog: the neutral record is current for the
  // pass and the caller's comes back afterwards. Nor does the 3D camera of
  // the scene below (a battle's, a cutscene's) cull them: no view is
  // current while they draw, and the caller's comes back afterwards.
  zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  const bool scoped = env && env->PushScope();
  if (scoped) env->PushDrawParam(const_cast<zokxDrawEnvParam*>(&zokxDrawEnvParam::Default()));
  zokxView* const sceneView = zokxView::GetCurrent();
  zokxView::SetCurrent(nullptr);
  for (int i = 1; i < kLayerLists; ++i) {
    const zokxList<kxUiObject*> list = layerLists[i];
    for (kxUiObject* element : list) element->DrawIfRequested();
  }
  float width = 0, height = 0;
  ScreenSize(&width, &height);
  const float sx = width / 1280.0f, sy = height / 720.0f;
  for (const ScreenRect& r : screenRects) {
    if (r.a == r.b || !layerSet) continue;
    zokxLayerSelector* selector = layerSet->GetSelector(kClipLayerId);
    zokxLayer* layer = selector ? selector->Select(0.0f) : nullptr;
    if (!layer) continue;
    zokxScissorRect(static_cast<int32_t>(static_cast<float>(r.values[0]) * sx),
                    static_cast<int32_t>(static_cast<float>(r.values[1]) * sy),
                    static_cast<int32_t>(static_cast<float>(r.values[2]) * sx),
                    static_cast<int32_t>(static_cast<float>(r.values[3]) * sy), static_cast<int32_t>(r.a), layer);
    zokxScissorFullScreen(static_cast<int32_t>(r.b), layer);
  }
  zokxView::SetCurrent(sceneView);
  if (scoped) env->PopScope();
}

void kxUiManager::SetScreenRect(int32_t index, int32_t v0, int32_t v1, int32_t v2, int32_t v3, float a, float b) {
  if (index < 0 || index > 3) return;
  screenRects[index] = ScreenRect{{v0, v1, v2, v3}, a, b};
}

void kxUiManager::ClearScreenRect(int32_t index) {
  if (index < 0 || index > 3) return;
  screenRects[index].a = 0.0f;
  screenRects[index].b = 0.0f;
}

float kxUiScaleX(float x) {
  const kxUiManager* manager = kxUiManager::Get();
  return manager != nullptr ? manager->ScaleX(x) : x;
}

float kxUiScaleY(float y) {
  const kxUiManager* manager = kxUiManager::Get();
  return manager != nullptr ? manager->ScaleY(y) : y;
}

zokxVector2& kxUiScaleVector(zokxVector2& v) {
  const kxUiManager* manager = kxUiManager::Get();
  return manager != nullptr ? manager->Scale(v) : v;
}

float kxUiGetScaleX() {
  const kxUiManager* manager = kxUiManager::Get();
  return manager != nullptr ? manager->GetScale() : 1.0f;
}
