#pragma once
// The preview screen over the playing move: a frame band with the title on
// its "dmy_title" node and a text plate behind, and back. It also speaks
// the move's line when the preview scene asks for it. Back closes it with
// the result 0 once the frame has played out backward.

#include <cstdint>
#include <string>

#include "system/ui/kxuicmnbase.h"

class kxUiCustomizePreview : public kxUiCmnBase {
 public:
  // The parts, in the order they are made (the frame first: the title
  // follows its node).
  enum Part : int32_t { kFramePart = 0, kTitlePart = 1, kTextPart = 2, kPartTotal = 3 };
  static constexpr float kTextDepth = 1000.0f;
  // The title's tint while input is enabled: (100, 100, 100) per cent, the
  // title's own colours.
  static constexpr float kTitleTint = 1.0f;

  kxUiCustomizePreview();
  ~kxUiCustomizePreview() override;

  // Base reset, the parts: the title shown on its node, the frame shown,
  // the text plate at its depth.
  void Open();
  void SetLine(const char* textId, int32_t duration);
  // The line through the speaking-line manager: subtitle and voice on
  // slot 1, held for the duration.
  void SpeakLine();
  const std::string& GetLine() const { return line_; }
  int32_t GetLineDuration() const { return duration_; }
  int32_t GetSpokenCount() const { return spoken_; }

 protected:
  void OnOpen() override;
  // Closed once the frame's backward play has ended.
  void OnClosed() override;

 private:
  std::string line_;
  int32_t duration_ = -1;
  int32_t spoken_ = 0;
};
