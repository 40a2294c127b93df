#include "system/ui/cmn/kxuiscrolltext.h"

#include <algorithm>

#include "kxframework.h"
#include "kxpadinput.h"
#include "model/zokxtransformnode.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuimanager.h"

kxUiScrollText::kxUiScrollText() = default;

kxUiScrollText::~kxUiScrollText() { Release(); }

void kxUiScrollText::CreateParts() {
  if (text != nullptr) {
    elements.Remove(text);
    text = nullptr;
  }
  PushHeap();
  text = kxUiFontApp::CreateText(0, 5, -1);
  PopHeap();
  if (text != nullptr) elements.Add(text);
}

void kxUiScrollText::DeleteLines() {
  PushHeap();
  delete lines;
  PopHeap();
  lines = nullptr;
  lineCount = 0;
}

void kxUiScrollText::Release() {
  elements.Clear();
  text = nullptr;
  DeleteLines();
}

void kxUiScrollText::AttachTo(kxUiObject* element, const char* nodeName) {
  anchorElement = element;
  anchorNode.assign(nodeName != nullptr ? nodeName : "");
  FollowNode();
}

void kxUiScrollText::SetMetrics(float newAreaHeight, float newLineHeight, float newLineGap, float newStep,
                                float newFadeLength) {
  areaHeight = newAreaHeight;
  lineHeight = newLineHeight;
  lineGap = newLineGap;
  step = newStep;
  fadeLength = newFadeLength;
}

void kxUiScrollText::SetText(const char* source) {
  offset = 0.0f;
  DeleteLines();
  const zokxString copy(source != nullptr ? source : "");
  PushHeap();
  lines = new zokxVector<zokxString>(zokxStdAllocator<zokxString>(GetHeapId()));
  size_t from = 0;
  for (size_t at = copy.find('\n'); at != zokxString::npos; at = copy.find('\n', from)) {
    lines->push_back(copy.substr(from, at - from));
    from = at + 1;
  }
  lines->push_back(copy.substr(from));
  PopHeap();
  lineCount = static_cast<int32_t>(lines->size());
  totalHeight = static_cast<float>(lineCount - 1) * lineGap + static_cast<float>(lineCount) * lineHeight;
  maxOffset = std::max(totalHeight - areaHeight, 0.0f);
  if (text != nullptr) text->SetBlockCapacity(lineCount * 6);
}

void kxUiScrollText::SetColor(const float* rgba) {
  if (text != nullptr) text->SetColor(rgba, 1);
}
void kxUiScrollText::SetOutline(int32_t on) {
  if (text != nullptr) text->SetOutline(on);
}
void kxUiScrollText::SetWrapWidth(float w) {
  if (text != nullptr) text->SetFit(2, w);
}
void kxUiScrollText::SetRuby(int32_t on) {
  if (text != nullptr) text->SetRuby(on);
}
void kxUiScrollText::SetScale(float s) {
  if (text != nullptr) text->SetScale(s, s, 1.0f);
}
int32_t kxUiScrollText::GetRuby() const { return text != nullptr ? text->GetRuby() : 0; }

void kxUiScrollText::FollowNode() {
  if (anchorElement == nullptr || anchorNode.empty()) return;
  const zokxTransformNode* node = anchorElement->FindNode(zokxChunkKey::Make(anchorNode.c_str()));
  if (node == nullptr) {
    // The node went: the text stays where it was last.
    anchorElement = nullptr;
    anchorNode.clear();
    return;
  }
  position = node->GetWorldMatrix().GetTranslation();
  alpha = node->parent != nullptr ? node->value * node->parent->value : node->value;
}

void kxUiScrollText::Ctrl() {
  if (enabled != 0) {
    const kxUiManager* manager = kxFramework::Get().uiManager;
    const uint32_t held = manager != nullptr && manager->padInput != nullptr ? manager->padInput->GetHeld() : 0;
    if ((held & upMask) != 0) offset = std::max(offset - step, 0.0f);
    if ((held & downMask) != 0) offset = std::min(offset + step, maxOffset);
  }
  FollowNode();
  elements.CtrlAll();
  if (text == nullptr || lines == nullptr) return;
  float top = -offset;
  for (const zokxString& line : *lines) {
    float o;
    if (!(fadeLength > 0.0f)) {
      // Without fade bands a line shows whole while it is inside the area.
      o = top >= 0.0f && top <= areaHeight - lineHeight ? 1.0f : 0.0f;
    } else if (top > 0.0f) {
      const float fadeStart = areaHeight - lineHeight;
      if (top < fadeStart)
        o = 1.0f;
      else
        o = 1.0f - (top - fadeStart) / fadeLength;
    } else {
      o = top > -fadeLength ? top / fadeLength + 1.0f : 0.0f;
    }
    o *= alpha;
    if (o > 0.0f) {
      text->SetTextPosition(position.x, position.y + top, position.z - 1);
      text->SetAlpha(std::min(o, 1.0f));
      text->Print(line.c_str());
      text->RequestDraw();
    }
    top += lineHeight + lineGap;
  }
}

void kxUiScrollText::Draw() { elements.RequestDrawAll(); }
