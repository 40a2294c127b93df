#include "system/ui/cmn/kxuiwindowapp.h"

#include <algorithm>

#include "cmn/kxgame.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiclump.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

int32_t kxUiWindowApp::SystemWindowShowing = 0;

namespace {

// Room around a message the window is sized to, on each side.
const zokxVector2 kMargins(40.0f, 32.0f);
// The smallest window.
const zokxVector2 kDefaultMinSize(300.0f, 84.0f);
// The frame's corner pieces span 2 units; the nine-piece offsets count in
// half of that.
constexpr float kCornerSize = 2.0f;
constexpr float kUnit = kCornerSize / 2.0f;
// The anchor point and depth of a created window.
const zokxVector3 kCreatedPosition(640.0f, 359.9f, -110.0f);
constexpr float kScreenWidth = 1280.0f, kScreenHeight = 720.0f;

// The pieces of the frame: which entries of its local matrix the layout
// replaces. Scales and translations are multiples of ex and ey.
struct Piece {
  const char* name;
  bool scaleX, scaleY;
  int32_t moveX, moveY;  // -1: u - e, 1: e - u, 0: kept
};
constexpr Piece kPieces[9] = {
    {"cmn_menu_window_lup", false, false, -1, -1},  {"cmn_menu_window_up", true, false, 0, -1},
    {"cmn_menu_window_rup", false, false, 1, -1},   {"cmn_menu_window_left", false, true, -1, 0},
    {"cmn_menu_window_center", true, true, 0, 0},   {"cmn_menu_window_right", false, true, 1, 0},
    {"cmn_menu_window_ldown", false, false, -1, 1}, {"cmn_menu_window_down", true, false, 0, 1},
    {"cmn_menu_window_rdown", false, false, 1, 1},
};

int32_t FrameSteps() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() > 0 ? system->GetFrameRate() : 60;
  return static_cast<int32_t>(5.0f / (30.0f / static_cast<float>(rate))) % 256;
}

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

}  // namespace

kxUiWindowApp::kxUiWindowApp() : kxUiTaskBase(), kxUiAnmCtrlCallbackInterface(GetHeapId()) { Init(); }

kxUiWindowApp::kxUiWindowApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                             int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      kxUiAnmCtrlCallbackInterface(GetHeapId()) {
  Init();
}

void kxUiWindowApp::Init() {
  minSize = kDefaultMinSize;
  SetSteps(FrameSteps());
}

kxUiWindowApp::~kxUiWindowApp() { kxUiWindowApp::ReleaseParts(); }

void kxUiWindowApp::CreateParts(int32_t, const char* file, const char* node) {
  frame = elements.CreateClump(file, node, kLayer);
  if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList) backdrop = list->CreateSprite(nullptr, nullptr, kLayer);
  if (backdrop != nullptr) {
    kxUiSprite::MakeScreenShade(backdrop, 0.0f);
    backdrop->SetAlpha(0.0f);
    backdrop->size = zokxVector2(kScreenWidth, kScreenHeight);
  }
  PushHeap();
  message = kxUiFontApp::CreateText(0, kLayer, -1);
  PopHeap();
  if (message != nullptr) {
    elements.Add(message);
    message->SetAnchor(3);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    message->SetColor(white, 1);
  }
  position = kCreatedPosition;
  if (frame != nullptr) {
    minSize.x = std::max(minSize.x, frame->GetWidth());
    minSize.y = std::max(minSize.y, frame->GetHeight());
  }
  SetSize(minSize.x, minSize.y);
  OnCreated();
  // A created window stays invisible until it is opened.
  RequestPhase(kClosed);
}

void kxUiWindowApp::ReleaseParts() {
  if (backdrop != nullptr) {
    if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList) {
      list->Remove(backdrop);
    } else {
      delete backdrop;
    }
    backdrop = nullptr;
  }
  elements.Clear();
  frame = nullptr;
  message = nullptr;
  DeleteChildren();
  OnReleased();
}

void kxUiWindowApp::SetSize(float w, float h) {
  requestedSize = zokxVector2(std::max(minSize.x, w), std::max(minSize.y, h));
  OnResized(requestedSize.x, requestedSize.y);
  currentSize = requestedSize;
  layoutDirty = 1;
}

void kxUiWindowApp::SetPosition(float x, float y, float z) {
  position = zokxVector3(x, y, z);
  OnMoved(x, y, z);
  layoutDirty = 1;
}

void kxUiWindowApp::PlaceAtNode(kxUiObject* element, const char* nodeName) {
  if (element == nullptr) return;
  zokxChunkKey key;
  if (nodeName != nullptr) key = zokxChunkKey::Make(nodeName);
  const zokxTransformNode* node = element->FindNode(key);
  if (node == nullptr) return;
  const zokxVector3 t = node->local.GetTranslation();
  SetPosition(t.x, t.y, t.z);
}

void kxUiWindowApp::SetMessage(const char* text, int32_t sizeToText) {
  if (message == nullptr) return;
  message->SetText(text);
  if (sizeToText == 0) return;
  float w = message->GetTextWidth();
  float h = message->GetTextHeight();
  const float widest = maxMessageWidthRatio * kScreenWidth;
  if (kxGame::GetLanguage() != kxGame::kJapanese && w >= widest) {
    message->SetFit(2, widest);
    w = message->GetTextWidth();
    h = message->GetTextHeight();
  }
  SetSize(w + 2.0f * kMargins.x, h + 2.0f * kMargins.y);
}

void kxUiWindowApp::SetMessageById(const char* textId, int32_t sizeToText) {
  SetMessage(kxGetText(textId), sizeToText);
}

void kxUiWindowApp::PlaceMessageAtTop() {
  zokxVector2 origin;
  GetOrigin(&origin, 0);
  messagePos = zokxVector2(origin.x + requestedSize.x / 2.0f, origin.y + kMargins.y);
  autoPlaceMessage = 0;
  layoutDirty = 1;
}

void kxUiWindowApp::GetOrigin(zokxVector2* out, int32_t useCurrentSize) const {
  if (out == nullptr) return;
  const zokxVector2& size = useCurrentSize != 0 ? currentSize : requestedSize;
  if (anchor < 0 || anchor > 8) {
    *out = zokxVector2(0.0f, 0.0f);
    return;
  }
  const float fx[3] = {0.0f, 0.5f, 1.0f};
  *out = zokxVector2(position.x - size.x * fx[anchor / 3], position.y - size.y * fx[anchor % 3]);
}

zokxVector2 kxUiWindowApp::GetMargins() { return kMargins; }

float kxUiWindowApp::GetCenterScaleX() const {
  if (frame == nullptr) return 0.0f;
  const zokxTransformNode* node = frame->FindNode(zokxChunkKey::Make("cmn_menu_window_center"));
  return node != nullptr ? node->local.m[0][0] : 0.0f;
}

float kxUiWindowApp::GetFrameAlpha() const { return frame != nullptr ? frame->GetAlpha() : 0.0f; }

void kxUiWindowApp::SetBackdropVisible(int32_t flag) {
  if (backdrop != nullptr) backdrop->SetVisible(flag);
}

int32_t kxUiWindowApp::IsBackdropVisible() const { return backdrop != nullptr ? backdrop->active : 0; }

void kxUiWindowApp::Layout() {
  if (frame != nullptr) {
    frame->SetScale(1.0f, 1.0f, 1.0f);
    if (frameWidth_ < 0.0f) {
      frameWidth_ = frame->GetWidth();
      frameHeight_ = frame->GetHeight();
    }
  }
  const float W = std::max(frameWidth_, 0.0f), H = std::max(frameHeight_, 0.0f);
  const float sw = currentSize.x, sh = currentSize.y;
  float ex, ey;
  if (contentSized == 1) {
    ex = (sw - W) / 2.0f + contentPadding.x;
    ey = (sh - H) / 2.0f + contentPadding.y;
  } else {
    ex = std::max(sw - W / 2.0f, 0.0f) / 2.0f;
    ey = (sh - H / 2.0f) / 2.0f;
  }
  if (ex < 0.0f) ex = 0.1f;
  if (ey < 0.0f) ey = 0.1f;
  stretchX_ = ex;
  stretchY_ = ey;

  if (frame != nullptr) {
    for (const Piece& piece : kPieces) {
      zokxTransformNode* node = frame->FindNode(zokxChunkKey::Make(piece.name));
      if (node == nullptr) continue;
      zokxMatrix44 m = node->local;
      if (piece.scaleX) m.m[0][0] = ex;
      if (piece.scaleY) m.m[1][1] = ey;
      if (piece.moveX != 0) m.m[0][3] = piece.moveX < 0 ? kUnit - ex : ex - kUnit;
      if (piece.moveY != 0) m.m[1][3] = piece.moveY < 0 ? kUnit - ey : ey - kUnit;
      node->SetMatrix(m);
    }
    frame->MarkDirty();
  }
  zokxVector2 origin;
  GetOrigin(&origin, 1);
  if (frame != nullptr) frame->SetPosition(position.x, position.y, position.z);
  if (backdrop != nullptr) backdrop->SetPosition(0.0f, 0.0f, position.z + 1.0f);
  if (message != nullptr) {
    message->SetDepth(position.z - 1.0f);
    if (!message->GetText().empty()) {
      if (autoPlaceMessage == 1)
        messagePos = zokxVector2(origin.x + requestedSize.x / 2.0f,
                                 origin.y + requestedSize.y / 2.0f - message->GetTextHeight() / 2.0f);
      message->SetPosition(messagePos.x, messagePos.y, position.z - 1.0f);
    }
  }
  OnLayout();
}

void kxUiWindowApp::SetMessageShown(int32_t shown) {
  // Only the visible flag: the message's update goes on.
  if (message != nullptr) message->visible = shown;
}

void kxUiWindowApp::OnProgress(float value) {
  if (frame != nullptr) frame->SetAlpha(value);
  if (message != nullptr) message->SetAlpha(value);
  if (backdrop != nullptr) backdrop->SetAlpha(backdropFollowsWindow == 1 ? kBackdropAlpha * value : kBackdropAlpha);
}

void kxUiWindowApp::OnOpeningEntered() {
  SetMessageShown(0);
  if ((soundFlags & kSoundOnOpen) != 0) PlaySound(kOpenSound);
}

void kxUiWindowApp::OnOpenStep() {
  const float n = static_cast<float>(counter), steps = static_cast<float>(GetSteps());
  currentSize = zokxVector2(steps > 0.0f ? requestedSize.x * n / steps : requestedSize.x, requestedSize.y);
  layoutDirty = 1;
}

void kxUiWindowApp::EnterOpened() {
  kxUiTransition::EnterOpened();
  NotifyOpened();
}

void kxUiWindowApp::OnOpenedEntered() {
  currentSize = requestedSize;
  layoutDirty = 1;
  SetMessageShown(1);
}

void kxUiWindowApp::OnClosingEntered() {
  SetMessageShown(0);
  if ((soundFlags & kSoundOnClose) != 0) PlaySound(kCloseSound);
}

void kxUiWindowApp::OnCloseStep() { OnOpenStep(); }

void kxUiWindowApp::OnClosedEntered() {
  SetMessageShown(0);
  currentSize = zokxVector2(0.0f, 0.0f);
  layoutDirty = 1;
}

void kxUiWindowApp::Ctrl() {
  if (IsFrozen()) return;
  Step();
  if (GetPhase() == kClosed) return;
  if (layoutDirty != 0) {
    Layout();
    layoutDirty = 0;
  }
  OnCtrl();
  if (backdrop != nullptr) backdrop->CtrlIfActive();
  elements.CtrlAll();
  kxUiObjectList::CtrlChildren(children);
}

namespace {
bool g_recordOpenRects = false;
std::vector<kxUiWindowApp::OpenRect> g_openRects;
}  // namespace

void kxUiWindowApp::RecordOpenWindowRects(bool on) {
  g_recordOpenRects = on;
  if (!on) g_openRects.clear();
}

namespace {
kxUiWindowApp::OpenedObserver g_openedObserver = nullptr;
}  // namespace

void kxUiWindowApp::SetOpenedObserver(OpenedObserver observer) { g_openedObserver = observer; }

void kxUiWindowApp::NotifyOpened() {
  if (g_openedObserver != nullptr) g_openedObserver();
}

void kxUiWindowApp::ReportOpenWindowRect(const OpenRect& rect) {
  if (g_recordOpenRects) g_openRects.push_back(rect);
}

std::vector<kxUiWindowApp::OpenRect> kxUiWindowApp::TakeOpenWindowRects() {
  std::vector<OpenRect> out;
  out.swap(g_openRects);
  return out;
}

void kxUiWindowApp::Draw() {
  if (IsFrozen()) return;
  // A backdrop whose creation failed (or a draw before the parts exist) is
  // skipped like every other missing part.
  if (backdropFollowsWindow == 1 && backdrop != nullptr) backdrop->RequestDraw();
  if (CurrentPhase() == kClosed) return;
  if (g_recordOpenRects && CurrentPhase() == kOpened) {
    zokxVector2 origin;
    GetOrigin(&origin, 1);
    ReportOpenWindowRect({origin.x, origin.y, origin.x + currentSize.x, origin.y + currentSize.y,
                          static_cast<const kxUiObject*>(frame)});
  }
  OnDraw();
  elements.RequestDrawAll();
  if (backdropFollowsWindow == 0 && backdrop != nullptr) backdrop->RequestDraw();
  kxUiObjectList::DrawChildren(children);
}
