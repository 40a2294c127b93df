#include "ui/kxuiscrollfont.h"

#include <algorithm>
#include <cmath>

#include "kxframework.h"
#include "model/zokxchunkmodel.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiiconmarkup.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

const kxUiScrollFontParam kStyles[kxUiScrollFont::kStyleCount] = {
    {{0.0f, 0.0f, -110.0f}, 0.0f, 1, 10, 1300, kxUiScrollFont::kSpeed, 32.0f},
    {{176.0f, 613.0f, -110.0f}, 928.0f, 1, 25, 3500, kxUiScrollFont::kSpeed, 32.0f},
};

// The text sits just in front of the line's depth.
constexpr float kTextDepth = 0.1f;

float ScreenWidth() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? static_cast<float>(static_cast<uint16_t>(system->GetScreenWidth())) : 0.0f;
}

}  // namespace

kxUiScrollFont::kxUiScrollFont()
    : loop(kStyles[0].loop),
      gapGlyphs(kStyles[0].gapGlyphs),
      visibleWidth(kStyles[0].visibleWidth),
      fadeWidth(kStyles[0].fadeWidth),
      speed(kStyles[0].speed),
      waitTime(kStyles[0].waitTime) {}

kxUiScrollFont::kxUiScrollFont(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                               int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      loop(kStyles[0].loop),
      gapGlyphs(kStyles[0].gapGlyphs),
      visibleWidth(kStyles[0].visibleWidth),
      fadeWidth(kStyles[0].fadeWidth),
      speed(kStyles[0].speed),
      waitTime(kStyles[0].waitTime) {}

kxUiScrollFont::~kxUiScrollFont() { Release(); }

const kxUiScrollFontParam& kxUiScrollFont::GetStyle(int32_t style) {
  return kStyles[std::clamp(style, 0, kStyleCount - 1)];
}

bool kxUiScrollFont::IsClosed() const {
  return (table.requested != nullptr && table.requested->phase == kClosed) ||
         (table.current != nullptr && table.current->phase == kClosed);
}

bool kxUiScrollFont::OwnsFrame() const { return frame != nullptr && elements.Contains(frame); }

void kxUiScrollFont::PlaceFrame() {
  if (frame == nullptr || !OwnsFrame()) return;
  const zokxVector3 offset(ScreenWidth() / 2, position.y, position.z);
  frame->SetOffset(&offset);
}

void kxUiScrollFont::ApplyStylePosition(int32_t style) {
  if (style != 0 && style != 1) return;
  position = kStyles[style].position;
  const float width = ScreenWidth();
  if (style == 1 && width > 1280.0f) {
    position.x = kxUiScaleX(position.x);
    position.y = kxUiScaleY(position.y);
    visibleWidth *= width / 1280.0f;
  }
  PlaceFrame();
}

void kxUiScrollFont::SetStyle(int32_t style, bool withFrame) {
  if (style != 0 && style != 1) return;
  const kxUiScrollFontParam& p = kStyles[style];
  visibleWidth = p.visibleWidth;
  loop = p.loop;
  gapGlyphs = p.gapGlyphs;
  waitTime = p.waitTime;
  speed = p.speed;
  fadeWidth = p.fadeWidth;
  if (withFrame) {
    if (OwnsFrame()) elements.Remove(frame);
    frame = elements.CreateClump(kFile, kFramePart, layer);
  }
  ApplyStylePosition(style);
}

void kxUiScrollFont::Setup(int32_t style, bool withFrame, int32_t newLayer) {
  layer = newLayer;
  if (font == nullptr) {
    PushHeap();
    font = new kxUiFont(layer);
    PopHeap();
    elements.Add(font);
    font->LoadFont(kFont, kFontPart);
  }
  font->SetColor(0xffffffffu, 0);
  font->SetAnchor(1);
  font->SetScale(1.0f, 1.0f);
  SetStyle(style, withFrame);
  Request(kClosed);
}

void kxUiScrollFont::SetupWithFrame(kxUiClump* outside, int32_t newLayer) {
  Setup(0, false, newLayer);
  if (OwnsFrame()) elements.Remove(frame);
  frame = outside;
  areaFromFrame = 1;
  areaDirty = 1;
}

void kxUiScrollFont::ClearText() {
  glyphCount = 0;
  scrollOffset = 0.0f;
  firstGlyph = 0;
  elapsed = 0;
  text.clear();
}

void kxUiScrollFont::SetText(const char* newText) {
  if (newText == nullptr) {
    ClearText();
    return;
  }
  if (text == newText) return;
  text.assign(newText);
  textWidth = 0.0f;
  if (font != nullptr) {
    if (rubyAuto != 0) {
      const int32_t ruby = kxMessageHasRuby(newText) ? 1 : 0;
      font->SetRuby(ruby);
      font->SetRubyDraw(ruby);
    }
    font->SetText(newText);
    glyphCount = font->GetGlyphCount();
    textWidth = font->MeasureAll();
  }
  ResetScroll();
  if (areaFromFrame != 0) areaDirty = 1;
}

void kxUiScrollFont::SetTextById(const char* textId) { SetText(kxGetText(textId)); }

void kxUiScrollFont::SetPosition(float x, float y, float z) {
  position = zokxVector3(x, y, z);
  PlaceFrame();
}

void kxUiScrollFont::MeasureAreaFromNodes(kxUiObject* element, const char* leftName, const char* rightName) {
  if (element == nullptr || leftName == nullptr || rightName == nullptr) return;
  const zokxTransformNode* left = element->FindNode(zokxChunkKey::Make(leftName));
  const zokxTransformNode* right = element->FindNode(zokxChunkKey::Make(rightName));
  if (left == nullptr || right == nullptr) return;
  visibleWidth = std::fabs(left->GetWorldMatrix().GetTranslation().x - right->GetWorldMatrix().GetTranslation().x);
}

void kxUiScrollFont::AttachToNodes(kxUiObject* element, const char* anchorName, const char* leftName,
                                   const char* rightName, int32_t centred, int32_t fromNode) {
  zokxTransformNode* node =
      element != nullptr && anchorName != nullptr ? element->FindNode(zokxChunkKey::Make(anchorName)) : nullptr;
  if (node == nullptr) return;
  anchorNode = node;
  centredOnNode = centred;
  alphaFromNode = fromNode;
  MeasureAreaFromNodes(element, leftName, rightName);
  Place();
}

void kxUiScrollFont::SetScrollStopped(int32_t stopped, int32_t reset) {
  speed = stopped != 0 ? 0.0f : kSpeed;
  if (reset != 0) ResetScroll();
}

void kxUiScrollFont::SetCenterWhenFits(int32_t on) {
  centerWhenFits = on;
  if (on == 0) scrollOffset = 0.0f;
}

void kxUiScrollFont::SetRubyAuto(int32_t on) {
  rubyAuto = on;
  if (font != nullptr) {
    font->SetRuby(on);
    font->SetRubyDraw(on);
  }
}

void kxUiScrollFont::SetGlyphSize(float w, float h) {
  if (font != nullptr) font->SetPixelSize(w, h);
}

void kxUiScrollFont::SetAlpha(float a) {
  if (font != nullptr) font->SetAlpha(a);
  if (frame != nullptr) frame->SetAlpha(a);
}

void kxUiScrollFont::ResetScroll() {
  firstGlyph = 0;
  elapsed = 0;
  if (fixedOffset != 0.0f) {
    scrollOffset = fixedOffset;
  } else if (centerWhenFits != 0) {
    scrollOffset = visibleWidth > textWidth ? (visibleWidth - textWidth) / 2 : fadeWidth;
  } else {
    scrollOffset = 0.0f;
  }
}

void kxUiScrollFont::MeasureArea() {
  areaDirty = 0;
  if (frame == nullptr) return;
  const zokxTgbinDocument* document = kxUiObject::GetFile(frame->fileName.c_str());
  const zokxChunkKey key = zokxChunkKey::Make(kOutsideFrameModel);
  const auto* model =
      static_cast<const zokxChunkModel*>(kxUiObject::FindChunkInDocument(document, &key, &zokxChunkTypeModel));
  zokxVector2 size(0, 0);
  kxUiGetModelSize(&size, model);
  visibleWidth = std::max(0.0f, size.x - 2 * fadeWidth);
  scrolling = visibleWidth < textWidth ? 1 : 0;
  if (font != nullptr) {
    if (scrolling != 0) {
      font->SetAnchor(1);
    } else {
      font->SetAnchor(4);
      gapGlyphs = static_cast<int32_t>(visibleWidth);
    }
  }
  frame->CtrlIfActive();
  const zokxTransformNode* node = frame->FindNode(frame->nodeKey);
  const zokxVector3 at = node != nullptr ? node->GetWorldMatrix().GetTranslation() : position;
  const int32_t anchor = font != nullptr ? font->GetAnchor() : 1;
  float start = at.x;
  if (anchor >= 3 && anchor <= 5) {
    fixedOffset = 0.0f;
    start = at.x - visibleWidth / 2;
    textShift = 0.0f;
  } else {
    textShift = visibleWidth / 2;
  }
  if (font != nullptr) {
    font->SetPosition(at.x - textShift, at.y, -110.1f);
    font->SetPositionZ(-110.1f);
  }
  position = zokxVector3(start, at.y, -110.0f);
  ResetScroll();
}

void kxUiScrollFont::Place() {
  if (anchorNode == nullptr) return;
  zokxVector3 at = anchorNode->GetWorldMatrix().GetTranslation();
  if (centredOnNode != 0) at.x -= visibleWidth / 2;
  SetPosition(at.x, at.y, at.z);
  if (alphaFromNode != 0) SetAlpha(kxUiNodeOpacity(anchorNode));
}

float kxUiScrollFont::GlyphWidth(int32_t index) const {
  const kxUiIconMarkup* object = font != nullptr ? font->GetTextObject() : nullptr;
  if (object == nullptr || index < 0 || index >= glyphCount) return 0.0f;
  zokxVector2 size(0, 0);
  object->GetTextSize(&size, 1, index);
  return size.x;
}

bool kxUiScrollFont::ComputeFades(zokxVector<kxUiFontGlyphAlpha>& list, float x, int32_t first, int32_t count) {
  const float base = font->GetAlpha();
  const bool wide = textWidth > visibleWidth;
  const float spacing = font->GetCharSpacing();
  bool made = false;
  auto put = [&](int32_t glyph, float alpha) {
    made = true;
    for (kxUiFontGlyphAlpha& entry : list)
      if (entry.glyph < 0) {
        entry = {glyph, alpha};
        return;
      }
    PushHeap();
    list.push_back({glyph, alpha});
    PopHeap();
  };
  float s = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t glyph = first + i;
    const float w = GlyphWidth(glyph);
    const float left = x + s;
    if (left <= fadeWidth) {
      const bool fade = wide && (centerWhenFits != 0 || elapsed > waitTime);
      put(glyph, fade && fadeWidth > 0 ? base * std::min(1.0f, std::max(0.0f, left) / fadeWidth) : base);
    } else if (left + w >= visibleWidth - fadeWidth) {
      put(glyph, wide && fadeWidth > 0 ? base * std::min(1.0f, std::fabs(visibleWidth - left) / fadeWidth) : base);
    }
    s += w + (i + 1 < count ? spacing : 0.0f);
  }
  return made;
}

void kxUiScrollFont::DrawGlyphs() {
  for (kxUiFontGlyphAlpha& entry : firstPassFades) entry = {-1, 1.0f};
  for (kxUiFontGlyphAlpha& entry : laterPassFades) entry = {-1, 1.0f};
  const kxUiIconMarkup* object = font != nullptr ? font->GetTextObject() : nullptr;
  if (object == nullptr || text.empty()) return;
  float x = scrollOffset;
  int32_t g = firstGlyph;
  const int32_t fitting =
      object->CountGlyphsToWidth(static_cast<int32_t>(x), g, static_cast<int32_t>(std::ceil(visibleWidth)));
  zokxVector2 size(0, 0);
  if (fitting > 0) object->GetTextSize(&size, fitting, g);
  float d = size.x;
  const bool fits = visibleWidth > textWidth;
  for (int32_t pass = 0; x <= visibleWidth; ++pass) {
    const int32_t n =
        object->CountGlyphsToWidth(static_cast<int32_t>(x), g, static_cast<int32_t>(std::ceil(visibleWidth)));
    if (n > 0) {
      zokxVector<kxUiFontGlyphAlpha>& list = pass == 0 ? firstPassFades : laterPassFades;
      const bool made = ComputeFades(list, x, g, n);
      font->SetPosition(x + position.x - textShift, position.y, position.z - kTextDepth);
      font->SetPositionZ(position.z - kTextDepth);
      font->SetFirstVisible(g);
      font->SetVisibleCount(n);
      if (pass == 0) {
        font->SetGlyphOverrides(&firstPassFades);
      } else if (made) {
        font->SetGlyphOverrides(&laterPassFades);
      }
      font->AddText(text.c_str());
    }
    if (fits) break;
    g = 0;
    const float step = font->GetCellWidth() * static_cast<float>(gapGlyphs) + d;
    // Without a loaded font every width is 0: a pass that does not move
    // forward would repeat for ever.
    if (!(step > 0.0f)) break;
    x += step;
    d = textWidth;
  }
}

void kxUiScrollFont::Ctrl() {
  if (enabled == 0 || IsClosed()) return;
  Step();
  if (areaDirty != 0) MeasureArea();
  Place();
  if (table.current != nullptr && table.current->phase == kOpened && scrolling != 0 && visibleWidth <= textWidth &&
      speed != 0.0f) {
    const int32_t t = kxFramework::Get().GetFrameTime();
    elapsed += t;
    if (elapsed > waitTime) {
      scrollOffset -= static_cast<float>(t) * speed;
      if (scrollOffset < 0.0f) {
        scrollOffset += GlyphWidth(firstGlyph) + (font != nullptr ? font->GetCharSpacing() : 0.0f);
        ++firstGlyph;
        if (firstGlyph > glyphCount && loop != 0) {
          firstGlyph = 0;
          scrollOffset += (font != nullptr ? font->GetCellWidth() : 0.0f) * static_cast<float>(gapGlyphs);
        }
      }
    }
  }
  // The text's control step empties what was queued for the last drawn
  // frame, so it runs before this frame's passes are queued.
  elements.CtrlAll();
  DrawGlyphs();
}

void kxUiScrollFont::Draw() {
  if (enabled == 0 || IsClosed()) return;
  elements.RequestDrawAll();
}

void kxUiScrollFont::Release() {
  elements.Clear();
  font = nullptr;
  frame = nullptr;
  PushHeap();
  zokxVector<kxUiFontGlyphAlpha>().swap(firstPassFades);
  zokxVector<kxUiFontGlyphAlpha>().swap(laterPassFades);
  PopHeap();
}
