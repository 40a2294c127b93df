#include "system/ui/cmn/kxuiselectwindowapp.h"

#include <algorithm>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "model/zokxtransformnode.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/kxuicmnbase.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"

const kxUiSelectWindowApp::RowKind kxUiSelectWindowApp::kRowKinds[kRowKindCount] = {
    {"dmy_cmn_option_txt_layout00", "dmy_number", "dmy_bar", "dmy_txt_r", "dmy_txt_l", 800.0f},
    {"dmy_cmn_option_txt_layout01", "dmy_number", "dmy_bar", "dmy_txt_r", "dmy_txt_l", 820.0f},
    {"dmy_cmn_option_txt_layout02", "dmy_number", "dmy_bar", "dmy_txt_r", "dmy_txt_l", 480.0f},
    {"dmy_cmn_option_txt_layout03", "dmy_number", "dmy_bar", "dmy_txt_r", "dmy_txt_l", 310.0f},
    {"dmy_cmn_option_txt_layout04", "dmy_txt", "dmy_txt", "dmy_bgm_txt_r", "dmy_bgm_txt_l", 820.0f},
};

namespace {

// Room around the content on each side.
const zokxVector2 kMargins(40.0f, 32.0f);
// The gap between the messages and the list.
constexpr float kMessageGap = 30.0f;
// The second message's distance below the top margin.
constexpr float kSecondMessageY = 50.0f;
// Volume and value times: frame n of UI data is time n x 3000 / 30.
constexpr int32_t kTimePerFrame = 3000 / 30;
constexpr float kArrowHoverScale = 1.15f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The stretched pieces of the title plate and the cursor bar, hashed once.
struct PieceKeys {
  zokxChunkKey titleScaled[3], titleLeft[3], titleRight[3];
  zokxChunkKey cursorCenter, cursorLeft, cursorRight;
};

const PieceKeys& Keys() {
  static const PieceKeys keys = [] {
    PieceKeys k;
    const char* const scaled[3] = {"cmn_menu_window01_center", "cmn_menu_window01_up", "cmn_menu_window01_down"};
    const char* const left[3] = {"cmn_menu_window01_left", "cmn_menu_window01_lup", "cmn_menu_window01_ldown"};
    const char* const right[3] = {"cmn_menu_window01_right", "cmn_menu_window01_rup", "cmn_menu_window01_rdown"};
    for (int i = 0; i < 3; ++i) {
      k.titleScaled[i] = zokxChunkKey::Make(scaled[i]);
      k.titleLeft[i] = zokxChunkKey::Make(left[i]);
      k.titleRight[i] = zokxChunkKey::Make(right[i]);
    }
    k.cursorCenter = zokxChunkKey::Make("cmn_menu_cursor00_center");
    k.cursorLeft = zokxChunkKey::Make("cmn_menu_cursor00_left");
    k.cursorRight = zokxChunkKey::Make("cmn_menu_cursor00_right");
    return k;
  }();
  return keys;
}

// One entry of the first row of a node's local matrix: column 0 is its
// scale along x, column 3 its move along x.
void SetNodeLocalX(kxUiClump* clump, const zokxChunkKey& key, int column, float value) {
  zokxTransformNode* node = clump->FindNode(key);
  if (node == nullptr) return;
  zokxMatrix44 m = node->local;
  m.m[0][column] = value;
  node->SetMatrix(m);
}

void SetNodeScaleX(kxUiClump* clump, const zokxChunkKey& key, float sx) { SetNodeLocalX(clump, key, 0, sx); }

void SetNodeMoveX(kxUiClump* clump, const zokxChunkKey& key, float x) { SetNodeLocalX(clump, key, 3, x); }

void Rewind(kxUiAnm* anm) {
  anm->SetTime(0);
  anm->Hold();
}

void RewindAndPlay(kxUiAnm* anm) {
  anm->SetTime(0);
  anm->Play();
}

}  // namespace

kxUiSelectWindowApp::kxUiSelectWindowApp() : kxUiWindowApp() { Init(); }

kxUiSelectWindowApp::kxUiSelectWindowApp(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                         const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  Init();
}

void kxUiSelectWindowApp::Init() { pointer = kxFramework::Get().screenInput; }

kxUiSelectWindowApp::~kxUiSelectWindowApp() {
  // The window's own destructor no longer reaches OnReleased of this class.
  ReleaseParts();
}

// ---- creation and release

void kxUiSelectWindowApp::MakeList(kxUiSelectListApp* made) {
  PushHeap();
  delete list;
  PopHeap();
  list = made;
  if (list == nullptr) return;
  list->SetTextElement(message);
  list->spacing = message != nullptr && message->GetRuby() == 0 ? 16.0f : 8.0f;
  list->SetTextColor(255);
  list->keyHelp = keyHelp;
}

void kxUiSelectWindowApp::OnCreated() {
  PushHeap();
  kxUiSelectListApp* made = new kxUiSelectListApp();
  PopHeap();
  MakeList(made);
  if (message != nullptr) {
    message->SetAnchor(3);
    message->SetScale(1.15f, 1.15f, 1.0f);
    // Title, messages, labels, values and volume labels of many rows.
    message->SetBlockCapacity(64);
  }
  cursor = parts.CreateClump(kFile, kCursorPart, kPartsLayer);
  if (cursor != nullptr) {
    cursor->SetVisible(0);
    cursor->SetScale(1.0f, 1.4f, 1.0f);
  }
  const zokxVector3 arrowOffset(0.0f, 0.0f, -0.01f);
  for (kxUiAnm** arrow : {&rightArrow, &leftArrow}) {
    *arrow = parts.CreateAnm(kFile, kArrowPart, kPartsLayer);
    if (*arrow == nullptr) continue;
    (*arrow)->SetOffset(&arrowOffset);
    Rewind(*arrow);
    (*arrow)->SetVisible(0);
  }
  if (leftArrow != nullptr) {
    // The left arrow is the right one turned half round.
    zokxMatrix44 m = leftArrow->GetMatrix();
    m.m[0][0] = -1.0f;
    m.m[1][1] = -1.0f;
    leftArrow->SetMatrix(m);
  }
}

void kxUiSelectWindowApp::OnReleased() {
  PushHeap();
  delete list;
  list = nullptr;
  PopHeap();
  // The children went with the window's children.
  keyHelp = nullptr;
  description = nullptr;
  parts.Clear();
  cursor = nullptr;
  titlePlate = nullptr;
  rightArrow = leftArrow = nullptr;
  ClearRowPartLists();
}

void kxUiSelectWindowApp::UseRowTexts(const zokxVector<kxUiFontApp*>& elements) {
  PushHeap();
  kxUiSelectListAppRowTexts* made = new kxUiSelectListAppRowTexts();
  if (made != nullptr) made->rowTexts = elements;
  PopHeap();
  MakeList(made);
}

// ---- texts and rows

void kxUiSelectWindowApp::SetMessage(const char* text) {
  PushHeap();
  messageText.assign(text != nullptr ? text : "");
  PopHeap();
  fitPending = 1;
}

void kxUiSelectWindowApp::SetMessageById(const char* textId) { SetMessage(kxGetText(textId)); }

void kxUiSelectWindowApp::SetMessages(const char* textId, const char* secondTextId) {
  const char* first = kxGetText(textId);
  const char* second = kxGetText(secondTextId);
  PushHeap();
  messageText.assign(first != nullptr ? first : "");
  secondMessageText.assign(second != nullptr ? second : "");
  PopHeap();
  fitPending = 1;
}

void kxUiSelectWindowApp::SetMessageOffset(float x, float y) { messageOffset = zokxVector2(x, y); }

void kxUiSelectWindowApp::SetTitle(const char* text) {
  PushHeap();
  titleText.assign(text != nullptr ? text : "");
  PopHeap();
  if (titlePlate != nullptr) parts.Remove(titlePlate);
  titlePlate = parts.CreateClump(kFile, kTitlePart, kPartsLayer);
  if (titlePlate == nullptr) return;
  titlePlate->SetVisible(0);
  titlePlate->SetScale(1.0f, 1.15f, 1.0f);
  const zokxVector3 offset(0.0f, 0.0f, 0.1f);
  titlePlate->SetOffset(&offset);
}

void kxUiSelectWindowApp::SetTitleById(const char* textId) {
  SetTitle(kxGetText(textId));
  fitPending = 1;
}

void kxUiSelectWindowApp::SetYesNoMessage(const char* text, int32_t, int32_t byId) {
  const char* shown = byId != 0 && text != nullptr ? kxGetText(text) : text;
  PushHeap();
  messageText.assign(shown != nullptr ? shown : "");
  PopHeap();
  if (list != nullptr) list->SetYesNo();
  fitPending = 1;
}

void kxUiSelectWindowApp::SetTwoRows(const char* textId0, const char* textId1) {
  if (list != nullptr) list->SetTwoRows(textId0, textId1);
}

void kxUiSelectWindowApp::AddRow(const char* text, int32_t byId, int32_t clear) {
  if (clear != 0) messageText.clear();
  if (list != nullptr) list->AddRow(text, byId, clear);
  fitPending = 1;
}

void kxUiSelectWindowApp::SetRows(const kxUiSelectListAppRowSource* sources, int32_t count, int32_t byId,
                                  int32_t clear) {
  if (clear != 0) messageText.clear();
  if (list != nullptr) list->SetRows(sources, count, byId, clear);
  fitPending = 1;
}

void kxUiSelectWindowApp::SetItems(const kxUiSelectListAppItemSource* sources, int32_t count, int32_t byId,
                                   int32_t clear) {
  if (clear != 0) messageText.clear();
  if (list != nullptr) list->SetItems(sources, count, byId, clear);
  fitPending = 1;
  RebuildRowParts();
}

void kxUiSelectWindowApp::ClearRows() {
  if (list != nullptr) list->ClearRows();
  messageText.clear();
  fitPending = 1;
}

void kxUiSelectWindowApp::SetRowKind(int32_t kind) {
  rowKind = kind;
  if (kind == 3 && message != nullptr) message->SetScale(0.72f, 0.75f, 1.0f);
}

void kxUiSelectWindowApp::SetInputEnabled(int32_t flag) {
  inputEnabled = flag;
  if (list != nullptr) list->enabled = flag;
}

void kxUiSelectWindowApp::SetCancelMask(uint32_t mask) {
  if (list != nullptr) list->cancelMask = mask;
}

void kxUiSelectWindowApp::SetListInput(kxPadInput* reader) {
  if (list == nullptr) return;
  list->SetInput(reader);
  list->SetValueInput(reader);
}

// ---- children

kxUiKeyHelpApp* kxUiSelectWindowApp::GetKeyHelp() {
  if (keyHelp == nullptr) {
    PushHeap();
    // Children are deleted with kxDelete.
    keyHelp = kxNew<kxUiKeyHelpApp>();
    if (keyHelp != nullptr) children.push_back(keyHelp);
    PopHeap();
    if (keyHelp != nullptr) keyHelp->Setup();
  }
  if (list != nullptr) list->keyHelp = keyHelp;
  return keyHelp;
}

kxUiScrollBarApp* kxUiSelectWindowApp::GetScrollBar() {
  if (list == nullptr) return nullptr;
  return list->GetScrollBar(message != nullptr ? message->GetLayerIndex() : kLayer);
}

kxUiScrollBarApp* kxUiSelectWindowApp::GetListScrollBar() const { return list != nullptr ? list->scrollBar : nullptr; }

kxUiScrollFontApp* kxUiSelectWindowApp::GetDescription() {
  if (description != nullptr) return description;
  PushHeap();
  description = kxNew<kxUiScrollFontApp>();
  if (description != nullptr) children.push_back(description);
  PopHeap();
  if (description != nullptr) description->CreateDefault(0, kLayer);
  return description;
}

void kxUiSelectWindowApp::GetTitleCenter(zokxVector2* out) const {
  if (out == nullptr) return;
  *out = zokxVector2(0, 0);
  zokxVector3 t;
  if (NodePosition(titlePlate, "cmn_menu_window01_center", &t)) *out = zokxVector2(t.x, t.y);
}

void kxUiSelectWindowApp::GetTitleTextOffset(zokxVector2* out) {
  if (out != nullptr) *out = zokxVector2(0.0f, kxGame::GetLanguage() != kxGame::kJapanese ? 3.0f : 0.0f);
}

float kxUiSelectWindowApp::CursorPulse(int32_t frame) {
  const int32_t k = ((frame % kPulseFrames) + kPulseFrames) % kPulseFrames;
  const float t = 2.0f * static_cast<float>(k) / static_cast<float>(kPulseFrames - 1);
  float v;
  if (t < 1.0f) {
    v = t * t;
  } else {
    v = 1.0f - (t - 1.0f) * (t - 3.0f);
    if (v > 1.0f) v = 2.0f - v;
  }
  return 0.3f + 0.7f * v;
}

float kxUiSelectWindowApp::GetRowTextHeight() {
  kxUiFontApp* text = list != nullptr ? list->GetTextElement() : nullptr;
  return text != nullptr ? text->MeasureString("0").y : 0.0f;
}

// ---- transitions

void kxUiSelectWindowApp::OnOpeningEntered() {
  Fit(!secondMessageText.empty());
  kxUiWindowApp::OnOpeningEntered();
  if (keyHelp != nullptr) keyHelp->Open();
  if (description != nullptr) description->transition.Open();
  if (list != nullptr) list->decided = kxUiSelectListApp::kNothing;
}

void kxUiSelectWindowApp::OnClosingEntered() {
  kxUiWindowApp::OnClosingEntered();
  if (keyHelp != nullptr) keyHelp->Close();
  if (description != nullptr) description->transition.Close();
}

bool kxUiSelectWindowApp::IsShowing() const { return GetPhase() == kOpened && CurrentPhase() == kOpened; }

// ---- fitting

void kxUiSelectWindowApp::FitToContent() { Fit(false); }

void kxUiSelectWindowApp::FitToContentTwoTexts() { Fit(true); }

void kxUiSelectWindowApp::Fit(bool twoTexts) {
  if (fitPending != 1) return;
  fitPending = 0;
  kxUiFontApp* text = list != nullptr ? list->GetTextElement() : nullptr;
  zokxVector2 t(0, 0);
  float gap = 0.0f;
  const float widest = maxMessageWidthRatio * 1280.0f;
  const auto measure = [&](const zokxString& s) {
    zokxVector2 size(0, 0);
    if (text == nullptr || s.empty()) return size;
    size = zokxVector2(text->MeasureTextWidth(s.c_str()), text->MeasureTextHeight(s.c_str()));
    if (kxGame::GetLanguage() != kxGame::kJapanese) {
      text->SetFit(2, widest);
      size = zokxVector2(text->MeasureTextWidth(s.c_str()), text->MeasureTextHeight(s.c_str()));
    }
    return size;
  };
  if (twoTexts) {
    const zokxVector2 a = measure(messageText), b = measure(secondMessageText);
    t = zokxVector2(std::max(a.x, b.x), a.y + b.y);
    gap = a.y + b.y + kMessageGap;
  } else if (!messageText.empty() || !secondMessageText.empty()) {
    t = measure(messageText);
    gap = t.y + kMessageGap;
  }
  if (!titleText.empty() && text != nullptr) {
    const zokxVector2 titleSize = text->MeasureString(titleText.c_str());
    if (titleSize.x > t.x) t = titleSize;
  }
  zokxVector2 l(0, 0);
  if (list != nullptr) list->Measure(&l, 1);
  if (fixedListWidth > 0.0f) l.x = fixedListWidth;
  float w = std::max(t.x, l.x) + 2.0f * kMargins.x;
  const float h = l.y + 2.0f * kMargins.y + gap;
  if (const RowKind* kind = Kind(); kind != nullptr && fixedListWidth <= 0.0f) w = kind->width;
  SetSize(w, h);

  zokxVector2 o;
  GetOrigin(&o, 0);
  const zokxVector2 size = requestedSize;
  if (list != nullptr)
    list->SetFirstPosition(o.x + size.x / 2.0f + listOffset.x,
                           size.y / 2.0f - (h - 2.0f * kMargins.y) / 2.0f + o.y + gap + listOffset.y);
  if (description != nullptr) description->position.z = position.z;
  if (keyHelp != nullptr) keyHelp->SetDepth(position.z);
  if (kxUiScrollBarApp* bar = GetListScrollBar()) bar->SetDepth(position.z - 0.5f);
  PlaceRowLayouts();
}

// ---- per frame

void kxUiSelectWindowApp::OnCtrl() {
  LayoutTitle();
  UpdateVisibility();
  if (GetPhase() != kClosed && CurrentPhase() == kOpened && list != nullptr) {
    const int32_t before = list->cursor;
    const bool choosing = list->decided == kxUiSelectListApp::kNothing;
    list->Ctrl();
    // Chosen or left: the list takes no more moves, those made from now on
    // are for what the choice leads to.
    if (choosing && list->decided != kxUiSelectListApp::kNothing) kxUiCmnBase::HoldMenuMoves();
    if (HandleWheel() == 0) HandlePointer();
    if (list->cursor != before) {
      lastValueIndex = list->GetCursorValueIndex();
      UpdateVolumeBars();
    }
    PlaceMessage();
    PlaceSecondMessage();
    PrintVolumeLabels();
    Fit(!secondMessageText.empty());
    PlaceScrollBar();
    PlaceRowLayouts();
    UpdateCursor();
    UpdateArrows();
    UpdateVolumeBars();
    UpdateSwatches();
    UpdateRowAnims();
    parts.CtrlAll();
    if (autoClose == 1 && list->decided != kxUiSelectListApp::kNothing) Close();
    return;
  }
  parts.CtrlAll();
}

void kxUiSelectWindowApp::OnDraw() {
  if (titlePlate != nullptr) titlePlate->SetAlpha(GetFrameAlpha());
  parts.RequestDrawAll();
  // The window draws its children (key-help bar, description) itself.
  if (GetPhase() != kClosed && CurrentPhase() == kOpened && list != nullptr) list->Draw();
}

void kxUiSelectWindowApp::PlaceMessage() { PrintMessageLine(messageText, messageOffset.y); }

void kxUiSelectWindowApp::PlaceSecondMessage() { PrintMessageLine(secondMessageText, kSecondMessageY); }

void kxUiSelectWindowApp::PrintMessageLine(const zokxString& line, float y) {
  kxUiFontApp* text = list != nullptr ? list->GetTextElement() : nullptr;
  if (line.empty() || text == nullptr) return;
  text->SetColor(kWhite, 1);
  zokxVector2 o;
  GetOrigin(&o, 0);
  text->SetPosition(o.x + requestedSize.x / 2.0f, o.y + kMargins.y + y, position.z);
  if (text->GetTextObject() != nullptr) text->Print(line.c_str());
}

void kxUiSelectWindowApp::LayoutTitle() {
  kxUiFontApp* text = list != nullptr ? list->GetTextElement() : nullptr;
  if (text == nullptr) return;
  const int32_t savedAnchor = text->GetAnchor();
  text->SetColor(kWhite, 1);
  text->SetAnchor(3);
  zokxVector2 o;
  GetOrigin(&o, 0);
  if (titlePlate != nullptr) {
    const float d = GetCenterScaleX();
    const float x = o.x + requestedSize.x / 2.0f;
    const float y = o.y - titlePlate->GetHeight() / 2.0f + GetTitleExtra();
    titlePlate->SetPosition(x, y, position.z);
    const PieceKeys& keys = Keys();
    for (int i = 0; i < 3; ++i) {
      SetNodeScaleX(titlePlate, keys.titleScaled[i], d);
      SetNodeMoveX(titlePlate, keys.titleLeft[i], 1.0f - d);
      SetNodeMoveX(titlePlate, keys.titleRight[i], d - 1.0f);
    }
    titlePlate->MarkDirty();
    titlePlate->SetVisible(1);
    titlePlate->SetAlpha(GetFrameAlpha());
    if (!titleText.empty() && text->GetTextObject() != nullptr) {
      zokxVector2 extra;
      GetTitleTextOffset(&extra);
      text->SetPosition(x + extra.x, y - list->GetRowTextOffset() + extra.y, position.z);
      text->Print(titleText.c_str());
    }
  }
  text->SetAnchor(savedAnchor);
}

void kxUiSelectWindowApp::UpdateCursor() {
  ++cursorFrame;
  cursorAlpha = CursorPulse(cursorFrame);
  if (cursor == nullptr || list == nullptr) return;
  const float x = rowKind == kPlainRows ? list->cursorPos.x : position.x;
  cursor->SetPosition(x + cursorOffset.x, list->cursorPos.y + cursorOffset.y, position.z - 0.1f);
  cursor->UpdateTransform();
  cursor->SetAlpha(cursorAlpha);
  float c = 1.0f, e = 1.0f;
  if (list->GetTextElement() != nullptr) {
    c = currentSize.x / 2.0f - 16.0f;
    e = 8.0f;
  }
  const PieceKeys& keys = Keys();
  SetNodeScaleX(cursor, keys.cursorCenter, c);
  SetNodeMoveX(cursor, keys.cursorLeft, e - c);
  SetNodeMoveX(cursor, keys.cursorRight, c - e);
  cursor->MarkDirty();
}

int32_t kxUiSelectWindowApp::HandleWheel() {
  if (inputEnabled == 0 || pointer == nullptr || list == nullptr) return 0;
  const float hx = requestedSize.x / 2.0f, hy = requestedSize.y / 2.0f;
  if (pointer->IsInRect(static_cast<int32_t>(position.x - hx), static_cast<int32_t>(position.y - hy),
                        static_cast<int32_t>(position.x + hx), static_cast<int32_t>(position.y + hy)) == 0)
    return 0;
  int32_t moved = 0;
  list->WheelScroll(moved);
  if (moved == 0) return 0;
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kxUiSelectListApp::kSoundMove, -1);
  return 1;
}

void kxUiSelectWindowApp::HandlePointer() {
  if (inputEnabled == 0 || pointer == nullptr || list == nullptr || pointer->IsActive() == 0) return;
  const int32_t clicked = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0 ? 1 : 0;
  float e = 0.0f, d = 1.0f;
  if (list->GetTextElement() != nullptr) {
    e = GetRowTextHeight() / 2.0f;
    d = currentSize.x / 2.0f;
  }
  const float x = rowKind == kPlainRows ? list->cursorPos.x : position.x;
  const int32_t first = list->cursor - list->windowRow;
  const bool arrows = !layouts.empty() && rightArrow != nullptr && leftArrow != nullptr;
  for (int32_t k = 0; k < list->GetRowCount() && first + k < list->itemCount; ++k) {
    const int32_t row = first + k;
    zokxVector2 p;
    list->GetRowPosition(&p, row);
    const int32_t top = static_cast<int32_t>(p.y - e), bottom = static_cast<int32_t>(p.y + e);
    if (pointer->IsInRect(static_cast<int32_t>(x - d), top, static_cast<int32_t>(x + d), bottom) == 0) continue;
    if (arrows) {
      bool stepped = false;
      for (kxUiAnm* arrow : {leftArrow, rightArrow}) {
        // Where the arrow is drawn: its place and the offset its owner gave it.
        const float ax = arrow->GetMatrix().GetTranslation().x + arrow->GetOffset().x;
        const bool hovered =
            pointer->IsInRect(static_cast<int32_t>(ax - e), top, static_cast<int32_t>(ax + e), bottom) != 0;
        const zokxVector3 scale(hovered ? kArrowHoverScale : 1.0f, hovered ? kArrowHoverScale : 1.0f, 1.0f);
        arrow->SetPostScale(scale);
        if (hovered && clicked != 0 && !stepped) {
          list->StepValue(row, arrow == leftArrow ? 1 : 0);
          RewindAndPlay(arrow);
          stepped = true;
        }
      }
      if (stepped) continue;
    }
    list->PointerSelect(row, clicked);
  }
}

void kxUiSelectWindowApp::PlaceScrollBar() {
  kxUiScrollBarApp* bar = GetListScrollBar();
  if (bar == nullptr) return;
  zokxVector2 o;
  GetOrigin(&o, 0);
  bar->SetRect(o.x + requestedSize.x, o.y, requestedSize.y);
  bar->Ctrl();
}

// ---- option row parts

bool kxUiSelectWindowApp::NodePosition(kxUiObject* element, const char* node, zokxVector3* out) {
  if (element == nullptr || node == nullptr) return false;
  const zokxTransformNode* n = element->FindNode(zokxChunkKey::Make(node));
  if (n == nullptr) return false;
  *out = n->GetWorldMatrix().GetTranslation();
  return true;
}

float kxUiSelectWindowApp::DecorationOffset() const {
  if (list == nullptr || list->GetTextElement() == nullptr) return 0.0f;
  if (rowKind == kPlainRows) return list->GetTextElement()->GetTextHeight();
  return list->GetRowTextOffset();
}

void kxUiSelectWindowApp::ClearRowPartLists() {
  PushHeap();
  layouts.clear();
  bars.clear();
  swatches.clear();
  swatchVisible.clear();
  swatchColour.clear();
  swatchScale.clear();
  rowAnims.clear();
  barRows.clear();
  PopHeap();
}

void kxUiSelectWindowApp::RebuildRowParts() {
  for (kxUiClump* c : layouts) parts.Remove(c);
  for (kxUiAnm* a : bars) parts.Remove(a);
  for (kxUiClump* c : swatches) parts.Remove(c);
  ClearRowPartLists();
  if (list == nullptr) return;
  const int32_t slots = std::min(list->GetRowCount(), list->itemCount);
  const RowKind* kind = Kind();
  const bool withBars = rowKind == 1 || rowKind == 4;
  for (int32_t k = 0; k < slots; ++k) {
    if (kind != nullptr) {
      kxUiClump* layout = parts.CreateClump(kFile, kind->layout, kPartsLayer);
      if (layout != nullptr) {
        layout->SetVisible(1);
        PushHeap();
        layouts.push_back(layout);
        PopHeap();
      }
    }
    if (withBars) {
      kxUiAnm* bar = parts.CreateAnm(kFile, kVolumeBarPart, kPartsLayer);
      if (bar != nullptr) {
        Rewind(bar);
        bar->SetVisible(0);
        PushHeap();
        bars.push_back(bar);
        PopHeap();
      }
    }
    kxUiClump* swatch = parts.CreateClump(kFile, kSwatchPart, kPartsLayer);
    PushHeap();
    if (swatch != nullptr) {
      swatch->SetVisible(0);
      swatches.push_back(swatch);
    }
    swatchVisible.push_back(0);
    swatchColour.push_back(zokxVector4(1.0f, 1.0f, 1.0f, 1.0f));
    swatchScale.push_back(zokxVector2(1.0f, 1.0f));
    rowAnims.push_back(nullptr);
    PopHeap();
  }
  if (withBars) {
    PushHeap();
    barRows.assign(static_cast<size_t>(std::max(list->itemCount, 0)), 0);
    PopHeap();
  }
}

void kxUiSelectWindowApp::SetSwatchVisible(int32_t slot, int32_t flag) {
  if (swatchVisible.empty()) return;
  swatchVisible[static_cast<size_t>(std::clamp(slot, 0, static_cast<int32_t>(swatchVisible.size()) - 1))] = flag;
}

void kxUiSelectWindowApp::SetSwatchColor(int32_t slot, const float* rgba) {
  if (swatchColour.empty() || rgba == nullptr) return;
  swatchColour[static_cast<size_t>(std::clamp(slot, 0, static_cast<int32_t>(swatchColour.size()) - 1))] =
      zokxVector4(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void kxUiSelectWindowApp::SetSwatchScale(int32_t slot, const zokxVector2& scale) {
  if (swatchScale.empty()) return;
  swatchScale[static_cast<size_t>(std::clamp(slot, 0, static_cast<int32_t>(swatchScale.size()) - 1))] = scale;
}

void kxUiSelectWindowApp::SetRowAnim(int32_t row, kxUiAnm* element) {
  if (row >= 0 && row < static_cast<int32_t>(rowAnims.size())) rowAnims[static_cast<size_t>(row)] = element;
}

void kxUiSelectWindowApp::SetBarRow(int32_t row, int32_t flag) {
  // Rows outside the list are ignored, as SetRowAnim does.
  if (row >= 0 && row < static_cast<int32_t>(barRows.size())) barRows[static_cast<size_t>(row)] = flag;
}

void kxUiSelectWindowApp::PlaceRowLayouts() {
  if (list == nullptr || layouts.empty()) return;
  const zokxVector2 p0 = list->positions.empty() ? zokxVector2(0, 0) : list->positions[0];
  const float rowPitch = list->GetRowPitch();
  for (size_t k = 0; k < layouts.size(); ++k) {
    layouts[k]->SetPosition(p0.x, p0.y + static_cast<float>(k) * rowPitch, position.z - 0.1f);
    layouts[k]->UpdateTransform();
  }
  const RowKind* kind = Kind();
  zokxVector3 t;
  if (NodePosition(layouts[0], "dmy_title", &t)) list->SetLabelOffset(t.x, t.y);
  if (kind != nullptr && NodePosition(layouts[0], kind->valueNode, &t)) list->SetValueOffset(t.x, t.y);
  if (fixedListWidth > 0.0f) {
    // The kind's layouts are laid for its own width: the columns follow the
    // list's instead.
    list->SetLabelOffset(LabelColumnX(), list->labelOffset.y);
    list->SetValueOffset(ValueColumnX(), list->valueOffset.y);
  }
}

float kxUiSelectWindowApp::ValueColumnWidth() const {
  const float rest = fixedListWidth - labelColumnWidth;
  zokxVector3 l, r;
  if (layouts.empty() || !NodePosition(layouts[0], "dmy_arrow_l", &l) || !NodePosition(layouts[0], "dmy_arrow_r", &r))
    return rest;
  return std::clamp(r.x - l.x, 0.0f, rest);
}

float kxUiSelectWindowApp::LabelColumnX() const {
  // The label column and the value column between its arrows stand in the
  // middle of the list, the room they leave shared at both ends.
  const float middle = list == nullptr || list->positions.empty() ? position.x : list->positions[0].x;
  return middle - (labelColumnWidth + ValueColumnWidth()) / 2.0f;
}

float kxUiSelectWindowApp::ValueColumnX() const {
  return LabelColumnX() + labelColumnWidth + ValueColumnWidth() / 2.0f;
}

bool kxUiSelectWindowApp::ColumnNode(kxUiObject* element, const char* node, zokxVector3* out) const {
  if (!NodePosition(element, node, out)) return false;
  // With a fixed list width the value column and what stands beside it move
  // with the value's column.
  const RowKind* kind = Kind();
  zokxVector3 value;
  if (fixedListWidth > 0.0f && kind != nullptr && NodePosition(element, kind->valueNode, &value))
    out->x += ValueColumnX() - value.x;
  return true;
}

void kxUiSelectWindowApp::SetListWidths(float listWidth, float labelWidth) {
  fixedListWidth = std::max(listWidth, 0.0f);
  labelColumnWidth = std::clamp(labelWidth, 0.0f, fixedListWidth);
  if (list != nullptr && labelColumnWidth > 0.0f) list->labelFit = {1, labelColumnWidth};
  fitPending = 1;
}

void kxUiSelectWindowApp::UpdateArrows() {
  if (list == nullptr) return;
  const int32_t w = list->windowRow;
  const bool rowChanged = w != lastWindowRow;
  lastWindowRow = w;
  if (layouts.empty() || w < 0 || w >= static_cast<int32_t>(layouts.size())) return;
  kxUiClump* layout = layouts[static_cast<size_t>(w)];
  const int32_t row = list->cursor;
  const kxUiSelectCursor* vc = list->GetValueCursor(row);
  const bool stepping = list->GetValueCount(row) > 1 && list->IsRowEnabled(row) != 0 && vc != nullptr &&
                        vc->direction != 0 && list->IsValueLocked(row) == 0;
  if (!stepping) {
    for (kxUiAnm* arrow : {rightArrow, leftArrow})
      if (arrow != nullptr) arrow->visible = 0;
    return;
  }
  const float b = DecorationOffset();
  const bool bgm =
      rowKind == 4 && row >= 0 && row < static_cast<int32_t>(barRows.size()) && barRows[static_cast<size_t>(row)] != 0;
  struct Side {
    kxUiAnm* arrow;
    const char* node;
    uint32_t bit;
  };
  const Side sides[2] = {{rightArrow, bgm ? "dmy_bgm_arrow_r" : "dmy_arrow_r", kxUiSelectCursor::kRight},
                         {leftArrow, bgm ? "dmy_bgm_arrow_l" : "dmy_arrow_l", kxUiSelectCursor::kLeft}};
  const kxUiManager* manager = kxFramework::Get().uiManager;
  const uint32_t repeat = manager != nullptr && manager->padInput != nullptr ? manager->padInput->GetRepeat() : 0;
  for (const Side& side : sides) {
    if (side.arrow == nullptr) continue;
    side.arrow->visible = side.arrow->active;
    zokxVector3 t;
    if (ColumnNode(layout, side.node, &t)) side.arrow->SetPosition(t.x, t.y + b, t.z);
    if (rowChanged || side.arrow->IsAtEnd() != 0) Rewind(side.arrow);
    if ((repeat & side.bit) != 0 && list->GetValueIndex(row) != lastValueIndex) {
      RewindAndPlay(side.arrow);
      lastValueIndex = list->GetValueIndex(row);
    }
  }
}

void kxUiSelectWindowApp::UpdateVolumeBars() {
  const RowKind* kind = Kind();
  if (list == nullptr || kind == nullptr || bars.empty() || layouts.size() < bars.size()) return;
  const bool showing = IsShowing();
  const int32_t first = list->cursor - list->windowRow;
  const zokxVector3 offset(0.0f, list->GetRowTextOffset(), -0.5f);
  for (size_t k = 0; k < bars.size(); ++k) {
    kxUiAnm* bar = bars[k];
    const int32_t row = first + static_cast<int32_t>(k);
    if (bar->GetFollowNode() == nullptr) bar->AttachTo(layouts[k], kind->barNode, "pos_only", 0);
    bar->SetOffset(&offset);
    const bool barRow =
        row >= 0 && row < static_cast<int32_t>(barRows.size()) && barRows[static_cast<size_t>(row)] != 0;
    bar->SetVisible(showing && barRow ? 1 : 0);
    bar->SetTime(std::max(list->GetSelectedValueId(row), 0) * kTimePerFrame);
    bar->Hold();
  }
}

void kxUiSelectWindowApp::PrintVolumeLabels() {
  const RowKind* kind = Kind();
  if (list == nullptr || kind == nullptr || (rowKind != 1 && rowKind != 4)) return;
  const int32_t w = list->windowRow;
  if (w < 0 || w >= static_cast<int32_t>(layouts.size())) return;
  const int32_t row = list->cursor;
  if (rowKind == 4 &&
      (row < 0 || row >= static_cast<int32_t>(barRows.size()) || barRows[static_cast<size_t>(row)] == 0))
    return;
  kxUiFontApp* text = list->GetTextElement();
  if (text == nullptr || text->GetTextObject() == nullptr) return;
  kxUiClump* layout = layouts[static_cast<size_t>(w)];
  const int32_t savedAnchor = text->GetAnchor();
  text->SetColor(kWhite, 1);
  zokxVector3 t;
  if (ColumnNode(layout, kind->leftTextNode, &t)) {
    text->SetAnchor(6);
    text->SetPosition(t.x, t.y, text->GetTextPositionZ());
    text->Print(kxGetText("option_volume_min"));
  }
  if (ColumnNode(layout, kind->rightTextNode, &t)) {
    text->SetAnchor(0);
    text->SetPosition(t.x, t.y, text->GetTextPositionZ());
    text->Print(kxGetText("option_volume_max"));
  }
  text->SetAnchor(savedAnchor);
}

void kxUiSelectWindowApp::UpdateSwatches() {
  const RowKind* kind = Kind();
  if (kind == nullptr) return;
  const float b = DecorationOffset();
  const bool showing = IsShowing();
  for (size_t k = 0; k < swatches.size(); ++k) {
    kxUiClump* swatch = swatches[k];
    swatch->SetVisible(showing && k < swatchVisible.size() && swatchVisible[k] == 1 ? 1 : 0);
    zokxVector3 t;
    if (k < layouts.size() && ColumnNode(layouts[k], kind->valueNode, &t))
      swatch->SetPosition(t.x, t.y + b, position.z - 0.2f);
    const zokxVector2 s = k < swatchScale.size() ? swatchScale[k] : zokxVector2(1, 1);
    swatch->SetScale(s.x, s.y, 1.0f);
    const zokxVector4 c = k < swatchColour.size() ? swatchColour[k] : zokxVector4(1, 1, 1, 1);
    swatch->SetColor(c.x, c.y, c.z, c.w);
  }
}

void kxUiSelectWindowApp::UpdateRowAnims() {
  const RowKind* kind = Kind();
  if (list == nullptr || kind == nullptr || layouts.empty() || static_cast<int32_t>(rowAnims.size()) < list->itemCount)
    return;
  const float b = DecorationOffset();
  for (size_t i = 0; i < rowAnims.size() && i < layouts.size(); ++i) {
    kxUiAnm* anim = rowAnims[i];
    if (anim == nullptr) continue;
    zokxVector3 t;
    if (ColumnNode(layouts[i], kind->valueNode, &t)) anim->SetPosition(t.x, t.y + b, position.z - 0.3f);
    anim->SetTime(list->GetValueIndex(static_cast<int32_t>(i)) * kTimePerFrame);
    anim->Hold();
  }
}

void kxUiSelectWindowApp::UpdateVisibility() {
  const bool showing = IsShowing();
  if (cursor != nullptr) cursor->SetVisible(showing && inputEnabled == 1 ? 1 : 0);
  const bool arrowsShown =
      fitPending == 0 && rowKind != kPlainRows && list != nullptr && list->GetCursorValueCount() >= 1 && showing;
  for (kxUiAnm* arrow : {rightArrow, leftArrow})
    if (arrow != nullptr) arrow->SetVisible(arrowsShown ? 1 : 0);
  UpdateVolumeBars();
  for (size_t k = 0; k < swatches.size(); ++k)
    swatches[k]->SetVisible(showing && k < swatchVisible.size() && swatchVisible[k] == 1 ? 1 : 0);
  if (list != nullptr && rowKind != kPlainRows && !layouts.empty()) {
    const int32_t slots = std::min(list->GetRowCount(), list->itemCount);
    if (static_cast<int32_t>(rowAnims.size()) >= slots) {
      const int32_t first = list->cursor - list->windowRow;
      for (int32_t k = 0; k < slots; ++k) {
        const int32_t row = first + k;
        if (row < 0 || row >= static_cast<int32_t>(rowAnims.size())) continue;
        if (kxUiAnm* anim = rowAnims[static_cast<size_t>(row)]) anim->SetVisible(showing ? 1 : 0);
      }
    }
  }
}
