#pragma once
// A scrolling text that can stand centred on the point it follows: with
// centring on, after each step its area's left end moves left by half the
// area's width. The title plates and the friend card list's entries use it
// for the title.

#include <cstdint>

#include "system/ui/cmn/kxuiscrollfontapp.h"

class kxUiScrollFontEx : public kxUiScrollFontApp {
 public:
  kxUiScrollFontEx() = default;
  kxUiScrollFontEx(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                   int32_t drawPriority, uint32_t drawMask)
      : kxUiScrollFontApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

  void Ctrl() override;

  // The cards' title texts: the text element in the one-line style, empty,
  // following `node` of `parent` without area nodes (centred on it with
  // `centre`), `width` wide, shown, in front (z -300), without its frame and
  // standing still.
  void SetupTitle(kxUiObject* parent, const char* node, float width, int32_t centre);

  int32_t centring = 1;
  int32_t reserved = 0;
};
