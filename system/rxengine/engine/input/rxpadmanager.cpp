#include "input/rxpadmanager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "input/input.h"

namespace pin = platform::input;

const std::int8_t kRxPadButtonMapRows[kRxPadMapRows][16] = {
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {0, 1, 2, 3, 5, 6, 4, 7, 8, 9, 25, 13, 14, 15, 10, 11},
    {0, 1, 2, 3, 5, 6, 4, 7, 8, 9, 25, 13, 14, 15, 10, 11},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 10, 11},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
};

namespace {

struct ModelRow {
  std::uint16_t vendor;
  std::uint16_t products[5];
  int row;
};
// Searched in order; the first match wins.
const ModelRow kModels[] = {
    {0x045E, {0x028E, 0x028F, 0x0291, 0x02A0, 0x02A1}, 1},
    {0x045E, {0x02DD}, 2},
    {0x044F, {0xB326}, 2},
    {0x045E, {0x02E0, 0x02E3, 0x02EA, 0x02FD, 0x02FF}, 2},
    {0x045E, {0x0719}, 1},
    {0x054C, {0x05C4, 0x09CC, 0x0BA0}, 3},
    {0x054C, {0x0CE6}, 4},
    {0x057E, {0x2009}, 5},
};

constexpr int kControllerMapRow = 2;

// Joystick buttons 0-13 as device bits.
constexpr std::uint8_t kJoystickButtonBits[14] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 24, 25};

// Hat 0 in hundredths of degrees clockwise from up; a centred hat is all ones.
std::uint32_t HatBits(std::uint32_t hat) {
  std::uint32_t bits = 0;
  if (hat <= 8999 || (hat >= 27001 && hat <= 35999)) bits |= 1u << 0;
  if (hat >= 1 && hat <= 17999) bits |= 1u << 1;
  if (hat >= 9001 && hat <= 26999) bits |= 1u << 2;
  if (hat >= 18001 && hat <= 35999) bits |= 1u << 3;
  return bits;
}

}  // namespace

int rxPadButtonMapRowOf(std::uint16_t vendor, std::uint16_t product) {
  for (const ModelRow& model : kModels) {
    if (model.vendor != vendor) continue;
    for (std::uint16_t p : model.products)
      if (p != 0 && p == product) return model.row;
  }
  return 0;
}

// ---------------------------------------------------------------------------

rxPadState::rxPadState(int slot) : userIndex(slot) {}

rxPadState::~rxPadState() { ReleaseJoystick(); }

void rxPadState::ReleaseJoystick() {
  if (joystick) joystick->Unacquire();
  joystick.reset();
}

void rxPadState::ApplyButtonMapRow(int row) {
  if (row < 0 || row >= kRxPadMapRows) return;
  buttonMapRow = row;
  for (int logical = 0; logical < 16; ++logical) {
    const int device = kRxPadButtonMapRows[row][logical];
    if (device < 0) continue;
    logicalToDevice[logical] = static_cast<std::uint8_t>(device);
    deviceToLogical[device] = static_cast<std::uint8_t>(logical);
  }
}

void rxPadState::SetVibration(int motor, float strength) {
  if (kind != kRxPadController || motor < 0 || motor > 1) return;
  strength = std::clamp(strength, 0.0f, 1.0f);
  vibrationSpeed[motor] = static_cast<std::uint16_t>(strength * 65535.0f);
  pin::GetPadBackend().SetControllerVibration(userIndex, vibrationSpeed[0], vibrationSpeed[1]);
}

void rxPadState::StopVibration() {
  if (kind != kRxPadController) return;
  vibrationSpeed[0] = vibrationSpeed[1] = 0;
  pin::GetPadBackend().SetControllerVibration(userIndex, 0, 0);
}

const char* rxPadState::GetName() const { return name.c_str(); }

std::int32_t rxPadState::GetKind() const { return kind; }

bool rxPadState::GetProductIds(std::uint8_t out[16]) const {
  std::memcpy(out, productIds, 16);
  return true;
}

void rxPadState::Update() {
  const std::uint32_t previous = held;
  Clear();
  auto logicalBits = [this](std::uint32_t deviceBits) {
    std::uint32_t bits = 0;
    for (int b = 0; b < 32; ++b)
      if (deviceBits & (1u << b)) bits |= 1u << deviceToLogical[b];
    return bits;
  };
  auto addDeviceBits = [&](std::uint32_t deviceBits) { held |= logicalBits(deviceBits); };
  // Buttons that went down between two reads, even when already up again.
  std::uint32_t latched = 0;
  if (kind == kRxPadController) {
    pin::ControllerState s;
    if (pin::GetPadBackend().GetControllerState(userIndex, &s)) {
      connected = 1;
      addDeviceBits(s.buttons);
      latched = logicalBits(s.pressed);
      leftX = (s.leftX * 2.0f + 1.0f) / 65535.0f;
      leftY = (s.leftY * 2.0f + 1.0f) / 65535.0f;
      rightX = (s.rightX * 2.0f + 1.0f) / 65535.0f;
      rightY = (s.rightY * 2.0f + 1.0f) / 65535.0f;
      leftTrigger = s.leftTrigger / 255.0f;
      rightTrigger = s.rightTrigger / 255.0f;
    }
  } else if (kind == kRxPadJoystick) {
    pin::JoystickState s;
    const bool readable = joystick && (joystick->Poll() || joystick->Acquire());
    if (readable && joystick->GetState(&s)) {
      connected = 1;
      std::uint32_t bits = HatBits(s.hat);
      for (int i = 0; i < 14; ++i)
        if (s.buttons[i] & 0x80) bits |= 1u << kJoystickButtonBits[i];
      addDeviceBits(bits);
      leftX = s.x / 10000.0f;
      leftY = -s.y / 10000.0f;
      rightX = s.z / 10000.0f;
      rightY = -s.rz / 10000.0f;
    }
  } else {
    return;
  }
  ApplyDeadZone();
  AddDirectionBits(kind == kRxPadController);
  // A press over within the frame is pressed and released in it.
  pressed = (held & ~previous) | latched;
  released = (previous & ~held) | (latched & ~held);
  std::uint32_t stateTime = 0;
  if (pin::GetPadBackend().GetStateTime(&stateTime))
    UpdateRepeat(stateTime);
  else
    UpdateRepeat();
}

// ---------------------------------------------------------------------------

rxPadManager::rxPadManager() = default;

rxPadManager::~rxPadManager() {
  for (rxPadState*& record : m_records) {
    delete record;
    record = nullptr;
  }
}

bool rxPadManager::Initialize() {
  for (int slot = 0; slot < 8; ++slot) {
    delete m_records[slot];
    m_records[slot] = new rxPadState(slot);
  }
  m_slotList.clear();
  for (int slot = 7; slot >= 4; --slot) m_slotList.push_back({std::string(), slot});
  m_backend = &pin::GetPadBackend();
  Enumerate();
  return true;
}

rxPadState* rxPadManager::GetState(int slot) { return slot >= 0 && slot < 8 ? m_records[slot] : nullptr; }

void rxPadManager::OnDeviceChange(std::uintptr_t, std::intptr_t) {
  if (!m_reenumerating) m_countdown = 2;
}

void rxPadManager::Update() {
  if (!m_backend) return;
  m_backend->Update();
  if (m_countdown > 0 && --m_countdown == 0 && !m_reenumerating) {
    m_reenumerating = true;
    for (rxPadState* record : m_records) {
      record->connected = 0;
      record->kind = kRxPadNone;
      record->ReleaseJoystick();
    }
    Enumerate();
    m_reenumerating = false;
  }
  if (m_idQueryFailed) Enumerate();
  for (rxPadState* record : m_records) record->Update();
}

void rxPadManager::Enumerate() {
  m_controllerIds.clear();
  std::vector<std::uint32_t> ids;
  m_idQueryFailed = !m_backend->QueryControllerIds(&ids);
  m_controllerIds.insert(ids.begin(), ids.end());

  m_filled = 0;
  for (int slot = 0; slot < 4; ++slot) {
    rxPadState* record = m_records[slot];
    char text[64];
    std::snprintf(text, sizeof text, "Controller %d", slot + 1);
    record->name = text;
    record->kind = kRxPadController;
    record->ApplyButtonMapRow(kControllerMapRow);
    record->userIndex = slot;
  }
  m_filled = 4;
  if (m_idQueryFailed) return;

  std::vector<pin::JoystickInfo> joysticks;
  m_backend->EnumerateJoysticks(&joysticks);
  for (const pin::JoystickInfo& info : joysticks) {
    if (m_filled >= 8) break;
    if (m_controllerIds.count(static_cast<std::uint32_t>(info.product) << 16 | info.vendor)) continue;
    // A known joystick keeps its slot; a new one takes the least recently used.
    auto it = std::find_if(m_slotList.begin(), m_slotList.end(),
                           [&](const auto& entry) { return entry.first == info.instanceKey; });
    if (it == m_slotList.end()) {
      it = std::prev(m_slotList.end());
      it->first = info.instanceKey;
    }
    m_slotList.splice(m_slotList.begin(), m_slotList, it);
    const int slot = m_slotList.front().second;
    rxPadState* record = m_records[slot];
    ++m_filled;

    record->ReleaseJoystick();
    record->joystick = m_backend->OpenJoystick(info);
    if (!record->joystick) continue;
    if (!record->joystick->Acquire()) {
      record->ReleaseJoystick();
      continue;
    }
    record->kind = kRxPadJoystick;
    std::copy(info.productIds.begin(), info.productIds.end(), record->productIds);
    record->ApplyButtonMapRow(rxPadButtonMapRowOf(info.vendor, info.product));
    // Identical models are told apart by a number: 1 plus the lower slots
    // already named after the same product.
    int number = 1;
    for (int lower = 0; lower < slot; ++lower) {
      const rxString& other = m_records[lower]->name;
      if (other.size() == info.productName.size() + 2 &&
          other.compare(0, info.productName.size(), info.productName) == 0)
        ++number;
    }
    record->name = rxFormatString("%s %d", info.productName.c_str(), number);
  }
}
