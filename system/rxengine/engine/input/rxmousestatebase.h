#pragma once
// The button part of a mouse record and double-click detection.

#include <cstdint>

class rxMouseStateBase {
 public:
  virtual ~rxMouseStateBase();
  virtual void Update() = 0;

  // Marks the buttons pressed this frame within the double-click interval
  // of their previous press; a third click starts a new pair.
  void UpdateDoubleClick();

  // Process-wide double-click interval in milliseconds (500 until set).
  static void SetDoubleClickTime(std::uint32_t milliseconds);
  static std::uint32_t GetDoubleClickTime();

  // Button bits: 0x01 left, 0x02 right, 0x04 middle, 0x08 fourth, 0x10 fifth.
  std::uint8_t held = 0;
  std::uint8_t pressed = 0;        // this frame
  std::uint8_t released = 0;       // this frame
  std::uint8_t doubleClicked = 0;  // this frame
  std::uint32_t lastPressTime[8] = {};
};
