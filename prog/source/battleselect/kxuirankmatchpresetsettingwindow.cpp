#include "battleselect/kxuirankmatchpresetsettingwindow.h"

#include <algorithm>
#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "battleselect/kxuiplayersettingwindow.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxtransformnode.h"
#include "network/kxnetrankmatchstagetable.h"
#include "savedata/kxsavecollection.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"
#include "ui/kxmessagetext.h"

namespace {

constexpr const char* kPresetFaceFile = "data/ui/btlsel/char/csel_face.tgbin";
constexpr const char* kPresetStageFile = "data/ui/btlsel/ssel/LANG/ssel_txt.tgbin";
constexpr int32_t kPresetSoundCursor = 0, kPresetSoundDecide = 1, kPresetSoundCancel = 2;
constexpr int32_t kPresetKeyPage = 29;
constexpr float kPresetAssistRise = 69.0f;
constexpr float kPresetLayoutDepth = -5.0f;
constexpr float kPresetWindowDepth = -50.0f;
constexpr float kPresetQuestionDepth = -100.0f;
constexpr uint32_t kPresetFighterMask = 0;

void PresetSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

bool PresetOpening(int32_t phase) { return phase == kxUiTransition::kOpening || phase == kxUiTransition::kOpened; }

}  // namespace

kxUiRankMatchPresetSettingWindow::kxUiRankMatchPresetSettingWindow(const char* ctrlName, int32_t ctrlPriority,
                                                                   uint32_t ctrlMask, const char* drawName,
                                                                   int32_t drawPriority, uint32_t drawMask)
    : kxUiWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiRankMatchPresetSettingWindow::~kxUiRankMatchPresetSettingWindow() { ReleaseParts(); }

void kxUiRankMatchPresetSettingWindow::ReleaseParts() {
  PushHeap();
  for (kxUiPlayerSettingWindowWithCustomizeWindow*& fighter : fighters_) {
    if (fighter != nullptr) zokxDestroy(fighter);
    fighter = nullptr;
  }
  DeleteQuestion();
  if (keyHelp_ != nullptr) zokxDestroy(keyHelp_);
  keyHelp_ = nullptr;
  PopHeap();
  layout_ = nullptr;
  stageName_ = nullptr;
  kxUiWindowApp::ReleaseParts();
}

void kxUiRankMatchPresetSettingWindow::DeleteQuestion() {
  if (question_ == nullptr) return;
  PushHeap();
  zokxDestroy(question_);
  PopHeap();
  question_ = nullptr;
}

void kxUiRankMatchPresetSettingWindow::Setup(int32_t mode, const kxRankMatchPresetRecord& record) {
  Create(kFile, kFrameNode);
  mode_ = mode;
  record_ = record;
  accepted_ = 0;
  if (record.charaId < 1) return;
  if (kxDuelManager* duel = kxGame::Get().owned.duelManager) duel->GetDuelParam().SetMode(kPresetDuelMode);
  PushHeap();
  layout_ = elements.CreateClumpAttached(kFile, kLayoutNode, "dmy_cmn_preset", frame, "pos", 0, kLayer);
  PopHeap();
  if (layout_ != nullptr) {
    const zokxVector3 offset(0.0f, 0.0f, kPresetLayoutDepth);
    layout_->SetOffset(&offset);
    layout_->SetVisible(1);
  }
  BuildFighter(0);
  if (record.supportId > 0) BuildFighter(1);
  SetPosition(position.x, position.y, kPresetWindowDepth);
  if (layout_ != nullptr) {
    PushHeap();
    const char* labels[3][2] = {{"cmn_preset_txt_main", "dmy_preset_txt_main"},
                                {"cmn_preset_txt_assist", "dmy_preset_txt_assist"},
                                {"cmn_preset_txt_stage", "dmy_preset_txt_stage"}};
    for (const auto& label : labels)
      if (kxUiClump* text = elements.CreateClumpAttached(kTextFile, label[0], label[1], layout_, "pos", 0, kLayer))
        text->SetVisible(1);
    PopHeap();
    ShowFace(record.charaId, "dmy_main_icon");
    ShowFace(std::max(record.supportId, 0), "dmy_assist_icon");
  }
  ShowStage();
  if (keyHelp_ == nullptr) {
    PushHeap();
    keyHelp_ = ZOKX_NEW kxUiKeyHelpApp();
    PopHeap();
    if (keyHelp_ != nullptr) {
      keyHelp_->Setup();
      keyHelp_->SetDepth(-200.0f);
      FillKeyHelp();
      keyHelp_->RequestPhase(kxUiTransition::kClosed);
    }
  }
}

void kxUiRankMatchPresetSettingWindow::BuildFighter(int32_t page) {
  if (fighters_[page] != nullptr) return;
  PushHeap();
  auto* fighter = ZOKX_NEW kxUiPlayerSettingWindowWithCustomizeWindow(
      "kxUiPlayerSettingWindowWithCustomizeWindow::Ctrl", 28, kPresetFighterMask,
      "kxUiPlayerSettingWindowWithCustomizeWindow::Draw", 115, kPresetFighterMask);
  PopHeap();
  fighters_[page] = fighter;
  if (fighter == nullptr) return;
  fighter->CreateFrame();
  fighter->SetSide(0);
  const int32_t charaId = page == 0 ? record_.charaId : record_.supportId;
  int32_t costume = page == 0 ? record_.appearanceA : record_.supportA;
  int32_t colour = page == 0 ? record_.appearanceB : record_.supportB;
  fighter->SetCharacter(charaId);
  // A costume the player cannot use (any more) shows the fighter's own
  // look.
  const auto& costumes = fighter->GetCostumeIds();
  if (costume != 0 && std::find(costumes.begin(), costumes.end(), costume) == costumes.end()) {
    costume = 0;
    colour = 0;
  }
  shownCostume_[page] = costume;
  shownColour_[page] = colour;
  fighter->SetCostume(costume);
  fighter->SetColour(colour);
  if (page == 0) {
    fighter->SetProvokePreset1(static_cast<int8_t>(record_.custom[0]));
    fighter->SetProvokePreset2(static_cast<int8_t>(record_.custom[1]));
    fighter->SetWinPreset(static_cast<int8_t>(record_.custom[2]));
    fighter->SetHandicap(static_cast<int8_t>(record_.rateIndex));
    fighter->SetEasyBeat(static_cast<int8_t>(record_.human));
  }
  fighter->SetInputEnabled(0);
  if (record_.supportId > 0) fighter->AddPresetSwitchIcons();
  if (layout_ != nullptr) {
    fighter->PlaceAtNode(layout_, "dmy_cmn_player");
    const float rise = page == 1 ? kPresetAssistRise : 0.0f;
    fighter->SetPosition(fighter->position.x, fighter->position.y - rise, fighter->position.z);
  }
}

void kxUiRankMatchPresetSettingWindow::ShowFace(int32_t charaId, const char* node) {
  const char* code = charaId == 0 ? "99blk00" : GetCharaCode(charaId);
  if (code == nullptr) return;
  char file[64];
  std::snprintf(file, sizeof file, "%s", kPresetFaceFile);
  const kxPlayerParamRow* row = charaId > 0 ? GetDuelPlayerParam(charaId) : nullptr;
  if (row != nullptr && row->version > 100)
    std::snprintf(file, sizeof file, "data/ui/btlsel/char/csel_face_%03d", row->version);
  char name[48];
  std::snprintf(name, sizeof name, "csel_face_%s", code);
  PushHeap();
  if (kxUiClump* face = elements.CreateClumpAttached(file, name, node, layout_, "pos", 0, kLayer)) face->SetVisible(1);
  PopHeap();
}

void kxUiRankMatchPresetSettingWindow::ShowStage() {
  // The list holds every stage a preset can name; a stage it does not
  // hold shows the first, the one the other machine plays for it.
  const int32_t found = kxNetRankMatchStageTable::FindStageIndex(record_.stageKey);
  shownStage_ = found >= 0 ? found : 0;
  const kxNetRankMatchStage* stage = kxNetRankMatchStageTable::GetEntry(shownStage_);
  if (stage == nullptr || layout_ == nullptr) return;
  char name[48];
  std::snprintf(name, sizeof name, "ssel_icon_%s", stage->code);
  PushHeap();
  if (kxUiClump* icon =
          elements.CreateClumpAttached(kPresetStageFile, name, "dmy_stage_icon", layout_, "pos", 0, kLayer))
    icon->SetVisible(1);
  stageName_ = kxUiFontApp::CreateText(-1, kLayer, -1);
  PopHeap();
  if (stageName_ == nullptr) return;
  elements.Add(stageName_);
  stageName_->SetColorBytes(0xFFFFFFFFu);
  stageName_->SetSize(24.0f, 24.0f);
  stageName_->SetAnchor(4);
  stageName_->SetShadow(1);
  stageName_->Setup(layout_, "dmy_stage_name_txt", "pos", 0);
  stageName_->SetTextById(stage->nameTextId);
}

void kxUiRankMatchPresetSettingWindow::FillKeyHelp() {
  if (keyHelp_ == nullptr) return;
  keyHelp_->Clear();
  keyHelp_->AddPreset(0);
  if (fighters_[1] != nullptr) keyHelp_->AddKey(kPresetKeyPage, kxGetText("stage_sel_rank_preset_04"));
  keyHelp_->AddPreset(6);
  keyHelp_->Layout();
}

void kxUiRankMatchPresetSettingWindow::Open() {
  kxUiTransition::Open();
  page_ = 0;
  if (fighters_[0] != nullptr) fighters_[0]->Open(0);
  if (keyHelp_ != nullptr) keyHelp_->Open();
}

void kxUiRankMatchPresetSettingWindow::CloseAll() {
  kxUiTransition::Close();
  if (fighters_[page_] != nullptr) fighters_[page_]->Close();
  if (keyHelp_ != nullptr) keyHelp_->Close();
}

void kxUiRankMatchPresetSettingWindow::TurnPage(int32_t step) {
  if (fighters_[1] == nullptr) return;
  if (fighters_[page_] != nullptr) fighters_[page_]->Close();
  page_ = (page_ + step + 2) % 2;
  if (fighters_[page_] != nullptr) fighters_[page_]->Open(0);
  PresetSound(kPresetSoundCursor);
}

void kxUiRankMatchPresetSettingWindow::Ctrl() {
  kxUiWindowApp::Ctrl();
  if (keyHelp_ != nullptr) keyHelp_->Ctrl();
}

void kxUiRankMatchPresetSettingWindow::Draw() {
  kxUiWindowApp::Draw();
  if (keyHelp_ != nullptr) keyHelp_->Draw();
}

void kxUiRankMatchPresetSettingWindow::OnCtrl() {
  if (GetCurrentPhase() != kOpened) return;
  if (question_ != nullptr) {
    question_->Ctrl();
    if (question_->GetPhase() != kClosed) return;
    const int32_t row = question_->list != nullptr ? question_->list->decided : -1;
    if (row == 0) {
      accepted_ = 1;
      CloseAll();
    }
    DeleteQuestion();
    // The question closes the bar it was lent; without an acceptance the
    // bar comes back with the window's own entries.
    if (accepted_ == 0 && keyHelp_ != nullptr) {
      if (!PresetOpening(keyHelp_->GetPhase())) keyHelp_->Open();
      FillKeyHelp();
    }
    return;
  }
  uint32_t pressed = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  if (const kxUiManager* ui = kxUiManager::Get(); ui != nullptr && ui->padInput != nullptr)
    pressed |= ui->padInput->GetTriggered();
  const kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer != nullptr && fighters_[page_] != nullptr &&
      pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0) {
    kxUiPlayerSettingWindowWithCustomizeWindow* fighter = fighters_[page_];
    if (pointer->IsInAreaScaled(kPointerGroup, "ButtonL_0", fighter->GetPresetKeyIcon(0), 0.8f, 1.0f) != 0)
      pressed |= kPageLeft;
    else if (pointer->IsInAreaScaled(kPointerGroup, "ButtonR_0", fighter->GetPresetKeyIcon(1), 0.8f, 1.0f) != 0)
      pressed |= kPageRight;
  }
  const zokxSystem* system = zokxSystem::Get();
  const uint32_t decide = system != nullptr ? system->confirmMask : 0;
  const uint32_t cancel = system != nullptr ? system->cancelMask : 0;
  if ((pressed & decide) != 0) {
    PushHeap();
    question_ = ZOKX_NEW kxUiSelectWindowApp();
    PopHeap();
    if (question_ != nullptr) {
      question_->CreateDefault();
      question_->SetPosition(position.x, position.y, position.z + kPresetQuestionDepth);
      question_->keyHelp = keyHelp_;
      questionText_ = mode_ == kConfirm ? "stage_sel_rank_preset_13" : "stage_sel_rank_preset_06";
      question_->SetYesNoMessage(questionText_, 0, 1);
      if (question_->list != nullptr) question_->list->SetCursor(0, 0);
      question_->Open();
    }
    if (keyHelp_ != nullptr) {
      keyHelp_->Clear();
      keyHelp_->AddPreset(0);
      keyHelp_->AddPreset(6);
      keyHelp_->Layout();
    }
    PresetSound(kPresetSoundDecide);
  } else if ((pressed & cancel) != 0) {
    accepted_ = 0;
    CloseAll();
    PresetSound(kPresetSoundCancel);
  } else if ((pressed & kPageRight) != 0) {
    TurnPage(1);
  } else if ((pressed & kPageLeft) != 0) {
    TurnPage(-1);
  }
}

kxRankMatchPresetRecord kxReadRankMatchPreset(const kxSaveRankMatchPreset& stored) {
  const uint8_t* b = stored.bytes;
  const auto get32 = [b](int32_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                                static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
  };
  kxRankMatchPresetRecord r{};
  r.charaId = get32(0);
  r.appearanceA = get32(4);
  r.appearanceB = get32(8);
  r.custom[0] = b[12];
  r.custom[1] = b[13];
  r.custom[2] = b[14];
  r.rateIndex = b[15];
  r.human = b[16];
  r.supportId = get32(20);
  r.supportA = get32(24);
  r.supportB = get32(28);
  r.stageKey = static_cast<uint32_t>(get32(32));
  r.gimmick = b[36];
  r.music = b[37];
  return r;
}
