#pragma once
// The orthographic display camera of the user-interface screen: it maps the
// 1280 x 720 user-interface space (y pointing down) onto the window.

#include <cstdint>

#include "kxcmncameraoperator.h"

class kxCameraOperatorDisp : public kxCmnCameraOperator {
  KX_DECLARE_TYPEINFO()

 public:
  static constexpr float kUiWidth = 1280.0f;
  static constexpr float kUiHeight = 720.0f;

  // Orthographic, laid out for the engine system's screen size.
  kxCameraOperatorDisp();
  ~kxCameraOperatorDisp() override;

  // Looks at the middle of a width x height screen from 320 in front, up
  // (0, -1, 0); then the per-frame computation. The draw environment calls
  // it again when the window is resized.
  void Layout(uint16_t width, uint16_t height);
  // The view from eye, target and up, its x and y inputs scaled by screen
  // width / 1280 and screen height / 720 (the engine system's current
  // screen size; the last layout's without a system): a point of the UI
  // space lands where it belongs on the screen.
  void UpdateCamera() override;
  void OnChangeEnd() override {}
  void OnLeave() override {}

 private:
  uint16_t width_ = 1280;
  uint16_t height_ = 720;
};
