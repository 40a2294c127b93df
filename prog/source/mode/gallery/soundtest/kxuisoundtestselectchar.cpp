#include "mode/gallery/soundtest/kxuisoundtestselectchar.h"

#include <cstdio>

#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "mode/gallery/soundtest/kxsoundtestitems.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/gallery/soundtest/kxsoundtestui.h"
#include "mode/kxcmnmenumanager.h"
#include "std/zokxvector.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kSelectCharFile = "data/ui/gallery/gallery.tgbin";

const kxUiPartDesc kSelectCharParts[kxUiSoundTestSelectChar::kPartCount] = {
    {kSelectCharFile, "dmy_gallery_miusicplayer_voice_csel_menu_in", nullptr, 0, -2, 0, 1, 1, 0},
    {kSelectCharFile, "gallery_miusicplayer_window00", "dmy_window", 0, 0, 0, 1, 1, 0},
    {kSelectCharFile, "gallery_miusicplayer_cursor00", "dmy_miusic_name00", 0, 1, 0, 1, 1, 0},
};

std::string SelectCharNode(const char* format, int32_t i) {
  char name[48];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

}  // namespace

kxUiSoundTestSelectChar* kxUiSoundTestSelectChar::instance_ = nullptr;

kxUiSoundTestSelectChar::kxUiSoundTestSelectChar(int32_t* rememberedCursor)
    : kxUiCmnBase("kxUiSoundTestSelectChar::Ctrl", 28, 0, "kxUiSoundTestSelectChar::Draw", 115, 0),
      remembered_(rememberedCursor) {
  instance_ = this;
}

kxUiSoundTestSelectChar::~kxUiSoundTestSelectChar() {
  if (remembered_ != nullptr) *remembered_ = list_.cursor;
  ReleaseAll();
  if (instance_ == this) instance_ = nullptr;
}

void kxUiSoundTestSelectChar::Ctrl() {
  kxUiCmnBase::Ctrl();
  controls_.Ctrl();
}

void kxUiSoundTestSelectChar::Draw() {
  kxUiCmnBase::Draw();
  controls_.Draw();
}

kxUiAnm* kxUiSoundTestSelectChar::Part(int32_t index) const { return IsKindOf<kxUiAnm>(GetPart(index)); }

void kxUiSoundTestSelectChar::BuildCharacterList() {
  records_.clear();
  const kxSoundTestParam* table = GetSoundTestParam();
  if (table == nullptr) return;
  zokxVector<kxSelectableChara> charas;
  GetSelectableCharacters(&charas);
  for (const kxSelectableChara& chara : charas) {
    const kxSoundTestParam::VoiceList* voices =
        chara.code != nullptr ? table->GetVoicesOfCharacter(chara.code) : nullptr;
    if (voices == nullptr || voices->empty()) continue;
    records_.push_back(
        {GetCharaIdByCode(chara.code), HasNewVoice(chara.code) ? 1 : 0, CountOwnedVoices(chara.code) == 0 ? 1 : 0});
  }
}

void kxUiSoundTestSelectChar::ResetState() {
  kxUiCmnBase::ResetState();
  BuildCharacterList();
  list_.Reset(static_cast<int32_t>(records_.size()));
  list_.cursor = remembered_ != nullptr ? *remembered_ : 0;
  list_.PlaceWindowForCursor();
  CreateParts(kSelectCharParts, kPartCount, nullptr, 0, nullptr);
  if (kxUiAnm* cursor = Part(kCursor)) {
    kxSoundTestPlayFrom0(cursor, 1.0f);
    cursor->SetLoop(1);
    const zokxVector3 offset{0.0f, 0.0f, -0.5f};
    cursor->SetOffset(&offset);
  }
  kxUiObject* window = GetPart(kWindow);
  for (int32_t i = 0; i < kxSoundTestList::kMaxVisible; ++i) {
    Row& row = rows_[i];
    row = Row{};
    if (window == nullptr) continue;
    if ((row.nameText = kxUiFontApp::CreateText(-1, kElementLayer, -1)) != nullptr) {
      elements.Add(row.nameText);
      row.nameText->Setup(window, SelectCharNode("dmy_miusic_name0%d", i).c_str(), "matrix", 0);
    }
    kxUiObject* out = nullptr;
    row.newIcon = CreateAnmPart(&out, &elements, "data/ui/cmn/cmn.tgbin", "cmn_new_icon00",
                                SelectCharNode("dmy_newicon%02d", i).c_str(), window, "matrix");
    if (row.newIcon != nullptr) row.newIcon->SetVisible(0);
  }
  heading_ = nullptr;
  if (window != nullptr && (heading_ = kxUiFontApp::CreateText(-1, kElementLayer, -1)) != nullptr) {
    elements.Add(heading_);
    heading_->Setup(window, "dmy_title", "matrix", 0);
    const float scale = kxIsSpaceSeparatedLanguage(-1) ? 0.9f : 1.0f;
    heading_->SetScale(scale, scale, 1.0f);
    heading_->SetColorBytes(0x000000FFu);
    heading_->SetText(kxGetText("cmn_chara_select"));
  }
  controls_.CreateScrollBar(window, list_.count);
  PlaceCursor();
  RefreshRows();
  kxSoundTestSetHelpLine("gallery_sound_h005");
}

void kxUiSoundTestSelectChar::ReleaseAll() {
  for (Row& row : rows_) row = Row{};
  heading_ = nullptr;
  controls_.Release();
  kxUiCmnBase::ReleaseAll();
}

void kxUiSoundTestSelectChar::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

kxUiTransition* kxUiSoundTestSelectChar::GetKeyHelpTransition() const {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? menu->GetKeyHelpTransition() : nullptr;
}

kxUiTransition* kxUiSoundTestSelectChar::GetWindowTransition() const {
  kxUiCmnMenu* menu = kxSoundTestCmnMenu();
  return menu != nullptr ? menu->GetWindowTransition() : nullptr;
}

const char* kxUiSoundTestSelectChar::GetSelectedCode() const {
  const int32_t i = list_.cursor;
  if (i < 0 || i >= static_cast<int32_t>(records_.size())) return nullptr;
  return GetCharaCode(records_[i].charaId);
}

void kxUiSoundTestSelectChar::RefreshRows() {
  const int32_t first = list_.FirstVisible();
  controls_.SetScrollPosition(first);
  for (int32_t i = 0; i < kxSoundTestList::kMaxVisible; ++i) {
    Row& row = rows_[i];
    const int32_t index = first + i;
    row.used = index < list_.count ? 1 : 0;
    if (row.used == 0) {
      row.name.clear();
      row.newShown = 0;
      if (row.nameText != nullptr) row.nameText->SetText("");
      if (row.newIcon != nullptr) row.newIcon->SetVisible(0);
      continue;
    }
    const Record& record = records_[index];
    const char* code = GetCharaCode(record.charaId);
    const char* name = code != nullptr ? GetCharaShortNameText(code) : nullptr;
    row.name = name != nullptr ? name : "";
    row.grey = CountListedVoices(code) > 0 ? 1.0f : 0.5f;
    row.tint = record.noneOwned != 0 ? kNoneOwnedTint : 0xFFFFFFFFu;
    row.newShown = record.hasNew;
    if (row.nameText != nullptr) {
      row.nameText->SetText(row.name.c_str());
      const float rgba[4] = {row.grey, row.grey, row.grey, 1.0f};
      row.nameText->SetColor(rgba, 1);
      row.nameText->SetColorBytes(row.tint);
    }
    if (row.newIcon != nullptr) row.newIcon->SetVisible(row.newShown);
  }
}

void kxUiSoundTestSelectChar::PlaceCursor() {
  kxUiAnm* cursor = Part(kCursor);
  kxUiAnm* window = Part(kWindow);
  if (cursor != nullptr && window != nullptr)
    cursor->AttachTo(window, SelectCharNode("dmy_miusic_name0%d", list_.windowRow).c_str(), "matrix", 0);
}

void kxUiSoundTestSelectChar::OnOpenStart() {
  kxSoundTestPlayFrom0(Part(kMenuIn), 1.0f);
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    if (kxUiKeyHelpApp* bar = menu->GetKeyHelp()) {
      bar->Clear();
      bar->AddKey(30, kxGetText("MSG_Back"));
      bar->AddKey(29, kxGetText("MSG_Confirm"));
    }
    OpenKeyHelp(menu);
    OpenWindow(menu);
  }
  // The presses made while the list comes in wait for it: it takes them, in
  // their order, once it opens.
  HoldMenuPresses();
  SetState(kCmnOpening);
}

void kxUiSoundTestSelectChar::OnOpening() {
  controls_.ShowScrollBar(true);
  if (!kxSoundTestAnmFinished(Part(kMenuIn))) {
    HoldMenuPresses();
    return;
  }
  if (!controls_.HasPointerRows()) controls_.CreatePointerRows(GetPart(kWindow), list_.visibleRows);
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiSoundTestSelectChar::OnOpen() {
  if (!IsInputEnabled()) return;
  const uint32_t triggered = kxSoundTestTriggered();
  const uint32_t repeat = kxSoundTestRepeat();
  // The pointer goes first: the cursor follows it to its row, and a click
  // decides that row.
  const kxSoundTestListControls::PointerStep pointer = controls_.UpdatePointer(list_);
  if (pointer.moved) {
    list_.MoveByPointer(pointer.cursor, pointer.windowRow);
    PlaceCursor();
    kxSoundTestPlaySound(0);
    RefreshRows();
  }
  if (kxSoundTestDecide(triggered) || pointer.clicked) {
    if (CountListedVoices(GetSelectedCode()) < 1) {
      kxSoundTestPlaySound(5);
      return;
    }
    kxSoundTestPlaySound(1);
    Leave(kChosen);
    return;
  }
  if (kxSoundTestCancel(triggered)) {
    kxSoundTestPlaySound(2);
    Leave(0);
    if (title_ != nullptr) title_->RequestOpenClose(kxUiObjectBase::kRequestClose);
    return;
  }
  const int32_t delta = (repeat & kxSoundTestList::kPadDown) != 0 ? 1
                        : (repeat & kxSoundTestList::kPadUp) != 0 ? -1
                                                                  : 0;
  if (delta == 0 || pointer.moved || !list_.MoveByPad(delta, triggered)) return;
  PlaceCursor();
  kxSoundTestPlaySound(0);
  RefreshRows();
}

void kxUiSoundTestSelectChar::Leave(int32_t result) {
  SetDoneFlag(1);
  SetResult(result);
  SetState(kCmnClosing);
  if (kxUiAnm* in = Part(kMenuIn)) {
    in->SetSpeed(-1.0f);
    in->Play();
  }
}

void kxUiSoundTestSelectChar::OnClosed() {
  if (kxUiCmnMenu* menu = kxSoundTestCmnMenu()) {
    CloseKeyHelp(menu);
    CloseWindow(menu);
  }
  if (!kxSoundTestAnmFinished(Part(kMenuIn))) return;
  if (title_ != nullptr && title_->GetState() == kCmnClosing) return;
  SetState(kCmnClosed);
}
