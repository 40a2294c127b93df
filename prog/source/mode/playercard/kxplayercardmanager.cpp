#include "mode/playercard/kxplayercardmanager.h"

#include <string>

#include "cmntypeinfo.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxplayercardedittitlename.h"
#include "mode/playercard/kxplayercardfriendcardlist.h"
#include "mode/playercard/kxplayercardtopstate.h"
#include "mode/playercard/kxuiplayercardbase.h"
#include "savedata/kxsavedata.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kManagerLayoutFile = "data/ui/customize/customize.tgbin";
constexpr const char* kManagerTextFile = "data/ui/customize/LANG/customize_txt.tgbin";
constexpr uint32_t kManagerCardMask = static_cast<uint32_t>(-0x2000c);

const kxUiPartDesc kManagerParts[kxPlayerCardManager::kPartCount] = {
    {kManagerLayoutFile, "dmy_gallery_playercard_edit_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0,
     1, kxUiPartDesc::kKeepTime},
    {kManagerLayoutFile, "customize_bg_black00_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kManagerLayoutFile, "dmy_gallery_playercard_title_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0,
     1, kxUiPartDesc::kKeepTime},
    {kManagerTextFile, "gallery_card_txt00", "dmy_title", kxUiPartDesc::kClump, 2, 0, 0, 1, kxUiPartDesc::kKeepTime},
};

void AddProfileBackground(kxFileLoadListForUi* list) {
  const kxSaveData* save = GetSaveData();
  const int32_t titleId = save != nullptr ? static_cast<int32_t>(save->profile.GetSelectedTitle()) : 0;
  const std::string background = kxPlayerCardBackgroundFile(kxPlayerTitleIndexOfId(titleId));
  if (!background.empty()) list->AddFile(background.c_str());
}

}  // namespace

int32_t kxPlayerCardAddManagerFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile(kManagerLayoutFile);
  list->AddFile(kManagerTextFile);
  return kxPlayerCardAddCardFiles(list);
}

int32_t kxPlayerCardAddCardFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  for (const char* path :
       {"data/ui/playerCard/playercard.tgbin", "data/ui/playerCard/title_plate/playercard_title_plate.tgbin",
        "data/ui/online/online_cmn.tgbin"})
    list->AddFile(path);
  AddProfileBackground(list);
  return 1;
}

kxPlayerCardManager::kxPlayerCardManager()
    : kxUiObjectBase("kxPlayerCardManager::Ctrl", 28, 0, "kxPlayerCardManager::Draw", 115, 0) {}

kxPlayerCardManager::~kxPlayerCardManager() { ReleaseAll(); }

void kxPlayerCardManager::ResetState() {
  kxUiObjectBase::ResetState();
  CreateParts(kManagerParts, kPartCount, nullptr, 0, nullptr);
  CreateCard();
  ChangeState();
  if (kxSoundTestKeyHelp() != nullptr)
    if (kxCmnMenuManager* menus = kxCmnMenuManager::Get())
      menus->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
}

void kxPlayerCardManager::CreateCard() {
  if (card_ != nullptr) return;
  cardOwned_ = kxNew<kxUiPlayerCard>("kxUiPlayerCard::Ctrl", 28, kManagerCardMask, "kxUiPlayerCard::Draw", 115,
                                     kManagerCardMask);
  card_ = cardOwned_;
  if (card_ == nullptr) return;
  card_->ResetState();
  card_->Attach("dmy_card", GetPart(0), 0);
  card_->SetOwnData(1);
}

void kxPlayerCardManager::ChangeState() {
  if (stateId_ == kLeave) return;
  if (state_ != nullptr) kxDelete(state_);
  state_ = nullptr;
  switch (stateId_) {
    case kTop:
      state_ = kxNew<kxPlayerCardTopState>();
      if (card_ != nullptr) card_->ShowTitleCursor(-1);
      break;
    case kEditTitle: state_ = kxNew<kxPlayerCardEditTitleName>(); break;
    case kFriendList:
      state_ = kxNew<kxPlayerCardFriendCardList>();
      if (card_ != nullptr) card_->SetAttached(0);
      break;
    default: break;
  }
  if (previousStateId_ == kFriendList && stateId_ != kFriendList && card_ != nullptr) card_->SetAttached(1);
  if (state_ != nullptr) {
    state_->SetManager(this);
    state_->ResetState();
  }
}

void kxPlayerCardManager::Request(int32_t id) {
  if (stateId_ == id) return;
  previousStateId_ = stateId_;
  stateId_ = id;
}

void kxPlayerCardManager::Ctrl() {
  kxUiObjectBase::Ctrl();
  if (stateId_ == kLeave && (state_ == nullptr || state_->IsClosed())) {
    if (card_ != nullptr) card_->SetAttached(0);
    finished_ = 1;
    return;
  }
  if (state_ == nullptr) return;
  if (state_->IsClosed()) ChangeState();
  if (state_ != nullptr) state_->Ctrl();
}

void kxPlayerCardManager::Draw() {
  kxUiObjectBase::Draw();
  if (state_ != nullptr) state_->Draw();
}

bool kxPlayerCardManager::IsIntroFinished() const {
  for (int32_t i = 0; i < 3; ++i) {
    const kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(i));
    if (anm != nullptr && anm->IsFinished() == 0) return false;
  }
  return true;
}

void kxPlayerCardManager::PlayIntro(int32_t reverse) {
  for (int32_t i = 0; i < 3; ++i) {
    kxUiAnm* anm = IsKindOf<kxUiAnm>(GetPart(i));
    if (anm == nullptr) continue;
    anm->SetVisible(1);
    anm->SetTime(reverse == 0 ? 0 : anm->GetEndTime());
    anm->SetSpeed(reverse == 0 ? 1.0f : -1.0f);
    anm->Play();
  }
}

void kxPlayerCardManager::ReleaseCard() {
  if (cardOwned_ != nullptr) {
    cardOwned_->ReleaseAll();
    kxDelete(cardOwned_);
  }
  cardOwned_ = nullptr;
  card_ = nullptr;
}

void kxPlayerCardManager::ReleaseAll() {
  if (state_ != nullptr) kxDelete(state_);
  state_ = nullptr;
  ReleaseCard();
  kxUiObjectBase::ReleaseAll();
}
