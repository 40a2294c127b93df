#pragma once
// The input system: owns up to four devices (pads, mouse, keyboard, text
// input), initialises, updates and destroys them in a fixed order.

#include <cstdint>

struct rxEngineParams;
class rxPadManager;
class rxMouse;
class rxKeyboard;
class rxTextInput;

class rxInputSystemBase {
 public:
  virtual ~rxInputSystemBase();
  virtual void EnableTextInput() = 0;
  virtual void DisableTextInput() = 0;
  virtual void CreateDevices(std::uint32_t deviceFlags) = 0;
  virtual void MakeCurrent(const rxEngineParams& params);
  // Runs at the start of every Update, before the devices.
  virtual void PreUpdate();
  virtual void ClearCurrent();

  // MakeCurrent, CreateDevices (the parameters' device flags), then each
  // present device's Initialize: pads, mouse, keyboard, text input.
  void Initialize(const rxEngineParams& params);
  // PreUpdate, then Update of each present device whose flag bit is set:
  // pads (1), mouse (2), keyboard (4), text input (8).
  void Update(std::uint32_t deviceFlags);
  // Destroys the devices (text input, keyboard, mouse, pads), then ClearCurrent.
  void Shutdown();

  rxPadManager* GetPads() const { return m_pads; }
  rxMouse* GetMouse() const { return m_mouse; }
  rxKeyboard* GetKeyboard() const { return m_keyboard; }
  rxTextInput* GetTextInput() const { return m_textInput; }

 protected:
  rxPadManager* m_pads = nullptr;
  rxMouse* m_mouse = nullptr;
  rxKeyboard* m_keyboard = nullptr;
  rxTextInput* m_textInput = nullptr;
};

class rxInputSystem;

// Owns the process's input system (created by the engine start-up).
class rxInputSystemHolder {
 public:
  // Creates the input system and initialises it.
  explicit rxInputSystemHolder(const rxEngineParams& params);
  // Shuts the input system down and deletes it.
  ~rxInputSystemHolder();
  rxInputSystemHolder(const rxInputSystemHolder&) = delete;
  rxInputSystemHolder& operator=(const rxInputSystemHolder&) = delete;

  rxInputSystem* Get() const { return m_system; }

 private:
  rxInputSystem* m_system;
};
