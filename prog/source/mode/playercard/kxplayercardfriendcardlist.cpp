#include "mode/playercard/kxplayercardfriendcardlist.h"

#include <cstdio>

#include "cmntypeinfo.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "mode/playercard/kxuiplayercardlistentry.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kFriendLayoutFile = "data/ui/customize/customize.tgbin";
constexpr const char* kFriendCmnFile = "data/ui/cmn/cmn.tgbin";

enum FriendPart : int32_t {
  kFriendRoot = 0,
  kFriendCursor = 1,
  kFriendArrowL = 2,
  kFriendArrowR = 3,
  kFriendPartCount = 4
};

const kxUiPartDesc kFriendParts[kFriendPartCount] = {
    {kFriendLayoutFile, "dmy_gallery_playercard_friendcard_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0,
     0, 1, kxUiPartDesc::kKeepTime},
    {kFriendLayoutFile, "gallery_playercard_cursor03", "dmy_plate00", kxUiPartDesc::kAnm, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kFriendCmnFile, "cmn_arrow00", "dmy_arrow_l", kxUiPartDesc::kAnm, 0, 0, 1, 1, kxUiPartDesc::kKeepTime},
    {kFriendCmnFile, "cmn_arrow00", "dmy_arrow_r", kxUiPartDesc::kAnm, 0, 0, 1, 1, kxUiPartDesc::kKeepTime},
};

}  // namespace

kxPlayerCardFriendCardList::~kxPlayerCardFriendCardList() { kxPlayerCardFriendCardList::ReleaseAll(); }

kxSaveMatchRecord* kxPlayerCardFriendCardList::RecordAt(int32_t position) const {
  if (records_ == nullptr || position < 0 || position >= static_cast<int32_t>(order_.size())) return nullptr;
  const int32_t index = order_[static_cast<size_t>(position)];
  return index >= 0 && index < itemCount_ ? &records_[index] : nullptr;
}

void kxPlayerCardFriendCardList::ResetState() {
  kxSaveData* save = GetSaveData();
  records_ = save != nullptr ? save->profile.matchHistory : nullptr;
  itemCount_ = save != nullptr ? save->GetMatchHistoryCount() : 0;
  lockedCount_ = 0;
  for (int32_t i = 0; i < itemCount_; ++i)
    if (records_[i].keepFlag != 0) ++lockedCount_;
  ApplySort(kNewestFirst);
  kxCmnMenuManager::SetTitleText("customize_h033");
  CreateParts(kFriendParts, kFriendPartCount, nullptr, 0, nullptr);
  if (manager_ != nullptr)
    if (kxUiAnm* backdrop = IsKindOf<kxUiAnm>(manager_->GetPart(0))) {
      backdrop->SetTime(0);
      backdrop->Play();
    }
  ownedCard_ = kxNew<kxUiPlayerCardFriend>("kxUiPlayerCardFriend::Ctrl", 28, 0xFFFFFFFFu, "kxUiPlayerCardFriend::Draw",
                                           115, 0xFFFFFFFFu);
  card_ = ownedCard_;
  ownsCard_ = 1;
  if (card_ != nullptr) {
    card_->ResetState();
    if (manager_ != nullptr) card_->Attach("dmy_card", manager_->GetPart(0), 0);
    card_->SetPlayerRecord(nullptr, 0, 0);
  }
  char node[32];
  for (int32_t row = 0; row < kRows; ++row) {
    entries_[row] = kxNew<kxUiPlayerCardListEntry>();
    if (entries_[row] == nullptr) continue;
    entries_[row]->SetEntryNumber(row);
    entries_[row]->ResetState();
    std::snprintf(node, sizeof node, "dmy_plate%02d", row);
    entries_[row]->Attach(node, GetPart(kFriendRoot), 0);
    entries_[row]->SetTitleScrollActive(0);
  }
  SetupPaging(kRows);
  FillEntries();
  CreateTexts();
  if (lockText_ == nullptr && (lockText_ = kxUiFontApp::CreateText(5, kElementLayer, -1)) != nullptr) {
    elements.Add(lockText_);
    lockText_->SetColorRGB(1.0f, 1.0f, 1.0f);
    lockText_->SetAnchor(4);
    if (GetPart(kFriendRoot) != nullptr) lockText_->Setup(GetPart(kFriendRoot), "dmy_lock_bg", "pos", 0);
  }
  if (headingText_ != nullptr) {
    headingText_->SetText(kxGetText("customize_t013"));
    headingText_->SetAnchor(4);
    if (GetPart(kFriendRoot) != nullptr) headingText_->Setup(GetPart(kFriendRoot), "dmy_title_bg", "pos", 0);
  }
  if (pageText_ != nullptr) {
    pageText_->SetAnchor(7);
    if (GetPart(kFriendRoot) != nullptr) pageText_->Setup(GetPart(kFriendRoot), "dmy_page", "pos", 0);
  }
  if (kxUiAnm* root = Part(kFriendRoot)) {
    root->SetVisible(1);
    root->SetTime(0);
    root->SetSpeed(1.0f);
    root->Play();
  }
  cursor_ = 0;
  Refresh();
  SetPhase(kOpening);
}

void kxPlayerCardFriendCardList::ApplySort(int32_t sort) {
  if (sort < 0) return;
  order_.clear();
  std::vector<int32_t> rest;
  for (int32_t p = 0; p < itemCount_; ++p) {
    const int32_t index = sort == kOldestFirst ? p : itemCount_ - 1 - p;
    bool first = true;
    if (sort == kLockedFirst) first = records_[index].keepFlag != 0;
    if (sort == kNewFirst) first = kxUiPlayerCardListEntry::IsNewRecord(records_[index].state);
    (first ? order_ : rest).push_back(index);
  }
  order_.insert(order_.end(), rest.begin(), rest.end());
  cursor_ = 0;
  page_ = 0;
  cursorHold_ = 0;
  pageHold_ = 0;
}

void kxPlayerCardFriendCardList::FillEntries() {
  for (int32_t row = 0; row < kRows; ++row) {
    kxUiPlayerCardListEntry* entry = entries_[row];
    if (entry == nullptr) continue;
    const int32_t n = page_ * kRows + row;
    if (n < itemCount_) {
      entry->SetAttached(1);
      entry->SetEntryNumber(n);
      entry->SetPlayerRecord(RecordAt(n), 1, 0);
    } else {
      entry->SetAttached(0);
    }
  }
}

void kxPlayerCardFriendCardList::Refresh() {
  char node[32];
  std::snprintf(node, sizeof node, "dmy_plate%02d", cursor_);
  if (kxUiAnm* cursor = Part(kFriendCursor)) {
    if (GetPart(kFriendRoot) != nullptr) cursor->AttachTo(GetPart(kFriendRoot), node, "matrix", 0);
    cursor->Play();
  }
  for (int32_t row = 0; row < kRows; ++row)
    if (entries_[row] != nullptr) entries_[row]->SetTitleScrollActive(row == cursor_ ? 1 : 0);
  if (card_ != nullptr) card_->SetPlayerRecord(RecordAt(page_ * kRows + cursor_), 0, 0);
}

void kxPlayerCardFriendCardList::MarkCursorSeen() {
  kxUiPlayerCardListEntry* entry = GetEntry(cursor_);
  if (entry != nullptr && entry->IsAttached() != 0) entry->MarkSeen();
}

void kxPlayerCardFriendCardList::ToggleLockAtCursor() {
  kxUiPlayerCardListEntry* entry = GetEntry(cursor_);
  if (entry == nullptr) return;
  const kxSaveMatchRecord* record = entry->IsAttached() != 0 ? entry->GetRecord() : nullptr;
  if ((record == nullptr || record->keepFlag == 0) && lockedCount_ >= kMaxLocked) return;
  if (record != nullptr) lockedCount_ += entry->ToggleLock();
  kxSoundTestPlaySound(1);
}

void kxPlayerCardFriendCardList::MoveCursor(int32_t step, uint32_t triggered) {
  if (!StepCursor(step, triggered)) return;
  Refresh();
  kxSoundTestPlaySound(0);
}

void kxPlayerCardFriendCardList::TurnPage(int32_t step, uint32_t triggered) {
  if (pageHold_ != 0 && (triggered & (step < 0 ? kPageBackBits : kPageOnBits)) == 0) return;
  kxSoundTestPlaySound(0);
  StepPage(step, triggered, kFriendArrowL, kFriendArrowR);
  FillEntries();
  ClampCursorToLastPage();
  Refresh();
}

void kxPlayerCardFriendCardList::HandleInput() {
  uint32_t trigger = kxSoundTestTriggered();
  uint32_t repeat = kxSoundTestRepeat();
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    const int32_t hit = pointer->HitTestArea("kxPlayerCardFriendCardList", "ListItem");
    int32_t rows = pageSize_;
    if (page_ == pageCount_ - 1 && itemCount_ % pageSize_ != 0) rows = itemCount_ % pageSize_;
    const bool clicked = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
    if (hit >= 0 && hit < rows && (pointer->IsActive() != 0 || clicked)) {
      if (hit != cursor_) {
        MarkCursorSeen();
        cursor_ = hit;
        Refresh();
        kxSoundTestPlaySound(0);
        cursorHold_ = 0;
      }
      if (clicked)
        if (const zokxSystem* system = zokxSystem::Get()) trigger |= system->confirmMask;
    }
    const bool pressed = pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0;
    if (pressed &&
        pointer->IsInAreaScaled("kxPlayerCardFriendCardList", "ButtonL", GetPart(kFriendRoot), 1.0f, 1.15f) >= 0) {
      repeat |= 0x400u;
      pageHold_ = 0;
    } else if (pressed && pointer->IsInAreaScaled("kxPlayerCardFriendCardList", "ButtonR", GetPart(kFriendRoot), 1.0f,
                                                  1.15f) >= 0) {
      repeat |= 0x800u;
      pageHold_ = 0;
    }
  }
  if ((trigger & kMusicBit) != 0) {
    if (card_ != nullptr) card_->PlayTitleMusic();
  } else if (kxSoundTestCancel(trigger)) {
    Cancel();
  } else if ((trigger & kSortBit) != 0) {
    OpenSortWindow();
  } else if (kxSoundTestDecide(trigger)) {
    ToggleLockAtCursor();
  } else if ((repeat & (kUpBit | kDownBit)) != 0) {
    MarkCursorSeen();
    MoveCursor((repeat & kUpBit) != 0 ? -1 : 1, trigger);
  } else if ((repeat & (kPageBackBits | kPageOnBits)) != 0) {
    MarkCursorSeen();
    TurnPage((repeat & kPageBackBits) != 0 ? -1 : 1, trigger);
  }
}

void kxPlayerCardFriendCardList::OpenSortWindow() {
  sortWindowOpen_ = 1;
  active_ = 0;
  sortWindow_ = ZOKX_NEW kxUiSelectWindowApp("kxUiSelectWindowApp::Ctrl", 28, 0xFFFDFFF4u, "kxUiSelectWindowApp::Draw",
                                             115, 0xFFFDFFF4u);
  if (sortWindow_ == nullptr) {
    sortWindowOpen_ = 0;
    active_ = 1;
    return;
  }
  sortWindow_->CreateDefault();
  sortWindow_->SetTitleById("customize_t011");
  int32_t first = 1;
  for (const char* id : {"customize_t015", "customize_t016", "customize_t017", "customize_t018"}) {
    sortWindow_->AddRow(id, 1, first);
    first = 0;
  }
  sortWindow_->kxUiTransition::Open();
}

void kxPlayerCardFriendCardList::PollSortWindow() {
  if (sortWindow_ == nullptr || sortWindow_->GetPhase() != kxUiTransition::kClosed) return;
  const kxUiSelectListApp* list = sortWindow_->GetList();
  const int32_t s = list != nullptr && list->decided >= 0 ? list->decided : -1;
  zokxDestroy(sortWindow_);
  sortWindow_ = nullptr;
  sortWindowOpen_ = 0;
  active_ = 1;
  ApplySort(s);
  FillEntries();
  Refresh();
}

void kxPlayerCardFriendCardList::Ctrl() {
  PollSortWindow();
  kxPlayerCardEditStateBase::Ctrl();
  for (kxUiPlayerCardListEntry* entry : entries_)
    if (entry != nullptr) entry->Ctrl();
}

void kxPlayerCardFriendCardList::Draw() {
  kxPlayerCardEditStateBase::Draw();
  for (kxUiPlayerCardListEntry* entry : entries_)
    if (entry != nullptr) entry->Draw();
  if (lockText_ != nullptr) {
    char locked[16], limit[16];
    std::snprintf(locked, sizeof locked, "%d", lockedCount_);
    std::snprintf(limit, sizeof limit, "%d", kMaxLocked);
    const char* const strings[2] = {locked, limit};
    zokxString text;
    kxTextReplaceStrings(text, kxGetText("customize_t020"), strings, 2);
    lockText_->SetText(text.c_str());
  }
}

void kxPlayerCardFriendCardList::ReleaseAll() {
  MarkCursorSeen();
  for (kxUiPlayerCardListEntry*& entry : entries_) {
    if (entry != nullptr) {
      entry->ReleaseAll();
      kxDelete(entry);
    }
    entry = nullptr;
  }
  if (sortWindow_ != nullptr) zokxDestroy(sortWindow_);
  sortWindow_ = nullptr;
  order_.clear();
  kxPlayerCardEditStateBase::ReleaseAll();
}
