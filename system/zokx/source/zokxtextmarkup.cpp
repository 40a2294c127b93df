#include "zokxtextmarkup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "render/zokxchunkfont.h"
#include "zokxfont2param.h"
#include "zokxfontglyph.h"

namespace {

// The tag table; its order decides which handler a tag gets.
struct Tag {
  const char* name;
  int32_t kind;
};
constexpr Tag kTags[] = {{"/color", 4}, {"/ruby", 6}, {"color", 3}, {"ruby", 5}, {"custom", 7}, {"icon", 7}};

// The argument of tag G: from after its first space up to (not including)
// its first ">", plus `extra` characters (1 keeps the ">").
std::string_view Argument(std::string_view g, size_t extra) {
  const size_t a = g.find(' ');
  const size_t b = g.find('>');
  const size_t from = a == std::string_view::npos ? 0 : a + 1;
  if (b == std::string_view::npos || b + extra < from) return {};
  return g.substr(from, b + extra - from);
}

}  // namespace

zokxTextMarkup::zokxTextMarkup() : rubies(zokxStdAllocator<Ruby*>(GetHeapId())) { ClearRubies(); }

zokxTextMarkup::~zokxTextMarkup() { ClearRubies(); }

void zokxTextMarkup::ClearRubies() {
  for (Ruby* ruby : rubies) delete ruby;
  rubies.clear();
}

void zokxTextMarkup::SetColor2(uint32_t rgba) { UnpackRgba(rgba, rubyColour); }

void zokxTextMarkup::SetText(const char* text, int32_t length) {
  ClearRubies();
  zokxText::SetText(text, length);
}

float zokxTextMarkup::GetExtraLineHeight() {
  const zokxChunkFont* f = GetFont();
  if (reserveRubyHeight != 1 || !f) return 0.0f;
  return f->sizeB * 0.4f * rubyScale.y;
}

float zokxTextMarkup::GetCustomRunWidth(const zokxFont2Param* run) {
  return run && run->kind == 7 ? GetCustomRunAdvance(run) : 0.0f;
}

void zokxTextMarkup::DrawCustomRun(zokxFont2Param*, const zokxVector2&, const float*, int32_t) {}
float zokxTextMarkup::GetCustomRunAdvance(const zokxFont2Param*) { return 0.0f; }

zokxFont2Param* zokxTextMarkup::CreateRun(uint32_t* consumed, const zokxChunkFont* runFont, const char* text,
                                          uint32_t remaining) {
  uint32_t length = zokxUtf8CharLength(text);
  if (length == 0) length = 1;
  if (length > remaining) length = remaining;
  if (consumed) *consumed = length;
  if (!text || remaining == 0 || !zokxFont2ParamManager::Get()) return nullptr;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);

  if (text[0] == '\n') {
    zokxFont2Param* run = zokxFont2ParamManager::Allocate();
    if (run) InitRun(run, 2, 1, nullptr);
    return run;
  }
  if (bytes[0] == 0xC2 && length == 2 && bytes[1] == 0xA0) {
    const uint8_t* table = runFont ? runFont->fontBinding.glyphTable : nullptr;
    const zokxFontGlyph* space = table ? zokxFontFindGlyph(table, ' ') : nullptr;
    if (!space) return nullptr;
    zokxFont2Param* run = zokxFont2ParamManager::Allocate();
    if (!run) return nullptr;
    InitRun(run, 1, 2, text);
    run->glyph = space;
    return run;
  }
  if (bytes[0] == 0xE2 && length == 3 && bytes[1] == 0x80 && bytes[2] == 0x8B) {
    zokxFont2Param* run = zokxFont2ParamManager::Allocate();
    if (run) InitRun(run, 1, 3, text);
    return run;
  }
  if (text[0] == '<') {
    const std::string_view t(text, strnlen(text, remaining));
    bool recognised = false;
    for (const Tag& tag : kTags) {
      const size_t at = t.find(tag.name);
      if (at == 0 || at == 1) {
        recognised = true;
        break;
      }
    }
    if (recognised) {
      const size_t close = t.find('>');
      if (close == std::string_view::npos) return nullptr;
      const std::string_view g = t.substr(0, close + 1);
      if (consumed) *consumed = static_cast<uint32_t>(g.size());
      const Tag* handler = nullptr;
      for (const Tag& tag : kTags)
        if (g.find(tag.name) != std::string_view::npos) {
          handler = &tag;
          break;
        }
      zokxFont2Param* run = zokxFont2ParamManager::Allocate();
      if (!run) return nullptr;
      const int32_t byteLength = static_cast<int32_t>(g.size());
      char argument[256] = {};
      const int32_t kind = handler->kind;
      if (kind == 3 || kind == 5 || kind == 7) {
        // A custom item's name keeps the ">".
        const std::string_view v = Argument(g, kind == 7 ? 1 : 0);
        std::memcpy(argument, v.data(), std::min<size_t>(v.size(), sizeof(argument) - 1));
      }
      InitRun(run, kind, byteLength, argument);  // keeps the text of rubies and custom items
      if (kind == 3) run->value = static_cast<int32_t>(std::strtoul(argument, nullptr, 16));
      return run;
    }
  }
  return zokxText::CreateRun(consumed, runFont, text, remaining);
}

float zokxTextMarkup::OnDrawRun(zokxFont2Param* run, const zokxVector2& pen, float* colourInOut, int32_t index) {
  if (markupEnabled != 1 || !run) return 0.0f;
  switch (run->kind) {
    case 3:
      if (colorTagsEnabled) {
        UnpackRgba(static_cast<uint32_t>(run->value), colourInOut);
        colourInOut[3] *= colour[3];
        colourChanged = 1;
      }
      return 0.0f;
    case 4:
      if (colorTagsEnabled) {
        std::memcpy(colourInOut, colour, sizeof(colour));
        colourChanged = 0;
      }
      return 0.0f;
    case 5: {
      PushHeap();
      Ruby* ruby = new Ruby;
      ruby->tag = run;
      ruby->start = pen;
      const float* c = colourChanged == 1 ? colourInOut : rubyColour;
      ruby->colour = zokxColor(c[0], c[1], c[2], c[3] * run->alpha);
      rubies.push_back(ruby);
      PopHeap();
      return 0.0f;
    }
    case 6:
      if (!rubies.empty()) rubies.back()->end = pen;
      return 0.0f;
    case 7:
      if (passMode == 0 || effectPassItems != 0) DrawCustomRun(run, pen, colourInOut, index);
      return GetCustomRunAdvance(run);
    default: return 0.0f;
  }
}

void zokxTextMarkup::OnFlushed() {
  if (drawRubies == 1) {
    for (Ruby* ruby : rubies) {
      if (!ruby->tag) continue;
      zokxText reading;
      reading.SetFont(GetFont());
      reading.SetString(ruby->tag->text);
      std::memcpy(reading.colour, &ruby->colour, sizeof(reading.colour));
      reading.position = zokxVector2(ruby->start.x + (ruby->end.x - ruby->start.x) / 2.0f + rubyOffset.x,
                                     ruby->start.y + rubyOffset.y);
      reading.depth = depth;
      reading.sizeScale = rubySizeScale;
      reading.drawMode = rubyDrawMode;
      reading.drawFlags = rubyDrawFlags;
      reading.scale = zokxVector2(rubyScale.x * 0.4f, rubyScale.y * 0.4f);
      reading.anchor = 3;
      if (ruby->tag->rangeFirst >= 0) {
        const auto& readingRuns = reading.GetRuns();
        for (size_t i = 0; i < readingRuns.size(); ++i) {
          const bool hidden =
              static_cast<int32_t>(i) < ruby->tag->rangeFirst || static_cast<int32_t>(i) > ruby->tag->rangeLast;
          reading.SetRunAlpha(static_cast<int32_t>(i), hidden ? 0.0f : 1.0f);
        }
      }
      reading.Draw();
    }
  }
  ClearRubies();
}
