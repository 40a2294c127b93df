#include "mode/customize/kxuicustomizemenu.h"

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kCustomizeFile = "data/ui/customize/customize.tgbin";
constexpr const char* kCustomizeText = "data/ui/customize/LANG/customize_txt.tgbin";
constexpr const char* kCmnMenuFile = "data/ui/cmn/cmn_menu.tgbin";
constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";

const kxUiPartDesc kCustomizeMenuParts[kxUiCustomizeMenu::kPartCount] = {
    {kCustomizeText, "customize_txt_title", "dmy_title_txt", 1, -2, 0, 1, 1, -1},
    {kCustomizeFile, "customize_char_in", nullptr, 0, -2, 0, 1, 1, 0},
    {kCustomizeFile, "customize_char_loop", nullptr, 0, -2, 0, 1, 0, 0},
    {kCustomizeFile, "customize_char_out", nullptr, 0, -2, 0, 1, 0, 0},
    {kCustomizeFile, "dmy_customize_top_in", nullptr, 0, -2, 0, 1, 1, 0},
    {kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar00", 0, 4, 0, 1, 1, 0},
    {kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar01", 0, 4, 0, 1, 1, 0},
    {kCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar02", 0, 4, 0, 1, 1, 0},
    {kCustomizeText, "customize_txt_select00", "dmy_bar_txt", 0, 5, 0, 1, 1, 0},
    {kCustomizeText, "customize_txt_select01", "dmy_bar_txt", 0, 6, 0, 1, 1, 0},
    {kCustomizeText, "customize_txt_select02", "dmy_bar_txt", 0, 7, 0, 1, 1, 0},
    {kCmnFile, "cmn_new_icon00", "dmy_newicon", 0, 5, 0, 0, 0, 0},
    {kCmnFile, "cmn_new_icon00", "dmy_newicon", 0, 6, 0, 0, 0, 0},
    {kCmnFile, "cmn_new_icon00", "dmy_newicon", 0, 7, 0, 0, 0, 0},
};

// A missing or hidden animation counts as finished.
bool Finished(const kxUiAnm* anm) { return kxSoundTestAnmFinished(anm); }

kxUiAnm* CmnMenuPart(int32_t part) {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? IsKindOf<kxUiAnm>(menu->GetPart(part)) : nullptr;
}

void PlayForward(kxUiAnm* anm) { kxSoundTestPlayFrom0(anm, 1.0f); }

}  // namespace

const kxUiCustomizeMenu::Item kxUiCustomizeMenu::kItems[kItemCount] = {
    {"customize_h001", 0x90E61041u, 32},
    {"customize_h003", 0x61E74DB2u, 30},
    {"customize_h005", 0xAA7C4FA8u, 29},
};

kxUiCustomizeMenu::kxUiCustomizeMenu()
    : kxUiCmnBase("kxUiCustomizeMenu::Ctrl", 28, 0, "kxUiCustomizeMenu::Draw", 115, 0) {}

kxUiCustomizeMenu::~kxUiCustomizeMenu() { ReleaseAll(); }

kxUiAnm* kxUiCustomizeMenu::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

bool kxUiCustomizeMenu::IsNewMarkShown(int32_t item) const {
  const kxUiAnm* mark = Part(kNew0 + item);
  return mark != nullptr && mark->visible != 0;
}

void kxUiCustomizeMenu::Ctrl() {
  kxUiCmnBase::Ctrl();
  // The title stands on the common menu's title plate: a screen that puts
  // the common menu away (the taunt preview) puts it away too.
  if (kxUiClump* title = IsKindOf<kxUiClump>(GetPart(kTitle)))
    if (const kxUiCmnMenu* menu = kxSoundTestCmnMenu()) title->visible = menu->shown != 0 ? 1 : 0;
  for (int32_t i = 0; i < kItemCount; ++i)
    for (int32_t part : {kBar0 + i, kLabel0 + i})
      if (kxUiAnm* anm = Part(part)) {
        anm->SetTime(i == selected_ ? kHighlightTime : 0);
        anm->Hold();
      }
}

void kxUiCustomizeMenu::Setup() {
  kxUiCmnBase::ResetState();
  selected_ = 0;
  count_ = kItemCount;
  wrap_ = 1;
  CreateParts(kCustomizeMenuParts, kPartCount, nullptr, 0, nullptr);
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  if (kxUiClump* title = IsKindOf<kxUiClump>(GetPart(kTitle))) {
    if (menu != nullptr && menu->GetPart(kxUiCmnMenu::kTitleIn) != nullptr)
      title->AttachTo(menu->GetPart(kxUiCmnMenu::kTitleIn), "dmy_title_txt", "matrix", 0);
    title->SetVisible(1);
  }
  tutorialRequest_ = 0;
  RefreshNewMarks();
}

void kxUiCustomizeMenu::RequestOpenClose(int32_t kind) {
  if (kind != 0) {
    kxUiCmnBase::RequestOpenClose(kind);
    return;
  }
  introPlayed_ = 0;
  PlayForward(CmnMenuPart(kxUiCmnMenu::kTitleIn));
  if (kxUiAnm* intro = Part(kCharIn)) {
    intro->SetVisible(1);
    intro->SetTime(0);
    intro->Hold();
  }
  if (kxUiAnm* frame = Part(kFrame)) {
    frame->SetTime(0);
    frame->Hold();
  }
  for (int32_t part : {kCharLoop, kCharOut})
    if (kxUiAnm* anm = Part(part)) anm->SetVisible(0);
  // The frame, bars and labels come back with the menu (closing hid them).
  for (int32_t part = kFrame; part < kNew0; ++part)
    if (kxUiAnm* anm = Part(part)) anm->SetVisible(1);
  RefreshNewMarks();
  kxSoundTestSetHelpLine(kItems[selected_].titleTextId);
  SetState(kCmnOpenStart);
}

void kxUiCustomizeMenu::RefreshNewMarks() {
  const bool marks[kItemCount] = {false, HasNewCustomCard(), kxHasNewPlayerCardContent()};
  for (int32_t item = 1; item < kItemCount; ++item) {
    kxUiAnm* mark = Part(kNew0 + item);
    if (mark == nullptr) continue;
    mark->SetVisible(marks[item] ? 1 : 0);
    mark->SetTime(0);
    mark->Play();
  }
}

void kxUiCustomizeMenu::OnOpenStart() {
  if (Finished(CmnMenuPart(kxUiCmnMenu::kTitleIn))) SetState(kCmnOpening);
}

void kxUiCustomizeMenu::OnOpening() {
  if (!Finished(CmnMenuPart(kxUiCmnMenu::kTitleIn))) return;
  kxUiAnm* intro = Part(kCharIn);
  if (introPlayed_ == 0) {
    if (kxUiAnm* frame = Part(kFrame)) {
      frame->SetTime(0);
      frame->Hold();
    }
    PlayForward(intro);
    if (kxUiObject* title = GetPart(kTitle)) title->SetVisible(1);
    introPlayed_ = 1;
    return;
  }
  if (!Finished(intro)) return;
  if (intro != nullptr) intro->SetVisible(0);
  PlayForward(Part(kCharLoop));
  PlayForward(Part(kFrame));
  SetState(kCmnOpen);
}

void kxUiCustomizeMenu::OnOpen() {
  if (!IsInputEnabled()) return;
  uint32_t triggered = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  const int32_t hit = pointer != nullptr ? pointer->HitTestArea("MenuList") : -1;
  if (hit >= 0 && hit < count_) {
    const bool clicked = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
    if ((pointer->IsActive() != 0 || clicked) && hit != selected_) MoveCursor(hit - selected_);
    if (clicked)
      if (const zokxSystem* system = zokxSystem::Get()) triggered |= system->confirmMask;
  }
  if (kxSoundTestDecide(triggered)) {
    kxSoundTestPlaySound(1);
    Leave(kItems[selected_].scene, kGuideDecide);
    return;
  }
  if (kxSoundTestCancel(triggered)) {
    kxSoundTestPlaySound(2);
    Leave(0, kGuideBack);
    return;
  }
  if ((triggered & kTipsBit) != 0) tutorialRequest_ = 1;
  if (count_ <= 1) return;
  if ((repeat & kDownBit) != 0) {
    if (selected_ + 1 < count_ || (wrap_ != 0 && (triggered & kDownBit) != 0)) MoveCursor(1);
  } else if ((repeat & kUpBit) != 0) {
    if (selected_ > 0 || (wrap_ != 0 && (triggered & kUpBit) != 0)) MoveCursor(-1);
  }
}

void kxUiCustomizeMenu::MoveCursor(int32_t delta) {
  selected_ = ((selected_ + delta) % count_ + count_) % count_;
  kxSoundTestPlaySound(0);
  kxSoundTestSay(kItems[selected_].guideLine);
  kxSoundTestSetHelpLine(kItems[selected_].titleTextId);
}

void kxUiCustomizeMenu::Leave(int32_t result, uint32_t guideLine) {
  SetResult(result);
  SetState(kCmnClosing);
  if (kxUiAnm* loop = Part(kCharLoop)) loop->SetVisible(0);
  PlayForward(Part(kCharOut));
  if (kxUiAnm* frame = Part(kFrame)) {
    frame->SetSpeed(-1.0f);
    frame->Play();
  }
  kxSoundTestSay(guideLine);
}

void kxUiCustomizeMenu::OnClosed() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  kxSoundTestSetHelpLine(nullptr);
  if (!Finished(Part(kCharOut)) || !Finished(Part(kFrame))) return;
  if (kxSoundTestGuideBusy(kxSoundTestTriggered())) return;
  // Closed for the screen it chose, which stands where the menu was: only
  // the title stays.
  for (int32_t part = kCharIn; part < kPartCount; ++part)
    if (kxUiAnm* anm = Part(part)) anm->SetVisible(0);
  SetState(kCmnClosed);
}
