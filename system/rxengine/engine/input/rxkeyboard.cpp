#include "input/rxkeyboard.h"

#include <cstring>

#include "input/input.h"
#include "input/rxinputdevicelist.h"
#include "input/rxinputdevice.h"
#include "window/window.h"

namespace {

// The key table in both directions, built at start-up.
struct KeyMaps {
  std::unordered_map<std::uint32_t, std::uint32_t> usageByScanCode;
  std::unordered_map<std::uint32_t, std::uint32_t> scanCodeByUsage;
  KeyMaps() {
    for (std::size_t i = 0; i < platform::input::kKeyTableSize; ++i) {
      const platform::input::KeyRow& row = platform::input::kKeyTable[i];
      usageByScanCode[row.scanCode] = row.usage;
      scanCodeByUsage[row.usage] = row.scanCode;
    }
  }
};
const KeyMaps g_keyMaps;

// Characters on a Japanese layout: first usage, last usage, plain and shifted
// character of the first (advancing by one per usage when the step is set).
struct CharacterRange {
  std::uint8_t first, last, plain, shifted;
  bool stepPlain, stepShifted;
};
const CharacterRange kCharacterRanges[] = {
    {4, 29, 0x61, 0x41, true, true},   // a-z, A-Z
    {30, 38, 0x31, 0x21, true, true},  // 1-9, ! " # $ % & ' ( )
    {39, 39, 0x30, 0, false, false},      {44, 44, 0x20, 0x20, false, false},
    {45, 45, 0x2D, 0x3D, false, false},   {46, 46, 0x5E, 0x7E, false, false},
    {47, 47, 0x40, 0x60, false, false},   {48, 48, 0x5B, 0x7B, false, false},
    {49, 49, 0x5C, 0x7C, false, false},   {50, 50, 0x5D, 0x7D, false, false},
    {51, 51, 0x3B, 0x2B, false, false},   {52, 52, 0x3A, 0x2A, false, false},
    {54, 54, 0x2C, 0x3C, false, false},   {55, 55, 0x2E, 0x3E, false, false},
    {56, 56, 0x2F, 0x3F, false, false},   {84, 84, 0x2F, 0x2F, false, false},
    {85, 85, 0x2A, 0x2A, false, false},   {86, 86, 0x2D, 0x2D, false, false},
    {87, 87, 0x2B, 0x2B, false, false},   {89, 97, 0x31, 0, true, false},  // keypad 1-9
    {98, 98, 0x30, 0, false, false},      {99, 99, 0x2E, 0, false, false},
    {135, 135, 0x5C, 0x5F, false, false}, {137, 137, 0x5C, 0x7C, false, false},
};

// Modifier bits and their keys' usages.
const std::pair<std::uint32_t, std::uint32_t> kModifierKeys[] = {
    {kRxModLeftAlt, 226},   {kRxModRightAlt, 230},   {kRxModLeftCtrl, 224},    {kRxModRightCtrl, 228},
    {kRxModLeftShift, 225}, {kRxModRightShift, 229}, {kRxModLeftWindows, 227}, {kRxModRightWindows, 231},
};

void PackToFront(std::uint8_t (&list)[16]) {
  int to = 0;
  for (int from = 0; from < 16; ++from)
    if (list[from]) list[to++] = list[from];
  for (; to < 16; ++to) list[to] = 0;
}

bool Holds(const std::uint8_t (&list)[16], std::uint8_t usage) {
  for (std::uint8_t entry : list)
    if (entry == usage) return true;
  return false;
}

bool AddFirstEmpty(std::uint8_t (&list)[16], std::uint8_t usage) {
  for (std::uint8_t& entry : list)
    if (entry == 0) {
      entry = usage;
      return true;
    }
  return false;
}

}  // namespace

std::uint32_t rxKeyUsageFromScanCode(std::uint32_t scanCode) {
  auto it = g_keyMaps.usageByScanCode.find(scanCode);
  return it == g_keyMaps.usageByScanCode.end() || scanCode == 0 ? 0 : it->second;
}

std::uint32_t rxScanCodeFromKeyUsage(std::uint32_t usage) {
  auto it = g_keyMaps.scanCodeByUsage.find(usage);
  return it == g_keyMaps.scanCodeByUsage.end() ? 0 : it->second;
}

std::uint32_t rxVirtualKeyFromKeyUsage(std::uint32_t usage) {
  const std::uint32_t scanCode = rxScanCodeFromKeyUsage(usage);
  switch (scanCode) {
    // The numeric keypad, whatever the Num Lock state.
    case 0x47: return 0x67;
    case 0x48: return 0x68;
    case 0x49: return 0x69;
    case 0x4B: return 0x64;
    case 0x4C: return 0x65;
    case 0x4D: return 0x66;
    case 0x4F: return 0x61;
    case 0x50: return 0x62;
    case 0x51: return 0x63;
    case 0x52: return 0x60;
    case 0x53: return 0x6E;
    case 0xE01C: return 0x6C;
    case 0xE045: return 0x90;
    default: return platform::input::VirtualKeyFromScanCode(scanCode);
  }
}

void rxKeyboardState::Update() {
  const platform::window::Window* window = rxGetPlatformWindow();
  modifiers = 0;
  for (const auto& [bit, usage] : kModifierKeys)
    if (window && window->IsKeyDown(usage)) modifiers |= bit;

  std::memcpy(pressed, pendingPressed, sizeof pressed);
  std::memcpy(released, pendingReleased, sizeof released);
  std::memcpy(struck, pendingStruck, sizeof struck);
  std::memset(pendingPressed, 0, sizeof pendingPressed);
  std::memset(pendingReleased, 0, sizeof pendingReleased);
  std::memset(pendingStruck, 0, sizeof pendingStruck);

  PackToFront(held);

  std::memset(characters, 0, sizeof characters);
  const bool shifted = (modifiers & (kRxModLeftShift | kRxModRightShift)) != 0;
  for (int i = 0; i < 16 && held[i]; ++i) characters[i] = m_keyboard ? m_keyboard->CharacterOf(held[i], shifted) : 0;
}

rxKeyboard::rxKeyboard() = default;

rxKeyboard::~rxKeyboard() { Terminate(); }

bool rxKeyboard::Initialize() {
  m_characters.clear();
  for (const CharacterRange& range : kCharacterRanges)
    for (unsigned usage = range.first; usage <= range.last; ++usage) {
      const unsigned step = usage - range.first;
      const unsigned plain = range.plain + (range.stepPlain ? step : 0);
      const unsigned shifted = range.shifted + (range.stepShifted ? step : 0);
      m_characters[usage] = static_cast<std::uint16_t>(plain | shifted << 8);
    }
  delete m_state;
  m_state = new rxKeyboardState(this);
  return rxGetPlatformWindow() != nullptr;
}

void rxKeyboard::Update() {
  if (m_state) m_state->Update();
}

void rxKeyboard::Terminate() {
  delete m_state;
  m_state = nullptr;
  m_characters.clear();
}

rxKeyboardState* rxKeyboard::GetState(int index) { return index == 0 ? m_state : nullptr; }

std::uint8_t rxKeyboard::CharacterOf(std::uint32_t usage, bool shifted) const {
  auto it = m_characters.find(usage);
  if (it == m_characters.end()) return 0;
  return static_cast<std::uint8_t>(shifted ? it->second >> 8 : it->second & 0xFF);
}

void rxKeyboard::OnDeviceChange(std::uintptr_t kind, std::uintptr_t device) {
  const bool connected =
      rxTrackInputDevice(m_devices, kind, device, platform::window::InputDeviceKind::Keyboard, "RDP_KBD");
  if (m_state) m_state->connected = connected ? 1 : 0;
}

void rxKeyboard::OnKeyMessage(std::uint32_t message, std::uintptr_t, std::intptr_t lparam) {
  using namespace platform::window;
  const std::uint32_t usage = rxKeyUsageFromScanCode(KeyParam::ScanCode(lparam));
  if (usage == 0 || !m_state) return;
  const std::uint8_t key = static_cast<std::uint8_t>(usage);
  if (message == kMsgKeyDown || message == kMsgSysKeyDown) {
    AddFirstEmpty(m_state->pendingPressed, key);
    if (!KeyParam::Repeat(lparam) && !Holds(m_state->pendingStruck, key)) AddFirstEmpty(m_state->pendingStruck, key);
    if (!Holds(m_state->held, key))
      for (int i = 15; i >= 0; --i)
        if (m_state->held[i] == 0) {
          m_state->held[i] = key;
          break;
        }
  } else if (message == kMsgKeyUp || message == kMsgSysKeyUp) {
    AddFirstEmpty(m_state->pendingReleased, key);
    for (std::uint8_t& h : m_state->held)
      if (h == key) {
        h = 0;
        break;
      }
  }
}
