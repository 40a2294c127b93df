#include "battleselect/kxuibattleselectstage.h"

#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/duelmanager/kxduelparam.h"
#include "battle/versusoffline/kxversusmodemanager.h"
#include "cmn/kxgame.h"
#include "database/kxdatabasestage.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "battleselect/kxscenebattleselect.h"
#include "battleselect/kxuirankmatchpresetsettingwindow.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "network/kxnetmanager.h"
#include "network/kxnetsession.h"
#include "network/kxnetworkwrapper.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "mode/tutorial/kxuitutorial.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "zokxhash.h"
#include "zokxrandom.h"
#include "zokxsystem.h"

namespace {

using StageRow = kxUiBattleSelectStage::StageRow;

// Display order: the stage database's stage id, code, name and tutorial
// texts and the stage name frame.
struct StageSelectSpec {
  int32_t stageId;  // -1: the random row
  const char* code;
  const char* nameTextId;
  const char* tutorialTextId;
  uint32_t frame;
};
constexpr StageSelectSpec kStageSelectSpecs[kxUiBattleSelectStage::kRowCount] = {
    {1, "1yek", "stage_sel_h_06", "stage_sel_h_26", 0},   {2, "2ruf", "stage_sel_h_07", "stage_sel_h_27", 1},
    {3, "3yek", "stage_sel_h_08", "stage_sel_h_28", 2},   {4, "3zmb", "stage_sel_h_09", "stage_sel_h_29", 3},
    {13, "3kav", "stage_sel_h_23", "stage_sel_h_30", 14}, {14, "4pmk", "stage_sel_h_20", "stage_sel_h_33", 13},
    {5, "4jox", "stage_sel_h_10", "stage_sel_h_31", 4},   {6, "4vlw", "stage_sel_h_11", "stage_sel_h_32", 5},
    {7, "5tav", "stage_sel_h_12", "stage_sel_h_34", 6},   {8, "5teb", "stage_sel_h_13", "stage_sel_h_35", 7},
    {15, "5mrv", "stage_sel_h_21", "stage_sel_h_36", 15}, {9, "6qws", "stage_sel_h_14", "stage_sel_h_37", 8},
    {16, "6dor", "stage_sel_h_24", "stage_sel_h_39", 16}, {10, "6lez", "stage_sel_h_15", "stage_sel_h_38", 9},
    {17, "7tmb", "stage_sel_h_22", "stage_sel_h_40", 17}, {11, "7hup", "stage_sel_h_16", "stage_sel_h_41", 10},
    {12, "8qix", "stage_sel_h_17", "stage_sel_h_42", 11}, {-1, "random", "stage_sel_h_18", "", 12},
};

const StageRow* StageSelectRows() {
  static const zokxVector<StageRow>* rows = [] {
    auto* made = new zokxVector<StageRow>();
    const kxDatabaseStageRecord* records = kxDatabaseStage::GetRecords();
    for (const StageSelectSpec& spec : kStageSelectSpecs) {
      StageRow row{};
      row.key = spec.stageId < 0 ? kxUiBattleSelectStage::kRandomKey : records[spec.stageId].id;
      const uint32_t time = spec.frame * 100;
      row.firstFrameTime = spec.frame == 0 ? 0 : time;
      row.secondFrameTime = time;
      row.code = spec.code;
      row.nameTextId = spec.nameTextId;
      row.flag = 1;
      row.tutorialTextId = spec.tutorialTextId;
      made->push_back(row);
    }
    return made;
  }();
  return rows->data();
}

// The centre icon's cycle through the allowed stages while the cursor rests
// on the random row; shared by every stage select of the process.
int32_t g_stageSelectCycle = 0;

constexpr int32_t kStageSelectCtrlPriority = 28, kStageSelectDrawPriority = 115;

#define QEL_SSEL_PART(file, node, attach, kind, parent, visible, hold) \
  { file, node, attach, kind, parent, 0, hold, visible, kxUiPartDesc::kKeepTime }
constexpr const char* kSselFile = kxUiBattleSelectStage::kFile;
constexpr const char* kSselText = kxUiBattleSelectStage::kTextFile;
constexpr const char* kSselCmn = "data/ui/cmn/cmn.tgbin";
constexpr int32_t kSselAnm = kxUiPartDesc::kAnm, kSselClump = kxUiPartDesc::kClump, kSselNone = kxUiPartDesc::kNoParent;
const kxUiPartDesc kStageSelectParts[kxUiBattleSelectStage::kPartCount] = {
    QEL_SSEL_PART(kSselFile, "ssel_all", nullptr, kSselAnm, kSselNone, 1, 0),
    QEL_SSEL_PART(kSselText, "ssel_txt_title", "dmy_title_txt", kSselClump, kSselNone, 1, 0),
    QEL_SSEL_PART(kSselText, "ssel_stage_name", "dmy_ssel_name", kSselAnm, 0, 1, 0),
    QEL_SSEL_PART(kSselFile, "ssel_img_bg_move", nullptr, kSselAnm, kSselNone, 1, 0),
    QEL_SSEL_PART(kSselFile, "ssel_img_bg_in", "dmy_ssell_ss01", kSselAnm, 3, 1, 0),
    QEL_SSEL_PART(kSselFile, "ssel_stage_icon", nullptr, kSselAnm, 0, 1, 1),
    QEL_SSEL_PART(kSselText, "ssel_gimick_icon", "dmy_ssel_stage_gimmick_icon", kSselAnm, 5, 1, 1),
    QEL_SSEL_PART(kSselText, "ssel_stage_csr_1p", "dmy_ssel_stage_icon03", kSselAnm, 5, 0, 1),
    QEL_SSEL_PART(kSselText, "ssel_stage_csr_2p", "dmy_ssel_stage_icon03", kSselAnm, 5, 0, 1),
    QEL_SSEL_PART(kSselFile, "ssel_stage_arrow00", "dmy_ssel_arrow_l", kSselAnm, 5, 1, 1),
    QEL_SSEL_PART(kSselFile, "ssel_stage_arrow00", "dmy_ssel_arrow_r", kSselAnm, 5, 1, 1),
    QEL_SSEL_PART(kSselFile, "ssel_stage_icon_decision_1p", "dmy_ssel_stage_icon03", kSselAnm, 5, 0, 1),
    QEL_SSEL_PART(kSselFile, "ssel_stage_icon_decision_2p", "dmy_ssel_stage_icon03", kSselAnm, 5, 0, 1),
    QEL_SSEL_PART(kSselFile, "dmy_ssel_music_window_in", nullptr, kSselAnm, kSselNone, 0, 0),
    QEL_SSEL_PART(kSselFile, "ssel_music_window00", "dmy_window", kSselClump, 13, 1, 0),
    QEL_SSEL_PART(kSselCmn, "cmn_vampire_icon00", "dmy_vampire_icon", kSselClump, 5, 1, 0),
    QEL_SSEL_PART(kSselCmn, "cmn_vampire_icon00", "dmy_plate_1p", kSselClump, 0, 0, 0),
    QEL_SSEL_PART(kSselCmn, "cmn_vampire_icon00", "dmy_plate_2p", kSselClump, 0, 0, 0),
};
#undef QEL_SSEL_PART

enum StageSelectPart : int32_t {
  kSselAll = 0,
  kSselTitle = 1,
  kSselName = 2,
  kSselBgMove = 3,
  kSselBgIn = 4,
  kSselIcons = 5,
  kSselGimmick = 6,
  kSselCursor1p = 7,
  kSselCursor2p = 8,
  kSselArrowL = 9,
  kSselArrowR = 10,
  kSselDecision1p = 11,
  kSselDecision2p = 12,
  kSselMusicIn = 13,
  kSselMusicWindow = 14,
  kSselVampire = 15,
};

kxDuelParam* StageSelectDuelParam() {
  kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

int32_t StageSelectMode() {
  const kxDuelParam* param = StageSelectDuelParam();
  return param != nullptr ? param->GetMode() : 0;
}

void StageSelectSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void StageSelectPlay(kxUiAnm* anm, int32_t time, float speed) {
  if (anm == nullptr) return;
  anm->SetSpeed(speed);
  anm->SetTime(time);
  anm->Play();
}

bool StageSelectPartDone(kxUiAnm* anm) { return anm == nullptr || anm->visible == 0 || anm->IsFinished() != 0; }

kxUiCmnMenu* StageSelectCmnMenu() { return kxCmnMenuManager::CurrentMenu(); }

constexpr kxUiSelectListAppRowSource kMusicOptionItems[] = {
    {"stage_sel_02", "stage_sel_h_03", 0},
    {"stage_sel_03", "stage_sel_h_04", 1},
};

}  // namespace

const kxUiBattleSelectStage::StageRow* kxUiBattleSelectStage::GetStageRows() { return StageSelectRows(); }

kxUiBattleSelectStage::kxUiBattleSelectStage(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                             const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {
  PushHeap();
  rows_.reserve(kRowCount);
  for (int32_t i = 0; i < kRowCount; ++i) rows_.push_back(StageSelectRows()[i]);
  files_ = kxNew<kxFileLoadListForUi>();
  PopHeap();
}

kxUiBattleSelectStage::~kxUiBattleSelectStage() {
  ReleaseAll();
  PushHeap();
  if (files_ != nullptr) kxDelete(files_);
  files_ = nullptr;
  PopHeap();
}

kxUiAnm* kxUiBattleSelectStage::Anm(int32_t part) const { return static_cast<kxUiAnm*>(GetPart(part)); }

bool kxUiBattleSelectStage::IsFighterLocked(int32_t charaId) const {
  return kxSceneBattleSelect::IsCharaLocked(charaId);
}

void kxUiBattleSelectStage::ReleaseAll() {
  PushHeap();
  if (m_ScrollMusicTitle != nullptr) kxDelete(m_ScrollMusicTitle);
  if (m_WindowMusicOption != nullptr) kxDelete(m_WindowMusicOption);
  if (tips_ != nullptr) kxDelete(tips_);
  if (presetWindow_ != nullptr) kxDelete(presetWindow_);
  m_ScrollMusicTitle = nullptr;
  m_WindowMusicOption = nullptr;
  tips_ = nullptr;
  presetWindow_ = nullptr;
  PopHeap();
  keyHelp_ = nullptr;
  bottomText_ = nullptr;
  if (files_ != nullptr) files_->ReleaseAll();
  if (kxUiManager* ui = kxUiManager::Get(); ui != nullptr && ui->padInput != nullptr) ui->padInput->ResetSlots();
  building_ = preview_ = nullptr;
  for (kxUiObject*& icon : icons_) icon = nullptr;
  infoWindow_ = nullptr;
  infoPicture_ = nullptr;
  infoTitle_ = infoBody_ = nullptr;
  kxUiCmnBase::ReleaseAll();
}

void kxUiBattleSelectStage::ChooseRole() {
  const int32_t mode = StageSelectMode();
  const kxNetManager* net = kxNetManager::GetInstance();
  const kxNetSession* session = net != nullptr ? net->session : nullptr;
  const bool host = session == nullptr || session->IsHost();
  switch (mode) {
    case 6:
      permissions_ = host ? 0x79u : 0u;
      role_ = host ? 0 : 1;
      break;
    case 7:
      permissions_ = host ? 0x71u : 0u;
      role_ = host ? 0 : 1;
      break;
    case 8:
      permissions_ = 0x61u;
      role_ = -1;
      break;
    case 16:
      permissions_ = 0x13u;
      role_ = -1;
      break;
    default:
      permissions_ = 0xFFu;
      role_ = -1;
      break;
  }
}

void kxUiBattleSelectStage::ResetState() {
  const int32_t mode = StageSelectMode();
  restricted_ = mode == 7 || mode == 16 ? 1 : 0;
  // The screen's files stay loaded for the whole selection.
  for (const char* path : {kFile, kTextFile, kTutorialFile}) kxSceneBattleSelect::AddKeepFile(path);
  kxUiCmnBase::ResetState();
  kxCmnMenuManager::SetMenuIdleTimeout(180);
  ChooseRole();
  row_ = 0;
  wrap_ = 1;
  rowCount_ = kRowCount;
  decided_ = randomRow_ = secondDecision_ = 0;
  openSub_ = closeSub_ = 0;
  const kxDuelParam* param = StageSelectDuelParam();
  const kxNetManager* net = kxNetManager::GetInstance();
  if (param != nullptr && (net == nullptr || net->waitMode != 2)) {
    for (int32_t i = 0; i < kRowCount; ++i) {
      if (rows_[static_cast<size_t>(i)].key == static_cast<uint32_t>(param->GetStageId())) {
        row_ = i;
        break;
      }
    }
  }
  gimmick_ = restricted_ != 0 || param == nullptr ? 0 : param->stageGimmicks;
  PushHeap();
  CreateParts(kStageSelectParts, kPartCount, nullptr, 0, nullptr);
  if (kxUiObject* vampire = GetPart(kSselVampire)) {
    const zokxVector3 offset(-17.5f, 0.0f, 1.0f);
    vampire->SetOffset(&offset);
    vampire->SetVisible(0);
  }
  kxSceneBattleSelect::PlayTitleIn(GetPart(kSselTitle));
  // The stage tutorial window.
  CreateClumpPart(reinterpret_cast<kxUiObject**>(&infoWindow_), &elements, kTutorialFile, "stg_tutorial_window",
                  "dmy_tutorial_window", GetPart(kSselAll), "matrix");
  if (infoWindow_ != nullptr) {
    infoTitle_ = kxUiFontApp::CreateText(1, 6, -1);
    if (infoTitle_ != nullptr) {
      elements.Add(infoTitle_);
      infoTitle_->Setup(infoWindow_, "dmy_txt_title", "matrix", 0);
      const float white[4] = {1, 1, 1, 1};
      infoTitle_->SetColor(white, 1);
      infoTitle_->SetAnchor(1);
      infoTitle_->SetText(kxGetText("stage_sel_h_25"));
    }
    infoBody_ = kxUiFontApp::CreateText(1, 6, -1);
    if (infoBody_ != nullptr) {
      elements.Add(infoBody_);
      infoBody_->Setup(infoWindow_, "dmy_txt", "matrix", 0);
      const float black[4] = {0, 0, 0, 1};
      infoBody_->SetColor(black, 1);
    }
  }
  infoShown_ = 0;
  infoOpacity_ = 0.0f;
  infoFade_ = 3;
  for (kxUiObject* element : {static_cast<kxUiObject*>(infoWindow_), static_cast<kxUiObject*>(infoTitle_),
                              static_cast<kxUiObject*>(infoBody_)})
    if (element != nullptr) element->SetVisible(0);
  if (permissions_ != 0) {
    keyHelp_ = kxNew<kxUiKeyHelpApp>();
    if (keyHelp_ != nullptr) {
      AddChild(keyHelp_);
      keyHelp_->Setup();
      if ((permissions_ & kAllowDecide) != 0) keyHelp_->AddPreset(0);
      if ((permissions_ & kAllowCancel) != 0) keyHelp_->AddPreset(6);
      if ((permissions_ & kAllowGimmick) != 0) keyHelp_->AddKey(3, kxGetText("stage_sel_00"));
      if ((permissions_ & kAllowMusic) != 0) keyHelp_->AddKey(2, kxGetText("stage_sel_01"));
      if ((permissions_ & kAllowStageInfo) != 0) keyHelp_->AddKey(4, kxGetText("stage_sel_06"));
      if ((permissions_ & kAllowTips) != 0) keyHelp_->AddKey(18, kxGetText("tips_show"));
      keyHelp_->SetHidden(1);
    }
  }
  bottomText_ = kxNew<kxUiScrollFontApp>();
  if (bottomText_ != nullptr) {
    bottomText_->CreateDefault(0, kElementLayer);
    AddChild(bottomText_);
    bottomText_->transition.Open();
  }
  PopHeap();
  for (kxUiObject*& icon : icons_) icon = nullptr;
  RefreshDisplay();
  if (kxUiAnm* cursor = Anm(kSselCursor1p)) {
    cursor->SetVisible(1);
    if (cursor->IsFinished() != 0) StageSelectPlay(cursor, 0, 1.0f);
  }
  for (int32_t part : {kSselCursor2p, kSselDecision1p, kSselDecision2p})
    if (kxUiObject* element = GetPart(part)) element->SetVisible(0);
  if (kxUiAnm* arrow = Anm(kSselArrowL)) arrow->AttachTo(GetPart(kSselIcons), "dmy_ssel_arrow_l", "matrix", 0);
  // The music choice.
  const kxSaveData* save = GetSaveData();
  musicChoice_ = save != nullptr && save->collection.battleMusicSide != 0 ? 1 : 0;
  if (kxUiManager* ui = kxUiManager::Get(); ui != nullptr && ui->padInput != nullptr) ui->padInput->UseOnlySlot(side_);
  PlaySceneBgm(11, -1);
  SetBottomText();
  SetGimmickSwitch(gimmick_);
  pickerState_ = 0;
  // The music title.
  if (mode != 16) {
    PushHeap();
    m_ScrollMusicTitle = kxNew<kxUiScrollFontApp>();
    if (m_ScrollMusicTitle != nullptr) m_ScrollMusicTitle->CreateDefault(0, kElementLayer);
    PopHeap();
  }
  UpdateMusicTitle();
}

void kxUiBattleSelectStage::RequestOpenClose(int32_t kind) {
  if (kind == 0) {
    SetState(kCmnOpenStart);
  } else if (kind == 1) {
    SetState(kCmnClosing);
  }
}

void kxUiBattleSelectStage::SetKeyHelpActive(int32_t on) {
  SetInputEnabled(on);
  if (on != 0) {
    if (keyHelp_ != nullptr) keyHelp_->SetHidden(0);
    randomRow_ = decided_ == 0 && row_ == kRandomRow ? 1 : 0;
  } else {
    if (keyHelp_ != nullptr) keyHelp_->SetHidden(1);
    ShowBottomText(0);
  }
}

void kxUiBattleSelectStage::ShowBottomText(int32_t on) {
  if (bottomText_ == nullptr) return;
  if (on != 0) {
    bottomText_->transition.Open();
  } else {
    bottomText_->transition.Close();
  }
}

void kxUiBattleSelectStage::Ctrl() {
  if (building_ == nullptr) BuildPreview();
  kxUiCmnBase::Ctrl();
  // While the screen comes in, the presses made meanwhile wait for it: it
  // takes them, in their order, from its first open frame.
  if (state == kCmnOpenStart || state == kCmnOpening) HoldMenuPresses();
  // The previews are fetched one at a time in row order.
  while (decided_ == 0 && prefetched_ < rowCount_ && files_ != nullptr) {
    const zokxString path =
        zokxString("data/ui/btlsel/ssel/ssel_") + rows_[static_cast<size_t>(prefetched_)].code + ".tgbin";
    if (files_->Contains(path.c_str()) == 0) {
      files_->AddFile(path.c_str());
      break;
    }
    if (files_->IsFileLoaded(path.c_str()) == 0) break;
    ++prefetched_;
  }
  StepStageInfoFade();
}

void kxUiBattleSelectStage::OnOpenStart() {
  for (int32_t part : {kSselAll, kSselIcons, kSselMusicIn}) StageSelectPlay(Anm(part), 0, 1.0f);
  if (StageSelectMode() != 16)
    if (kxUiObject* music = GetPart(kSselMusicIn)) music->SetVisible(1);
  StageSelectSound(kSoundOpen);
  closeSub_ = 0;
  SetState(kCmnOpening);
}

void kxUiBattleSelectStage::OnOpening() {
  if (openSub_ == 0) {
    if (!StageSelectPartDone(Anm(kSselAll)) || !StageSelectPartDone(Anm(kSselIcons))) return;
    openSub_ = 1;
  }
  if (openSub_ == 1) {
    if (kxNetworkWrapper::IsOnlineDuel()) return;
    openSub_ = 2;
  }
  kxUiAnm* cursor = Anm(side_ == 0 ? kSselCursor1p : kSselCursor2p);
  if (cursor != nullptr) {
    cursor->SetVisible(1);
    StageSelectPlay(cursor, 0, 1.0f);
  }
  SetKeyHelpActive(1);
  SetState(kCmnOpen);
  const int32_t mode = StageSelectMode();
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) {
    if (mode == 3) manager->GuideTalk(0x9125EF63u);
    if (mode == 1) manager->GuideTalk(0x680618D5u);
  }
  UpdateMusicTitle();
  if (restricted_ == 0)
    if (kxSaveData* save = GetSaveData(); save != nullptr && !IsTutorialShown(save->tutorial.shown, kShownStageSelect))
      SetTutorialShown(save->tutorial.shown, kShownStageSelect, 1);
  for (kxUiObject* element : {static_cast<kxUiObject*>(infoWindow_), infoPicture_, static_cast<kxUiObject*>(infoTitle_),
                              static_cast<kxUiObject*>(infoBody_)})
    if (element != nullptr) element->SetVisible(infoShown_);
}

void kxUiBattleSelectStage::OnPeerReady() {
  if (state == kCmnOpening && openSub_ == 1) openSub_ = 2;
}

void kxUiBattleSelectStage::OnOpen() {
  UpdateVampireIcon();
  if (UpdatePresetWindow()) return;
  if (!IsInputEnabled()) return;
  const bool busy = UpdateWindows();
  if (!busy && tipsActive_ == 0) HandleInput();
  if (tipsActive_ != 0) UpdateTips();
  kxCmnMenuManager::IsMenuIdleTimedOut();
  for (int32_t part : {kSselArrowL, kSselArrowR}) {
    kxUiAnm* arrow = Anm(part);
    if (arrow != nullptr && arrow->IsAtEnd() != 0) {
      arrow->SetTime(0);
      arrow->Hold();
    }
  }
  if (randomRow_ != 0) RebuildIcons();
  kxUiAnm* decision1 = Anm(kSselDecision1p);
  kxUiAnm* decision2 = Anm(kSselDecision2p);
  const bool ended = decided_ != 0 && ((decision1 != nullptr && decision1->visible != 0 && decision1->IsAtEnd() != 0) ||
                                       (decision2 != nullptr && decision2->visible != 0 && decision2->IsAtEnd() != 0) ||
                                       (decision1 == nullptr && decision2 == nullptr));
  if (!ended || IsInputEnabled() == false) return;
  CompleteDecision();
}

void kxUiBattleSelectStage::CompleteDecision() {
  const int32_t mode = StageSelectMode();
  if (mode != 16) {
    PlaySceneBgm(8, -1);
    PlaySceneBgm(12, -1);
    SetResult(kResultDecided);
  }
  closeSub_ = 2;
  SetKeyHelpActive(0);
  HideMusicTitle();
  infoShown_ = 0;
  for (kxUiObject* element : {static_cast<kxUiObject*>(infoWindow_), infoPicture_, static_cast<kxUiObject*>(infoTitle_),
                              static_cast<kxUiObject*>(infoBody_)})
    if (element != nullptr) element->SetVisible(0);
  if (kxDuelParam* param = StageSelectDuelParam())
    param->SetStage(param->GetStageId(), static_cast<int32_t>(Row(row_).key), gimmick_);
  WritePracticeMatch();
  if (mode == 16) {
    kxRankMatchPresetRecord record{};
    FillPresetRecord(&record);
    PushHeap();
    presetWindow_ = kxNew<kxUiRankMatchPresetSettingWindow>("kxUiRankMatchPresetSettingWindow::Ctrl", 28, 0xFFFFFFFFu,
                                                            "kxUiRankMatchPresetSettingWindow::Draw", 115, 0xFFFFFFFFu);
    PopHeap();
    if (presetWindow_ != nullptr) {
      presetWindow_->Setup(1, record);
      presetWindow_->Open();
    }
    return;
  }
  SetState(kCmnClosing);
  StageSelectPlay(Anm(kSselAll), Anm(kSselAll) != nullptr ? Anm(kSselAll)->GetTime() : 0, -1.0f);
  StageSelectPlay(Anm(kSselMusicIn), Anm(kSselMusicIn) != nullptr ? Anm(kSselMusicIn)->GetTime() : 0, -1.0f);
}

bool kxUiBattleSelectStage::UpdatePresetWindow() {
  // The window runs on its own tasks.
  if (presetWindow_ == nullptr) return false;
  if (presetWindow_->GetPhase() != kxUiTransition::kClosed) return true;
  if (presetWindow_->IsAccepted()) {
    if (kxSaveData* save = GetSaveData()) {
      kxSaveRankMatchPreset& stored = *save->collection.GetRankMatchPreset();
      const kxRankMatchPresetRecord& r = presetWindow_->GetRecord();
      std::memset(stored.bytes, 0, sizeof stored.bytes);
      uint8_t* b = stored.bytes;
      const auto put32 = [&b](int32_t at, uint32_t v) { std::memcpy(b + at, &v, 4); };
      put32(0, static_cast<uint32_t>(r.charaId));
      put32(4, static_cast<uint32_t>(r.appearanceA));
      put32(8, static_cast<uint32_t>(r.appearanceB));
      b[12] = r.custom[0];
      b[13] = r.custom[1];
      b[14] = r.custom[2];
      b[15] = r.rateIndex;
      b[16] = r.human;
      put32(20, static_cast<uint32_t>(r.supportId));
      put32(24, static_cast<uint32_t>(r.supportA));
      put32(28, static_cast<uint32_t>(r.supportB));
      put32(32, r.stageKey);
      b[36] = r.gimmick == 1 ? 1 : 0;
      b[37] = r.music;
    }
    PlaySceneBgm(8, -1);
    PlaySceneBgm(12, -1);
    SetResult(kResultPreset);
    SetState(kCmnClosing);
  }
  PushHeap();
  kxDelete(presetWindow_);
  presetWindow_ = nullptr;
  PopHeap();
  SetKeyHelpActive(1);
  ShowBottomText(1);
  decided_ = 0;
  secondDecision_ = 0;
  if (kxUiAnm* decision = Anm(kSselDecision1p)) {
    decision->SetVisible(0);
    decision->SetTime(0);
    decision->Stop();
  }
  return true;
}

void kxUiBattleSelectStage::FillPresetRecord(kxRankMatchPresetRecord* record) const {
  const kxDuelParam* param = StageSelectDuelParam();
  const kxDuelInput* side0 = param != nullptr ? const_cast<kxDuelParam*>(param)->GetPlayerParam(0) : nullptr;
  if (side0 != nullptr) {
    record->charaId = side0->GetCharaId();
    record->appearanceA = side0->GetCostume();
    record->appearanceB = side0->GetColour();
    record->rateIndex = 3;
    record->human = side0->IsCpu() ? 0 : 1;
    if (side0->GetSupportId() > 0) {
      record->supportId = side0->GetSupportId();
      record->supportA = side0->GetSupportVariant();
      record->supportB = side0->GetSupportColour();
    }
  }
  record->stageKey = Row(row_).key;
  record->gimmick = gimmick_ != 0 ? 1 : 0;
  const kxSaveData* save = GetSaveData();
  record->music = save != nullptr ? save->collection.battleMusicSide : 0;
}

void kxUiBattleSelectStage::WritePracticeMatch() const {
  kxNetManager* net = kxNetManager::GetInstance();
  if (net == nullptr || net->waitMode != 2 || StageSelectMode() != 3) return;
  kxNetPracticeMatchRecord& record = net->practiceMatch;
  record = kxNetPracticeMatchRecord{};
  kxDuelParam* param = StageSelectDuelParam();
  for (int32_t side = 0; side < 2 && param != nullptr; ++side) {
    const kxDuelInput* input = param->GetPlayerParam(side);
    if (input == nullptr) continue;
    kxNetPracticeMatchSide& out = record.sides[side];
    out.charaId = input->GetCharaId();
    out.appearanceA = input->GetCostume();
    out.appearanceB = input->GetColour();
    out.rateIndex = 3;
    out.human = input->IsCpu() ? 0 : 1;
    if (input->GetSupportId() > 0) {
      out.supportId = input->GetSupportId();
      out.supportA = input->GetSupportVariant();
      out.supportB = input->GetSupportColour();
    }
  }
  record.stageKey = Row(row_).key;
  record.gimmick = gimmick_ != 0 ? 1 : 0;
  record.music = static_cast<uint8_t>(musicChoice_);
  record.ready = 1;
}

void kxUiBattleSelectStage::OnClosed() {
  if (closeSub_ == 0) {
    infoShown_ = 0;
    if (!StageSelectPartDone(Anm(kSselAll))) return;
    kxSceneBattleSelect::PlayTitleOut();
    HideMusicTitle();
    for (int32_t part : {kSselIcons, kSselBgIn}) {
      kxUiAnm* anm = Anm(part);
      if (anm != nullptr) StageSelectPlay(anm, anm->GetTime(), -1.0f);
    }
    closeSub_ = 1;
    return;
  }
  if (closeSub_ == 1) {
    if (!StageSelectPartDone(Anm(kSselIcons)) || !StageSelectPartDone(Anm(kSselBgIn)) ||
        !kxSceneBattleSelect::IsTitleAnimDone())
      return;
    closeSub_ = 2;
  }
  if (kxUiCmnMenu* menu = StageSelectCmnMenu()) {
    if (kxUiGuide* guide = menu->GetGuide(); kxCmnMenuManager::IsGuideTalking(guide)) {
      const kxUiManager* ui = kxUiManager::Get();
      const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0;
      const zokxSystem* system = zokxSystem::Get();
      const uint32_t dismiss = kPadTips | (system != nullptr ? system->confirmMask | system->cancelMask : 0u);
      if ((pressed & dismiss) == 0) return;
      guide->StopVoice();
    }
  }
  SetState(kCmnClosed);
}

void kxUiBattleSelectStage::HandleInput() {
  if (permissions_ == 0) return;
  const kxUiManager* ui = kxUiManager::Get();
  const kxPadInput* pad = ui != nullptr ? ui->padInput : nullptr;
  const uint32_t pressed = pad != nullptr ? pad->GetTriggered() : 0;
  const uint32_t repeat = pad != nullptr ? pad->GetRepeat() : 0;
  int32_t direction = (repeat & kPadRight) != 0 ? 1 : (repeat & kPadLeft) != 0 ? -1 : 0;
  const zokxSystem* system = zokxSystem::Get();
  bool decide = (permissions_ & kAllowDecide) != 0 && system != nullptr && (pressed & system->confirmMask) != 0;
  const bool cancel = (permissions_ & kAllowCancel) != 0 && system != nullptr && (pressed & system->cancelMask) != 0;
  const bool music = (permissions_ & kAllowMusic) != 0 && (pressed & kPadMusic) != 0;
  const bool gimmick = (permissions_ & kAllowGimmick) != 0 && (pressed & kPadGimmick) != 0;
  const bool info = (permissions_ & kAllowStageInfo) != 0 && (pressed & kPadStageInfo) != 0;
  const bool tips = (permissions_ & kAllowTips) != 0 && (pressed & kPadTips) != 0;
  if (const kxScreenInputManager* pointer = kxFramework::Get().screenInput) {
    // The icons' areas of the stage select's input layout: the centre, the
    // two to the left and the two to the right, nearest first.
    const auto hitScaled = [pointer](const char* area, kxUiObject* const* objects, int32_t count) {
      const int32_t hit = pointer->HitTestArea(kPointerLayout, area);
      for (int32_t i = 0; i < count; ++i)
        if (objects[i] != nullptr) {
          const float s = i == hit ? 1.15f : 1.0f;
          objects[i]->SetPostScale(zokxVector3(s, s, 1.0f));
        }
      return hit;
    };
    kxUiObject* const centreIcon[1] = {icons_[2]};
    kxUiObject* const left[2] = {icons_[1], icons_[0]};
    kxUiObject* const right[2] = {icons_[3], icons_[4]};
    const int32_t centre = hitScaled("IconCenter", centreIcon, 1);
    const int32_t leftHit = hitScaled("IconLeft", left, 2);
    const int32_t rightHit = hitScaled("IconRight", right, 2);
    if (pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
      if (centre >= 0 && (permissions_ & kAllowDecide) != 0) {
        decide = true;
      } else if (rightHit >= 0) {
        direction = rightHit + 1;
      } else if (leftHit >= 0) {
        direction = -(leftHit + 1);
      }
    }
  }
  if ((permissions_ & kAllowDecide) != 0 && (permissions_ & kManualDecide) == 0) decide = true;
  if (decided_ != 0) return;
  if (decide) {
    Decide(side_);
  } else if (cancel) {
    PlaySceneBgm(9, -1);
    HideMusicTitle();
    if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) {
      const int32_t mode = StageSelectMode();
      if (mode == 3) manager->GuideTalk(0x6E26C7E2u);
      if (mode == 1) manager->GuideTalk(0x8EAF38CDu);
    }
    SetResult(0);
    closeSub_ = 0;
    SetState(kCmnClosing);
    SetKeyHelpActive(0);
    if (randomRow_ != 0) {
      randomRow_ = 0;
      RebuildIcons();
    }
    StageSelectSound(kSoundCancel);
  } else if (music) {
    OpenMusicOption();
  } else if (direction != 0) {
    MoveCursor(direction);
  } else if (gimmick) {
    SetGimmickSwitch(1 - gimmick_);
    StageSelectSound(kSoundGimmick);
  } else if (info) {
    infoShown_ = infoOpacity_ <= 0.0f ? 1 : (infoShown_ != 0 ? 0 : 1);
    if (infoShown_ != 0) {
      infoOpacity_ = 0.0f;
      infoFade_ = 0;
      for (kxUiObject* element : {static_cast<kxUiObject*>(infoWindow_), infoPicture_,
                                  static_cast<kxUiObject*>(infoTitle_), static_cast<kxUiObject*>(infoBody_)})
        if (element != nullptr) element->SetVisible(1);
    } else {
      infoFade_ = 2;
    }
  } else if (tips) {
    tipsRequested_ = 1;
    UpdateTips();
  }
}

void kxUiBattleSelectStage::Decide(int32_t side) {
  randomRow_ = 0;
  if (row_ == kRandomRow) {
    // A random pick needs another allowed stage: with none the decision is
    // refused instead of drawing for ever.
    bool any = false;
    for (int32_t i = 0; i < rowCount_ && !any; ++i) any = i != kRandomRow && IsStageAllowed(i);
    if (!any) {
      StageSelectSound(kSoundRefused);
      randomRow_ = 1;
      return;
    }
    PickRandomStage(side);
    randomRow_ = 0;
    RebuildIcons();
    return;
  }
  if (IsStageAllowed(row_)) {
    MarkDecided(side);
    return;
  }
  if (const kxSaveData* save = GetSaveData();
      save != nullptr && !IsTutorialShown(save->tutorial.shown, kShownStageTips))
    UpdateTips();
  StageSelectSound(kSoundRefused);
}

void kxUiBattleSelectStage::MarkDecided(int32_t side) {
  decided_ = 1;
  secondDecision_ = 0;
  StageSelectSound(kSoundDecided);
  if (side == 0) {
    if (kxUiAnm* cursor = Anm(kSselCursor1p); cursor != nullptr && cursor->IsFinished() != 0)
      StageSelectPlay(cursor, 0, 1.0f);
  } else if (kxUiObject* cursor = GetPart(kSselCursor2p)) {
    cursor->SetVisible(0);
  }
  if (kxUiAnm* decision = Anm(side == 0 ? kSselDecision1p : kSselDecision2p)) {
    decision->SetVisible(1);
    StageSelectPlay(decision, 0, 1.0f);
  }
  if (keyHelp_ != nullptr) keyHelp_->SetHidden(1);
}

void kxUiBattleSelectStage::PickRandomStage(int32_t side) {
  const int32_t before = row_;
  int32_t next = before;
  // Decide refuses the random row when nothing else is allowed, so this
  // finds a row.
  do {
    next = zokxRandom() % rowCount_;
  } while (!IsStageAllowed(next) || next == before || next == kRandomRow);
  row_ = next;
  SwapPreview();
  if (kxUiAnm* name = Anm(kSselName)) {
    name->SetTime(static_cast<int32_t>(Row(row_).secondFrameTime));
    name->Hold();
  }
  MarkDecided(side);
}

void kxUiBattleSelectStage::MoveCursor(int32_t direction) {
  if (rowCount_ < 1) return;
  int32_t next = row_ + direction;
  if (wrap_ != 0) {
    if (next < 0) next = rowCount_ - 1;
    if (next >= rowCount_) next -= rowCount_;
    if (next >= rowCount_) next = rowCount_ - 1;
  } else {
    next = next < 0 ? 0 : next >= rowCount_ ? rowCount_ - 1 : next;
  }
  if (next == row_) return;
  row_ = next;
  randomRow_ = decided_ == 0 && row_ == kRandomRow ? 1 : 0;
  SetBottomText();
  RefreshDisplay();
  if (kxUiAnm* arrow = Anm(direction < 0 ? kSselArrowL : kSselArrowR)) StageSelectPlay(arrow, 0, 1.0f);
  StageSelectSound(kSoundMove);
}

void kxUiBattleSelectStage::SetGimmickSwitch(int32_t on) {
  gimmick_ = on;
  if (kxUiAnm* icon = Anm(kSselGimmick)) {
    icon->SetTime(on == 0 ? 100 : 0);
    icon->Hold();
  }
}

bool kxUiBattleSelectStage::AnyLocked(bool support) const {
  kxDuelParam* param = StageSelectDuelParam();
  if (param == nullptr) return false;
  const auto locked = [&](const kxDuelInput* input) {
    if (input == nullptr) return false;
    const int32_t id = support ? input->GetSupportId() : input->GetCharaId();
    return IsFighterLocked(id);
  };
  const int32_t mode = param->GetMode();
  const kxVersusModeManager* versus = kxVersusModeManager::GetInstance();
  const int32_t humans = versus != nullptr ? versus->GetTournament().humanCount : 0;
  if (mode == 14 && humans >= 3) {
    for (int32_t j = 0; j < humans; ++j) {
      const kxDuelInput* input = param->GetMemberParam(j % 2, j / 2);
      if (input != nullptr && input->GetCharaId() >= 0 && locked(input)) return true;
    }
    return false;
  }
  for (int32_t side = 0; side < 2; ++side) {
    if (mode == 13) {
      for (int32_t member = 0; member < 3; ++member)
        if (locked(param->GetMemberParam(side, member))) return true;
    } else if (locked(param->GetPlayerParam(side))) {
      return true;
    }
  }
  return false;
}

bool kxUiBattleSelectStage::HasRestrictedFighter() const { return AnyLocked(false); }
bool kxUiBattleSelectStage::HasRestrictedSupport() const { return AnyLocked(true); }

bool kxUiBattleSelectStage::IsStageAllowed(int32_t row) const {
  if (row < 0 || row >= rowCount_) return false;
  if (!HasRestrictedFighter() && !HasRestrictedSupport()) return true;
  const kxDatabaseStageRecord* record = kxDatabaseStage::GetInstance().FindById(Row(row).key);
  return record != nullptr && record->stageSelectFlag == 1;
}

int32_t kxUiBattleSelectStage::GetCycleRow() const { return g_stageSelectCycle; }

void kxUiBattleSelectStage::RebuildIcons() {
  const bool restricted = HasRestrictedFighter() || HasRestrictedSupport();
  int32_t centreRow = -1;
  if (decided_ == 0 && randomRow_ != 0) {
    // The next allowed stage of the cycle.
    for (int32_t tries = 0; tries < rowCount_; ++tries) {
      g_stageSelectCycle = g_stageSelectCycle + 1 >= kRandomRow ? 0 : g_stageSelectCycle + 1;
      if (IsStageAllowed(g_stageSelectCycle)) {
        centreRow = g_stageSelectCycle;
        break;
      }
    }
  }
  for (int32_t i = 0; i < kIconCount; ++i) {
    if (icons_[i] != nullptr) elements.Remove(icons_[i]);
    icons_[i] = nullptr;
    int32_t row = ((row_ + i - 2) % rowCount_ + rowCount_) % rowCount_;
    const bool cycling = i == 2 && centreRow >= 0;
    if (cycling) row = centreRow;
    const zokxString node = zokxString("ssel_icon_") + Row(row).code;
    const zokxString attach = zokxString("dmy_ssel_stage_icon0") + static_cast<char>('1' + i);
    kxUiAnm* icon =
        CreateAnmPart(&icons_[i], &elements, kTextFile, node.c_str(), attach.c_str(), GetPart(kSselIcons), "matrix");
    if (icon != nullptr && restricted && !cycling && row != kRandomRow && !IsStageAllowed(row))
      icon->SetColor(0.1f, 0.1f, 0.1f, 0.85f);
  }
  UpdateStageInfo();
}

void kxUiBattleSelectStage::RefreshDisplay() {
  SwapPreview();
  StageSelectPlay(Anm(kSselBgMove), 0, 1.0f);
  if (kxUiAnm* name = Anm(kSselName)) {
    name->SetTime(static_cast<int32_t>(Row(row_).secondFrameTime));
    name->Hold();
  }
  RebuildIcons();
}

void kxUiBattleSelectStage::SwapPreview() {
  if (preview_ != nullptr) elements.Remove(preview_);
  preview_ = building_;
  building_ = nullptr;
  if (preview_ != nullptr) preview_->AttachTo(GetPart(kSselBgMove), "dmy_ssell_ss", "matrix", 0);
  BuildPreview();
}

void kxUiBattleSelectStage::BuildPreview() {
  if (files_ == nullptr) return;
  const zokxString node = zokxString("ssel_") + Row(row_).code;
  const zokxString path = zokxString("data/ui/btlsel/ssel/") + node + ".tgbin";
  if (files_->Contains(path.c_str()) == 0) {
    files_->AddFile(path.c_str());
    return;
  }
  if (files_->IsFileLoaded(path.c_str()) == 0) return;
  kxUiSprite* sprite = nullptr;
  CreateSpritePart(reinterpret_cast<kxUiObject**>(&sprite), &elements, path.c_str(), node.c_str(), "dmy_ssell_ss",
                   GetPart(kSselBgIn), "matrix");
  if (sprite == nullptr) return;
  sprite->size = zokxVector2(sprite->size.x * 2.0f / 3.0f, sprite->size.y * 2.0f / 3.0f);
  const zokxVector3 offset(-sprite->size.x / 2.0f, -sprite->size.y / 2.0f, 0.0f);
  sprite->SetOffset(&offset);
  building_ = sprite;
  StageSelectPlay(Anm(kSselBgIn), 0, 1.0f);
}

void kxUiBattleSelectStage::SetBottomText() {
  if (StageSelectMode() == 16) {
    bottomTextId_ = "stage_sel_rank_preset_12";
  } else if (role_ == 1) {
    bottomTextId_ = "btl_sel_01";
  } else if (row_ == kRandomRow || IsStageAllowed(row_)) {
    bottomTextId_ = Row(row_).nameTextId;
  } else {
    bottomTextId_ = "stage_sel_h_01";
  }
  if (bottomText_ != nullptr) bottomText_->SetText(kxGetText(bottomTextId_));
}

void kxUiBattleSelectStage::UpdateVampireIcon() {
  kxUiObject* icon = GetPart(kSselVampire);
  if (icon == nullptr) return;
  const bool restricted = HasRestrictedFighter() || HasRestrictedSupport();
  icon->SetVisible(restricted && row_ != kRandomRow && IsStageAllowed(row_) ? 1 : 0);
}

void kxUiBattleSelectStage::UpdateStageInfo() {
  if (row_ == kRandomRow) {
    for (kxUiObject* element : {static_cast<kxUiObject*>(infoWindow_), infoPicture_,
                                static_cast<kxUiObject*>(infoTitle_), static_cast<kxUiObject*>(infoBody_)})
      if (element != nullptr) element->SetVisible(0);
    return;
  }
  if (infoPicture_ != nullptr) elements.Remove(infoPicture_);
  infoPicture_ = nullptr;
  if (infoWindow_ != nullptr) {
    const zokxString node = zokxString("stg_tutorial_") + Row(row_).code;
    CreateAnmPart(&infoPicture_, &elements, kTutorialFile, node.c_str(), "dmy_stg", infoWindow_, "matrix");
  }
  if (infoBody_ != nullptr) {
    // The text is a format of the row index; only a lone %d is filled in.
    const char* format = kxGetText(Row(row_).tutorialTextId);
    const zokxString body = format != nullptr ? format : "";
    const size_t at = body.find("%d");
    if (at != zokxString::npos && body.find('%', at + 2) == zokxString::npos) {
      infoBody_->SetTextF("%s%d%s", body.substr(0, at).c_str(), row_, body.substr(at + 2).c_str());
    } else {
      infoBody_->SetText(body.c_str());
    }
  }
  for (kxUiObject* element : {static_cast<kxUiObject*>(infoWindow_), infoPicture_, static_cast<kxUiObject*>(infoTitle_),
                              static_cast<kxUiObject*>(infoBody_)})
    if (element != nullptr) element->SetVisible(infoShown_);
  infoOpacity_ = 0.0f;
  infoFade_ = 0;
}

void kxUiBattleSelectStage::StepStageInfoFade() {
  const zokxSystem* system = zokxSystem::Get();
  const int32_t rate = system != nullptr && system->GetFrameRate() != 0 ? system->GetFrameRate() : 60;
  const int32_t frames = rate * 500 / 3000 > 0 ? rate * 500 / 3000 : 1;
  const float step = 1.0f / static_cast<float>(frames);
  if (infoFade_ == 0) {
    infoOpacity_ += step;
    if (infoOpacity_ >= 1.0f) {
      infoOpacity_ = 1.0f;
      infoFade_ = 1;
    }
  } else if (infoFade_ == 2) {
    infoOpacity_ -= step;
    if (infoOpacity_ <= 0.0f) {
      infoOpacity_ = 0.0f;
      infoShown_ = 0;
      infoFade_ = 3;
    }
  }
  for (kxUiObject* element : {static_cast<kxUiObject*>(infoWindow_), infoPicture_, static_cast<kxUiObject*>(infoTitle_),
                              static_cast<kxUiObject*>(infoBody_)})
    if (element != nullptr) element->SetAlpha(infoOpacity_);
}

void kxUiBattleSelectStage::UpdateTips() {
  if (tipsActive_ == 0) {
    if (tipsRequested_ != 1 || tips_ != nullptr) return;
    PushHeap();
    tips_ = kxNew<kxUiTutorial>("kxUiTutorial::Ctrl", kStageSelectCtrlPriority, 0xFFFFFFFFu, "kxUiTutorial::Draw",
                                kStageSelectDrawPriority, 0xFFFFFFFFu);
    PopHeap();
    if (tips_ == nullptr) return;
    tipsActive_ = 1;
    tips_->Reset();
    tips_->LoadTutorial("STAGE_SELECT");
    tips_->SetOffset(-30);
    tips_->SetDepth(-200);
    if (keyHelp_ != nullptr) keyHelp_->SetHidden(1);
    ShowBottomText(0);
    if (kxSaveData* save = GetSaveData()) SetTutorialShown(save->tutorial.shown, kShownStageTips, 1);
    infoFade_ = 2;
    return;
  }
  if (tips_ != nullptr && !tips_->IsClosed()) return;
  PushHeap();
  if (tips_ != nullptr) kxDelete(tips_);
  tips_ = nullptr;
  PopHeap();
  tipsActive_ = 0;
  tipsRequested_ = 0;
  if (keyHelp_ != nullptr) keyHelp_->SetHidden(0);
  ShowBottomText(1);
}

void kxUiBattleSelectStage::HideMusicTitle() {
  kxUiAnm* music = Anm(kSselMusicIn);
  if (music != nullptr) StageSelectPlay(music, music->GetTime(), -1.0f);
  if (m_ScrollMusicTitle != nullptr) m_ScrollMusicTitle->transition.Close();
}

void kxUiBattleSelectStage::ShowMusicTitle() {
  if (StageSelectMode() != 16) {
    if (kxUiAnm* music = Anm(kSselMusicIn)) {
      music->SetVisible(1);
      StageSelectPlay(music, 0, 1.0f);
    }
  }
  if (m_ScrollMusicTitle != nullptr) m_ScrollMusicTitle->transition.Open();
}

void kxUiBattleSelectStage::OpenMusicOption() {
  HideMusicTitle();
  if (keyHelp_ != nullptr) keyHelp_->SetHidden(1);
  ShowBottomText(0);
  if (m_WindowMusicOption != nullptr) return;
  PushHeap();
  m_WindowMusicOption = kxNew<kxUiSelectWindowApp>(
      "kxUiSelectWindowApp::Ctrl(m_WindowMusicOption)", kStageSelectCtrlPriority, 0xFFFFFFFFu,
      "kxUiSelectWindowApp::Draw(m_WindowMusicOption)", kStageSelectDrawPriority, 0xFFFFFFFFu);
  PopHeap();
  if (m_WindowMusicOption == nullptr) return;
  m_WindowMusicOption->CreateDefault();
  m_WindowMusicOption->SetRows(kMusicOptionItems, 2, 1, 1);
  if (kxUiKeyHelpApp* bar = m_WindowMusicOption->GetKeyHelp()) {
    bar->Clear();
    bar->AddPreset(0);
    bar->AddPreset(6);
  }
  if (kxUiSelectListApp* list = m_WindowMusicOption->GetList()) list->cursor = musicChoice_ != 0 ? 1 : 0;
  m_WindowMusicOption->kxUiTransition::Open();
}

bool kxUiBattleSelectStage::UpdateWindows() {
  bool busy = false;
  if (m_WindowMusicOption != nullptr) {
    if (m_WindowMusicOption->GetPhase() == kxUiTransition::kClosed) {
      const kxUiSelectListApp* list = m_WindowMusicOption->GetList();
      const int32_t decided = list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
      const kxUiSelectListApp::Row* row = decided >= 0 ? list->GetRow(decided) : nullptr;
      const int32_t value = row != nullptr ? row->id : -1;
      if (value == 0 || value == 1) {
        musicChoice_ = value;
        if (kxSaveData* save = GetSaveData()) save->collection.battleMusicSide = static_cast<uint8_t>(value);
      }
      if (keyHelp_ != nullptr) keyHelp_->SetHidden(0);
      ShowBottomText(1);
      UpdateMusicTitle();
      ShowMusicTitle();
      PushHeap();
      kxDelete(m_WindowMusicOption);
      m_WindowMusicOption = nullptr;
      PopHeap();
    } else {
      busy = true;
    }
  }
  // The custom music picker has no way to start here; it stays idle.
  if (pickerState_ == 8) {
    pickerState_ = 0;
    UpdateMusicTitle();
    ShowMusicTitle();
  }
  if (pickerState_ != 0 && pickerState_ != 8) busy = true;
  return busy;
}

const char* kxUiBattleSelectStage::ThemeTitle(int32_t side) const {
  kxDuelParam* param = StageSelectDuelParam();
  const kxDuelInput* input = param != nullptr ? param->GetPlayerParam(side) : nullptr;
  if (input == nullptr) return nullptr;
  const int32_t id = input->GetCharaId();
  const kxSoundTestParam* soundTest = GetSoundTestParam();
  if (const kxSoundTestEntry* entry = soundTest != nullptr ? soundTest->FindMusicByCharaId(id) : nullptr)
    return kxGetTextByHash(entry->unlock.subTextHash);
  if (id == 79) return "6voq01_bgm_t000";
  if (id == 97 && !kxNetworkWrapper::IsOnlineDuel()) return "6qaw01_bgm_t000";
  return nullptr;
}

void kxUiBattleSelectStage::UpdateMusicTitle() {
  const char* title = nullptr;
  if (kxNetworkWrapper::IsOnlineDuel()) {
    title = ThemeTitle(role_ == 1 ? 0 : 1);
  } else {
    const kxSaveData* save = GetSaveData();
    const int32_t music = save != nullptr ? save->collection.battleMusicSide : musicChoice_;
    if (music == 0 || music == 1) title = ThemeTitle(music);
  }
  if (title == nullptr) return;
  musicTitleId_ = title;
  if (m_ScrollMusicTitle != nullptr) m_ScrollMusicTitle->SetText(kxGetText(title));
}

int32_t kxUiBattleSelectStage::GetChoice(uint8_t* record) const {
  record[0] = 0;
  record[1] = static_cast<uint8_t>(row_);
  record[2] = static_cast<uint8_t>(gimmick_);
  return 1;
}

bool kxUiBattleSelectStage::ApplyPeerChoice(const uint8_t* record) {
  if (record == nullptr || record[1] >= kRowCount) return false;
  randomRow_ = 0;
  row_ = record[1];
  gimmick_ = record[2];
  RebuildIcons();
  SwapPreview();
  if (kxUiAnm* name = Anm(kSselName)) {
    name->SetTime(static_cast<int32_t>(Row(row_).secondFrameTime));
    name->Hold();
  }
  MarkDecided(0);
  return true;
}

void kxUiBattleSelectStage::OnSessionLost() {
  ShowBottomText(0);
  if (keyHelp_ != nullptr) keyHelp_->SetEnable(0);
}
