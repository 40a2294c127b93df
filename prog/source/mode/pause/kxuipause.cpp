#include "mode/pause/kxuipause.h"

#include <algorithm>

#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxsharedobjectregistry.h"
#include "memory/zokxmemory.h"
#include "mode/pause/kxpauseduelhooks.h"
#include "network/kxbuttonsetting.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "mode/tutorial/kxuitutorial.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "ui/kxuiobject.h"
#include "ui/kxuisprite.h"

namespace {

constexpr int32_t kPauseLayer = 5;

const kxUiPauseItem kPauseItemsPractice[] = {
    {"pausemenu_t007", "pausemenu_h007", 15}, {"pausemenu_t006", "pausemenu_h006", 6},
    {"option_t037", "option_t038", 20},       {"tips_show", "pausemenu_h019", 19},
    {"pausemenu_t004", "pausemenu_h020", 1},  {"pausemenu_t010", "pausemenu_h010", 7},
    {"option_t000", "pausemenu_h013", 9},     {"pausemenu_t003", "pausemenu_h003", 2},
    {"pausemenu_t002", "pausemenu_h002", 3}};
const kxUiPauseItem kPauseItemsDefault[] = {
    {"pausemenu_t006", "pausemenu_h006", 6}, {"option_t037", "option_t038", 20},
    {"pausemenu_t004", "pausemenu_h004", 1}, {"pausemenu_t010", "pausemenu_h010", 7},
    {"option_t000", "pausemenu_h013", 9},    {"pausemenu_t003", "pausemenu_h003", 2},
    {"pausemenu_t002", "pausemenu_h002", 3}};
const kxUiPauseItem kPauseItemsArcadeKinds[] = {
    {"pausemenu_t006", "pausemenu_h006", 6}, {"option_t037", "option_t038", 20},
    {"pausemenu_t010", "pausemenu_h010", 7}, {"option_t000", "pausemenu_h013", 9},
    {"pausemenu_t003", "pausemenu_h015", 2}, {"pausemenu_t002", "pausemenu_h016", 3}};
const kxUiPauseItem kPauseItemsMainMode[] = {
    {"pausemenu_t006", "pausemenu_h006", 6},    {"option_t037", "option_t038", 20},
    {"pausemenu_t018", "pausemenu_h018", 11},   {"pausemenu_t009", "pausemenu_h009", 12},
    {"pausemenu_t010", "pausemenu_h010", 7},    {"option_t000", "pausemenu_h013", 9},
    {"main_mode_em000", "main_mode_em004", 13}, {"pausemenu_t002", "pausemenu_h002", 3}};
const kxUiPauseItem kPauseItemsArcade[] = {{"pausemenu_t006", "pausemenu_h006", 6},
                                           {"option_t037", "option_t038", 20},
                                           {"pausemenu_t010", "pausemenu_h010", 7},
                                           {"option_t000", "pausemenu_h013", 9},
                                           {"pausemenu_t011", "pausemenu_h002", 3}};
const kxUiPauseItem kPauseItemsTournamentCpu[] = {{"option_t037", "option_t038", 20},
                                                  {"pausemenu_t017", "pausemenu_h017", 18},
                                                  {"pausemenu_t010", "pausemenu_h010", 7},
                                                  {"option_t000", "pausemenu_h013", 9},
                                                  {"pausemenu_t002", "pausemenu_h002", 3}};
const kxUiPauseItem kPauseItemsTournament[] = {{"pausemenu_t006", "pausemenu_h006", 6},
                                               {"option_t037", "option_t038", 20},
                                               {"pausemenu_t010", "pausemenu_h010", 7},
                                               {"option_t000", "pausemenu_h013", 9},
                                               {"pausemenu_t002", "pausemenu_h002", 3}};
const kxUiPauseItem kPauseItemsFirstBattle[] = {{"pausemenu_t006", "pausemenu_h006", 6},
                                                {"option_t037", "option_t038", 20},
                                                {"pausemenu_t010", "pausemenu_h010", 7},
                                                {"option_t000", "pausemenu_h013", 9}};
const kxUiPauseItem kPauseItemsClose[] = {{kxUiPause::kCloseLabel, nullptr, 5}};

template <size_t N>
const kxUiPauseItem* PauseItems(const kxUiPauseItem (&items)[N], int32_t* count) {
  *count = static_cast<int32_t>(N);
  return items;
}

kxPadInput* PauseMenuInput() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

bool PauseMenuOnlineOpponent() {
  const kxNetManager* net = kxNetManager::GetInstance();
  return net != nullptr && net->session != nullptr && net->session->GetState() == kxNetSession::kStatePlaying &&
         net->matchKind != 7;
}

kxUiObjectList* PauseSharedList() { return kxGame::Get().owned.uiObjectList; }

}  // namespace

kxUiPause::kxUiPause(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                     int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiPause::~kxUiPause() { kxUiPause::ReleaseAll(); }

const kxUiPauseItem* kxUiPause::GetItems(int32_t kind, bool bothCpu, int32_t* count) {
  switch (kind) {
    case 1:
    case 3: return PauseItems(kPauseItemsPractice, count);
    case 2: return PauseItems(kPauseItemsDefault, count);
    case 4: return PauseItems(kPauseItemsArcadeKinds, count);
    case 6: return PauseItems(kPauseItemsMainMode, count);
    case 7: return PauseItems(kPauseItemsArcade, count);
    case 8: return bothCpu ? PauseItems(kPauseItemsTournamentCpu, count) : PauseItems(kPauseItemsTournament, count);
    case 9: return PauseItems(kPauseItemsFirstBattle, count);
    default: return PauseItems(kPauseItemsClose, count);
  }
}

const char* kxUiPause::GetQuestion(int32_t action, int32_t duelMode) {
  switch (action) {
    case 1: return "endmenu_q004";
    case 2: return duelMode == 4 ? "pausemenu_q014" : "endmenu_q003";
    case 3: return duelMode == 8 ? "campaign_btlmenu_0004" : duelMode == 4 ? "pausemenu_q013" : "endmenu_q002";
    case 4: return "endmenu_q001";
    case 13: return "main_mode_em003";
    case 14: return "endmenu_q005";
    case 16: return "campaign_btlmenu_0002";
    case 17: return "campaign_btlmenu_0003";
    case 18: return "pausemenu_q017";
    default: return nullptr;
  }
}

int32_t kxUiPause::GetQuestionState(int32_t action) {
  switch (action) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 13: return 6;
    case 14: return 7;
    case 16: return 8;
    case 17: return 9;
    case 18: return 10;
    default: return 0;
  }
}

int32_t kxUiPause::GetActionResult(int32_t action) {
  switch (action) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10: return action;
    case 6: return 7;
    case 7: return 6;
    case 11: return 14;
    case 12: return 15;
    case 13: return 16;
    case 14: return 17;
    case 15: return 13;
    case 16: return 18;
    case 17: return 19;
    case 18: return 20;
    case 20: return 21;
    default: return 0;
  }
}

void kxUiPause::ResetState() {
  kxUiCmnBase::ResetState();
  Reset();
}

void kxUiPause::Reset() {
  ReleaseAll();
  window_ =
      ZOKX_NEW kxUiSelectWindowApp("kxUiPause::Ctrl", 26, kWindowTaskMask, "kxUiPause::Draw", 114, kWindowTaskMask);
  if (window_ != nullptr) {
    window_->CreateDefault();
    window_->SetDrawEnable(1);
    if (kxUiKeyHelpApp* help = window_->GetKeyHelp()) {
      help->AddPreset(0);
      help->AddPreset(6);
      help->SetPosition(help->position.x, 670.0f);
    }
    windowPosition_ = window_->GetPosition();
    if (window_->list != nullptr) rowSpacing_ = window_->list->spacing;
  }
  if (kxUiObjectList* list = PauseSharedList()) {
    frame_ = list->CreateAnm(kFrameFile, kFrameNode, kPauseLayer);
    plate_ = list->CreateSprite(nullptr, nullptr, kPauseLayer);
  }
  frameOpacity_ = 0.0f;
  frameDirection_ = 1;
  if (frame_ != nullptr) {
    frame_->SetAlpha(0.0f);
    frame_->SetVisible(1);
    frame_->Play();
    frame_->SetPosition(0.0f, 0.0f, windowPosition_.z + 20.5f);
  }
  PlacePlate(windowPosition_.z + 21.0f, 0.0f);
}

void kxUiPause::DeleteTutorial() {
  if (tutorial_ == nullptr) return;
  zokxDestroy(tutorial_);
  tutorial_ = nullptr;
}

void kxUiPause::ReleaseAll() {
  if (window_ != nullptr) {
    zokxDestroy(window_);
    window_ = nullptr;
  }
  DeleteTutorial();
  kxUiObjectList* list = PauseSharedList();
  for (kxUiObject* element : {static_cast<kxUiObject*>(plate_), static_cast<kxUiObject*>(frame_)}) {
    if (element == nullptr) continue;
    if (list != nullptr && list->Contains(element)) {
      list->Remove(element);
    } else {
      delete element;
    }
  }
  plate_ = nullptr;
  frame_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

void kxUiPause::PlacePlate(float depth, float opacity) {
  if (plate_ == nullptr) return;
  kxUiSprite::MakeScreenShade(plate_, depth);
  // The plate covers the layout's whole 1280 x 720 screen, which the UI
  // scales to the window: a shade of the window's own size would cover a
  // quarter of a 640 x 360 window.
  plate_->size = zokxVector2(1280.0f, 720.0f);
  plate_->SetAlpha(opacity);
}

void kxUiPause::Open(int32_t kind) {
  if (open_ != 0 || window_ == nullptr) return;
  kind_ = kind;
  open_ = 1;
  closed_ = 0;
  subState_ = kSubMenu;
  result_ = 0;
  closingAfterYes_ = 0;
  BuildMenu();
  // Start closes the menu like cancel.
  window_->SetCancelMask(kxGetCancelButton() | 0x8u);
  if (window_->list != nullptr) window_->list->SetCursor(0, 0);
}

void kxUiPause::Close() {
  if (open_ == 0) return;
  open_ = 0;
  closed_ = 1;
  if (window_ != nullptr) window_->kxUiTransition::Close();
}

void kxUiPause::RestoreCursor() {
  if (window_ != nullptr && window_->list != nullptr && !window_->list->savedCursors.empty())
    window_->list->PopCursor();
}

void kxUiPause::SaveCursor() {
  if (window_ != nullptr && window_->list != nullptr) window_->list->PushCursor();
}

void kxUiPause::SetKeyHelpEnabled(int32_t on) {
  if (window_ != nullptr)
    if (kxUiKeyHelpApp* help = window_->GetKeyHelp()) help->SetEnable(on);
}

void kxUiPause::SetFrameDirection(int32_t direction) {
  if (frame_ != nullptr) {
    frame_->SetVisible(1);
    frame_->Play();
  }
  frameDirection_ = direction;
}

void kxUiPause::SetPlate(int32_t dark) {
  const float x = plate_ != nullptr ? plate_->position.z : windowPosition_.z + 21.0f;
  if (dark == 0 && frame_ != nullptr) frame_->SetVisible(0);
  PlacePlate(x + 21.0f, dark != 0 ? kPlateDark : 0.0f);
  if (frame_ != nullptr) frame_->SetPosition(0.0f, 0.0f, x + 20.5f);
}

void kxUiPause::BuildMenu() {
  if (window_ == nullptr) return;
  const kxPadInput* pads = PauseMenuInput();
  window_->SetTitleById(pads != nullptr && pads->lastPad == 1 ? "pausemenu_t015" : "pausemenu_t014");
  kxUiKeyHelpApp* help = window_->GetKeyHelp();
  if (help != nullptr && PauseMenuOnlineOpponent() && onlineKeyEntry_ < 0)
    onlineKeyEntry_ = help->AddKey(5, kxGetText("networkmode_150"));
  // The key help shows the focus slot's device.
  if (help != nullptr && pads != nullptr) help->RefreshIcons(pads->lastPad);
  items_ = GetItems(kind_, kxPauseBothSidesCpu(), &itemCount_);
  kxUiSelectListAppRowSource rows[9];
  const int32_t count = std::min<int32_t>(itemCount_, 9);
  for (int32_t i = 0; i < count; ++i) rows[i] = {items_[i].label, items_[i].help, items_[i].action};
  // The one-row menu shows its label as it is.
  const int32_t byId = items_ == kPauseItemsClose ? 0 : 1;
  window_->SetRows(rows, count, byId, 1);
  zokxVector3 position = windowPosition_;
  if (window_->list != nullptr) window_->list->spacing = rowSpacing_;
  if ((kind_ == 1 || kind_ == 3) && count == 9) {
    // Nine rows: closer together, the window a little higher.
    if (window_->list != nullptr) window_->list->spacing = rowSpacing_ * 0.75f;
    position.y -= 20.0f;
  }
  window_->SetPosition(position.x, position.y, position.z);
  OpenWindow();
}

void kxUiPause::OpenWindow() {
  if (window_ == nullptr) return;
  window_->SetDrawEnable(1);
  window_->Open();
  visualsApplied_ = 0;
  seenOpen_ = 0;
}

int32_t kxUiPause::ChosenAction() const {
  const int32_t row = window_ != nullptr && window_->list != nullptr ? window_->list->decided : -1;
  if (row < 0) return 5;
  if (items_ == nullptr || row >= itemCount_) return 0;
  return items_[row].action;
}

void kxUiPause::ApplyClosingVisuals(int32_t action) {
  if (onlineKeyEntry_ >= 0 && window_ != nullptr) {
    if (kxUiKeyHelpApp* help = window_->GetKeyHelp()) help->RemoveEntry(onlineKeyEntry_);
    onlineKeyEntry_ = -1;
  }
  const float z = windowPosition_.z;
  switch (action) {
    case 5:
      // Resume: the window closes in view, the frame fades out.
      PlacePlate(z + 21.0f, 0.0f);
      frameDirection_ = 0;
      break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 13:
    case 14:
    case 16:
    case 17:
      // A question follows in the same window.
      PlacePlate(z + 21.0f, 0.0f);
      break;
    case 6:
    case 20:
      // A list screen comes on top: the plate darkens just behind it.
      if (window_ != nullptr) window_->SetDrawEnable(0);
      PlacePlate(kListScreenDepth + 21.0f, kPlateDark);
      break;
    default:
      if (window_ != nullptr) window_->SetDrawEnable(0);
      PlacePlate(z + 21.0f, kPlateDark);
      break;
  }
  if (frame_ != nullptr) frame_->SetPosition(0.0f, 0.0f, z + 20.5f);
}

void kxUiPause::Ctrl() {
  // The window takes moves only while it stands open: those made while it
  // opens, closes for its question or closes on the answer wait for the
  // next list or the screen the pause leaves for (not while the term list's
  // pages, which take them, stand in its place).
  if (window_ != nullptr) {
    const int32_t phase = window_->GetCurrentPhase();
    if ((open_ != 0 && subState_ != kSubTutorial && phase != kxUiTransition::kOpened) ||
        (open_ == 0 && phase == kxUiTransition::kClosing))
      HoldMenuMoves();
  }
  kxUiCmnBase::Ctrl();
  if (plate_ != nullptr) plate_->CtrlIfActive();
  if (frame_ != nullptr) frame_->CtrlIfActive();
  frameOpacity_ = std::clamp(frameOpacity_ + (frameDirection_ == 1 ? 0.2f : -0.2f), 0.0f, 1.0f);
  if (frame_ != nullptr) frame_->SetAlpha(frameOpacity_);
  if (open_ == 0) return;
  if (subState_ == kSubMenu) {
    StepMenu();
  } else if (subState_ >= 2 && subState_ <= 10) {
    StepQuestion();
  } else if (subState_ == kSubTutorial) {
    StepTutorial();
  } else if (subState_ == kSubClose) {
    if (closingAfterYes_ != 0) SetPlate(1);
    result_ = pendingResult_;
    Close();
    subState_ = kSubIdle;
  }
}

void kxUiPause::StepMenu() {
  if (window_ == nullptr) return;
  const int32_t phase = window_->GetCurrentPhase();
  if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) {
    seenOpen_ = 1;
    return;
  }
  if (seenOpen_ == 0) return;
  const int32_t action = ChosenAction();
  if (visualsApplied_ == 0) {
    visualsApplied_ = 1;
    ApplyClosingVisuals(action);
  }
  if (phase != kxUiTransition::kClosed) return;
  const int32_t question = GetQuestionState(action);
  if (question != 0) {
    SaveCursor();
    subState_ = question;
    asked_ = GetQuestion(action, kxPauseDuelMode());
    pendingResult_ = GetActionResult(action);
    if (window_->list != nullptr) window_->list->spacing = rowSpacing_;
    window_->SetYesNoMessage(asked_, 0, 1);
    OpenWindow();
    return;
  }
  if (action == 19) {
    DeleteTutorial();
    PushHeap();
    tutorial_ = kxNew<kxUiTutorial>("kxUiTutorial::Ctrl", 28, 0u, "kxUiTutorial::Draw", 115, 0u);
    PopHeap();
    if (tutorial_ != nullptr) {
      tutorial_->Reset();
      tutorial_->LoadTutorial(kTutorialName);
      tutorial_->SetOffset(-30);
      // In front of the pause window.
      tutorial_->SetDepth(windowPosition_.z - 10.0f);
    }
    subState_ = kSubTutorial;
    SaveCursor();
    return;
  }
  if (action != 5 && action != 0) SaveCursor();
  pendingResult_ = GetActionResult(action);
  subState_ = kSubClose;
}

void kxUiPause::StepQuestion() {
  if (window_ == nullptr) return;
  const int32_t phase = window_->GetCurrentPhase();
  if (phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened) {
    seenOpen_ = 1;
    return;
  }
  if (seenOpen_ == 0 || phase != kxUiTransition::kClosed) return;
  const int32_t row = window_->list != nullptr ? window_->list->decided : -1;
  if (row != 0) {
    // No, or cancelled: back to the menu at the asked row.
    subState_ = kSubMenu;
    pendingResult_ = 0;
    asked_ = nullptr;
    BuildMenu();
    RestoreCursor();
    return;
  }
  // Yes: what the battle's records need before the way out.
  const int32_t mode = kxPauseDuelMode();
  if (pendingResult_ == 2 && mode >= 3 && mode <= 5 && kxGetPauseDuelHooks().endBattleRecord != nullptr)
    kxGetPauseDuelHooks().endBattleRecord();
  closingAfterYes_ = 1;
  subState_ = kSubClose;
}

void kxUiPause::StepTutorial() {
  if (tutorial_ != nullptr && !tutorial_->IsClosed()) return;
  pendingResult_ = 0;
  subState_ = kSubMenu;
  BuildMenu();
  RestoreCursor();
  DeleteTutorial();
}

void kxUiPause::Draw() {
  if (drawPlate == 0) return;
  if (plate_ != nullptr) plate_->RequestDraw();
  if (frame_ != nullptr) frame_->RequestDraw();
}
