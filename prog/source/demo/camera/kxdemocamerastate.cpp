#include "demo/camera/kxdemocamerastate.h"

#include <algorithm>

#include "cmn/kxgameutil.h"
#include "demo/camera/kxdemocamera.h"
#include "demo/system/kxlodemodemostate.h"
#include "kxcmncameraoperator.h"
#include "memory/zokxmemory.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"

namespace {

constexpr uint32_t kDemoCamStateCameraSlot = 10;
constexpr uint32_t kDemoCamStateAnmSlot = 11;

zokxVector3 DemoCamStateBlend(const zokxVector3& from, const zokxVector3& to, float r) {
  return zokxVector3(from.x + (to.x - from.x) * r, from.y + (to.y - from.y) * r, from.z + (to.z - from.z) * r);
}

const char* const kDemoCamStateRowNames[kxDemoCameraState::kRowCount] = {
    "INIT",
    "SETCAMERA_BY_COORD",
    "SETCAMERA_BY_COORD2",
    "SETCAMERA_BY_CAST",
    "SETCAMERA_BY_CAST2",
    "SETCAMERA_POSITION_BY_COORD",
    "SETCAMERA_POSITION_BY_COORD2",
    "SETCAMERA_POSITION_BY_CAST",
    "SETCAMERA_TARGET_BY_COORD",
    "SETCAMERA_TARGET_BY_COORD2",
    "SETCAMERA_TARGET_BY_CAST",
    "SETCAMERA_TARGET_BY_CAST2",
    "SETCAMERA_FOVY",
    "SETCAMERA_FOVY2",
    "SETCAMERA_ROLL",
    "SETCAMERA_ROLL2",
    "SETCAMERA_ANM",
    "SETCAMERA_ANM2",
    "SETCAMERA_ANM3",
    "SETCAMERA_ANM4",
    "DIVIDE_CAMERA_BY_COORD",
    "SETCAMERA_NORMAL",
    "MOVECAMERA_BY_COORD",
    "MOVECAMERA_POSITION_BY_COORD",
    "MOVECAMERA_TARGET_BY_COORD",
    "MOVECAMERA_FOVY",
    "MOVECAMERA_ROLL",
    "MOVECAMERA_CAST",
    "MOVECAMERA_TARGET_BY_CAST",
    "CAMERA_QUAKE_START",
    "CAMERA_QUAKE_END",
    "CAMERA_SHAKE_START",
    "CAMERA_SHAKE_END",
};

// The script side of the track: camera command keys and, with `shake` set,
// shake keys; the start call converts the keys added since the last one and
// takes the next command.
class kxDemoCameraStateKind final : public kxDemoTrackKind {
 public:
  const char* GetName() const override { return "kxDemoCameraState"; }
  int32_t GetList() const override { return kDemoListNone; }
  int32_t GetSingleSlot() const override { return kxLoDemoDemoState::kCamera; }
  const char* const* GetRows(int32_t* count) const override {
    *count = kxDemoCameraState::kRowCount;
    return kDemoCamStateRowNames;
  }
  const Field* GetFields(int32_t* count) const override {
    static const Field kFields[] = {
        {"name", kxDemoKeyField::kText},       {"eyeFrom", kxDemoKeyField::kPoint},
        {"eyeTo", kxDemoKeyField::kPoint},     {"targetFrom", kxDemoKeyField::kPoint},
        {"targetTo", kxDemoKeyField::kPoint},  {"fovyFrom", kxDemoKeyField::kNumber},
        {"fovyTo", kxDemoKeyField::kNumber},   {"rollFrom", kxDemoKeyField::kNumber},
        {"rollTo", kxDemoKeyField::kNumber},   {"duration", kxDemoKeyField::kNumber},
        {"curve", kxDemoKeyField::kNumber},    {"shake", kxDemoKeyField::kNumber},
        {"amplitude", kxDemoKeyField::kPoint}, {"decay", kxDemoKeyField::kNumber},
        {"period", kxDemoKeyField::kNumber},
    };
    *count = static_cast<int32_t>(sizeof kFields / sizeof kFields[0]);
    return kFields;
  }
  kxDemoTrackBase* Create(const char* /*name*/) override { return ZOKX_NEW kxDemoCameraState(); }
  void Start(kxDemoTrackBase* track) override {
    auto* camera = static_cast<kxDemoCameraState*>(track);
    const bool first = camera->convertedKeys == 0 && camera->commandIndex == 0;
    for (; camera->convertedKeys < camera->GetKeyCount(); ++camera->convertedKeys) {
      const kxDemoScriptKey& key = *camera->GetKey(camera->convertedKeys);
      if (key.GetNumber("shake") != 0.0) {
        kxDemoCameraShakeKey shake;
        if (const kxDemoKeyField* f = key.Find("amplitude")) shake.amplitude = f->point;
        shake.startFrame = key.frame;
        shake.duration = static_cast<int32_t>(key.GetNumber("duration"));
        shake.decay = static_cast<float>(key.GetNumber("decay", 1.0));
        shake.period = static_cast<int32_t>(key.GetNumber("period"));
        camera->AddShakeKey(shake);
        continue;
      }
      kxDemoCameraCommand c;
      c.startFrame = key.frame;
      c.name.assign(key.GetText("name"));
      if (const kxDemoKeyField* f = key.Find("eyeFrom")) c.eyeFrom = f->point;
      if (const kxDemoKeyField* f = key.Find("eyeTo")) c.eyeTo = f->point;
      if (const kxDemoKeyField* f = key.Find("targetFrom")) c.targetFrom = f->point;
      if (const kxDemoKeyField* f = key.Find("targetTo")) c.targetTo = f->point;
      c.fovyFrom = static_cast<float>(key.GetNumber("fovyFrom", 45.0));
      c.fovyTo = static_cast<float>(key.GetNumber("fovyTo", 45.0));
      c.rollFrom = static_cast<float>(key.GetNumber("rollFrom"));
      c.rollTo = static_cast<float>(key.GetNumber("rollTo"));
      c.duration = static_cast<int32_t>(key.GetNumber("duration"));
      c.curve = static_cast<int32_t>(key.GetNumber("curve"));
      c.command = key.row;
      camera->AddCommand(c);
    }
    // The first shake key is held before the first shake command is due.
    if (first) camera->NextShakeKey();
    camera->NextCommand();
  }
};

}  // namespace

const kxStateTableTask::State kxDemoCameraState::kStates[kRowCount] = {
    {"INIT", nullptr, nullptr, nullptr, nullptr},
    {"SETCAMERA_BY_COORD", &EnterCapture, &UpdateBlend, nullptr, nullptr},
    {"SETCAMERA_BY_COORD2", &EnterWaitCapture, &UpdateSet, nullptr, nullptr},
    {"SETCAMERA_BY_CAST", &EnterCaptureDemo, &UpdateCastBlend, nullptr, nullptr},
    {"SETCAMERA_BY_CAST2", &EnterWaitCaptureDemo, &UpdateCastBlendNext, nullptr, nullptr},
    {"SETCAMERA_POSITION_BY_COORD", &EnterHoldRest, &UpdateBlend, nullptr, nullptr},
    {"SETCAMERA_POSITION_BY_COORD2", &EnterWaitCapture, &UpdateSet, nullptr, nullptr},
    {"SETCAMERA_POSITION_BY_CAST", nullptr, nullptr, nullptr, nullptr},
    {"SETCAMERA_TARGET_BY_COORD", &EnterHoldRest, &UpdateBlend, nullptr, nullptr},
    {"SETCAMERA_TARGET_BY_COORD2", &EnterWaitCapture, &UpdateSet, nullptr, nullptr},
    {"SETCAMERA_TARGET_BY_CAST", &EnterCaptureDemo, &UpdateCastBlend, nullptr, nullptr},
    {"SETCAMERA_TARGET_BY_CAST2", &EnterWaitCaptureDemoHold, &UpdateCastBlendNext, nullptr, nullptr},
    {"SETCAMERA_FOVY", &EnterHoldRest, &UpdateBlend, nullptr, nullptr},
    {"SETCAMERA_FOVY2", &EnterWaitCapture, &UpdateSet, nullptr, nullptr},
    {"SETCAMERA_ROLL", &EnterHoldRest, &UpdateBlend, nullptr, nullptr},
    {"SETCAMERA_ROLL2", &EnterWaitCapture, &UpdateSet, nullptr, nullptr},
    {"SETCAMERA_ANM", &EnterAnm, nullptr, nullptr, nullptr},
    {"SETCAMERA_ANM2", &EnterAnm, nullptr, nullptr, nullptr},
    {"SETCAMERA_ANM3", &EnterAnm, nullptr, nullptr, nullptr},
    {"SETCAMERA_ANM4", &EnterAnm, nullptr, nullptr, nullptr},
    {"DIVIDE_CAMERA_BY_COORD", &EnterCapture, &UpdateDivide, nullptr, nullptr},
    {"SETCAMERA_NORMAL", &EnterNormal, nullptr, nullptr, nullptr},
    {"MOVECAMERA_BY_COORD", &EnterWaitCapture, &UpdateMove, nullptr, nullptr},
    {"MOVECAMERA_POSITION_BY_COORD", &EnterWaitCapture, &UpdateMove, nullptr, nullptr},
    {"MOVECAMERA_TARGET_BY_COORD", &EnterWaitCapture, &UpdateMove, nullptr, nullptr},
    {"MOVECAMERA_FOVY", &EnterWaitCaptureHold, &UpdateMove, nullptr, nullptr},
    {"MOVECAMERA_ROLL", &EnterWaitCaptureHold, &UpdateMove, nullptr, nullptr},
    {"MOVECAMERA_CAST", &EnterWaitCapture, &UpdateCastMove, nullptr, nullptr},
    {"MOVECAMERA_TARGET_BY_CAST", &EnterWaitCaptureHold, &UpdateCastMove, nullptr, nullptr},
    {"CAMERA_QUAKE_START", &EnterWait, &UpdateShake, nullptr, nullptr},
    {"CAMERA_QUAKE_END", &EnterWait, &UpdateShake, nullptr, nullptr},
    {"CAMERA_SHAKE_START", &EnterWait, &UpdateShake, nullptr, nullptr},
    {"CAMERA_SHAKE_END", &EnterWait, &UpdateShake, nullptr, nullptr},
};

kxDemoCameraState::kxDemoCameraState() : kxDemoTrackBase(kStates, kRowCount) {}

kxDemoCameraState::~kxDemoCameraState() {
  if (kxCmnCameraTable* table = Table(0)) {
    table->ResetShakes();
    table->ResetAll();
  }
}

const char* kxDemoCameraState::GetRowName(int32_t row) {
  return row >= 0 && row < kRowCount ? kDemoCamStateRowNames[row] : nullptr;
}

kxDemoTrackKind& kxDemoCameraState::GetKind() {
  static kxDemoCameraStateKind kind;
  return kind;
}

kxCmnCameraTable* kxDemoCameraState::Table(int32_t screen) {
  kxCmnScreenManager* screens = GetGameScreenManager();
  return screens != nullptr ? screens->GetCameraTable(static_cast<uint32_t>(screen)) : nullptr;
}

kxDemoCamera* kxDemoCameraState::Camera() {
  kxCmnCameraTable* table = Table(0);
  return table != nullptr ? IsKindOf<kxDemoCamera>(table->Get(kDemoCamStateCameraSlot)) : nullptr;
}

// ---- the shared steps ----

void kxDemoCameraState::CaptureCamera() {
  kxCmnCameraTable* table = Table(0);
  if (table == nullptr) return;
  table->Switch(0, kDemoCamStateCameraSlot);
  // The camera shown so far (the switch acts at the table's next update),
  // then the demo camera's own values, which win.
  if (const kxCmnCamera* shown = table->GetCurrent()) {
    eyeFrom = shown->eye;
    targetFrom = shown->target;
    fovyFrom = shown->fieldOfView;
  }
  if (const kxDemoCamera* camera = Camera()) {
    eyeFrom = camera->eye;
    targetFrom = camera->target;
    fovyFrom = camera->fovy;
    rollFrom = camera->roll;
  }
}

void kxDemoCameraState::CaptureDemoCamera() {
  kxCmnCameraTable* table = Table(0);
  if (table == nullptr) return;
  table->Switch(0, kDemoCamStateCameraSlot);
  if (const kxDemoCamera* camera = Camera()) {
    eyeFrom = camera->eye;
    targetFrom = camera->target;
    fovyFrom = camera->fovy;
    rollFrom = camera->roll;
  }
}

bool kxDemoCameraState::Waits() {
  if (currentFrame >= startFrame) return false;
  // Entered again on every run until the start frame.
  RequestState(GetState());
  return true;
}

void kxDemoCameraState::Write(float r, bool positionsByDivide) {
  kxDemoCamera* camera = Camera();
  if (camera == nullptr) return;
  if (positionsByDivide) {
    zokxVector3::Lerp(eyeFrom, camera->eye, eyeTo, r);
    zokxVector3::Lerp(targetFrom, camera->target, targetTo, r);
  } else {
    camera->eye = DemoCamStateBlend(eyeFrom, eyeTo, r);
    camera->target = DemoCamStateBlend(targetFrom, targetTo, r);
  }
  camera->fovy = fovyFrom + (fovyTo - fovyFrom) * r;
  camera->roll = rollFrom + (rollTo - rollFrom) * r;
}

void kxDemoCameraState::WriteEyeFovyRoll(float r) {
  kxDemoCamera* camera = Camera();
  if (camera == nullptr) return;
  camera->eye = DemoCamStateBlend(eyeFrom, eyeTo, r);
  camera->fovy = fovyFrom + (fovyTo - fovyFrom) * r;
  camera->roll = rollFrom + (rollTo - rollFrom) * r;
}

void kxDemoCameraState::FollowCast() {
  kxDemoCamera* camera = Camera();
  const kxLoDemoDemoState* demo = kxLoDemoDemoState::GetCurrent();
  const kxDemoTrackBase* cast = demo != nullptr ? demo->FindCharaTrack(name.c_str()) : nullptr;
  zokxVector3 p(0.0f, 0.0f, 0.0f);
  if (camera == nullptr || cast == nullptr || !cast->GetCastPoint(&p)) return;
  camera->target = DemoCamStateBlend(camera->target, p, followRate);
  targetTo = camera->target;
}

void kxDemoCameraState::SwitchToAnmCamera(int32_t screen) {
  kxCmnCameraTable* table = Table(screen);
  // Only a screen with changer 0 is switched: screen 1's empty slot 11 would
  // otherwise take the display camera from the interface screen.
  if (table == nullptr || table->GetChanger(0) == nullptr) return;
  table->SwitchNow(0, kDemoCamStateAnmSlot);
}

// ---- the operations ----

void kxDemoCameraState::InitCameras(int32_t lookMode) {
  if (kxCmnCameraTable* table = Table(0)) table->Switch(0, kDemoCamStateCameraSlot);
  lookModeAllowed = 1;
  SetLookMode(lookMode);
  lookModeAllowed = lookMode;
}

void kxDemoCameraState::SetLookMode(int32_t mode) {
  kxCmnCameraTable* table = Table(0);
  if (lookModeAllowed != 1 || table == nullptr) return;
  if (kxDemoCamera* camera = IsKindOf<kxDemoCamera>(table->Get(kDemoCamStateCameraSlot))) camera->lookMode = mode;
  if (kxDemoCameraAnm* anm = IsKindOf<kxDemoCameraAnm>(table->Get(kDemoCamStateAnmSlot)))
    anm->flags = mode == 1 ? (anm->flags | 2) : (anm->flags & ~2);
}

void kxDemoCameraState::PlayCameraAnm(zokxAnm* player, int32_t screen) {
  kxCmnCameraTable* table = Table(screen);
  kxDemoCameraAnm* anm = table != nullptr ? IsKindOf<kxDemoCameraAnm>(table->Get(kDemoCamStateAnmSlot)) : nullptr;
  if (anm == nullptr) return;
  if (anm->GetAnm() != player) anm->SetAnm(player);
  cameraAnmActive = 1;
  if (screen >= 0 && screen <= 2) SwitchToAnmCamera(screen);
  anm->UpdateCamera();
}

void kxDemoCameraState::StopCameraAnm() {
  for (int32_t screen = 0; screen < 2; ++screen) {
    kxCmnCameraTable* table = Table(screen);
    kxDemoCameraAnm* anm = table != nullptr ? IsKindOf<kxDemoCameraAnm>(table->Get(kDemoCamStateAnmSlot)) : nullptr;
    if (anm == nullptr) continue;
    anm->SetAnm(nullptr);
    anm->Reset();
    cameraAnmActive = 0;
  }
}

void kxDemoCameraState::NextCommand() {
  if (commandIndex >= static_cast<int32_t>(commands.size())) {
    RequestState(kInit);
    return;
  }
  const kxDemoCameraCommand& c = commands[static_cast<size_t>(commandIndex)];
  startFrame = c.startFrame;
  name = c.name;
  eyeFrom = c.eyeFrom;
  eyeTo = c.eyeTo;
  targetFrom = c.targetFrom;
  targetTo = c.targetTo;
  fovyFrom = c.fovyFrom;
  fovyTo = c.fovyTo;
  rollFrom = c.rollFrom;
  rollTo = c.rollTo;
  duration = c.duration;
  curve = c.curve;
  ++commandIndex;
  RequestState(c.command);
  RunStates();
}

void kxDemoCameraState::NextShakeKey() {
  if (shakeKeyIndex >= static_cast<int32_t>(shakeKeys.size())) return;
  const kxDemoCameraShakeKey& k = shakeKeys[static_cast<size_t>(shakeKeyIndex)];
  shakeAmplitude = k.amplitude;
  shakeStart = k.startFrame;
  shakeDuration = k.duration;
  shakeDecay = k.decay;
  shakePeriod = k.period;
  ++shakeKeyIndex;
}

// ---- enter steps ----

void kxDemoCameraState::EnterCapture(kxStateTableTask* self) { static_cast<kxDemoCameraState*>(self)->CaptureCamera(); }

void kxDemoCameraState::EnterWaitCapture(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  if (!s->Waits()) s->CaptureCamera();
}

void kxDemoCameraState::EnterCaptureDemo(kxStateTableTask* self) {
  static_cast<kxDemoCameraState*>(self)->CaptureDemoCamera();
}

void kxDemoCameraState::EnterWaitCaptureDemo(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  if (!s->Waits()) s->CaptureDemoCamera();
}

void kxDemoCameraState::EnterWaitCaptureDemoHold(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  if (s->Waits()) return;
  s->CaptureDemoCamera();
  s->eyeTo = s->eyeFrom;
  s->targetTo = s->targetFrom;
}

// The blends of one quantity: capture, then every other quantity held.
void kxDemoCameraState::EnterHoldRest(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  s->CaptureCamera();
  const int32_t row = s->GetState();
  if (row != kSetPositionByCoord) s->eyeTo = s->eyeFrom;
  if (row != kSetTargetByCoord) s->targetTo = s->targetFrom;
  if (row != kSetFovy) s->fovyTo = s->fovyFrom;
  if (row != kSetRoll) s->rollTo = s->rollFrom;
}

void kxDemoCameraState::EnterWait(kxStateTableTask* self) { static_cast<kxDemoCameraState*>(self)->Waits(); }

// The moves of one quantity (and the target cast move): capture first, then
// hold, so that only the named quantity moves.
void kxDemoCameraState::EnterWaitCaptureHold(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  if (s->Waits()) return;
  s->CaptureCamera();
  const int32_t row = s->GetState();
  s->eyeTo = s->eyeFrom;
  s->targetTo = s->targetFrom;
  if (row == kMoveFovy) s->rollTo = s->rollFrom;
  if (row == kMoveRoll) s->fovyTo = s->fovyFrom;
}

void kxDemoCameraState::EnterAnm(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  s->SwitchToAnmCamera(s->GetState() - kSetAnm);
}

void kxDemoCameraState::EnterNormal(kxStateTableTask* /*self*/) {
  if (kxCmnCameraTable* table = Table(0)) table->Switch(0, kDemoCamStateCameraSlot);
}

// ---- update steps ----

void kxDemoCameraState::UpdateBlend(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  const int32_t frames = s->GetFramesInState();
  s->Write(kxDemoEase(s->curve, static_cast<float>(frames), static_cast<float>(s->duration)), false);
  if (frames >= s->duration) s->RequestState(kInit);
}

void kxDemoCameraState::UpdateDivide(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  const int32_t frames = s->GetFramesInState();
  s->Write(kxDemoEase(s->curve, static_cast<float>(frames), static_cast<float>(s->duration)), true);
  if (frames >= s->duration) s->RequestState(kInit);
}

void kxDemoCameraState::UpdateCastBlend(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  if (Camera() == nullptr) return;
  const int32_t frames = s->GetFramesInState();
  s->WriteEyeFovyRoll(kxDemoEase(s->curve, static_cast<float>(frames), static_cast<float>(s->duration)));
  s->FollowCast();
  if (frames >= s->duration) s->RequestState(kInit);
}

void kxDemoCameraState::UpdateCastBlendNext(kxStateTableTask* self) {
  UpdateCastBlend(self);
  static_cast<kxDemoCameraState*>(self)->NextCommand();
}

void kxDemoCameraState::UpdateSet(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  const int32_t row = s->GetState();
  if (row == kSetTargetByCoord2 ? s->currentFrame <= s->startFrame : s->currentFrame < s->startFrame) return;
  if (kxDemoCamera* camera = Camera()) {
    if (row == kSetByCoord2 || row == kSetPositionByCoord2) camera->eye = s->eyeTo;
    if (row == kSetByCoord2 || row == kSetTargetByCoord2) camera->target = s->targetTo;
    if (row == kSetByCoord2 || row == kSetFovy2) camera->fovy = s->fovyTo;
    if (row == kSetByCoord2 || row == kSetRoll2) camera->roll = s->rollTo;
  }
  s->NextCommand();
}

void kxDemoCameraState::UpdateMove(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  if (s->currentFrame < s->startFrame) return;
  const float r = std::clamp(
      kxDemoEase(s->curve, static_cast<float>(s->currentFrame - s->startFrame), static_cast<float>(s->duration)), 0.0f,
      1.0f);
  s->Write(r, false);
  if (s->startFrame + s->duration <= s->currentFrame) s->NextCommand();
}

void kxDemoCameraState::UpdateCastMove(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  if (s->currentFrame < s->startFrame || Camera() == nullptr) return;
  const float r = std::clamp(
      kxDemoEase(s->curve, static_cast<float>(s->currentFrame - s->startFrame), static_cast<float>(s->duration)), 0.0f,
      1.0f);
  s->WriteEyeFovyRoll(r);
  s->FollowCast();
  if (s->startFrame + s->duration <= s->currentFrame) s->NextCommand();
}

void kxDemoCameraState::UpdateShake(kxStateTableTask* self) {
  auto* s = static_cast<kxDemoCameraState*>(self);
  if (s->currentFrame < s->startFrame) return;
  const int32_t row = s->GetState();
  if (row == kQuakeStart || row == kQuakeEnd) {
    kxCmnCameraTable* table = Table(0);
    if (table == nullptr) return;  // retried every run
    if (row == kQuakeStart)
      table->Shake(s->shakeAmplitude, static_cast<uint32_t>(s->shakeDuration), s->shakeDecay, 0);
    else
      table->ClearShake();
  } else if (kxDemoCamera* camera = Camera()) {
    if (row == kShakeStart)
      camera->StartVibration(s->shakeAmplitude, s->shakePeriod, s->shakeDecay, s->shakeDuration);
    else
      camera->StopVibration();
  }
  s->NextCommand();
  s->NextShakeKey();
}
