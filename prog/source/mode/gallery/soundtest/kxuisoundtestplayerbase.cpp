#include "mode/gallery/soundtest/kxuisoundtestplayerbase.h"

#include <cstdio>

#include "cmntypeinfo.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kPlayerCmnFile = "data/ui/cmn/cmn.tgbin";
// The lettering of the heading and of the playing track's title, on dark plates.
constexpr uint32_t kPlayerLightText = 0xFFFFFFFFu;

const kxUiPartDesc kPlayerMusicParts[kxUiSoundTestPlayerBase::kPartCount] = {
    {kxUiSoundTestPlayerBase::kFile, "dmy_gallery_miusicplayer_title_in", nullptr, 0, -2, 0, 1, 1, 0},
    {kxUiSoundTestPlayerBase::kFile, "dmy_gallery_miusicplayer_bgm_menu_in", nullptr, 0, -2, 0, 1, 1, 0},
    {kxUiSoundTestPlayerBase::kFile, "gallery_miusicplayer_window00", "dmy_window", 0, 1, 0, 1, 1, 0},
    {kxUiSoundTestPlayerBase::kFile, "gallery_miusicplayer_cursor00", "dmy_miusic_name00", 0, 2, 0, 0, 1, 0},
    {kxUiSoundTestPlayerBase::kFile, "gallery_miusic_icon00", "dmy_miusic_icon00", 0, 2, 0, 1, 0, 0},
};

std::string PlayerNode(const char* format, int32_t i) {
  char name[48];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

kxUiAnm* PlayerAnm(const kxUiObjectBase* screen, int32_t index) { return IsKindOf<kxUiAnm>(screen->GetPart(index)); }

float PlayerTextScale() { return kxIsSpaceSeparatedLanguage(-1) ? 0.9f : 1.0f; }

}  // namespace

// ---- mascot and panel

void kxUiGallerySoundChara::Setup(kxUiObjectBase* owner, kxUiObject* carrier) {
  static const char* const kNodes[kPartCount] = {"gallery_miusicplayer_char_on", "gallery_miusicplayer_char_off",
                                                 "gallery_miusicplayer_gion00_on"};
  for (int32_t i = 0; i < kPartCount; ++i) {
    parts_[i] = nullptr;
    if (owner == nullptr || carrier == nullptr) continue;
    kxUiObject* out = nullptr;
    const char* file = i == kNotes ? kxUiSoundTestPlayerBase::kGionFile : kxUiSoundTestPlayerBase::kFile;
    parts_[i] = owner->CreateAnmPart(&out, &owner->GetElements(), file, kNodes[i], "dmy_char", carrier, "matrix");
    if (parts_[i] != nullptr) parts_[i]->SetLoop(1);
  }
  if (parts_[kOn] != nullptr) parts_[kOn]->SetVisible(0);
  playing_ = 0;
}

void kxUiGallerySoundChara::ShowStopped() {
  playing_ = 0;
  for (int32_t i : {kOn, kNotes})
    if (parts_[i] != nullptr) parts_[i]->SetVisible(0);
  kxSoundTestPlayFrom0(parts_[kOff], 1.0f);
}

void kxUiGallerySoundChara::ShowPlaying() {
  playing_ = 1;
  if (parts_[kOff] != nullptr) parts_[kOff]->SetVisible(0);
  for (int32_t i : {kOn, kNotes}) kxSoundTestPlayFrom0(parts_[i], 1.0f);
}

void kxUiGallerySoundChara::PlayBackwards() {
  for (kxUiAnm* part : parts_) {
    if (part == nullptr) continue;
    part->SetSpeed(-1.0f);
    part->Play();
  }
}

void kxUiGallerySoundController::Setup(kxUiObjectBase* owner, kxUiObject* carrier) {
  static const char* const kNodes[kPartCount] = {
      "gallery_miusicplayer_button00", "gallery_miusicplayer_button00", "gallery_miusicplayer_button00",
      "gallery_miusicplayer_button00", "gallery_miusicplayer_button00", "gallery_miusicplayer_play_on",
      "gallery_miusicplayer_stay_on",  "gallery_miusicplayer_back_on",  "gallery_miusicplayer_next_on",
      "gallery_miusicplayer_stop_on",  "gallery_miusic_icon_loop"};
  static const char* const kAttach[kPartCount] = {
      "dmy_button_play", "dmy_button_play", "dmy_button_back", "dmy_button_next", "dmy_button_play", "dmy_button_play",
      "dmy_button_play", "dmy_button_back", "dmy_button_next", "dmy_button_play", "dmy_icon_loop"};
  for (int32_t i = 0; i < kPartCount; ++i) {
    parts_[i] = nullptr;
    if (owner == nullptr || carrier == nullptr) continue;
    kxUiObject* out = nullptr;
    parts_[i] = owner->CreateAnmPart(&out, &owner->GetElements(), kxUiSoundTestPlayerBase::kFile, kNodes[i], kAttach[i],
                                     carrier, "matrix");
    if (parts_[i] == nullptr) continue;
    if (i <= kStop) {
      // The buttons hold at their own frame: 0 play, 1 pause, 2 back, 3
      // next, 4 stop.
      parts_[i]->SetTime(i * 3000 / 30);
      parts_[i]->Hold();
    } else {
      parts_[i]->SetVisible(0);
    }
  }
  for (int32_t i : {kPlay, kPause})
    if (parts_[i] != nullptr) parts_[i]->SetVisible(0);
  button_ = kStop;
  flash_ = -1;
  repeatIcon_ = 0;
}

void kxUiGallerySoundController::Press(int32_t button) {
  if (flash_ >= 0 && parts_[flash_] != nullptr) parts_[flash_]->SetVisible(0);
  flash_ = kFlashBase + button;
  if (flash_ < kRepeatIcon) kxSoundTestPlayFrom0(parts_[flash_], 1.0f);
  button_ = button;
  for (int32_t i : {kPlay, kPause, kStop})
    if (parts_[i] != nullptr) parts_[i]->SetVisible(i == button ? 1 : 0);
}

void kxUiGallerySoundController::SetRepeatIcon(int32_t on) {
  repeatIcon_ = on != 0 ? 1 : 0;
  if (parts_[kRepeatIcon] != nullptr) parts_[kRepeatIcon]->SetVisible(repeatIcon_);
}

void kxUiGallerySoundController::Ctrl() {
  if (flash_ < 0 || flash_ >= kRepeatIcon || parts_[flash_] == nullptr) return;
  if (parts_[flash_]->IsFinished() != 0) {
    parts_[flash_]->SetVisible(0);
    flash_ = -1;
  }
}

// ---- the list screen

kxUiSoundTestPlayerBase::kxUiSoundTestPlayerBase(int32_t mode, const char* ctrlName, const char* drawName)
    : kxUiCmnBase(ctrlName, 28, 0, drawName, 115, 0), mode_(mode) {}

kxUiSoundTestPlayerBase::~kxUiSoundTestPlayerBase() = default;

void kxUiSoundTestPlayerBase::Ctrl() {
  kxUiCmnBase::Ctrl();
  panel_.Ctrl();
  controls_.Ctrl();
  CheckPlaybackEnd();
}

void kxUiSoundTestPlayerBase::Draw() {
  kxUiCmnBase::Draw();
  controls_.Draw();
}

void kxUiSoundTestPlayerBase::ResetState() { Setup(); }

void kxUiSoundTestPlayerBase::Setup() {
  owned_.clear();
  kxUiCmnBase::ResetState();
  BuildList();
  kxUiPartDesc table[kPartCount];
  for (int32_t i = 0; i < kPartCount; ++i) table[i] = kPlayerMusicParts[i];
  if (mode_ == kVoice) table[kMenuIn].node = "dmy_gallery_miusicplayer_voice_menu_in";
  CreateParts(table, kPartCount, nullptr, 0, nullptr);
  if (kxUiAnm* menu = PlayerAnm(this, kMenuIn)) {
    kxSoundTestPlayFrom0(menu, 1.0f);
    menu->SetLoop(1);
    const zokxVector3 offset{0.0f, 0.0f, -0.5f};
    menu->SetOffset(&offset);
  }
  kxUiObject* out = nullptr;
  carrier_ = CreateAnmPart(&out, &elements, kFile, "dmy_gallery_miusicplayer_char_in", nullptr, nullptr, nullptr);
  mascot_.Setup(this, carrier_);
  out = nullptr;
  panelCarrier_ = CreateAnmPart(&out, &elements, kFile, "gallery_miusicplayer_window02", "dmy_miusic_control",
                                GetPart(kMenuIn), "matrix");
  panel_.Setup(this, panelCarrier_);
  CreateRowElements();
  SetRepeatFlag(0);
  controls_.CreateScrollBar(GetPart(kWindow), list_.count);
  PlaceCursor();
  RefreshRows();
  kxSoundTestSetHelpLine(mode_ == kMusic ? "gallery_sound_h002" : "gallery_sound_h004");
  UpdateKeyHelp();
}

void kxUiSoundTestPlayerBase::CreateRowElements() {
  kxUiObject* window = GetPart(kWindow);
  for (int32_t i = 0; i < kRows; ++i) {
    Row& row = rows_[i];
    row = Row{};
    if (window == nullptr) continue;
    if ((row.nameText = kxUiFontApp::CreateText(-1, kElementLayer, -1)) != nullptr) {
      elements.Add(row.nameText);
      row.nameText->Setup(window, PlayerNode("dmy_miusic_name0%d", i).c_str(), "matrix", 0);
    }
    if ((row.numberText = kxUiFontApp::CreateText(-1, kElementLayer, -1)) != nullptr) {
      elements.Add(row.numberText);
      row.numberText->Setup(window, PlayerNode("dmy_miusic_no0%d", i).c_str(), "matrix", 0);
    }
    kxUiObject* out = nullptr;
    const std::string iconNode = PlayerNode("dmy_newicon%02d", i);
    row.newIcon = CreateAnmPart(&out, &elements, kPlayerCmnFile, "cmn_new_icon00", iconNode.c_str(), window, "matrix");
    if (row.newIcon != nullptr) row.newIcon->SetVisible(0);
    out = nullptr;
    row.lockIcon = CreateAnmPart(&out, &elements, kFile, "gallery_icon_lock", iconNode.c_str(), window, "matrix");
    if (row.lockIcon != nullptr) {
      const zokxVector3 offset{13.0f, 2.0f, 0.0f};
      row.lockIcon->SetOffset(&offset);
      row.lockIcon->SetPostScale(zokxVector3{0.5f, 0.5f, 0.5f});
      row.lockIcon->SetVisible(0);
    }
  }
  heading_ = nullptr;
  if (kxUiObject* title = GetPart(kTitleIn); title != nullptr) {
    if ((heading_ = kxUiFontApp::CreateText(-1, kElementLayer, -1)) != nullptr) {
      elements.Add(heading_);
      heading_->Setup(title, "dmy_title", "matrix", 0);
      heading_->SetScale(PlayerTextScale(), PlayerTextScale(), 1.0f);
      heading_->SetText(kxGetText(mode_ == kMusic ? "gallery_sound_t000" : "gallery_sound_t001"));
      // White on the title's dark plate, as the menu's title reads.
      heading_->SetColorBytes(kPlayerLightText);
    }
  }
  titleText_ = nullptr;
  if (panelCarrier_ != nullptr && (titleText_ = kxUiFontApp::CreateText(-1, kElementLayer, -1)) != nullptr) {
    elements.Add(titleText_);
    titleText_->Setup(panelCarrier_, "dmy_title_l", "matrix", 0);
    titleText_->SetScale(PlayerTextScale(), PlayerTextScale(), 1.0f);
    titleText_->SetColorBytes(kPlayerLightText);
  }
}

void kxUiSoundTestPlayerBase::ReleaseAll() {
  if (const kxSoundTestEntry* entry = GetCurrent(); entry != nullptr && IsEntryNew(*entry)) MarkEntrySeen(*entry);
  for (Row& row : rows_) row = Row{};
  heading_ = nullptr;
  titleText_ = nullptr;
  carrier_ = nullptr;
  panelCarrier_ = nullptr;
  mascot_.Setup(nullptr, nullptr);
  panel_.Setup(nullptr, nullptr);
  controls_.Release();
  owned_.clear();
  entries_.clear();
  list_.Reset(0);
  kxUiCmnBase::ReleaseAll();
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
}

void kxUiSoundTestPlayerBase::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

kxUiTransition* kxUiSoundTestPlayerBase::GetKeyHelpTransition() const {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? menu->GetKeyHelpTransition() : nullptr;
}

kxUiTransition* kxUiSoundTestPlayerBase::GetWindowTransition() const {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? menu->GetWindowTransition() : nullptr;
}

const kxSoundTestEntry* kxUiSoundTestPlayerBase::GetCurrent() const {
  const int32_t i = list_.cursor;
  return i >= 0 && i < static_cast<int32_t>(entries_.size()) ? &entries_[i] : nullptr;
}

bool kxUiSoundTestPlayerBase::IsSelectable(int32_t row) const {
  return row >= 0 && row < static_cast<int32_t>(owned_.size()) && owned_[row] != 0;
}

bool kxUiSoundTestPlayerBase::WatchedFinished() const {
  return kxSoundTestAnmFinished(PlayerAnm(this, kMenuIn)) && kxSoundTestAnmFinished(PlayerAnm(this, kTitleIn));
}

void kxUiSoundTestPlayerBase::OnOpenStart() {
  kxSoundTestPlayFrom0(PlayerAnm(this, kMenuIn), 1.0f);
  kxSoundTestPlayFrom0(PlayerAnm(this, kTitleIn), 1.0f);
  // The menu carrier loops; only the title's opening gates the screen.
  if (kxUiAnm* menu = PlayerAnm(this, kMenuIn)) menu->SetLoop(1);
  controls_.ShowScrollBar(true);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    OpenKeyHelp(menu);
    OpenWindow(menu);
  }
  SetState(kCmnOpening);
}

void kxUiSoundTestPlayerBase::OnOpening() {
  if (!kxSoundTestAnmFinished(PlayerAnm(this, kTitleIn))) return;
  if (!controls_.HasPointerRows()) controls_.CreatePointerRows(GetPart(kWindow), list_.visibleRows);
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiSoundTestPlayerBase::OnOpen() {
  if (!IsInputEnabled()) return;
  const uint32_t triggered = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  // The pointer goes first: the cursor follows it to its row, and a click
  // decides that row.
  const kxSoundTestListControls::PointerStep pointer = controls_.UpdatePointer(list_);
  if (pointer.moved) {
    const int32_t before = list_.cursor;
    MoveCursorByPointer(pointer);
    if (list_.cursor != before) previousCursor_ = before;
    RefreshRows();
    UpdateKeyHelp();
  }
  if (kxSoundTestDecide(triggered) || pointer.clicked) {
    const bool onPlayingRow = list_.cursor == nowPlayingRow_;
    if (playing_ != 0 && onPlayingRow) {
      panel_.Press(kxUiGallerySoundController::kPause);
      Pause();
      UpdateKeyHelp();
      mascot_.ShowStopped();
      kxSoundTestPlaySound(kSoundDecide);
    } else if (paused_ != 0 && onPlayingRow) {
      panel_.Press(kxUiGallerySoundController::kPlay);
      Resume();
      UpdateKeyHelp();
      mascot_.ShowPlaying();
      kxSoundTestPlaySound(kSoundDecide);
    } else {
      const bool selectable = IsSelectable(list_.cursor);
      Play(1);
      kxSoundTestPlaySound(selectable ? kSoundDecide : kSoundRefused);
    }
    return;
  }
  if (kxSoundTestCancel(triggered)) {
    kxSoundTestPlaySound(kSoundCancel);
    if (playing_ != 0 || paused_ != 0) {
      Stop();
      ResumePlayers();
      RefreshRows();
      mascot_.ShowStopped();
      panel_.Press(kxUiGallerySoundController::kStop);
      SetRepeatFlag(0);
    } else {
      Leave();
    }
    return;
  }
  int32_t delta = 0;
  if ((repeat & kxSoundTestList::kPadDown) != 0) {
    delta = 1;
  } else if ((repeat & kxSoundTestList::kPadUp) != 0) {
    delta = -1;
  }
  if (delta == 0 || pointer.moved) return;
  const int32_t before = list_.cursor;
  MoveCursor(delta, triggered);
  if (list_.cursor != before) previousCursor_ = before;
  RefreshRows();
  UpdateKeyHelp();
}

void kxUiSoundTestPlayerBase::MoveCursor(int32_t delta, uint32_t triggered) {
  if (!list_.MoveByPad(delta, triggered)) return;
  PlaceCursor();
  kxSoundTestPlaySound(kSoundCursor);
  if (playing_ == 0 && paused_ == 0) SetRepeatFlag(0);
}

void kxUiSoundTestPlayerBase::MoveCursorByPointer(const kxSoundTestListControls::PointerStep& step) {
  const int32_t delta = step.cursor - list_.cursor;
  list_.MoveByPointer(step.cursor, step.windowRow);
  PlaceCursor();
  kxSoundTestPlaySound(kSoundCursor);
  if (delta != 0 && playing_ == 0 && paused_ == 0) SetRepeatFlag(0);
}

void kxUiSoundTestPlayerBase::PlaceCursor() {
  kxUiAnm* cursor = PlayerAnm(this, kCursor);
  kxUiAnm* window = PlayerAnm(this, kWindow);
  if (cursor == nullptr || window == nullptr) return;
  cursor->AttachTo(window, PlayerNode("dmy_miusic_name0%d", list_.windowRow).c_str(), "matrix", 0);
}

void kxUiSoundTestPlayerBase::Leave() {
  SetDoneFlag(1);
  SetResult(0);
  SetState(kCmnClosing);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  for (int32_t part : {kMenuIn, kTitleIn}) {
    if (kxUiAnm* anm = PlayerAnm(this, part)) {
      anm->SetLoop(0);
      anm->SetSpeed(-1.0f);
      anm->Play();
    }
  }
  mascot_.PlayBackwards();
}

void kxUiSoundTestPlayerBase::OnClosed() {
  if (WatchedFinished()) SetState(kCmnClosed);
}

void kxUiSoundTestPlayerBase::RefreshRows() {
  if (previousCursor_ >= 0 && previousCursor_ < static_cast<int32_t>(entries_.size())) {
    if (IsEntryNew(entries_[previousCursor_])) MarkEntrySeen(entries_[previousCursor_]);
  }
  previousCursor_ = -1;
  const int32_t first = list_.FirstVisible();
  controls_.SetScrollPosition(first);
  for (int32_t i = 0; i < kRows; ++i) {
    Row& row = rows_[i];
    const int32_t index = first + i;
    if (index >= list_.count) {
      row.name.clear();
      row.number = 0;
      row.selectable = row.newShown = row.lockShown = 0;
      if (row.nameText != nullptr) row.nameText->SetText("");
      if (row.numberText != nullptr) row.numberText->SetText("");
      if (row.newIcon != nullptr) row.newIcon->SetVisible(0);
      if (row.lockIcon != nullptr) row.lockIcon->SetVisible(0);
      continue;
    }
    const kxSoundTestEntry& entry = entries_[index];
    const int32_t owned = IsSelectable(index) ? 1 : 0;
    row.selectable = owned;
    row.grey = owned != 0 ? 1.0f : 0.5f;
    row.name = kxGetTextByHash(entry.unlock.nameTextHash);
    row.newShown = IsEntryNew(entry) ? 1 : 0;
    row.lockShown = ShowsLock(entry, owned) ? 1 : 0;
    row.number = index + 1;
    const float rgba[4] = {row.grey, row.grey, row.grey, 1.0f};
    if (row.nameText != nullptr) {
      row.nameText->SetText(row.name.c_str());
      row.nameText->SetColor(rgba, 1);
    }
    if (row.numberText != nullptr) {
      row.numberText->SetTextF("%d", row.number);
      row.numberText->SetColor(rgba, 1);
    }
    if (row.newIcon != nullptr) {
      row.newIcon->SetVisible(row.newShown);
      if (row.newShown != 0) row.newIcon->Play();
    }
    if (row.lockIcon != nullptr) row.lockIcon->SetVisible(row.lockShown);
  }
  ShowTitle(GetCurrent());
  UpdateNowPlayingIcon();
}

void kxUiSoundTestPlayerBase::CheckPlaybackEnd() {
  if (playing_ != 0 && HasPlaybackEnded()) Stop();
}

void kxUiSoundTestPlayerBase::Play(int32_t flag) {
  const kxSoundTestEntry* current = GetCurrent();
  if (current == nullptr || !IsSelectable(list_.cursor)) return;
  const kxSoundTestEntry entry = *current;
  StartPlay(entry);
  paused_ = 0;
  playing_ = 1;
  if (flag != 0) panel_.Press(kxUiGallerySoundController::kPlay);
  nowPlayingRow_ = list_.cursor;
  UpdateNowPlayingIcon();
  mascot_.ShowPlaying();
  UpdateKeyHelp();
  ShowTitle(&entry);
  SetRepeatFlag(entry.repeat ? 1 : 0);
  if (flag != 0) {
    MarkEntrySeen(entry);
    RefreshRows();
  }
}

void kxUiSoundTestPlayerBase::Stop() {
  StopPlay();
  playing_ = 0;
  paused_ = 0;
  UpdateNowPlayingIcon();
  mascot_.ShowStopped();
  panel_.Press(kxUiGallerySoundController::kStop);
  UpdateKeyHelp();
  if (nowPlayingRow_ != list_.cursor) SetRepeatFlag(0);
}

void kxUiSoundTestPlayerBase::Pause() {
  PausePlayers();
  playing_ = 0;
  paused_ = 1;
}

void kxUiSoundTestPlayerBase::Resume() {
  ResumePlayers();
  paused_ = 0;
  playing_ = 1;
}

void kxUiSoundTestPlayerBase::SetRepeatFlag(int32_t on) {
  repeat_ = on;
  panel_.SetRepeatIcon(on);
}

void kxUiSoundTestPlayerBase::ShowTitle(const kxSoundTestEntry* entry) {
  title_ = entry != nullptr ? kxGetTextByHash(entry->unlock.subTextHash) : "";
  if (titleText_ != nullptr) titleText_->SetText(title_.c_str());
}

void kxUiSoundTestPlayerBase::UpdateKeyHelp() {
  kxUiKeyHelpApp* bar = kxSoundTestKeyHelp();
  if (bar == nullptr) return;
  bar->Clear();
  const bool onPlayingRow = list_.cursor == nowPlayingRow_;
  if (paused_ != 0 && onPlayingRow) {
    bar->AddKey(29, kxGetText("gallery_sound_t008"));
  } else if (playing_ != 0 && onPlayingRow) {
    bar->AddKey(29, kxGetText("gallery_sound_t007"));
  } else if (IsSelectable(list_.cursor)) {
    bar->AddKey(29, kxGetText("gallery_sound_t005"));
  }
  if (playing_ != 0 || paused_ != 0) {
    bar->AddKey(30, kxGetText("gallery_sound_t006"));
  } else {
    bar->AddPreset(6);
  }
  bar->Refresh();
}

void kxUiSoundTestPlayerBase::UpdateNowPlayingIcon() {
  kxUiAnm* icon = PlayerAnm(this, kNowPlaying);
  if (icon == nullptr) return;
  icon->SetVisible(0);
  if (playing_ == 0 && paused_ == 0) return;
  const int32_t row = nowPlayingRow_ - list_.FirstVisible();
  if (row < 0 || row >= list_.visibleRows) return;
  icon->SetVisible(1);
  if (kxUiAnm* window = PlayerAnm(this, kWindow))
    icon->AttachTo(window, PlayerNode("dmy_miusic_icon0%d", row).c_str(), "matrix", 0);
}
