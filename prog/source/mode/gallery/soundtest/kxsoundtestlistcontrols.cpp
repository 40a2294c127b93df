#include "mode/gallery/soundtest/kxsoundtestlistcontrols.h"

#include <cmath>
#include <cstdio>

#include "model/zokxtransformnode.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "ui/kxuiobject.h"
#include "memory/zokxmemory.h"

namespace {

// The bars' follow bits: place, length and opacity of the window's nodes.
constexpr int32_t kFollowAll =
    kxUiScrollBarApp::kFollowPosition | kxUiScrollBarApp::kFollowLength | kxUiScrollBarApp::kFollowAlpha;

bool NodePosition(kxUiObject* window, const char* name, zokxVector3* out) {
  const zokxTransformNode* node = window != nullptr ? window->FindNode(zokxChunkKey::Make(name)) : nullptr;
  if (node == nullptr) return false;
  *out = node->GetWorldMatrix().GetTranslation();
  return true;
}

}  // namespace

kxSoundTestListControls::~kxSoundTestListControls() { Release(); }

void kxSoundTestListControls::CreateScrollBar(kxUiObject* window, int32_t count, int32_t follow) {
  if (bar_ != nullptr || window == nullptr) return;
  bar_ = ZOKX_NEW kxUiScrollBarApp();
  if (bar_ == nullptr) return;
  const char* const track[3] = {"cmn_scrollbar_03_01_up", "cmn_scrollbar_03_01_center", "cmn_scrollbar_03_01_down"};
  const char* const knob[3] = {"cmn_scrollbar_03_02_up", "cmn_scrollbar_03_02_center", "cmn_scrollbar_03_02_down"};
  bar_->SetTrackParts(kCmnFile, kTrackPart, track);
  bar_->SetKnobParts(kCmnFile, kKnobPart, knob);
  bar_->SetupDefault();
  bar_->Attach(window, kTopNode, kBottomNode, follow < 0 ? kFollowAll : follow, 1);
  SetScrollRange(count);
  ShowScrollBar(false);
}

void kxSoundTestListControls::SetScrollRange(int32_t count) {
  if (bar_ == nullptr) return;
  bar_->SetRange(static_cast<float>(count), static_cast<float>(kxSoundTestList::kMaxVisible), 0);
  bar_->SetPosition(0.0f);
}

void kxSoundTestListControls::ShowScrollBar(bool on) {
  if (bar_ != nullptr) bar_->enabled = on ? 1 : 0;
}

bool kxSoundTestListControls::IsScrollBarShown() const { return bar_ != nullptr && bar_->enabled != 0; }

void kxSoundTestListControls::SetScrollPosition(int32_t firstVisible) {
  if (bar_ != nullptr) bar_->SetPosition(static_cast<float>(firstVisible));
}

void kxSoundTestListControls::CreatePointerRows(kxUiObject* window, int32_t visibleRows) {
  if (pointer_ != nullptr || window == nullptr) return;
  zokxVector3 first, second, bar;
  if (!NodePosition(window, "dmy_miusic_no00", &first) || !NodePosition(window, "dmy_miusic_no01", &second) ||
      !NodePosition(window, kTopNode, &bar))
    return;
  pointer_ = ZOKX_NEW kxUiListPointer();
  if (pointer_ == nullptr) return;
  // A row reaches from half a pitch left of its number to the scroll bar.
  const float pitch = std::fabs(second.y - first.y);
  const float left = first.x - pitch / 2.0f;
  const float width = std::fabs(bar.x - left);
  pointer_->SetRowSize(width, pitch);
  for (int32_t i = 0; i < visibleRows && i < kxSoundTestList::kMaxVisible; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "dmy_miusic_no0%d", i);
    zokxVector3 at;
    if (NodePosition(window, name, &at)) pointer_->SetRowPosition(left + width / 2.0f, at.y, i);
  }
  pointer_->ComputeBounds();
  pointer_->indexRecord = &index_;
  pointer_->windowRecord = &window_;
}

void kxSoundTestListControls::CreatePointerRowsAt(float centreX, float firstY, float pitch, float width, float height,
                                                  int32_t visibleRows) {
  if (pointer_ != nullptr) return;
  pointer_ = ZOKX_NEW kxUiListPointer();
  if (pointer_ == nullptr) return;
  pointer_->SetRowSize(width, height);
  for (int32_t i = 0; i < visibleRows && i < kxSoundTestList::kMaxVisible; ++i)
    pointer_->SetRowPosition(centreX, firstY + pitch * static_cast<float>(i), i);
  pointer_->ComputeBounds();
  pointer_->indexRecord = &index_;
  pointer_->windowRecord = &window_;
}

kxSoundTestListControls::PointerStep kxSoundTestListControls::UpdatePointer(const kxSoundTestList& list) {
  PointerStep step;
  step.cursor = list.cursor;
  step.windowRow = list.windowRow;
  if (pointer_ == nullptr || list.count <= 0) return step;
  index_ = {list.cursor, list.count, list.wrap};
  window_ = {list.windowRow, list.visibleRows, list.windowWrap};
  if (pointer_->Update() == 0) return step;
  step.cursor = index_.value;
  step.windowRow = window_.value;
  step.moved = step.cursor != list.cursor || step.windowRow != list.windowRow;
  step.clicked = pointer_->clicked >= 0;
  return step;
}

void kxSoundTestListControls::Ctrl() {
  if (bar_ != nullptr) bar_->Ctrl();
}

void kxSoundTestListControls::Draw() {
  if (bar_ != nullptr) bar_->Draw();
}

void kxSoundTestListControls::Release() {
  if (bar_ != nullptr) zokxDestroy(bar_);
  if (pointer_ != nullptr) zokxDestroy(pointer_);
  bar_ = nullptr;
  pointer_ = nullptr;
}
