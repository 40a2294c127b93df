#include "render/kxcmnscreen.h"

#include <cstdio>

#include "kxcmncameraoperator.h"
#include "kxkernelmemory.h"
#include "render/kxcmncameratable.h"
#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerset.h"
#include "effects/zokxrenderlayertable.h"
#include "effects/zokxview.h"

kxCmnScreen::kxCmnScreen(uint32_t screenIndex) : index(screenIndex) {
  std::snprintf(name_, sizeof(name_), "Screen_%d", static_cast<int>(screenIndex));
  view = kxNew<zokxView>(1);
  cameraTable = kxNew<kxCmnCameraTable>();
  ownsCameraTable = 1;
  zokxLayerSet* set = kxNew<zokxLayerSet>(name_, view, zokxGetCurrentRenderLayerTable());
  layerSetRef = kxNew<zokxLayerSetRef>(set);
}

kxCmnScreen::~kxCmnScreen() {
  kxDelete(view);
  if (ownsCameraTable != 0) {
    ownsCameraTable = 0;
    kxDelete(cameraTable);
  }
  cameraTable = nullptr;
  // The reference deletes its layer set.
  kxDelete(layerSetRef);
}

void kxCmnScreen::ApplyCamera() { ApplyCamera(cameraTable != nullptr ? cameraTable->GetCurrent() : nullptr); }

void kxCmnScreen::ApplyCamera(const zokxCamera* camera) {
  if (camera == nullptr) return;
  view->SetCamera(*camera);
}

void kxCmnScreen::PushViewport(zokxDrawEnv* env) {
  if (env == nullptr) env = zokxDrawEnv::GetCurrent();
  if (env == nullptr) return;
  env->AddLayerRef(layerSetRef);
  layerSetRef->primary = static_cast<uint8_t>(drawParam0);
  layerSetRef->secondary = static_cast<uint8_t>(drawParam1);
}

void kxCmnScreen::PopViewport(zokxDrawEnv* env) {
  if (env == nullptr) env = zokxDrawEnv::GetCurrent();
  if (env != nullptr) env->RemoveLayerRef(layerSetRef);
}

zokxLayerBase* kxCmnScreen::AddLayer(const char* kind, const char* layerName, uint32_t id, int16_t key,
                                     int32_t threadFlag) {
  return layerSetRef->GetLayerSet()->AddLayer(kind, layerName, id, key, view, threadFlag);
}

zokxLayerSelector* kxCmnScreen::AddLayerSelector(uint32_t id, const char* selectorName, const char* selectorKind,
                                                 const char* option) {
  return layerSetRef->GetLayerSet()->AddSelector(selectorKind, selectorName, id, option);
}

void kxCmnScreen::SetViewport(float x, float y, float width, float height, float nearPlane, float farPlane) {
  view->SetViewport(x, y, width, height);
  view->SetDepthPlanes(nearPlane, farPlane);
}

void kxCmnScreen::FinishFrame() {
  layerSetRef->GetLayerSet()->Draw();
  view->StorePrevious();
}

void kxCmnScreen::SetCameraTable(kxCmnCameraTable* table) {
  if (ownsCameraTable != 0) {
    ownsCameraTable = 0;
    kxDelete(cameraTable);
  }
  cameraTable = table;
}
