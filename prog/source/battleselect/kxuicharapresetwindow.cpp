#include "battleselect/kxuicharapresetwindow.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battleselect/kxuibattleselectchar.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"

namespace {

constexpr const char* kCpwLayoutFile = "data/ui/btlsel/csel/csel.tgbin";

void CpwPlay(int32_t sound) {
  if (kxSndSys* snd = kxSndSys::GetInstance()) snd->Play(sound, -1);
}

// The window's keys, left to right: back and confirm always, store and
// delete only in the window of the side that owns the presets.
struct CpwKey {
  int32_t button;
  const char* textId;
};
constexpr CpwKey kCpwKeys[kxUiCharaPresetWindow::kKeys] = {
    {30, "MSG_Back"}, {29, "MSG_Confirm"}, {3, "char_sel_t_16"}, {2, "char_sel_t_15"}};
constexpr const char* kCpwKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
constexpr float kCpwKeyScale = 0.7f, kCpwKeyTextScale = 0.83f, kCpwKeyGap = 12.0f;

int32_t CpwKeyPattern(int32_t button) {
  const kxUiManager* manager = kxFramework::Get().uiManager;
  return manager != nullptr ? manager->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr) : 0;
}

void CpwHold(kxUiAnm* anm, int32_t frame) {
  if (anm == nullptr) return;
  anm->SetTime(frame * 100);
  anm->Hold();
}

}  // namespace

kxUiCharaPresetWindow::kxUiCharaPresetWindow() = default;

kxUiCharaPresetWindow::~kxUiCharaPresetWindow() { CloseConfirm(); }

void kxUiCharaPresetWindow::ReadPreset(int32_t index, int32_t* main, int32_t* support) {
  *main = *support = 0;
  kxSaveData* save = GetSaveData();
  const kxSaveBattlePreset* preset = save != nullptr ? save->GetPreset(index) : nullptr;
  if (preset == nullptr) return;
  *main = preset->charaId;
  *support = preset->supportId;
}

void kxUiCharaPresetWindow::Setup(int32_t side, const kxUiBattleSelectChar* screen) {
  side_ = side;
  screen_ = screen;
  systemWindow = 1;
  soundFlags = 0;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  ownerSide_ = duel != nullptr ? duel->GetDuelParam().GetHumanSide() : 0;
  // The panel is the window's frame: the window takes its size, so that
  // it opens as large as the panel it draws, and places it.
  if (GetFrame() == nullptr) Create(kCpwLayoutFile, "csel_preset_window");
  panel_ = GetFrame();
  PushHeap();
  if (title_ == nullptr && panel_ != nullptr && (title_ = kxUiFontApp::CreateText(-1, kLayer, -1)) != nullptr) {
    elements.Add(title_);
    title_->Setup(panel_, "dmy_txt_title", "matrix", 1);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    title_->SetColor(white, 1);
    title_->SetAnchor(4);
    title_->SetText(kxGetText("char_sel_t_09"));
  }
  BuildKeys();
  char node[32];
  for (int32_t j = 0; j < kPresets; ++j)
    if (bars_[j] == nullptr && panel_ != nullptr) {
      std::snprintf(node, sizeof node, "dmy_bar%02d", j + 1);
      bars_[j] = elements.CreateAnmAttached(kCpwLayoutFile, "csel_preset_bar", node, panel_, "matrix", 0, kLayer);
      CpwHold(bars_[j], 0);
    }
  PopHeap();
  RefreshFaces();
  HighlightBars();
  RequestPhase(kClosed);
}

void kxUiCharaPresetWindow::BuildKeys() {
  if (panel_ == nullptr || keyTexts_[0] != nullptr) return;
  const int32_t shown = side_ == ownerSide_ ? kKeys : 2;
  float run = 0.0f;
  for (int32_t k = 0; k < shown; ++k) {
    kxUiClump* icon =
        elements.CreateClumpAttached(kCpwKeyFile, "cmn_key_#000", "dmy_button01", panel_, "matrix", 0, kLayer);
    float iconWidth = 0.0f;
    if (icon != nullptr) {
      icon->SetPostScale(zokxVector3(kCpwKeyScale, kCpwKeyScale, 1.0f));
      if (icon->GetClump() != nullptr)
        icon->GetClump()->SetModelPattern(static_cast<uint32_t>(CpwKeyPattern(kCpwKeys[k].button)));
      iconWidth = icon->GetWidth() * kCpwKeyScale;
      const zokxVector3 at(run + iconWidth / 2.0f, 0.0f, 0.0f);
      icon->SetOffset(&at);
      icon->SetVisible(1);
    }
    kxUiFontApp* text = kxUiFontApp::CreateText(-1, kLayer, -1);
    if (text != nullptr) {
      elements.Add(text);
      text->Setup(panel_, "dmy_button_txt01", "pos", 1);
      const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      text->SetColor(white, 1);
      text->SetAnchor(1);
      text->SetSizeFactor(kCpwKeyTextScale, kCpwKeyTextScale);
      text->SetText(kxGetText(kCpwKeys[k].textId));
      text->SetOffsetX(run + iconWidth + 2.0f);
    }
    const float textWidth = text != nullptr ? text->GetTextWidth() * kCpwKeyTextScale : 0.0f;
    keyIcons_[k] = icon;
    keyTexts_[k] = text;
    run += iconWidth + 2.0f + textWidth + kCpwKeyGap;
  }
}

void kxUiCharaPresetWindow::RefreshKeyIcons() {
  for (int32_t k = 0; k < kKeys; ++k)
    if (keyIcons_[k] != nullptr && keyIcons_[k]->GetClump() != nullptr)
      keyIcons_[k]->GetClump()->SetModelPattern(static_cast<uint32_t>(CpwKeyPattern(kCpwKeys[k].button)));
}

kxUiAnm* kxUiCharaPresetWindow::MakeFace(int32_t charaId, const char* node) {
  if (panel_ == nullptr) return nullptr;
  const bool locked = charaId >= 1 && screen_ != nullptr && screen_->IsCharaAvailable(charaId) == 0;
  const char* code = charaId == 0 ? "99blk00" : GetCharaCode(charaId);
  if (code == nullptr) return nullptr;
  char file[64] = "data/ui/btlsel/char/csel_face.tgbin";
  const kxPlayerParamRow* row = charaId > 0 ? GetDuelPlayerParam(charaId) : nullptr;
  if (row != nullptr && row->version > 100)
    std::snprintf(file, sizeof file, "data/ui/btlsel/char/csel_face_%03d", row->version);
  char name[48];
  std::snprintf(name, sizeof name, locked ? "csel_face_%s_off" : "csel_face_%s", code);
  PushHeap();
  kxUiAnm* face = elements.CreateAnmAttached(file, name, node, panel_, "matrix", 0, kLayer);
  PopHeap();
  if (face != nullptr) face->SetVisible(1);
  return face;
}

void kxUiCharaPresetWindow::RefreshFaces() {
  PushHeap();
  for (auto& column : faces_)
    for (kxUiAnm*& face : column) {
      if (face != nullptr) elements.Remove(face);
      face = nullptr;
    }
  PopHeap();
  char node[32];
  for (int32_t j = 0; j < kPresets; ++j) {
    int32_t main = 0, support = 0;
    ReadPreset(j, &main, &support);
    std::snprintf(node, sizeof node, "dmy_main_icon%02d", j + 1);
    faces_[0][j] = MakeFace(main, node);
    std::snprintf(node, sizeof node, "dmy_support_icon%02d", j + 1);
    faces_[1][j] = MakeFace(support, node);
  }
}

void kxUiCharaPresetWindow::Activate(const kxBattleSelectMember* fighters, const kxBattleSelectMember* supports,
                                     int32_t count, kxUiKeyHelpApp* hostKeyHelp) {
  action_ = kNoAction;
  current_ = 0;
  decided_ = 0;
  chosenCount_ = 0;
  for (int32_t m = 0; m < count && m < 4; ++m, ++chosenCount_) {
    chosen_[m][0] = fighters[m].charaId;
    chosen_[m][1] = supports[m].charaId;
  }
  hostKeyHelp_ = hostKeyHelp;
  HighlightBars();
  kxUiTransition::Open();
}

void kxUiCharaPresetWindow::HighlightBars() {
  for (int32_t j = 0; j < kPresets; ++j) CpwHold(bars_[j], j == current_ ? 0 : 1);
}

void kxUiCharaPresetWindow::OnDraw() {
  if (confirm_ != nullptr) confirm_->Draw();
}

void kxUiCharaPresetWindow::OnClosingEntered() {
  kxUiWindowApp::OnClosingEntered();
  CloseConfirm();
}

void kxUiCharaPresetWindow::ReleaseParts() {
  CloseConfirm();
  PushHeap();
  elements.Clear();
  PopHeap();
  panel_ = nullptr;
  title_ = nullptr;
  for (int32_t k = 0; k < kKeys; ++k) keyIcons_[k] = nullptr, keyTexts_[k] = nullptr;
  for (kxUiAnm*& bar : bars_) bar = nullptr;
  for (auto& column : faces_)
    for (kxUiAnm*& face : column) face = nullptr;
  kxUiWindowApp::ReleaseParts();
}

void kxUiCharaPresetWindow::OpenConfirm(const char* textId, int32_t action) {
  action_ = action;
  if (confirm_ == nullptr) {
    PushHeap();
    confirm_ = kxNew<kxUiSelectWindowApp>();
    PopHeap();
    if (confirm_ != nullptr) {
      confirm_->CreateDefault();
      confirm_->SetPosition(position.x, position.y, position.z - 25.0f);
      confirm_->SetListInput(pad_);
      confirm_->kxUiTransition::Open();
    }
    if (hostKeyHelp_ != nullptr) hostKeyHelp_->Close();
  }
  confirmTextId_ = textId;
  if (confirm_ != nullptr) confirm_->SetYesNoMessage(textId, 0, 1);
}

void kxUiCharaPresetWindow::CloseConfirm() {
  if (confirm_ == nullptr) return;
  PushHeap();
  kxDelete(confirm_);
  PopHeap();
  confirm_ = nullptr;
  confirmTextId_ = nullptr;
}

void kxUiCharaPresetWindow::Decide() {
  int32_t main = 0, support = 0;
  ReadPreset(current_, &main, &support);
  const bool owner = side_ == ownerSide_;
  if (main == 0) {
    // An empty preset can only be stored into, in the owner's window, with
    // save data to store into.
    if (owner && GetSaveData() != nullptr) {
      OpenConfirm("char_sel_t_12", kStore);
      CpwPlay(1);
    } else {
      CpwPlay(5);
    }
    return;
  }
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  const bool tournament = duel != nullptr && duel->GetDuelParam().GetMode() == 14;
  if (!tournament)
    for (int32_t m = 0; m < chosenCount_; ++m)
      if (chosen_[m][0] == main || (support != 0 && chosen_[m][1] == support)) {
        CpwPlay(5);
        return;
      }
  if (screen_ != nullptr &&
      (screen_->IsCharaAvailable(main) == 0 || (support != 0 && screen_->IsCharaAvailable(support) == 0))) {
    CpwPlay(5);
    return;
  }
  OpenConfirm("char_sel_t_11", kLoad);
  CpwPlay(1);
}

void kxUiCharaPresetWindow::OnCtrl() {
  if (GetCurrentPhase() != kOpened) return;
  // The key caps follow the device last used.
  RefreshKeyIcons();
  if (action_ != kNoAction) {
    if (confirm_ != nullptr) {
      confirm_->Ctrl();
      if (confirm_->kxUiTransition::GetPhase() != kClosed) return;
    }
    const kxUiSelectListApp* list = confirm_ != nullptr ? confirm_->GetList() : nullptr;
    const bool yes = list != nullptr && list->decided == 0;
    if (yes && action_ == kDelete) {
      if (kxSaveData* save = GetSaveData())
        if (kxSaveBattlePreset* preset = save->GetPreset(current_)) *preset = kxSaveBattlePreset{};
      changed_ = 1;
      action_ = kNoAction;
    } else if (yes) {
      decided_ = 1;
      kxUiTransition::Close();
    } else {
      action_ = kNoAction;
    }
    CloseConfirm();
    if (action_ == kNoAction) RefreshFaces();
    return;
  }
  const uint32_t pressed = pad_ != nullptr ? pad_->GetTriggered() : 0;
  const uint32_t repeat = pad_ != nullptr ? pad_->GetRepeat() : 0;
  const bool owner = side_ == ownerSide_ && GetSaveData() != nullptr;
  if ((pressed & kxGetDecideButton()) != 0) {
    Decide();
  } else if ((pressed & kxGetCancelButton()) != 0) {
    kxUiTransition::Close();
    CpwPlay(2);
  } else if ((pressed & kButtonStore) != 0 && side_ == ownerSide_) {
    if (!owner) {
      CpwPlay(5);
      return;
    }
    int32_t main = 0, support = 0;
    ReadPreset(current_, &main, &support);
    OpenConfirm(main != 0 ? "char_sel_t_13" : "char_sel_t_12", kStore);
    CpwPlay(1);
  } else if ((pressed & kButtonDelete) != 0 && side_ == ownerSide_) {
    if (!owner) {
      CpwPlay(5);
      return;
    }
    OpenConfirm("char_sel_t_14", kDelete);
    CpwPlay(1);
  } else if ((repeat & (kDown | kUp)) != 0) {
    current_ = (repeat & kDown) != 0 ? (current_ + 1) % kPresets : (current_ + kPresets - 1) % kPresets;
    HighlightBars();
    CpwPlay(0);
  }
}
