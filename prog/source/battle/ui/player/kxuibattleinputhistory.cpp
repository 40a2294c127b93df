#include "battle/ui/player/kxuibattleinputhistory.h"

#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "kxeventmanager.h"
#include "mode/pause/kxtaskpause.h"
#include "std/zokxstring.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuiicontext.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxuiclump.h"

namespace {

// The conditions a word is made of, in bit order.
constexpr uint32_t kWordBits[] = {0x1,     0x2,     0x4,     0x8,     0x20,     0x40,       0x80,
                                  0x100,   0x200,   0x400,   0x800,   0x1000,   0x2000,     0x4000,
                                  0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x80000000u};
constexpr uint32_t kL = 0x200, kM = 0x400, kH = 0x800, kC = 0x10000;
// A word that only says some button is held never makes a row.
constexpr uint32_t kAnyButton = 0x80000000u;
// Button texts are placed this far left of the cursor.
constexpr float kTextShift = 12.0f;
constexpr float kRowDepth = 100.0f;

}  // namespace

const uint32_t kxUiBattleInputHistory::kDirectionBits[kDirectionCount] = {0x1, 0x2, 0x4, 0x8, 0x20, 0x40, 0x80, 0x100};
const char* const kxUiBattleInputHistory::kDirectionNodes[kDirectionCount] = {
    "cmn_button02_1", "cmn_button02_2", "cmn_button02_3", "cmn_button02_4",
    "cmn_button02_6", "cmn_button02_7", "cmn_button02_8", "cmn_button02_9"};

kxUiBattleInputHistory::kxUiBattleInputHistory() { ListenToEvents(&OnEvent); }

void kxUiBattleInputHistory::OnEvent(void* owner, const kxEventRecord* event) {
  static const uint32_t kPauseOn = kxEventNameHash("PauseOn");
  if (event->nameHash == kPauseOn) static_cast<kxUiBattleInputHistory*>(static_cast<kxUiBattleObject*>(owner))->Clear();
}

uint32_t kxUiBattleInputHistory::BuildInputWord(const kxPlayerInput& input, int32_t entry) {
  uint32_t word = 0;
  for (uint32_t bit : kWordBits)
    if (input.TestFrame(bit, entry, true)) word |= bit;
  return word;
}

int32_t kxUiBattleInputHistory::GetButtonTexts(uint32_t word, const char* (&out)[kMaxButtonTexts]) {
  int32_t n = 0;
  // C shows for the C button, and for L, M and H together only when they
  // do not show themselves.
  if ((word & kC) != 0 && (word & (kL | kM | kH)) != (kL | kM | kH)) out[n++] = "<icon btn_C>";
  if ((word & kL) != 0) out[n++] = "<icon btn_L>";
  if ((word & kM) != 0) out[n++] = "<icon btn_M>";
  if ((word & kH) != 0) out[n++] = "<icon btn_H>";
  if ((word & 0x1000) != 0) out[n++] = "<icon btn_R>";
  if ((word & 0x2000) != 0) out[n++] = "<icon btn_S>";
  if ((word & 0x4000) != 0) out[n++] = "<icon btn_P>";
  if ((word & 0x100000) != 0) out[n++] = "<icon btn_G>";
  if ((word & 0x20000) != 0) out[n++] = "<icon btn_B>";
  return n;
}

void kxUiBattleInputHistory::Build(int32_t side) {
  side_ = side;
  AddTextElement(0, 24.0f, nullptr, nullptr, nullptr);
  cursorX_ = side == 0 ? kStartX0 : kStartX1;
  rowY_ = kRowY;
  bottom_ = kBottom;
  UpdateAll(1);
}

void kxUiBattleInputHistory::Ctrl() {
  if (ReadSaveOptionWord(kOptionOffset, 1) != 0) {
    if (shown_ == 0) {
      shown_ = 1;
      Clear();
    }
  } else {
    shown_ = 0;
  }
  // The device that last drove the pads: its icons, when it is this side's.
  if (const kxPadInput* pads = kxTaskPause::GetPadInput())
    if (pads->lastPad == side_) deviceKind_ = pads->lastFromKeyboard != 0 ? 2 : 1;
  Update();
  kxUiBattleObject::Ctrl();
}

void kxUiBattleInputHistory::Draw() {
  if (shown_ != 0) kxUiBattleObject::Draw();
}

void kxUiBattleInputHistory::Update() {
  // At 60 frames a second the input changes on the duel's logic frames only.
  if (kxGame::IsDrawRate60() && kxGame::IsOddDuelFrame()) return;
  const kxPlayer* player = GetSidePlayer(side_);
  if (shown_ == 0 || player == nullptr) return;
  const kxPlayerInput& input = player->GetInput();
  // Two entries begun in the same frame (a direction passed on the way):
  // the older first.
  if (input.GetEntry(0).frames == 0 && input.GetEntry(1).frames == 0) Take(BuildInputWord(input, 1));
  Take(BuildInputWord(input, 0));
}

void kxUiBattleInputHistory::Take(uint32_t word) {
  word &= ~(0x10u | 0x8000u);
  const bool isNew = (words_.empty() || word != words_.front()) && word != kAnyButton;
  if (!isNew) return;
  PushHeap();
  words_.push_front(word);
  PopHeap();
  if (word != 0) {
    ScrollDown();
    const float x = cursorX_;
    for (int32_t i = 0; i < kDirectionCount; ++i)
      if ((word & kDirectionBits[i]) != 0) AddDirectionIcon(i);
    const char* texts[kMaxButtonTexts];
    const int32_t n = GetButtonTexts(word, texts);
    for (int32_t i = 0; i < n; ++i) AddButtonText(texts[i]);
    cursorX_ = x;
    while (rows_.size() > static_cast<size_t>(kMaxRows)) {
      elements.Remove(rows_.front().element);
      rows_.pop_front();
    }
  }
  while (words_.size() > static_cast<size_t>(kMaxRows)) words_.pop_back();
}

void kxUiBattleInputHistory::ScrollDown() {
  for (RowElement& row : rows_) {
    row.y += kRowHeight;
    if (row.y > bottom_) {
      row.element->SetVisible(0);
      continue;
    }
    if (row.text != 0) {
      auto* text = static_cast<kxUiFontApp*>(row.element);
      text->SetTextPosition(row.x, row.y, rowY_);
      ApplyDevice(text);
    } else {
      row.element->SetPosition(row.x, row.y, rowY_);
    }
  }
}

void kxUiBattleInputHistory::AddDirectionIcon(int32_t index) {
  kxUiClump* icon = elements.CreateClumpAttached(kIconFile, kDirectionNodes[index], nullptr, nullptr, nullptr);
  if (icon == nullptr) return;
  const float height = icon->GetHeight();
  const float scale = height > 0.0f ? kRowHeight / height : 1.0f;
  icon->SetScale(scale, scale, 1.0f);
  icon->SetPosition(cursorX_, rowY_, kRowDepth);
  const RowElement row{icon, cursorX_, rowY_, 0};
  cursorX_ += icon->GetWidth() * scale;
  icon->Ctrl();
  PushHeap();
  rows_.push_back(row);
  PopHeap();
}

void kxUiBattleInputHistory::AddButtonText(const char* markup) {
  zokxString shown(markup);
  kxReplaceActionIcons(shown, side_);
  PushHeap();
  kxUiFontApp* text = kxUiFontApp::CreateText(-1, kElementLayer, -1);
  PopHeap();
  if (text == nullptr) return;
  text->SetSize(21.0f, 21.0f);
  text->SetLineSpacing(4.0f);
  text->SetRuby(0);
  text->SetAnchor(1);
  const RowElement row{text, cursorX_ - kTextShift, rowY_, 1};
  text->SetTextPosition(row.x, row.y, kRowDepth);
  text->SetText(shown.c_str());
  ApplyDevice(text);
  cursorX_ += text->GetTextWidth();
  text->Ctrl();
  elements.Add(text);
  PushHeap();
  rows_.push_back(row);
  PopHeap();
}

void kxUiBattleInputHistory::ApplyDevice(kxUiObject* element) const {
  auto* text = static_cast<kxUiFontApp*>(element);
  kxUiIconText* object = text->GetTextObject();
  if (object == nullptr) return;
  object->keyPlayer = side_;
  // The text draws pad icons for a pad (kind 1) and key caps for the
  // keyboard (kind 2).
  object->keyDevice = deviceKind_ == 2 ? 1 : deviceKind_ == 1 ? 0 : -1;
}

void kxUiBattleInputHistory::Clear() {
  words_.clear();
  for (const RowElement& row : rows_) elements.Remove(row.element);
  rows_.clear();
}
