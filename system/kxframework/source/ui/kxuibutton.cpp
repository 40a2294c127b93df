#include "ui/kxuibutton.h"

#include <algorithm>

#include "kxpadquery.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuifont.h"

namespace {

constexpr const char* kStillNames[kxUiButton::kKindCount] = {
    "cmn_button_01",       "cmn_button_02",       "cmn_button_03",       "cmn_button_04",       "cmn_button_r1",
    "cmn_button_l1",       "cmn_button_r2",       "cmn_button_l2",       "cmn_button_r3",       "cmn_button_l3",
    "cmn_button_cross_07", "cmn_button_cross_04", "cmn_button_cross_05", "cmn_button_cross_06", "cmn_button_cross_02",
    "cmn_button_cross_01", "cmn_button_l3up",     "cmn_button_l3down",   "cmn_button_start",    "cmn_button_select",
    "cmn_button_01",       "cmn_button_02",       "cmn_button_03",       "cmn_button_04",       "cmn_button_01",
    "cmn_button_02",       "cmn_button_03",       "cmn_button_04",
};

constexpr const char* kAnimatedNames[kxUiButton::kKindCount] = {
    "xcmn_button_a00", "xcmn_button_b00", "xcmn_button_c00", "xcmn_button_d00", "xcmn_button_r1", "xcmn_button_l1",
    "xcmn_button_r2",  "xcmn_button_l2",  nullptr,           nullptr,           "xcmn_key_left",  "xcmn_key_up",
    "xcmn_key_right",  "xcmn_key_down",   nullptr,           nullptr,           nullptr,          nullptr,
    nullptr,           nullptr,           "xcmn_push_a",     "xcmn_push_b",     "xcmn_push_c",    "xcmn_push_d",
    "xcmn_release_a",  "xcmn_release_b",  "xcmn_release_c",  "xcmn_release_d",
};

// The icon edge widths of the button files at scale 1.
constexpr float kIconWidth = 48.0f;
constexpr float kStillMargin = 8.0f;

}  // namespace

kxUiButton::kxUiButton() = default;

kxUiButton::~kxUiButton() { Release(); }

int32_t kxUiButton::ResolveKind(int32_t kind, int32_t variant) {
  if (kind == kDecide || kind == kCancel) {
    const bool rightDecides = kxGetDecideButton() == kRightFaceDecide;
    kind = (kind == kDecide) == rightDecides ? 0 : 1;
  }
  if (variant == 1 && kind >= 0 && kind <= 3) kind += 20;
  return kind;
}

const char* kxUiButton::GetStillName(int32_t kind) {
  return kind >= 0 && kind < kKindCount ? kStillNames[kind] : nullptr;
}

const char* kxUiButton::GetAnimatedName(int32_t kind) {
  return kind >= 0 && kind < kKindCount ? kAnimatedNames[kind] : nullptr;
}

void kxUiButton::ShowStill(int32_t resolved) {
  if (stillIcon == nullptr) {
    const char* name = GetStillName(resolved);
    if (name == nullptr) return;
    PushHeap();
    stillIcon = new kxUiClump(kStillLayer);
    PopHeap();
    stillIcon->Load(kStillFile, name);
  }
  current = stillIcon;
}

void kxUiButton::ShowAnimated(int32_t resolved) {
  const char* name = GetAnimatedName(resolved);
  if (name == nullptr) return;
  if (animIcon != nullptr) {
    animIcon->ReplaceFile(kAnimatedFile, name);
  } else {
    PushHeap();
    animIcon = new kxUiAnm(layer);
    PopHeap();
    animIcon->Load(kAnimatedFile, name, 0);
  }
  current = animIcon;
}

void kxUiButton::ShowIcon(int32_t resolved, bool useStillIcon) {
  current = nullptr;
  if (useStillIcon) {
    ShowStill(resolved);
  } else {
    ShowAnimated(resolved);
  }
}

void kxUiButton::Setup(int32_t newKind, int32_t newVariant, bool useStillIcon, int32_t newLayer) {
  layer = newLayer;
  Setup(newKind, newVariant, useStillIcon);
}

void kxUiButton::Setup(int32_t newKind, int32_t newVariant, bool useStillIcon) {
  ChangeIcon(newKind, newVariant, useStillIcon);
  state = 1;
  active = 1;
}

void kxUiButton::ChangeIcon(int32_t newKind, int32_t newVariant, bool useStillIcon) {
  kind = ResolveKind(newKind, newVariant);
  variant = newVariant;
  ShowIcon(kind, useStillIcon);
}

void kxUiButton::SetStillIcon(int32_t newKind, int32_t newVariant) { ShowIcon(ResolveKind(newKind, newVariant), true); }

void kxUiButton::SetAnimatedIcon(int32_t newKind, int32_t newVariant) {
  ShowIcon(ResolveKind(newKind, newVariant), false);
}

void kxUiButton::SetTextLabel(int32_t labelKind) {
  if (label == nullptr) {
    PushHeap();
    label = new kxUiFont(layer);
    PopHeap();
    label->LoadFont(kLabelFont, kLabelFontPart);
    label->SetColor(color, 0);
    label->SetRuby(0);
    label->SetAnchor(4);
  }
  if (labelKind == kStart || labelKind == kSelect) {
    label->SetText(kxGetText(labelKind == kStart ? "MSG_StartButtonH" : "MSG_SelectButtonH"));
    current = label;
  }
}

void kxUiButton::SetPosition(float x, float y, float z) {
  if (animIcon != nullptr) {
    const zokxVector3 offset(x, y, z);
    animIcon->SetOffset(&offset);
  }
  if (stillIcon != nullptr) stillIcon->SetPosition(x, y, z);
  if (label != nullptr) label->SetPosition(x, y, z);
}

void kxUiButton::SetScale(float s) {
  scale = s;
  if (animIcon != nullptr) {
    zokxMatrix44 m;
    zokxMatrix44::ScaleInPlace(m, zokxVector3(s, s, s));
    animIcon->SetMatrix(m);
  }
  if (stillIcon != nullptr) stillIcon->SetScale(s, s, s);
  if (label != nullptr) label->SetScale(s, s);
}

void kxUiButton::SetTextScale(float s) {
  if (label == nullptr) return;
  label->SetScaleX(s);
  scale = s;
}

void kxUiButton::SetTextSize(float s) {
  if (label != nullptr) label->SetScale(s, s);
}

void kxUiButton::SetMatrix(const zokxMatrix44& matrix) {
  if (animIcon != nullptr) animIcon->SetMatrix(matrix);
}

void kxUiButton::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (animIcon != nullptr) animIcon->SetAlpha(alpha);
  if (stillIcon != nullptr) stillIcon->SetAlpha(alpha);
  if (label != nullptr) label->SetAlpha(alpha);
}

float kxUiButton::GetAlpha() const {
  if (animIcon != nullptr) return animIcon->GetAlpha();
  if (stillIcon != nullptr) return stillIcon->GetAlpha();
  if (label != nullptr) return label->GetAlpha();
  return 0.0f;
}

float kxUiButton::GetWidth() const {
  if (animIcon != nullptr) return scale * kIconWidth;
  if (stillIcon != nullptr) return scale * kIconWidth - kStillMargin;
  if (label != nullptr) return label->MeasureAll();
  return 0.0f;
}

void kxUiButton::Release() {
  PushHeap();
  delete label;
  delete stillIcon;
  delete animIcon;
  PopHeap();
  label = nullptr;
  stillIcon = nullptr;
  animIcon = nullptr;
  current = nullptr;
  state = 2;
}

void kxUiButton::Ctrl() {
  if (active != 0 && current != nullptr) current->CtrlIfActive();
}

void kxUiButton::Draw() {
  if (active != 0 && current != nullptr) current->RequestDraw();
}
