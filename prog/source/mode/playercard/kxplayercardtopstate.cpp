#include "mode/playercard/kxplayercardtopstate.h"

#include "cmntypeinfo.h"
#include "kxframework.h"
#include "kxscreeninputmanager.h"
#include "kxkernelmemory.h"
#include "memory/zokxmemory.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxplayercardmanager.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/kxuicmnbase.h"
#include "ui/kxuianm.h"
#include "zokxsystem.h"

namespace {

constexpr const char* kTopLayoutFile = "data/ui/customize/customize.tgbin";
constexpr const char* kTopTextFile = "data/ui/customize/LANG/customize_txt.tgbin";
constexpr const char* kTopCmnMenuFile = "data/ui/cmn/cmn_menu.tgbin";
constexpr const char* kTopCmnFile = "data/ui/cmn/cmn.tgbin";
constexpr uint32_t kTopUpBit = 0x10u, kTopDownBit = 0x40u;
constexpr uint32_t kTopWindowMask = 0xFFFDFFF4u;

const kxUiPartDesc kTopParts[kxPlayerCardTopState::kPartCount] = {
    {kTopLayoutFile, "dmy_gallery_playercard_top_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 1,
     kxUiPartDesc::kKeepTime},
    {kTopCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar00", kxUiPartDesc::kAnm, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kTopTextFile, "gallery_card_select_txt03", "dmy_bar_txt", kxUiPartDesc::kAnm, 1, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kTopCmnMenuFile, "cmn_menu_bar00_r", "dmy_bar01", kxUiPartDesc::kAnm, 0, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kTopTextFile, "gallery_card_select_txt01", "dmy_bar_txt", kxUiPartDesc::kAnm, 3, 0, 0, 1, kxUiPartDesc::kKeepTime},
    {kTopCmnFile, "cmn_new_icon00", "dmy_newicon", kxUiPartDesc::kAnm, 1, 0, 0, 0, 0},
    {kTopCmnFile, "cmn_new_icon00", "dmy_newicon", kxUiPartDesc::kAnm, 3, 0, 0, 0, 0},
};

constexpr const char* kTopEntryHelp[2] = {"customize_h028", "customize_h032"};

bool AnyOwnedTitle() {
  const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
  if (table == nullptr) return true;  // no table: the edit state lists nothing itself
  for (int32_t i = 0; i < table->GetCount(); ++i)
    if (const kxPlayerTitle* title = table->GetByIndex(i))
      if (kxIsPlayerTitleOwned(title->info.id)) return true;
  return false;
}

}  // namespace

void kxPlayerCardStateBase::RequestManagerState(int32_t id) {
  if (manager_ != nullptr) manager_->Request(id);
}

kxPlayerCardTopState::Runner::Runner(kxPlayerCardTopState* o) : kxStateTableTask(StepTable(), 3), owner(o) {}

const kxStateTableTask::State* kxPlayerCardTopState::StepTable() {
  static const kxStateTableTask::State table[] = {
      {"Start", nullptr, &StartUpdate, nullptr, nullptr},
      {"SelectTop", &SelectEnter, &SelectUpdate, nullptr, nullptr},
      {"End", nullptr, &EndUpdate, nullptr, nullptr},
  };
  return table;
}

void kxPlayerCardTopState::Runner::BeginStep() { owner->kxUiObjectBase::Ctrl(); }

kxPlayerCardTopState::kxPlayerCardTopState() : runner_(this) {}

kxPlayerCardTopState::~kxPlayerCardTopState() { ReleaseAll(); }

kxUiAnm* kxPlayerCardTopState::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

void kxPlayerCardTopState::Ctrl() { runner_.RunStates(); }

void kxPlayerCardTopState::ResetState() {
  const int32_t previous = manager_ != nullptr ? manager_->GetPreviousStateId() : -1;
  const bool fresh = previous != kxPlayerCardManager::kEditTitle && previous != kxPlayerCardManager::kFriendList;
  cursor_ = previous == kxPlayerCardManager::kFriendList ? 1 : 0;
  itemCount_ = 2;
  wrap_ = 1;
  CreateParts(kTopParts, kPartCount, nullptr, 0, nullptr);
  PlayPart0(false);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    OpenKeyHelp(menu);
    OpenWindow(menu);
  }
  Highlight();
  kxResetDuelParam();
  runner_.RequestState(kStart);
  const bool marks[2] = {kxHasNewPlayerTitle(), kxHasNewFriendCard()};
  for (int32_t i = 0; i < 2; ++i)
    if (kxUiAnm* mark = Part(kNew0 + i)) {
      mark->SetVisible(marks[i] ? 1 : 0);
      mark->SetTime(0);
      mark->Play();
    }
  if (fresh) kxCmnMenuManager::SetTitleText("customize_h025");
}

void kxPlayerCardTopState::ReleaseAll() {
  if (messageWindow_ != nullptr) zokxDestroy(messageWindow_);
  messageWindow_ = nullptr;
}

void kxPlayerCardTopState::PlayPart0(bool backward) {
  kxUiAnm* root = Part(kRoot);
  if (root == nullptr) return;
  root->SetVisible(1);
  root->SetTime(backward ? root->GetEndTime() : 0);
  root->SetSpeed(backward ? -1.0f : 1.0f);
  root->Play();
}

void kxPlayerCardTopState::Highlight() {
  for (int32_t i = 0; i < itemCount_; ++i)
    for (int32_t part : {kBar0 + 2 * i, kLabel0 + 2 * i})
      if (kxUiAnm* anm = Part(part)) {
        anm->SetTime(i == cursor_ ? kHighlightTime : 0);
        anm->Hold();
      }
  kxCmnMenuManager::SetTitleText(kTopEntryHelp[cursor_]);
}

void kxPlayerCardTopState::StartUpdate(kxStateTableTask* runner) {
  kxPlayerCardTopState* self = static_cast<Runner*>(runner)->owner;
  if (!kxSoundTestAnmFinished(self->Part(kRoot))) return;
  self->active_ = 1;
  runner->RequestState(kSelectTop);
}

void kxPlayerCardTopState::SelectEnter(kxStateTableTask* runner) { static_cast<Runner*>(runner)->owner->active_ = 1; }

void kxPlayerCardTopState::SelectUpdate(kxStateTableTask* runner) {
  kxPlayerCardTopState* self = static_cast<Runner*>(runner)->owner;
  if (self->active_ != 0) self->MenuInput();
}

void kxPlayerCardTopState::EndUpdate(kxStateTableTask* runner) {
  kxPlayerCardTopState* self = static_cast<Runner*>(runner)->owner;
  if (self->manager_ != nullptr && !self->manager_->IsIntroFinished()) return;
  if (!kxSoundTestAnmFinished(self->Part(kRoot))) return;
  self->finished_ = 1;
}

void kxPlayerCardTopState::MenuInput() {
  if (messageWindow_ != nullptr) {
    // The menu waits for the message to be acknowledged and closed.
    if (messageWindow_->GetPhase() == kxUiTransition::kClosed) {
      zokxDestroy(messageWindow_);
      messageWindow_ = nullptr;
    }
    return;
  }
  uint32_t trigger = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  const int32_t hit = pointer != nullptr ? pointer->HitTestArea("MenuList") : -1;
  if (hit >= 0 && hit < itemCount_) {
    const bool clicked = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
    if (pointer->IsActive() != 0 || clicked) {
      if (hit != cursor_) {
        cursor_ = hit;
        Highlight();
        kxSoundTestPlaySound(0);
      }
      if (clicked)
        if (const zokxSystem* system = zokxSystem::Get()) trigger |= system->confirmMask;
    }
  }
  if (kxSoundTestDecide(trigger)) {
    Decide();
  } else if (kxSoundTestCancel(trigger)) {
    Cancel();
  } else if ((repeat & kTopDownBit) != 0 && itemCount_ > 1) {
    if (cursor_ + 1 < itemCount_ || (trigger & kTopDownBit) != 0) Move(1);
  } else if ((repeat & kTopUpBit) != 0 && itemCount_ > 1) {
    if (cursor_ > 0 || (trigger & kTopUpBit) != 0) Move(-1);
  }
}

void kxPlayerCardTopState::Move(int32_t step) {
  int32_t v = cursor_ + step;
  if (wrap_ != 0) {
    if (v >= itemCount_) v -= itemCount_;
    if (v < 0) v = itemCount_ - 1;
  } else {
    v = v < 0 ? 0 : (v >= itemCount_ ? itemCount_ - 1 : v);
  }
  cursor_ = v;
  Highlight();
  kxSoundTestPlaySound(0);
}

void kxPlayerCardTopState::Decide() {
  kxSoundTestPlaySound(1);
  if (cursor_ == 0) {
    if (!AnyOwnedTitle()) {
      OpenMessage("playercard_t011");
      return;
    }
    RequestManagerState(kxPlayerCardManager::kEditTitle);
  } else {
    const kxSaveData* save = GetSaveData();
    if (save != nullptr && save->GetMatchHistoryCount() == 0) {
      OpenMessage("playercard_t010");
      return;
    }
    RequestManagerState(kxPlayerCardManager::kFriendList);
  }
  AfterRequest();
}

void kxPlayerCardTopState::AfterRequest() {
  active_ = 0;
  PlayPart0(true);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  runner_.RequestState(kEnd);
}

void kxPlayerCardTopState::Cancel() {
  kxSoundTestPlaySound(2);
  active_ = 0;
  if (manager_ != nullptr) manager_->PlayIntro(1);
  PlayPart0(true);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    OpenKeyHelp(menu);
    OpenWindow(menu);
  }
  runner_.RequestState(kEnd);
  RequestManagerState(kxPlayerCardManager::kLeave);
}

void kxPlayerCardTopState::OpenMessage(const char* textId) {
  messageWindow_ = ZOKX_NEW kxUiSelectWindowApp("kxUiPlayerCardTopStateWindow::Ctrl", 28, kTopWindowMask,
                                                "kxUiPlayerCardTopStateWindow::Draw", 115, kTopWindowMask);
  if (messageWindow_ == nullptr) return;
  messageWindow_->CreateDefault();
  messageWindow_->AddRow(textId, 1, 1);
  messageWindow_->kxUiTransition::Open();
}
