#include "mode/gallery/kxuigallery.h"

#include <algorithm>

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/shop/kxshopnewitems.h"
#include "mode/gallery/soundtest/kxsoundtestitems.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveitem.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kGalleryTopFile = "data/ui/gallery/gallery.tgbin";
constexpr const char* kGalleryTopText = "data/ui/gallery/LANG/gallery_txt.tgbin";
constexpr const char* kGalleryTopCmnMenu = "data/ui/cmn/cmn_menu.tgbin";
constexpr const char* kGalleryTopCmn = "data/ui/cmn/cmn.tgbin";
constexpr const char* kGalleryTopBarNodes[kxUiGallery::kMaxItems] = {"dmy_gallery_top_bar00", "dmy_gallery_top_bar01",
                                                                     "dmy_gallery_top_bar02", "dmy_gallery_top_bar03",
                                                                     "dmy_gallery_top_bar04", "dmy_gallery_top_bar05"};

// The 24 rows: the opening carrier, six bars, six labels, the title, the
// character's intro, loop and exit, the decision flash and six new marks.
void GalleryTopPartTable(kxUiPartDesc (&rows)[kxUiGallery::kPartCount]) {
  rows[0] = {kGalleryTopFile, "dmy_gallery_top_bar00_in", nullptr, 0, -2, 0, 1, 1, 0};
  for (int32_t i = 0; i < kxUiGallery::kMaxItems; ++i) {
    rows[1 + i] = {kGalleryTopCmnMenu, "cmn_menu_bar00_r", kGalleryTopBarNodes[i], 0, 0, 0, 1, 1, -1};
    rows[7 + i] = {kGalleryTopText, kxUiGallery::kItems[i].label, "dmy_bar_txt", 0, 1 + i, 0, 1, 1, -1};
    rows[18 + i] = {kGalleryTopCmn, "cmn_new_icon00", "dmy_newicon", 0, 1 + i, 0, 0, 0, 0};
  }
  rows[13] = {kGalleryTopText, "gallery_title_txt", "dmy_title_txt", 1, -2, 1, 1, 1, -1};
  rows[14] = {kGalleryTopFile, "gallery_top_char00_in", nullptr, 0, 0, 0, 0, 0, -1};
  rows[15] = {kGalleryTopFile, "gallery_top_char00_loop", nullptr, 0, 0, 0, 0, 0, -1};
  rows[16] = {kGalleryTopFile, "gallery_top_char00_out", nullptr, 0, 0, 0, 0, 0, -1};
  rows[17] = {kGalleryTopCmnMenu, "cmn_menu_bar00_r_decision", "dmy_bar_txt", 0, 1, 0, 1, 0, -1};
}

void GalleryTopPlay(kxUiAnm* anm, float speed, bool play) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetTime(0);
  anm->SetSpeed(speed);
  if (play) {
    anm->Play();
  } else {
    anm->Hold();
  }
}

bool GalleryTopPlaying(const kxUiAnm* anm) { return anm != nullptr && anm->visible != 0 && anm->IsFinished() == 0; }

kxUiGuide* GalleryTopGuide() {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? menu->GetGuide() : nullptr;
}

}  // namespace

const kxUiGallery::Item kxUiGallery::kItems[kMaxItems] = {
    {43, "gallery_top_select_txt06", "gallery_h006", 0x526D1671u},
    {40, "gallery_top_select_txt01", "gallery_h001", 0x4BE91B1Eu},
    {42, "gallery_top_select_txt04", "gallery_h003", 0xCE490BBAu},
    {44, "gallery_top_select_txt02", "gallery_h002", 0xF9C5CB43u},
    {41, "gallery_top_select_txt05", "gallery_h004", 0x90AE7C63u},
    {81, "gallery_top_select_txt00", "gallery_h005", 0x0E6ECED4u},
};

kxUiGallery* kxUiGallery::instance_ = nullptr;

kxUiGallery::kxUiGallery() : kxUiCmnBase("kxUiGallery::Ctrl", 28, 0, "kxUiGallery::Draw", 115, 0) { instance_ = this; }

kxUiGallery::~kxUiGallery() {
  ReleaseAll();
  if (instance_ == this) instance_ = nullptr;
}

kxSaveItemEntry* kxUiGallery::StaffRollItem() {
  kxSaveData* save = GetSaveData();
  return save != nullptr ? save->collection.GetPrologueEntry(0) : nullptr;
}

bool kxUiGallery::IsStaffRollOwned() {
  const kxSaveItemEntry* item = StaffRollItem();
  return item != nullptr && IsItemObtained(item->state);
}

bool kxUiGallery::IsStaffRollNew() {
  const kxSaveItemEntry* item = StaffRollItem();
  return item != nullptr && IsItemObtainedAndNew(item->state);
}

bool kxUiGallery::IsItemNew(int32_t item) {
  switch (item) {
    case 0: return HasNewShopItems();
    case 1: return AnyNewCharViewerModel() != 0;
    case 2: return IsArtNew(-1);
    case 3: return IsSoundTestNew();
    case 4: {
      const kxSaveData* save = GetSaveData();
      return save != nullptr && save->collection.IsAnyDictionaryEntryNew();
    }
    case kStaffRollItem: return IsStaffRollNew();
    default: return false;
  }
}

kxUiAnm* kxUiGallery::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

bool kxUiGallery::IsNewIconShown(int32_t item) const {
  const kxUiAnm* icon = Part(kNew0 + item);
  return icon != nullptr && icon->visible != 0;
}

bool kxUiGallery::IsWatched(int32_t part) const {
  return std::find(watch_.begin(), watch_.end(), part) != watch_.end();
}

void kxUiGallery::Setup() {
  kxUiCmnBase::ResetState();
  cursor_ = 0;
  count_ = IsStaffRollOwned() ? kMaxItems : kMaxItems - 1;
  wrap_ = 1;
  subState_ = kChoosing;
  kxUiPartDesc rows[kPartCount];
  GalleryTopPartTable(rows);
  if (count_ < kMaxItems)
    for (int32_t row : {6, 12, 23}) rows[row].file = nullptr;
  CreateParts(rows, kPartCount, nullptr, 0, nullptr);
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  if (kxUiClump* title = IsKindOf<kxUiClump>(GetPart(kTitle))) {
    if (menu != nullptr && menu->GetPart(kxUiCmnMenu::kTitleIn) != nullptr)
      title->AttachTo(menu->GetPart(kxUiCmnMenu::kTitleIn), "dmy_title_txt", "matrix", 0);
    title->SetVisible(1);
  }
  watch_ = {kTopIn, kCharIn};
}

void kxUiGallery::RequestOpenClose(int32_t kind) {
  if (kind == 0) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiGallery::SetInputEnabled(int32_t on) {
  kxUiCmnBase::SetInputEnabled(on);
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  if (menu == nullptr) return;
  if (on == 0) {
    CloseKeyHelp(menu);
    return;
  }
  if (kxUiKeyHelpApp* bar = menu->GetKeyHelp()) {
    bar->Clear();
    bar->AddKey(0, kxGetText("MSG_Back"));
    bar->AddKey(1, kxGetText("MSG_Confirm"));
    bar->AddKey(18, kxGetText("tips_show"));
  }
  OpenKeyHelp(menu);
}

void kxUiGallery::SetHighlight(int32_t item, int32_t on) {
  if (item < 0 || item >= count_) return;
  if (kxUiAnm* bar = Part(kBar0 + item)) {
    bar->SetFrame(on != 0 ? 1 : 0);
    const zokxVector3 lift{0.0f, 0.0f, on != 0 ? 0.01f : 0.0f};
    bar->SetOffset(&lift);
  }
  if (kxUiAnm* label = Part(kLabel0 + item)) label->SetFrame(on != 0 ? 1 : 0);
  if (on != 0) {
    kxSoundTestSetHelpLine(kItems[item].description);
  } else {
    MarkStaffRollSeen(item);
  }
}

void kxUiGallery::MarkStaffRollSeen(int32_t item) {
  if (item != kStaffRollItem || !IsStaffRollNew()) return;
  kxSaveItemEntry* entry = StaffRollItem();
  entry->state = (entry->state & ~kItemHaveMask) | kItemObtainedSeen;
  if (kxUiAnm* icon = Part(kNew0 + kStaffRollItem)) {
    icon->SetVisible(0);
    icon->SetTime(0);
    icon->Play();
  }
}

void kxUiGallery::UpdateNewIcons() {
  for (int32_t item = 0; item < kMaxItems; ++item) {
    kxUiAnm* icon = Part(kNew0 + item);
    if (icon == nullptr) continue;
    icon->SetVisible(IsItemNew(item) ? 1 : 0);
    icon->SetTime(0);
    icon->Play();
  }
}

void kxUiGallery::HideNewIcons() {
  for (int32_t item = 0; item < kMaxItems; ++item)
    if (kxUiAnm* icon = Part(kNew0 + item)) icon->SetVisible(0);
}

void kxUiGallery::OnOpenStart() {
  HoldMenuPresses();
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  if (menu != nullptr && GalleryTopPlaying(IsKindOf<kxUiAnm>(menu->GetPart(kxUiCmnMenu::kBgTransition)))) return;
  GalleryTopPlay(Part(kTopIn), 1.0f, true);
  for (int32_t part = kBar0; part < kTitle; ++part) GalleryTopPlay(Part(part), 1.0f, false);
  if (IsWatched(kCharIn)) GalleryTopPlay(Part(kCharIn), 1.0f, true);
  if (kxUiAnm* decision = Part(kDecision)) decision->SetVisible(0);
  UpdateNewIcons();
  SetState(kCmnOpening);
  SetHighlight(cursor_, 1);
}

void kxUiGallery::OnOpening() {
  HoldMenuPresses();
  kxUiAnm* intro = Part(kCharIn);
  if (intro != nullptr && intro->visible != 0) {
    if (intro->IsFinished() == 0) return;
    intro->SetVisible(0);
    GalleryTopPlay(Part(kCharLoop), 1.0f, true);
  }
  if (GalleryTopPlaying(Part(kTopIn))) return;
  SetState(kCmnOpen);
}

void kxUiGallery::OnOpen() {
  if (!IsInputEnabled()) return;
  switch (subState_) {
    case kChoosing: HandleInput(); break;
    case kDecided: StartDecision(); break;
    case kLeaving: StartLeave(); break;
    default: break;
  }
}

void kxUiGallery::HandleInput() {
  const uint32_t repeat = kxSoundTestRepeat();
  uint32_t triggered = kxSoundTestTriggered();
  bool moved = false;
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  const int32_t hit = pointer != nullptr ? pointer->HitTestArea("MenuList") : -1;
  if (hit >= 0 && pointer->IsActive() != 0 && hit < count_) {
    if (hit != cursor_) {
      SetHighlight(cursor_, 0);
      cursor_ = hit;
      moved = true;
    }
    if (pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0) {
      const zokxSystem* system = zokxSystem::Get();
      if (system != nullptr) triggered |= system->confirmMask;
    }
  }
  if (kxSoundTestDecide(triggered)) {
    const int32_t scene = kItems[cursor_].scene;
    if (scene != 0) {
      kxSoundTestPlaySound(1);
      StartDecision();
      kxSoundTestSay(kGuideDecide);
      subState_ = kDecided;
      SetResult(scene);
      return;
    }
    kxSoundTestPlaySound(5);
  } else if ((triggered & kTipsBit) != 0) {
    tipsRequested_ = 1;
    kxUiGuide* guide = GalleryTopGuide();
    if (kxCmnMenuManager::IsGuideTalking(guide)) guide->StopVoice();
  } else if (kxSoundTestCancel(triggered)) {
    kxSoundTestPlaySound(2);
    kxSoundTestSay(kGuideBack);
    subState_ = kLeaving;
    SetResult(0);
    return;
  }
  if ((repeat & kUpBit) != 0) {
    if (cursor_ == 0 && (triggered & kUpBit) == 0) return;
    SetHighlight(cursor_, 0);
    cursor_ = cursor_ == 0 ? count_ - 1 : cursor_ - 1;
  } else if ((repeat & kDownBit) != 0) {
    if (cursor_ == count_ - 1 && (triggered & kDownBit) == 0) return;
    SetHighlight(cursor_, 0);
    cursor_ = cursor_ == count_ - 1 ? 0 : cursor_ + 1;
  } else if (!moved) {
    return;
  }
  SetHighlight(cursor_, 1);
  kxSoundTestPlaySound(0);
  kxSoundTestSay(kItems[cursor_].guideLine);
}

void kxUiGallery::StartDecision() {
  if (kxUiAnm* decision = Part(kDecision)) {
    if (GetPart(kBar0 + cursor_) != nullptr) decision->AttachTo(GetPart(kBar0 + cursor_), "dmy_bar_txt", "matrix", 0);
    decision->SetVisible(1);
    decision->SetTime(0);
    decision->Play();
  }
  subState_ = kLeaving;
}

void kxUiGallery::StartLeave() {
  if (GalleryTopPlaying(Part(kDecision))) return;
  SetDoneFlag(1);
  SetState(kCmnClosing);
  watch_ = {kTopIn};
  if (kxUiAnm* top = Part(kTopIn)) {
    top->SetSpeed(-1.0f);
    top->Play();
  }
  if (kxUiAnm* exit = Part(kCharOut)) {
    exit->SetVisible(1);
    exit->Play();
    watch_.push_back(kCharOut);
  }
  if (kxUiAnm* loop = Part(kCharLoop)) loop->SetVisible(0);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) menu->RequestOpenClose(1);
  watch_.push_back(kCharIn);
}

void kxUiGallery::OnClosed() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  bool done = true;
  for (int32_t part : watch_)
    if (GalleryTopPlaying(Part(part))) done = false;
  if (kxSoundTestGuideBusy(kxSoundTestTriggered())) return;
  if (!done) return;
  MarkStaffRollSeen(cursor_);
  kxSoundTestSetHelpLine(nullptr);
  SetState(kCmnClosed);
}
