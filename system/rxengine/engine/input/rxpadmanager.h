#pragma once
// Eight pad slots: 0-3 the standard-layout controllers by user index, 4-7
// other joysticks, which keep their slot across re-enumerations; each slot
// read once per frame into the logical 32-bit button layout.

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "input/rxinputdevice.h"
#include "input/rxpadstatebase.h"
#include "text/rxstring.h"

namespace platform::input {
class Joystick;
class PadBackend;
}  // namespace platform::input

enum rxPadKind : std::int32_t {
  kRxPadNone = 0,
  kRxPadController = 1,  // standard layout, user index, vibration
  kRxPadJoystick = 2,    // hat, buttons and axes of a joystick
};

// Which device bit feeds each of the logical bits 0-15, per row; row 0 lists
// nothing.
constexpr int kRxPadMapRows = 7;
extern const std::int8_t kRxPadButtonMapRows[kRxPadMapRows][16];
// Row of a joystick model by vendor and product id (0 when unknown).
int rxPadButtonMapRowOf(std::uint16_t vendor, std::uint16_t product);

class rxPadState : public rxPadStateBase {
 public:
  explicit rxPadState(int slot);
  ~rxPadState() override;
  void SetVibration(int motor, float strength) override;
  void StopVibration() override;
  const char* GetName() const override;
  std::int32_t GetKind() const override;
  bool GetProductIds(std::uint8_t out[16]) const override;
  void Update() override;

  // Replaces the map entries the row lists.
  void ApplyButtonMapRow(int row);
  // Drops the joystick (unacquired first).
  void ReleaseJoystick();

  std::int32_t userIndex;
  std::int32_t kind = kRxPadNone;
  std::uint16_t vibrationSpeed[2] = {0, 0};
  std::unique_ptr<platform::input::Joystick> joystick;
  rxString name;
  std::uint8_t productIds[16] = {};
  std::int32_t buttonMapRow = 0;
};

class rxPadManager : public rxInputDevice {
 public:
  rxPadManager();
  ~rxPadManager() override;
  // Creates the eight records and enumerates.
  bool Initialize() override;
  // Re-enumerates on the second update after a device change, retries a
  // failed controller-id query, then reads every record.
  void Update() override;
  virtual rxPadState* GetState(int slot);

  // A controller arrived or left: re-enumerate two updates later.
  void OnDeviceChange(std::uintptr_t wparam, std::intptr_t lparam);

 private:
  void Enumerate();

  rxPadState* m_records[8] = {};
  bool m_idQueryFailed = false;
  std::int32_t m_countdown = 0;
  bool m_reenumerating = false;
  std::int32_t m_filled = 0;
  // Joystick identity -> slot, most recently used first.
  std::list<std::pair<std::string, int>> m_slotList;
  std::set<std::uint32_t> m_controllerIds;
  platform::input::PadBackend* m_backend = nullptr;
};
