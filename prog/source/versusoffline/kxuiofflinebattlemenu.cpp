#include "versusoffline/kxuiofflinebattlemenu.h"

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
#include "versusoffline/kxuiofflinebattlebg.h"
#include "versusoffline/kxuiversusrulewindow.h"
#include "savedata/kxsavedata.h"
#include "savedata/kxsaveoptions.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "mode/tutorial/kxuitutorial.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kOfflineMenuCtrlPriority = 28, kOfflineMenuDrawPriority = 115;
constexpr uint32_t kOfflineCardMask = 0xFFFDFFF4u;
constexpr int32_t kOfflineTutorialFlag = 3;
constexpr float kOfflineKeyHelpHeight = 664.0f;

constexpr const char* kOfflineBarNodes[6] = {"dmy_offline_top_bar00", "dmy_offline_top_bar01", "dmy_offline_top_bar02",
                                             "dmy_offline_top_bar03", "dmy_offline_top_bar04", "dmy_offline_top_bar05"};

// The part table: bars and texts hold, parents by index.
#define QEL_OFFLINE_PART(file, node, attach, parent, visible) \
  { file, node, attach, kxUiPartDesc::kAnm, parent, 0, 1, visible, kxUiPartDesc::kKeepTime }
constexpr const char* kOfflineFile = kxUiOfflineBattleMenu::kFile;
constexpr const char* kOfflineText = kxUiOfflineBattleMenu::kTextFile;
constexpr const char* kOfflineBar = kxUiOfflineBattleMenu::kBarFile;
const kxUiPartDesc kOfflineMenuParts[kxUiOfflineBattleMenu::kPartCount] = {
    QEL_OFFLINE_PART(kOfflineFile, "dmy_offline_top_bar_all_in", nullptr, kxUiPartDesc::kNoParent, 0),
    QEL_OFFLINE_PART(kOfflineFile, "dmy_offline_top_bar_all_in", nullptr, kxUiPartDesc::kNoParent, 0),
    QEL_OFFLINE_PART(kOfflineBar, "cmn_menu_bar00_r", "dmy_offline_top_bar00", 0, 1),
    QEL_OFFLINE_PART(kOfflineBar, "cmn_menu_bar00_r", "dmy_offline_top_bar01", 0, 1),
    QEL_OFFLINE_PART(kOfflineBar, "cmn_menu_bar00_r", "dmy_offline_top_bar02", 0, 1),
    QEL_OFFLINE_PART(kOfflineBar, "cmn_menu_bar00_r", "dmy_offline_top_bar03", 0, 1),
    QEL_OFFLINE_PART(kOfflineBar, "cmn_menu_bar00_r", "dmy_offline_top_bar04", 0, 0),
    QEL_OFFLINE_PART(kOfflineBar, "cmn_menu_bar00_r", "dmy_offline_top_bar05", 0, 0),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_topmenu_select00_00", "dmy_bar_txt", 2, 1),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_topmenu_select00_02", "dmy_bar_txt", 3, 1),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_topmenu_select00_03", "dmy_bar_txt", 4, 1),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_topmenu_select00_04", "dmy_bar_txt", 5, 1),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_tournamentmenu_select00_00", "dmy_bar_txt", 2, 0),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_tournamentmenu_select00_02", "dmy_bar_txt", 3, 0),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_tournamentmenu_select00_03", "dmy_bar_txt", 4, 0),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_tournamentmenu_select00_04", "dmy_bar_txt", 5, 0),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_tournamentmenu_select00_05", "dmy_bar_txt", 6, 0),
    QEL_OFFLINE_PART(kOfflineText, "offline_txt_tournamentmenu_select00_06", "dmy_bar_txt", 7, 0),
    QEL_OFFLINE_PART(kOfflineBar, "cmn_menu_bar00_r_decision", "dmy_bar_txt", 2, 0),
    QEL_OFFLINE_PART(kOfflineFile, "dmy_offline_top_card", nullptr, kxUiPartDesc::kNoParent, 0),
};
#undef QEL_OFFLINE_PART

const kxUiSelectListAppRowSource kOfflinePlayerTypes[] = {
    {"btl_sel_05", "modeselect_h012", kxUiOfflineBattleMenu::kPlayerVsCpu},
    {"btl_sel_06", "modeselect_h013", kxUiOfflineBattleMenu::kPlayerVsPlayer},
    {"btl_sel_07", "modeselect_h014", kxUiOfflineBattleMenu::kCpuVsCpu},
};
const kxUiSelectListAppRowSource kOfflineTeamRuleTypes[] = {
    {"versus_rule_010", nullptr, 0},
    {"versus_rule_011", nullptr, 1},
};

kxDuelParam* OfflineMenuDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

kxUiCmnMenu* OfflineCmnMenu() { return kxCmnMenuManager::CurrentMenu(); }

kxUiKeyHelpApp* OfflineKeyHelp() {
  kxUiCmnMenu* menu = OfflineCmnMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

kxPadInput* OfflineMenuPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

void OfflineMenuSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void OfflinePlayAnm(kxUiAnm* anm, int32_t time, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(speed);
  anm->SetTime(time);
  anm->Play();
}

// Every option row of a window source: its label and value texts by id.
kxUiSelectListAppItemSource OfflineItemSource(const char* label, const char* const* values, int32_t count,
                                              int32_t firstValue) {
  kxUiSelectListAppItemSource source{};
  source.label = label;
  source.valueCount = count;
  for (int32_t v = 0; v < count; ++v) source.values[v] = {values[v], firstValue + v};
  return source;
}

kxUiSelectWindowApp* MakeOfflineWindow(kxUiObjectBase* owner) {
  kxUiSelectWindowApp* window = kxNew<kxUiSelectWindowApp>();
  if (window == nullptr) return nullptr;
  window->CreateDefault();
  owner->AddChild(window);
  return window;
}

void OpenOfflineWindow(kxUiSelectWindowApp* window) {
  if (window == nullptr) return;
  if (kxUiSelectListApp* list = window->GetList()) {
    int32_t first = 0;
    const int32_t rows = list->GetPlainRowCount() > 0 ? list->GetPlainRowCount() : list->GetItemRowCount();
    while (first < rows && list->IsRowEnabled(first) == 0) ++first;
    list->cursor = first < rows ? first : 0;
  }
  window->kxUiTransition::Open();
}

}  // namespace

const kxUiOfflineBattleMenu::ItemSpec kxUiOfflineBattleMenu::kItems[kItemCount] = {
    {16, 1, "versus_h000", 0x04FD3561u},
    {99, 13, "versus_h001", 0x0FFD9BF7u},
    {106, 14, "versus_h003", 0xFA193167u},
};

kxUiOfflineBattleMenu::kxUiOfflineBattleMenu()
    : kxUiCmnBase("kxUiOfflineBattleMenu::Ctrl", kOfflineMenuCtrlPriority, 0, "kxUiOfflineBattleMenu::Draw",
                  kOfflineMenuDrawPriority, 0) {}

kxUiOfflineBattleMenu::~kxUiOfflineBattleMenu() { ReleaseAll(); }

kxUiAnm* kxUiOfflineBattleMenu::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

void kxUiOfflineBattleMenu::Say(uint32_t key) {
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(key);
}

bool kxUiOfflineBattleMenu::WindowClosed(const kxUiSelectWindowApp* window) {
  return window == nullptr || window->GetPhase() == kxUiTransition::kClosed;
}

void kxUiOfflineBattleMenu::ReleaseAll() {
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
  // The windows, the help text and the background are child screens.
  playerTypeWindow_ = tournamentWindow_ = ruleWindow_ = teamRuleTypeWindow_ = nullptr;
  teamRuleWindow_ = nullptr;
  helpText_ = nullptr;
  background_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

void kxUiOfflineBattleMenu::ResetState() {
  kxDuelParam* param = OfflineMenuDuelParam();
  if (param != nullptr) param->SetMode(1);
  kxUiCmnBase::ResetState();
  PushHeap();
  if (background_ == nullptr) {
    background_ = kxNew<kxUiOfflineBattleBg>();
    AddChild(background_);
  }
  if (background_ != nullptr) {
    background_->ResetState();
    background_->RequestOpenClose(kxUiOfflineBattleBg::kHideAll);
  }
  CreateParts(kOfflineMenuParts, kPartCount, nullptr, 0, nullptr);
  if (card_ == nullptr) {
    card_ = kxNew<kxUiPlayerCardOffline>("kxUiPlayerCardOffline::Ctrl", kOfflineMenuCtrlPriority, kOfflineCardMask,
                                         "kxUiPlayerCardOffline::Draw", kOfflineMenuDrawPriority, kOfflineCardMask);
    if (card_ != nullptr) {
      card_->SetOwnData(0);
      card_->ResetState();
      card_->Attach("dmy_offline_top_card", GetPart(kPartCard), 1);
    }
  }
  if (param != nullptr) param->Reset();
  if (kxVersusModeManager* versus = kxVersusModeManager::GetInstance()) versus->Reset();
  if (playerTypeWindow_ == nullptr) playerTypeWindow_ = MakeOfflineWindow(this);
  if (tournamentWindow_ == nullptr) tournamentWindow_ = MakeOfflineWindow(this);
  if (teamRuleTypeWindow_ == nullptr) teamRuleTypeWindow_ = MakeOfflineWindow(this);
  if (teamRuleWindow_ == nullptr) {
    teamRuleWindow_ = kxNew<kxUiVersusRuleWindow>();
    if (teamRuleWindow_ != nullptr) {
      AddChild(teamRuleWindow_);
      teamRuleWindow_->Open();
    }
  }
  if (kxUiKeyHelpApp* bar = OfflineKeyHelp()) bar->SetPosition(bar->position.x, kOfflineKeyHelpHeight);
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

void kxUiOfflineBattleMenu::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
  } else if (kind == 2) {
    if (background_ != nullptr) background_->RequestOpenClose(kxUiOfflineBattleBg::kHideAll);
  } else {
    kxUiCmnBase::RequestOpenClose(kind);
  }
}

void kxUiOfflineBattleMenu::SetCursor(int32_t item) {
  cursor_ = item;
  itemCount_ = kItemCount;
  if (card_ != nullptr) card_->SetMode(item);
}

void kxUiOfflineBattleMenu::ShowHelp(int32_t item) {
  if (helpText_ == nullptr || item < 0 || item >= kItemCount) return;
  helpText_->SetText(kxGetText(kItems[item].helpTextId));
  helpText_->transition.Open();
}

void kxUiOfflineBattleMenu::CloseHelp() {
  if (helpText_ != nullptr) helpText_->transition.Close();
}

void kxUiOfflineBattleMenu::SetMenuKeys() {
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
    manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
}

void kxUiOfflineBattleMenu::AddTipsKey() {
  // The bar is rebuilt whole: confirm, back, then tips (adding tips alone to
  // what the bar held would show the tips key twice after a sub-window).
  SetMenuKeys();
  if (kxUiKeyHelpApp* bar = OfflineKeyHelp()) bar->AddKey(18, kxGetText("tips_show"));
}

void kxUiOfflineBattleMenu::HighlightItem(int32_t item, int32_t on) {
  if (item < 0 || item >= kItemCount) return;
  for (int32_t part : {item + kPartFirstBar, item + kPartFirstText}) {
    if (kxUiAnm* anm = Anm(part)) {
      anm->SetTime(on != 0 ? 100 : 0);
      anm->Hold();
    }
  }
  if (on != 0 && state != kCmnOpening) {
    ShowHelp(cursor_);
    if (card_ != nullptr) card_->SetMode(cursor_);
  }
}

void kxUiOfflineBattleMenu::ApplyModeSettings() {
  kxDuelParam* param = OfflineMenuDuelParam();
  if (param == nullptr) return;
  param->rewardBonus = 0;
  param->SetMode(kItems[cursor_ >= 0 && cursor_ < kItemCount ? cursor_ : 0].gameMode);
  if (cursor_ == kItemFree || cursor_ == kItemTeam) {
    for (int32_t member = 0; member < 3; ++member) {
      kxDuelInput* left = param->GetMemberParam(0, member);
      kxDuelInput* right = param->GetMemberParam(1, member);
      if (left == nullptr || right == nullptr) continue;
      const int32_t leftCpu = subChoice_ == kCpuVsCpu ? 1 : 0;
      const int32_t rightCpu = subChoice_ == kPlayerVsCpu || subChoice_ == kCpuVsCpu ? 1 : 0;
      left->SetCpuFlag(leftCpu);
      right->SetCpuFlag(rightCpu);
    }
  } else if (cursor_ == kItemTournament) {
    const kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
    const int32_t humans = versus != nullptr ? versus->GetTournament().humanCount : 0;
    if (kxDuelInput* left = param->GetPlayerParam(0)) left->SetCpuFlag(humans <= 0 ? 1 : 0);
    if (kxDuelInput* right = param->GetPlayerParam(1)) right->SetCpuFlag(humans < 2 ? 1 : 0);
  }
  const kxSaveData* save = GetSaveData();
  const int32_t level = save != nullptr ? static_cast<int32_t>(save->options.playerOption) : 2;
  for (int32_t side = 0; side < kxDuelParam::kSides; ++side)
    if (kxDuelInput* input = param->GetPlayerParam(side)) input->SetCpuLevel(level);
}

void kxUiOfflineBattleMenu::ShowBars() {
  kxUiAnm* in = Anm(kPartBarsIn);
  OfflinePlayAnm(in, 0, 1.0f);
  for (int32_t bar = 0; bar < 6; ++bar)
    if (kxUiAnm* anm = Anm(kPartFirstBar + bar)) anm->AttachTo(in, kOfflineBarNodes[bar], "matrix", 0);
  const bool menu = afterTransition_ == kMenuTutorial || afterTransition_ == kMenuMain;
  for (int32_t bar = 0; bar < 6; ++bar)
    if (kxUiObject* element = GetPart(kPartFirstBar + bar)) element->SetVisible(menu && bar < kItemCount ? 1 : 0);
  if (menu)
    for (int32_t text = 0; text < 4; ++text)
      if (kxUiObject* element = GetPart(kPartFirstText + text)) element->SetVisible(1);
}

void kxUiOfflineBattleMenu::HideBars() {
  kxUiAnm* in = Anm(kPartBarsIn);
  if (in == nullptr || in->visible == 0) return;
  in->SetVisible(0);
  kxUiAnm* out = Anm(kPartBarsOut);
  if (out != nullptr) OfflinePlayAnm(out, out->GetEndTime(), -1.0f);
  for (int32_t bar = 0; bar < 6; ++bar)
    if (kxUiAnm* anm = Anm(kPartFirstBar + bar)) anm->AttachTo(out, kOfflineBarNodes[bar], "matrix", 0);
}

void kxUiOfflineBattleMenu::PlayCardIn() { OfflinePlayAnm(Anm(kPartCard), 0, 1.0f); }

void kxUiOfflineBattleMenu::PlayCardOut() {
  kxUiAnm* card = Anm(kPartCard);
  if (card == nullptr) return;
  OfflinePlayAnm(card, card->GetTime(), -1.0f);
}

void kxUiOfflineBattleMenu::OpenRuleWindow(int32_t withCpuLevel) {
  PushHeap();
  if (ruleWindow_ != nullptr) {
    children.remove(ruleWindow_);
    kxDelete(ruleWindow_);
    ruleWindow_ = nullptr;
  }
  ruleWindow_ = MakeOfflineWindow(this);
  PopHeap();
  if (ruleWindow_ == nullptr) return;
  static constexpr const char* kRoundTexts[] = {"option_btlround_000", "option_btlround_001", "option_btlround_002"};
  static constexpr const char* kTimeTexts[] = {"option_btltime_001", "option_btltime_002", "option_btltime_004",
                                               "option_btltime_000"};
  static constexpr const char* kLevelTexts[] = {"versus_level_very_easy", "versus_level_easy", "versus_level_normal",
                                                "versus_level_hard", "versus_level_very_hard"};
  const kxUiSelectListAppItemSource sources[3] = {
      OfflineItemSource("versus_rule_007", kRoundTexts, 3, 0),
      OfflineItemSource("versus_rule_008", kTimeTexts, 4, 0),
      OfflineItemSource("option_t008", kLevelTexts, 5, 0),
  };
  ruleWindow_->SetRowKind(0);
  ruleWindow_->SetItems(sources, withCpuLevel != 0 ? 3 : 2, 1, 1);
  if (kxUiSelectListApp* list = ruleWindow_->GetList()) {
    list->SetValueIndex(0, 1);
    list->SetValueIndex(1, 2);
    list->SetValueIndex(2, 2);
  }
  CloseHelp();
  OpenOfflineWindow(ruleWindow_);
}

void kxUiOfflineBattleMenu::OpenTournamentWindow(int32_t page) {
  tournamentPage_ = page;
  if (tournamentWindow_ == nullptr) return;
  static constexpr const char* kPlayerTexts[] = {
      "versus_tournament_006", "versus_tournament_007", "versus_tournament_014", "versus_tournament_015",
      "versus_tournament_016", "versus_tournament_017", "versus_tournament_018", "versus_tournament_003"};
  static constexpr const char* kLevelTexts[] = {"versus_level_very_easy", "versus_level_easy", "versus_level_normal",
                                                "versus_level_hard", "versus_level_very_hard"};
  const kxUiSelectListAppItemSource source = page == 0 ? OfflineItemSource("versus_tournament_002", kPlayerTexts, 8, 1)
                                                       : OfflineItemSource("option_t008", kLevelTexts, 5, 1);
  tournamentWindow_->SetTitleById("versus_tournament_000");
  tournamentWindow_->SetRowKind(0);
  tournamentWindow_->SetItems(&source, 1, 1, 1);
  OpenOfflineWindow(tournamentWindow_);
}

void kxUiOfflineBattleMenu::OpenPlayerTypeWindow() {
  if (playerTypeWindow_ == nullptr) return;
  playerTypeWindow_->SetRows(kOfflinePlayerTypes, 3, 1, 1);
  if (WindowClosed(playerTypeWindow_)) {
    if (helpText_ != nullptr) helpText_->SetText("");
    OpenOfflineWindow(playerTypeWindow_);
  }
}

void kxUiOfflineBattleMenu::OnOpenStart() {
  // The moves made while the menu opens (or comes back from a window of
  // its own) are its cursor's, once it takes input.
  HoldMenuMoves();
  if (background_ != nullptr) background_->RequestOpenClose(kxUiOfflineBattleBg::kPlayOpening);
  afterTransition_ = kMenuTutorial;
  ShowBars();
  PlayCardIn();
  SetState(kCmnOpening);
}

void kxUiOfflineBattleMenu::OnOpening() {
  HoldMenuMoves();
  if (background_ != nullptr && background_->GetState() < kCmnOpen) return;
  SetInputEnabled(1);
  EnterMenuState(afterTransition_);
  SetState(kCmnOpen);
}

void kxUiOfflineBattleMenu::ReturnToMenuOpening() {
  afterTransition_ = kMenuMain;
  ShowBars();
  PlayCardIn();
  SetState(kCmnOpening);
}

void kxUiOfflineBattleMenu::EnterMenuState(int32_t next) {
  menuState_ = next;
  step_ = 0;
}

void kxUiOfflineBattleMenu::OnOpen() {
  if (!IsInputEnabled()) return;
  RunMenuState();
}

void kxUiOfflineBattleMenu::RunMenuState() {
  switch (menuState_) {
    case kMenuTutorial: TutorialState(); break;
    case kMenuMain: MainMenu(); break;
    case kMenuPlayerType: PlayerTypeState(); break;
    case kMenuTeamRuleType: TeamRuleTypeState(); break;
    case kMenuTeamRules: TeamRulesState(); break;
    case kMenuTournament: TournamentState(); break;
    case kMenuFreeRules: FreeRulesState(); break;
    case kMenuTransition: TransitionState(); break;
    case kMenuClose: CloseState(); break;
    default:
      menuState_ = kMenuIdle;
      SetState(kCmnClosing);
      break;
  }
}

void kxUiOfflineBattleMenu::TutorialState() {
  if (step_ == 0) {
    if (tutorialRequested_ == 1 && tutorial_ == nullptr) {
      PushHeap();
      tutorial_ = kxNew<kxUiTutorial>("kxUiTutorial::Ctrl", kOfflineMenuCtrlPriority, 0xFFFFFFFFu, "kxUiTutorial::Draw",
                                      kOfflineMenuDrawPriority, 0xFFFFFFFFu);
      PopHeap();
      tutorialRequested_ = 0;
      if (tutorial_ != nullptr) {
        tutorial_->Reset();
        tutorial_->LoadTutorial("VERSUS_OFFLINE");
        if (kxSaveData* save = GetSaveData()) SetTutorialShown(save->tutorial.shown, kOfflineTutorialFlag, 1);
        tutorial_->SetOffset(-30);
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
  ShowHelp(cursor_);
  AddTipsKey();
  if (kxUiCmnMenu* menu = OfflineCmnMenu()) OpenKeyHelp(menu);
  EnterMenuState(kMenuMain);
  if (tutorialByKey_ == 0) Say(kGuideAfterTutorial);
  tutorialByKey_ = 0;
}

void kxUiOfflineBattleMenu::MainMenu() {
  if (step_ == 0) {
    if (background_ != nullptr) background_->SetTitle(0);
    HighlightItem(cursor_, 1);
    step_ = 1;
  }
  const kxPadInput* pad = OfflineMenuPad();
  const uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
  const uint32_t repeat = pad != nullptr ? pad->GetRepeat() : 0;
  const zokxSystem* system = zokxSystem::Get();
  bool decide = system != nullptr && (pressed & system->confirmMask) != 0;
  const bool cancel = system != nullptr && (pressed & system->cancelMask) != 0;
  const bool tips = (pressed & kPadTips) != 0;
  int32_t direction = (repeat & kPadDown) != 0 ? 1 : (repeat & kPadUp) != 0 ? -1 : 0;
  const bool fresh = (pressed & (direction > 0 ? kPadDown : kPadUp)) != 0;
  int32_t next = cursor_;
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    const int32_t hit = pointer->HitTestArea("kxSceneOfflineBattleMenu", "MenuItem");
    if (hit >= 0 && hit < kItemCount && pointer->IsActive() != 0) {
      next = hit;
      direction = 0;
      if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) decide = true;
    }
  }
  if (direction != 0) {
    next = cursor_ + direction;
    if (next < 0) next = fresh ? kItemCount - 1 : 0;
    if (next >= kItemCount) next = fresh ? 0 : kItemCount - 1;
  }
  if (next != cursor_) {
    const int32_t old = cursor_;
    cursor_ = next;
    HighlightItem(old, 0);
    HighlightItem(cursor_, 1);
    OfflineMenuSound(0);
    Say(kItems[cursor_].guideKey);
  }
  if (decide) {
    subChoice_ = 0;
    ApplyModeSettings();
    OfflineMenuSound(1);
    SetResult(kItems[cursor_].sceneId);
    if (cursor_ == kItemFree) {
      OpenPlayerTypeWindow();
      SetMenuKeys();
      if (kxUiKeyHelpApp* bar = OfflineKeyHelp()) bar->Refresh();
      EnterMenuState(kMenuPlayerType);
      subChoice_ = 0;
      subCount_ = 3;
    } else if (cursor_ == kItemTeam) {
      HideBars();
      PlayCardOut();
      EnterMenuState(kMenuTeamRuleType);
      subChoice_ = 0;
      subCount_ = 2;
      SetMenuKeys();
    } else {
      afterTransition_ = kMenuTournament;
      HideBars();
      PlayCardOut();
      EnterMenuState(kMenuTransition);
    }
  } else if (cancel) {
    SetResult(0);
    EnterMenuState(kMenuClose);
    OfflineMenuSound(2);
    Say(kGuideLeave);
  } else if (tips) {
    tutorialByKey_ = 1;
    tutorialRequested_ = 1;
    EnterMenuState(kMenuTutorial);
    CloseHelp();
  }
}

void kxUiOfflineBattleMenu::PlayerTypeState() {
  if (!WindowClosed(playerTypeWindow_)) return;
  const kxUiSelectListApp* list = playerTypeWindow_ != nullptr ? playerTypeWindow_->GetList() : nullptr;
  const int32_t decided = list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
  if (decided >= 0) {
    const kxUiSelectListApp::Row* row = list->GetRow(decided);
    subChoice_ = row != nullptr ? row->id : decided;
    ApplyModeSettings();
    if (cursor_ == kItemTeam) {
      afterTransition_ = kMenuTeamRules;
      EnterMenuState(kMenuTransition);
    } else {
      OpenRuleWindow(subChoice_ != kPlayerVsPlayer ? 1 : 0);
      EnterMenuState(kMenuFreeRules);
    }
    return;
  }
  if (cursor_ == kItemTeam) {
    ReturnToMenuOpening();
  } else {
    EnterMenuState(kMenuMain);
    step_ = 1;
  }
  ShowHelp(cursor_);
  Say(kGuideSubCancel);
  AddTipsKey();
}

void kxUiOfflineBattleMenu::TeamRuleTypeState() {
  if (step_ == 0) {
    if (teamRuleTypeWindow_ != nullptr) {
      teamRuleTypeWindow_->SetTitleById("versus_rule_001");
      teamRuleTypeWindow_->SetRows(kOfflineTeamRuleTypes, 2, 1, 1);
      if (const zokxSystem* system = zokxSystem::Get()) teamRuleTypeWindow_->SetCancelMask(system->cancelMask);
      CloseHelp();
      OpenOfflineWindow(teamRuleTypeWindow_);
    }
    step_ = 1;
    return;
  }
  if (!WindowClosed(teamRuleTypeWindow_)) return;
  const kxUiSelectListApp* list = teamRuleTypeWindow_ != nullptr ? teamRuleTypeWindow_->GetList() : nullptr;
  const int32_t decided = list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
  if (decided < 0) {
    ReturnToMenuOpening();
    ShowHelp(cursor_);
    Say(kGuideSubCancel);
    AddTipsKey();
    return;
  }
  const kxUiSelectListApp::Row* row = list->GetRow(decided);
  subChoice_ = row != nullptr ? row->id : decided;
  teamRuleChoice_ = subChoice_ == 0 ? 1 : 0;
  OpenPlayerTypeWindow();
  EnterMenuState(kMenuPlayerType);
  subChoice_ = 0;
  subCount_ = 3;
  SetMenuKeys();
}

void kxUiOfflineBattleMenu::TeamRulesState() {
  if (step_ == 0) {
    int32_t cpu = 0;
    if (const kxDuelParam* param = OfflineMenuDuelParam())
      for (int32_t side = 0; side < kxDuelParam::kSides; ++side)
        for (int32_t member = 0; member < 3; ++member)
          if (const kxDuelInput* input = const_cast<kxDuelParam*>(param)->GetMemberParam(side, member))
            if (input->IsCpu()) cpu = 1;
    if (background_ != nullptr) background_->SetTitle(2);
    if (teamRuleWindow_ != nullptr) {
      teamRuleWindow_->Configure(teamRuleChoice_, cpu);
      OpenOfflineWindow(teamRuleWindow_);
    }
    CloseHelp();
    step_ = 1;
    return;
  }
  if (!WindowClosed(teamRuleWindow_)) return;
  const kxUiSelectListApp* list = teamRuleWindow_ != nullptr ? teamRuleWindow_->GetList() : nullptr;
  if (list != nullptr && list->decided >= 0) {
    EnterMenuState(kMenuClose);
    Say(kGuideDecided);
    ApplyModeSettings();
    teamRuleWindow_->ApplyRules();
    return;
  }
  ReturnToMenuOpening();
  ShowHelp(cursor_);
  Say(kGuideSubCancel);
  AddTipsKey();
}

void kxUiOfflineBattleMenu::TournamentState() {
  if (!WindowClosed(tournamentWindow_)) return;
  const kxUiSelectListApp* list = tournamentWindow_ != nullptr ? tournamentWindow_->GetList() : nullptr;
  if (list == nullptr || list->decided < 0) {
    afterTransition_ = kMenuMain;
    ShowBars();
    PlayCardIn();
    ShowHelp(cursor_);
    EnterMenuState(kMenuTransition);
    Say(kGuideSubCancel);
    return;
  }
  const int32_t value = list->GetSelectedValueId(0);
  int32_t level = 0;
  if (tournamentPage_ == 0) {
    players_ = value;
    if (value < 8) {
      OpenTournamentWindow(1);
      return;
    }
  } else {
    level = value;
  }
  Say(kGuideDecided);
  EnterMenuState(kMenuClose);
  if (kxVersusModeManager* versus = kxVersusModeManager::GetInstance())
    versus->GetTournament().Init(level, 8, players_);
  ApplyModeSettings();
}

void kxUiOfflineBattleMenu::FreeRulesState() {
  if (!WindowClosed(ruleWindow_)) return;
  const kxUiSelectListApp* list = ruleWindow_ != nullptr ? ruleWindow_->GetList() : nullptr;
  if (list == nullptr || list->decided < 0) {
    OpenPlayerTypeWindow();
    EnterMenuState(kMenuPlayerType);
    subChoice_ = 0;
    subCount_ = 3;
    return;
  }
  ApplyModeSettings();
  const int32_t rounds = list->GetSelectedValueId(0);
  const int32_t time = list->GetSelectedValueId(1);
  const int32_t level = subChoice_ == kPlayerVsPlayer ? 2 : list->GetSelectedValueId(2);
  if (kxDuelParam* param = OfflineMenuDuelParam()) {
    param->GetRule().SetRoundCount(static_cast<int8_t>(GetOptionRoundCount(rounds)));
    param->GetRule().SetTimeLimit(static_cast<int16_t>(GetOptionTimeLimit(time)));
    for (int32_t side = 0; side < kxDuelParam::kSides; ++side)
      if (kxDuelInput* input = param->GetPlayerParam(side)) input->SetCpuLevel(level);
  }
  EnterMenuState(kMenuClose);
  Say(kGuideDecided);
}

void kxUiOfflineBattleMenu::TransitionState() {
  kxUiAnm* out = Anm(kPartBarsOut);
  if (out != nullptr && out->visible != 0 && out->IsFinished() == 0) return;
  for (int32_t part = kPartFirstText; part <= 17; ++part)
    if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
  for (int32_t item = 0; item < 6; ++item) {
    for (int32_t part : {kPartFirstBar + item, kPartFirstText + item})
      if (kxUiAnm* anm = Anm(part)) anm->SetTime(0);
  }
  switch (afterTransition_) {
    case kMenuMain:
      ReturnToMenuOpening();
      AddTipsKey();
      break;
    case kMenuTournament:
      OpenTournamentWindow(0);
      EnterMenuState(kMenuTournament);
      CloseHelp();
      break;
    default: EnterMenuState(afterTransition_); break;
  }
}

void kxUiOfflineBattleMenu::CloseState() {
  SetInputEnabled(0);
  if (kxUiCmnMenu* menu = OfflineCmnMenu()) CloseKeyHelp(menu);
  CloseHelp();
  if (background_ != nullptr) background_->RequestOpenClose(kxUiOfflineBattleBg::kPlayClosing);
  HideBars();
  PlayCardOut();
  if (helpText_ != nullptr) helpText_->SetText("");
  menuState_ = kMenuIdle;
  SetState(kCmnClosing);
}

void kxUiOfflineBattleMenu::OnClosed() {
  kxUiAnm* out = Anm(kPartBarsOut);
  if (out != nullptr && out->IsFinished() == 0) return;
  // A guide still talking is dismissed by tips, decide or cancel first. A
  // line left to a guide that is gone (it does not come in over the closed
  // menu) is never heard: waiting for it kept the closed page standing,
  // undrawn, until a blind press.
  if (kxUiCmnMenu* menu = OfflineCmnMenu()) {
    if (kxUiGuide* guide = menu->GetGuide();
        kxCmnMenuManager::IsGuideTalking(guide) && guide->GetState() != kxUiGuide::kGone) {
      const kxPadInput* pad = OfflineMenuPad();
      const uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
      const zokxSystem* system = zokxSystem::Get();
      const uint32_t dismiss = kPadTips | (system != nullptr ? system->confirmMask | system->cancelMask : 0u);
      if ((pressed & dismiss) != 0) guide->StopVoice();
      return;
    }
  }
  SetState(kCmnClosed);
}
