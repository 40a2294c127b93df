#include "mode/playercard/kxplayercardedittitlename.h"

#include <cstdio>

#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/playercard/kxuititlename.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kEditLayoutFile = "data/ui/customize/customize.tgbin";
constexpr const char* kEditKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
constexpr const char* kEditCmnFile = "data/ui/cmn/cmn.tgbin";
constexpr const char* kEditPlateCardFile = "data/ui/playerCard/playercard.tgbin";

const kxUiPartDesc kPlateListParts[kxPlayerCardPlateListState::kPartCount] = {
    {kEditLayoutFile, "dmy_gallery_playercard_edit_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kEditLayoutFile, "gallery_playercard_window01", "dmy_window", kxUiPartDesc::kClump, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kEditLayoutFile, "gallery_playercard_title_window00", "dmy_title_bg", kxUiPartDesc::kClump, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kEditKeyFile, "cmn_key_#000", "dmy_button_l", kxUiPartDesc::kClump, 2, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kEditKeyFile, "cmn_key_#000", "dmy_button_r", kxUiPartDesc::kClump, 2, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kEditLayoutFile, "gallery_playercard_cursor02", "dmy_plate00", kxUiPartDesc::kAnm, 1, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kEditCmnFile, "cmn_arrow00", "dmy_arrow_l", kxUiPartDesc::kAnm, 0, 0, 1, 1, kxUiPartDesc::kKeepTime},
    {kEditCmnFile, "cmn_arrow00", "dmy_arrow_r", kxUiPartDesc::kAnm, 0, 0, 1, 1, kxUiPartDesc::kKeepTime},
};

}  // namespace

void kxPlayerCardPlateListState::Build() {
  CreateParts(kPlateListParts, kPartCount, nullptr, 0, nullptr);
  char node[32];
  for (int32_t i = 0; i < kRows; ++i) {
    std::snprintf(node, sizeof node, "dmy_plate%02d", i);
    kxUiTitleName* plate = kxUiPlayerCardCreateTitleName(this, &plates_[i], &elements, kEditPlateCardFile,
                                                         "playercard00_message_bg", node, GetPart(kWindow), "matrix");
    if (plate != nullptr) {
      plate->Setup(1);
      plate->SetScrollActive(1);
    }
    std::snprintf(node, sizeof node, "dmy_newicon_%02d", i);
    CreateAnmPart(&newMarks_[i], &elements, kEditCmnFile, "cmn_new_icon00", node, GetPart(kWindow), "matrix");
  }
}

void kxPlayerCardPlateListState::ShowHeading() {
  if (headingText_ != nullptr) {
    headingText_->SetText(kxGetText("customize_t014"));
    headingText_->SetAnchor(4);
    if (GetPart(kTitleBg) != nullptr) headingText_->Setup(GetPart(kTitleBg), "dmy_txt_title", "pos", 0);
  }
  if (pageText_ != nullptr) {
    pageText_->SetAnchor(7);
    if (GetPart(kRoot) != nullptr) pageText_->Setup(GetPart(kRoot), "dmy_page", "pos", 0);
  }
}

void kxPlayerCardPlateListState::ShowCursor(int32_t index) {
  char node[32];
  std::snprintf(node, sizeof node, "dmy_plate%02d", index);
  if (kxUiAnm* cursor = Part(kCursor))
    if (GetPart(kWindow) != nullptr) cursor->AttachTo(GetPart(kWindow), node, "matrix", 0);
  const int32_t count = ItemCount();
  for (int32_t i = 0; i < kRows; ++i)
    if (plates_[i] != nullptr && page_ * kRows + i < count) plates_[i]->SetScrollActive(i == index ? 1 : 0);
}

void kxPlayerCardPlateListState::MoveCursor(int32_t step, uint32_t triggered) {
  LeaveItem();
  if (!StepCursor(step, triggered)) return;
  ShowCursor(cursor_);
  kxSoundTestPlaySound(0);
}

void kxPlayerCardPlateListState::TurnPage(int32_t step, uint32_t triggered) {
  LeaveItem();
  if (!StepPage(step, triggered, kArrowL, kArrowR)) return;
  ClampCursorToLastPage();
  ShowCursor(cursor_);
  kxSoundTestPlaySound(0);
}

kxPlayerCardEditTitleName::~kxPlayerCardEditTitleName() { kxPlayerCardEditTitleName::ReleaseAll(); }

void kxPlayerCardEditTitleName::ResetState() {
  items_.clear();
  if (const PlayerTitleParam* table = PlayerTitleParam::GetInstance())
    for (int32_t i = 0; i < table->GetCount(); ++i)
      if (const kxPlayerTitle* title = table->GetByIndex(i))
        if (kxIsPlayerTitleOwned(title->info.id)) items_.push_back({i, title});
  Build();
  if (kxUiObject* key = GetPart(kKeyL)) key->SetPosition(10.0f, 0.0f, 0.0f);
  if (kxUiObject* key = GetPart(kKeyR)) key->SetPosition(-10.0f, 0.0f, 0.0f);
  card_ = manager_ != nullptr ? manager_->GetCard() : nullptr;
  ownsCard_ = 0;
  if (card_ != nullptr) {
    card_->ShowTitleCursor(0);
    card_->SetEditable(1);
  }
  SetupPaging(kRows);
  CreateTexts();
  if (kxUiAnm* root = Part(kRoot)) {
    root->SetVisible(1);
    root->SetTime(0);
    root->SetSpeed(1.0f);
    root->Play();
  }
  ShowCursor(0);
  SetPhase(kOpening);
  ShowHeading();
  Refresh();
  kxCmnMenuManager::SetTitleText("customize_h029");
  if (kxUiKeyHelpApp* bar = kxSoundTestKeyHelp()) {
    bar->SetEnable(1);
    if (kxCmnMenuManager* menus = kxCmnMenuManager::Get())
      menus->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    bar->AddKey(2, kxGetText("customize_t012"));
    bar->Refresh();
  }
}

void kxPlayerCardEditTitleName::ReleaseAll() {
  items_.clear();
  kxPlayerCardEditStateBase::ReleaseAll();
}

void kxPlayerCardEditTitleName::Ctrl() { kxPlayerCardEditStateBase::Ctrl(); }

bool kxPlayerCardEditTitleName::IsNewMarkShown(int32_t row) const {
  return row >= 0 && row < kRows && newMarks_[row] != nullptr && newMarks_[row]->visible != 0;
}

const kxPlayerCardEditTitleName::Item* kxPlayerCardEditTitleName::ItemAtCursor() const {
  const int32_t n = page_ * kRows + cursor_;
  return n >= 0 && n < GetItemCount() ? &items_[static_cast<size_t>(n)] : nullptr;
}

void kxPlayerCardEditTitleName::Refresh() {
  const kxSaveData* save = GetSaveData();
  for (int32_t i = 0; i < kRows; ++i) {
    const int32_t n = page_ * kRows + i;
    const bool shown = n < GetItemCount();
    const Item* item = shown ? &items_[static_cast<size_t>(n)] : nullptr;
    if (plates_[i] != nullptr)
      plates_[i]->SetTitle(shown ? item->index : 0, shown && kxIsPlayerTitleOwned(item->title->info.id) ? 1 : 0);
    if (newMarks_[i] != nullptr)
      newMarks_[i]->SetVisible(shown && save != nullptr && save->profile.IsTitleNew(item->title->info.id) ? 1 : 0);
  }
}

void kxPlayerCardEditTitleName::LeaveItem() {
  if (const Item* item = ItemAtCursor()) kxMarkPlayerTitleSeen(item->title->info.id);
}

void kxPlayerCardEditTitleName::PlayItemMusic() {
  if (const Item* item = ItemAtCursor()) kxPlayPlayerTitleMusic(item->index);
}

void kxPlayerCardEditTitleName::Decide() {
  const Item* item = ItemAtCursor();
  if (card_ == nullptr || item == nullptr) return;
  if (kxIsPlayerTitleOwned(item->title->info.id)) card_->SetTitle(item->index);
  kxSoundTestPlaySound(1);
}

void kxPlayerCardEditTitleName::HandleInput() {
  uint32_t trigger = kxSoundTestTriggered();
  uint32_t repeat = kxSoundTestRepeat();
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer != nullptr) {
    const int32_t hit = pointer->HitTestArea("kxPlayerCardEditTitleName", "ListItem");
    const int32_t count = GetItemCount();
    int32_t rows = pageSize_;
    if (page_ == pageCount_ - 1 && count % pageSize_ != 0) rows = count % pageSize_;
    const bool clicked = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
    if (hit >= 0 && hit < rows && (pointer->IsActive() != 0 || clicked)) {
      if (hit != cursor_) {
        LeaveItem();
        cursor_ = hit;
        ShowCursor(cursor_);
        kxSoundTestPlaySound(0);
        refreshPending_ = 1;
      }
      if (clicked)
        if (const zokxSystem* system = zokxSystem::Get()) trigger |= system->confirmMask;
    }
    const bool pressed = pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0;
    if (pressed && pointer->IsInAreaScaled("kxPlayerCardEditTitleName", "ButtonL", GetPart(kKeyL), 1.0f, 1.15f) >= 0) {
      repeat |= 0x400u;
      pageHold_ = 0;
    } else if (pressed &&
               pointer->IsInAreaScaled("kxPlayerCardEditTitleName", "ButtonR", GetPart(kKeyR), 1.0f, 1.15f) >= 0) {
      repeat |= 0x800u;
      pageHold_ = 0;
    }
  }
  if (refreshPending_ != 0) {
    Refresh();
    refreshPending_ = 0;
  }
  if (kxSoundTestDecide(trigger)) {
    Decide();
  } else if (kxSoundTestCancel(trigger)) {
    Cancel();
  } else if ((trigger & 0x1000u) != 0) {
    PlayItemMusic();
  } else if ((repeat & (kUpBit | kDownBit)) != 0) {
    MoveCursor((repeat & kUpBit) != 0 ? -1 : 1, trigger);
    refreshPending_ = 1;
  } else if ((repeat & (kRightBit | kLeftBit)) != 0) {
    TurnPage((repeat & kRightBit) != 0 ? 1 : -1, trigger);
    refreshPending_ = 1;
  } else if ((repeat & 0xC00u) != 0) {
    TurnPage((repeat & 0x800u) != 0 ? 1 : -1, trigger);
    refreshPending_ = 1;
  }
}
