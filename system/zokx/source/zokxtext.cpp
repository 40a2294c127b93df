#include "zokxtext.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "math/zokxcolor.h"
#include "render/zokxchunkfont.h"
#include "render/zokxscreenstrip.h"
#include "renderbridge/zorxdrawnparts.h"
#include "renderbridge/zorxmatrixstack.h"
#include "zokxfont2param.h"
#include "zokxfontglyph.h"
#include "zokxhash.h"

namespace {

const zokxChunkFont* g_defaultFont = nullptr;

// The drawn texts' rectangles while they are recorded (the flag read
// without the lock, so that a game not recording takes no lock per text).
std::mutex g_drawnRectsLock;
std::atomic<bool> g_recordDrawnRects{false};
std::vector<zokxDrawnTextRect> g_drawnRects;

// The calling thread's vertex buffer, made at its first text draw.
zokxTextVertex* ThreadVertexBuffer() {
  thread_local std::unique_ptr<zokxTextVertex[]> buffer;
  if (!buffer) buffer.reset(new zokxTextVertex[zokxText::kVertexBufferSize]);
  return buffer.get();
}

// Float to int by truncation, kept inside the int range.
int32_t Trunc(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483520.0f) return 2147483520;
  if (value <= -2147483520.0f) return -2147483520;
  return static_cast<int32_t>(value);
}

const uint8_t* GlyphTable(const zokxChunkFont* font) { return font ? font->fontBinding.glyphTable : nullptr; }
float NarrowAdvance(const zokxChunkFont* font) { return font->halfSize; }
float WideAdvance(const zokxChunkFont* font) { return font->sizeA; }
float CellHeight(const zokxChunkFont* font) { return font->sizeB; }
float FontLineHeight(const zokxChunkFont* font) { return font ? font->sizeC : 0.0f; }

void PutVertex(zokxTextVertex* v, float x, float y, float z, const float* colour, float u, float t) {
  v->x = x;
  v->y = y;
  v->z = z;
  v->reserved0 = 0;
  if (colour) {
    v->r = colour[0];
    v->g = colour[1];
    v->b = colour[2];
    v->a = colour[3];
  } else {
    v->r = v->g = v->b = v->a = 0;
  }
  v->u = u;
  v->v = t;
  v->reserved1[0] = v->reserved1[1] = 0;
}

}  // namespace

void zokxTextInitialize() { zokxFont2ParamManager::Create(4096); }

void zokxTextTerminate() {
  g_defaultFont = nullptr;
  zokxFont2ParamManager::Destroy();
}

zokxText::zokxText() : runs(zokxStdAllocator<zokxFont2Param*>(GetHeapId())) { runs.reserve(4096); }

zokxText::~zokxText() { ReleaseRuns(); }

void zokxText::SetDefaultFont(const zokxChunkFont* font) { g_defaultFont = font; }
const zokxChunkFont* zokxText::GetDefaultFont() { return g_defaultFont; }
const zokxChunkFont* zokxText::GetFont() const { return font ? font : g_defaultFont; }

float zokxText::GetExtraLineHeight() { return 0.0f; }
void zokxText::OnFlushed() {}
float zokxText::OnDrawRun(zokxFont2Param*, const zokxVector2&, float*, int32_t) { return 0.0f; }
float zokxText::GetCustomRunWidth(const zokxFont2Param*) { return 0.0f; }

void zokxText::ReleaseRuns() {
  for (zokxFont2Param* run : runs) zokxFont2ParamManager::Release(run);
  runs.clear();
}

void zokxText::InitRun(zokxFont2Param* run, int32_t kind, int32_t byteLength, const char* text) {
  run->kind = kind;
  run->byteLength = byteLength;
  if (kind == 1 || kind == 5 || kind == 7) {
    std::memset(run->text, 0, sizeof(run->text));
    if (text && byteLength > 0) {
      const size_t limit = std::min<size_t>(static_cast<size_t>(byteLength), sizeof(run->text) - 1);
      std::memcpy(run->text, text, strnlen(text, limit));
    }
    run->nameHash = NameCrc32String(run->text);
  }
}

zokxFont2Param* zokxText::CreateRun(uint32_t* consumed, const zokxChunkFont* runFont, const char* text,
                                    uint32_t remaining) {
  PushHeap();
  uint32_t length = zokxUtf8CharLength(text);
  if (length == 0) length = 1;
  if (length > remaining) length = remaining;
  if (consumed) *consumed = length;
  zokxFont2Param* run = nullptr;
  if (text && remaining > 0) {
    if (text[0] == '\n') {
      run = zokxFont2ParamManager::Allocate();
      if (run) InitRun(run, 2, 1, nullptr);
    } else if (const uint8_t* table = GlyphTable(runFont)) {
      uint32_t used = 0;
      const zokxFontGlyph* glyph = zokxFontFindGlyphByChar(table, text, remaining, &used);
      const char* runText = text;
      int32_t runLength = static_cast<int32_t>(length);
      if (!glyph) {
        glyph = zokxFontFindGlyph(table, '=');
        runText = "=";
        runLength = 1;
      }
      if (glyph && (run = zokxFont2ParamManager::Allocate())) {
        InitRun(run, 1, runLength, runText);
        run->glyph = glyph;
        // The run stands for the source character, "=" included.
        run->byteLength = static_cast<int32_t>(length);
      }
    }
  }
  PopHeap();
  return run;
}

void zokxText::SetText(const char* text, int32_t length) {
  ReleaseRuns();
  penEnd = zokxVector2(0, 0);
  if (!text || length < 1) return;
  const zokxChunkFont* runFont = GetFont();
  uint32_t position = 0;
  const uint32_t total = static_cast<uint32_t>(length);
  while (position < total) {
    uint32_t consumed = 0;
    zokxFont2Param* run = CreateRun(&consumed, runFont, text + position, total - position);
    if (!run) {
      position += 1;
      continue;
    }
    if (run->byteLength < 1) {
      zokxFont2ParamManager::Release(run);
      position += 1;
      continue;
    }
    runs.push_back(run);
    position += std::max<uint32_t>(consumed, 1);
  }
  Layout();
}

void zokxText::SetString(const char* string) {
  char buffer[4096];
  const uint32_t length = zokxConvertToUtf8(buffer, sizeof(buffer), string ? string : "");
  SetText(buffer, static_cast<int32_t>(length));
}

int32_t zokxText::GetFixedAdvance(const zokxFontGlyph* glyph) const {
  const zokxChunkFont* f = GetFont();
  if (!glyph || !f) return 4;
  if (glyph->codeHigh != 0 || glyph->codeLow < 32 || glyph->codeLow > 126) return Trunc(WideAdvance(f)) + 4;
  return Trunc(NarrowAdvance(f)) + 4;
}

float zokxText::GlyphAdvance(const zokxFontGlyph* glyph) const {
  if (!useGlyphAdvance) return static_cast<float>(GetFixedAdvance(glyph));
  float a = glyph->advance / 64.0f;
  if (addBearing) a += ScaleX() * glyph->bearingX / 64.0f;
  return a;
}

void zokxText::Layout() {
  int32_t widths[kMaxLines] = {};
  int32_t line = 0;
  const int32_t s = Trunc(spacing.x);
  const float sx = ScaleX();
  for (zokxFont2Param* run : runs) {
    if (!run) continue;
    std::memset(run->advances, 0, sizeof(run->advances));
    if (run->kind == 1 && run->glyph) {
      const float a = GlyphAdvance(run->glyph);
      run->advances[0] = static_cast<uint8_t>(Trunc(a));
      widths[line] += s + Trunc(sx * a);
    } else if (run->kind == 2) {
      if (line < kMaxLines - 1) ++line;
    } else if (run->kind == 7 && run->text[0]) {
      const float w = GetCustomRunWidth(run);
      if (w > 0) {
        run->advances[0] = static_cast<uint8_t>(Trunc(w));
        widths[line] += Trunc(w) + s;
      }
    }
  }
  lineCount = line + 1;
  maxLineWidth = *std::max_element(widths, widths + lineCount);
  const zokxChunkFont* f = GetFont();
  lineHeight = f ? Trunc(FontLineHeight(f) + (useExtraLineHeight ? GetExtraLineHeight() : 0.0f)) : 0;
  totalHeight = Trunc((lineCount - 1) * spacing.y + ScaleY() * lineHeight * lineCount);
}

void zokxText::GetTextSize(zokxVector2* out, int32_t count, int32_t start) const {
  if (!out) return;
  float widths[kMaxLines] = {};
  int32_t line = 0;
  int32_t j = 0;
  const float sx = ScaleX();
  for (const zokxFont2Param* run : runs) {
    if (count >= 0 && j >= start + count) break;
    if (!run) continue;
    if (run->kind == 2) {
      if (line < kMaxLines - 1) ++line;
      continue;
    }
    if (run->kind != 1 && run->kind != 7) continue;
    for (int k = 0; k < 256 && run->advances[k] != 0; ++k) {
      if (j >= start) widths[line] += spacing.x + (run->kind == 1 ? run->advances[k] * sx : run->advances[k]);
      ++j;
    }
  }
  float width = 0.0f;
  for (int i = 0; i <= line; ++i) width = std::max(width, widths[i]);
  out->x = width;
  out->y = static_cast<float>(Trunc((lineCount - 1) * spacing.y + lineHeight * ScaleY() * lineCount));
}

void zokxText::GetDrawSize(zokxVector2* out) const {
  if (!out) return;
  zokxVector2 size;
  GetTextSize(&size);
  out->x = size.x;
  out->y = ScaleY() * lineHeight;
}

float zokxText::GetLineWidth(int32_t wanted) {
  float width = 0.0f;
  int32_t line = 0;
  const float sx = ScaleX();
  for (zokxFont2Param* run : runs) {
    if (!run) continue;
    if (run->kind == 2) {
      if (line == wanted) return width;
      ++line;
      width = 0.0f;
      continue;
    }
    if (run->kind == 1 && run->glyph) width += run->glyph->advance / 64.0f * sx + spacing.x;
    const float custom = GetCustomRunWidth(run);
    if (custom > 0) width += custom + spacing.x;
  }
  return line == wanted ? width : 0.0f;
}

int32_t zokxText::CountGlyphs() const {
  int32_t n = 0;
  for (const zokxFont2Param* run : runs)
    if (run && ((run->kind == 1 && run->glyph) || run->kind == 7)) ++n;
  return n;
}

int32_t zokxText::CountGlyphsToWidth(int32_t offset, int32_t start, int32_t width) const {
  int32_t sum = 0;
  int32_t i = 0;
  const int32_t s = Trunc(spacing.x);
  const float sx = ScaleX();
  for (const zokxFont2Param* run : runs) {
    if (!run) continue;
    if (run->kind == 2) break;
    if (run->kind == 1 || run->kind == 7) {
      for (int k = 0; k < 256 && run->advances[k] != 0; ++k) {
        if (i >= start) sum += s + (run->kind == 1 ? Trunc(run->advances[k] * sx) : run->advances[k]);
        ++i;
      }
    }
    if (width <= sum + offset) {
      i = std::max(i - 1, 0);
      break;
    }
  }
  return std::max(i - start, 0);
}

void zokxText::GetCharSize(zokxVector2* out) const {
  const zokxChunkFont* f = GetFont();
  if (!out) return;
  *out = f ? zokxVector2(ScaleX() * NarrowAdvance(f), ScaleY() * CellHeight(f)) : zokxVector2(0, 0);
}

void zokxText::GetWideCharSize(float* width, float* height) {
  const zokxChunkFont* f = GetFont();
  const float w = f ? ScaleX() * WideAdvance(f) : 0.0f;
  const float h = f ? ScaleY() * (FontLineHeight(f) + GetExtraLineHeight()) : 0.0f;
  if (width) *width = w;
  if (height) *height = h;
}

void zokxText::GetWideCharSize(zokxVector2* out) {
  if (out) GetWideCharSize(&out->x, &out->y);
}

float zokxText::GetLineHeight() {
  const zokxChunkFont* f = GetFont();
  if (!f) return 0.0f;
  return sizeScale * scale.y * (FontLineHeight(f) + (useExtraLineHeight ? GetExtraLineHeight() : 0.0f));
}

void zokxText::UnpackRgba(uint32_t rgba, float* out) {
  const zokxColor c = zokxColor::FromPackedUnclamped(rgba);
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

void zokxText::SetColor(uint32_t rgba) { UnpackRgba(rgba, colour); }

void zokxText::SetRunAlpha(int32_t index, float alpha) {
  if (index >= 0 && static_cast<size_t>(index) < runs.size() && runs[index]) runs[index]->alpha = alpha;
}

float zokxText::GetRunAlpha(int32_t index) const {
  if (index >= 0 && static_cast<size_t>(index) < runs.size() && runs[index]) return runs[index]->alpha;
  return 0.0f;
}

void zokxText::SetGlyphAlpha(int32_t n, float alpha) {
  int32_t seen = 0;
  for (zokxFont2Param* run : runs) {
    if (!run || (run->kind != 1 && run->kind != 7)) continue;
    if (seen++ == n) {
      run->alpha = alpha;
      return;
    }
  }
}

void zokxText::SetRunRange(int32_t index, int32_t first, int32_t last) {
  if (index < 0 || static_cast<size_t>(index) >= runs.size() || !runs[index]) return;
  runs[index]->rangeFirst = first;
  runs[index]->rangeLast = last;
}

void zokxText::SetPositionInCells(int32_t column, int32_t row) {
  const uint8_t* table = GlyphTable(GetFont());
  if (!table) return;
  const float size = static_cast<float>(zokxGlyphTableFontSize(table));
  position = zokxVector2(column * size * ScaleX(), row * size * ScaleY());
}

void zokxRecordDrawnTextRects(bool on) {
  std::lock_guard<std::mutex> hold(g_drawnRectsLock);
  g_recordDrawnRects.store(on, std::memory_order_relaxed);
  if (!on) g_drawnRects.clear();
}

std::vector<zokxDrawnTextRect> zokxTakeDrawnTextRects() {
  std::lock_guard<std::mutex> hold(g_drawnRectsLock);
  std::vector<zokxDrawnTextRect> out;
  out.swap(g_drawnRects);
  return out;
}

void zokxText::Draw() {
  if (visible == 1 && colour[3] > 0.0f) DrawRuns();
}

float zokxText::LineOffset(int32_t line, float width) {
  if (lineAlign == 1) return (width - GetLineWidth(line)) / 2.0f;
  if (lineAlign == 2) return width - GetLineWidth(line);
  return 0.0f;
}

void zokxText::Flush(zokxTextVertex* vertices, uint32_t count, uint32_t texture) {
  if (count == 0) return;
  count = std::min(count, kMaxBatchVertices);
  zorxPushMatrix();
  zorxLoadIdentity();
  // The text's matrix keeps its translation in the last column; the bridge
  // keeps it in the last row.
  float bridge[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) bridge[c * 4 + r] = matrix.m[r][c];
  zorxMultMatrix(bridge);
  if (drawMode == 1)
    zokxDrawStripOnCurrentLayer(vertices, count, texture, drawFlags);
  else
    zokxDrawScreenTextStrip(vertices, count, texture, drawFlags, nullptr);
  zorxPopMatrix();
  OnFlushed();
}

void zokxText::DrawRuns() {
  if (runs.empty()) return;
  const zokxChunkFont* f = GetFont();
  uint32_t texture = f ? f->textureHandle : 0x10000001u;
  float running[4] = {colour[0], colour[1], colour[2], colour[3]};
  const float sx = ScaleX();
  const float sy = ScaleY();

  zokxVector2 size;
  GetTextSize(&size);
  const float w = size.x, h = size.y;
  static const float kAnchorX[9] = {0, 0, 0, -0.5f, -0.5f, -0.5f, -1, -1, -1};
  static const float kAnchorY[9] = {0, -0.5f, -1, 0, -0.5f, -1, 0, -0.5f, -1};
  const int a = anchor >= 0 && anchor <= 8 ? anchor : 0;
  const float ax = kAnchorX[a] * w;
  const float ay = kAnchorY[a] * h;

  float penX = position.x + ax + LineOffset(0, w);
  const float fontLine = FontLineHeight(f);
  const float extra = GetExtraLineHeight();
  const float L = fontLine + (useExtraLineHeight ? extra : 0.0f);
  float baseline = position.y + ay + sy * (L - 3.0f);
  float c = 0.0f;
  if (a == 0 || a == 3 || a == 6) c = sy * fontLine * (glyphScale - 1.0f);
  if (a == 1 || a == 4 || a == 7) c = sy * fontLine * (glyphScale - 1.0f) / 2.0f;

  zokxTextVertex* buffer = ThreadVertexBuffer();
  uint32_t n = 0;
  int32_t line = 0;
  // A scripted run's reports: the text's rectangle, and the text as a drawn
  // part whose draws (its batches) carry its tag.
  const bool part = zorxIsRecordingDrawnParts() && !IsEffectPass();
  const bool record = (g_recordDrawnRects.load(std::memory_order_relaxed) || part) && !IsEffectPass();
  const uint32_t outerTag = part ? zorxBeginDrawnPart() : 0;
  zokxDrawnTextRect drawn{1e30f, 1e30f, -1e30f, -1e30f, depth, 0, {}};
  for (size_t i = 0; i < runs.size(); ++i) {
    zokxFont2Param* run = runs[i];
    if (!run) continue;
    float quad[4];
    std::memcpy(quad, applyColorRuns ? running : colour, sizeof(quad));
    quad[3] *= run->alpha;
    if (run->kind == 2) {
      ++line;
      penX = position.x + ax + LineOffset(line, w);
      baseline += sy * (fontLine + extra) + spacing.y;
    } else if (run->kind == 1 && run->glyph) {
      const zokxFontGlyph* g = run->glyph;
      texture = g->texture;
      const float adv = GlyphAdvance(g);
      const float x0 = penX + sx * g->bearingX / 64.0f;
      const float y0 = baseline - sy * glyphScale * g->bearingY / 64.0f + sy * baselineShift + c;
      const float qw = sx * g->width;
      const float qh = sy * glyphScale * g->height;
      const float u0 = g->u, v0 = g->v, u1 = g->u + g->width, v1 = g->v + g->height;
      if (n + 6 >= kMaxBatchVertices) {
        Flush(buffer, n, texture);
        n = 0;
      }
      if (record && quad[3] > 0.0f) {
        // A space has no quad but keeps its place in the glyphs.
        drawn.text.append(run->text, static_cast<size_t>(std::clamp(run->byteLength, 0, 255)));
        if (qw > 0.0f && qh > 0.0f) {
          drawn.x0 = std::min(drawn.x0, x0);
          drawn.y0 = std::min(drawn.y0, y0);
          drawn.x1 = std::max(drawn.x1, x0 + qw);
          drawn.y1 = std::max(drawn.y1, y0 + qh);
        }
      }
      zokxTextVertex* v = buffer + n;
      PutVertex(v++, x0, y0, depth, nullptr, 0, 0);
      PutVertex(v++, x0, y0, depth, quad, u0, v0);
      PutVertex(v++, x0, y0 + qh, depth, quad, u0, v1);
      PutVertex(v++, x0 + qw, y0, depth, quad, u1, v0);
      PutVertex(v++, x0 + qw, y0 + qh, depth, quad, u1, v1);
      PutVertex(v++, x0 + qw, y0 + qh, depth, nullptr, 0, 0);
      PutVertex(v++, x0 + qw, y0 + qh, depth, nullptr, 0, 0);
      n += 7;
      penX += sx * adv + spacing.x;
    }
    zokxVector2 pen(penX, baseline);
    if (run->kind == 5 || run->kind == 6) pen.y -= sy * L;
    const float more = OnDrawRun(run, pen, running, static_cast<int32_t>(i));
    if (more > 0) penX += more + spacing.x;
  }
  penEnd = zokxVector2(penX, baseline - (sy * (L - 3.0f) + ay));
  Flush(buffer, n, texture);
  if (record && drawn.x0 <= drawn.x1) {
    // In mode 1 the text's matrix moves the glyphs: the bounds of the moved
    // corners. Screen texts ignore it.
    if (drawMode == 1) {
      float xs[4], ys[4];
      for (int k = 0; k < 4; ++k) {
        const float cx = (k & 1) != 0 ? drawn.x1 : drawn.x0, cy = (k & 2) != 0 ? drawn.y1 : drawn.y0;
        xs[k] = matrix.m[0][0] * cx + matrix.m[0][1] * cy + matrix.m[0][3];
        ys[k] = matrix.m[1][0] * cx + matrix.m[1][1] * cy + matrix.m[1][3];
      }
      drawn.x0 = *std::min_element(xs, xs + 4);
      drawn.x1 = *std::max_element(xs, xs + 4);
      drawn.y0 = *std::min_element(ys, ys + 4);
      drawn.y1 = *std::max_element(ys, ys + 4);
    }
    uint32_t rgba = 0;
    for (int k = 0; k < 4; ++k)
      rgba = (rgba << 8) | static_cast<uint32_t>(std::clamp(colour[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    drawn.rgba = rgba;
    if (part) {
      zorxDrawnPart drawnPart;
      drawnPart.kind = 't';
      drawnPart.x0 = drawn.x0;
      drawnPart.y0 = drawn.y0;
      drawnPart.x1 = drawn.x1;
      drawnPart.y1 = drawn.y1;
      drawnPart.depth = drawn.depth;
      drawnPart.rgba = rgba;
      drawnPart.name = drawn.text;
      zorxEndDrawnPart(outerTag, std::move(drawnPart));
    }
    std::lock_guard<std::mutex> hold(g_drawnRectsLock);
    if (g_recordDrawnRects.load(std::memory_order_relaxed)) g_drawnRects.push_back(std::move(drawn));
  } else if (part) {
    zorxEndDrawnPart(outerTag, {});
  }
}
