#include "mode/mainmode/kxuimainmode.h"

#include <cstdio>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "file/zokxfileaccess.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxrandom.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "math/zokxvector.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxuimainmodeboard.h"
#include "mode/mainmode/kxuimainmoderewardlist.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "model/zokxclump.h"

namespace {

constexpr int32_t kMainModeLayer = 5;
constexpr int32_t kMainModeTipsKey = 18;
constexpr float kMainModeKeyHelpY = 670.0f, kMainModeKeyHelpRestY = 650.0f;
constexpr int32_t kMainModeMaxCharaId = 110;

constexpr const char* kMainModeInfoPageTexts[kxUiMainModeBoard::kInfoPages] = {"main_mode_t031", "main_mode_t033",
                                                                               "main_mode_t034", "main_mode_t032"};

#define MAIN_FILE kxUiMainMode::kMainFile
#define MAIN_TXT kxUiMainMode::kTextFile
constexpr kxUiPartDesc kMainModeParts[kxUiMainMode::kPartCount] = {
    {MAIN_FILE, "main_bg", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 0, 1, 0},
    {MAIN_FILE, "main_menu_frame00_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {MAIN_FILE, "main_menu_frame00_loop", nullptr, kxUiPartDesc::kAnm, kxUiMainMode::kFrameIn, 0, 1, 1, 0},
    {MAIN_FILE, "main_menu_frame00_title_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {MAIN_TXT, "main_txt_title", "dmy_title_txt", kxUiPartDesc::kAnm, kxUiMainMode::kTitleIn, 0, 1, 1, 0},
    {MAIN_FILE, "dmy_main_bu_title_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {MAIN_FILE, "dmy_main_all", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {MAIN_FILE, "main_clear_base", "dmy_main_clear_base", kxUiPartDesc::kAnm, kxUiMainMode::kAll, 0, 1, 1, 0},
    {MAIN_TXT, "main_txt_clear2", "dmy_complete", kxUiPartDesc::kAnm, kxUiMainMode::kClearBase, 0, 1, 0, 0},
    {MAIN_FILE, "main_page_base", "dmy_main_page_base", kxUiPartDesc::kAnm, kxUiMainMode::kAll, 0, 1, 1, 0},
    {MAIN_TXT, "main_txt_clear2", "dmy_clear", kxUiPartDesc::kAnm, kxUiMainMode::kPageBase, 0, 1, 0, 0},
    {kxUiMainMode::kKeyFile, "cmn_key_#000", "dmy_guide_btn_r", kxUiPartDesc::kClump, kxUiMainMode::kPageBase, 0, 0, 1,
     0},
    {kxUiMainMode::kKeyFile, "cmn_key_#000", "dmy_guide_btn_l", kxUiPartDesc::kClump, kxUiMainMode::kPageBase, 0, 0, 1,
     0},
    {MAIN_FILE, "rewardlist_arrow00", "dmy_arrow_r", kxUiPartDesc::kAnm, kxUiMainMode::kPageBase, 0, 0, 1, 0},
    {MAIN_FILE, "rewardlist_arrow00", "dmy_arrow_l", kxUiPartDesc::kAnm, kxUiMainMode::kPageBase, 0, 0, 1, 0},
    {MAIN_FILE, "main_page_new", "dmy_page_icon_12", kxUiPartDesc::kAnm, kxUiMainMode::kPageBase, 0, 0, 0, 0},
    {MAIN_FILE, "main_key_help_base", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {MAIN_FILE, "main_info_base", "dmy_main_info", kxUiPartDesc::kAnm, kxUiMainMode::kAll, 0, 1, 1, 0},
};
#undef MAIN_FILE
#undef MAIN_TXT

void MainModeSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxPadInput* MainModePad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

kxUiKeyHelpApp* MainModeMenuKeyHelp() {
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

int32_t MainModeKeyPattern(int32_t button) {
  const kxUiManager* manager = kxFramework::Get().uiManager;
  return manager != nullptr ? manager->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr) : 0;
}

// The tenths of a share, truncated.
int32_t MainModeTenths(int32_t part, int32_t total) { return total > 0 ? part * 10 / total : 0; }

void MainModePlay(kxUiAnm* anm, int32_t time, bool hold) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(1.0f);
  anm->SetTime(time);
  if (hold)
    anm->Hold();
  else
    anm->Play();
}

}  // namespace

kxUiMainMode::kxUiMainMode() = default;

kxUiMainMode::kxUiMainMode(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask, const char* drawName,
                           int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiMainMode::~kxUiMainMode() { kxUiMainMode::ReleaseAll(); }

kxUiAnm* kxUiMainMode::GetPartAnm(int32_t part) const {
  return part == kGuideLeft || part == kGuideRight ? nullptr : static_cast<kxUiAnm*>(GetPart(part));
}

int32_t kxUiMainMode::GetCursor() const { return boardObject_ != nullptr ? boardObject_->GetCurrentPanel() : -1; }

const MainModePanelParam* kxUiMainMode::CurrentPanel() const {
  const kxMainModeParam* table = kxMainModeParam::Get();
  return table != nullptr ? table->FindPanel(board_, GetCursor()) : nullptr;
}

int32_t kxUiMainMode::AddLoadFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  list->AddFile(kMainFile);
  list->AddFile(kTextFile);
  const kxMainModeParam* table = kxMainModeParam::Get();
  char path[128];
  for (int32_t b = 0; b < kBoards && table != nullptr; ++b) {
    const MainModePanelParam* head = table->FindPanel(b, 0);
    if (head == nullptr) continue;
    std::snprintf(path, sizeof(path), kxUiMainModeBoard::kPanelFileFormat, head->part,
                  head->boardOrdinal > 0 ? head->boardOrdinal : 1);
    if (zokxFileExists(path)) list->AddFile(path);
  }
  for (int32_t id = 0; id <= kMainModeMaxCharaId; ++id) {
    const char* code = GetCharaCode(id);
    if (code == nullptr || code[0] == '\0') continue;
    std::snprintf(path, sizeof(path), kNamePlateFormat, code);
    if (zokxFileExists(path)) list->AddFile(path);
  }
  return 1;
}

int32_t kxUiMainMode::NextBoard(int32_t board, uint32_t key) {
  const kxMainModeParam* table = kxMainModeParam::Get();
  if (key == kNextBoard) return board >= kBoards - 1 ? 0 : board + 1;
  if (key == kPrevBoard) return board <= 0 ? kBoards - 1 : board - 1;
  const MainModePanelParam* head = table != nullptr ? table->FindPanel(board, 0) : nullptr;
  const int32_t part = head != nullptr ? head->part : 1;
  int32_t next = part;
  if (key == kNextPart) next = part >= kxMainModeParam::kParts ? 1 : part + 1;
  if (key == kPrevPart) next = part <= 1 ? kxMainModeParam::kParts : part - 1;
  return table != nullptr ? table->GetFirstBoardOfPart(next) : 0;
}

uint32_t kxUiMainMode::ChooseGuideLine() {
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  int32_t* word = shared != nullptr ? shared->Find(kReturnResultShared)->Get<int32_t>() : nullptr;
  const int32_t bits = word != nullptr ? *word : 0;
  if (word != nullptr) *word = 0;
  const kxSaveData* save = GetSaveData();
  const kxMainModeParam* table = kxMainModeParam::Get();
  if ((bits & 0x40) != 0) return 0xF98CEC62u;
  if ((bits & 0x08) != 0) {
    const int32_t cleared = kxMainModeFlags::CountCleared(save);
    const int32_t total = table != nullptr ? table->GetTotalPanelCount() : 0;
    if (cleared >= total) return 0xA49BC2CFu;
    switch (MainModeTenths(cleared, total)) {
      case 8: return 0x3E71B3A0u;
      case 5: return 0x0FBC3573u;
      case 3: return 0x153A78C1u;
      default: break;
    }
  }
  if ((bits & 0x20) != 0) return 0x11B12CD6u;
  if ((bits & 0x10) != 0) return 0xA3CB9741u;
  if ((bits & 0x80) != 0) {
    int32_t total = 0;
    const int32_t achieved = kxMainModeFlags::CountMissions(save, &total);
    if (achieved >= total) return 0x6A3FF2EDu;
    switch (MainModeTenths(achieved, total)) {
      case 8: return 0x0871A3B0u;
      case 5: return 0x39BC2563u;
      case 3: return 0x233A68D1u;
      default: break;
    }
  }
  if ((bits & 0x02) != 0) return 0xB58CD1BFu;
  if ((bits & 0x04) != 0) return 0xD3E0D6A3u;
  if (kxMainModeFlags::IsNew(save, kxMainModeFlags::kSideBoard, 0)) return 0xA89DFF8Du;
  if (kxMainModeFlags::CountClearedKind2(save, false) > 12 && kxRandomInt(1) == 1) return 0xCEEF2CF6u;
  return 0x5B09E86Fu;
}

void kxUiMainMode::Guide(uint32_t line) {
  lastGuideLine_ = line;
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(line);
}

void kxUiMainMode::Create() {
  ResetState();
  kxSaveData* save = GetSaveData();
  // The side board opens its first seven panels together with its first.
  // The side board opens with the board's first showing, when the table
  // has one: a board without panels never appears.
  const kxMainModeParam* table = kxMainModeParam::Get();
  const bool sideBoard = table != nullptr && table->GetPanelCount(kxMainModeFlags::kSideBoard) > 0;
  if (sideBoard && kxMainModeFlags::IsLocked(save, kxMainModeFlags::kSideBoard, 0)) {
    for (int32_t p = 0; p < 7; ++p) kxMainModeFlags::SetState(save, kxMainModeFlags::kSideBoard, p, 2);
    kxMainModeFlags::SetState(save, kxMainModeFlags::kSideBoard, 0, 1);
  }
  CreateParts(kMainModeParts, kPartCount, nullptr, 0, nullptr);
  if (kxUiAnm* fresh = GetPartAnm(kPageNew))
    fresh->SetVisible(kxMainModeFlags::IsNew(save, kxMainModeFlags::kSideBoard, 0) ? 1 : 0);
  int32_t panel = 0;
  GetMainModeCursor(&board_, &panel);
  if (board_ < 0 || board_ >= kBoards) board_ = 0;
  PushHeap();
  boardObject_ = ZOKX_NEW kxUiMainModeBoard();
  info_ = ZOKX_NEW InfoObject();
  rewardList_ =
      ZOKX_NEW kxUiMainModeRewardList("kxUiMainModeRewardList::Ctrl", 28, 0, "kxUiMainModeRewardList::Draw", 115, 0);
  PopHeap();
  if (boardObject_ != nullptr) {
    boardObject_->SetBoard(board_);
    boardObject_->Build();
  }
  if (info_ != nullptr) info_->Start();
  CreateTexts();
  RefreshClearCount();
  char name[32], anchor[32];
  for (int32_t b = 0; b < kBoards; ++b) {
    const MainModePanelParam* head = table != nullptr ? table->FindPanel(b, 0) : nullptr;
    std::snprintf(name, sizeof(name), "main_page_icon%d", head != nullptr ? head->part : 1);
    std::snprintf(anchor, sizeof(anchor), "dmy_page_icon_%02d", b + 1);
    kxUiObject* out = nullptr;
    kxUiObject* base = GetPart(kPageBase);
    pageIcons_[b] = CreateAnmPart(&out, &elements, kMainFile, name, base != nullptr ? anchor : nullptr, base, "matrix");
    MainModePlay(pageIcons_[b], 0, true);
  }
  if (rewardList_ != nullptr) rewardList_->Setup(true);
  RefreshBoard();
  MoveCursor(panel >= 0 && boardObject_ != nullptr && panel < boardObject_->GetPanelCount() ? panel : 0);
  if (infoPageText_ != nullptr) infoPageText_->SetText(kxGetText(kMainModeInfoPageTexts[0]));
  SetState(kCmnOpenStart);
}

void kxUiMainMode::CreateTexts() {
  kxUiObject* clearBase = GetPart(kClearBase);
  const auto make = [&](kxUiObject* parent, const char* node) {
    PushHeap();
    kxUiFontApp* text = kxUiFontApp::CreateText(-1, kMainModeLayer, -1);
    PopHeap();
    if (text == nullptr) return text;
    elements.Add(text);
    text->SetSize(25.0f, 25.0f);
    // White: the header and the info page stand on the board's dark blue,
    // where the font's own black does not read.
    text->SetColorBytes(0xFFFFFFFFu);
    if (parent != nullptr) text->Setup(parent, node, "pos", 0);
    return text;
  };
  clearLabel_ = make(clearBase, "dmy_clear");
  if (clearLabel_ != nullptr) clearLabel_->SetText(kxGetText("main_mode_t010"));
  clearCount_ = make(clearBase, "dmy_clear_num");
  rewardHint_ = make(clearBase, "dmy_key_help");
  infoHint_ = make(GetPart(kAll), "dmy_key_help_base");
  std::string hint = std::string("<icon btn_ru>") + kxGetText("main_mode_t008");
  if (rewardHint_ != nullptr) {
    rewardHint_->SetText(hint.c_str());
    rewardHint_->SetFit(1, 290.0f);
  }
  hint = std::string("<icon btn_rl>") + kxGetText("main_mode_t007");
  if (infoHint_ != nullptr) {
    infoHint_->SetText(hint.c_str());
    infoHint_->SetFit(1, 290.0f);
  }
  titleText_ = make(GetPart(kTitleButtons), "dmy_title");
  infoPageText_ = make(GetPart(kInfoBase), "dmy_info_page");
}

void kxUiMainMode::RefreshClearCount() {
  const kxMainModeParam* table = kxMainModeParam::Get();
  const int32_t cleared = kxMainModeFlags::CountCleared(GetSaveData());
  const int32_t total = table != nullptr ? table->GetTotalPanelCount() : 0;
  const bool complete = cleared >= total;
  if (kxUiAnm* label = GetPartAnm(kComplete)) label->SetVisible(complete ? 1 : 0);
  for (kxUiFontApp* text : {clearLabel_, clearCount_})
    if (text != nullptr) text->SetVisible(complete ? 0 : 1);
  if (clearCount_ != nullptr && !complete) clearCount_->SetTextF("%d/%d", cleared, total);
}

void kxUiMainMode::RefreshBoard() {
  if (boardObject_ != nullptr) boardObject_->SelectPanel(0);
  if (info_ != nullptr) info_->Show(CurrentPanel());
  MainModePlay(GetPageIcon(board_), 100, true);
  const int32_t part = boardObject_ != nullptr ? boardObject_->GetPartNumber() : 1;
  if (titleText_ != nullptr) {
    zokxString title;
    kxTextFormat(title, kxGetText("cmn_part"), "%d", part);
    char id[32];
    std::snprintf(id, sizeof(id), "cmn_part_title_0%d", part);
    std::string text = std::string(title.c_str()) + " " + kxGetText(id);
    titleText_->SetText(text.c_str());
  }
  const kxSaveData* save = GetSaveData();
  int32_t mark = kxMainModeFlags::AreKind2PanelsOfPartCleared(save, part, true) ? 0 : -1;
  if (kxMainModeFlags::IsPartComplete(save, part, true))
    mark = kxMainModeFlags::AreMissionsOfPartAchieved(save, part, true) ? 2 : 1;
  if (kxUiAnm* anm = GetPartAnm(kPartMark)) {
    if (mark >= 0)
      MainModePlay(anm, mark * 100, true);
    else
      anm->SetVisible(0);
  }
}

void kxUiMainMode::MoveCursor(int32_t index) {
  if (boardObject_ == nullptr) return;
  boardObject_->SelectPanel(index);
  if (info_ != nullptr) info_->Show(CurrentPanel());
}

void kxUiMainMode::SwitchBoard(int32_t board, int32_t direction) {
  kxSaveData* save = GetSaveData();
  if (board_ == kxMainModeFlags::kSideBoard) {
    if (kxUiAnm* fresh = GetPartAnm(kPageNew)) fresh->SetVisible(0);
    if (kxMainModeFlags::IsNew(save, kxMainModeFlags::kSideBoard, 0))
      kxMainModeFlags::SetState(save, kxMainModeFlags::kSideBoard, 0, 2);
  }
  MainModePlay(GetPageIcon(board_), 0, true);
  if (boardObject_ != nullptr) boardObject_->SlideOut(direction);
  PushHeap();
  incoming_ = ZOKX_NEW kxUiMainModeBoard();
  PopHeap();
  if (incoming_ != nullptr) {
    incoming_->SetBoard(board);
    incoming_->Build();
    incoming_->StartAppear(direction);
    incoming_->SetInfoPage(boardObject_ != nullptr ? boardObject_->GetInfoPage() : 0);
  }
  board_ = board;
  switching_ = 1;
}

void kxUiMainMode::TakeInput() {
  if (boardObject_ != nullptr) boardObject_->PlayOpening();
  openingFinished_ = 0;
}

void kxUiMainMode::ResumeInput() {
  decided = 0;
  decisionIsPanel = 0;
  inputAllowed_ = 1;
  Activate();
}

void kxUiMainMode::Activate() {
  SetInputEnabled(1);
  if (kxUiKeyHelpApp* bar = MainModeMenuKeyHelp()) {
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get())
      manager->SetKeyHelp(kxCmnMenuManager::kKeyConfirm | kxCmnMenuManager::kKeyBack, 1);
    // The tips key is the one that skips the guide's line: one entry names it.
    bar->AddKey(kMainModeTipsKey, kxGetText("tips_show"));
    bar->SetPosition(bar->position.x, kMainModeKeyHelpY);
    bar->kxUiTransition::Open();
  }
}

void kxUiMainMode::WriteCursor() { SetMainModeCursor(board_, GetCursor() < 0 ? 0 : GetCursor()); }

void kxUiMainMode::Close() {
  if (kxUiAnm* title = GetPartAnm(kTitleIn)) {
    title->SetSpeed(-1.0f);
    title->Play();
  }
  SetInputEnabled(0);
  SetState(kCmnClosing);
  MainModeSound(kCloseSound);
}

void kxUiMainMode::OnOpenStart() {
  const kxUiAnm* loop = GetPartAnm(kFrameLoop);
  if (loop != nullptr && loop->IsFinished() == 0) return;
  MainModePlay(GetPartAnm(kFrameIn), 0, false);
  MainModePlay(GetPartAnm(kTitleIn), 0, false);
  SetInputEnabled(0);
  // The presses made while the board comes in wait for it: it takes them,
  // in their order, once its opening has played.
  HoldMenuPresses();
  SetState(kCmnOpening);
  MainModeSound(kOpenSound);
}

void kxUiMainMode::OnOpening() {
  HoldMenuPresses();
  kxUiAnm* in = GetPartAnm(kFrameIn);
  if (in != nullptr && in->IsFinished() == 0) return;
  if (in != nullptr) in->SetVisible(0);
  if (kxUiAnm* loop = GetPartAnm(kFrameLoop)) {
    loop->SetLoop(1);
    MainModePlay(loop, 0, false);
  }
  SetState(kCmnOpen);
}

uint32_t kxUiMainMode::PointerInput(uint32_t pressed) {
  kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer == nullptr || boardObject_ == nullptr) return pressed;
  char layout[48];
  std::snprintf(layout, sizeof(layout), "kxSceneMainModePage%d", board_);
  const int32_t hit = pointer->IsActive() != 0 ? pointer->HitTestArea(layout, "Panel") : -1;
  const bool press = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
  if (hit >= 0 && hit < boardObject_->GetPanelCount()) {
    if (hit != GetCursor()) {
      MoveCursor(hit);
      MainModeSound(kMoveSound);
    }
    if (press) pressed |= kxGetDecideButton();
  }
  if (pointer->IsInAreaScaled(layout, "PageButtonL", GetPart(kGuideLeft), 1.0f, 1.15f) != 0 && press)
    pressed |= kPrevBoard;
  if (pointer->IsInAreaScaled(layout, "PageButtonR", GetPart(kGuideRight), 1.0f, 1.15f) != 0 && press)
    pressed |= kNextBoard;
  return pressed;
}

void kxUiMainMode::OnOpen() {
  const kxPadInput* pad = MainModePad();
  kxUiKeyHelpApp* bar = MainModeMenuKeyHelp();
  uint32_t pressed = (bar != nullptr ? bar->HitTest() : 0) | (pad != nullptr ? pad->GetTriggered() : 0);
  const uint32_t repeated = pad != nullptr ? pad->GetRepeat() : 0;
  if (openingFinished_ == 0) {
    if (boardObject_ != nullptr && !boardObject_->IsOpeningDone()) {
      HoldMenuPresses();
      return;
    }
    openingFinished_ = 1;
    Activate();
    if (tutorialRequested == 0) Guide(ChooseGuideLine());
    tutorialRequested = 0;
  }
  if (rewardList_ != nullptr && rewardList_->GetState() != kCmnIdle && !rewardList_->IsClosed()) {
    // The list closing gives the board back its bar (a page read over the
    // list took the menu's bar for its own keys) and its input.
    if (rewardListOpen_ != 0 && rewardList_->GetState() == kCmnClosing) {
      rewardListOpen_ = 0;
      Activate();
    }
    return;
  }
  if (!IsInputEnabled() || inputAllowed_ == 0) return;
  pressed = PointerInput(pressed);
  if (switching_ != 0) {
    if (incoming_ != nullptr && !incoming_->IsAppearDone()) return;
    PushHeap();
    if (boardObject_ != nullptr) zokxDestroy(boardObject_);
    PopHeap();
    boardObject_ = incoming_;
    incoming_ = nullptr;
    switching_ = 0;
    RefreshBoard();
    return;
  }
  if ((pressed & kxGetDecideButton()) != 0) {
    const int32_t cursor = GetCursor();
    if (kxMainModeFlags::IsOpened(GetSaveData(), board_, cursor) && CurrentPanel() != nullptr) {
      if (boardObject_ != nullptr) boardObject_->PlayDecision();
      MainModeSound(kxUiCmnBase::kSoundDecide);
      Guide(board_ == kxMainModeFlags::kSideBoard ? kSideBoardDecideLine : kDecideLine);
      decisionIsPanel = 1;
      decided = 1;
    } else {
      MainModeSound(kLockedSound);
    }
  } else if ((pressed & kxGetCancelButton()) != 0) {
    MainModeSound(kxUiCmnBase::kSoundCancel);
    Guide(kCancelLine);
    decisionIsPanel = 0;
    decided = 1;
  } else if ((pressed & kRewardKey) != 0) {
    if (rewardList_ != nullptr) rewardList_->Open();
    rewardListOpen_ = 1;
    if (bar != nullptr) bar->kxUiTransition::Open();
    MainModeSound(kMoveSound);
  } else if ((pressed & kInfoKey) != 0) {
    if (boardObject_ != nullptr) {
      boardObject_->NextInfoPage();
      if (infoPageText_ != nullptr)
        infoPageText_->SetText(kxGetText(kMainModeInfoPageTexts[boardObject_->GetInfoPage()]));
    }
    MainModeSound(kMoveSound);
  } else if ((repeated & (0x10u | 0x20u | 0x40u | 0x80u)) != 0) {
    // Right, left, up, down in that order of precedence name the
    // neighbour entries 3, 2, 0 and 1.
    const int32_t direction = (repeated & 0x20u) != 0   ? 3
                              : (repeated & 0x80u) != 0 ? 2
                              : (repeated & 0x10u) != 0 ? 0
                                                        : 1;
    const MainModePanelParam* panel = CurrentPanel();
    const kxMainModeParam* table = kxMainModeParam::Get();
    const MainModePanelParam* next =
        panel != nullptr && table != nullptr ? table->FindPanelById(panel->neighbourIds[direction].c_str()) : nullptr;
    // A neighbour is reached only when it is a built panel of this board.
    if (next != nullptr && next->board - 1 == board_ && next->panelIndex >= 0 && boardObject_ != nullptr &&
        next->panelIndex < boardObject_->GetPanelCount() && next->panelIndex != GetCursor()) {
      MoveCursor(next->panelIndex);
      MainModeSound(kMoveSound);
    }
  } else if ((repeated & (kNextBoard | kPrevBoard | kNextPart | kPrevPart)) != 0) {
    const uint32_t key = (repeated & kNextBoard) != 0   ? kNextBoard
                         : (repeated & kPrevBoard) != 0 ? kPrevBoard
                         : (repeated & kNextPart) != 0  ? kNextPart
                                                        : kPrevPart;
    const int32_t next = NextBoard(board_, key);
    const bool forward = key == kNextBoard || key == kNextPart;
    SwitchBoard(next, forward ? kxUiMainModeBoard::kForward : kxUiMainModeBoard::kBackward);
    MainModeSound(kBoardSound);
  } else if ((pressed & kTipsKey) != 0) {
    SetInputEnabled(0);
    tutorialRequested = 1;
  }
  if (decided != 0) {
    if (bar != nullptr) bar->kxUiTransition::Open();
    WriteCursor();
  }
}

void kxUiMainMode::OnClosed() {
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  kxUiGuide* guide = menu != nullptr ? menu->GetGuide() : nullptr;
  if (kxCmnMenuManager::IsGuideTalking(guide)) {
    const kxPadInput* pad = MainModePad();
    const uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
    if ((pressed & (kxGetDecideButton() | kxGetCancelButton() | kTipsKey)) != 0 && guide != nullptr) guide->StopVoice();
    return;
  }
  SetState(kCmnClosed);
}

void kxUiMainMode::Ctrl() {
  kxUiCmnBase::Ctrl();
  for (kxUiObjectBase* piece : {static_cast<kxUiObjectBase*>(boardObject_), static_cast<kxUiObjectBase*>(incoming_),
                                static_cast<kxUiObjectBase*>(info_)})
    if (piece != nullptr) piece->Ctrl();
  // (The reward list runs and draws through its own tasks.)
  // The page keys show the buttons of the current controller.
  const int32_t keys[2][2] = {{kGuideLeft, 5}, {kGuideRight, 4}};
  for (const auto& key : keys) {
    kxUiClump* part = static_cast<kxUiClump*>(GetPart(key[0]));
    if (part != nullptr && part->GetClump() != nullptr)
      part->GetClump()->SetModelPattern(static_cast<uint32_t>(MainModeKeyPattern(key[1])));
  }
}

void kxUiMainMode::Draw() {
  kxUiCmnBase::Draw();
  for (kxUiObjectBase* piece : {static_cast<kxUiObjectBase*>(boardObject_), static_cast<kxUiObjectBase*>(incoming_),
                                static_cast<kxUiObjectBase*>(info_)})
    if (piece != nullptr) piece->Draw();
}

void kxUiMainMode::ReleaseAll() {
  kxUiCmnBase::ReleaseAll();
  PushHeap();
  if (rewardList_ != nullptr) zokxDestroy(rewardList_);
  if (info_ != nullptr) zokxDestroy(info_);
  if (boardObject_ != nullptr) zokxDestroy(boardObject_);
  if (incoming_ != nullptr) zokxDestroy(incoming_);
  PopHeap();
  rewardList_ = nullptr;
  info_ = nullptr;
  boardObject_ = nullptr;
  incoming_ = nullptr;
  for (kxUiAnm*& icon : pageIcons_) icon = nullptr;
  clearLabel_ = clearCount_ = rewardHint_ = infoHint_ = titleText_ = infoPageText_ = nullptr;
  if (kxUiKeyHelpApp* bar = MainModeMenuKeyHelp()) bar->SetPosition(bar->position.x, kMainModeKeyHelpRestY);
}
