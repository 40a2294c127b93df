#include "system/ui/draw/kxuifontapp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "effects/zokxdrawenv.h"
#include "effects/zokxlayerset.h"
#include "math/zokxmatrix.h"
#include "render/zokxchunkfont.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuiicontext.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuifont.h"
#include "ui/kxuiresourcemanager.h"
#include "zokxfont2param.h"
#include "zokxfontglyph.h"
#include "zokxutf8.h"

KX_IMPLEMENT_TYPEINFO(kxUiFontApp, "kxUiFontApp", kxUiObject);

namespace {

constexpr int32_t kGlyphRun = 1, kLineBreakRun = 2, kColourStartRun = 3, kColourEndRun = 4, kRubyStartRun = 5,
                  kRubyEndRun = 6, kIconRun = 7;

// Characters no line may start with in Japanese, Korean and Chinese.
constexpr const char kClosingSet[] =
    ",)]｝、）〉》」』】〗’”»ーァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖ々‐゠～?!・:;，。.";
static_assert(sizeof(kClosingSet) - 1 == 139, "the closing set is 139 bytes");
// French keeps its spaces before these and after the next set.
constexpr const char kFrenchNoBreakBefore[] = "?!;:»\"";
constexpr const char kFrenchNoBreakAfter[] = "«\"";

// The shadow and outline passes stand this far behind the text: under the
// UI screen's display camera a larger z lies farther away, so they sort
// before the text and never cover it.
constexpr float kEffectPassDepth = 0.1f;

int32_t Language() { return kxResolveLanguage(-1); }
bool Empty(const char* c) { return c == nullptr || c[0] == '\0'; }
bool Is(const char* c, const char* what) { return !Empty(c) && std::strcmp(c, what) == 0; }
bool IsDigit(const char* c) { return !Empty(c) && c[0] >= '0' && c[0] <= '9'; }

uint8_t AlphaByte(float opacity) { return static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f); }
uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f) & 0xFFu; }

bool IsGlyphOrIcon(const zokxFont2Param* run) {
  return run != nullptr && (run->kind == kGlyphRun || run->kind == kIconRun);
}

zokxLayerSetRef* CurrentLayerRef() {
  const zokxDrawEnv* env = zokxDrawEnv::GetCurrent();
  return env != nullptr ? env->GetCurrentLayerRef() : nullptr;
}

bool NearlyEqual(float a, float b) { return std::fabs(a - b) < FLT_EPSILON; }

// The space-separated part of the break rule; `lineBreaks` makes "\n" a
// break like " ".
bool SpaceBreak(int32_t language, bool lineBreaks, const char* prev, const char* cur, const char* next, int32_t* keep) {
  if (!Is(cur, " ") && !(lineBreaks && Is(cur, "\n"))) return false;
  *keep = 0;
  if (!Empty(next)) {
    if (IsDigit(prev) && (IsDigit(next) || Is(next, "%"))) return false;
    if (Is(next, ".")) return false;
  }
  if (language != 2) return true;
  if (!Empty(next) && std::strstr(kFrenchNoBreakBefore, next) != nullptr) return false;
  // An empty neighbour before counts as in the set.
  if (Empty(prev) || std::strstr(kFrenchNoBreakAfter, prev) != nullptr) return false;
  return true;
}

bool BreakRule(bool paged, const char* prev, const char* cur, const char* next, int32_t* keepChar) {
  int32_t keep = 1;
  const int32_t language = Language();
  bool allowed;
  if (!kxIsCjkLanguage(language)) {
    allowed = SpaceBreak(language, !paged, prev, cur, next, &keep);
  } else {
    const bool dropLineBreak = !paged && language != 0;
    allowed = kxCharacterBreakAllowed(kClosingSet, dropLineBreak, cur, next, &keep);
  }
  if (keepChar != nullptr) *keepChar = keep;
  return allowed;
}

kxUiObject* MakeFontApp(const char* path, const char* name, int32_t layer) {
  auto* element = new kxUiFontApp(layer);
  element->Load(path, name);
  return element;
}

}  // namespace

bool kxUiFontAppCanBreakAfterPaged(const char* prev, const char* cur, const char* next, int32_t* keepChar) {
  return BreakRule(true, prev, cur, next, keepChar);
}

void kxInstallFontAppMaker() { kxUiObjectHelper::SetFontAppMaker(&MakeFontApp); }

// ---- parameters

void kxUiFontAppParam::Reset() {
  flags = kProportional | kEffectIcons | kRubyDraw | kRubySpace;
  position = zokxVector3(0, 0, 1);
  const int32_t language = Language();
  offset = zokxVector3(0, language == 9 || language == 10 || language == 11 ? -1.0f : 0.0f, 0);
  scale = zokxVector2(0, 0);
  sizeFactor = zokxVector2(1, 1);
  rubySpacing = zokxVector2(0, 0);
  color = 0xFF;
  baseColor = 0xFF;
  text.clear();
  glyphAlphas = nullptr;
  glyphCount = -1;
  firstGlyph = 0;
  anchor = 0;
  lineAlign = 0;
  layerIndex = 3;
}

// ---- life cycle

kxUiFontApp::kxUiFontApp(int32_t layer)
    : kxUiObject(kKind, layer), queue_(zokxStdAllocator<kxUiFontAppParam*>(GetHeapId())) {
  PushHeap();
  param_ = new kxUiFontAppParam();
  param_->Reset();
  pool_.Prepare(kDefaultBlocks);
  queue_.reserve(kDefaultBlocks);
  PopHeap();
}

kxUiFontApp::~kxUiFontApp() {
  PushHeap();
  EmptyQueue();
  pool_.Release();
  delete text_;
  text_ = nullptr;
  delete attachment_;
  attachment_ = nullptr;
  delete param_;
  param_ = nullptr;
  delete textCopy_;
  textCopy_ = nullptr;
  zokxVector<kxUiFontAppParam*>(zokxStdAllocator<kxUiFontAppParam*>(GetHeapId())).swap(queue_);
  PopHeap();
}

void kxUiFontApp::EmptyQueue() {
  for (kxUiFontAppParam* block : queue_) {
    block->~kxUiFontAppParam();
    pool_.Give(block);
  }
  queue_.clear();
}

void kxUiFontApp::SetBlockCapacity(int32_t n) {
  if (n < 0) return;  // a negative capacity would end the game in the reserve
  PushHeap();
  EmptyQueue();
  pool_.Release();
  pool_.Prepare(static_cast<uint32_t>(n));
  queue_.reserve(static_cast<size_t>(n));
  PopHeap();
}

bool kxUiFontApp::Load(const char* path, const char* chunkName) {
  if (text_ != nullptr) return false;
  PushHeap();
  loaded_ = 1;
  fileName.assign(path != nullptr ? path : "");
  SetNodeName(chunkName);
  auto* chunk = static_cast<const zokxChunkFont*>(FindChunk(path, &nodeKey, &zokxChunkTypeFont));
  if (chunk != nullptr) holdsFileReference = 1;
  PopHeap();
  if (chunk != nullptr && AttachFont(chunk)) return true;
  if (chunk == nullptr) kxUiFont::ReportMissingFont(path, chunkName);
  Unload();
  return false;
}

bool kxUiFontApp::AttachFont(const zokxChunkFont* chunk) {
  if (text_ != nullptr || chunk == nullptr) return false;
  PushHeap();
  loaded_ = 1;
  font_ = chunk;
  text_ = new kxUiIconText();
  text_->SetFont(chunk);
  param_->Reset();
  param_->scale = zokxVector2(1, 1);
  param_->rubySpacing = zokxVector2(1, 1);
  text_->rubyScale = param_->rubySpacing;
  param_->color &= 0xFFu;
  param_->baseColor &= 0xFFu;
  shadowColor_ = 0xFF;
  shadowOffset_ = zokxVector2(2, 2);
  text_->drawMode = 1;
  text_->drawFlags &= ~0xE00u;
  text_->rubyDrawFlags = text_->drawFlags;
  text_->rubyDrawMode = text_->drawMode;
  text_->spacing.y = 6.0f;
  ApplyCharSize();
  PopHeap();
  SetRuby(kxIsCjkLanguage(-1) ? 1 : 0);
  text_->addBearing = 0;
  return true;
}

void kxUiFontApp::Unload() {
  if (loaded_ == 0) return;
  PushHeap();
  EmptyQueue();
  delete text_;
  text_ = nullptr;
  font_ = nullptr;
  param_->Reset();
  loaded_ = 0;
  delete attachment_;
  attachment_ = nullptr;
  // The file reference goes with the font, so that a later load takes a
  // fresh one.
  if (holdsFileReference != 0) {
    if (kxUiResourceManager* resources = kxUiResourceManager::Get()) resources->Release(fileName.c_str());
    holdsFileReference = 0;
  }
  PopHeap();
}

// ---- text

void kxUiFontApp::ApplyText(const char* text) {
  param_->text.assign(text);
  if (text_ == nullptr) return;
  if (autoRubySpace_ != 0) text_->useExtraLineHeight = kxMessageHasRuby(text) ? 1 : 0;
  text_->SetString(text);
}

void kxUiFontApp::SetText(const char* text) {
  PushHeap();
  if (text != nullptr) {
    if (textCopy_ == nullptr) textCopy_ = new zokxString();
    zokxString copy(text);  // the text may point into the copy it replaces
    textCopy_->swap(copy);
    ApplyText(textCopy_->c_str());
  } else {
    delete textCopy_;
    textCopy_ = nullptr;
  }
  PopHeap();
}

void kxUiFontApp::SetTextF(const char* format, ...) {
  if (format == nullptr) {
    SetText(nullptr);
    return;
  }
  char buffer[1023];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  SetText(buffer);
}

void kxUiFontApp::SetTextById(const char* textId) { SetText(kxGetText(textId)); }

void kxUiFontApp::Print(const char* text) {
  PushHeap();
  if (queueDrawn_ != 0) {
    EmptyQueue();
    queueDrawn_ = 0;
  }
  // Without a font there is nothing to lay the print out with.
  kxUiFontAppParam* block = text_ != nullptr ? pool_.Take() : nullptr;
  if (block != nullptr) {
    new (block) kxUiFontAppParam(*param_);
    block->text.assign(text != nullptr ? text : "");
    text_->SetString(block->text.c_str());
    queue_.push_back(block);
    param_->flags &= ~kxUiFontAppParam::kExplicitPosition;
    param_->text.clear();
    param_->glyphAlphas = nullptr;
    param_->glyphCount = -1;
    param_->firstGlyph = 0;
  }
  PopHeap();
}

// ---- element operations

void kxUiFontApp::SetAlpha(float alpha) { param_->color = (param_->color & 0xFFFFFF00u) | AlphaByte(alpha); }

void kxUiFontApp::SetPosition(float x, float y, float) {
  param_->position.x = x;
  param_->position.y = y;
  param_->flags |= kxUiFontAppParam::kExplicitPosition;
}

void kxUiFontApp::SetScale(float x, float y, float) {
  param_->scale = zokxVector2(x, y);
  ApplyCharSize();
}

void kxUiFontApp::ReleaseChild() {
  PushHeap();
  delete attachment_;
  attachment_ = nullptr;
  PopHeap();
}

void kxUiFontApp::ApplyCharSize() {
  if (text_ == nullptr) return;
  text_->scale = zokxVector2(param_->sizeFactor.x * param_->scale.x, param_->sizeFactor.y * param_->scale.y);
}

// ---- parameters

void kxUiFontApp::SetTextPosition(float x, float y, float z) {
  param_->position = zokxVector3(x, y, z);
  param_->flags |= kxUiFontAppParam::kExplicitPosition;
}
void kxUiFontApp::SetTextPositionX(float x) {
  param_->position.x = x;
  param_->flags |= kxUiFontAppParam::kExplicitPosition;
}
void kxUiFontApp::SetTextPositionY(float y) {
  param_->position.y = y;
  param_->flags |= kxUiFontAppParam::kExplicitPosition;
}
void kxUiFontApp::SetDepth(float z) {
  param_->position.z = z;
  param_->flags |= kxUiFontAppParam::kExplicitPosition;
}

void kxUiFontApp::SetOffset(const zokxVector3& offset) {
  if (loaded_ != 0) param_->offset = offset;
}
void kxUiFontApp::SetOffsetXYZ(float x, float y, float z) { SetOffset(zokxVector3(x, y, z)); }
void kxUiFontApp::SetOffsetXY(float x, float y) {
  if (loaded_ == 0) return;
  param_->offset.x = x;
  param_->offset.y = y;
}
void kxUiFontApp::SetOffsetX(float x) {
  if (loaded_ != 0) param_->offset.x = x;
}
void kxUiFontApp::SetOffsetY(float y) {
  if (loaded_ != 0) param_->offset.y = y;
}
void kxUiFontApp::SetOffsetZ(float z) {
  if (loaded_ != 0) param_->offset.z = z;
}

void kxUiFontApp::SetSizeFactor(float x, float y) {
  if (loaded_ == 0) return;
  param_->sizeFactor = zokxVector2(x, y);
  ApplyCharSize();
}

// A cell of w x h: the font's cell is its wide advance across (a narrow
// glyph takes half of it) and its height down, so equal sizes keep the
// glyphs' own shape.
void kxUiFontApp::SetSize(float w, float h) {
  if (text_ == nullptr || font_ == nullptr || font_->sizeA <= 0 || font_->sizeB <= 0) {
    SetSizeFactor(1, 1);
    return;
  }
  SetSizeFactor(w / (text_->sizeScale * font_->sizeA), h / (text_->sizeScale * font_->sizeB));
}

void kxUiFontApp::ResetScale() {
  param_->scale = zokxVector2(1, 1);
  ApplyCharSize();
}

void kxUiFontApp::SetColorBytes(uint32_t rgba, int32_t withAlpha) {
  const uint32_t value = withAlpha != 0 ? rgba : (rgba & 0xFFFFFF00u) | (param_->color & 0xFFu);
  param_->color = value;
  param_->baseColor = value;
}

void kxUiFontApp::SetColorRGB(float r, float g, float b) {
  const uint32_t value = Byte(r) << 24 | Byte(g) << 16 | Byte(b) << 8 | (param_->color & 0xFFu);
  param_->color = value;
  param_->baseColor = value;
}

void kxUiFontApp::SetColor(const float* rgba, int32_t withAlpha) {
  if (loaded_ == 0 || rgba == nullptr) return;
  const uint32_t alpha = withAlpha != 0 ? Byte(rgba[3]) : param_->color & 0xFFu;
  const uint32_t value = Byte(rgba[0]) << 24 | Byte(rgba[1]) << 16 | Byte(rgba[2]) << 8 | alpha;
  param_->color = value;
  param_->baseColor = value;
}

void kxUiFontApp::SetColorValue(const zokxColor& c) {
  const uint32_t value = Byte(c.r) << 24 | Byte(c.g) << 16 | Byte(c.b) << 8 | Byte(c.a);
  param_->color = value;
  param_->baseColor = value;
}

void kxUiFontApp::SetLineAlign(int32_t align) {
  if (loaded_ != 0) param_->lineAlign = align;
}

void kxUiFontApp::SetFit(int32_t mode, float width) {
  param_->fitMode = mode;
  param_->fitWidth = width;
}

void kxUiFontApp::SetProportional(int32_t on) {
  SetFlag(kxUiFontAppParam::kProportional, on);
  if (text_ != nullptr) text_->useGlyphAdvance = on != 0 ? 1 : 0;
}

void kxUiFontApp::SetRuby(int32_t on) {
  SetFlag(kxUiFontAppParam::kRubySpace, on);
  SetFlag(kxUiFontAppParam::kRubyDraw, on != 0 && kxIsCjkLanguage(-1) ? 1 : 0);
  if (text_ != nullptr) text_->reserveRubyHeight = on != 0 ? 1 : 0;
}

void kxUiFontApp::SetRubyDraw(int32_t on) {
  SetFlag(kxUiFontAppParam::kRubyDraw, on != 0 && kxIsCjkLanguage(-1) ? 1 : 0);
}

void kxUiFontApp::SetRubySpace(int32_t on) {
  if (text_ != nullptr) text_->useExtraLineHeight = on != 0 ? 1 : 0;
}

void kxUiFontApp::SetRubySpacing(float x, float y) {
  if (text_ == nullptr) return;
  param_->rubySpacing = zokxVector2(x, y);
  text_->rubyScale = param_->rubySpacing;
}

void kxUiFontApp::SetRubyOffset(float x, float y) {
  if (text_ != nullptr) text_->rubyOffset = zokxVector2(x, y);
}

void kxUiFontApp::SetLetterSpacing(float x) {
  if (text_ != nullptr) text_->spacing.x = x;
}

void kxUiFontApp::SetLineSpacing(float y) {
  if (text_ != nullptr) text_->spacing.y = y;
}

float kxUiFontApp::GetLetterSpacing() const { return text_ != nullptr ? text_->spacing.x : 0.0f; }
float kxUiFontApp::GetLineSpacing() const { return text_ != nullptr ? text_->spacing.y : 0.0f; }
int32_t kxUiFontApp::GetRuby() const { return text_ != nullptr ? text_->reserveRubyHeight : 0; }

float kxUiFontApp::GetCellWidth() const {
  if (text_ == nullptr) return 0.0f;
  zokxVector2 cell;
  text_->GetCharSize(&cell);
  return cell.x;
}

// ---- attachment

const kxUiNodeAttachment::Kind kxUiFontApp::kAttachKinds[5] = {
    {"pos", &kxUiFontApp::FollowPos},
    {"matrix", &kxUiFontApp::FollowMatrix},
    {"fit", &kxUiFontApp::FollowFit},
    {"linebreak", &kxUiFontApp::FollowLineBreak},
    {"fencenone", &kxUiFontApp::FollowFenceNone},
};

void kxUiFontApp::Setup(kxUiObject* element, const char* nodeName, const char* kindName, int32_t followAlpha) {
  if (element == nullptr) return;
  PushHeap();
  if (attachment_ == nullptr)
    attachment_ = new kxUiNodeAttachment();
  else
    attachment_->Reset();
  attachment_->Attach(this, element, nodeName, kindName, kAttachKinds, 5, followAlpha, &kxUiFontApp::FollowAlpha);
  PopHeap();
}

int32_t kxUiFontApp::FollowPos(kxUiObject* element, const zokxMatrix44& m) {
  kxUiFontAppParam& p = *static_cast<kxUiFontApp*>(element)->param_;
  const zokxVector3 t(m.m[0][3], m.m[1][3], m.m[2][3]);
  if (NearlyEqual(p.position.x, t.x) && NearlyEqual(p.position.y, t.y) && NearlyEqual(p.position.z, t.z)) return 0;
  p.position = t;
  p.flags |= kxUiFontAppParam::kExplicitPosition;
  return 1;
}

int32_t kxUiFontApp::FollowMatrix(kxUiObject* element, const zokxMatrix44& m) {
  auto* self = static_cast<kxUiFontApp*>(element);
  int32_t changed = FollowPos(element, m);
  const float ax = std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
  const float ay = std::sqrt(m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1] + m.m[2][1] * m.m[2][1]);
  kxUiFontAppParam& p = *self->param_;
  if (!NearlyEqual(p.sizeFactor.x * p.scale.x, ax) || !NearlyEqual(p.sizeFactor.y * p.scale.y, ay)) {
    p.scale = zokxVector2(ax, ay);
    self->ApplyCharSize();
    changed = 1;
  }
  return changed;
}

int32_t kxUiFontApp::FitToBox(const zokxMatrix44& m, int32_t mode) {
  zokxVector3 left, right, at;
  zokxMatrix44::TransformPoint(m, left, zokxVector3(-0.5f, 0, 0));
  zokxMatrix44::TransformPoint(m, right, zokxVector3(0.5f, 0, 0));
  const zokxVector3 span(right.x - left.x, right.y - left.y, right.z - left.z);
  const float width = span.Length();
  const int32_t horizontal = param_->anchor / 3, vertical = param_->anchor % 3;
  const float px = horizontal == 0 ? -0.5f : horizontal == 2 ? 0.5f : 0.0f;
  const float py = vertical == 0 ? -0.5f : vertical == 2 ? 0.5f : 0.0f;
  zokxMatrix44::TransformPoint(m, at, zokxVector3(px, py, 0));
  int32_t changed = mode != param_->fitMode || width != param_->fitWidth ? 1 : 0;
  param_->fitMode = mode;
  param_->fitWidth = width;
  zokxVector3& p = param_->position;
  if (!NearlyEqual(p.x, at.x) || !NearlyEqual(p.y, at.y) || !NearlyEqual(p.z, at.z)) {
    p = at;
    param_->flags |= kxUiFontAppParam::kExplicitPosition;
    changed = 1;
  }
  return changed;
}

int32_t kxUiFontApp::FollowFit(kxUiObject* element, const zokxMatrix44& m) {
  return static_cast<kxUiFontApp*>(element)->FitToBox(m, 1);
}
int32_t kxUiFontApp::FollowLineBreak(kxUiObject* element, const zokxMatrix44& m) {
  return static_cast<kxUiFontApp*>(element)->FitToBox(m, 2);
}
int32_t kxUiFontApp::FollowFenceNone(kxUiObject* element, const zokxMatrix44& m) {
  return static_cast<kxUiFontApp*>(element)->FitToBox(m, 0);
}

int32_t kxUiFontApp::FollowAlpha(kxUiObject* element, float opacity) {
  kxUiFontAppParam& p = *static_cast<kxUiFontApp*>(element)->param_;
  if (static_cast<float>(p.color & 0xFFu) / 255.0f == opacity) return 0;
  p.color = (p.color & 0xFFFFFF00u) | AlphaByte(opacity);
  return 1;
}

// ---- per frame

void kxUiFontApp::Ctrl() {
  if (queueDrawn_ != 0) {
    PushHeap();
    EmptyQueue();
    PopHeap();
    queueDrawn_ = 0;
  }
  if (attachment_ != nullptr) attachment_->Apply();
}

void kxUiFontApp::AfterCtrl() {
  if (clearQueueInAfterCtrl_ == 0) return;
  PushHeap();
  EmptyQueue();
  PopHeap();
  queueDrawn_ = 0;
}

void kxUiFontApp::Draw() {
  if (text_ != nullptr) {
    PushHeap();
    if (!param_->text.empty()) {
      DrawBlock(*param_, false);
    } else {
      for (kxUiFontAppParam* block : queue_) DrawBlock(*block, true);
    }
    text_->position = zokxVector2(param_->position.x, param_->position.y);
    ApplyCharSize();
    text_->useGlyphAdvance = Flag(kxUiFontAppParam::kProportional);
    PopHeap();
  }
  param_->flags &= ~kxUiFontAppParam::kExplicitPosition;
  param_->glyphAlphas = nullptr;
  param_->glyphCount = -1;
  param_->firstGlyph = 0;
  queueDrawn_ = 1;
}

void kxUiFontApp::DrawBlock(kxUiFontAppParam& block, bool queued) {
  if (block.fitMode == 2) {
    const zokxVector2 pen = text_->penEnd;
    text_->useGlyphAdvance = (block.flags & kxUiFontAppParam::kProportional) != 0 ? 1 : 0;
    text_->reserveRubyHeight = (block.flags & kxUiFontAppParam::kRubySpace) != 0 ? 1 : 0;
    text_->scale = zokxVector2(block.sizeFactor.x * block.scale.x, block.sizeFactor.y * block.scale.y);
    zokxVector<kxUiFontAppLine> lines{zokxStdAllocator<kxUiFontAppLine>(GetHeapId())};
    float total = 0.0f;
    const bool wrapped = WrapLines(block, true, &lines, &total);
    text_->penEnd = pen;
    if (wrapped) {
      const int32_t vertical = block.anchor % 3;
      const float shift = vertical == 0 ? 0.0f : vertical == 2 ? -total : -total / 2.0f;
      for (kxUiFontAppLine& line : lines) {
        line.param.position.y += block.position.y + shift;
        DrawOne(line.param, true);
      }
      if (!queued) text_->SetString(block.text.c_str());
      return;
    }
  }
  DrawOne(block, queued);
}

void kxUiFontApp::DrawOne(kxUiFontAppParam& p, bool ownText) {
  const uint32_t alpha = p.color & 0xFFu;
  if (p.text.empty() || alpha == 0) return;
  zokxLayerSetRef* layerRef = CurrentLayerRef();
  const uint8_t savedLayer = layerRef != nullptr ? layerRef->primary : 0;
  if (layerRef != nullptr && layerRef->primary != static_cast<uint8_t>(p.layerIndex))
    layerRef->primary = static_cast<uint8_t>(p.layerIndex);

  zokxVector3 pen = p.position;
  if (ownText && (p.flags & kxUiFontAppParam::kExplicitPosition) == 0) {
    pen.x = text_->penEnd.x;
    pen.y = text_->penEnd.y;
  }
  const zokxVector3 at(pen.x + p.offset.x, pen.y + p.offset.y, pen.z + p.offset.z);
  const int32_t drawRuby = (p.flags & kxUiFontAppParam::kRubyDraw) != 0 ? 1 : 0;
  const int32_t effectIcons = (p.flags & kxUiFontAppParam::kEffectIcons) != 0 ? 1 : 0;
  text_->useGlyphAdvance = (p.flags & kxUiFontAppParam::kProportional) != 0 ? 1 : 0;
  text_->drawRubies = drawRuby;
  text_->reserveRubyHeight = (p.flags & kxUiFontAppParam::kRubySpace) != 0 ? 1 : 0;
  text_->SetColor2((p.baseColor & 0xFFFFFF00u) | alpha);
  text_->anchor = p.anchor;
  text_->lineAlign = p.lineAlign;
  text_->scale = zokxVector2(p.sizeFactor.x * p.scale.x, p.sizeFactor.y * p.scale.y);

  // Every block lays its own text out: a retained text too, since a print
  // in between leaves the text object holding the print's text.
  text_->SetString(p.text.c_str());
  if (p.glyphAlphas != nullptr)
    for (const kxUiFontAppGlyphAlpha& a : *p.glyphAlphas)
      if (a.glyph >= 0) text_->SetGlyphAlpha(a.glyph, a.alpha);
  ApplyGlyphWindow(p);

  if (p.fitMode == 1 || p.fitMode == 3) {
    zokxVector2 size;
    text_->GetTextSize(&size);
    if (p.fitWidth < size.x && size.x > 0) {
      const float ratio = p.fitWidth / size.x;
      text_->scale.x *= ratio;
      if (p.fitMode == 3) text_->scale.y *= ratio;
    }
  }
  const int32_t savedRubySpace = text_->useExtraLineHeight;
  if (autoRubySpace_ != 0 && !kxMessageHasRuby(p.text.c_str())) text_->useExtraLineHeight = 0;

  if ((p.flags & kxUiFontAppParam::kShadow) != 0) {
    const int32_t shadowAlpha = std::max<int32_t>(0, int32_t(alpha) + int32_t(shadowColor_ & 0xFFu) - 255);
    text_->SetColor((shadowColor_ & 0xFFFFFF00u) | static_cast<uint32_t>(shadowAlpha));
    text_->effectPassItems = effectIcons;
    text_->passMode = 1;
    text_->colorTagsEnabled = 0;
    text_->drawRubies = 0;
    text_->position = zokxVector2(at.x + shadowOffset_.x, at.y + shadowOffset_.y);
    text_->depth = at.z + kEffectPassDepth;
    text_->Draw();
    text_->passMode = 0;
    text_->colorTagsEnabled = 1;
  }
  if ((p.flags & kxUiFontAppParam::kOutline) != 0) {
    // White around opaque black text, else black at the text's alpha.
    const uint32_t outline = p.color == 0x000000FFu ? 0xFFFFFF00u | alpha : alpha;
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
  text_->SetColor(p.color);
  text_->SetColor2(p.color);
  text_->drawRubies = drawRuby;
  text_->applyColorRuns = 1;
  text_->position = zokxVector2(at.x, at.y);
  text_->depth = at.z;
  text_->Draw();

  text_->useExtraLineHeight = savedRubySpace;
  text_->position = zokxVector2(pen.x, pen.y);
  if (layerRef != nullptr) layerRef->primary = savedLayer;
}

void kxUiFontApp::ApplyGlyphWindow(const kxUiFontAppParam& p) {
  const int32_t first = p.firstGlyph;
  const int32_t count = p.glyphCount;
  if (count == -1 && first == 0) return;
  // Hidden glyphs keep their advance, so the shown ones stand where the
  // whole text puts them, whatever the anchor.
  const zokxVector<zokxFont2Param*>& runs = text_->GetRuns();
  int32_t glyph = 0;
  // A ruby whose base glyphs are all hidden is hidden with them.
  int32_t rubyRun = -1;
  bool rubyShown = false;
  for (size_t i = 0; i < runs.size(); ++i) {
    const zokxFont2Param* run = runs[i];
    if (run == nullptr) continue;
    if (run->kind == kRubyStartRun) {
      rubyRun = static_cast<int32_t>(i);
      rubyShown = false;
      continue;
    }
    if (run->kind == kRubyEndRun) {
      if (rubyRun >= 0 && !rubyShown) text_->SetRunAlpha(rubyRun, 0.0f);
      rubyRun = -1;
      continue;
    }
    if (!IsGlyphOrIcon(run)) continue;
    const bool hidden = glyph < first || (count >= 0 && glyph >= first + count);
    if (hidden)
      text_->SetRunAlpha(static_cast<int32_t>(i), 0.0f);
    else
      rubyShown = true;
    ++glyph;
  }
}

// ---- line breaking

bool kxUiFontApp::CanBreakAfter(const char* prev, const char* cur, const char* next, int32_t* keepChar) {
  return BreakRule(false, prev, cur, next, keepChar);
}

bool kxUiFontApp::WrapLines(const kxUiFontAppParam& block, bool setTextFirst, zokxVector<kxUiFontAppLine>* lines,
                            float* height) {
  if (text_ == nullptr) return false;
  if (setTextFirst) text_->SetString(block.text.c_str());
  zokxVector2 size;
  text_->GetTextSize(&size);
  if (height != nullptr) *height = size.y;
  if (block.text.empty() || block.fitMode != 2) return false;
  if (!(size.x > block.fitWidth) && block.text.find('\n') == zokxString::npos) return false;

  // The bytes the runs were made from.
  char utf8[4096];
  const uint32_t length = zokxConvertToUtf8(utf8, sizeof utf8, block.text.c_str());
  const zokxVector<zokxFont2Param*>& runs = text_->GetRuns();
  const size_t count = runs.size();
  zokxVector<uint32_t> offsets(count + 1, 0, zokxStdAllocator<uint32_t>(GetHeapId()));
  for (size_t i = 0; i < count; ++i)
    offsets[i + 1] = std::min<uint32_t>(length, offsets[i] + static_cast<uint32_t>(std::max(runs[i]->byteLength, 0)));
  // The bytes of run i (at most 15), or empty.
  auto bytesOf = [&](size_t i, char* out) {
    out[0] = '\0';
    if (i >= count) return;
    const uint32_t n = std::min<uint32_t>(offsets[i + 1] - offsets[i], 15);
    std::memcpy(out, utf8 + offsets[i], n);
    out[n] = '\0';
  };

  const zokxChunkFont* font = text_->GetFont();
  const float lineSpacing = text_->spacing.y;
  const float h = font != nullptr ? text_->GetLineHeight() : 0.0f;
  const float letter = text_->spacing.x;
  const float sx = text_->ScaleX();
  const int32_t vertical = block.anchor % 3;

  uint32_t lineStart = 0;
  // A break records the colour state where the line would end.
  struct Break {
    uint32_t breakAt = 0, lineEnd = 0;
    int32_t glyphs = 0;
    float width = 0.0f;
    bool set = false;
    bool colourOpen = false;
    uint32_t colourValue = 0;
  } recorded;
  float width = 0.0f, lineHeight = 0.0f, top = 0.0f;
  int32_t glyphs = 0, lineFirstGlyph = 0;
  bool colourOpen = false, colourOpenAtStart = false;
  uint32_t colourValue = 0, colourAtStart = 0;
  bool inRuby = false;

  auto emit = [&](uint32_t lineEnd, int32_t lineGlyphs, uint32_t nextStart, bool overflow, bool openAtEnd,
                  uint32_t valueAtEnd) {
    if (overflow) lineHeight += h + lineSpacing;
    kxUiFontAppLine line;
    line.param = block;
    line.param.flags |= kxUiFontAppParam::kExplicitPosition;
    zokxString text;
    if (colourOpenAtStart) {
      char tag[32];
      // Zero-padded: the markup reads the digits after "0x" and stops at a
      // space, so a padded colour would read as 0.
      std::snprintf(tag, sizeof tag, "<color 0x%08x>", colourAtStart);
      text.append(tag);
    }
    text.append(utf8 + lineStart, std::min(lineEnd, length - lineStart));
    if (openAtEnd) text.append("</color>");
    line.param.text.assign(text.c_str());
    line.param.position.y = top + (vertical == 1 ? lineHeight / 2.0f : vertical == 2 ? lineHeight : 0.0f);
    line.param.firstGlyph = std::max(0, block.firstGlyph - lineFirstGlyph);
    line.param.glyphCount = block.glyphCount >= 0 ? std::max(0, block.glyphCount - lineFirstGlyph) : -1;
    line.glyphs = lineGlyphs;
    lines->push_back(line);
    colourOpenAtStart = openAtEnd;
    colourAtStart = valueAtEnd;
    glyphs -= lineGlyphs;
    lineFirstGlyph += lineGlyphs;
    lineStart += nextStart;
    recorded = Break{};
    top += lineHeight;
    lineHeight = 0.0f;
  };

  char prev[16] = "", cur[16] = "", next[16] = "";
  bytesOf(0, cur);
  for (size_t i = 0; i < count; ++i) {
    const zokxFont2Param* run = runs[i];
    const uint32_t h0 = offsets[i] - lineStart;
    float advance = 0.0f;
    switch (run->kind) {
      case kGlyphRun:
        if (run->glyph != nullptr) advance = sx * run->glyph->advance / 64.0f + letter;
        ++glyphs;
        break;
      case kLineBreakRun:
        if (font != nullptr) lineHeight += h + lineSpacing;
        break;
      case kColourStartRun:
        colourOpen = true;
        colourValue = static_cast<uint32_t>(run->value);
        break;
      case kColourEndRun: colourOpen = false; break;
      case kRubyStartRun: inRuby = true; break;
      case kRubyEndRun: inRuby = false; break;
      case kIconRun: {
        const float w = text_->GetCustomRunAdvance(run);
        if (w > 0) advance = w + letter;
        ++glyphs;
        break;
      }
      default: break;
    }
    width += advance;
    const uint32_t h1 = h0 + static_cast<uint32_t>(std::max(run->byteLength, 0));
    bytesOf(i + 1, next);
    int32_t keep = 1;
    const bool allowed = CanBreakAfter(prev, cur, next, &keep);
    if (allowed && keep == 0 && h1 > 0) recorded = Break{h1, h0, glyphs, width, true, colourOpen, colourValue};
    std::memcpy(prev, cur, sizeof prev);
    std::memcpy(cur, next, sizeof cur);

    if (run->kind == kLineBreakRun) {
      // The line ends before the line break, which every language drops.
      emit(h0, glyphs, h1, false, colourOpen, colourValue);
      width = 0.0f;
      continue;
    }
    if (width > block.fitWidth && h0 > 0) {
      if (recorded.set) {
        const Break b = recorded;
        emit(b.lineEnd, b.glyphs, b.breakAt, true, b.colourOpen, b.colourValue);
        width -= b.width;
      } else {
        // No break on the line: it ends before the run that overflows.
        const int32_t before = IsGlyphOrIcon(run) ? glyphs - 1 : glyphs;
        emit(h0, before, h0, true, colourOpen, colourValue);
        width = advance;
      }
    }
    const uint32_t h1Now = offsets[i + 1] - lineStart;
    if (allowed && keep == 1 && !inRuby && h1Now > 0)
      recorded = Break{h1Now, h1Now, glyphs, width, true, colourOpen, colourValue};
  }
  if (lineStart < length) {
    lineHeight += h + lineSpacing;
    emit(length - lineStart, glyphs, length - lineStart, false, colourOpen, colourValue);
  }
  if (height != nullptr) *height = top - lineSpacing;
  return true;
}

// ---- measuring

float kxUiFontApp::MeasureWidth(int32_t n) {
  zokxVector2 size;
  text_->GetTextSize(&size, n < 0 ? -1 : n, 0);
  return size.x;
}

float kxUiFontApp::GetTextHeight() {
  if (text_ == nullptr) return 0.0f;
  PushHeap();
  zokxVector<kxUiFontAppLine> lines{zokxStdAllocator<kxUiFontAppLine>(GetHeapId())};
  float total = 0.0f;
  WrapLines(*param_, false, &lines, &total);
  lines.clear();
  const zokxString current(param_->text);
  SetText(current.c_str());
  PopHeap();
  return total;
}

float kxUiFontApp::MeasureTextHeight(const char* text) {
  if (text_ == nullptr || Empty(text)) return 0.0f;
  const zokxString previous(param_->text);
  SetText(text);
  const float height = GetTextHeight();
  SetText(previous.c_str());
  return height;
}

float kxUiFontApp::GetTextWidthN(int32_t n) {
  if (text_ == nullptr) return 0.0f;
  const float plain = MeasureWidth(n);
  const int32_t mode = param_->fitMode;
  if ((mode == 1 || mode == 3) && param_->fitWidth < plain && plain > 0) {
    const float saved = text_->scale.x;
    text_->scale.x *= param_->fitWidth / plain;
    const float fitted = MeasureWidth(n);
    text_->scale.x = saved;
    return fitted;
  }
  if (mode == 2) {
    PushHeap();
    zokxVector<kxUiFontAppLine> lines{zokxStdAllocator<kxUiFontAppLine>(GetHeapId())};
    float total = 0.0f;
    float widest = plain;
    if (WrapLines(*param_, false, &lines, &total)) {
      widest = 0.0f;
      int32_t left = n;
      for (const kxUiFontAppLine& line : lines) {
        if (n >= 0 && left <= 0) break;
        text_->SetString(line.param.text.c_str());
        widest = std::max(widest, MeasureWidth(n < 0 ? -1 : std::min(left, line.glyphs)));
        left -= line.glyphs;
      }
      text_->SetString(param_->text.c_str());
    }
    PopHeap();
    return widest;
  }
  return plain;
}

float kxUiFontApp::MeasureTextWidth(const char* text) {
  if (text_ == nullptr) return 0.0f;
  const zokxString previous(param_->text);
  SetText(text);
  const float width = GetTextWidth();
  SetText(previous.c_str());
  return width;
}

zokxVector2 kxUiFontApp::MeasureString(const char* text) {
  if (text_ == nullptr || Empty(text)) return zokxVector2(0, 0);
  ApplyCharSize();
  text_->SetString(text);
  zokxVector2 size;
  text_->GetTextSize(&size);
  return size;
}

float kxUiFontApp::GetLineHeight() {
  if (text_ == nullptr) return 0.0f;
  ApplyCharSize();
  return text_->GetLineHeight();
}

zokxVector2 kxUiFontApp::GetDrawSize() {
  zokxVector2 size(0, 0);
  if (text_ == nullptr) return size;
  ApplyCharSize();
  // The line height comes with the first layout: lay a blank out when
  // nothing was set yet.
  if (text_->lineHeight == 0) text_->SetString(" ");
  text_->GetDrawSize(&size);
  return size;
}

// ---- fonts and languages

namespace {

// The metrics the creators give a text object.
void SetMetrics(kxUiIconText* text, float textScale, int32_t scaleLanguage, int32_t offsetLanguage, float rubyScale) {
  text->sizeScale = textScale;
  text->glyphScale = kxGetLangFontGlyphScale(scaleLanguage);
  text->baselineShift = kxGetLangFontGlyphOffset(offsetLanguage);
  text->rubyScale = zokxVector2(1.2f, 1.2f);
  text->rubySizeScale = rubyScale;
  text->rubyOffset = zokxVector2(0.0f, 2.0f);
}

kxUiFontApp* Make(const char* path, const char* name, int32_t layer) {
  return static_cast<kxUiFontApp*>(kxUiObjectHelper::CreateFontApp(path, name, layer));
}

}  // namespace

kxUiFontApp* kxUiFontApp::CreateText(int32_t, int32_t layer, int32_t language) {
  const zokxString path = language == -1 ? zokxString(kxCommonFontPath) : kxMakeLangFontPath(language);
  kxUiFontApp* element = Make(path.c_str(), kxCommonFontChunk, layer);
  if (element != nullptr && element->text_ != nullptr)
    SetMetrics(element->text_, 0.8f / 1.5f, language, language, 1.0f / 1.5f);
  return element;
}

kxUiFontApp* kxUiFontApp::CreateLangSelectText(int32_t language, int32_t layer) {
  kxUiFontApp* element =
      Make(kxGetLangSelectFontPath(language).c_str(), kxGetLangSelectFontName(language).c_str(), layer);
  if (element != nullptr && element->text_ != nullptr)
    SetMetrics(element->text_, 0.8f / 1.5f, language, -1, 1.0f / 1.5f);
  return element;
}

kxUiFontApp* kxUiFontApp::CreateAllText(int32_t, int32_t layer) {
  kxUiFontApp* element = Make(kxAllFontPath, kxAllFontChunk, layer);
  if (element != nullptr && element->text_ != nullptr) {
    const int32_t language = kxResolveLanguage(-1) == 0 ? 1 : -1;
    SetMetrics(element->text_, 0.8f, language, language, 1.0f);
  }
  return element;
}
