#include "input/rxinputsystembase.h"

#include "base/rxwindowparams.h"
#include "input/rxinputsystem.h"
#include "input/rxkeyboard.h"
#include "input/rxmouse.h"
#include "input/rxpadmanager.h"
#include "input/rxtextinput.h"

rxInputSystemBase::~rxInputSystemBase() { Shutdown(); }

void rxInputSystemBase::MakeCurrent(const rxEngineParams&) {}
void rxInputSystemBase::PreUpdate() {}
void rxInputSystemBase::ClearCurrent() {}

void rxInputSystemBase::Initialize(const rxEngineParams& params) {
  MakeCurrent(params);
  CreateDevices(params.input.deviceFlags);
  rxInputDevice* devices[4] = {m_pads, m_mouse, m_keyboard, m_textInput};
  for (rxInputDevice* device : devices)
    if (device) device->Initialize();
}

void rxInputSystemBase::Update(std::uint32_t deviceFlags) {
  PreUpdate();
  rxInputDevice* devices[4] = {m_pads, m_mouse, m_keyboard, m_textInput};
  for (int i = 0; i < 4; ++i)
    if (devices[i] && (deviceFlags & (1u << i))) devices[i]->Update();
}

void rxInputSystemBase::Shutdown() {
  delete m_textInput;
  m_textInput = nullptr;
  delete m_keyboard;
  m_keyboard = nullptr;
  delete m_mouse;
  m_mouse = nullptr;
  delete m_pads;
  m_pads = nullptr;
  ClearCurrent();
}

rxInputSystemHolder::rxInputSystemHolder(const rxEngineParams& params) : m_system(new rxInputSystem) {
  m_system->Initialize(params);
}

rxInputSystemHolder::~rxInputSystemHolder() {
  m_system->Shutdown();
  delete m_system;
}
