#include "demo/system/kxlodemowait.h"

#include <algorithm>
#include <cmath>

#include "cmn/kxgameutil.h"
#include "demo/camera/kxdemocamera.h"
#include "demo/camera/kxdemocamerastate.h"
#include "demo/message/kxdemomessagestate.h"
#include "demo/system/kxlodemodemostate.h"
#include "kxcmncameraoperator.h"
#include "network/kxbuttonsetting.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "zokxinputstate.h"
#include "zokxsystem.h"

KX_IMPLEMENT_ROOT_TYPEINFO(kxLoDemoBaseWait, "kxLoDemoBaseWait");
KX_IMPLEMENT_TYPEINFO(kxLoDemoWaitTime, "kxLoDemoWaitTime", kxLoDemoBaseWait);
KX_IMPLEMENT_TYPEINFO(kxLoDemoWaitButton, "kxLoDemoWaitButton", kxLoDemoBaseWait);
KX_IMPLEMENT_TYPEINFO(kxLoDemoWaitOpenWindow, "kxLoDemoWaitOpenWindow", kxLoDemoBaseWait);
KX_IMPLEMENT_TYPEINFO(kxLoDemoWaitCloseWindow, "kxLoDemoWaitCloseWindow", kxLoDemoBaseWait);
KX_IMPLEMENT_TYPEINFO(kxLoDemoWaitStick, "kxLoDemoWaitStick", kxLoDemoBaseWait);
KX_IMPLEMENT_TYPEINFO(kxLoDemoWaitTutorial, "kxLoDemoWaitTutorial", kxLoDemoBaseWait);
KX_IMPLEMENT_TYPEINFO(kxLoDemoWaitButtonOrTime, "kxLoDemoWaitButtonOrTime", kxLoDemoBaseWait);
KX_IMPLEMENT_TYPEINFO(kxLoDemoWaitFrame, "kxLoDemoWaitFrame", kxLoDemoWaitTime);

namespace {

kxLoDemoDecideSource g_demoDecideSource = nullptr;

bool DemoPadDecidePressed() {
  const zokxSystem* system = zokxSystem::Get();
  const zokxInputState* input = system != nullptr ? system->GetPlayerInput(0) : nullptr;
  return input != nullptr && (input->triggered & kxGetDecideButton()) != 0;
}

// Screen 0's camera table, or null.
kxCmnCameraTable* DemoWaitCameraTable() {
  kxCmnScreenManager* screens = GetGameScreenManager();
  return screens != nullptr ? screens->GetCameraTable(0) : nullptr;
}

void StopDemoVoice() {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->StopBgm(0);
}

}  // namespace

void kxLoDemoSetDecideSource(kxLoDemoDecideSource source) { g_demoDecideSource = source; }

bool kxLoDemoIsDecidePressed() { return g_demoDecideSource != nullptr ? g_demoDecideSource() : DemoPadDecidePressed(); }

int32_t kxLoDemoWaitTime::IsEnd() {
  // The wait ends once the message track's message is complete and the
  // frames have passed; a decide press completes the message at once.
  kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  auto* message =
      demo != nullptr ? dynamic_cast<kxDemoMessageState*>(demo->GetSingle(kxLoDemoDemoState::kMessage)) : nullptr;
  if (message == nullptr) return 0;
  if (message->IsMessageEnd() != 0) {
    if (frames < targetFrames) return 0;
    targetFrames = 0;
    return 1;
  }
  if (kxLoDemoIsDecidePressed()) message->SkipMessage();
  return 0;
}

int32_t kxLoDemoWaitButton::IsEnd() { return kxLoDemoIsDecidePressed() ? 1 : 0; }

void kxLoDemoWaitButton::OnEnd() {
  StopDemoVoice();
  minimumFrames = 15;
}

int32_t kxLoDemoWaitButtonOrTime::IsEnd() {
  kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  if (demo != nullptr && demo->buttonSkip != 0) return 1;
  if (kxLoDemoIsDecidePressed()) {
    if (demo != nullptr) demo->buttonSkip = 1;
    return 1;
  }
  if (frames >= targetFrames) {
    targetFrames = 0;
    return 1;
  }
  return 0;
}

void kxLoDemoWaitButtonOrTime::OnEnd() { StopDemoVoice(); }

int32_t kxLoDemoWaitFrame::IsEnd() {
  if (frames < targetFrames) return 0;
  targetFrames = 0;
  return 1;
}

int32_t kxLoDemoWaitStick::IsEnd() {
  kxCmnCameraTable* table = DemoWaitCameraTable();
  kxCmnCamera* camera = table != nullptr ? table->GetCurrent() : nullptr;
  if (camera == nullptr) return 0;
  // In double: an aim of exactly the limit must not fall either side of it
  // by the rounding of the float vectors.
  const double ux = static_cast<double>(targetPoint.x) - camera->eye.x;
  const double uy = static_cast<double>(targetPoint.y) - camera->eye.y;
  const double uz = static_cast<double>(targetPoint.z) - camera->eye.z;
  const double vx = static_cast<double>(camera->target.x) - camera->eye.x;
  const double vy = static_cast<double>(camera->target.y) - camera->eye.y;
  const double vz = static_cast<double>(camera->target.z) - camera->eye.z;
  const double lu = std::sqrt(ux * ux + uy * uy + uz * uz);
  const double lv = std::sqrt(vx * vx + vy * vy + vz * vz);
  double c = (ux * vx + uy * vy + uz * vz) * (1.0 / (lv * lu));
  // A point on the eye gives no direction: counted as off target.
  if (!(c == c)) c = -1.0;
  c = std::clamp(c, -1.0, 1.0);
  const double angle = std::acos(c);
  float goalFov = savedFov;
  if (angle >= kOffTargetAngle - kAngleTolerance) {
    --aimCounter;
  } else {
    ++aimCounter;
    goalFov = kZoomFov;
  }
  aimCounter = std::clamp(aimCounter, 0, kAimFrames);
  // The demo camera of slot 10 zooms in while the aim holds and back out
  // otherwise, a twentieth of the way each frame.
  if (kxDemoCamera* demoCamera = kxDemoCamera::Get())
    demoCamera->fovy = camera->fieldOfView + (goalFov - camera->fieldOfView) * kZoomRate;
  return aimCounter >= kAimFrames ? 1 : 0;
}

namespace {
// The track as the camera track, when the registered camera kind made it.
kxDemoCameraState* DemoWaitCameraState(kxDemoTrackBase* track) {
  if (track == nullptr || kxDemoFindSingleKind(kxLoDemoDemoState::kCamera) != &kxDemoCameraState::GetKind())
    return nullptr;
  return static_cast<kxDemoCameraState*>(track);
}
}  // namespace

void kxLoDemoWaitStick::OnEnd() {
  // The stick's look-around ends with the wait.
  if (kxDemoCameraState* camera = DemoWaitCameraState(cameraTrack)) camera->SetLookMode(0);
}

void kxLoDemoWaitStick::Setup(const zokxVector3& point, kxDemoTrackBase* track) {
  targetPoint = point;
  cameraTrack = track;
  if (kxDemoCameraState* camera = DemoWaitCameraState(cameraTrack)) camera->SetLookMode(1);
  kxCmnCameraTable* table = DemoWaitCameraTable();
  kxCmnCamera* camera = table != nullptr ? table->GetCurrent() : nullptr;
  if (camera != nullptr) savedFov = camera->fieldOfView;
}
