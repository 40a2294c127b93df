#include "system/ui/cmn/kxuinetbattleendinfo.h"

#include <cmath>

#include "cmn/kxgame.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuiclump.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kEndInfoFile = "data/ui/cmn/cmn.tgbin";
constexpr float kEndInfoTextScale = 0.9f;
constexpr float kEndInfoX = 1216.0f;
constexpr float kEndInfoZ = -250.0f;
constexpr float kEndInfoYKind0 = 101.0f;
constexpr float kEndInfoYKind1 = 46.0f;
constexpr float kEndInfoSnap = 2.0f;

float EndInfoFrameRate() {
  const zokxSystem* system = zokxSystem::Get();
  const float rate = system != nullptr ? static_cast<float>(system->GetFrameRate()) : 0.0f;
  return rate > 0.0f ? rate : 60.0f;
}

// Moves `value` toward `target` by `share` of the distance, snapping once
// it is closer than two units.
void EaseToward(float* value, float target, float share) {
  if (std::fabs(target - *value) >= kEndInfoSnap)
    *value += (target - *value) * share;
  else
    *value = target;
}

}  // namespace

kxUiNetBattleEndInfo::kxUiNetBattleEndInfo(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                           const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

void kxUiNetBattleEndInfo::Show(int32_t kind) {
  if (frame_ == nullptr) {
    frame_ = elements.CreateClump(kEndInfoFile, kFrameNode, kElementLayer);
    if (frame_ != nullptr) {
      frame_->SetAlpha(0.0f);
      if (const zokxTransformNode* left = frame_->FindNode(zokxChunkKey::Make("cmn_button_window_left")))
        leftCapX_ = left->local.m[0][3];
    }
    PushHeap();
    text_ = kxUiFontApp::CreateText(-1, kElementLayer, -1);
    PopHeap();
    if (text_ != nullptr) {
      elements.Add(text_);
      text_->SetAnchor(7);
      text_->SetScale(kEndInfoTextScale, kEndInfoTextScale, 1.0f);
      text_->SetAlpha(0.0f);
    }
  }
  timer_ = 0.0f;
  alpha_ = 0.0f;
  slide_[0] = slide_[1] = 0.0f;
  base_[0] = kEndInfoX;
  base_[1] = kind == 0 ? kEndInfoYKind0 : kind == 1 ? kEndInfoYKind1 : 0.0f;
  base_[2] = kEndInfoZ;
  if (kind == 0) {
    SetText(kxGetText(kOwnResultText));
    hold_ = 1;
    SetPhase(kAppearing);
  } else {
    SetText(kxGetText(kPeerDecidedText));
    hold_ = 0;
    SetPhase(kHidden);
  }
}

void kxUiNetBattleEndInfo::SetText(const char* text) {
  float w = 0.0f;
  if (text_ != nullptr) {
    text_->SetText(text != nullptr ? text : "");
    w = text_->GetTextWidth();
  }
  if (frame_ != nullptr) {
    // The centre piece is 8 long; the left cap moves out from where the
    // file puts it, so a second text does not move it twice.
    if (zokxTransformNode* centre = frame_->FindNode(zokxChunkKey::Make("cmn_button_window_center"))) {
      zokxMatrix44 m = centre->local;
      m.m[0][0] = (w - 8.0f) * 0.125f;
      centre->SetMatrix(m);
    }
    if (zokxTransformNode* left = frame_->FindNode(zokxChunkKey::Make("cmn_button_window_left"))) {
      zokxMatrix44 m = left->local;
      m.m[0][3] = leftCapX_ - (w - 16.0f);
      left->SetMatrix(m);
    }
    frame_->MarkDirty();
  }
  slideOutX_ = w - 8.0f;
  frameShift_ = kFrameShift;
}

void kxUiNetBattleEndInfo::SetPhase(int32_t phase) {
  phase_ = phase;
  switch (phase) {
    case kAppearing:
      alpha_ = 0.0f;
      slide_[0] = kSlideInX;
      slide_[1] = 0.0f;
      break;
    case kHolding:
      timer_ = 0.0f;
      slide_[0] = slide_[1] = 0.0f;
      break;
    default: break;
  }
}

void kxUiNetBattleEndInfo::StepPhase() {
  switch (phase_) {
    case kAppearing:
      EaseToward(&slide_[0], 0.0f, 0.4f);
      alpha_ += (1.0f - alpha_) * 0.4f;
      if (alpha_ >= 0.98f) {
        alpha_ = 1.0f;
        slide_[0] = slide_[1] = 0.0f;
        SetPhase(kHolding);
      }
      break;
    case kHolding:
      if (hold_ != 0) {
        timer_ += 3000.0f * kxGame::Get().timeScale / EndInfoFrameRate();
        if (timer_ > kHoldTime) SetPhase(kDisappearing);
      }
      break;
    case kDisappearing:
      EaseToward(&slide_[0], slideOutX_, 0.3f);
      alpha_ += (0.0f - alpha_) * 0.4f;
      if (alpha_ <= 0.02f) {
        alpha_ = 0.0f;
        slide_[0] = slideOutX_;
        slide_[1] = 0.0f;
        SetPhase(kFinished);
      }
      break;
    default: break;
  }
}

void kxUiNetBattleEndInfo::ApplyDrawValues() {
  if (phase_ < kAppearing || phase_ > kDisappearing) return;
  const float x = base_[0] + slide_[0];
  const float y = base_[1] + slide_[1];
  if (frame_ != nullptr) {
    frame_->SetPosition(x + frameShift_, y, base_[2]);
    frame_->SetScale(1.0f, alpha_, 1.0f);
    frame_->SetAlpha(alpha_);
  }
  if (text_ != nullptr) {
    text_->SetPosition(x, y - 3.0f, base_[2] - 8.0f);
    text_->SetScale(kEndInfoTextScale, alpha_ * kEndInfoTextScale, 1.0f);
    text_->SetAlpha(alpha_);
  }
}

void kxUiNetBattleEndInfo::Ctrl() {
  StepPhase();
  ApplyDrawValues();
  if (phase_ != kFinished) kxUiObjectBase::Ctrl();
}

void kxUiNetBattleEndInfo::Draw() {
  if (phase_ != kFinished) kxUiObjectBase::Draw();
}
