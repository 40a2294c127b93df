#include "mode/playercard/kxuiplayercardlistentry.h"

#include "kxkernelmemory.h"
#include "mode/playercard/kxuiscrollfontex.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "savedata/kxsavedata.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kEntryCardFile = "data/ui/playerCard/playercard.tgbin";
constexpr uint32_t kEntryNew = 0x20;
constexpr uint32_t kEntrySeen = 0x40;

enum EntryPart : int32_t { kEntryPlate = 0, kEntryNewMark = 1, kEntryLockMark = 2, kEntryPartCount = 3 };

const kxUiPartDesc kEntryParts[kEntryPartCount] = {
    {kEntryCardFile, "playercard01", nullptr, kxUiPartDesc::kClump, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {"data/ui/cmn/cmn.tgbin", "cmn_new_icon00", "dmy_new_icon", kxUiPartDesc::kAnm, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kEntryCardFile, "playercard_lock_icon00", "dmy_lock_icon", kxUiPartDesc::kClump, 0, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
};

constexpr const char* kEntryTextNodes[kxUiPlayerCardListEntry::kTexts] = {"dmy_txt_number", "dmy_txt_playername",
                                                                          "dmy_txt_name"};
constexpr int32_t kEntryTextAnchors[kxUiPlayerCardListEntry::kTexts] = {4, 1, 7};

}  // namespace

bool kxUiPlayerCardListEntry::IsNewRecord(uint32_t flags) {
  return (flags & 0x60u) != 0 && (flags & 0xC00u) == 0 && (flags & 0x38000u) != 0 && (flags & kEntryNew) != 0;
}

void kxUiPlayerCardListEntry::Build() {
  if (GetPart(kEntryPlate) != nullptr) return;
  CreateParts(kEntryParts, kEntryPartCount, nullptr, 0, nullptr);
  for (kxUiFontApp*& text : texts_) {
    text = kxUiFontApp::CreateText(0, kElementLayer, -1);
    if (text == nullptr) continue;
    text->SetDepth(-15.0f);
    elements.Add(text);
  }
  PushHeap();
  titleText_ = kxNew<kxUiScrollFontEx>();
  PopHeap();
  if (titleText_ == nullptr) return;
  AddChild(titleText_);
  titleText_->SetupTitle(GetPart(kEntryPlate), "dmy_txt_title", 400.0f, 0);
  if (kxUiFontApp* inner = titleText_->GetText()) {
    inner->SetColorBytes(0xFFFFFFFFu);
    inner->SetAnchor(1);
    inner->SetShadow(1);
    inner->SetScale(0.8f, 0.8f, 1.0f);
  }
  titleText_->centring = 0;
}

void kxUiPlayerCardListEntry::ReleaseAll() {
  kxUiPlayerCardBase::ReleaseAll();
  for (kxUiFontApp*& text : texts_) text = nullptr;
  titleText_ = nullptr;
}

void kxUiPlayerCardListEntry::SetPlayerRecord(kxSaveMatchRecord* record, int32_t playMusic, int32_t reserved) {
  if (record == nullptr) return;
  kxUiPlayerCardBase::SetPlayerRecord(record, playMusic, reserved);
  ShowLock();
  if (auto* mark = static_cast<kxUiAnm*>(GetPart(kEntryNewMark))) {
    const bool isNew = IsNewRecord(record->state);
    mark->SetVisible(isNew ? 1 : 0);
    if (isNew) {
      mark->SetTime(0);
      mark->Play();
    }
  }
  if (cardIcon_ != nullptr) {
    cardIcon_->SetVisible(1);
    cardIcon_->SetTime(kxPlayerRecordCardIcon(*record) * 3000 / 30);
    cardIcon_->Hold();
  }
  ShowTexts();
}

int32_t kxUiPlayerCardListEntry::ToggleLock() {
  if (record_ == nullptr) return 0;
  record_->keepFlag = record_->keepFlag != 0 ? 0 : 1;
  ShowLock();
  return record_->keepFlag != 0 ? 1 : -1;
}

void kxUiPlayerCardListEntry::MarkSeen() {
  if (kxUiObject* mark = GetPart(kEntryNewMark)) mark->SetVisible(0);
  if (record_ != nullptr) record_->state = (record_->state & ~0x63u) | kEntrySeen;
}

void kxUiPlayerCardListEntry::ShowLock() {
  kxUiObject* lock = GetPart(kEntryLockMark);
  if (lock == nullptr || record_ == nullptr) return;
  lock->SetVisible(record_->keepFlag != 0 ? 1 : 0);
  lock->MarkDirty();
}

void kxUiPlayerCardListEntry::SetTitleScrollActive(int32_t flag) {
  if (titleText_ != nullptr) titleText_->SetScrollSpeed(flag == 0 ? 1 : 0, 1);
}

void kxUiPlayerCardListEntry::ShowTexts() {
  if (record_ == nullptr) {
    for (kxUiFontApp* text : texts_)
      if (text != nullptr) text->SetText("");
    if (titleText_ != nullptr) titleText_->SetText("");
    return;
  }
  kxUiObject* plate = GetPart(kEntryPlate);
  for (int32_t i = 0; i < kTexts; ++i) {
    kxUiFontApp* text = texts_[i];
    if (text == nullptr) continue;
    text->Setup(plate, kEntryTextNodes[i], "pos", 0);
    text->SetScale(0.8f, 0.8f, 1.0f);
    text->SetColorBytes(0xFFFFFFFFu);
    text->SetAnchor(kEntryTextAnchors[i]);
    text->SetShadow(1);
  }
  if (texts_[2] != nullptr) texts_[2]->SetFit(1, 270.0f);
  if (texts_[0] != nullptr) texts_[0]->SetTextF("%03d", entryNumber_ + 1);
  if (texts_[1] != nullptr) texts_[1]->SetTextById("ranking_008");
  if (texts_[2] != nullptr) texts_[2]->SetText(playerName_.c_str());
  if (titleText_ != nullptr) {
    const char* title = kxPlayerTitleText(kxPlayerTitleIndexOfId(kxPlayerRecordTitleId(*record_)));
    titleText_->SetText(title != nullptr ? title : "");
  }
}
