#include "input/rxmousestatebase.h"

#include <atomic>

#include "base/rxclock.h"

namespace {
std::atomic<std::uint32_t> g_doubleClickTime{500};
}

rxMouseStateBase::~rxMouseStateBase() = default;

void rxMouseStateBase::SetDoubleClickTime(std::uint32_t milliseconds) { g_doubleClickTime = milliseconds; }

std::uint32_t rxMouseStateBase::GetDoubleClickTime() { return g_doubleClickTime; }

void rxMouseStateBase::UpdateDoubleClick() {
  const std::uint32_t now = rxGetMilliseconds();
  const std::uint32_t interval = g_doubleClickTime;
  doubleClicked = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(pressed & (1u << i))) continue;
    if (now - lastPressTime[i] < interval) {
      doubleClicked |= static_cast<std::uint8_t>(1u << i);
      lastPressTime[i] = 0;
    } else {
      lastPressTime[i] = now;
    }
  }
}
