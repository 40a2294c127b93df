#include "mode/customize/kxuicustomizesoundeffect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "mode/customize/kxcustomizeselection.h"
#include "mode/customize/kxcustomizeslots.h"
#include "mode/customize/kxscenecustomize.h"
#include "mode/customize/kxuicustomize.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"
#include "ui/kxmessagetext.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kCentreX = 640.0f, kCentreY = 360.0f;
constexpr const char* kSeLayoutFile = "data/ui/customize/customize.tgbin";
constexpr const char* kSeTextFile = "data/ui/customize/LANG/customize_txt.tgbin";
constexpr uint32_t kSeGuideMask = 0xFFFDFFF4u;
constexpr uint32_t kSeAllMask = 0xFFFFFFFFu;
constexpr float kGuideX = 1024.0f, kGuideY = 360.0f;

constexpr int32_t kSeAnm = kxUiPartDesc::kAnm, kSeClump = kxUiPartDesc::kClump, kSeFree = kxUiPartDesc::kNoParent;
const kxUiPartDesc kPlacementParts[kxUiCustomizeSoundEffect::kPartTotal] = {
    {kSeLayoutFile, "dmy_customize_soundeffect_in", nullptr, kSeAnm, kSeFree, 0, 1, 1, kxUiPartDesc::kKeepTime},
    {kSeTextFile, "customize_txt_soundeffect", "dmy_title", kSeAnm, kxUiCustomizeSoundEffect::kFramePart, 0, 1, 1,
     kxUiPartDesc::kEndTime},
    {kSeLayoutFile, "customize_soundeffect_panel", nullptr, kSeClump, kSeFree, 0, 0, 1, 0},
    {kSeTextFile, "customize_txt_soundeffect_win", "dmy_victory", kSeAnm, kxUiCustomizeSoundEffect::kFramePart, 0, 1, 1,
     0},
    {kSeLayoutFile, "customize_soundeffect_cursor00", nullptr, kSeAnm, kSeFree, 0, 0, 1, 0},
    {kSeLayoutFile, "customize_soundeffect_cursor01", nullptr, kSeAnm, kSeFree, 0, 0, 1, 0},
};

kxUiCustomize* FindCustomizeScreen() {
  const kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  if (shared == nullptr) return nullptr;
  // The entry must hold the customisation scene itself.
  const kxSceneCustomize* scene = shared->Find(kxSceneCustomize::kRegistryName)->Get<kxSceneCustomize>();
  return scene != nullptr ? scene->GetScreen() : nullptr;
}

// The lettering's width and height at the screen's scale.
void LetteringSize(const kxUiSoundEffect* lettering, float scale, float* w, float* h) {
  kxUiAnm* element = lettering != nullptr ? lettering->GetElement() : nullptr;
  *w = element != nullptr ? element->GetWidth() * scale : 0.0f;
  *h = element != nullptr ? element->GetHeight() * scale : 0.0f;
}

}  // namespace

// ---- the control guide

const char* const kxUiCustomizeGuideWindow::kLineTextIds[kLines] = {
    "charactercustomize_000", "charactercustomize_001_win", "charactercustomize_002_win", "charactercustomize_005",
    "charactercustomize_003"};

kxUiCustomizeGuideWindow::kxUiCustomizeGuideWindow()
    : kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", 28, kSeGuideMask, "kxUiSelectWindowApp::Draw", 115,
                          kSeGuideMask) {}

void kxUiCustomizeGuideWindow::Setup() {
  CreateDefault();
  SetTitleById(kTitleTextId);
  for (int32_t i = 0; i < kLines; ++i) AddRow(kLineTextIds[i], 1, i == 0 ? 1 : 0);
  soundFlags = 0;
  // It only shows the controls: no list input, and cancel leaves it open.
  SetInputEnabled(0);
  SetPointerInputEnabled(0);
  DisableCancel();
  // The lettering stays in full view beside it: no screen shade.
  SetBackdropVisible(0);
  SetPosition(kGuideX, kGuideY, position.z);
}

void kxUiCustomizeGuideWindow::Layout() {
  kxUiSelectWindowApp::Layout();
  // The list is laid out from the window's corner, the frame about its
  // position: the lines are brought back inside, centred under the title.
  const zokxVector2 inside(-requestedSize.x / 2.0f, -requestedSize.y / 2.0f);
  if (listOffset.x != inside.x || listOffset.y != inside.y) {
    listOffset = inside;
    kxUiSelectWindowApp::Layout();
  }
  const float x = 1216.0f + 30.0f - currentSize.x / 2.0f, y = 684.0f - 130.0f - currentSize.y / 2.0f;
  if (position.x != x || position.y != y) SetPosition(x, y, position.z);
}

// ---- the placement screen

kxUiCustomizeSoundEffect::kxUiCustomizeSoundEffect()
    : kxUiCmnBase("kxUiCustomizeSoundEffect::Ctrl", 28, 0, "kxUiCustomizeSoundEffect::Draw", 115, 0) {}

kxUiCustomizeSoundEffect::~kxUiCustomizeSoundEffect() { ReleaseAll(); }

int32_t kxUiCustomizeSoundEffect::DegreesToUnits(float degrees) {
  return static_cast<int32_t>(std::lround(static_cast<double>(degrees) * 182.04445));
}

float kxUiCustomizeSoundEffect::UnitsToDegrees(int32_t units) { return static_cast<float>(units) * 0.005493164f; }

kxCustomizePreviewEdit* kxUiCustomizeSoundEffect::FindPreviewEdit() {
  kxUiCustomize* screen = FindCustomizeScreen();
  return screen != nullptr ? &screen->PreviewEdit() : nullptr;
}

void kxUiCustomizeSoundEffect::Open() {
  kxUiCmnBase::ResetState();
  editing_ = 1;
  guideShown_ = 1;
  dragging_ = 0;
  CreateParts(kPlacementParts, kPartTotal, nullptr, 0, nullptr);
  if (kxUiObject* title = GetPart(kTitlePart)) title->SetVisible(1);
  blinkCounter_ = 0;
  blinkOpacity_ = 1.0f;
  if (GetCustomizeSelection()->kind == 1)
    if (kxUiObject* victory = GetPart(kVictoryPart)) victory->SetVisible(0);
  PushHeap();
  if (guideWindow_ == nullptr) {
    guideWindow_ = kxNew<kxUiCustomizeGuideWindow>();
    if (guideWindow_ != nullptr) guideWindow_->Setup();
  }
  if (helpText_ == nullptr) {
    helpText_ = kxNew<kxUiScrollFontApp>("kxUiCustomizeSoundEffect::kxUiScrollFontApp::Ctrl", 28, kSeAllMask,
                                         "kxUiCustomizeSoundEffect::kxUiScrollFontApp::Draw", 115, kSeAllMask);
    if (helpText_ != nullptr) {
      helpText_->CreatePreset(2);
      helpText_->Setup(GetPart(kFramePart), "dmy_help", nullptr, nullptr, 1, 0);
      helpText_->SetTextById(kHelpTextId);
      helpText_->SetScrollEnable(0);
      helpText_->transition.RequestPhase(kxUiTransition::kOpened);
    }
  }
  PopHeap();
  if (helpText_ != nullptr) helpText_->shown = 1;
  ShowGuide(true);
  if (kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menu->shown = 0;
  if (keyHelp_ == nullptr) {
    PushHeap();
    keyHelp_ = kxNew<kxUiKeyHelpApp>();
    PopHeap();
    if (keyHelp_ != nullptr) keyHelp_->Setup();
  }
  RefreshKeyHelp();
}

void kxUiCustomizeSoundEffect::ShowGuide(bool on) {
  if (guideWindow_ == nullptr) return;
  const int32_t phase = guideWindow_->GetPhase();
  if (on && phase != kxUiTransition::kOpening && phase != kxUiTransition::kOpened) guideWindow_->Open();
  if (!on && phase != kxUiTransition::kClosing && phase != kxUiTransition::kClosed) guideWindow_->Close();
}

void kxUiCustomizeSoundEffect::PlayTitle(float speed) {
  kxUiAnm* title = IsKindOf<kxUiAnm>(GetPart(kTitlePart));
  if (title == nullptr) return;
  title->SetSpeed(speed);
  title->Play();
}

void kxUiCustomizeSoundEffect::RefreshKeyHelp() {
  if (keyHelp_ == nullptr) return;
  keyHelp_->Clear();
  keyHelp_->AddPreset(6);
  keyHelp_->AddKey(29, kxGetText("cmn_play"));
  if (guideShown_ == 0) keyHelp_->AddKey(2, kxGetText("charactercustomize_004"));
  keyHelp_->Layout();
}

void kxUiCustomizeSoundEffect::ReadPlacement() {
  const kxCustomizePreviewEdit* edit = FindPreviewEdit();
  if (edit == nullptr) {
    x_ = kCentreX;
    y_ = kCentreY;
    scale_ = 1.0f;
    rotation_ = 0;
    return;
  }
  x_ = edit->slot.position[0];
  y_ = edit->slot.position[1];
  scale_ = edit->slot.scale == 0.0f ? 1.0f : edit->slot.scale;
  rotation_ = DegreesToUnits(edit->slot.angle);
}

void kxUiCustomizeSoundEffect::BuildLettering() {
  ReleaseLettering();
  ReadPlacement();
  kxUiSoundEffectParam param;
  param.position[0] = x_;
  param.position[1] = y_;
  param.scale = scale_;
  param.autoRemove = 0;
  param.screen = 1;
  const kxCustomizeSelection* selection = GetCustomizeSelection();
  lettering_ = kxUiSoundEffectManager::Spawn(static_cast<uint32_t>(selection->letteringId), param);
  if (lettering_ != nullptr && lettering_->GetElement() != nullptr) {
    letteringTime_ = lettering_->GetElement()->GetEndTime();
    lettering_->GetElement()->SetTime(letteringTime_);
  }
  ApplyTransform();
}

void kxUiCustomizeSoundEffect::ReleaseLettering() {
  if (lettering_ != nullptr) kxUiSoundEffectManager::Remove(lettering_);
  lettering_ = nullptr;
}

void kxUiCustomizeSoundEffect::SetEditing(int32_t on) {
  on = on != 0 ? 1 : 0;
  if (on == editing_) return;
  editing_ = on;
  if (on == 0) dragging_ = 0;
  RefreshKeyHelp();
  ShowGuide(on != 0 && guideShown_ != 0);
  // The help line is drawn by its own task; it goes with the screen.
  if (helpText_ != nullptr) helpText_->shown = on;
  PlayTitle(on != 0 ? 1.0f : -1.0f);
  if (on == 0 && lettering_ != nullptr && lettering_->GetElement() != nullptr) lettering_->GetElement()->SetTime(0);
}

void kxUiCustomizeSoundEffect::SetLetteringFrozen(int32_t on) {
  if (lettering_ != nullptr) lettering_->SetFrozen(on);
}

void kxUiCustomizeSoundEffect::RestartLettering() {
  if (lettering_ != nullptr && lettering_->GetElement() != nullptr) {
    // Setting the time holds the element; it plays again from the start.
    lettering_->GetElement()->SetTime(0);
    lettering_->GetElement()->Play();
  }
  letteringRestarted_ = 1;
}

void kxUiCustomizeSoundEffect::ApplyTransform() {
  if (lettering_ == nullptr || lettering_->GetElement() == nullptr) return;
  // Scale, then the turn about z, then the place on screen.
  const float a = static_cast<float>(rotation_) * 2.0f * kPi / 65536.0f;
  const float c = std::cos(a), s = std::sin(a);
  // Column vectors: the turn times the scale in the upper block, the place
  // in the last column; the element keeps its own depth.
  const float depth = lettering_->GetElement()->GetMatrix().GetTranslation().z;
  zokxMatrix44 m;
  m.SetIdentity();
  m.m[0][0] = scale_ * c;
  m.m[0][1] = -scale_ * s;
  m.m[1][0] = scale_ * s;
  m.m[1][1] = scale_ * c;
  m.SetTranslation(x_, y_, depth);
  lettering_->GetElement()->SetMatrix(m);
  // The cursor stands on the lettering, turned and scaled with it.
  for (int32_t part : {kCursorFramePart, kCursorCrossPart})
    if (kxUiObject* cursor = GetPart(part)) cursor->SetMatrix(m);
}

void kxUiCustomizeSoundEffect::WriteBack() const {
  kxCustomizePreviewEdit* edit = FindPreviewEdit();
  if (edit == nullptr) return;
  edit->slot.position[0] = x_;
  edit->slot.position[1] = y_;
  edit->slot.angle = UnitsToDegrees(rotation_);
  edit->slot.scale = std::clamp(scale_, 1e-6f, 3.4028235e38f);
}

void kxUiCustomizeSoundEffect::StepPlacement(const kxCustomizePlacementInput& in) {
  if (editing_ == 0) return;
  // The control guide.
  if ((in.pressed & kGuideBit) != 0 || (in.leftPressed && in.visibleHit >= 0)) {
    guideShown_ = guideShown_ != 0 ? 0 : 1;
    ShowGuide(guideShown_ != 0);
    RefreshKeyHelp();
  }
  // Moving: a drag follows the pointer while the left button is held.
  if (!in.leftHeld) dragging_ = 0;
  if (dragging_ != 0) {
    x_ = static_cast<float>(in.pointerX + dragX_);
    y_ = static_cast<float>(in.pointerY + dragY_);
  }
  if (in.leftPressed && in.scaleHit < 0 && in.rotateHit < 0 &&
      std::abs(static_cast<float>(in.pointerX) - x_) <= kDragReach &&
      std::abs(static_cast<float>(in.pointerY) - y_) <= kDragReach) {
    dragging_ = 1;
    dragX_ = static_cast<int32_t>(x_) - in.pointerX;
    dragY_ = static_cast<int32_t>(y_) - in.pointerY;
  }
  uint32_t repeat = in.repeat, held = in.held;
  if (in.leftPressed && in.crossHit >= 0 && in.crossHit < 4) {
    static constexpr uint32_t kCross[4] = {kUpBit, kDownBit, kLeftBit, kRightBit};
    repeat |= kCross[in.crossHit];
    held |= kCross[in.crossHit];
  }
  auto both = [held](uint32_t a, uint32_t b) { return (held & a) != 0 && (held & b) != 0; };
  if (!both(kUpBit, kDownBit)) {
    if ((repeat & kUpBit) != 0) y_ -= kStep;
    if ((repeat & kDownBit) != 0) y_ += kStep;
  }
  if (!both(kLeftBit, kRightBit)) {
    if ((repeat & kLeftBit) != 0) x_ -= kStep;
    if ((repeat & kRightBit) != 0) x_ += kStep;
  }
  float w = 0.0f, h = 0.0f;
  LetteringSize(lettering_, scale_, &w, &h);
  x_ = std::clamp(x_, 10.0f - w, 1270.0f + w);
  y_ = std::clamp(y_, 10.0f - h, 710.0f + h);
  // Scale and turn; nothing while both buttons of a pair are held.
  const bool up = (repeat & kScaleUpBit) != 0 || (in.leftPressed && in.scaleHit == 1);
  const bool down = (repeat & kScaleDownBit) != 0 || (in.leftPressed && in.scaleHit == 0);
  if (!both(kScaleUpBit, kScaleDownBit) && up != down)
    scale_ = up ? std::min(scale_ + kScaleStep, kMaxScale) : std::max(scale_ - kScaleStep, kMinScale);
  const bool left = (repeat & kRotateDownBit) != 0 || (in.leftPressed && in.rotateHit == 0);
  const bool right = (repeat & kRotateUpBit) != 0 || (in.leftPressed && in.rotateHit == 1);
  if (!both(kRotateUpBit, kRotateDownBit) && left != right) rotation_ += right ? kRotateStep : -kRotateStep;
  ApplyTransform();
  // Back to the slot's default placement.
  if ((in.pressed & kResetBit) != 0 || (in.leftPressed && in.resetHit >= 0)) {
    if (kxUiCustomize* screen = FindCustomizeScreen()) {
      screen->ResetPreviewPlacement();
      ReadPlacement();
    } else {
      ReadPlacement();
      kxSoundTestPlaySound(kResetSound);
    }
    ApplyTransform();
  }
  WriteBack();
}

void kxUiCustomizeSoundEffect::OnOpen() {
  if (editing_ == 0 || !IsInputEnabled()) return;
  kxCustomizePlacementInput in;
  if (const kxUiManager* ui = kxUiManager::Get(); ui != nullptr && ui->padInput != nullptr) {
    in.pressed = ui->padInput->GetTriggered();
    in.repeat = ui->padInput->GetRepeat();
    in.held = ui->padInput->GetHeld();
  }
  if (keyHelp_ != nullptr) in.pressed |= keyHelp_->HitTest();
  // Back closes the screen.
  if (const zokxSystem* system = zokxSystem::Get(); system != nullptr && (in.pressed & system->cancelMask) != 0) {
    kxSoundTestPlaySound(kSoundCancel);
    SetResult(0);
    SetCancelled(1);
    SetState(kCmnClosed);
    return;
  }
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    in.pointerX = pointer->GetPointerX();
    in.pointerY = pointer->GetPointerY();
    in.leftHeld = pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0;
    in.leftPressed = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
    if (in.leftPressed) {
      in.visibleHit = pointer->HitTestArea(kLayout, "BtnVisible");
      in.crossHit = pointer->HitTestArea(kLayout, "BtnCross");
      in.scaleHit = pointer->HitTestArea(kLayout, "BtnScale");
      in.rotateHit = pointer->HitTestArea(kLayout, "BtnRotate");
      in.resetHit = pointer->HitTestArea(kLayout, "BtnReset");
    }
  }
  StepPlacement(in);
}

void kxUiCustomizeSoundEffect::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (keyHelp_ != nullptr) keyHelp_->Ctrl();
  // The cursor pieces blink together.
  ++blinkCounter_;
  const float alpha = blinkOpacity_ * kxUiSelectWindowApp::CursorPulse(blinkCounter_);
  for (int32_t part : {kCursorFramePart, kCursorCrossPart})
    if (kxUiObject* cursor = GetPart(part)) cursor->SetAlpha(alpha);
}

void kxUiCustomizeSoundEffect::Draw() {
  if (editing_ == 0) return;
  if (keyHelp_ != nullptr) keyHelp_->Draw();
  kxUiCmnBase::Draw();
}

void kxUiCustomizeSoundEffect::ReleaseAll() {
  PushHeap();
  if (guideWindow_ != nullptr) kxDelete(guideWindow_);
  if (helpText_ != nullptr) kxDelete(helpText_);
  if (keyHelp_ != nullptr) kxDelete(keyHelp_);
  PopHeap();
  guideWindow_ = nullptr;
  helpText_ = nullptr;
  keyHelp_ = nullptr;
  ReleaseLettering();
  kxUiCmnBase::ReleaseAll();
}
