// The process's pad back end and the scripted back end.
#include <atomic>
#include <mutex>

#include "input/input.h"

namespace platform::input {

std::unique_ptr<PadBackend> CreateSdlPadBackend();  // input_sdl.cpp

namespace {
std::atomic<PadBackend*> g_installed{nullptr};
std::once_flag g_sdlOnce;
PadBackend* g_sdl = nullptr;
}  // namespace

PadBackend& GetSdlPadBackend() {
  // Lives until the process ends: SDL's joystick subsystem stays open with it.
  std::call_once(g_sdlOnce, [] { g_sdl = CreateSdlPadBackend().release(); });
  return *g_sdl;
}

PadBackend& GetPadBackend() {
  if (PadBackend* installed = g_installed.load()) return *installed;
  return GetSdlPadBackend();
}

void SetPadBackend(PadBackend* backend) { g_installed.store(backend); }
bool HasInstalledPadBackend() { return g_installed.load() != nullptr; }

// ---------------------------------------------------------------------------

bool ScriptedPadBackend::GetControllerState(int user, ControllerState* state) {
  if (user < 0 || user >= 4 || !controllers[user].connected) return false;
  if (state) *state = controllers[user].state;
  // Latched presses are handed over once, as the SDL back end does.
  controllers[user].state.pressed = 0;
  return true;
}

bool ScriptedPadBackend::SetControllerVibration(int user, uint16_t left, uint16_t right) {
  if (user < 0 || user >= 4) return false;
  controllers[user].vibrations.push_back({left, right});
  return controllers[user].connected;
}

bool ScriptedPadBackend::QueryControllerIds(std::vector<uint32_t>* ids) {
  if (failIdQuery) return false;
  for (const Controller& c : controllers)
    if (c.connected && ids) ids->push_back(c.id);
  return true;
}

void ScriptedPadBackend::EnumerateJoysticks(std::vector<JoystickInfo>* joysticks) {
  for (const auto& device : devices)
    if (device->attached) joysticks->push_back(device->info);
}

namespace {
class ScriptedJoystick final : public Joystick {
 public:
  ScriptedJoystick(ScriptedPadBackend* backend, std::string key) : m_backend(backend), m_key(std::move(key)) {}
  bool Acquire() override {
    ScriptedPadBackend::Device* d = m_backend->FindJoystick(m_key);
    return d && d->attached && !d->failAcquire;
  }
  void Unacquire() override {}
  bool Poll() override {
    ScriptedPadBackend::Device* d = m_backend->FindJoystick(m_key);
    return d && d->attached && !d->failRead;
  }
  bool GetState(JoystickState* state) override {
    ScriptedPadBackend::Device* d = m_backend->FindJoystick(m_key);
    if (!d || !d->attached || d->failRead) return false;
    *state = d->state;
    return true;
  }

 private:
  ScriptedPadBackend* m_backend;
  std::string m_key;
};
}  // namespace

std::unique_ptr<Joystick> ScriptedPadBackend::OpenJoystick(const JoystickInfo& info) {
  Device* d = FindJoystick(info.instanceKey);
  if (!d || !d->attached || d->failOpen) return nullptr;
  ++d->opens;
  return std::make_unique<ScriptedJoystick>(this, info.instanceKey);
}

ScriptedPadBackend::Device& ScriptedPadBackend::AddJoystick(const std::string& key, const std::string& name,
                                                            uint16_t vendor, uint16_t product) {
  auto device = std::make_unique<Device>();
  device->info.instanceKey = key;
  device->info.productName = name;
  device->info.vendor = vendor;
  device->info.product = product;
  device->info.productIds[0] = static_cast<uint8_t>(vendor);
  device->info.productIds[1] = static_cast<uint8_t>(vendor >> 8);
  device->info.productIds[2] = static_cast<uint8_t>(product);
  device->info.productIds[3] = static_cast<uint8_t>(product >> 8);
  devices.push_back(std::move(device));
  return *devices.back();
}

ScriptedPadBackend::Device* ScriptedPadBackend::FindJoystick(const std::string& key) {
  for (auto& device : devices)
    if (device->info.instanceKey == key) return device.get();
  return nullptr;
}

}  // namespace platform::input
