#include "system/ui/kxuisoundeffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "kxcmncameraoperator.h"
#include "kxrandom.h"
#include "render/kxcmncameratable.h"
#include "render/kxcmnscreenmanager.h"
#include "sound/kxsndsys.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuianm.h"
#include "ui/kxuiobject.h"

namespace {

constexpr float kNear = 900.0f;
constexpr float kPi = 3.14159265358979f;

// The bounds nudged one float step inward.
float Inward(float bound, float towards) { return std::nextafter(bound, towards); }

}  // namespace

kxUiSoundEffect::~kxUiSoundEffect() { Release(); }

int32_t kxUiSoundEffect::HoldTimeOf(uint32_t id, int32_t endTime) {
  // Frames of the lettering data count 30 a second (100 units).
  if (id == kFixedEndId) return 86 * 100;
  if (id == 9 || id == 59) return endTime - 100;
  if (id == 10005) return endTime - 500;
  return static_cast<int32_t>(static_cast<float>(endTime) * 0.6f);
}

float kxUiSoundEffect::DistanceFactor(const zokxVector3& camera, const zokxVector3& world) {
  const float dx = world.x - camera.x, dy = world.y - camera.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  if (d <= kNear) return 1.0f;
  const float t = std::min((d - kNear) / kNear, 1.0f);
  return 1.0f - 0.75f * std::pow(t, 5.0f / 6.0f);
}

void kxUiSoundEffect::Release() {
  if (element_ == nullptr) return;
  if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList)
    list->Remove(element_);
  else
    delete element_;
  element_ = nullptr;
}

int32_t kxUiSoundEffect::Load(const kxUiSoundEffectEntry& entry) {
  if (entry.file == nullptr || entry.file[0] == '\0' || entry.node == nullptr || entry.node[0] == '\0') return 0;
  if (element_ == nullptr || entry.id != id_) {
    Release();
    entry_ = entry;
    id_ = entry.id;
    if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList)
      element_ = list->CreateAnm(entry.file, entry.node, kLayer);
    // The size is taken at the origin, before the lettering is placed.
    if (element_ != nullptr) {
      element_->GetWidth();
      element_->GetHeight();
    }
  }
  if (element_ == nullptr) return 0;
  const zokxVector3 offset(0.0f, 0.0f, entry_.id == 44 ? 70.0f : 30.0f);
  element_->SetOffset(&offset);
  element_->SetTime(0);
  element_->Play();
  if (entry_.speed > 0.0f) {
    element_->unscaledTime = 0;
    element_->SetSpeed(entry_.speed);
  } else {
    element_->unscaledTime = 1;
  }
  drawn_ = 1;
  return 1;
}

int32_t kxUiSoundEffect::Setup(const kxUiSoundEffectEntry& entry, const kxUiSoundEffectParam& param) {
  if (Load(entry) == 0) return 0;
  float scale = param.scale;
  if (param.screen != 0) {
    PlaceAt(param.position[0], param.position[1], param.position[2]);
    placed_ = 1;
  } else {
    world_ = zokxVector3(param.position[0], param.position[1], param.position[2]);
    screenOffset_ = zokxVector3(param.offset[0], param.offset[1], param.offset[2]);
    follow_ = entry_.followTarget != 0 ? 1 : 0;
    clamp_ = entry_.keepOnScreen != 0 ? 1 : 0;
    zokxVector3 screen;
    ProjectedPosition(&screen);
    PlaceAt(screen.x, screen.y, screen.z);
    if (entry_.scaleByDistance != 0) {
      zokxVector3 camera;
      if (kxCmnScreenManager* screens = GetGameScreenManager())
        if (kxCmnCameraTable* table = screens->GetCameraTable(0))
          if (const kxCmnCamera* current = table->GetCurrent()) camera = current->eye;
      scale *= DistanceFactor(camera, world_);
    }
  }
  if (entry_.maxScale != -1.0f) scale = std::min(scale, entry_.maxScale);
  playSound_ = param.playSound != 0 ? 1 : 0;
  autoRemove_ = param.autoRemove != 0 ? 1 : 0;
  hold_ = param.holdAtEnd != 0 ? 1 : 0;
  scale_ = scale;
  ApplyScale();
  ApplyRotation(param.rotation);
  drawn_ = 1;
  Jitter();
  return 1;
}

int32_t kxUiSoundEffect::ProjectedPosition(zokxVector3* out) const {
  zokxVector3 screen(0.0f, 0.0f, 0.0f);
  const bool front = WorldToUiScreen(&screen, &world_);
  *out = zokxVector3(screen.x + screenOffset_.x, screen.y + screenOffset_.y, screen.z + screenOffset_.z);
  return front ? 1 : 0;
}

void kxUiSoundEffect::PlaceAt(float x, float y, float z) {
  if (element_ == nullptr) return;
  if (clamp_ != 0) {
    const float g = element_->GetWidth() * scale_ / 2.0f;
    const float h = element_->GetHeight() * scale_ / 2.0f;
    if (g > 0.0f) x = std::clamp(x, Inward(kSafeLeft + g, 1280.0f), Inward(kSafeRight - g, 0.0f));
    if (h > 0.0f) y = std::clamp(y, Inward(kSafeTop + h, 720.0f), Inward(kSafeBottom - h, 0.0f));
  }
  position_ = zokxVector3(x, y, z);
  element_->SetPosition(x, y, z);
}

void kxUiSoundEffect::ApplyScale() {
  if (element_ != nullptr) element_->SetPostScale(zokxVector3(scale_, scale_, 1.0f));
}

void kxUiSoundEffect::ApplyRotation(float degrees) {
  const int32_t angle = static_cast<int32_t>(std::lround(static_cast<double>(degrees) * 65536.0 / 360.0));
  if (angle == rotation_ || element_ == nullptr) return;
  rotation_ = angle;
  const float a = static_cast<float>(angle) * 2.0f * kPi / 65536.0f;
  const float c = std::cos(a), s = std::sin(a);
  zokxMatrix44 m = element_->GetMatrix();
  for (int32_t row = 0; row < 3; ++row) {
    const float x = m.m[row][0], y = m.m[row][1];
    m.m[row][0] = x * c + y * s;
    m.m[row][1] = y * c - x * s;
  }
  element_->SetMatrix(m);
}

void kxUiSoundEffect::Jitter() {
  kxUiSoundEffectManager* manager = kxUiSoundEffectManager::Get();
  if (manager == nullptr || !manager->IsJitterOn()) return;
  float w = 0.0f, h = 0.0f;
  if (!manager->FindOverlap(this, &w, &h)) return;
  const float r1 = kxRandomFloat(), r2 = kxRandomFloat();
  PlaceAt(position_.x - 0.2f * w + 0.2f * w * r1, position_.y - 0.1f * h + 0.2f * h * r2, 0.0f);
}

int32_t kxUiSoundEffect::SoundToPlay() const {
  if (soundOverride_ != -1) return soundOverride_;
  return entry_.soundId;
}

void kxUiSoundEffect::Ctrl() {
  if (element_ == nullptr || frozen_ != 0) return;
  if (kxGame::IsDrawRate60()) {
    if (restart_ != 0) {
      steps_ = 0;
      restart_ = 0;
      pendingSteps_ = 1;
      return;
    }
    if (pendingSteps_ > 0) {
      --pendingSteps_;
      ++steps_;
      return;
    }
    for (; steps_ > 0; --steps_) element_->CtrlIfActive();
  }
  if (element_->GetTime() == 0 && playSound_ != 0) {
    const int32_t sound = SoundToPlay();
    if (sound != -1)
      if (kxSndSys* sys = kxSndSys::GetInstance()) sys->PlayAt(sound, world_);
  }
  if (hold_ != 0 && !IsFinished() && element_->GetTime() >= GetHoldTime()) element_->Hold();
  element_->CtrlIfActive();
}

void kxUiSoundEffect::Draw() {
  if (hidden_ != 0 || element_ == nullptr) return;
  if (placed_ == 0 || follow_ != 0) {
    zokxVector3 screen;
    ProjectedPosition(&screen);
    PlaceAt(screen.x, screen.y, screen.z);
    placed_ = 1;
  }
  element_->RequestDraw();
}

bool kxUiSoundEffect::IsFinished() const {
  if (element_ == nullptr) return true;
  if (id_ == kFixedEndId) return element_->GetTime() >= kFixedEndTime;
  return element_->IsAtEnd() != 0;
}

void kxUiSoundEffect::Stop() {
  if (element_ != nullptr) element_->Stop();
}

void kxUiSoundEffect::Restart() {
  if (kxGame::IsDrawRate60()) restart_ = 1;
}

void kxUiSoundEffect::NotifyDuelStep() {
  if (kxGame::IsDrawRate60()) ++pendingSteps_;
}

void kxUiSoundEffect::GetSize(float* width, float* height) const {
  const float w = element_ != nullptr ? element_->GetWidth() * scale_ : 0.0f;
  const float h = element_ != nullptr ? element_->GetHeight() * scale_ : 0.0f;
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
}

int32_t kxUiSoundEffect::GetHoldTime() const {
  return HoldTimeOf(id_, element_ != nullptr ? element_->GetEndTime() : 0);
}
