#include "mode/gallery/soundtest/kxuigallerysoundtest.h"

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "mode/gallery/soundtest/kxsoundtestitems.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kSoundMenuFile = "data/ui/gallery/gallery.tgbin";
constexpr const char* kSoundMenuText = "data/ui/gallery/LANG/gallery_txt.tgbin";
constexpr const char* kSoundMenuCmnMenu = "data/ui/cmn/cmn_menu.tgbin";
constexpr const char* kSoundMenuCmn = "data/ui/cmn/cmn.tgbin";

const kxUiPartDesc kSoundMenuParts[kxUiGallerySoundTest::kPartCount] = {
    {kSoundMenuFile, "dmy_gallery_miusicplayer_title_in", nullptr, 0, -2, 0, 1, 1, -1},
    {kSoundMenuFile, "dmy_gallery_miusicplayer_top_in", nullptr, 0, -2, 0, 1, 1, -1},
    {kSoundMenuText, "gallery_miusicplayer_txt", "dmy_title", 1, 0, 0, 1, 1, 0},
    {kSoundMenuCmnMenu, "cmn_menu_bar00_r", "dmy_bar00", 0, 1, 0, 1, 1, 1},
    {kSoundMenuCmnMenu, "cmn_menu_bar00_r", "dmy_bar01", 0, 1, 0, 1, 1, 0},
    {kSoundMenuText, "gallery_miusicplayer_select_txt00", "dmy_bar_txt", 0, 3, 0, 1, 1, -1},
    {kSoundMenuText, "gallery_miusicplayer_select_txt01", "dmy_bar_txt", 0, 4, 0, 1, 1, -1},
    {kSoundMenuCmn, "cmn_new_icon00", "dmy_newicon", 0, 3, 0, 0, 1, 0},
    {kSoundMenuCmn, "cmn_new_icon00", "dmy_newicon", 0, 4, 0, 0, 1, 0},
    {nullptr, nullptr, nullptr, 0, -2, 0, 0, 0, -1},
};

constexpr int32_t kSoundMenuScenes[kxUiGallerySoundTest::kItemCount] = {79, 80};
constexpr const char* kSoundMenuHelp[kxUiGallerySoundTest::kItemCount] = {"gallery_sound_h001", "gallery_sound_h003"};

}  // namespace

kxUiGallerySoundTest* kxUiGallerySoundTest::instance_ = nullptr;

kxUiGallerySoundTest::kxUiGallerySoundTest()
    : kxUiCmnBase("kxUiGallerySoundTest::Ctrl", 28, 0, "kxUiGallerySoundTest::Draw", 115, 0) {
  instance_ = this;
}

kxUiGallerySoundTest::~kxUiGallerySoundTest() {
  ReleaseAll();
  if (instance_ == this) instance_ = nullptr;
}

int32_t kxUiGallerySoundTest::GetItemScene(int32_t row) {
  return row >= 0 && row < kItemCount ? kSoundMenuScenes[row] : 0;
}

kxUiAnm* kxUiGallerySoundTest::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

void kxUiGallerySoundTest::ResetState() {
  kxUiCmnBase::ResetState();
  CreateParts(kSoundMenuParts, kPartCount, nullptr, 0, nullptr);
  for (int32_t part : {kNew0, kNew1}) {
    if (kxUiAnm* icon = Part(part)) {
      icon->SetVisible(1);
      icon->Play();
    }
  }
  newShown_[0] = newShown_[1] = 0;
  cursor_ = 0;
  count_ = kItemCount;
  wrap_ = 1;
  UpdateSelection();
}

void kxUiGallerySoundTest::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen || kind == kRequestReopen) {
    for (int32_t part : {kTitleIn, kTopIn}) kxSoundTestPlayFrom0(Part(part), 1.0f);
    SetDoneFlag(0);
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

kxUiTransition* kxUiGallerySoundTest::GetKeyHelpTransition() const {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? menu->GetKeyHelpTransition() : nullptr;
}

kxUiTransition* kxUiGallerySoundTest::GetWindowTransition() const {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? menu->GetWindowTransition() : nullptr;
}

void kxUiGallerySoundTest::UpdateSelection() {
  for (int32_t row = 0; row < kItemCount; ++row) {
    const int32_t time = row == cursor_ ? 100 : 0;
    for (int32_t part : {kBar0 + row, kLabel0 + row})
      if (kxUiAnm* anm = Part(part)) anm->SetTime(time);
  }
  kxSoundTestSetHelpLine(kSoundMenuHelp[cursor_]);
}

void kxUiGallerySoundTest::UpdateNewIcons() {
  newShown_[0] = IsAnyMusicNew() ? 1 : 0;
  newShown_[1] = IsAnyVoiceNew() ? 1 : 0;
  for (int32_t row = 0; row < kItemCount; ++row) {
    kxUiAnm* icon = Part(kNew0 + row);
    if (icon == nullptr) continue;
    icon->SetVisible(newShown_[row]);
    if (newShown_[row] != 0) {
      icon->SetTime(0);
      icon->Play();
    }
  }
  UpdateSelection();
}

void kxUiGallerySoundTest::OnOpenStart() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    if (kxUiKeyHelpApp* bar = menu->GetKeyHelp()) {
      bar->Clear();
      bar->AddKey(29, kxGetText("MSG_Confirm"));
      bar->AddKey(30, kxGetText("MSG_Back"));
    }
    OpenKeyHelp(menu);
    OpenWindow(menu);
  }
  kxSoundTestSay(kGuideOpen);
  // The presses made while the menu comes in wait for it: it takes them, in
  // their order, once it opens.
  HoldMenuPresses();
  SetState(kCmnOpening);
}

void kxUiGallerySoundTest::OnOpening() {
  if (!kxSoundTestAnmFinished(Part(kTitleIn)) || !kxSoundTestAnmFinished(Part(kTopIn))) {
    HoldMenuPresses();
    return;
  }
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiGallerySoundTest::OnOpen() {
  if (!IsInputEnabled()) return;
  const uint32_t triggered = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  if (kxSoundTestDecide(triggered)) {
    const int32_t scene = GetItemScene(cursor_);
    if (scene == 0) {
      kxSoundTestPlaySound(5);
      return;
    }
    kxSoundTestPlaySound(1);
    Leave(scene);
    return;
  }
  if (kxSoundTestCancel(triggered)) {
    kxSoundTestPlaySound(2);
    kxSoundTestSay(kGuideBack);
    Leave(0);
    return;
  }
  const uint32_t direction = (repeat & 0x40u) != 0 ? 0x40u : (repeat & 0x10u) != 0 ? 0x10u : 0u;
  if (direction != 0) {
    if (count_ < 2) return;
    const int32_t target = cursor_ + (direction == 0x40u ? 1 : -1);
    if ((target < 0 || target >= count_) && (triggered & direction) == 0) return;
    cursor_ = (target + count_) % count_;
    kxSoundTestPlaySound(0);
    UpdateSelection();
    return;
  }
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer == nullptr) return;
  const int32_t hit = pointer->HitTestArea("kxSceneGallerySoundTest", "MenuItem");
  if (hit < 0 || hit >= count_ || pointer->IsActive() == 0) return;
  if (hit != cursor_) {
    cursor_ = hit;
    UpdateSelection();
    kxSoundTestPlaySound(0);
  }
  if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
    kxSoundTestPlaySound(1);
    Leave(GetItemScene(cursor_));
  }
}

void kxUiGallerySoundTest::Leave(int32_t result) {
  SetDoneFlag(1);
  SetResult(result);
  SetState(kCmnClosing);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  for (int32_t part : {kTitleIn, kTopIn}) {
    if (kxUiAnm* anm = Part(part)) {
      anm->SetSpeed(-1.0f);
      anm->Play();
    }
  }
}

void kxUiGallerySoundTest::OnClosed() {
  kxSoundTestSetHelpLine(nullptr);
  if (!kxSoundTestAnmFinished(Part(kTitleIn)) || !kxSoundTestAnmFinished(Part(kTopIn))) return;
  if (GetResult() == 0 && kxSoundTestGuideBusy(kxSoundTestTriggered())) return;
  SetState(kCmnClosed);
}
