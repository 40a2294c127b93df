#include "battle/camera/kxcameraoperatordirection.h"

#include "battle/character/kxcharactermanager.h"
#include "cmn/kxgame.h"

KX_IMPLEMENT_TYPEINFO(kxCameraOperatorDirection, "kxCameraOperatorDirection", kxCmnCameraOperator);

kxCameraOperatorDirection::kxCameraOperatorDirection() = default;

kxCameraOperatorDirection::~kxCameraOperatorDirection() = default;

void kxCameraOperatorDirection::UpdateCamera() {
  zokxVector3 eye = camera.eye, target = camera.target, up = camera.up;
  if (const kxCharacterManager* source = kxGame::Get().owned.cameraSource) {
    for (const auto& [id, object] : source->GetObjects()) {
      auto* placed = dynamic_cast<kxCameraSourceObject*>(object);
      if (placed == nullptr) continue;
      placed->UpdateCamera();
      eye = placed->eye;
      target = placed->target;
      up = placed->up;
    }
  }
  camera.SetLookAt(eye, target, up);
  camera.UpdateMatrix();
}

int32_t kxCameraOperatorDirection::QueryKind() const {
  const kxCharacterManager* source = kxGame::Get().owned.cameraSource;
  return source != nullptr && source->GetCount() > 0 ? 1 : 0;
}

void kxCameraOperatorDirection::GetRange(int32_t* first, int32_t* second) {
  if (first != nullptr) *first = 0;
  if (second != nullptr) *second = kSwitchSlot;
}

void kxCameraOperatorDirection::OnSwitchedTo(uint32_t previousSlot, kxCmnCameraOperator* previous) {
  (void)previousSlot, (void)previous;
  SetTransitionTime(-1.0f);
}
