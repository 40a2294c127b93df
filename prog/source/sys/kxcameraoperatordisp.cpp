#include "sys/kxcameraoperatordisp.h"

#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxCameraOperatorDisp, "kxCameraOperatorDisp", kxCmnCameraOperator);

namespace {
// The perspective display camera's name is registered; no class uses it.
kxTypeInfoNode g_dispPersTypeInfo("kxCameraOperatorDispPers", &kxCmnCameraOperator::s_typeInfo);
}  // namespace

kxCameraOperatorDisp::kxCameraOperatorDisp() {
  camera.projectionKind |= 1;
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr && system->GetScreenWidth() != 0 && system->GetScreenHeight() != 0)
    Layout(static_cast<uint16_t>(system->GetScreenWidth()), static_cast<uint16_t>(system->GetScreenHeight()));
  else
    Layout(width_, height_);
}

kxCameraOperatorDisp::~kxCameraOperatorDisp() = default;

void kxCameraOperatorDisp::Layout(uint16_t width, uint16_t height) {
  width_ = width;
  height_ = height;
  const float cx = static_cast<float>(width) * 0.5f;
  const float cy = static_cast<float>(height) * 0.5f;
  camera.SetLookAt(zokxVector3(cx, cy, -320.0f), zokxVector3(cx, cy, 0.0f), zokxVector3(0.0f, -1.0f, 0.0f));
  UpdateCamera();
}

void kxCameraOperatorDisp::UpdateCamera() {
  camera.UpdateMatrix();
  float w = width_, h = height_;
  if (const zokxSystem* system = zokxSystem::Get(); system != nullptr && system->GetScreenWidth() != 0) {
    w = static_cast<float>(static_cast<uint16_t>(system->GetScreenWidth()));
    h = static_cast<float>(static_cast<uint16_t>(system->GetScreenHeight()));
  }
  // The view acts on column vectors: scaling its x and y input columns
  // stretches the user-interface space to the screen before the eye's
  // translation, so the middle of the UI space lands on the axis.
  const float scale[3] = {w * (1.0f / kUiWidth), h * (1.0f / kUiHeight), 1.0f};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) camera.viewMatrix.m[r][c] *= scale[c];
}
