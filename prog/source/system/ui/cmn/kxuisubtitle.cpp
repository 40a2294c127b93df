#include "system/ui/cmn/kxuisubtitle.h"

#include <algorithm>
#include <cstring>

#include "cmn/kxgame.h"
#include "savedata/kxsavedata.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "ui/kxuiobject.h"
#include "zokxsystem.h"

namespace {

// UI time advances 3000 units per second.
constexpr int32_t kUiTimePerSecond = 3000;
// The depth of the background and the icon, and of the printed lines just
// in front of them (a smaller z is nearer: the text element's own shadow and
// outline passes lie behind its text at z + 0.1).
constexpr float kPartDepth = -200.0f;
constexpr float kLineDepth = kPartDepth - 1.0f;

void RemoveFromDefaultList(kxUiClump* element) {
  if (element == nullptr) return;
  if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList) {
    list->Remove(element);
  } else {
    delete element;
  }
}

}  // namespace

kxUiSubtitle::kxUiSubtitle(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                           int32_t drawPriority, uint32_t drawMask)
    : kxUiTaskBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  CreateParts();
}

kxUiSubtitle::~kxUiSubtitle() { Release(); }

uint32_t kxUiSubtitle::GetDisplaySetting() {
  const kxSaveData* save = GetSaveData();
  return save != nullptr ? save->options.subtitleSwitch : 0;
}

int32_t kxUiSubtitle::FrameRate() const {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr ? system->GetFrameRate() : 0;
  return rate > 0 ? rate : 60;
}

void kxUiSubtitle::CreateParts() {
  PushHeap();
  textElement_ = kxUiFontApp::CreateText(0, kLayer, -1);
  PopHeap();
  if (textElement_ != nullptr) {
    textElement_->SetShadow(1);
    textElement_->SetLineAlign(1);
    textElement_->SetAnchor(3);
    textElement_->SetFit(kxGame::GetLanguage() == 0 ? 1 : 2, kFitWidth);
    textElement_->SetClearQueueInAfterCtrl(0);
  }
  if (kxUiObjectList* list = kxGame::Get().owned.uiObjectList) {
    background_ = list->CreateClump(kBackgroundFile, kBackgroundNode, kLayer);
    if (background_ != nullptr) {
      // Measured at its own size, before the window scales it.
      backgroundWidth_ = background_->GetWidth();
      backgroundHeight_ = background_->GetHeight();
      background_->SetScale(0.0f, 0.0f, 0.0f);
    }
    icon_ = list->CreateClump(kIconFile, kIconNode, kLayer);
    if (icon_ != nullptr) {
      icon_->SetScale(0.7f, 0.7f, 1.0f);
      icon_->SetAlpha(0.0f);
    }
  }
  partsCreated_ = 1;
}

void kxUiSubtitle::DeleteLines() {
  PushHeap();
  lines_.clear();
  lines_.shrink_to_fit();
  PopHeap();
}

void kxUiSubtitle::SetText(const char* text, int32_t holdTime) {
  if (partsCreated_ == 0) return;
  if (textElement_ != nullptr) textElement_->SetScale(1.0f, 1.0f, 1.0f);
  hasText_ = text != nullptr;
  fadingIn_ = 1;
  fadeInStep_ = 1.0f;
  holdTime_ = holdTime;
  maxWidth_ = totalHeight_ = 0.0f;
  fadeOutStep_ = 0.3f;
  frozen_ = 0;
  DeleteLines();
  if (text != nullptr) {
    PushHeap();
    const char* start = text;
    for (;;) {
      const char* end = std::strchr(start, '\n');
      Line line;
      line.text = end != nullptr ? zokxString(start, static_cast<size_t>(end - start)) : zokxString(start);
      lines_.push_back(line);
      if (end == nullptr) break;
      start = end + 1;
    }
    PopHeap();
    for (Line& line : lines_) {
      if (textElement_ == nullptr) break;
      line.width = textElement_->MeasureTextWidth(line.text.c_str());
      maxWidth_ = std::max(maxWidth_, line.width);
      totalHeight_ += textElement_->MeasureTextHeight(line.text.c_str()) + 10.0f;
    }
  }
  if (textElement_ != nullptr) textElement_->SetScale(scale_.x, scale_.y, 1.0f);
}

void kxUiSubtitle::SetTextNoHold(const char* text) {
  autoFade_ = 0;
  SetText(text, 0);
}

void kxUiSubtitle::SetPositionPreset(int32_t index) {
  position_ = index == 1 ? zokxVector2(640.0f, 678.0f) : zokxVector2(640.0f, 640.0f);
}

void kxUiSubtitle::Reset() {
  hasText_ = false;
  holdTime_ = 0;
  alpha_ = 0.0f;
  maxWidth_ = totalHeight_ = 0.0f;
  fadingIn_ = 0;
  frozen_ = 0;
  fadeInStep_ = 1.0f;
  fadeOutStep_ = 0.3f;
  scale_ = zokxVector2(0.0f, 0.0f);
  DeleteLines();
}

void kxUiSubtitle::Release() {
  DeleteLines();
  if (textElement_ != nullptr) {
    PushHeap();
    delete textElement_;
    PopHeap();
    textElement_ = nullptr;
  }
  RemoveFromDefaultList(background_);
  background_ = nullptr;
  RemoveFromDefaultList(icon_);
  icon_ = nullptr;
}

zokxVector2 kxUiSubtitle::LineAnchor(uint32_t i) const {
  const float width = i < lines_.size() ? lines_[i].width : 0.0f;
  zokxVector2 p = position_;
  switch (alignX_) {
    case kCentreScreen: p.x = 640.0f; break;
    case kLinesEndAt: p.x -= scale_.x * width; break;
    case kBlockCentred: p.x -= scale_.x * maxWidth_ / 2.0f; break;
    case kRightOfCentredBlock: p.x += scale_.x * maxWidth_ / 2.0f - scale_.x * width; break;
    default: break;
  }
  if (alignY_ == kBlockMiddle) p.y -= scale_.y * totalHeight_ / 2.0f;
  if (alignY_ == kBlockEndsAt) p.y -= scale_.y * totalHeight_;
  return p;
}

zokxVector2 kxUiSubtitle::BlockAnchor() const {
  zokxVector2 p = position_;
  if (alignX_ == 1) p.x += scale_.x * maxWidth_ / 2.0f;
  if (alignX_ == kLinesEndAt) p.x -= scale_.x * maxWidth_ / 2.0f;
  if (alignY_ == 3) p.y += scale_.y * totalHeight_ / 2.0f;
  if (alignY_ == kBlockEndsAt) p.y -= scale_.y * totalHeight_ / 2.0f;
  return p;
}

void kxUiSubtitle::Ctrl() {
  if (partsCreated_ == 0 || !hasText_) return;
  if (frozen_ == 0) {
    if (fadingIn_ != 0) {
      alpha_ += fadeInStep_;
      if (alpha_ >= 1.0f) {
        alpha_ = 1.0f;
        fadingIn_ = 0;
      }
    } else if (autoFade_ != 0) {
      // The hold ends at 0 or below, so that a time that is no whole
      // multiple of the frame's step ends too.
      if (holdTime_ > 0) {
        holdTime_ -= kUiTimePerSecond / FrameRate();
      } else if (alpha_ != 0.0f) {
        alpha_ -= fadeOutStep_;
        if (!(alpha_ > 0.0f)) Reset();
      }
    }
  }
  if (textElement_ != nullptr) {
    textElement_->SetScale(scale_.x, scale_.y, 1.0f);
    textElement_->SetColorBytes(textColor_, 1);
    textElement_->SetAlpha(alpha_);
    textElement_->CtrlIfActive();
  }
  if (background_ != nullptr) {
    const zokxVector2 p = BlockAnchor();
    background_->SetPosition(p.x, p.y, kPartDepth);
    const float w = backgroundWidth_, h = backgroundHeight_;
    const float sx = w > 0.0f ? std::max((maxWidth_ + 100.0f) * scale_.x / w, 1.0f) : 0.0f;
    const float sy =
        h > 0.0f ? (totalHeight_ + 10.0f + 20.0f * static_cast<float>(lines_.size())) * scale_.y / h : 0.0f;
    background_->SetScale(sx, sy, 1.0f);
    background_->SetAlpha(alpha_);
    background_->CtrlIfActive();
  }
  if (icon_ != nullptr) {
    icon_->SetAlpha(iconVisible_ != 0 ? 1.0f : 0.0f);
    const int32_t period = static_cast<int32_t>(17.0f / (30.0f / static_cast<float>(FrameRate())));
    if (period > 0 && frameCounter_ % period == 0) blinkState_ ^= 1;
    ++frameCounter_;
    icon_->SetPosition(iconPosition_.x, iconPosition_.y, kPartDepth);
  }
  if (GetDisplaySetting() != 0 || textElement_ == nullptr) return;
  textElement_->SetOutline(1);
  textElement_->MarkQueueDrawn();
  float y = 10.0f;
  for (uint32_t i = 0; i < lines_.size(); ++i) {
    const zokxVector2 p = LineAnchor(i);
    textElement_->SetTextPosition(p.x, p.y + y - 10.0f, kLineDepth);
    textElement_->Print(lines_[i].text.c_str());
    y += textElement_->MeasureTextHeight(lines_[i].text.c_str()) + 10.0f;
  }
}

void kxUiSubtitle::Draw() {
  if (GetDisplaySetting() == 1 || partsCreated_ == 0 || !hasText_) return;
  if (background_ != nullptr && backgroundVisible_ != 0) background_->RequestDraw();
  if (textElement_ != nullptr) textElement_->RequestDraw();
  if (icon_ != nullptr) icon_->RequestDraw();
}
