#include "battle/player/kxcharacter_base/kxcolorflashtable.h"

#include "battle/duelmanager/kxdueltimermanager.h"
#include "zokxsystem.h"

namespace {

const kxColorFlash kInactive{};

bool InRange(int32_t index) { return index >= 0 && index < kxColorFlashTable::kEntryCount; }

// Thirtieths of a second per drawn frame: 1 at 30 frames per second, 0.5 at 60.
float FrameStep() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? static_cast<int32_t>(system->GetFrameRate()) : 0;
  return rate > 0 ? 30.0f / static_cast<float>(rate) : 1.0f;
}

// One fade-out step; true when the value reached 0.
bool FadeStep(kxColorFlash& e, float dt) {
  e.value -= dt * e.step;
  if (e.value < 0.0f) {
    e.value = 0.0f;
    return true;
  }
  return false;
}

}  // namespace

bool kxColorFlash::Tick(float dt, float speed) {
  if (timer > 0.0f) {
    timer -= dt * speed;
    if (!(timer > 0.0f)) {
      timer = 0.0f;
      return true;
    }
  }
  switch (kind) {
    case kFadeOut: return FadeStep(*this, dt);
    case kOscillate:
      value -= dt * step;
      if (value < min) {
        step = -step;
        value = min;
      } else if (value > max) {
        step = -step;
        value = max;
      }
      return false;
    case kRise:
      value += dt * step;
      if (value >= max) value = max;
      return false;
    case kFlashThenFade:
      if (timer > 59.0f) return false;
      if (timer > 55.0f) {
        value = max;
        return false;
      }
      return FadeStep(*this, dt);
    default: return false;
  }
}

void kxColorFlashTable::SetEntry(int32_t index, const kxColorFlash& entry) {
  if (!InRange(index)) return;
  entries_[index] = entry;
  if (entry.kind == kxColorFlash::kFlashThenFade) entries_[index].timer = kFlashTimer;
}

void kxColorFlashTable::StartFade(int32_t index, float frames) {
  if (!InRange(index)) return;
  kxColorFlash& e = entries_[index];
  // A fade over no time ends the entry now rather than dividing by zero.
  if (!(frames > 0.0f)) {
    e = kxColorFlash{};
    return;
  }
  e.kind = kxColorFlash::kFadeOut;
  e.step = e.value / frames;
}

void kxColorFlashTable::ClearEntry(int32_t index) {
  if (InRange(index)) entries_[index] = kxColorFlash{};
}

const kxColorFlash& kxColorFlashTable::GetEntry(int32_t index) const {
  return InRange(index) ? entries_[index] : kInactive;
}

bool kxColorFlashTable::IsActive(int32_t index) const { return GetEntry(index).value > 0.0f; }

void kxColorFlashTable::Update() { Update(FrameStep(), kxDuelSpeedRate); }

void kxColorFlashTable::Update(float dt, float speed) {
  for (kxColorFlash& e : entries_)
    if (e.Tick(dt, speed)) e = kxColorFlash{};
}

void kxColorFlashTable::GetBlendColor(float out[4]) const {
  float rgb[3] = {0.0f, 0.0f, 0.0f};
  for (int32_t i = 0; i < kEntryCount; ++i) {
    const kxColorFlash& e = entries_[i];
    if (!(e.value > 0.0f)) continue;
    for (int32_t c = 0; c < 3; ++c) rgb[c] += e.value * e.color[c];
    if (i > 0) break;
  }
  for (int32_t c = 0; c < 3; ++c) out[c] = rgb[c] > 1.0f ? 1.0f : rgb[c];
  out[3] = 1.0f;
}

float kxColorFlashTable::GetIntensity() const {
  for (const kxColorFlash& e : entries_)
    if (e.value > 0.0f) return e.value > 1.0f ? 1.0f : e.value;
  return 0.0f;
}
