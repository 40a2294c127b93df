#pragma once
// A long text shown a few lines at a time inside a box of fixed width: the
// text is wrapped into lines once, the lines are kept, and the lines of one
// page are shown through a game text element. Its owner calls Ctrl and Draw
// and chooses the first line shown (help windows page or scroll with it).

#include <cstdint>

#include "std/zokxstring.h"
#include "std/zokxvector.h"
#include "ui/kxuitaskbase.h"

class kxUiFontApp;
class kxUiObject;

class kxUiPagedText : public kxUiTaskBase {
 public:
  kxUiPagedText();
  ~kxUiPagedText() override;

  void Ctrl() override;
  void Draw() override;
  // Makes the text element once (the full game font when fullFont is set,
  // else the common one), white, anchor 0, in the game's default element
  // list.
  virtual void Create(int32_t ignored, int32_t layer, int32_t fullFont);
  virtual void CreateDefault(int32_t fullFont) { Create(1, 1, fullFont); }
  // Forgets the lines and removes the text element.
  virtual void Release();

  void Setup(kxUiObject* element, const char* nodeName, const char* kindName, int32_t followAlpha);
  // False without a text element.
  bool SetStyle(int32_t anchor, float glyphSize, int32_t outline, int32_t ruby, float lineSpacing);
  void SetRubyOffset(float x, float y);
  void SetRubySpacing(float s);
  // Splits the text into lines (a text equal to the page shown changes
  // nothing) and shows the page from `firstLine`; null empties the page.
  void SetText(const char* text, int32_t firstLine);
  // The lines firstLine .. firstLine + linesPerPage - 1 that exist, each
  // ended by "\n"; a colour left open by the line before the page opens the
  // page in that colour.
  void ShowPage(int32_t firstLine);

  // May a line end after `cur`? As the text element's rule, except that in
  // the space-separated languages only " " breaks and in Korean and Chinese
  // a "\n" is kept.
  static bool CanBreakAfter(const char* prev, const char* cur, const char* next, int32_t* keepChar);

  int32_t GetLineCount() const { return static_cast<int32_t>(lines.size()); }
  kxUiFontApp* GetTextElement() const { return text; }

  kxUiFontApp* text = nullptr;
  zokxString pageText;
  float width = 0.0f;
  int32_t linesPerPage = 0;
  int32_t noWrap = 0;
  zokxVector<zokxString> lines;

 private:
  void Split(const char* source);
};
