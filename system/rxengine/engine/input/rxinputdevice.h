#pragma once
// What every input device offers the input system.

class rxInputDevice {
 public:
  virtual ~rxInputDevice() = default;
  virtual bool Initialize() = 0;
  virtual void Update() = 0;
};
