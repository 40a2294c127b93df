#include "mode/mainmode/kxuixowindow.h"

#include "savedata/kxsavedata.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"

KX_IMPLEMENT_TYPEINFO(kxUiXoWindow, "kxUiXoWindow", kxUiClump);

kxUiXoWindow::kxUiXoWindow(int32_t layerIndex) : kxUiClump(layerIndex) {}

kxUiXoWindow::~kxUiXoWindow() {
  elements_.DeleteAll();
  number_ = nullptr;
}

void kxUiXoWindow::CreateText() {
  if (number_ == nullptr) {
    number_ = kxUiFontApp::CreateText(-1, 5, -1);
    if (number_ != nullptr) {
      elements_.Add(number_);
      number_->SetAnchor(7);
      number_->Setup(this, kNumberNode, "matrix", 0);
      const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      number_->SetColor(white, 1);
      number_->GetParam().flags &= ~kxUiFontAppParam::kEffectIcons;
    }
  }
  SetGold(GetGold());
}

int32_t kxUiXoWindow::GetGold() {
  const kxSaveData* save = GetSaveData();
  if (save == nullptr) return 0;
  return save->collection.gold > static_cast<uint32_t>(kMaxGold) ? kMaxGold
                                                                 : static_cast<int32_t>(save->collection.gold);
}

void kxUiXoWindow::SetGold(int32_t value) {
  if (value > kMaxGold) value = kMaxGold;
  // A negative amount is never stored as a huge unsigned one.
  if (value < 0) value = 0;
  if (kxSaveData* save = GetSaveData()) save->collection.gold = static_cast<uint32_t>(value);
  if (number_ == nullptr) return;
  zokxString text;
  kxTextFormat(text, kxGetText(kUnitText), "%d", value);
  number_->SetText(text.c_str());
}

void kxUiXoWindow::AddGold(int32_t delta) {
  if (kxSaveData* save = GetSaveData()) {
    const int64_t gold = GetGold();
    int64_t next = gold + delta;
    if (next > kMaxGold) next = kMaxGold;
    if (next < 0) next = 0;
    save->collection.gold = static_cast<uint32_t>(next);
  }
  Refresh();
}

void kxUiXoWindow::Ctrl() {
  kxUiClump::Ctrl();
  elements_.CtrlAll();
}

void kxUiXoWindow::Draw() {
  kxUiClump::Draw();
  elements_.RequestDrawAll();
}

void kxUiXoWindow::ClearElements() {
  elements_.Clear();
  number_ = nullptr;
}
