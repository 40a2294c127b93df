#include "input/rxmouse.h"

#include "input/rxinputdevicelist.h"
#include "input/rxinputdevice.h"
#include "window/window.h"

void rxMouseState::Update() {
  pressed = static_cast<std::uint8_t>(pendingPressed);
  released = static_cast<std::uint8_t>(pendingReleased);
  wheel = static_cast<std::int16_t>(wheelAccumulator / platform::window::kWheelDelta);
  UpdateDoubleClick();
  pendingPressed = 0;
  pendingReleased = 0;
}

rxMouse::~rxMouse() { delete m_state; }

bool rxMouse::Initialize() {
  delete m_state;
  m_state = new rxMouseState;
  return rxGetPlatformWindow() != nullptr;
}

void rxMouse::Update() {
  if (m_state) m_state->Update();
}

rxMouseState* rxMouse::GetState(int index) { return index == 0 ? m_state : nullptr; }

void rxMouse::OnDeviceChange(std::uintptr_t kind, std::uintptr_t device) {
  const bool connected =
      rxTrackInputDevice(m_devices, kind, device, platform::window::InputDeviceKind::Mouse, "RDP_MOU");
  if (m_state) m_state->connected = connected ? 1 : 0;
}

void rxMouse::OnRawInput(const platform::window::MousePacket* packet) {
  using namespace platform::window;
  if (!packet || !m_state) return;
  rxMouseState& s = *m_state;
  if (packet->hasPosition) {
    s.x = static_cast<std::int16_t>(packet->x);
    s.y = static_cast<std::int16_t>(packet->y);
  }
  auto down = [&s](std::uint8_t bit) {
    s.pendingPressed |= bit;
    s.held |= bit;
  };
  auto up = [&s](std::uint8_t bit) {
    s.pendingReleased |= bit;
    s.held &= static_cast<std::uint8_t>(~bit);
  };
  // The flags word is read as a whole: a report with several flags changes nothing.
  switch (packet->buttonFlags) {
    case kMouseLeftDown: down(0x01); break;
    case kMouseLeftUp: up(0x01); break;
    case kMouseRightDown: down(0x02); break;
    case kMouseRightUp: up(0x02); break;
    case kMouseMiddleDown: down(0x04); break;
    case kMouseMiddleUp: up(0x04); break;
    case kMouseButton4Down: down(0x08); break;
    case kMouseButton4Up: up(0x08); break;
    case kMouseButton5Down: down(0x10); break;
    case kMouseButton5Up: up(0x10); break;
    case kMouseWheel: s.wheelAccumulator += packet->wheelDelta; break;
    default: break;
  }
}
