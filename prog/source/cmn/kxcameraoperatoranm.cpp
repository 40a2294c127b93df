#include "cmn/kxcameraoperatoranm.h"

#include <algorithm>
#include <cmath>

#include "animation/zokxanm.h"
#include "model/zokxcamera.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxCameraOperatorAnm, "kxCameraOperatorAnm", kxCmnCameraOperator);

namespace {

constexpr float kDeadZone = 0.05f;
constexpr float kEase = 0.1f;
constexpr float kMaxZoom = 1.5f;
constexpr float kPitchRange = 0.14726216f;  // 8.4375 degrees about the side axis
constexpr float kYawRange = 0.2617994f;     // 15 degrees about the up axis
constexpr float kEpsilon = 1.1920929e-7f;

zokxVector3 Column(const zokxMatrix44& m, int c) { return zokxVector3(m.m[0][c], m.m[1][c], m.m[2][c]); }

}  // namespace

// ---- look-around ----

void kxCameraLookAround::Update() {
  const zokxSystem* system = zokxSystem::Get();
  Update(system != nullptr ? system->GetPlayerInput(0) : nullptr);
}

void kxCameraLookAround::Update(const zokxInputState* input) {
  float sx = 0.0f, sy = 0.0f;
  if (input != nullptr) {
    sx = static_cast<float>(static_cast<int32_t>(input->axes[0]) - input->axes[1]);
    sy = static_cast<float>(static_cast<int32_t>(input->axes[2]) - input->axes[3]);
  }
  const float full = 32767.0f;
  const float m2 = (sx * sx + sy * sy) / (full * full);
  float tx = 0.0f, ty = 0.0f;
  if (m2 > kDeadZone) {
    const float m = std::sqrt(m2);
    tx = sx / (full * m);
    ty = sy / (full * m);
  }
  x += (tx - x) * kEase;
  y += (ty - y) * kEase;
  const float length2 = x * x + y * y;
  zoom = length2 < kEpsilon ? 1.0f : 1.0f + std::sqrt(length2);
  zoom = std::clamp(zoom, 1.0f, kMaxZoom);
}

// ---- operator ----

kxCameraOperatorAnm::kxCameraOperatorAnm() = default;

kxCameraOperatorAnm::~kxCameraOperatorAnm() = default;

void kxCameraOperatorAnm::SetAnm(zokxAnm* anm) {
  if (anm == anm_) return;
  anm_ = anm;
  lookAround.Reset();
}

void kxCameraOperatorAnm::Update() {
  if (anm_ == nullptr) return;
  const zokxMatrix44 root = anm_->rootTransform;
  if ((flags & kMirror) != 0) {
    // Scale (-1, 1, 1) applied locally: the X column negated.
    zokxMatrix44 mirrored = root;
    for (int r = 0; r < 3; ++r) mirrored.m[r][0] = -mirrored.m[r][0];
    anm_->SetRootTransform(mirrored);
  }
  anm_->ApplyRootToCamera();
  if ((flags & kMirror) != 0) anm_->SetRootTransform(root);
}

void kxCameraOperatorAnm::ApplyAnm() {
  if (anm_ == nullptr || anm_->camera == nullptr) return;
  if (advance != 0) {
    anm_->Step(static_cast<int32_t>(3000u / zokxAnmFrameRate()));
    anm_->Apply();
  }
  Update();
  const zokxCamera& source = *anm_->camera;
  zokxMatrix44 world;
  zokxMatrix44::Invert(source.viewMatrix, world);
  const zokxVector3 eye = world.GetTranslation();
  const zokxVector3 back = Column(world, 2);
  const zokxVector3 target(eye.x - back.x, eye.y - back.y, eye.z - back.z);
  camera.fieldOfView = source.fieldOfView;
  camera.SetLookAt(eye, target, Column(world, 1));
  // A mirrored view matrix has a left-handed basis: the view is rebuilt
  // from eye, target and up instead.
  if ((flags & kMirror) != 0)
    camera.UpdateMatrix();
  else
    camera.viewMatrix = source.viewMatrix;
}

void kxCameraOperatorAnm::UpdateCamera() {
  ApplyAnm();
  // The look-around turns the view the animation gave this frame; without
  // one it would turn (and narrow) last frame's result again.
  if ((flags & kLookAround) != 0 && anm_ != nullptr && anm_->camera != nullptr) ApplyLookAround();
}

void kxCameraOperatorAnm::ApplyLookAround() {
  lookAround.Update();
  zokxMatrix44 world;
  zokxMatrix44::Invert(camera.viewMatrix, world);
  const zokxVector3 back = Column(world, 2);
  const zokxVector3 forward(-back.x, -back.y, -back.z);
  const zokxVector3 right = Column(world, 0);
  const zokxVector3 up = Column(world, 1);
  const zokxVector3 eye = world.GetTranslation();

  // The turn about the up axis applies first, then the one about the side.
  zokxMatrix44 turn;
  if (right.Length() > 0.0f) {
    zokxVector3 axis = right;
    axis.Normalize();
    zokxMatrix44::RotationAxis(turn, axis, lookAround.x * kPitchRange);
  }
  if (up.Length() > 0.0f) {
    zokxVector3 axis = up;
    axis.Normalize();
    zokxMatrix44 yaw;
    zokxMatrix44::RotationAxis(yaw, axis, lookAround.y * kYawRange);
    zokxMatrix44::Multiply(turn, turn, yaw);
  }
  zokxVector3 f, r, u;
  zokxMatrix44::TransformVector(turn, f, forward);
  zokxMatrix44::TransformVector(turn, r, right);
  zokxMatrix44::TransformVector(turn, u, up);
  const zokxVector3 b(-f.x, -f.y, -f.z);
  const zokxVector3* rows[3] = {&r, &u, &b};
  zokxMatrix44 view;
  for (int i = 0; i < 3; ++i) {
    view.m[i][0] = rows[i]->x;
    view.m[i][1] = rows[i]->y;
    view.m[i][2] = rows[i]->z;
    view.m[i][3] = -zokxVector3::Dot(*rows[i], eye);
  }
  camera.eye = eye;
  camera.target = zokxVector3(eye.x + forward.x, eye.y + forward.y, eye.z + forward.z);
  camera.up = u;
  camera.side = r;
  camera.viewMatrix = view;
  camera.fieldOfView /= lookAround.zoom;
}
