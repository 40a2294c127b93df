#include "system/ui/cmn/kxuiscrollfontapp.h"

#include <algorithm>
#include <cmath>

#include "cmn/kxgame.h"
#include "model/zokxtransformnode.h"
#include "render/zokxchunkfont.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuiicontext.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiclump.h"
#include "zokxfont2param.h"
#include "zokxsystem.h"

const kxUiScrollFontApp::Preset kxUiScrollFontApp::kPresets[kPresetCount] = {
    {{130.0f, 105.0f, -110.0f}, 700.0f, 1, 10, 1300, kSpeed, 40.0f, 1},
    {{140.0f, 580.0f, -110.0f}, 1000.0f, 1, 25, 3500, kSpeed, 32.0f, 1},
    {{140.0f, 575.0f, -110.0f}, 335.0f, 1, 25, 3500, kSpeed, 32.0f, 0},
};

namespace {

// The prints stand half a unit in front of the area's depth.
constexpr float kTextDepth = 0.5f;

int32_t FrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
}

// Calls fn(index, width) for the glyphs first .. first + n - 1 of the text
// object, each width without the letter spacing, measured as the text
// object measures them; one pass over the runs.
template <class Fn>
void ForEachGlyph(const zokxText& object, int32_t first, int32_t n, Fn fn) {
  const float sx = object.ScaleX();
  int32_t j = 0;
  for (const zokxFont2Param* run : object.GetRuns()) {
    if (j >= first + n) return;
    if (run == nullptr || (run->kind != 1 && run->kind != 7)) continue;
    for (int k = 0; k < 256 && run->advances[k] != 0; ++k, ++j)
      if (j >= first && j < first + n) fn(j, run->kind == 1 ? run->advances[k] * sx : float(run->advances[k]));
  }
}

kxUiObjectList* DefaultList() { return kxGame::Get().owned.uiObjectList; }

// Deletes an element through the game's default element list, which deletes
// one it does not hold as well.
void DeleteElement(kxUiObject* element) {
  if (element == nullptr) return;
  if (kxUiObjectList* list = DefaultList())
    list->Remove(element);
  else
    delete element;
}

}  // namespace

kxUiScrollFontApp::kxUiScrollFontApp()
    : transition(this),
      firstFades(zokxStdAllocator<kxUiFontAppGlyphAlpha>(GetHeapId())),
      repeatFades(zokxStdAllocator<kxUiFontAppGlyphAlpha>(GetHeapId())) {
  transition.SetSteps(static_cast<uint8_t>(5 * FrameRate() / 30));
}

kxUiScrollFontApp::kxUiScrollFontApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      transition(this),
      firstFades(zokxStdAllocator<kxUiFontAppGlyphAlpha>(GetHeapId())),
      repeatFades(zokxStdAllocator<kxUiFontAppGlyphAlpha>(GetHeapId())) {
  transition.SetSteps(static_cast<uint8_t>(5 * FrameRate() / 30));
}

kxUiScrollFontApp::~kxUiScrollFontApp() { Release(); }

void kxUiScrollFontApp::ApplyAlpha(float value) {
  if (text != nullptr) text->SetAlpha(value);
  if (frame != nullptr) frame->SetAlpha(value);
}

void kxUiScrollFontApp::Create(int32_t preset, int32_t ignored, int32_t layer) {
  if (text == nullptr) {
    PushHeap();
    text = kxUiFontApp::CreateText(ignored, layer, -1);
    PopHeap();
    if (text != nullptr) {
      text->SetColorBytes(0xFFFFFF00u, 0);
      text->SetAnchor(0);
    }
  }
  ApplyPreset(preset);
  transition.SetMaximum(0.9f);
}

void kxUiScrollFontApp::ApplyPreset(int32_t preset) {
  if (preset < 0 || preset >= kPresetCount) return;
  const Preset& p = kPresets[preset];
  loop = p.loop;
  gap = p.gap;
  speed = p.speed;
  areaWidth = p.areaWidth;
  delay = p.delay;
  fadeWidth = p.fadeWidth;
  if (p.frame != 0) CreateFrame();
  if (preset == 1 && text != nullptr && kxResolveLanguage(-1) != 0) text->SetRuby(1);
  SetPosition(p.position.x, p.position.y, p.position.z);
}

void kxUiScrollFontApp::CreateFrame() {
  if (frame != nullptr) return;
  kxUiObjectList* list = DefaultList();
  if (list == nullptr) return;
  frame = list->CreateClump(kFrameFile, kFramePart, 5);
  SetPosition(position.x, position.y, position.z);
}

void kxUiScrollFontApp::SetFrameVisible(int32_t on) {
  if (frame != nullptr)
    frame->visible = on;
  else if (on != 0)
    CreateFrame();
}

void kxUiScrollFontApp::Setup(kxUiObject* element, const char* nodeName, const char* startNodeName,
                              const char* endNodeName, int32_t centre, int32_t alphaFromNode) {
  followElement = element;
  followNode.assign(nodeName != nullptr ? nodeName : "");
  centreOnNode = centre;
  followAlpha = alphaFromNode;
  Follow();
  if (element == nullptr || startNodeName == nullptr || endNodeName == nullptr) return;
  const zokxTransformNode* start = element->FindNode(zokxChunkKey::Make(startNodeName));
  const zokxTransformNode* end = element->FindNode(zokxChunkKey::Make(endNodeName));
  if (start == nullptr || end == nullptr) return;
  areaWidth = std::fabs(start->GetWorldMatrix().GetTranslation().x - end->GetWorldMatrix().GetTranslation().x);
}

void kxUiScrollFontApp::SetPosition(float x, float y, float z) {
  position = zokxVector3(x, y, z);
  if (frame != nullptr) frame->SetPosition(640.0f, y + 20.0f, z);
}

void kxUiScrollFontApp::SetGlyphSize(float w, float h) {
  const kxUiIconText* object = text != nullptr ? text->GetTextObject() : nullptr;
  const zokxChunkFont* font = text != nullptr ? text->GetFont() : nullptr;
  if (object == nullptr || font == nullptr || !(font->sizeA > 0) || !(font->sizeB > 0) || !(object->sizeScale > 0))
    return;
  // The font's cell: its wide advance across, its height down.
  text->SetScale(w / (object->sizeScale * font->sizeA), h / (object->sizeScale * font->sizeB), 1.0f);
}

void kxUiScrollFontApp::SetScrollEnable(int32_t on) {
  scrollEnabled = on;
  if (on == 0 && startOffset == 0.0f) offset = 0.0f;
}

void kxUiScrollFontApp::SetScrollSpeed(int32_t stop, int32_t restart) {
  speed = stop != 0 ? 0.0f : kSpeed;
  if (restart != 0) ResetScroll();
}

void kxUiScrollFontApp::ResetScroll() {
  if (text == nullptr) return;
  if (startOffset != 0.0f) {
    offset = startOffset;
  } else {
    offset = 0.0f;
    if (scrollEnabled != 0) offset = textWidth > areaWidth ? fadeWidth + 20.0f : (areaWidth - textWidth) / 2;
  }
  firstGlyph = 0;
  elapsed = 0;
}

float kxUiScrollFontApp::GetScrollRatio() const {
  if (text == nullptr || textWidth <= areaWidth) return 1.0f;
  return std::min(1.0f, WidthOf(glyphCount - firstGlyph, firstGlyph) / (textWidth - areaWidth));
}

void kxUiScrollFontApp::Clear() {
  textChanged = 1;
  glyphCount = 0;
  textWidth = 0.0f;
  offset = 0.0f;
  firstGlyph = 0;
  elapsed = 0;
  string.clear();
}

void kxUiScrollFontApp::SetText(const char* newText) {
  if (newText == nullptr) newText = "";
  if (string == newText) return;
  PushHeap();
  string.assign(newText);
  textChanged = 1;
  glyphCount = 0;
  textWidth = 0.0f;
  // Only the text object holds the text: the element's retained text stays
  // empty so that its queued prints draw.
  if (kxUiIconText* object = text != nullptr ? text->GetTextObject() : nullptr) {
    object->SetString(string.c_str());
    glyphCount = object->CountGlyphs();
    zokxVector2 size;
    object->GetTextSize(&size);
    textWidth = size.x;
  }
  PopHeap();
  ResetScroll();
}

void kxUiScrollFontApp::SetTextById(const char* textId) { SetText(kxGetText(textId)); }

void kxUiScrollFontApp::Release() {
  DeleteElement(frame);
  frame = nullptr;
  DeleteElement(text);
  text = nullptr;
  PushHeap();
  zokxVector<kxUiFontAppGlyphAlpha>(zokxStdAllocator<kxUiFontAppGlyphAlpha>(GetHeapId())).swap(firstFades);
  zokxVector<kxUiFontAppGlyphAlpha>(zokxStdAllocator<kxUiFontAppGlyphAlpha>(GetHeapId())).swap(repeatFades);
  PopHeap();
}

float kxUiScrollFontApp::LetterSpacing() const { return text != nullptr ? text->GetLetterSpacing() : 0.0f; }

float kxUiScrollFontApp::WidthOf(int32_t first, int32_t n) const {
  const kxUiIconText* object = text != nullptr ? text->GetTextObject() : nullptr;
  if (object == nullptr || n <= 0) return 0.0f;
  zokxVector2 size;
  object->GetTextSize(&size, n, std::max(first, 0));
  return size.x;
}

float kxUiScrollFontApp::GlyphWidth(int32_t i) const {
  if (i < 0 || i >= glyphCount) return 0.0f;
  return WidthOf(i, 1) - LetterSpacing();
}

void kxUiScrollFontApp::Follow() {
  if (followElement == nullptr || followNode.empty()) return;
  const zokxTransformNode* node = followElement->FindNode(zokxChunkKey::Make(followNode.c_str()));
  if (node == nullptr) {
    followElement = nullptr;
    followNode.clear();
    return;
  }
  zokxVector3 at = node->GetWorldMatrix().GetTranslation();
  at.x += followOffset.x;
  at.y += followOffset.y;
  if (centreOnNode != 0) at.x -= areaWidth / 2;
  SetPosition(at.x, at.y, at.z);
  if (followAlpha != 0) ApplyAlpha(kxUiNodeOpacity(node));
}

void kxUiScrollFontApp::ScrollStep() {
  textChanged = 0;
  const uint32_t dt = static_cast<uint32_t>(kxGame::Get().timeScale * 3000.0f / static_cast<float>(FrameRate()));
  if (!(textWidth >= areaWidth) || speed == 0.0f) return;
  elapsed += dt;
  if (elapsed <= delay) return;
  offset -= static_cast<float>(dt) * speed;
  if (offset < 0.0f) {
    offset += GlyphWidth(firstGlyph) + LetterSpacing();
    ++firstGlyph;
    if (firstGlyph > glyphCount && loop != 0) {
      firstGlyph = 0;
      offset += text != nullptr ? text->GetCellWidth() * static_cast<float>(gap) : 0.0f;
    }
  }
}

kxUiFontAppGlyphAlpha& kxUiScrollFontApp::TakeRecord(zokxVector<kxUiFontAppGlyphAlpha>& list) {
  for (kxUiFontAppGlyphAlpha& record : list)
    if (record.glyph < 0) return record;
  PushHeap();
  list.push_back({-1, 1.0f});
  PopHeap();
  return list.back();
}

bool kxUiScrollFontApp::WriteFades(zokxVector<kxUiFontAppGlyphAlpha>& list, float x, int32_t first, int32_t n) {
  // A record's alpha scales the glyph: the text element multiplies it with
  // the text's own alpha when it draws.
  const kxUiIconText* object = text != nullptr ? text->GetTextObject() : nullptr;
  if (object == nullptr) return false;
  const bool wide = textWidth >= areaWidth;
  const bool fadeLeft = (scrollEnabled != 0 || elapsed > delay) && wide;
  const float spacing = LetterSpacing();
  bool wrote = false;
  float s = 0.0f;
  ForEachGlyph(*object, first, n, [&](int32_t glyph, float w) {
    const float left = s + x;
    if (left <= fadeWidth) {
      kxUiFontAppGlyphAlpha& record = TakeRecord(list);
      record.glyph = glyph;
      if (fadeLeft && fadeWidth > 0.0f) record.alpha = std::fabs(left / fadeWidth);
      wrote = true;
    }
    const float right = s + w + x;
    if (wide && right >= areaWidth - fadeWidth) {
      kxUiFontAppGlyphAlpha& record = TakeRecord(list);
      record.glyph = glyph;
      record.alpha = fadeWidth > 0.0f ? std::fabs((areaWidth - std::min(areaWidth, right)) / fadeWidth) : 1.0f;
      wrote = true;
    }
    s += w + spacing;
  });
  return wrote;
}

void kxUiScrollFontApp::LayoutStretches() {
  for (kxUiFontAppGlyphAlpha& record : firstFades) record = {-1, 1.0f};
  for (kxUiFontAppGlyphAlpha& record : repeatFades) record = {-1, 1.0f};
  const kxUiIconText* object = text != nullptr ? text->GetTextObject() : nullptr;
  if (object == nullptr) return;
  const bool wide = textWidth >= areaWidth;
  const float gapWidth = text->GetCellWidth() * static_cast<float>(gap);
  float x = offset;
  int32_t first = firstGlyph;
  for (int32_t stretch = 0; x <= areaWidth; ++stretch) {
    // A text that fits draws once.
    if (stretch > 0 && !wide) break;
    const int32_t n = object->CountGlyphsToWidth(static_cast<int32_t>(x), first, static_cast<int32_t>(areaWidth));
    if (n > 0) {
      const bool repeat = stretch > 0;
      const bool wrote = WriteFades(repeat ? repeatFades : firstFades, x, first, n);
      // The text element keeps the advance of the glyphs before the first
      // one shown: the print starts that much further left.
      text->SetTextPosition(position.x + x - WidthOf(0, first), position.y, position.z - kTextDepth);
      text->SetFirstGlyph(first);
      text->SetGlyphCount(n);
      text->SetGlyphAlphas(!repeat ? &firstFades : wrote ? &repeatFades : nullptr);
      if (text->active != 0 && text->visible != 0) text->Print(string.c_str());
    }
    const float advance = gapWidth + (stretch == 0 ? WidthOf(first, n) : textWidth);
    // A stretch that does not move x on (no width and no gap) would repeat
    // for ever.
    if (!(advance > 0.0f)) break;
    x += advance;
    first = 0;
  }
}

void kxUiScrollFontApp::Ctrl() {
  if (shown == 0) return;
  transition.Step();
  if (IsClosed()) return;
  Follow();
  if (transition.GetPhase() == kxUiTransition::kOpened) ScrollStep();
  if (frame != nullptr) frame->CtrlIfActive();
  if (text != nullptr) text->CtrlIfActive();
  LayoutStretches();
}

void kxUiScrollFontApp::Draw() {
  if (shown == 0 || IsClosed()) return;
  if (frame != nullptr) frame->RequestDraw();
  if (text != nullptr) text->RequestDraw();
}
