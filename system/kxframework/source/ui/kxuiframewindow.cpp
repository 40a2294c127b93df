#include "ui/kxuiframewindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/zokxchunkmodel.h"
#include "model/zokxtransformnode.h"
#include "tgbin/zokxchunk.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"
#include "ui/kxuisoundhooks.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

// The nine pieces, row by row from the top: suffix, column and row (0 left
// or top, 1 middle, 2 right or bottom).
struct Piece {
  const char* suffix;
  int32_t column, row;
};
constexpr Piece kPieces[9] = {{"_lup", 0, 0},   {"_up", 1, 0},    {"_rup", 2, 0},  {"_left", 0, 1}, {"_center", 1, 1},
                              {"_right", 2, 1}, {"_ldown", 0, 2}, {"_down", 1, 2}, {"_rdown", 2, 2}};

float ScreenWidth() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? static_cast<float>(static_cast<uint16_t>(system->GetScreenWidth())) : 0.0f;
}

float ScreenHeight() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? static_cast<float>(static_cast<uint16_t>(system->GetScreenHeight())) : 0.0f;
}

zokxVector2 ModelSize(const zokxTgbinDocument* document, const zokxString& name) {
  const zokxChunkKey key = zokxChunkKey::Make(name.c_str());
  const auto* model =
      static_cast<const zokxChunkModel*>(kxUiObject::FindChunkInDocument(document, &key, &zokxChunkTypeModel));
  zokxVector2 size(0, 0);
  kxUiGetModelSize(&size, model);
  return size;
}

bool HasPart(const char* file, const zokxString& name, const zokxChunkType* type) {
  if (file == nullptr) return false;
  const zokxChunkKey key = zokxChunkKey::Make(name.c_str());
  return kxUiObject::HasChunk(file, &key, type) != 0;
}

}  // namespace

kxUiFrameWindow::kxUiFrameWindow() : maxTextWidth(0.9f * ScreenWidth()) {}

kxUiFrameWindow::kxUiFrameWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                                 int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      maxTextWidth(0.9f * ScreenWidth()) {}

kxUiFrameWindow::~kxUiFrameWindow() {
  elements.Clear();
  windowClump = nullptr;
  inoutAnm = loopAnm = nullptr;
  text = nullptr;
  dimmer = nullptr;
  // A derived window's content is gone with its own destructor; this one
  // releases what the base made.
  kxUiFrameWindow::ReleaseContent();
}

bool kxUiFrameWindow::IsClosed() const {
  return (table.requested != nullptr && table.requested->phase == kClosed) ||
         (table.current != nullptr && table.current->phase == kClosed);
}

kxUiAnm* kxUiFrameWindow::MakeAnimation(const char* file, const char* stem, const char* suffix, zokxString* used) {
  zokxString name = zokxString(stem != nullptr ? stem : "") + suffix;
  const char* from = file;
  *used = stem != nullptr ? stem : "";
  if (!HasPart(file, name, &zokxChunkTypeAnm)) {
    name = zokxString(kDefaultStem) + suffix;
    from = kDefaultFile;
    *used = kDefaultStem;
    if (!HasPart(from, name, &zokxChunkTypeAnm)) return nullptr;
  }
  kxUiAnm* animation = elements.CreateAnm(from, name.c_str(), kLayer);
  if (animation != nullptr) {
    animation->SetVisible(0);
    animation->hideAtEnd = 1;
  }
  return animation;
}

void kxUiFrameWindow::Setup(const char* file, const char* stem) {
  inoutAnm = MakeAnimation(file, stem, "_inout", &inoutName);
  if (inoutAnm != nullptr) {
    const zokxSystem* system = zokxSystem::Get();
    const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
    inoutFrames = rate * inoutAnm->GetEndTime() / 3000;
  }
  loopAnm = MakeAnimation(file, stem, "_loop", &loopName);

  const char* clumpFile = file;
  clumpName = stem != nullptr ? stem : "";
  if (!HasPart(file, clumpName, &zokxChunkTypeClump)) {
    clumpFile = kDefaultFile;
    clumpName = kDefaultStem;
  }
  windowClump = HasPart(clumpFile, clumpName, &zokxChunkTypeClump)
                    ? elements.CreateClump(clumpFile, clumpName.c_str(), kLayer)
                    : nullptr;
  MeasureParts(clumpFile, clumpName.c_str());

  PushHeap();
  text = new kxUiFont(kLayer);
  PopHeap();
  elements.Add(text);
  text->LoadFont(kFont, kFontPart);
  text->SetAnchor(4);
  text->SetColor(0x000000ffu, 1);
  text->SetOffsetZ(-0.5f);

  SetPosition(ScreenWidth() / 2, ScreenHeight() / 2, -110.0f);
  SetSize(size.x, size.y);
  if (dimmer == nullptr) SetDimmer(1);
  CreateContent();
  Request(kClosed);
}

void kxUiFrameWindow::Release() {
  elements.Clear();
  windowClump = nullptr;
  inoutAnm = loopAnm = nullptr;
  text = nullptr;
  dimmer = nullptr;
  ReleaseContent();
}

void kxUiFrameWindow::MeasureParts(const char* file, const char* stem) {
  const zokxTgbinDocument* document = kxUiObject::GetFile(file);
  const zokxString base(stem != nullptr ? stem : "");
  const zokxVector2 corner = ModelSize(document, base + "_lup");
  const zokxVector2 centre = ModelSize(document, base + "_center");
  const zokxVector2 far = ModelSize(document, base + "_rdown");
  cornerWidth = corner.x;
  cornerHeight = corner.y;
  centerWidth = centre.x;
  centerHeight = centre.y;
  farCornerWidth = far.x;
  farCornerHeight = far.y;
}

kxUiAnm* kxUiFrameWindow::GetCurrentAnimation() const {
  return table.current != nullptr && table.current->phase == kOpened ? loopAnm : inoutAnm;
}

zokxString kxUiFrameWindow::GetAnchorName() const {
  char name[128];
  if (table.current != nullptr && table.current->phase == kOpened) {
    std::snprintf(name, sizeof name, "dummy_%s_loop", loopName.c_str());
  } else {
    std::snprintf(name, sizeof name, "dummy_%s_inout", inoutName.c_str());
  }
  return zokxString(name);
}

void kxUiFrameWindow::GetClassName(char* buffer, uint32_t bufferSize) const {
  if (buffer == nullptr || bufferSize == 0) return;
  std::snprintf(buffer, bufferSize, "%s", "uiWindow");
}

void kxUiFrameWindow::SetPosition(float x, float y, float z) {
  position = zokxVector3(x, y, z);
  if (kxUiAnm* animation = GetCurrentAnimation()) animation->SetOffset(&position);
  if (dimmer != nullptr) dimmer->SetPosition(dimmer->position.x, dimmer->position.y, z + 0.5f);
}

void kxUiFrameWindow::SetPieceMatrix(zokxTransformNode* node, const zokxVector2& offset, const zokxVector2& scale) {
  if (node == nullptr) return;
  zokxMatrix44 t, s, m;
  zokxMatrix44::Translation(t, zokxVector3(offset.x, offset.y, 0));
  zokxMatrix44::Scaling(zokxVector3(scale.x, scale.y, 1), s);
  zokxMatrix44::Multiply(t, m, s);
  node->SetMatrix(m);
}

void kxUiFrameWindow::SetSize(float w, float h) {
  w = std::max(w, cornerWidth + farCornerWidth);
  h = std::max(h, cornerHeight + farCornerHeight);
  size = zokxVector2(w, h);
  if (windowClump == nullptr) return;
  const float iw = w - cornerWidth - farCornerWidth, ih = h - cornerHeight - farCornerHeight;
  const float ox = (iw - centerWidth) / 2, oy = (ih - centerHeight) / 2;
  const float sx = centerWidth != 0.0f ? iw / centerWidth : 1.0f;
  const float sy = centerHeight != 0.0f ? ih / centerHeight : 1.0f;
  const float xs[3] = {-ox, 0.0f, ox}, ys[3] = {oy, 0.0f, -oy};
  const float as[3] = {1.0f, sx, 1.0f}, bs[3] = {1.0f, sy, 1.0f};
  for (const Piece& piece : kPieces) {
    const zokxString name = clumpName + piece.suffix;
    zokxTransformNode* node = windowClump->FindNode(zokxChunkKey::Make(name.c_str()));
    SetPieceMatrix(node, zokxVector2(xs[piece.column], ys[piece.row]), zokxVector2(as[piece.column], bs[piece.row]));
  }
  windowClump->MarkDirty();
}

void kxUiFrameWindow::SetContentSize(float w, float h) {
  SetSize(w + cornerWidth + farCornerWidth, h + cornerHeight + farCornerHeight);
}

zokxVector2 kxUiFrameWindow::GetBorderSize() const {
  return zokxVector2(cornerWidth + farCornerWidth, cornerHeight + farCornerHeight);
}

zokxVector2 kxUiFrameWindow::GetTextSize() const {
  zokxVector2 out(0, 0);
  if (text != nullptr) text->GetTextSize(&out);
  return out;
}

void kxUiFrameWindow::SetText(const char* newText, bool fit) {
  if (text == nullptr) return;
  text->SetRuby(kxMessageHasRuby(newText) ? 1 : 0);
  text->SetText(newText);
  textWrapWidth = 0.0f;
  text->SetFit(0, 0);
  if (!fit) return;
  text->SetScale(textScale.x, textScale.y);
  zokxVector2 measured(0, 0);
  text->GetTextSize(&measured);
  float w = measured.x, h = measured.y;
  const float m = std::min(0.9f * ScreenWidth(), maxTextWidth);
  if (w > m) {
    textWrapWidth = m;
    text->SetFit(2, m);
    w = m;
    h = text->GetWrappedHeight();
  }
  h = std::min(h, 0.9f * ScreenHeight());
  SetSize(w + cornerWidth + farCornerWidth, h + cornerHeight + farCornerHeight);
}

void kxUiFrameWindow::SetTextById(const char* textId, bool fit) { SetText(kxGetText(textId), fit); }

void kxUiFrameWindow::SetDimmer(int32_t on) {
  if ((on != 0) == (dimmer != nullptr)) return;
  if (on == 0) {
    elements.Remove(dimmer);
    dimmer = nullptr;
    return;
  }
  dimmer = elements.CreateSprite(nullptr, nullptr, kLayer);
  if (dimmer == nullptr) return;
  dimmer->SetPosition(0.0f, 0.0f, position.z + 0.5f);
  dimmer->size = zokxVector2(ScreenWidth(), ScreenHeight());
  dimmer->colour = dimColor;
}

void kxUiFrameWindow::Follow(kxUiAnm* animation, const zokxString& anchor) {
  if (animation == nullptr) return;
  if (windowClump != nullptr) windowClump->AttachTo(animation, anchor.c_str(), "matrix", 0);
  if (text != nullptr) text->BindToNode(animation, anchor.c_str(), "matrix", 0);
}

void kxUiFrameWindow::EnterOpening() {
  char anchor[128];
  std::snprintf(anchor, sizeof anchor, "dummy_%s_inout", inoutName.c_str());
  Follow(inoutAnm, zokxString(anchor));
  if (loopAnm != nullptr) loopAnm->SetVisible(0);
  if (inoutAnm != nullptr) {
    inoutAnm->SetOffset(&position);
    inoutAnm->SetSpeed(1.0f);
    inoutAnm->SetVisible(1);
    inoutAnm->SetTime(0);
    inoutAnm->Play();
    inoutAnm->ResetTransform();
  }
  if (playSounds != 0) kxUiSoundHooks::Call(kSoundOpenClose);
}

void kxUiFrameWindow::StepOpening() {
  if (inoutAnm == nullptr || inoutAnm->IsAtEnd() != 0) Request(kOpened);
}

void kxUiFrameWindow::EnterOpened() {
  char anchor[128];
  std::snprintf(anchor, sizeof anchor, "dummy_%s_loop", loopName.c_str());
  Follow(loopAnm, zokxString(anchor));
  if (inoutAnm != nullptr) inoutAnm->SetVisible(0);
  if (loopAnm != nullptr) {
    loopAnm->SetOffset(&position);
    loopAnm->SetVisible(1);
    loopAnm->Play();
  }
}

void kxUiFrameWindow::EnterClosing() {
  char anchor[128];
  std::snprintf(anchor, sizeof anchor, "dummy_%s_inout", inoutName.c_str());
  Follow(inoutAnm, zokxString(anchor));
  if (loopAnm != nullptr) loopAnm->SetVisible(0);
  if (inoutAnm != nullptr) {
    inoutAnm->SetOffset(&position);
    inoutAnm->SetSpeed(-1.0f);
    inoutAnm->SetVisible(1);
    inoutAnm->SetTime(inoutAnm->GetEndTime());
    inoutAnm->Play();
  }
  if (playSounds != 0) kxUiSoundHooks::Call(kSoundOpenClose);
}

void kxUiFrameWindow::StepClosing() {
  if (inoutAnm == nullptr || inoutAnm->IsAtEnd() != 0) Request(kClosed);
}

void kxUiFrameWindow::Ctrl() {
  if (IsClosed()) return;
  Step();
  elements.CtrlAll();
  if (windowClump != nullptr && text != nullptr) {
    const float charWidth = text->GetCharWidth();
    if (textWrapWidth > 0.0f && charWidth != textScale.x) text->SetFit(2, textWrapWidth * charWidth);
    if (textScale.x != 1.0f || textScale.y != 1.0f)
      text->SetScale(text->GetCharWidth() * textScale.x, text->GetCharHeight() * textScale.y);
  }
  CtrlContent();
}

void kxUiFrameWindow::Draw() {
  const bool closed = IsClosed();
  if (!closed || alwaysDraw != 0) elements.RequestDrawAll();
  if (!closed) DrawContent();
}
