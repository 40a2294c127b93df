#pragma once
// The render engine's root object: owns the window.

#include "app/rxwindow.h"

class rxApplication {
 public:
  // Becomes the process's application.
  rxApplication();
  virtual ~rxApplication();
  rxApplication(const rxApplication&) = delete;
  rxApplication& operator=(const rxApplication&) = delete;

  // Creates the window with the parameters (a zero width or height means
  // 1280 x 720, a zero view size the window size). On failure the window
  // object is released and the code returned.
  rxResult Create(const rxWindowParams& params);
  // Destroys and frees the window.
  void Release();
  rxWindow* GetWindow() const { return m_window; }

  static rxApplication* Get();

 private:
  rxWindow* m_window = nullptr;
};
