// SDL2 back end of the pads: game controllers with SDL's standard mapping
// are served by user index 0-3; every joystick is listed for the joystick
// path, which skips the controllers by their ids.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "input/input.h"

namespace platform::input {

namespace {

int16_t Invert(int16_t v) { return static_cast<int16_t>(~v); }  // -32768 <-> 32767, y down -> up

uint32_t IdOf(uint16_t vendor, uint16_t product) { return static_cast<uint32_t>(product) << 16 | vendor; }

class SdlJoystick final : public Joystick {
 public:
  explicit SdlJoystick(SDL_Joystick* joystick) : m_joystick(joystick) {}
  ~SdlJoystick() override { SDL_JoystickClose(m_joystick); }
  bool Acquire() override { return SDL_JoystickGetAttached(m_joystick) == SDL_TRUE; }
  void Unacquire() override {}
  bool Poll() override { return SDL_JoystickGetAttached(m_joystick) == SDL_TRUE; }
  bool GetState(JoystickState* state) override {
    if (SDL_JoystickGetAttached(m_joystick) != SDL_TRUE) return false;
    *state = JoystickState{};
    if (SDL_JoystickNumHats(m_joystick) > 0) {
      switch (SDL_JoystickGetHat(m_joystick, 0)) {
        case SDL_HAT_UP: state->hat = 0; break;
        case SDL_HAT_RIGHTUP: state->hat = 4500; break;
        case SDL_HAT_RIGHT: state->hat = 9000; break;
        case SDL_HAT_RIGHTDOWN: state->hat = 13500; break;
        case SDL_HAT_DOWN: state->hat = 18000; break;
        case SDL_HAT_LEFTDOWN: state->hat = 22500; break;
        case SDL_HAT_LEFT: state->hat = 27000; break;
        case SDL_HAT_LEFTUP: state->hat = 31500; break;
        default: break;
      }
    }
    const int buttons = std::min(SDL_JoystickNumButtons(m_joystick), 128);
    for (int i = 0; i < buttons; ++i) state->buttons[i] = SDL_JoystickGetButton(m_joystick, i) ? 0x80 : 0;
    int32_t* axes[4] = {&state->x, &state->y, &state->z, &state->rz};
    const int count = std::min(SDL_JoystickNumAxes(m_joystick), 4);
    for (int i = 0; i < count; ++i) {
      const int32_t raw = SDL_JoystickGetAxis(m_joystick, i);
      *axes[i] = std::clamp(raw * 10000 / 32767, -10000, 10000);
    }
    return true;
  }

 private:
  SDL_Joystick* m_joystick;
};

// The standard buttons in the order of the kController* bits.
constexpr SDL_GameControllerButton kControllerButtons[14] = {SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                             SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                                             SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                             SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                             SDL_CONTROLLER_BUTTON_A,
                                                             SDL_CONTROLLER_BUTTON_B,
                                                             SDL_CONTROLLER_BUTTON_X,
                                                             SDL_CONTROLLER_BUTTON_Y,
                                                             SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                             SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                             SDL_CONTROLLER_BUTTON_BACK,
                                                             SDL_CONTROLLER_BUTTON_START,
                                                             SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                                             SDL_CONTROLLER_BUTTON_RIGHTSTICK};

uint16_t ControllerBit(uint8_t button) {
  for (int bit = 0; bit < 14; ++bit)
    if (kControllerButtons[bit] == button) return static_cast<uint16_t>(1u << bit);
  return 0;
}

class SdlPadBackend final : public PadBackend {
 public:
  SdlPadBackend() {
    m_ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // The state read once a frame misses a press that is over before the
    // read; the button events say every press.
    if (m_ok) SDL_AddEventWatch(&SdlPadBackend::WatchEvent, this);
  }
  ~SdlPadBackend() override {
    if (m_ok) SDL_DelEventWatch(&SdlPadBackend::WatchEvent, this);
    for (SDL_GameController*& c : m_users)
      if (c) SDL_GameControllerClose(c);
    if (m_ok) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  void Update() override {
    if (!m_ok) return;
    SDL_GameControllerUpdate();
    for (int user = 0; user < 4; ++user) {
      SDL_GameController*& c = m_users[user];
      if (c && !SDL_GameControllerGetAttached(c)) {
        SDL_GameControllerClose(c);
        c = nullptr;
        SetInstance(user, -1);
      }
    }
    // A new controller takes the lowest free user index and keeps it while attached.
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      if (!SDL_IsGameController(i)) continue;
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
      bool open = false;
      for (SDL_GameController* c : m_users)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) open = true;
      if (open) continue;
      for (int user = 0; user < 4; ++user) {
        SDL_GameController*& c = m_users[user];
        if (!c) {
          c = SDL_GameControllerOpen(i);
          if (c) SetInstance(user, SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
          break;
        }
      }
    }
  }

  bool GetControllerState(int user, ControllerState* state) override {
    if (user < 0 || user >= 4 || !m_users[user]) return false;
    SDL_GameController* c = m_users[user];
    if (!SDL_GameControllerGetAttached(c)) return false;
    ControllerState s;
    for (int bit = 0; bit < 14; ++bit)
      if (SDL_GameControllerGetButton(c, kControllerButtons[bit])) s.buttons |= static_cast<uint16_t>(1u << bit);
    {
      std::lock_guard<std::mutex> hold(m_latchLock);
      s.pressed = m_latched[user];
      m_latched[user] = 0;
    }
    s.leftX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    s.leftY = Invert(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    s.rightX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    s.rightY = Invert(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    auto trigger = [&](SDL_GameControllerAxis axis) {
      const int v = std::max<int>(0, SDL_GameControllerGetAxis(c, axis));
      return static_cast<uint8_t>(v * 255 / 32767);
    };
    s.leftTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    s.rightTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    *state = s;
    return true;
  }

  bool SetControllerVibration(int user, uint16_t left, uint16_t right) override {
    if (user < 0 || user >= 4 || !m_users[user]) return false;
    // Lasts until changed: the engine sends a new pair whenever it changes.
    return SDL_GameControllerRumble(m_users[user], left, right, SDL_HAPTIC_INFINITY) == 0;
  }

  bool QueryControllerIds(std::vector<uint32_t>* ids) override {
    if (!m_ok) return false;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      if (!SDL_IsGameController(i)) continue;
      const uint32_t id = IdOf(SDL_JoystickGetDeviceVendor(i), SDL_JoystickGetDeviceProduct(i));
      if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
    }
    return true;
  }

  void EnumerateJoysticks(std::vector<JoystickInfo>* joysticks) override {
    if (!m_ok) return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      JoystickInfo info;
      const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(i);
      const char* path = SDL_JoystickPathForIndex(i);
      if (path && *path) {
        info.instanceKey = path;
      } else {
        char text[64];
        SDL_JoystickGetGUIDString(guid, text, sizeof text);
        info.instanceKey = std::string(text) + "#" + std::to_string(SDL_JoystickGetDeviceInstanceID(i));
      }
      const char* name = SDL_JoystickNameForIndex(i);
      info.productName = name ? name : "";
      info.vendor = SDL_JoystickGetDeviceVendor(i);
      info.product = SDL_JoystickGetDeviceProduct(i);
      std::copy(guid.data, guid.data + 16, info.productIds.begin());
      joysticks->push_back(info);
    }
  }

  std::unique_ptr<Joystick> OpenJoystick(const JoystickInfo& info) override {
    if (!m_ok) return nullptr;
    std::vector<JoystickInfo> now;
    EnumerateJoysticks(&now);
    for (size_t i = 0; i < now.size(); ++i) {
      if (now[i].instanceKey != info.instanceKey) continue;
      SDL_Joystick* joystick = SDL_JoystickOpen(static_cast<int>(i));
      return joystick ? std::make_unique<SdlJoystick>(joystick) : nullptr;
    }
    return nullptr;
  }

 private:
  // Runs wherever SDL queues an event (the thread that pumps or pushes).
  static int SDLCALL WatchEvent(void* self, SDL_Event* e) {
    if (e->type == SDL_CONTROLLERBUTTONDOWN)
      static_cast<SdlPadBackend*>(self)->Latch(e->cbutton.which, e->cbutton.button);
    return 1;
  }
  void Latch(SDL_JoystickID which, uint8_t button) {
    const uint16_t bit = ControllerBit(button);
    std::lock_guard<std::mutex> hold(m_latchLock);
    for (int user = 0; user < 4; ++user)
      if (m_instances[user] == which) m_latched[user] |= bit;
  }
  void SetInstance(int user, SDL_JoystickID id) {
    std::lock_guard<std::mutex> hold(m_latchLock);
    m_instances[user] = id;
    m_latched[user] = 0;
  }

  bool m_ok = false;
  SDL_GameController* m_users[4] = {};
  // The joystick instance of each user index (-1 none) and the buttons
  // that went down there since the last read.
  std::mutex m_latchLock;
  SDL_JoystickID m_instances[4] = {-1, -1, -1, -1};
  uint16_t m_latched[4] = {};
};

}  // namespace

std::unique_ptr<PadBackend> CreateSdlPadBackend() { return std::make_unique<SdlPadBackend>(); }

namespace {

// UTF-8 to UTF-16; a malformed sequence ends the text.
std::u16string Utf16FromUtf8(const char* text) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (p != nullptr && *p != 0) {
    uint32_t c = *p;
    int more = 0;
    if (c >= 0xF0 && c < 0xF8) {
      c &= 0x07;
      more = 3;
    } else if (c >= 0xE0) {
      c &= 0x0F;
      more = 2;
    } else if (c >= 0xC0) {
      c &= 0x1F;
      more = 1;
    } else if (c >= 0x80) {
      break;
    }
    ++p;
    for (int i = 0; i < more; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return out;
      c = c << 6 | (*p & 0x3F);
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

}  // namespace

// The key code the current layout maps the key to, named by SDL. Before the
// video subsystem has set up the keyboard there is no layout: the key's
// position name (the US layout's) stands in.
std::u16string SdlKeyName(uint32_t scanCode) {
  const uint32_t usage = DeviceUsageFromScanCode(scanCode);
  if (usage == 0) return {};
  const auto code = static_cast<SDL_Scancode>(usage);
  const SDL_Keycode key = SDL_GetKeyFromScancode(code);
  const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : SDL_GetScancodeName(code);
  return Utf16FromUtf8(name);
}

}  // namespace platform::input
