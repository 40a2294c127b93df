#include "ui/kxuiscrollbar.h"

#include <algorithm>
#include <cmath>

#include "model/zokxtransformnode.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuistretchframe.h"

namespace {

zokxMatrix44 Translated(const zokxMatrix44& base, float x, float y, float z) {
  zokxMatrix44 t, out;
  zokxMatrix44::Translation(t, zokxVector3(x, y, z));
  zokxMatrix44::Multiply(t, out, base);
  return out;
}

bool Running(const kxUiAnm* anm) { return anm != nullptr && anm->playState == kxUiAnm::kRunning; }

}  // namespace

kxUiScrollBar::~kxUiScrollBar() { Release(); }

void kxUiScrollBar::Setup() {
  bar = elements.CreateClump(kFile, kBarPart, kLayer);
  knob = elements.CreateClump(kFile, kKnobPart, kLayer);
  if (knob != nullptr) {
    // The knob lies just in front of the bar.
    const zokxVector3 offset(0, 0, -0.5f);
    knob->SetOffset(&offset);
  }
  startArrow = elements.CreateAnm(kFile, kArrowPart, kLayer);
  if (startArrow != nullptr) startArrow->Stop();
  endArrow = elements.CreateAnm(kFile, kArrowPart, kLayer);
  if (endArrow != nullptr) {
    endArrow->MirrorY();
    endArrow->Stop();
  }
  PushHeap();
  barFrame = new kxUiStretchFrame(kFile, kBarPart, 1, kxUiStretchFrame::kHeadCenterTail);
  knobFrame = new kxUiStretchFrame(kFile, kKnobPart, 1, kxUiStretchFrame::kHeadCenterTail);
  PopHeap();
}

float kxUiScrollBar::GetKnobLength() const {
  const float minimum = knobFrame != nullptr ? knobFrame->headSize + knobFrame->centerSize + knobFrame->tailSize : 0.0f;
  const float share = total > 0.0f ? visible * length / total : length;
  return std::max(minimum, share);
}

void kxUiScrollBar::LayoutKnob() {
  if (knobFrame == nullptr) return;
  knobFrame->Layout(knob, GetKnobLength() - (knobFrame->headSize + knobFrame->tailSize), true);
}

void kxUiScrollBar::SetRange(float newTotal, float newVisible, bool hideWhenAllVisible) {
  const int32_t show = newTotal <= newVisible && hideWhenAllVisible ? 0 : 1;
  for (int32_t i = 0; i < 4; ++i) SetElementVisible(i, show);
  visible = std::min(newVisible, newTotal);
  total = newTotal;
  LayoutKnob();
  SetPosition(position);
}

void kxUiScrollBar::SetPosition(float p) {
  position = std::clamp(p, 0.0f, std::max(0.0f, total - visible));
  if (visible < total && knob != nullptr) {
    const float k = GetKnobLength();
    const float y = (length - k) * (position / (total - visible) - 0.5f);
    knob->SetMatrix(Translated(baseMatrix, 0, y, 0));
  }
  arrowsDirty = 1;
}

void kxUiScrollBar::PlaceArrows() {
  const float head = barFrame != nullptr ? barFrame->headSize : 0.0f;
  const float tail = barFrame != nullptr ? barFrame->tailSize : 0.0f;
  if (startArrow != nullptr) startArrow->SetMatrix(Translated(baseMatrix, 0, -length / 2 - head, 0));
  if (endArrow != nullptr) endArrow->SetMatrix(Translated(baseMatrix, 0, length / 2 + tail, 0));
}

void kxUiScrollBar::SetLength(float len) {
  if (len == length) return;
  length = len;
  PlaceArrows();
  if (barFrame != nullptr) barFrame->Layout(bar, length, true);
  LayoutKnob();
}

void kxUiScrollBar::ApplyBase() {
  if (bar != nullptr) bar->SetMatrix(baseMatrix);
  if (knob != nullptr) knob->SetMatrix(baseMatrix);
  PlaceArrows();
  SetPosition(position);
}

void kxUiScrollBar::SetBaseMatrix(const zokxMatrix44& m) {
  baseMatrix = m;
  ApplyBase();
}

void kxUiScrollBar::SetBasePosition(float x, float y, float z) {
  baseMatrix.SetTranslation(x, y, z);
  ApplyBase();
}

void kxUiScrollBar::Translate(float x, float y, float z) {
  baseMatrix = Translated(baseMatrix, x, y, z);
  ApplyBase();
}

void kxUiScrollBar::SetBasePositionAndLength(float x, float y, float z, float len) {
  SetBasePosition(x, y, z);
  SetLength(len);
}

void kxUiScrollBar::Fit(int32_t bits) {
  if (topNode == nullptr || bottomNode == nullptr) return;
  const zokxVector3 t = topNode->GetWorldMatrix().GetTranslation();
  const zokxVector3 b = bottomNode->GetWorldMatrix().GetTranslation();
  const float distance = std::fabs(t.y - b.y);
  if ((bits & kFitPosition) != 0)
    SetBasePosition(t.x, t.y + distance / 2, depthFromNode == 1 ? t.z : baseMatrix.GetTranslation().z);
  if ((bits & kFitLength) != 0) SetLength(distance);
  if ((bits & kFitAlpha) != 0) SetAlpha(kxUiNodeOpacity(topNode));
}

void kxUiScrollBar::AttachToNodes(kxUiObject* element, const char* topName, const char* bottomName, int32_t fit,
                                  int32_t depthFromTopNode) {
  topNode = element != nullptr && topName != nullptr ? element->FindNode(zokxChunkKey::Make(topName)) : nullptr;
  bottomNode =
      element != nullptr && bottomName != nullptr ? element->FindNode(zokxChunkKey::Make(bottomName)) : nullptr;
  autoFit = fit;
  depthFromNode = depthFromTopNode;
  Fit(kFitPosition | kFitLength | kFitAlpha);
}

void kxUiScrollBar::SetAlpha(float a) {
  if (bar != nullptr) bar->SetAlpha(a);
  if (knob != nullptr) knob->SetAlpha(a);
  if (startArrow != nullptr) startArrow->SetAlpha(a);
  if (endArrow != nullptr) endArrow->SetAlpha(a);
}

void kxUiScrollBar::SetElementVisible(int32_t index, int32_t flag) {
  kxUiObject* const items[4] = {bar, knob, startArrow, endArrow};
  if (index < 0 || index > 3 || items[index] == nullptr) return;
  items[index]->visible = flag;
}

int32_t kxUiScrollBar::GetArrowTime() const {
  if (Running(startArrow)) return startArrow->GetTime();
  if (Running(endArrow)) return endArrow->GetTime();
  return 0;
}

void kxUiScrollBar::Ctrl() {
  if (enabled != 0) {
    Fit(autoFit);
    elements.CtrlAll();
  }
  const int32_t t = GetArrowTime();
  const int32_t previous = arrowTime;
  arrowTime = t;
  if (arrowsDirty != 0) {
    const float end = total - visible;
    // An arrow toward an end already reached plays its loop out and stops.
    if (startArrow != nullptr && position <= 0.0f && startArrow->IsFinished() == 0) startArrow->SetLoopAll(0);
    if (endArrow != nullptr && position >= end && endArrow->IsFinished() == 0) endArrow->SetLoopAll(0);
    // Restarts wait for the running arrow to wrap so that both blink in step.
    if (t <= previous) {
      for (kxUiAnm* arrow : {startArrow, endArrow}) {
        const bool wanted = arrow == startArrow ? position > 0.0f : position < end;
        if (arrow == nullptr || arrow->IsFinished() == 0 || !wanted) continue;
        arrow->SetLoopAll(1);
        arrow->SetTime(t);
        arrow->Play();
      }
      arrowsDirty = 0;
    }
  }
  if (enabled != 0) elements.CtrlAll();
}

void kxUiScrollBar::Draw() {
  if (enabled != 0) elements.RequestDrawAll();
}

void kxUiScrollBar::Release() {
  PushHeap();
  delete barFrame;
  delete knobFrame;
  PopHeap();
  barFrame = knobFrame = nullptr;
  elements.Clear();
  bar = knob = nullptr;
  startArrow = endArrow = nullptr;
}
