#pragma once
// The subtitle side of one speaking line: it owns the line's subtitle
// window, laid out at the bottom of the screen, and remembers the voice
// player slot of the line. Main thread only.

#include <cstdint>

class kxUiSubtitle;

class kxSpeakingLine {
 public:
  kxSpeakingLine() = default;
  // Clears the line.
  virtual ~kxSpeakingLine();
  kxSpeakingLine(const kxSpeakingLine&) = delete;
  kxSpeakingLine& operator=(const kxSpeakingLine&) = delete;

  // Shows `text` in a new subtitle window (for display values up to 2) for
  // `holdFrames` frames of the current frame rate; a negative hold keeps it
  // until it is cleared. The placement follows the line's preset: 0 lines
  // centred on x = 640 at (640, 640), 1 a left-aligned block centred at
  // (640, 678). The x and y arguments do not move the window.
  void Show(const char* text, int32_t display, int32_t slot, float holdFrames, float x, float y);
  // Releases and deletes the window; the slot becomes 0.
  void Clear();
  // True without a window or once the window's text was cleared.
  bool IsFinished() const;

  void SetPreset(uint32_t preset) { preset_ = preset; }
  uint32_t GetPreset() const { return preset_; }
  int32_t GetSlot() const { return slot_; }
  kxUiSubtitle* GetWindow() const { return window_; }

 private:
  kxUiSubtitle* window_ = nullptr;
  int32_t slot_ = 0;
  uint32_t preset_ = 0;
};
