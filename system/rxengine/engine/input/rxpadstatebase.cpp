#include "input/rxpadstatebase.h"

#include <atomic>
#include <cmath>

#include "base/rxclock.h"

namespace {
std::atomic<std::uint32_t> g_repeatDelay{0};
std::atomic<std::uint32_t> g_repeatInterval{0};
}  // namespace

rxPadStateBase::rxPadStateBase() : lastRepeatUpdate(rxGetMilliseconds()) {
  for (std::uint8_t i = 0; i < 32; ++i) {
    logicalToDevice[i] = i;
    deviceToLogical[i] = i;
  }
}

rxPadStateBase::~rxPadStateBase() = default;

void rxPadStateBase::SetVibration(int, float) {}
void rxPadStateBase::StopVibration() {}
const char* rxPadStateBase::GetName() const { return nullptr; }
std::int32_t rxPadStateBase::GetKind() const { return 0; }
bool rxPadStateBase::GetProductIds(std::uint8_t*) const { return false; }

void rxPadStateBase::SetRepeat(std::uint32_t delay, std::uint32_t interval) {
  g_repeatDelay = delay;
  g_repeatInterval = interval;
}

std::uint32_t rxPadStateBase::GetRepeatDelay() { return g_repeatDelay; }
std::uint32_t rxPadStateBase::GetRepeatInterval() { return g_repeatInterval; }

void rxPadStateBase::Clear() {
  connected = 0;
  held = pressed = released = repeat = 0;
}

void rxPadStateBase::ApplyDeadZone() {
  for (float* axis : {&leftX, &leftY, &rightX, &rightY})
    if (std::fabs(*axis) < kRxPadDeadZone) *axis = 0;
}

void rxPadStateBase::AddDirectionBits(bool withTriggers) {
  if (withTriggers) {
    if (leftTrigger > kRxPadTriggerThreshold) held |= kRxPadLeftTrigger;
    if (rightTrigger > kRxPadTriggerThreshold) held |= kRxPadRightTrigger;
  }
  auto stick = [this](float x, float y, std::uint32_t up, std::uint32_t right, std::uint32_t down, std::uint32_t left) {
    if (std::fabs(x) > kRxPadDirectionThreshold) held |= x < 0 ? left : right;
    if (std::fabs(y) > kRxPadDirectionThreshold) held |= y < 0 ? down : up;
  };
  stick(leftX, leftY, kRxPadLeftStickUp, kRxPadLeftStickRight, kRxPadLeftStickDown, kRxPadLeftStickLeft);
  stick(rightX, rightY, kRxPadRightStickUp, kRxPadRightStickRight, kRxPadRightStickDown, kRxPadRightStickLeft);
}

void rxPadStateBase::UpdateRepeat() { UpdateRepeat(rxGetMilliseconds()); }

void rxPadStateBase::UpdateRepeat(std::uint32_t now) {
  const std::uint32_t elapsed = now - lastRepeatUpdate;
  lastRepeatUpdate = now;
  const std::uint32_t delay = g_repeatDelay;
  const std::uint32_t interval = g_repeatInterval;
  if (delay == 0 || interval == 0) return;
  for (int i = 0; i < 32; ++i) {
    const std::uint32_t bit = 1u << i;
    std::uint32_t& timer = repeatTimers[i];
    if (pressed & bit) {
      // A press fires at once, also one that is over within the frame.
      repeat |= bit;
      timer = (held & bit) ? delay : 0;
    } else if (!(held & bit) || (released & bit)) {
      timer = 0;
    } else if (elapsed < timer) {
      timer -= elapsed;
    } else {
      // One repeat however long the frame was, keeping the phase.
      repeat |= bit;
      timer = interval - ((elapsed - timer) % interval);
    }
  }
}
