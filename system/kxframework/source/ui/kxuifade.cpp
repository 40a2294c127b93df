#include "ui/kxuifade.h"

#include "kxframework.h"
#include "kxfwservicehooks.h"
#include "kxkernelmemory.h"
#include "kxtaskmanager.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kPlateLayer = 5;
constexpr int32_t kPlateRenderLayer = 3;
constexpr uint32_t kOneSecond = 3000;

uint32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t rate = system ? system->GetFrameRate() : 0;
  return rate != 0 ? rate : 60;
}

// n frames at 60 frames a second, in time units at the frame rate.
uint32_t DefaultDuration(uint32_t frames60) {
  const uint32_t f = FrameRate();
  const uint32_t perFrame60 = 60 / f;
  const uint32_t frames = perFrame60 != 0 ? frames60 / perFrame60 : frames60;
  return frames * 3000 / f;
}

}  // namespace

uint32_t kxUiFade::GetDefaultDuration30() { return DefaultDuration(30); }
uint32_t kxUiFade::GetDefaultDuration15() { return DefaultDuration(15); }
uint32_t kxUiFade::GetDefaultDuration60() { return DefaultDuration(60); }

float kxUiFade::StepFor(uint32_t duration) {
  const uint32_t unitsPerFrame = 3000 / FrameRate();
  const uint32_t frames = unitsPerFrame != 0 ? duration / unitsPerFrame : 0;
  if (static_cast<float>(frames) <= 1.1920929e-7f) return 1.0f;
  const float s = 1.0f / static_cast<float>(frames);
  return s > 1.0f ? 1.0f : s;
}

kxUiFade::kxUiFade() : defaultDuration(GetDefaultDuration30()) {}

kxUiFade::~kxUiFade() { ReleasePlate(); }

void kxUiFade::Init() {
  PushHeap();
  if (!plate) plate = kxUiObjectHelper::CreateSprite(nullptr, nullptr, kPlateLayer);
  if (plate) {
    plate->SetPosition(0.0f, 0.0f, kDefaultDepth);
    plate->size = zokxVector2(1280.0f, 720.0f);
    plate->colour = zokxColor(0, 0, 0, 0);
    plate->renderLayerId = kPlateRenderLayer;
    plate->SetVisible(0);
  }
  PopHeap();
  step = StepFor(kOneSecond);
}

void kxUiFade::ReleasePlate() {
  if (!plate) return;
  PushHeap();
  delete plate;
  plate = nullptr;
  PopHeap();
}

void kxUiFade::Update() {
  if (holdWhileBlocked != 0) {
    const kxTaskManager* tasks = kxFramework::Get().taskManager;
    if (tasks && (tasks->GetBlockMask() & 1u) != 0) return;
  }
  if (!plate || plate->active == 0) return;
  plate->drawTarget = nullptr;  // found again at the next draw
  if (direction == 0) return;
  opacity += direction == 1 ? step : -step;
  if (opacity < 0.0f) opacity = 0.0f;
  if (opacity > 1.0f) opacity = 1.0f;
  plate->colour.a = opacity;
  if ((direction == 1 && opacity >= 1.0f) || (direction == 2 && opacity <= 0.0f)) {
    direction = 0;
    if (opacity == 0.0f) plate->SetVisible(0);
  }
}

void kxUiFade::RequestDraw() {
  if (active != 0 && plate) plate->RequestDraw();
}

void kxUiFade::Start(int32_t newDirection, uint32_t duration) {
  step = StepFor(duration);
  direction = newDirection;
  opacity = newDirection == 1 ? 0.0f : 1.0f;
  active = 1;
  if (plate) plate->SetVisible(1);
}

void kxUiFade::FadeOutDefault() { Start(1, defaultDuration); }
void kxUiFade::FadeInDefault() { Start(2, defaultDuration); }
void kxUiFade::FadeOut(uint32_t duration) { Start(1, duration); }
void kxUiFade::FadeIn(uint32_t duration) { Start(2, duration); }
void kxUiFade::SetStep(uint32_t duration) { step = StepFor(duration); }

void kxUiFade::Reset() {
  direction = 0;
  opacity = 0.0f;
  step = 0.0f;
  active = 0;
  if (plate) {
    plate->SetVisible(0);
    plate->SetAlpha(0.0f);
  }
}

bool kxUiFade::IsDone() const {
  if (direction == 1) return opacity >= 1.0f;
  if (direction == 2) return opacity <= 0.0f;
  return true;
}

bool kxUiFade::IsFading() const {
  if (direction == 1) return opacity > 0.0f && opacity < 1.0f;
  if (direction == 2) return opacity > 0.0f;
  return false;
}

void kxUiFade::SetColor(const zokxColor& value) {
  colour = value;
  if (plate) plate->colour = value;
}

void kxUiFade::ResetColor() {
  if (plate) plate->colour = zokxColor(0, 0, 0, 0);
}

void kxUiFade::SetDepth(float z) {
  if (plate) plate->position.z = z;
}

void kxUiFade::SetScale(float x, float y) {
  if (plate) plate->SetScale(x, y, 1.0f);
}

zokxVector2 kxUiFade::GetScale() const { return plate ? plate->scale : zokxVector2(0.0f, 0.0f); }

void kxUiFade::SetRenderLayer(int32_t id) {
  if (plate) plate->renderLayerId = id;
}

kxUiFade* kxCreateUiFade() {
  kxUiFade* fade = kxNew<kxUiFade>();
  if (fade) fade->Init();
  return fade;
}

void kxDestroyUiFade(kxUiFade* fade) { kxDelete(fade); }
