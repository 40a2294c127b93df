#pragma once
// The preview screen over the playing move: the title and back. It also
// speaks the move's line when the preview scene asks for it. Back closes it
// with the result 0.

#include <cstdint>
#include <string>

#include "system/ui/kxuicmnbase.h"

class kxUiCustomizePreview : public kxUiCmnBase {
 public:
  kxUiCustomizePreview();
  ~kxUiCustomizePreview() override;

  // Base reset.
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

 private:
  std::string line_;
  int32_t duration_ = -1;
  int32_t spoken_ = 0;
};
