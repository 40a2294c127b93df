#include "system/ui/draw/kxuipagedtext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/kxgame.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "ui/kxuiobject.h"
#include "zokxfont2param.h"
#include "zokxfontglyph.h"
#include "zokxutf8.h"

bool kxUiFontAppCanBreakAfterPaged(const char* prev, const char* cur, const char* next, int32_t* keepChar);

namespace {

constexpr int32_t kGlyphRun = 1, kLineBreakRun = 2, kColourStartRun = 3, kColourEndRun = 4, kIconRun = 7;

// Cuts `text` at every "\n": each ends a line (an empty one too); the rest
// after the last one is a line when it is not empty.
void CutLines(const zokxString& text, zokxVector<zokxString>* out) {
  size_t from = 0;
  for (size_t at = text.find('\n'); at != zokxString::npos; at = text.find('\n', from)) {
    out->push_back(text.substr(from, at - from));
    from = at + 1;
  }
  if (from < text.size()) out->push_back(text.substr(from));
}

kxUiObjectList* DefaultList() { return kxGame::Get().owned.uiObjectList; }

}  // namespace

kxUiPagedText::kxUiPagedText() : lines(zokxStdAllocator<zokxString>(GetHeapId())) {}

kxUiPagedText::~kxUiPagedText() { Release(); }

void kxUiPagedText::Ctrl() {
  if (text != nullptr) text->Ctrl();
}

void kxUiPagedText::Draw() {
  if (text != nullptr) text->RequestDraw();
}

void kxUiPagedText::Create(int32_t ignored, int32_t layer, int32_t fullFont) {
  if (text != nullptr) return;
  PushHeap();
  text = fullFont != 0 ? kxUiFontApp::CreateAllText(ignored, layer) : kxUiFontApp::CreateText(ignored, layer, -1);
  if (text != nullptr) {
    text->SetColorBytes(0xFFFFFF00u, 0);
    text->SetAnchor(0);
    if (kxUiObjectList* list = DefaultList()) list->Add(text);
  }
  PopHeap();
}

void kxUiPagedText::Release() {
  PushHeap();
  lines.clear();
  if (text != nullptr) {
    kxUiObjectList* list = DefaultList();
    if (list != nullptr && list->Contains(text))
      list->Remove(text);
    else
      delete text;
    text = nullptr;
  }
  PopHeap();
}

void kxUiPagedText::Setup(kxUiObject* element, const char* nodeName, const char* kindName, int32_t followAlpha) {
  if (text != nullptr) text->Setup(element, nodeName, kindName, followAlpha);
}

bool kxUiPagedText::SetStyle(int32_t anchor, float glyphSize, int32_t outline, int32_t ruby, float lineSpacing) {
  if (text == nullptr) return false;
  text->SetColorBytes(0xFFFFFF00u, 0);
  text->SetOutline(outline);
  text->SetSize(glyphSize, glyphSize);
  text->SetRuby(ruby);
  text->SetAnchor(anchor);
  text->SetLineSpacing(lineSpacing);
  return true;
}

void kxUiPagedText::SetRubyOffset(float x, float y) {
  if (text != nullptr) text->SetRubyOffset(x, y);
}

void kxUiPagedText::SetRubySpacing(float s) {
  if (text != nullptr) text->SetRubySpacing(s, s);
}

bool kxUiPagedText::CanBreakAfter(const char* prev, const char* cur, const char* next, int32_t* keepChar) {
  return kxUiFontAppCanBreakAfterPaged(prev, cur, next, keepChar);
}

void kxUiPagedText::SetText(const char* source, int32_t firstLine) {
  if (source == nullptr) {
    pageText.clear();
    return;
  }
  if (pageText == source) return;
  PushHeap();
  Split(source);
  PopHeap();
  ShowPage(firstLine);
}

void kxUiPagedText::ShowPage(int32_t firstLine) {
  PushHeap();
  zokxString page;
  // The colour a line before the page left open opens the page.
  if (firstLine >= 1 && firstLine - 1 < static_cast<int32_t>(lines.size())) {
    const zokxString& before = lines[firstLine - 1];
    const size_t open = before.find("<color ");
    if (open != zokxString::npos && before.find("</color>") == zokxString::npos) {
      const size_t close = before.find('>', open);
      if (close != zokxString::npos) page.append(before, open, close - open + 1);
    }
  }
  for (int32_t i = std::max(firstLine, 0); i < firstLine + linesPerPage && i < static_cast<int32_t>(lines.size());
       ++i) {
    page.append(lines[i]);
    page.append("\n");
  }
  pageText = page;
  if (text != nullptr) text->SetText(pageText.c_str());
  PopHeap();
}

void kxUiPagedText::Split(const char* source) {
  lines.clear();
  kxUiIconText* object = text != nullptr ? text->GetTextObject() : nullptr;
  const zokxString all(source);
  if (object == nullptr) {
    CutLines(all, &lines);
    return;
  }
  // The width is in the units of the node the text follows; a node that is
  // scaled (a window growing open, or still closed at scale 0) scales the
  // glyphs too, so the lines are measured at the text's own size. The
  // text takes the node's scale again when it next follows it.
  text->ResetScale();
  object->SetString(source);
  zokxVector2 size;
  object->GetTextSize(&size);
  if (noWrap != 0 || !(size.x > width)) {
    CutLines(all, &lines);
    return;
  }

  char utf8[4096];
  const uint32_t length = zokxConvertToUtf8(utf8, sizeof utf8, source);
  const zokxVector<zokxFont2Param*>& runs = object->GetRuns();
  const size_t count = runs.size();
  zokxVector<uint32_t> offsets(count + 1, 0, zokxStdAllocator<uint32_t>(GetHeapId()));
  for (size_t i = 0; i < count; ++i)
    offsets[i + 1] = std::min<uint32_t>(length, offsets[i] + static_cast<uint32_t>(std::max(runs[i]->byteLength, 0)));
  auto bytesOf = [&](size_t i, char* out) {
    out[0] = '\0';
    if (i >= count) return;
    const uint32_t n = std::min<uint32_t>(offsets[i + 1] - offsets[i], 15);
    std::memcpy(out, utf8 + offsets[i], n);
    out[n] = '\0';
  };

  zokxString joined;
  uint32_t lineStart = 0;
  bool recorded = false, openAtBreak = false;
  uint32_t breakAt = 0, lineEnd = 0, valueAtBreak = 0;
  float widthAtBreak = 0.0f, lineWidth = 0.0f;
  bool colourOpen = false, openAtStart = false;
  uint32_t colourValue = 0, valueAtStart = 0;
  auto emit = [&](uint32_t end, uint32_t next, bool openAtEnd, uint32_t valueAtEnd) {
    zokxString line(utf8 + lineStart, end > lineStart ? end - lineStart : 0);
    if (!line.empty()) {
      if (openAtStart) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "<color 0x%08x>", valueAtStart);
        line.insert(0, tag);
      }
      if (openAtEnd) line.append("</color>");
    }
    joined.append(line);
    joined.append("\n");
    openAtStart = openAtEnd;
    valueAtStart = valueAtEnd;
    lineStart = next;
    recorded = false;
  };

  char prev[16] = "", cur[16] = "", next[16] = "";
  bytesOf(0, cur);
  for (size_t i = 0; i < count; ++i) {
    const zokxFont2Param* run = runs[i];
    // Each run moves the pen as far as the text element moves it when it
    // draws the line: the glyph's advance (its bearing too) at the
    // character size, an icon's width, and the letter spacing after each.
    float advance = 0.0f;
    if (run->kind == kGlyphRun && run->glyph != nullptr) advance = object->GetPenAdvance(run->glyph);
    if (run->kind == kIconRun) advance = object->GetCustomRunAdvance(run) + object->spacing.x;
    if (run->kind == kColourStartRun) {
      colourOpen = true;
      colourValue = static_cast<uint32_t>(run->value);
    }
    if (run->kind == kColourEndRun) colourOpen = false;
    // A line break stays in the text; the width starts again after it.
    if (run->kind == kLineBreakRun) lineWidth = 0.0f;
    lineWidth += advance;
    bytesOf(i + 1, next);
    int32_t keep = 1;
    const bool allowed = CanBreakAfter(prev, cur, next, &keep);
    if (allowed && keep == 0 && offsets[i] > lineStart) {
      recorded = true;
      breakAt = offsets[i + 1];
      lineEnd = offsets[i];
      widthAtBreak = lineWidth;
      openAtBreak = colourOpen;
      valueAtBreak = colourValue;
    }
    std::memcpy(prev, cur, sizeof prev);
    std::memcpy(cur, next, sizeof cur);
    if (lineWidth > width && offsets[i] > lineStart) {
      if (recorded) {
        emit(lineEnd, breakAt, openAtBreak, valueAtBreak);
        lineWidth -= widthAtBreak;
      } else {
        emit(offsets[i], offsets[i], colourOpen, colourValue);
        lineWidth = advance;
      }
    }
    if (allowed && keep == 1 && offsets[i + 1] > lineStart) {
      recorded = true;
      breakAt = lineEnd = offsets[i + 1];
      widthAtBreak = lineWidth;
      openAtBreak = colourOpen;
      valueAtBreak = colourValue;
    }
  }
  if (lineStart < length) emit(length, length, colourOpen, colourValue);
  CutLines(joined, &lines);
}
