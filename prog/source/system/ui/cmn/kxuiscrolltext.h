#pragma once
// A multi-line text in an area of fixed height that the player scrolls
// with two held pad buttons; lines fade in at the top edge and out at the
// bottom edge of the area. It follows a node of a layout element for its
// place and opacity. It has no frame tasks: its owner runs Ctrl and Draw.

#include <cstdint>

#include "math/zokxvector.h"
#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuiobject.h"
#include "ui/kxuitaskbase.h"

class kxUiFontApp;

class kxUiScrollText : public kxUiTaskBase {
 public:
  kxUiScrollText();
  ~kxUiScrollText() override;

  void Ctrl() override;
  void Draw() override;
  // A new text element (the common game font of the current language) in
  // place of the current one.
  virtual void CreateParts();
  // Deletes the text element and the lines.
  virtual void Release();

  // Follows `nodeName` of `element` for position and opacity.
  void AttachTo(kxUiObject* element, const char* nodeName);
  void SetMetrics(float newAreaHeight, float newLineHeight, float newLineGap, float newStep, float newFadeLength);
  // Splits the text at its line feeds and scrolls back to the top.
  void SetText(const char* source);

  // Forwarded to the text element (nothing without one).
  void SetColor(const float* rgba);
  void SetOutline(int32_t on);
  void SetWrapWidth(float w);
  void SetRuby(int32_t on);
  void SetScale(float s);
  int32_t GetRuby() const;

  kxUiFontApp* GetTextElement() const { return text; }

  float areaHeight = 0.0f;
  float lineHeight = 0.0f;
  float lineGap = 0.0f;
  float step = 0.0f;
  float fadeLength = 0.0f;
  uint32_t upMask = 0x1000000u;
  uint32_t downMask = 0x2000000u;
  int32_t enabled = 1;
  float offset = 0.0f;
  float maxOffset = 0.0f;
  float totalHeight = 0.0f;
  int32_t lineCount = 0;
  zokxVector<zokxString>* lines = nullptr;
  kxUiObject* anchorElement = nullptr;
  zokxString anchorNode;
  kxUiFontApp* text = nullptr;
  zokxVector3 position{0, 0, 0};
  float alpha = 1.0f;
  kxUiObjectList elements;

 private:
  void FollowNode();
  void DeleteLines();
};
