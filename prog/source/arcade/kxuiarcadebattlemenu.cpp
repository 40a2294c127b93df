#include "arcade/kxuiarcadebattlemenu.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/playercard/kxuiplayercardoffline.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "mode/tutorial/kxuitutorial.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kArcMenuCtrlPriority = 28, kArcMenuDrawPriority = 115;
constexpr uint32_t kArcMenuCardMask = 0xFFFDFFF4u;
constexpr float kArcMenuKeyHelpY = 664.0f;
constexpr const char* kArcMenuBarNodes[2] = {"dmy_arcade_top_bar00", "dmy_arcade_top_bar01"};

#define QEL_ARCMENU_PART(file, node, attach, parent, visible) \
  { file, node, attach, kxUiPartDesc::kAnm, parent, 0, 1, visible, kxUiPartDesc::kKeepTime }
const kxUiPartDesc kArcMenuParts[kxUiArcadeBattleMenu::kPartCount] = {
    QEL_ARCMENU_PART(kxUiArcadeBattleMenu::kFile, "dmy_arcade_top_bar_all_in", nullptr, kxUiPartDesc::kNoParent, 0),
    QEL_ARCMENU_PART(kxUiArcadeBattleMenu::kFile, "dmy_arcade_top_bar_all_in", nullptr, kxUiPartDesc::kNoParent, 0),
    QEL_ARCMENU_PART(kxUiArcadeBattleMenu::kBarFile, "cmn_menu_bar00_r", "dmy_arcade_top_bar00", 0, 1),
    QEL_ARCMENU_PART(kxUiArcadeBattleMenu::kBarFile, "cmn_menu_bar00_r", "dmy_arcade_top_bar01", 0, 1),
    QEL_ARCMENU_PART(kxUiArcadeBattleMenu::kTextFile, "arcade_txt_topmenu_select00_00", "dmy_bar_txt", 2, 1),
    QEL_ARCMENU_PART(kxUiArcadeBattleMenu::kTextFile, "arcade_txt_topmenu_select00_02", "dmy_bar_txt", 3, 1),
    QEL_ARCMENU_PART(kxUiArcadeBattleMenu::kBarFile, "cmn_menu_bar00_r_decision", "dmy_bar_txt", 2, 0),
    QEL_ARCMENU_PART(kxUiArcadeBattleMenu::kCardFile, "dmy_offline_top_card", nullptr, kxUiPartDesc::kNoParent, 0),
};
#undef QEL_ARCMENU_PART

kxDuelParam* ArcMenuDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

kxUiCmnMenu* ArcMenuCmnMenu() { return kxCmnMenuManager::CurrentMenu(); }

kxUiKeyHelpApp* ArcMenuKeyHelp() {
  kxUiCmnMenu* menu = ArcMenuCmnMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

kxPadInput* ArcMenuPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

void ArcMenuSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void ArcMenuPlay(kxUiAnm* anm, int32_t time, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(speed);
  anm->SetTime(time);
  anm->Play();
}

}  // namespace

// ---------------------------------------------------------------- background

kxUiAnm* kxUiArcadeBattleBg::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

void kxUiArcadeBattleBg::ResetState() {
  if (kxUiCmnMenu* menu = ArcMenuCmnMenu())
    if (kxUiAnm* background = menu->GetBackgroundElement()) {
      background->SetVisible(0);
      background->Hold();
    }
  kxUiCmnBase::ResetState();
  const kxUiPartDesc table[kPartCount] = {
      {kFile, "arcade_top_bg00_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0,
       kxUiPartDesc::kKeepTime},
      {kFile, "arcade_top_bg00_out", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0,
       kxUiPartDesc::kKeepTime},
      {kFile, "arcade_top_bg00_loop", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 0,
       kxUiPartDesc::kKeepTime},
      {kTextFile, "arcade_top_bg_starframe00_txtline_loop", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1,
       1, kxUiPartDesc::kKeepTime},
  };
  CreateParts(table, kPartCount, nullptr, 0, nullptr);
  MakeTitle();
}

void kxUiArcadeBattleBg::MakeTitle() {
  if (title_ != nullptr) {
    elements.Remove(title_);
    title_ = nullptr;
  }
  const kxUiAnm* out = Anm(kPartOut);
  kxUiObject* owner = out != nullptr && out->visible != 0 ? GetPart(kPartOut) : GetPart(kPartIn);
  CreateClumpPart(&title_, &elements, kTextFile, kTitleName, kTitleNode, owner, "matrix");
}

void kxUiArcadeBattleBg::PlayOpening() {
  ArcMenuPlay(Anm(kPartIn), 0, 1.0f);
  if (kxUiAnm* band = Anm(kPartTextBand)) {
    band->SetAlpha(1.0f);
    band->SetLoop(1);
    ArcMenuPlay(band, 0, 1.0f);
  }
  if (kxUiClump* text = static_cast<kxUiClump*>(title_)) {
    text->SetVisible(1);
    text->AttachTo(GetPart(kPartIn), kTitleNode, "matrix", 0);
  }
  SetState(kCmnOpening);
}

void kxUiArcadeBattleBg::PlayClosing() {
  for (int32_t part : {kPartIn, kPartLoop})
    if (kxUiAnm* anm = Anm(part)) anm->SetVisible(0);
  ArcMenuPlay(Anm(kPartOut), 0, 1.0f);
  if (kxUiAnm* band = Anm(kPartTextBand))
    band->AttachTo(GetPart(kPartOut), "dmy_arcade_top_bg_starframe00_txtline", "pos", 0);
  if (kxUiClump* text = static_cast<kxUiClump*>(title_)) text->AttachTo(GetPart(kPartOut), kTitleNode, "matrix", 0);
  SetState(kCmnClosing);
}

void kxUiArcadeBattleBg::RequestOpenClose(int32_t kind) {
  switch (kind) {
    case kPlayOpening: PlayOpening(); break;
    case kPlayClosing: PlayClosing(); break;
    case kHideAll:
      for (int32_t part = 0; part < kPartCount; ++part)
        if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
      if (kxUiObject* in = GetPart(kPartIn)) in->SetVisible(1);
      break;
    case kShowOpened:
      PlayOpening();
      if (kxUiAnm* out = Anm(kPartOut)) out->SetVisible(0);
      if (kxUiAnm* in = Anm(kPartIn)) {
        in->SetTime(in->GetEndTime());
        in->Hold();
      }
      if (kxUiAnm* loop = Anm(kPartLoop); loop != nullptr && loopVisible_ != 0) {
        loop->SetLoop(1);
        ArcMenuPlay(loop, 0, 1.0f);
      }
      break;
    default: kxUiCmnBase::RequestOpenClose(kind); break;
  }
}

void kxUiArcadeBattleBg::OnOpening() {
  kxUiAnm* in = Anm(kPartIn);
  if (in != nullptr && in->IsFinished() == 0 && in->IsAtEnd() == 0) return;
  if (kxUiAnm* loop = Anm(kPartLoop); loop != nullptr && loopVisible_ != 0) {
    loop->SetLoop(1);
    ArcMenuPlay(loop, 0, 1.0f);
  }
  SetState(kCmnOpen);
}

void kxUiArcadeBattleBg::OnClosed() {
  const kxUiAnm* out = Anm(kPartOut);
  if (out == nullptr || out->IsFinished() != 0) SetState(kCmnClosed);
}

// ---------------------------------------------------------------- menu

const kxUiArcadeBattleMenu::ItemSpec kxUiArcadeBattleMenu::kItems[kItemCount] = {
    {4, "versus_h005", 0x4FEE0917u, 4, 4},
    {103, "versus_h002", 0xBEE54E45u, 5, 3},
};

kxUiArcadeBattleMenu::kxUiArcadeBattleMenu()
    : kxUiCmnBase("kxUiArcadeBattleMenu::Ctrl", kArcMenuCtrlPriority, 0, "kxUiArcadeBattleMenu::Draw",
                  kArcMenuDrawPriority, 0) {}

kxUiArcadeBattleMenu::~kxUiArcadeBattleMenu() { ReleaseAll(); }

kxUiAnm* kxUiArcadeBattleMenu::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

void kxUiArcadeBattleMenu::Say(uint32_t key) {
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(key);
}

void kxUiArcadeBattleMenu::ReleaseAll() {
  PushHeap();
  if (tutorial_ != nullptr) {
    kxDelete(tutorial_);
    tutorial_ = nullptr;
  }
  if (card_ != nullptr) {
    kxDelete(card_);
    card_ = nullptr;
  }
  PopHeap();
  background_ = nullptr;
  window_ = nullptr;
  helpText_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

void kxUiArcadeBattleMenu::ResetState() {
  kxDuelParam* param = ArcMenuDuelParam();
  if (param != nullptr) param->SetMode(1);
  kxUiCmnBase::ResetState();
  PushHeap();
  if (background_ == nullptr) {
    background_ = kxNew<kxUiArcadeBattleBg>();
    AddChild(background_);
  }
  if (background_ != nullptr) {
    background_->ResetState();
    background_->RequestOpenClose(kxUiArcadeBattleBg::kHideAll);
  }
  CreateParts(kArcMenuParts, kPartCount, nullptr, 0, nullptr);
  if (card_ == nullptr) {
    card_ = kxNew<kxUiPlayerCardOffline>("kxUiPlayerCardOffline::Ctrl", kArcMenuCtrlPriority, kArcMenuCardMask,
                                         "kxUiPlayerCardOffline::Draw", kArcMenuDrawPriority, kArcMenuCardMask);
    if (card_ != nullptr) {
      card_->SetOwnData(0);
      card_->ResetState();
      card_->Attach("dmy_offline_top_card", GetPart(kPartCard), 1);
    }
  }
  if (param != nullptr) param->Reset();
  if (kxVersusModeManager* versus = kxVersusModeManager::GetInstance()) versus->Reset();
  if (window_ == nullptr) {
    window_ = kxNew<kxUiSelectWindowApp>();
    if (window_ != nullptr) {
      window_->CreateDefault();
      AddChild(window_);
    }
  }
  if (kxUiKeyHelpApp* bar = ArcMenuKeyHelp()) bar->SetPosition(bar->position.x, kArcMenuKeyHelpY);
  if (helpText_ == nullptr) {
    helpText_ = kxNew<kxUiScrollFontApp>();
    if (helpText_ != nullptr) {
      helpText_->CreateDefault(0, kElementLayer);
      AddChild(helpText_);
    }
  }
  PopHeap();
  SetCursor(0);
}

void kxUiArcadeBattleMenu::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
  } else if (kind == 2) {
    if (card_ != nullptr) card_->RequestOpenClose(2);
  } else {
    kxUiCmnBase::RequestOpenClose(kind);
  }
}

void kxUiArcadeBattleMenu::SetCursor(int32_t item) {
  cursor_ = item >= 0 && item < kItemCount ? item : 0;
  itemCount_ = kItemCount;
  wrap_ = 1;
  if (card_ != nullptr) card_->SetMode(kItems[cursor_].cardPage);
}

void kxUiArcadeBattleMenu::HighlightItem(int32_t item, int32_t on) {
  if (item < 0 || item >= kItemCount) return;
  for (int32_t part : {kPartFirstBar + item, kPartFirstText + item})
    if (kxUiAnm* anm = Anm(part)) {
      anm->SetTime(on != 0 ? 100 : 0);
      anm->Hold();
    }
  if (on == 0 || state == kCmnOpening) return;
  if (helpText_ != nullptr) helpText_->SetText(kxGetText(kItems[item].helpTextId));
  if (card_ != nullptr) card_->SetMode(kItems[item].cardPage);
}

void kxUiArcadeBattleMenu::AttachBars(int32_t part) {
  kxUiObject* owner = GetPart(part);
  for (int32_t bar = 0; bar < kItemCount; ++bar)
    if (kxUiAnm* anm = Anm(kPartFirstBar + bar)) anm->AttachTo(owner, kArcMenuBarNodes[bar], "matrix", 0);
}

void kxUiArcadeBattleMenu::OnOpenStart() {
  if (background_ != nullptr) background_->RequestOpenClose(kxUiArcadeBattleBg::kPlayOpening);
  entrySubState_ = kSubTutorial;
  ArcMenuPlay(Anm(kPartBarsIn), 0, 1.0f);
  AttachBars(kPartBarsIn);
  for (int32_t part : {int32_t{kPartFirstText}, kPartFirstText + 1, int32_t{kPartFirstBar}, kPartFirstBar + 1})
    if (kxUiObject* element = GetPart(part)) element->SetVisible(1);
  ArcMenuPlay(Anm(kPartCard), 0, 1.0f);
  // The presses made while the menu comes in wait for it: it takes them, in
  // their order, once it opens.
  HoldMenuPresses();
  SetState(kCmnOpening);
}

void kxUiArcadeBattleMenu::OnOpening() {
  HoldMenuPresses();
  if (background_ != nullptr && (background_->GetState() == kCmnOpening || background_->GetState() == kCmnClosing))
    return;
  SetInputEnabled(1);
  subState_ = entrySubState_;
  step_ = 0;
  SetState(kCmnOpen);
}

void kxUiArcadeBattleMenu::OnOpen() {
  if (!IsInputEnabled()) return;
  switch (subState_) {
    case kSubTutorial:
      TutorialStep();
      // The frame that brings the items in reads no press: the presses
      // kept meanwhile wait for the items.
      if (subState_ == kSubMenu) HoldMenuPresses();
      break;
    case kSubMenu: MenuStep(); break;
    case kSubClosing: CloseStep(); break;
    case kSubNone:
      step_ = 0;
      SetState(kCmnClosing);
      break;
    default: break;
  }
}

void kxUiArcadeBattleMenu::TutorialStep() {
  if (step_ == 0) {
    if (tutorial_ == nullptr && tutorialPending_ == 1) {
      PushHeap();
      tutorial_ = kxNew<kxUiTutorial>("kxUiTutorial::Ctrl", kArcMenuCtrlPriority, 0xFFFFFFFFu, "kxUiTutorial::Draw",
                                      kArcMenuDrawPriority, 0xFFFFFFFFu);
      PopHeap();
      tutorialPending_ = 0;
      if (tutorial_ != nullptr) {
        tutorial_->Reset();
        tutorial_->LoadTutorial("ARCADE");
        tutorial_->SetOffset(-30);
        if (kxSaveData* save = GetSaveData()) SetTutorialShown(save->tutorial.shown, kTutorialFlag, 1);
      }
      step_ = 1;
      return;
    }
    step_ = 2;
  }
  if (step_ == 1) {
    if (tutorial_ != nullptr && !tutorial_->IsClosed()) return;
    PushHeap();
    kxDelete(tutorial_);
    tutorial_ = nullptr;
    PopHeap();
    step_ = 2;
  }
  if (helpText_ != nullptr) {
    helpText_->transition.Open();
    helpText_->SetText(kxGetText(kItems[cursor_].helpTextId));
  }
  // The menu's own keys again (the tutorial's bar offered only "Close"),
  // then its tips key.
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
  if (kxUiKeyHelpApp* bar = ArcMenuKeyHelp()) bar->AddKey(18, kxGetText("tips_show"));
  if (kxUiCmnMenu* menu = ArcMenuCmnMenu()) OpenKeyHelp(menu);
  step_ = 0;
  subState_ = kSubMenu;
  if (tutorialRequested_ == 0) Say(kGuideEnter);
  tutorialRequested_ = 0;
}

void kxUiArcadeBattleMenu::Decide() {
  Say(kGuideDecide);
  const ItemSpec& item = kItems[cursor_];
  if (kxDuelParam* param = ArcMenuDuelParam()) {
    param->SetMode(item.gameMode);
    if (cursor_ == kItemEndless) {
      if (kxDuelInput* left = param->GetPlayerParam(0)) left->SetCpuFlag(0);
      if (kxDuelInput* right = param->GetPlayerParam(1)) right->SetCpuFlag(1);
    }
    const kxSaveData* save = GetSaveData();
    const int32_t level = save != nullptr ? static_cast<int32_t>(save->options.playerOption) : 2;
    for (int32_t side = 0; side < kxDuelParam::kSides; ++side)
      if (kxDuelInput* input = param->GetPlayerParam(side)) input->SetCpuLevel(level);
  }
  ArcMenuSound(1);
  SetResult(item.sceneId);
  step_ = 0;
  subState_ = kSubClosing;
}

void kxUiArcadeBattleMenu::MenuStep() {
  if (step_ == 0) {
    if (background_ != nullptr) background_->MakeTitle();
    HighlightItem(cursor_, 1);
    step_ = 1;
  }
  const kxPadInput* pad = ArcMenuPad();
  const uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
  const uint32_t repeat = pad != nullptr ? pad->GetRepeat() : 0;
  const zokxSystem* system = zokxSystem::Get();
  if (system != nullptr && (pressed & system->confirmMask) != 0) {
    Decide();
    return;
  }
  if (system != nullptr && (pressed & system->cancelMask) != 0) {
    Say(kGuideCancel);
    SetResult(0);
    step_ = 0;
    subState_ = kSubClosing;
    ArcMenuSound(2);
    return;
  }
  if ((pressed & kPadTips) != 0) {
    step_ = 0;
    tutorialRequested_ = 1;
    tutorialPending_ = 1;
    subState_ = kSubTutorial;
    if (helpText_ != nullptr) helpText_->transition.Close();
    if (kxUiCmnMenu* menu = ArcMenuCmnMenu()) {
      CloseKeyHelp(menu);
      if (kxUiGuide* guide = menu->GetGuide()) guide->StopVoice();
    }
    return;
  }
  int32_t next = cursor_;
  const uint32_t bit = (repeat & kPadDown) != 0 ? kPadDown : (repeat & kPadUp) != 0 ? kPadUp : 0;
  if (bit != 0 && itemCount_ > 1) {
    const int32_t moved = cursor_ + (bit == kPadDown ? 1 : -1);
    if (moved >= 0 && moved < itemCount_)
      next = moved;
    else if (wrap_ != 0 && (pressed & bit) != 0)
      next = moved < 0 ? itemCount_ - 1 : 0;
  }
  bool pointerDecide = false;
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    const int32_t hit = pointer->HitTestArea("kxSceneOfflineBattleMenu", "MenuItem");
    if ((hit == 0 || hit == 1) && pointer->IsActive() != 0) {
      next = hit;
      pointerDecide = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
    }
  }
  if (next != cursor_) {
    const int32_t old = cursor_;
    cursor_ = next;
    HighlightItem(old, 0);
    HighlightItem(cursor_, 1);
    ArcMenuSound(0);
    Say(kItems[cursor_].guideKey);
  }
  if (pointerDecide) Decide();
}

void kxUiArcadeBattleMenu::CloseStep() {
  SetInputEnabled(0);
  if (kxUiCmnMenu* menu = ArcMenuCmnMenu()) CloseKeyHelp(menu);
  if (helpText_ != nullptr) helpText_->transition.Close();
  if (background_ != nullptr) background_->RequestOpenClose(kxUiArcadeBattleBg::kPlayClosing);
  if (kxUiAnm* in = Anm(kPartBarsIn)) in->SetVisible(0);
  if (kxUiAnm* out = Anm(kPartBarsOut)) ArcMenuPlay(out, out->GetEndTime(), -1.0f);
  AttachBars(kPartBarsOut);
  if (kxUiAnm* card = Anm(kPartCard)) ArcMenuPlay(card, card->GetTime(), -1.0f);
  if (helpText_ != nullptr) helpText_->SetText("");
  if (kxUiCmnMenu* menu = ArcMenuCmnMenu()) menu->RequestOpenClose(1);
  subState_ = kSubNone;
  step_ = 0;
  SetState(kCmnClosing);
}

void kxUiArcadeBattleMenu::OnClosed() {
  const kxUiAnm* out = Anm(kPartBarsOut);
  const bool finished = out == nullptr || out->IsFinished() != 0;
  if (kxUiCmnMenu* menu = ArcMenuCmnMenu()) {
    if (kxUiGuide* guide = menu->GetGuide(); kxCmnMenuManager::IsGuideTalking(guide)) {
      const kxPadInput* pad = ArcMenuPad();
      const uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
      const zokxSystem* system = zokxSystem::Get();
      const uint32_t dismiss = kPadTips | (system != nullptr ? system->confirmMask | system->cancelMask : 0u);
      if ((pressed & dismiss) != 0) guide->StopVoice();
      return;
    }
  }
  if (finished) SetState(kCmnClosed);
}
