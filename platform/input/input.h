// Input devices below the window's messages: the key table shared by the
// window (which sends scan codes) and the engine (which names keys by HID
// usage), and game controllers.
//
// Keyboard keys and mouse reports arrive as window messages (window/window.h).
// Game controllers come from a PadBackend: the SDL one, or a scripted one
// that tests fill. Pads come in two kinds, as the engine sees them:
//   - controllers with the standard layout (SDL's game controller API), at
//     most four, addressed by user index 0-3, with vibration;
//   - other joysticks, enumerated with an identity that survives re-plugging,
//     read as a hat, up to 128 buttons and four axes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::input {

// ---------------------------------------------------------------------------
// Keys. Every key the engine knows, as a HID usage (Keyboard/Keypad page)
// with its PC scan code (set 1; extended keys carry 0xE0 in the high byte)
// and its virtual-key code on a standard layout. Keys not in the table
// (Caps Lock, Print Screen, Pause, …) produce nothing.
struct KeyRow {
  uint8_t usage;
  uint16_t scanCode;
  uint8_t virtualKey;
};
extern const KeyRow kKeyTable[];
extern const size_t kKeyTableSize;

// Scan code of a usage, 0 when the usage is not in the table.
uint16_t ScanCodeFromUsage(uint32_t usage);
// Usage of a scan code, 0 when the scan code is not in the table.
uint32_t UsageFromScanCode(uint32_t scanCode);
// Virtual-key code of a scan code from the table (left and right modifier
// keys distinguished), 0 when unknown.
uint32_t VirtualKeyFromScanCode(uint32_t scanCode);

// A keyboard reports the key left of Enter (backslash on a US board, "#" on
// an ISO board, "]" on a Japanese one) as usage 49 or 50 and the Japanese
// "ro" key as usage 135, while the key table above numbers them by their
// scan codes 0x2B (50) and 0x73 (49). These two convert between the usage a
// keyboard reports and the scan code of the key; every other key is the
// table's.
uint16_t ScanCodeFromDeviceUsage(uint32_t deviceUsage);
// The usage a keyboard reports for the key of a scan code (the US board's
// for the key left of Enter), 0 when the scan code is not in the table.
uint32_t DeviceUsageFromScanCode(uint32_t scanCode);

// The name the current keyboard layout gives the key of a scan code, as
// UTF-16 text ("A", "ß", "^"); empty for a key without a name. The SDL back
// end names the key code the layout maps the key to.
std::u16string KeyNameFromScanCode(uint32_t scanCode);

class KeyNameSource {
 public:
  virtual ~KeyNameSource() = default;
  virtual std::u16string Name(uint32_t scanCode) = 0;
};
// Installs a source (not owned) for the whole process; null restores SDL's.
void SetKeyNameSource(KeyNameSource* source);

// A source whose names the test scripts; a scan code not listed has none.
class ScriptedKeyNames final : public KeyNameSource {
 public:
  std::u16string Name(uint32_t scanCode) override;
  std::map<uint32_t, std::u16string> names;
};

// ---------------------------------------------------------------------------
// Pads.

// Device bits of a standard-layout controller.
enum : uint16_t {
  kControllerUp = 1u << 0,
  kControllerRight = 1u << 1,
  kControllerDown = 1u << 2,
  kControllerLeft = 1u << 3,
  kControllerA = 1u << 4,
  kControllerB = 1u << 5,
  kControllerX = 1u << 6,
  kControllerY = 1u << 7,
  kControllerLeftShoulder = 1u << 8,
  kControllerRightShoulder = 1u << 9,
  kControllerBack = 1u << 10,
  kControllerStart = 1u << 11,
  kControllerLeftThumb = 1u << 12,
  kControllerRightThumb = 1u << 13,
};

struct ControllerState {
  uint16_t buttons = 0;  // kController* bits
  // Buttons that went down since the previous read of this user index, also
  // when they are up again by now: a press shorter than a frame is kept.
  uint16_t pressed = 0;
  int16_t leftX = 0, leftY = 0, rightX = 0, rightY = 0;  // -32768..32767, positive y up
  uint8_t leftTrigger = 0, rightTrigger = 0;             // 0..255
};

constexpr uint32_t kHatCentred = 0xFFFFFFFFu;
struct JoystickState {
  uint32_t hat = kHatCentred;           // hundredths of degrees clockwise from up
  std::array<uint8_t, 128> buttons{};   // 0x80 when down
  int32_t x = 0, y = 0, z = 0, rz = 0;  // -10000..10000, positive y down
};

struct JoystickInfo {
  std::string instanceKey;  // the same device plugged in again gives the same key
  std::string productName;  // UTF-8
  uint16_t vendor = 0, product = 0;
  std::array<uint8_t, 16> productIds{};
};

class Joystick {
 public:
  virtual ~Joystick() = default;
  // Takes the device for reading; false when it is gone.
  virtual bool Acquire() = 0;
  virtual void Unacquire() = 0;
  // Refreshes the state; false when the device cannot be read.
  virtual bool Poll() = 0;
  virtual bool GetState(JoystickState* state) = 0;
};

class PadBackend {
 public:
  virtual ~PadBackend() = default;
  // Once per frame before the reads: notices controllers that came or went.
  virtual void Update() = 0;
  // State of the controller at this user index (0-3); false when none.
  // Each read hands over (and clears) the presses latched since the last.
  virtual bool GetControllerState(int user, ControllerState* state) = 0;
  // Motor speeds 0..65535 (left low frequency, right high frequency).
  virtual bool SetControllerVibration(int user, uint16_t left, uint16_t right) = 0;
  // Ids (product << 16 | vendor) of every device served as a controller, so
  // that EnumerateJoysticks' list can skip them; false when the query fails.
  virtual bool QueryControllerIds(std::vector<uint32_t>* ids) = 0;
  // Every attached joystick, controllers included.
  virtual void EnumerateJoysticks(std::vector<JoystickInfo>* joysticks) = 0;
  // Opens a joystick from the last enumeration; null on failure.
  virtual std::unique_ptr<Joystick> OpenJoystick(const JoystickInfo& info) = 0;
  // The time of the states the reads deliver, in milliseconds, for a back
  // end that keeps its own (a scripted run counts it in frames, so that a
  // held button repeats on the same frames however long each frame took);
  // false: the states are the clock's.
  virtual bool GetStateTime(uint32_t* milliseconds) {
    (void)milliseconds;
    return false;
  }
};

// The process's pad back end: the one installed with SetPadBackend, else the
// SDL back end (created on first use).
PadBackend& GetPadBackend();
// Installs a back end (not owned) for the whole process; null restores SDL.
void SetPadBackend(PadBackend* backend);
// Whether a back end is installed (GetPadBackend then returns it).
bool HasInstalledPadBackend();
// The SDL back end (created on first use, lives until the process ends).
PadBackend& GetSdlPadBackend();

// A back end whose devices the test scripts.
class ScriptedPadBackend final : public PadBackend {
 public:
  struct Controller {
    bool connected = false;
    ControllerState state;
    uint32_t id = 0;                                        // product << 16 | vendor
    std::vector<std::pair<uint16_t, uint16_t>> vibrations;  // every speed pair sent
  };
  struct Device {
    JoystickInfo info;
    JoystickState state;
    bool attached = true;
    bool failOpen = false, failAcquire = false, failRead = false;
    int opens = 0;
  };

  void Update() override { ++updates; }
  bool GetControllerState(int user, ControllerState* state) override;
  bool SetControllerVibration(int user, uint16_t left, uint16_t right) override;
  bool QueryControllerIds(std::vector<uint32_t>* ids) override;
  void EnumerateJoysticks(std::vector<JoystickInfo>* joysticks) override;
  std::unique_ptr<Joystick> OpenJoystick(const JoystickInfo& info) override;

  // Adds a joystick and returns it (pointer stays valid).
  Device& AddJoystick(const std::string& key, const std::string& name, uint16_t vendor, uint16_t product);
  Device* FindJoystick(const std::string& key);

  std::array<Controller, 4> controllers;
  std::vector<std::unique_ptr<Device>> devices;
  bool failIdQuery = false;
  int updates = 0;
};

}  // namespace platform::input
