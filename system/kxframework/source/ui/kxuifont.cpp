#include "ui/kxuifont.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerset.h"
#include "math/zokxmatrix.h"
#include "model/zokxtransformnode.h"
#include "render/zokxchunkfont.h"
#include "tgbin/zokxchunk.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiiconmarkup.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiresourcemanager.h"
#include "zokxfont2param.h"
#include "zokxfontglyph.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxUiFont, "kxUiFont", kxUiObject);

namespace {

constexpr int32_t kGlyphRun = 1, kLineBreakRun = 2, kColourStartRun = 3, kColourEndRun = 4, kRubyStartRun = 5,
                  kRubyEndRun = 6, kIconRun = 7;

// Characters that may not start a line in Japanese, and those that may not
// end one.
constexpr const char kNoLineStart[] =
    ",)]｝、）〉》」』】〗’”»ーァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖ々‐゠～?!・:;。.";
constexpr const char kNoLineEnd[] = "([｛（〈《「『【〖〝‘“«…‥";
// French keeps its spaces before these and after the next set.
constexpr const char kFrenchNoBreakBefore[] = "?!;:»\"";
constexpr const char kFrenchNoBreakAfter[] = "«\"";

// The shadow and outline passes stand this far behind the text (the display
// camera looks along +z: a larger z lies farther away).
constexpr float kEffectPassDepth = 0.1f;

int32_t Language() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetLanguage() : 0;
}

bool Empty(const char* c) { return c == nullptr || c[0] == '\0'; }
// A character is in a set when its bytes occur in the set's string.
bool InSet(const char* set, const char* c) { return !Empty(c) && std::strstr(set, c) != nullptr; }
bool IsDigit(const char* c) { return !Empty(c) && c[0] >= '0' && c[0] <= '9'; }
bool IsPoint(const char* c) { return !Empty(c) && (std::strcmp(c, ",") == 0 || std::strcmp(c, ".") == 0); }

uint8_t AlphaByte(float opacity) {
  const float v = std::clamp(opacity, 0.0f, 1.0f) * 255.0f;
  return static_cast<uint8_t>(v);
}

uint32_t PackColour(const zokxColor& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f) & 0xFFu; };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

bool IsGlyphOrIcon(const zokxFont2Param* run) {
  return run != nullptr && (run->kind == kGlyphRun || run->kind == kIconRun);
}

// The calling thread's current render layer reference, or null.
zokxLayerSetRef* CurrentLayerRef() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  return env != nullptr ? env->GetCurrentLayerRef() : nullptr;
}

}  // namespace

// ---- style and parameters

void kxUiFontStyle::Reset() {
  flags = kProportional | kEffectIcons | kRubyDraw | kRubyInLine;
  position = zokxVector3(0, 0, 1);
  offset = zokxVector3(0, Language() == 10 ? -2.0f : 0.0f, 0);
  scale = zokxVector2(0, 0);
  baseSize = zokxVector2(1, 1);
  rubySpacing = zokxVector2(0, 0);
  colour = 0xFF;
  baseColour = 0xFF;
  text.clear();
  glyphOverrides = nullptr;
  visibleCount = -1;
  firstVisible = 0;
  anchor = 0;
  lineAlign = 0;
  layerIndex = 3;
}

kxUiFontParams& kxGetUiFontParams() {
  static kxUiFontParams params;
  return params;
}

void kxUiFontSetFitWidthFactor(float factor) { kxGetUiFontParams().fitWidthFactor = factor; }

bool kxCharacterBreakAllowed(const char* closingSet, bool dropLineBreak, const char* current, const char* next,
                             int32_t* keep) {
  if (keep != nullptr) *keep = 1;
  if (!Empty(next)) {
    if (dropLineBreak && !Empty(current) && std::strcmp(current, "\n") == 0 && keep != nullptr) *keep = 0;
    if (InSet(closingSet, next)) return false;
    if ((IsDigit(current) || IsPoint(current)) && (IsDigit(next) || IsPoint(next))) return false;
  }
  return !InSet(kNoLineEnd, current);
}

bool kxUiFontMayBreakAfter(int32_t language, const char* previous, const char* current, const char* next) {
  if (language == 0) return kxCharacterBreakAllowed(kNoLineStart, false, current, next, nullptr);
  if (Empty(current) || std::strcmp(current, " ") != 0) return false;
  if (!Empty(next)) {
    if (IsDigit(previous) && (IsDigit(next) || std::strcmp(next, "%") == 0)) return false;
    if (std::strcmp(next, ".") == 0) return false;
  }
  if (language == 2 && (InSet(kFrenchNoBreakBefore, next) || InSet(kFrenchNoBreakAfter, previous))) return false;
  return true;
}

// ---- life cycle

kxUiFont::kxUiFont(int32_t layer) : kxUiObject(kKind, layer), queue_(zokxStdAllocator<kxUiFontStyle*>(GetHeapId())) {
  PushHeap();
  style_ = new kxUiFontStyle();
  style_->Reset();
  pool_.Prepare(kDefaultPoolSize);
  queue_.reserve(kDefaultPoolSize);
  PopHeap();
}

kxUiFont::~kxUiFont() {
  PushHeap();
  ReturnQueue();
  delete text_;
  text_ = nullptr;
  delete binder_;
  binder_ = nullptr;
  delete style_;
  style_ = nullptr;
  delete textString_;
  textString_ = nullptr;
  pool_.Release();
  zokxVector<kxUiFontStyle*>(zokxStdAllocator<kxUiFontStyle*>(GetHeapId())).swap(queue_);
  PopHeap();
}

void kxUiFont::ReturnQueue() {
  for (kxUiFontStyle* record : queue_) {
    record->~kxUiFontStyle();
    pool_.Give(record);
  }
  queue_.clear();
}

void kxUiFont::ClearQueue() {
  PushHeap();
  ReturnQueue();
  PopHeap();
}

void kxUiFont::SetPoolSize(int32_t n) {
  // A negative size would end the game in the reserve; it is refused.
  if (n < 0) return;
  PushHeap();
  ReturnQueue();
  pool_.Release();
  pool_.Prepare(static_cast<uint32_t>(n));
  queue_.reserve(static_cast<size_t>(n));
  PopHeap();
}

bool kxUiFont::LoadFont(const char* path, const char* chunkName) {
  if (text_ != nullptr) return false;
  PushHeap();
  fontLoaded_ = 1;
  fileName.assign(path != nullptr ? path : "");
  SetNodeName(chunkName);
  auto* chunk = static_cast<const zokxChunkFont*>(FindChunk(path, &nodeKey, &zokxChunkTypeFont));
  if (chunk != nullptr) holdsFileReference = 1;
  PopHeap();
  if (chunk != nullptr && AttachFont(chunk)) return true;
  if (chunk == nullptr) ReportMissingFont(path, chunkName);
  ReleaseFont();
  return false;
}

void kxUiFont::ReportMissingFont(const char* path, const char* chunkName) {
  ReportMissingInFile(path, "font", chunkName, "its texts are not drawn");
}

bool kxUiFont::AttachFont(const zokxChunkFont* font) {
  if (text_ != nullptr || font == nullptr) return false;
  const kxUiFontParams& params = kxGetUiFontParams();
  PushHeap();
  fontLoaded_ = 1;
  font_ = font;
  text_ = new kxUiIconMarkup();
  text_->SetFont(font);
  style_->Reset();
  style_->scale = zokxVector2(params.defaultScale, params.defaultScale);
  style_->rubySpacing = zokxVector2(params.defaultRubySpacing, params.defaultRubySpacing);
  ApplyCharSize();
  text_->rubyScale = style_->rubySpacing;
  // Only the alpha of the colours stays: black text by default.
  style_->colour &= 0xFF;
  style_->baseColour &= 0xFF;
  shadowColour_ = 0xFF;
  shadowOffset_ = zokxVector2(2, 2);
  text_->drawMode = 1;
  text_->drawFlags &= ~0xE00u;
  text_->rubyDrawFlags = text_->drawFlags;
  text_->rubyDrawMode = text_->drawMode;
  text_->spacing.y = 6.0f;
  PopHeap();
  SetRuby(1);
  return true;
}

void kxUiFont::ReleaseFont() {
  if (fontLoaded_ == 0) return;
  PushHeap();
  ReturnQueue();
  font_ = nullptr;
  delete text_;
  text_ = nullptr;
  style_->Reset();
  fontLoaded_ = 0;
  delete binder_;
  binder_ = nullptr;
  // The file reference goes with the font, so that a later load takes a
  // fresh one.
  if (holdsFileReference != 0) {
    if (kxUiResourceManager* resources = kxUiResourceManager::Get()) resources->Release(fileName.c_str());
    holdsFileReference = 0;
  }
  PopHeap();
}

// ---- element operations

void kxUiFont::SetAlpha(float opacity) { style_->colour = (style_->colour & 0xFFFFFF00u) | AlphaByte(opacity); }

void kxUiFont::SetPosition(float x, float y, float) { SetPosition(x, y); }

void kxUiFont::ReleaseChild() {
  PushHeap();
  delete binder_;
  binder_ = nullptr;
  PopHeap();
}

void kxUiFont::SetBaseSize(const zokxVector2& size) {
  if (text_ == nullptr) return;
  style_->baseSize = size;
  ApplyCharSize();
}

// ---- text

void kxUiFont::ApplyText(const char* text) {
  style_->text.assign(text);
  if (text_ == nullptr) return;
  if (autoRubySpace_ != 0) text_->useExtraLineHeight = kxMessageHasRuby(text) ? 1 : 0;
  text_->SetString(text);
  text_->defaultLayer = layerIndex;
}

void kxUiFont::SetText(const char* text) {
  PushHeap();
  if (text != nullptr) {
    if (textString_ == nullptr) textString_ = new zokxString();
    // The text may point into the string it replaces.
    zokxString copy(text);
    textString_->swap(copy);
    ApplyText(textString_->c_str());
  } else {
    delete textString_;
    textString_ = nullptr;
  }
  PopHeap();
}

void kxUiFont::Printf(const char* format, ...) {
  if (format == nullptr) {
    SetText(nullptr);
    return;
  }
  char buffer[1023];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  SetText(buffer);
}

void kxUiFont::SetTextById(const char* textId) { SetText(kxGetText(textId)); }

void kxUiFont::AddText(const char* text) {
  PushHeap();
  if (drawn_ != 0) {
    ReturnQueue();
    drawn_ = 0;
  }
  kxUiFontStyle* record = pool_.Take();
  if (record == nullptr) {
    PopHeap();
    return;
  }
  new (record) kxUiFontStyle(*style_);
  record->text.assign(text != nullptr ? text : "");
  if (text_ != nullptr) {
    text_->SetString(record->text.c_str());
    text_->defaultLayer = layerIndex;
  }
  queue_.push_back(record);
  // Every queued text sets its own position and range.
  style_->flags &= ~kxUiFontStyle::kPositionSet;
  style_->text.clear();
  style_->glyphOverrides = nullptr;
  style_->visibleCount = -1;
  style_->firstVisible = 0;
  PopHeap();
}

// ---- style

void kxUiFont::ApplyCharSize() {
  if (text_ == nullptr) return;
  text_->scale = zokxVector2(style_->baseSize.x * style_->scale.x, style_->baseSize.y * style_->scale.y);
}

void kxUiFont::SetPosition(float x, float y) {
  style_->position.x = x;
  style_->position.y = y;
  style_->flags |= kxUiFontStyle::kPositionSet;
}
void kxUiFont::SetPositionX(float x) {
  style_->position.x = x;
  style_->flags |= kxUiFontStyle::kPositionSet;
}
void kxUiFont::SetPositionY(float y) {
  style_->position.y = y;
  style_->flags |= kxUiFontStyle::kPositionSet;
}
void kxUiFont::SetPositionZ(float z) {
  style_->position.z = z;
  style_->flags |= kxUiFontStyle::kPositionSet;
}

void kxUiFont::SetOffset(float x, float y) { SetOffset(x, y, style_->offset.z); }
void kxUiFont::SetOffset(float x, float y, float z) {
  if (text_ != nullptr) style_->offset = zokxVector3(x, y, z);
}
void kxUiFont::SetOffset(const zokxVector3& offset) { SetOffset(offset.x, offset.y, offset.z); }
void kxUiFont::SetOffsetX(float x) {
  if (text_ != nullptr) style_->offset.x = x;
}
void kxUiFont::SetOffsetY(float y) {
  if (text_ != nullptr) style_->offset.y = y;
}
void kxUiFont::SetOffsetZ(float z) {
  if (text_ != nullptr) style_->offset.z = z;
}

void kxUiFont::SetScale(float x, float y) {
  style_->scale = zokxVector2(x, y);
  ApplyCharSize();
}
void kxUiFont::SetScaleX(float x) { SetScale(x, style_->scale.y); }
void kxUiFont::SetScaleY(float y) { SetScale(style_->scale.x, y); }
void kxUiFont::ResetScale() {
  const float s = kxGetUiFontParams().defaultScale;
  SetScale(s, s);
}
void kxUiFont::SetScaleScreen(float x, float y) { SetScale(kxUiScaleX(x), kxUiScaleY(y)); }
void kxUiFont::SetScaleXScreen(float x) { SetScaleX(kxUiScaleX(x)); }
void kxUiFont::SetScaleYScreen(float y) { SetScaleY(kxUiScaleY(y)); }

void kxUiFont::SetPixelSize(float w, float h) {
  float sx = 1.0f, sy = 1.0f;
  // The font's cell: its wide advance across, its height down.
  if (text_ != nullptr && font_ != nullptr && font_->sizeA > 0 && font_->sizeB > 0) {
    sx = w / (text_->sizeScale * font_->sizeA);
    sy = h / (text_->sizeScale * font_->sizeB);
  }
  SetScale(sx, sy);
}
void kxUiFont::SetPixelSizeScreen(float w, float h) { SetPixelSize(kxUiScaleX(w), kxUiScaleY(h)); }

void kxUiFont::SetRubySpacing(float x, float y) {
  style_->rubySpacing = zokxVector2(x, y);
  if (text_ != nullptr) {
    text_->rubyScale = style_->rubySpacing;
    text_->Refresh();
  }
}
void kxUiFont::ResetRubySpacing() {
  const float s = kxGetUiFontParams().defaultRubySpacing;
  SetRubySpacing(s, s);
}
void kxUiFont::SetRubySpacingScreen(float x, float y) { SetRubySpacing(kxUiScaleX(x), kxUiScaleY(y)); }

void kxUiFont::SetCharSpacing(float x) {
  if (text_ != nullptr) text_->spacing.x = x;
}
void kxUiFont::SetLineSpacing(float y) {
  if (text_ != nullptr) text_->spacing.y = y;
}
void kxUiFont::SetLineAlign(int32_t align) {
  if (text_ != nullptr) style_->lineAlign = align;
}

void kxUiFont::SetStyleColor(uint32_t rgba) {
  style_->colour = rgba;
  style_->baseColour = rgba;
}
void kxUiFont::SetRgb(float r, float g, float b) {
  SetStyleColor((PackColour(zokxColor(r, g, b, 0)) & 0xFFFFFF00u) | (style_->colour & 0xFFu));
}
void kxUiFont::SetColor(uint32_t rgba, int32_t withAlpha) {
  if (withAlpha == 0) rgba = (rgba & 0xFFFFFF00u) | (style_->colour & 0xFFu);
  SetStyleColor(rgba);
}
void kxUiFont::SetColor(const zokxColor& colour) { SetStyleColor(PackColour(colour)); }
void kxUiFont::SetColor(const zokxColor& colour, int32_t full) {
  if (text_ == nullptr) return;
  uint32_t rgba = PackColour(colour);
  if (full == 0) rgba = (rgba & 0xFFFFFF00u) | (style_->colour & 0xFFu);
  SetStyleColor(rgba);
}
void kxUiFont::SetBaseColor(uint32_t rgba) {
  if (text_ != nullptr) style_->baseColour = rgba;
}

void kxUiFont::SetProportional(int32_t flag) {
  if (text_ == nullptr) return;
  SetFlag(kxUiFontStyle::kProportional, flag);
  text_->useGlyphAdvance = flag != 0 ? 1 : 0;
  text_->Refresh();
}
void kxUiFont::SetEffectIcons(int32_t flag) {
  if (text_ != nullptr) SetFlag(kxUiFontStyle::kEffectIcons, flag);
}

void kxUiFont::SetRuby(int32_t flag) {
  const int32_t mode = kxGetUiFontParams().rubyMode;
  const bool allowed = mode == 0 ? Language() == 0 : mode != 2;
  if (!allowed) flag = 0;
  SetFlag(kxUiFontStyle::kRubyInLine, flag);
  if (text_ != nullptr) {
    text_->reserveRubyHeight = flag != 0 ? 1 : 0;
    text_->Refresh();
  }
}
int32_t kxUiFont::GetRuby() const { return text_ != nullptr ? text_->reserveRubyHeight : 0; }

void kxUiFont::SetRubySpace(int32_t flag) {
  if (text_ == nullptr) return;
  text_->useExtraLineHeight = flag;
  text_->Refresh();
}
float kxUiFont::GetRubyRoom() const { return text_ != nullptr ? text_->GetExtraLineHeight() : 0.0f; }

void kxUiFont::SetFit(int32_t mode, float width) {
  style_->fitMode = mode;
  style_->fitWidth = width;
}

void kxUiFont::SetDrawFlags(uint32_t bits) {
  if (text_ != nullptr) text_->drawFlags |= bits;
}
void kxUiFont::ClearDrawFlags(uint32_t bits) {
  if (text_ != nullptr) text_->drawFlags &= ~bits;
}
void kxUiFont::SetSubmissionMode(int32_t mode) {
  if (text_ == nullptr) return;
  text_->drawMode = mode;
  text_->rubyDrawMode = mode;
}
void kxUiFont::SetRubyOffset(float x, float y) {
  if (text_ != nullptr) text_->rubyOffset = zokxVector2(x, y);
}
void kxUiFont::RefreshTextObject() {
  if (text_ != nullptr) text_->Refresh();
}

void kxUiFont::GetPosition(float* x, float* y) const {
  if (x != nullptr) *x = style_->position.x;
  if (y != nullptr) *y = style_->position.y;
}
void kxUiFont::GetPosition(float* x, float* y, float* z) const {
  GetPosition(x, y);
  if (z != nullptr) *z = style_->position.z;
}

float kxUiFont::GetCellWidth() const {
  zokxVector2 cell(0, 0);
  if (text_ != nullptr) text_->GetCharSize(&cell);
  return cell.x;
}
float kxUiFont::GetCellHeight() const {
  zokxVector2 cell(0, 0);
  if (text_ != nullptr) text_->GetCharSize(&cell);
  return cell.y;
}
float kxUiFont::GetDrawWidth() const {
  zokxVector2 size(0, 0);
  if (text_ != nullptr) text_->GetDrawSize(&size);
  return size.x;
}
float kxUiFont::GetDrawHeight() const {
  zokxVector2 size(0, 0);
  if (text_ != nullptr) text_->GetDrawSize(&size);
  return size.y;
}
float kxUiFont::GetCharSpacing() const { return text_ != nullptr ? text_->spacing.x : 0.0f; }
float kxUiFont::GetLineSpacing() const { return text_ != nullptr ? text_->spacing.y : 0.0f; }

// ---- wrapping

bool kxUiFont::Wrap(const kxUiFontStyle& style, const char* source, zokxVector<kxUiFontLine>* lines, float* height) {
  if (text_ == nullptr || lines == nullptr) return false;
  const int32_t language = Language();
  zokxVector2 size;
  text_->GetTextSize(&size);
  if (height != nullptr) *height = size.y;
  if (size.x <= style.fitWidth || (language == 0 && kxGetUiFontParams().wrapInEveryLanguage == 0)) return false;

  // The bytes the runs were made from.
  char utf8[4096];
  const uint32_t length = zokxConvertToUtf8(utf8, sizeof(utf8), source != nullptr ? source : "");
  const zokxVector<zokxFont2Param*>& runs = text_->GetRuns();
  const size_t count = runs.size();
  zokxVector<uint32_t> offsets(count + 1, 0, zokxStdAllocator<uint32_t>(GetHeapId()));
  for (size_t i = 0; i < count; ++i)
    offsets[i + 1] = std::min<uint32_t>(length, offsets[i] + static_cast<uint32_t>(std::max(runs[i]->byteLength, 0)));
  auto character = [&](size_t i, char* out) {
    const uint32_t n = std::min<uint32_t>(offsets[i + 1] - offsets[i], 7);
    std::memcpy(out, utf8 + offsets[i], n);
    out[n] = '\0';
  };
  // The neighbouring glyph runs (tags are skipped, a line break ends the
  // search).
  auto neighbour = [&](size_t i, int step) -> long {
    for (long j = static_cast<long>(i) + step; j >= 0 && j < static_cast<long>(count); j += step) {
      const int32_t kind = runs[j]->kind;
      if (kind == kGlyphRun) return j;
      if (kind == kLineBreakRun || kind == kIconRun) return -1;
    }
    return -1;
  };

  const float sx = text_->ScaleX();
  const float letter = text_->spacing.x;
  const float pitch = text_->GetLineHeight() + text_->spacing.y;
  const int32_t vertical = style.anchor % 3;
  auto advance = [&](const zokxFont2Param* run) -> float {
    if (run->kind == kGlyphRun) return (run->glyph != nullptr ? run->glyph->advance / 64.0f * sx : 0.0f) + letter;
    if (run->kind == kIconRun) {
      const float w = text_->GetCustomRunAdvance(run);
      return w > 0 ? w + letter : 0.0f;
    }
    return 0.0f;
  };

  struct Colour {
    bool open = false;
    uint32_t value = 0;
  };
  // The line being built.
  size_t startRun = 0;
  uint32_t startByte = 0;
  int32_t startGlyph = 0;
  Colour startColour;
  int32_t innerBreaks = 0;
  float blockBefore = 0.0f;
  // The last break opportunity of the line.
  struct Break {
    bool set = false;
    uint32_t endByte = 0;
    size_t nextRun = 0;
    uint32_t nextByte = 0;
    int32_t nextGlyph = 0;
    Colour colour;
  } opportunity;
  Colour colour;
  float width = 0.0f;
  int32_t glyph = 0;

  auto emit = [&](uint32_t endByte, int32_t endGlyph, const Colour& endColour) {
    kxUiFontLine line;
    line.style = style;
    line.style.flags |= kxUiFontStyle::kPositionSet;
    zokxString text;
    if (startColour.open) {
      char tag[32];
      // Zero-padded: the markup reads the digits after "0x" and stops at a space.
      std::snprintf(tag, sizeof(tag), "<color 0x%08x>", startColour.value);
      text.append(tag);
    }
    text.append(utf8 + startByte, endByte > startByte ? endByte - startByte : 0);
    if (endColour.open) text.append("</color>");
    line.style.text.assign(text.c_str());
    const float own = (innerBreaks + 1) * pitch - text_->spacing.y;
    line.style.position.y = blockBefore + (vertical == 1 ? own / 2.0f : vertical == 2 ? own : 0.0f);
    line.style.firstVisible = std::max(0, style.firstVisible - startGlyph);
    line.style.visibleCount = style.visibleCount >= 0 ? std::max(0, style.visibleCount - startGlyph) : -1;
    line.glyphCount = endGlyph - startGlyph;
    lines->push_back(line);
    blockBefore += (innerBreaks + 1) * pitch;
    innerBreaks = 0;
  };
  // Starts the next line at run `run` and sums the glyphs up to `last`.
  auto restart = [&](size_t run, uint32_t byte, int32_t firstGlyph, const Colour& c, size_t last) {
    startRun = run;
    startByte = byte;
    startGlyph = firstGlyph;
    startColour = c;
    opportunity = Break{};
    width = 0.0f;
    for (size_t k = run; k <= last && k < count; ++k) {
      if (runs[k]->kind == kLineBreakRun) width = 0.0f;
      width += advance(runs[k]);
    }
  };

  for (size_t i = 0; i < count; ++i) {
    const zokxFont2Param* run = runs[i];
    switch (run->kind) {
      case kLineBreakRun:
        ++innerBreaks;
        width = 0.0f;
        continue;
      case kColourStartRun:
        colour.open = true;
        colour.value = static_cast<uint32_t>(run->value);
        continue;
      case kColourEndRun: colour.open = false; continue;
      case kGlyphRun:
      case kIconRun: break;
      default: continue;
    }
    char previous[8] = "", current[8] = "", next[8] = "";
    if (run->kind == kGlyphRun) character(i, current);
    const long p = neighbour(i, -1), n = neighbour(i, 1);
    if (p >= 0) character(static_cast<size_t>(p), previous);
    if (n >= 0) character(static_cast<size_t>(n), next);
    const bool mayBreak = kxUiFontMayBreakAfter(language, previous, current, next);
    // Outside Japanese the break is at a space, which is dropped.
    if (language != 0 && mayBreak) opportunity = Break{true, offsets[i], i + 1, offsets[i + 1], glyph + 1, colour};
    width += advance(run);
    while (width > style.fitWidth && glyph > startGlyph) {
      if (opportunity.set) {
        const Break b = opportunity;
        emit(b.endByte, language != 0 ? b.nextGlyph - 1 : b.nextGlyph, b.colour);
        restart(b.nextRun, b.nextByte, b.nextGlyph, b.colour, i);
      } else {
        // No opportunity: the line ends before the glyph that overflows.
        emit(offsets[i], glyph, colour);
        restart(i, offsets[i], glyph, colour, i);
      }
    }
    if (language == 0 && mayBreak) opportunity = Break{true, offsets[i + 1], i + 1, offsets[i + 1], glyph + 1, colour};
    ++glyph;
  }
  emit(length, glyph, colour);
  if (height != nullptr) *height = blockBefore - text_->spacing.y;
  return true;
}

// ---- drawing

void kxUiFont::Draw() {
  if (text_ != nullptr) {
    PushHeap();
    if (!style_->text.empty()) {
      DrawOneStyle(*style_, false);
    } else {
      for (kxUiFontStyle* record : queue_) DrawOneStyle(*record, true);
    }
    text_->position = zokxVector2(style_->position.x, style_->position.y);
    ApplyCharSize();
    text_->useGlyphAdvance = Flag(kxUiFontStyle::kProportional);
    PopHeap();
  }
  style_->flags &= ~kxUiFontStyle::kPositionSet;
  style_->glyphOverrides = nullptr;
  style_->visibleCount = -1;
  style_->firstVisible = 0;
  drawn_ = 1;
}

void kxUiFont::DrawOneStyle(kxUiFontStyle& style, bool queued) {
  if (style.fitMode == 2) {
    // Wrapping measures the style's text at its size.
    const zokxVector2 pen = text_->penEnd;
    text_->useGlyphAdvance = (style.flags & kxUiFontStyle::kProportional) != 0 ? 1 : 0;
    text_->reserveRubyHeight = (style.flags & kxUiFontStyle::kRubyInLine) != 0 ? 1 : 0;
    text_->scale = zokxVector2(style.baseSize.x * style.scale.x, style.baseSize.y * style.scale.y);
    if (queued)
      text_->SetString(style.text.c_str());
    else
      text_->Refresh();
    text_->penEnd = pen;
    zokxVector<kxUiFontLine> lines{zokxStdAllocator<kxUiFontLine>(GetHeapId())};
    float total = 0.0f;
    if (Wrap(style, style.text.c_str(), &lines, &total)) {
      const int32_t vertical = style.anchor % 3;
      const float shift = vertical == 0 ? 0.0f : vertical == 2 ? total : total / 2.0f;
      for (kxUiFontLine& line : lines) {
        line.style.position.y += style.position.y - shift;
        DrawLine(line.style, true);
      }
      if (!queued) text_->SetString(style.text.c_str());
      return;
    }
  }
  DrawLine(style, queued);
}

void kxUiFont::DrawLine(kxUiFontStyle& style, bool queued) {
  const uint32_t textAlpha = style.colour & 0xFFu;
  if (style.text.empty() || textAlpha == 0) return;
  zokxLayerSetRef* layerRef = CurrentLayerRef();
  const uint8_t savedLayer = layerRef != nullptr ? layerRef->primary : 0;
  if (layerRef != nullptr && layerRef->primary != static_cast<uint8_t>(style.layerIndex))
    layerRef->primary = static_cast<uint8_t>(style.layerIndex);

  zokxVector3 base = style.position;
  if ((style.flags & kxUiFontStyle::kPositionSet) == 0 && queued) {
    base.x = text_->penEnd.x;
    base.y = text_->penEnd.y;
  }
  const zokxVector3 at(base.x + style.offset.x, base.y + style.offset.y, base.z + style.offset.z);

  const int32_t drawRuby = (style.flags & kxUiFontStyle::kRubyDraw) != 0 ? 1 : 0;
  const int32_t effectIcons = (style.flags & kxUiFontStyle::kEffectIcons) != 0 ? 1 : 0;
  text_->useGlyphAdvance = (style.flags & kxUiFontStyle::kProportional) != 0 ? 1 : 0;
  text_->drawRubies = drawRuby;
  text_->reserveRubyHeight = (style.flags & kxUiFontStyle::kRubyInLine) != 0 ? 1 : 0;
  text_->SetColor(style.colour);
  text_->anchor = style.anchor;
  text_->lineAlign = style.lineAlign;
  text_->scale = zokxVector2(style.baseSize.x * style.scale.x, style.baseSize.y * style.scale.y);

  const int32_t savedRubySpace = text_->useExtraLineHeight;
  if (autoRubySpace_ != 0 && !kxMessageHasRuby(style.text.c_str())) text_->useExtraLineHeight = 0;
  if (queued) {
    text_->SetString(style.text.c_str());
    if (style.glyphOverrides != nullptr)
      for (const kxUiFontGlyphAlpha& o : *style.glyphOverrides)
        if (o.glyph >= 0) text_->SetGlyphAlpha(o.glyph, o.alpha);
    ApplyVisibleRange(style);
  } else {
    text_->Refresh();
  }

  if (style.fitMode == 1) {
    zokxVector2 size;
    text_->GetTextSize(&size);
    if (style.fitWidth < size.x && size.x > 0) text_->scale.x *= style.fitWidth / size.x;
  }

  if ((style.flags & kxUiFontStyle::kShadow) != 0) {
    uint32_t alpha = shadowColour_ & 0xFFu;
    if (textAlpha != 255) alpha = static_cast<uint32_t>(std::max<int32_t>(0, int32_t(textAlpha + alpha) - 255));
    text_->SetColor((shadowColour_ & 0xFFFFFF00u) | alpha);
    text_->position = zokxVector2(at.x + shadowOffset_.x, at.y + shadowOffset_.y);
    text_->depth = at.z + kEffectPassDepth;
    text_->effectPassItems = effectIcons;
    text_->drawRubies = 0;
    text_->passMode = 1;
    text_->colorTagsEnabled = 0;
    text_->Draw();
    text_->passMode = 0;
    text_->colorTagsEnabled = 1;
  }
  if ((style.flags & kxUiFontStyle::kOutline) != 0) {
    // White around opaque black text, else black at the text's alpha.
    const uint32_t outline = style.colour == 0x000000FFu ? 0xFFFFFFFFu : textAlpha;
    text_->SetColor(outline);
    text_->SetColor2(outline);
    text_->drawRubies = drawRuby;
    text_->effectPassItems = effectIcons;
    text_->passMode = 1;
    text_->colorTagsEnabled = 0;
    const float w = outlineWidth_;
    const float steps[4][2] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}};
    for (const auto& step : steps) {
      text_->position = zokxVector2(at.x + step[0], at.y + step[1]);
      text_->depth = at.z + kEffectPassDepth;
      text_->Draw();
    }
    text_->passMode = 0;
    text_->colorTagsEnabled = 1;
  }
  text_->position = zokxVector2(at.x, at.y);
  text_->depth = at.z;
  text_->SetColor(style.colour);
  text_->SetColor2(style.colour);
  text_->drawRubies = drawRuby;
  text_->Draw();

  text_->useExtraLineHeight = savedRubySpace;
  text_->position = zokxVector2(base.x, base.y);
  if (layerRef != nullptr) layerRef->primary = savedLayer;
}

void kxUiFont::ApplyVisibleRange(const kxUiFontStyle& style) {
  const int32_t first = style.firstVisible;
  const int32_t shown = style.visibleCount;
  if (shown == -1 && first == 0) return;
  // Hidden glyphs keep their advance, so the shown ones stay where they
  // stand in the whole text whatever the anchor.
  const zokxVector<zokxFont2Param*>& runs = text_->GetRuns();
  int32_t glyph = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (!IsGlyphOrIcon(runs[i])) continue;
    if (glyph < first || (shown >= 0 && glyph >= first + shown)) text_->SetRunAlpha(static_cast<int32_t>(i), 0.0f);
    ++glyph;
  }
  ClipRubies(style, first, shown >= 0 ? first + shown : glyph);
}

void kxUiFont::ClipRubies(const kxUiFontStyle&, int32_t first, int32_t end) {
  const zokxVector<zokxFont2Param*>& runs = text_->GetRuns();
  // Pen x of every glyph on its line, from the runs' advances.
  const float sx = text_->ScaleX();
  float x = 0.0f;
  int32_t glyph = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i]->kind == kLineBreakRun) x = 0.0f;
    if (runs[i]->kind != kRubyStartRun) {
      if (IsGlyphOrIcon(runs[i])) {
        x += (runs[i]->kind == kGlyphRun ? runs[i]->advances[0] * sx : runs[i]->advances[0]) + text_->spacing.x;
        ++glyph;
      }
      continue;
    }
    // The base glyphs up to the ruby's end run.
    float baseStart = x, visibleStart = 0, visibleEnd = 0;
    bool anyVisible = false, anyHidden = false;
    size_t j = i + 1;
    for (; j < runs.size() && runs[j]->kind != kRubyEndRun; ++j) {
      if (!IsGlyphOrIcon(runs[j])) continue;
      const float w =
          (runs[j]->kind == kGlyphRun ? runs[j]->advances[0] * sx : runs[j]->advances[0]) + text_->spacing.x;
      if (glyph >= first && glyph < end) {
        if (!anyVisible) visibleStart = x;
        visibleEnd = x + w;
        anyVisible = true;
      } else {
        anyHidden = true;
      }
      x += w;
      ++glyph;
    }
    const float baseEnd = x;
    if (!anyVisible) {
      text_->SetRunAlpha(static_cast<int32_t>(i), 0.0f);
    } else if (anyHidden) {
      // The reading as the markup draws it: 0.4 of the ruby spacing,
      // centred over its base.
      zokxText reading;
      reading.SetFont(text_->GetFont());
      reading.scale = zokxVector2(text_->rubyScale.x * 0.4f, text_->rubyScale.y * 0.4f);
      reading.sizeScale = text_->rubySizeScale;
      reading.SetString(runs[i]->text);
      zokxVector2 whole;
      reading.GetTextSize(&whole);
      const float left = (baseStart + baseEnd) / 2.0f - whole.x / 2.0f;
      const int32_t n = reading.CountGlyphs();
      int32_t firstShown = -1, lastShown = -1;
      for (int32_t k = 0; k < n; ++k) {
        zokxVector2 before, through;
        reading.GetTextSize(&before, k, 0);
        reading.GetTextSize(&through, k + 1, 0);
        const float from = k == 0 ? left : left + before.x, to = left + through.x;
        if (from >= visibleStart - 0.01f && to <= visibleEnd + 0.01f) {
          if (firstShown < 0) firstShown = k;
          lastShown = k;
        }
      }
      if (firstShown < 0)
        text_->SetRunAlpha(static_cast<int32_t>(i), 0.0f);
      else
        text_->SetRunRange(static_cast<int32_t>(i), firstShown, lastShown);
    }
    i = j < runs.size() ? j - 1 : j;
  }
}

// ---- measuring

float kxUiFont::MeasureCurrent(int32_t count) {
  if (text_ == nullptr || count == 0) return 0.0f;
  ApplyCharSize();
  zokxVector2 size;
  text_->GetTextSize(&size, count, 0);
  return size.x;
}

float kxUiFont::MeasureSource(const char* source, int32_t count) {
  if (text_ == nullptr || count == 0) return 0.0f;
  const float width = MeasureCurrent(count);
  if (style_->fitMode == 1 && style_->fitWidth < width && width > 0) {
    const float saved = style_->scale.x;
    style_->scale.x *= style_->fitWidth / width;
    const float fitted = MeasureCurrent(count);
    style_->scale.x = saved;
    ApplyCharSize();
    return fitted;
  }
  // Wrapping needs the bytes the runs came from.
  if (style_->fitMode != 2 || source == nullptr || source[0] == '\0') return width;
  zokxVector<kxUiFontLine> lines{zokxStdAllocator<kxUiFontLine>(GetHeapId())};
  if (!Wrap(*style_, source, &lines, nullptr)) return width;
  // The widest line, counting the first glyphs over the lines in order.
  float widest = 0.0f;
  int32_t left = count;
  for (const kxUiFontLine& line : lines) {
    if (left == 0) break;
    const int32_t take = left < 0 ? -1 : std::min(left, line.glyphCount);
    text_->SetString(line.style.text.c_str());
    widest = std::max(widest, MeasureCurrent(take));
    if (left > 0) left -= take;
  }
  text_->SetString(source);
  return widest;
}

float kxUiFont::Measure(int32_t count) {
  if (text_ == nullptr) return 0.0f;
  PushHeap();
  const float width = MeasureSource(style_->text.c_str(), count);
  PopHeap();
  return width;
}

float kxUiFont::MeasureText(const char* text, int32_t count) {
  if (text_ == nullptr || text == nullptr || text[0] == '\0') return 0.0f;
  PushHeap();
  text_->SetString(text);
  const float width = MeasureSource(text, count);
  text_->SetString(style_->text.c_str());
  PopHeap();
  return width;
}

float kxUiFont::GetTextHeight(int32_t count) {
  if (text_ == nullptr) return 0.0f;
  ApplyCharSize();
  zokxVector2 size;
  text_->GetTextSize(&size, count, 0);
  if (style_->fitMode != 2) return size.y;
  PushHeap();
  zokxVector<kxUiFontLine> lines{zokxStdAllocator<kxUiFontLine>(GetHeapId())};
  float height = size.y;
  if (Wrap(*style_, style_->text.c_str(), &lines, nullptr)) {
    // The lines that hold some of the first glyphs, one line pitch each.
    const float pitch = text_->GetLineHeight() + text_->spacing.y;
    int32_t seen = 0, used = 0;
    for (const kxUiFontLine& line : lines) {
      if (count >= 0 && seen >= count) break;
      seen += line.glyphCount;
      ++used;
    }
    height = used * pitch - text_->spacing.y;
    text_->SetString(style_->text.c_str());
  }
  PopHeap();
  return height;
}

float kxUiFont::GetWrappedHeight() {
  if (text_ == nullptr) return 0.0f;
  ApplyCharSize();
  PushHeap();
  zokxVector<kxUiFontLine> lines{zokxStdAllocator<kxUiFontLine>(GetHeapId())};
  float height = 0.0f;
  if (style_->fitMode == 2) {
    if (Wrap(*style_, style_->text.c_str(), &lines, &height)) text_->SetString(style_->text.c_str());
  } else {
    zokxVector2 size;
    text_->GetTextSize(&size);
    height = size.y;
  }
  PopHeap();
  return height;
}

float kxUiFont::GetWrappedHeight(const char* text) {
  if (text_ == nullptr || text == nullptr || text[0] == '\0') return 0.0f;
  PushHeap();
  text_->SetString(text);
  ApplyCharSize();
  zokxVector<kxUiFontLine> lines{zokxStdAllocator<kxUiFontLine>(GetHeapId())};
  float height = 0.0f;
  if (style_->fitMode != 2 || !Wrap(*style_, text, &lines, &height)) {
    zokxVector2 size;
    text_->GetTextSize(&size);
    height = size.y;
  }
  text_->SetString(style_->text.c_str());
  PopHeap();
  return height;
}

void kxUiFont::GetTextSize(zokxVector2* out) {
  if (out == nullptr) return;
  *out = zokxVector2(0, 0);
  if (text_ == nullptr) return;
  ApplyCharSize();
  text_->GetTextSize(out);
}

void kxUiFont::GetTextSize(zokxVector2* out, const char* text) {
  if (out == nullptr) return;
  *out = zokxVector2(0, 0);
  if (text_ == nullptr || text == nullptr || text[0] == '\0') return;
  PushHeap();
  text_->SetString(text);
  GetTextSize(out);
  text_->SetString(style_->text.c_str());
  PopHeap();
}

int32_t kxUiFont::GetGlyphCount() { return text_ != nullptr ? text_->CountGlyphs() : 0; }

int32_t kxUiFont::GetGlyphCount(const char* text) {
  if (text_ == nullptr || text == nullptr || text[0] == '\0') return 0;
  PushHeap();
  text_->SetString(text);
  const int32_t n = text_->CountGlyphs();
  text_->SetString(style_->text.c_str());
  PopHeap();
  return n;
}

int32_t kxUiFont::CountGlyphRuns(int32_t n) const {
  if (text_ == nullptr) return 0;
  const zokxVector<zokxFont2Param*>& runs = text_->GetRuns();
  int32_t count = 0;
  for (int32_t i = 0; i < n && static_cast<size_t>(i) < runs.size(); ++i)
    if (IsGlyphOrIcon(runs[i])) ++count;
  return count;
}

// ---- per frame and node binding

void kxUiFont::Ctrl() {
  if (drawn_ != 0) {
    ClearQueue();
    drawn_ = 0;
  }
  if (binder_ != nullptr) binder_->Apply();
}

void kxUiFont::BindToNode(kxUiObject* element, const char* nodeName, const char* mode, int32_t followAlpha) {
  if (element == nullptr) return;
  PushHeap();
  if (binder_ == nullptr)
    binder_ = new kxUiNodeAttachment();
  else
    binder_->Reset();
  // An unknown mode follows nothing, also when the binder is reused.
  binder_->follow = nullptr;
  binder_->Attach(this, element, nodeName, mode, kFollowModes, kFollowModeCount, followAlpha, &kxUiFont::FollowAlpha);
  PopHeap();
}

int32_t kxUiFont::FollowPos(kxUiObject* element, const zokxMatrix44& m) {
  kxUiFontStyle& s = *static_cast<kxUiFont*>(element)->style_;
  const zokxVector3 t = m.GetTranslation();
  if (s.position.x == t.x && s.position.y == t.y && s.position.z == t.z) return 0;
  s.position = t;
  s.flags |= kxUiFontStyle::kPositionSet;
  return 1;
}

int32_t kxUiFont::FollowMatrix(kxUiObject* element, const zokxMatrix44& m) {
  auto* font = static_cast<kxUiFont*>(element);
  kxUiFontStyle& s = *font->style_;
  int32_t changed = FollowPos(element, m);
  // The lengths of the x and y axes.
  const zokxVector3 xAxis(m.m[0][0], m.m[1][0], m.m[2][0]);
  const zokxVector3 yAxis(m.m[0][1], m.m[1][1], m.m[2][1]);
  const zokxVector2 scale(xAxis.Length(), yAxis.Length());
  if (scale.x != s.scale.x || scale.y != s.scale.y) {
    s.scale = scale;
    font->ApplyCharSize();
    changed = 1;
  }
  return changed;
}

void kxUiFont::FitToNodeBox(const zokxMatrix44& m, int32_t mode) {
  zokxVector3 left, right, at;
  zokxMatrix44::TransformPoint(m, left, zokxVector3(-0.5f, 0, 0));
  zokxMatrix44::TransformPoint(m, right, zokxVector3(0.5f, 0, 0));
  const zokxVector3 span(right.x - left.x, right.y - left.y, right.z - left.z);
  style_->fitMode = mode;
  style_->fitWidth = span.Length() * kxGetUiFontParams().fitWidthFactor;
  const int32_t horizontal = style_->anchor / 3, vertical = style_->anchor % 3;
  const float px = horizontal == 0 ? -0.5f : horizontal == 2 ? 0.5f : 0.0f;
  const float py = vertical == 0 ? -0.5f : vertical == 2 ? 0.5f : 0.0f;
  zokxMatrix44::TransformPoint(m, at, zokxVector3(px, py, 0));
  style_->position = at;
  style_->flags |= kxUiFontStyle::kPositionSet;
}

int32_t kxUiFont::FollowFit(kxUiObject* element, const zokxMatrix44& m) {
  static_cast<kxUiFont*>(element)->FitToNodeBox(m, 1);
  return 1;
}
int32_t kxUiFont::FollowLineBreak(kxUiObject* element, const zokxMatrix44& m) {
  static_cast<kxUiFont*>(element)->FitToNodeBox(m, 2);
  return 1;
}
int32_t kxUiFont::FollowFenceNone(kxUiObject* element, const zokxMatrix44& m) {
  static_cast<kxUiFont*>(element)->FitToNodeBox(m, 0);
  return 1;
}

int32_t kxUiFont::FollowAlpha(kxUiObject* element, float opacity) {
  kxUiFontStyle& s = *static_cast<kxUiFont*>(element)->style_;
  const uint32_t alpha = AlphaByte(opacity);
  if ((s.colour & 0xFFu) == alpha) return 0;
  s.colour = (s.colour & 0xFFFFFF00u) | alpha;
  return 1;
}

const kxUiNodeAttachment::Kind kxUiFont::kFollowModes[kFollowModeCount] = {
    {"pos", &kxUiFont::FollowPos},
    {"matrix", &kxUiFont::FollowMatrix},
    {"fit", &kxUiFont::FollowFit},
    {"linebreak", &kxUiFont::FollowLineBreak},
    {"fencenone", &kxUiFont::FollowFenceNone},
};

// ---- ruby and fitting helpers

float kxGetRubyHeight(const kxUiFont* font) { return font != nullptr && Language() == 0 ? font->GetRubyRoom() : 0.0f; }

float kxGetTextRubyHeight(const kxUiFont* font, const char* text) {
  return kxMessageHasRuby(text) ? kxGetRubyHeight(font) : 0.0f;
}

int32_t kxAddRubyLineSpace(kxUiFont* font, const char* text, float spacing) {
  if (!kxMessageHasRuby(text)) return 0;
  if (font != nullptr) font->SetLineSpacing(kxGetRubyHeight(font) + spacing);
  return 1;
}

int32_t kxAddRubyHeight(const kxUiFont* font, const char* text, float* value, float extra) {
  if (!kxMessageHasRuby(text)) return 0;
  if (value != nullptr) *value += kxGetRubyHeight(font) + extra;
  return 1;
}

float kxGetFitScale(float width, const char* text, kxUiFont* font, float maximum) {
  if (font == nullptr) return maximum;
  font->SetScale(maximum, maximum);
  const float measured = font->MeasureText(text);
  return measured > 0 ? kxFitScale(width, measured, maximum) : maximum;
}

float kxApplyFitScaleX(float width, const char* text, kxUiFont* font, float maximum) {
  const float value = kxGetFitScale(width, text, font, maximum);
  if (font != nullptr) font->SetScale(value, maximum);
  return value;
}
