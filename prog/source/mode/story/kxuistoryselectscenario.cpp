#include "mode/story/kxuistoryselectscenario.h"

#include <cstdio>

#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscenemanager.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "math/zokxvector.h"
#include "memory/zokxmemory.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxuimainmoderewardlist.h"
#include "mode/mainmode/kxuixowindow.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/tutorial/kxuitutorial.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "mode/guide/kxuiguide.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuimanager.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

KX_IMPLEMENT_TYPEINFO(kxUiStoryInfoWindow, "kxUiStoryInfoWindow", kxUiObject);
KX_IMPLEMENT_TYPEINFO(kxUiSecretWindow, "kxUiSecretWindow", kxUiObject);

namespace {

constexpr int32_t kScenarioLayer = 5;
constexpr float kScenarioPictureRatio = 0.6666667f;
constexpr int32_t kScenarioSecretKey = 3, kScenarioRewardKey = 2, kScenarioTipsKey = 18;
constexpr int32_t kScenarioPresetConfirm = 0, kScenarioPresetBack = 6;

constexpr kxUiPartDesc kScenarioParts[kxUiStorySelectScenario::kPartCount] = {
    {kxUiStorySelectScenario::kMainFile, "dmy_main_info_window_in", nullptr, kxUiPartDesc::kAnm,
     kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {kxUiStorySelectScenario::kMainFile, "main_black", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1,
     0},
};

#define SCN_MAIN kxUiStorySelectScenario::kMainFile
#define SCN_TXT kxUiStorySelectScenario::kTextFile
// Row 0 is the window; the others hang on its nodes (row 8 is the kind
// plate that carries the difficulty).
constexpr kxUiPartDesc kScenarioInfoRows[14] = {
    {SCN_MAIN, "main_info_window", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, -1},
    {"data/ui/cmn/LANG/cmn_txt.tgbin", "cmn_vs_txt", "dmy_vs", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {SCN_TXT, "main_txt_player", "dmy_player", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {SCN_TXT, "main_txt_enemy", "dmy_enemy", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {SCN_TXT, "main_txt_player_support", "dmy_player_support", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {SCN_TXT, "main_txt_enemy_support", "dmy_enemy_support", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {SCN_TXT, "main_txt_seacret", "dmy_seacret", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {SCN_TXT, "main_txt_mission", "dmy_mission", kxUiPartDesc::kClump, 0, 0, 0, 1, -1},
    {SCN_TXT, "main_txt_info_window", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1, 1, -1},
    {SCN_MAIN, "main_rank_icon", "dmy_rank_icon", kxUiPartDesc::kAnm, 8, 0, 1, 1, -1},
    {SCN_TXT, "", "dmy_difficulty", kxUiPartDesc::kClump, 8, 0, 1, 1, -1},
    {SCN_TXT, "main_txt_panelclear", "dmy_panelclear", kxUiPartDesc::kClump, 0, 0, 1, 1, -1},
    {SCN_MAIN, "main_coin_icon", "dmy_coin_icon", kxUiPartDesc::kClump, 0, 0, 1, 1, -1},
    {SCN_TXT, "main_txt_clear2", "dmy_coin_icon", kxUiPartDesc::kClump, 0, 0, 1, 1, -1},
};
constexpr kxUiPartDesc kScenarioIconRows[4] = {
    {SCN_MAIN, "main_secret_icon", "dmy_seacret_icon", kxUiPartDesc::kAnm, kxUiPartDesc::kDefaultParent, 0, 1, 1, -1},
    {SCN_MAIN, "main_secret_icon", "dmy_seacret_icon", kxUiPartDesc::kAnm, kxUiPartDesc::kDefaultParent, 0, 1, 1, -1},
    {SCN_MAIN, "main_secret_icon", "dmy_seacret_icon", kxUiPartDesc::kAnm, kxUiPartDesc::kDefaultParent, 0, 1, 1, -1},
    {SCN_MAIN, "main_secret_icon", "dmy_seacret_icon", kxUiPartDesc::kAnm, kxUiPartDesc::kDefaultParent, 0, 1, 1, -1},
};
#undef SCN_MAIN
#undef SCN_TXT

void ScenarioSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxPadInput* ScenarioPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

kxUiKeyHelpApp* ScenarioMenuKeyHelp() {
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetKeyHelp() : nullptr;
}

kxUiGuide* ScenarioGuide() {
  const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu();
  return menu != nullptr ? menu->GetGuide() : nullptr;
}

bool ScenarioGuideTalking() { return kxCmnMenuManager::IsGuideTalking(ScenarioGuide()); }

void ScenarioPlay(kxUiAnm* anm, int32_t time, float speed) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(speed);
  anm->SetTime(speed < 0 ? anm->GetEndTime() : time);
  anm->Play();
}

kxUiScrollFontApp* ScenarioText(kxUiObject* parent, const char* node, const char* endNode, int32_t anchor) {
  // Made in the heap the caller has entered.
  kxUiScrollFontApp* text = ZOKX_NEW kxUiScrollFontApp();
  if (text == nullptr) return nullptr;
  text->CreateDefault(0, kScenarioLayer);
  text->Setup(parent, node, endNode != nullptr ? node : nullptr, endNode, 0, 1);
  text->SetScrollEnable(0);
  // Inactive: the window's own ground stands behind its lines, not the
  // help window's dark band that the default preset brings.
  text->SetFrameVisible(0);
  if (kxUiFontApp* font = text->GetText()) {
    font->SetAnchor(anchor);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    font->SetColor(black, 1);
  }
  return text;
}

}  // namespace

void kxUiSecretWindow::Ctrl() {
  kxUiAnm::Ctrl();
  story.CtrlAll();
}

void kxUiSecretWindow::Draw() {
  kxUiAnm::Draw();
  story.RequestDrawAllParts();
}

kxUiStoryInfoWindow::~kxUiStoryInfoWindow() {
  story.ReleaseAll();
  PushHeap();
  for (kxUiScrollFontApp*& text : supportNames) {
    if (text != nullptr) zokxDestroy(text);
    text = nullptr;
  }
  for (kxUiScrollFontApp*& text : rules) {
    if (text != nullptr) zokxDestroy(text);
    text = nullptr;
  }
  if (panelClear != nullptr) zokxDestroy(panelClear);
  panelClear = nullptr;
  PopHeap();
}

void kxUiStoryInfoWindow::Ctrl() {
  kxUiClump::Ctrl();
  story.CtrlAll();
  for (kxUiScrollFontApp* text : rules)
    if (text != nullptr) text->Ctrl();
  for (kxUiScrollFontApp* text : supportNames)
    if (text != nullptr) text->Ctrl();
  if (panelClear != nullptr) panelClear->Ctrl();
}

void kxUiStoryInfoWindow::Draw() {
  kxUiClump::Draw();
  story.RequestDrawAllParts();
  for (kxUiScrollFontApp* text : rules)
    if (text != nullptr) text->Draw();
  for (kxUiScrollFontApp* text : supportNames)
    if (text != nullptr) text->Draw();
  if (panelClear != nullptr) panelClear->Draw();
}

void kxUiStoryInfoWindow::Build(kxUiObject* screenPart) {
  story.CreateParts(kScenarioInfoRows, 14, screenPart, 0, nullptr);
  kxUiObject* window = story.GetPart(kWindow);
  if (kxUiAnm* row = static_cast<kxUiAnm*>(window)) row->AttachTo(screenPart, "dmy_main_info_window", "matrix", 1);
  if (kxUiAnm* row = static_cast<kxUiAnm*>(story.GetPart(kKindText)))
    row->AttachTo(screenPart, "dmy_main_txt_info_window", "matrix", 1);
  PushHeap();
  secret = new kxUiSecretWindow(kScenarioLayer);
  PopHeap();
  if (secret != nullptr) {
    story.Add(secret);
    secret->story.CreateParts(kScenarioIconRows, 4, window, 0, nullptr);
    for (int32_t i = 0; i < 4; ++i)
      if (kxUiObject* icon = secret->story.GetPart(i)) {
        const zokxVector3 offset(30.0f * static_cast<float>(i), 0.0f, 0.0f);
        icon->SetOffset(&offset);
      }
  }
  if (window == nullptr) return;
  PushHeap();
  supportNames[0] = ScenarioText(window, "dmy_player_support_name", nullptr, 1);
  supportNames[1] = ScenarioText(window, "dmy_enemy_support_naem", nullptr, 7);
  panelClear = ScenarioText(window, "dmy_txt_panelclear", nullptr, 1);
  const char* ruleNodes[kRuleLines] = {"dmy_txt_mission_lt", "dmy_txt_mission_lt2", "dmy_txt_mission_lt3"};
  for (int32_t i = 0; i < kRuleLines; ++i) rules[i] = ScenarioText(window, ruleNodes[i], "dmy_txt_mission_rb", 1);
  PopHeap();
  const char* pictureNodes[2] = {"dmy_image_player", "dmy_image_enemy"};
  for (int32_t side = 0; side < 2; ++side) {
    PushHeap();
    kxUiSprite* sprite = new kxUiSprite(kScenarioLayer);
    PopHeap();
    if (sprite == nullptr) continue;
    story.Add(sprite);
    sprite->AttachTo(window, pictureNodes[side], "matrix", 1);
    pictures[side] = sprite;
  }
}

void kxUiStoryInfoWindow::Fill(const MainModePanelParam& current) {
  panel = &current;
  char path[128], node[64];
  kxUiObject* window = story.GetPart(kWindow);
  const char* plateNodes[2] = {"dmy_txt_player_name", "dmy_txt_enemy_name"};
  for (int32_t side = 0; side < 2; ++side) {
    const char* code = current.fighterCodes[side][0].c_str();
    charaIds[side] = GetCharaIdByCode(code);
    if (kxUiSprite* sprite = pictures[side]) {
      std::snprintf(path, sizeof(path), kxUiStorySelectScenario::kPictureFormat, code);
      std::snprintf(node, sizeof(node), kxUiStorySelectScenario::kPictureNodeFormat, code);
      sprite->SetTexture(path, node);
      sprite->size = zokxVector2(sprite->size.x * kScenarioPictureRatio, sprite->size.y * kScenarioPictureRatio);
    }
    std::snprintf(path, sizeof(path), "data/ui/btlsel/LANG/name_l_%s.tgbin", code);
    std::snprintf(node, sizeof(node), "name_l_%s", code);
    PushHeap();
    kxUiAnm* plate = new kxUiAnm(kScenarioLayer);
    PopHeap();
    if (plate != nullptr) {
      plate->Load(path, node);
      if (window != nullptr) plate->AttachTo(window, plateNodes[side], "matrix", 1);
      plate->SetTime(side == 0 ? 0 : 100);
      plate->Hold();
      story.Add(plate);
      namePlates[side] = plate;
    }
    // A known support character shows its short name; otherwise the
    // side's support label goes.
    const std::string& support = current.fighterCodes[side][1];
    const int32_t supportId = support.empty() ? -1 : GetCharaIdByCode(support.c_str());
    const char* name = supportId > 0 ? GetCharaShortNameTextById(supportId) : nullptr;
    if (supportNames[side] != nullptr) supportNames[side]->SetText(name != nullptr ? name : "");
    if (name == nullptr) story.SetPartShown(side == 0 ? kPlayerSupport : kEnemySupport, 0);
  }
  if (panelClear != nullptr) {
    zokxString gold;
    kxTextFormat(gold, kxGetText("unit_num_gold"), "%d", current.clearReward.gold);
    panelClear->SetText(gold.c_str());
  }
  const kxSaveMissionRecord* record = kxMainModeFlags::GetPanel(GetSaveData(), current.board - 1, current.panelIndex);
  story.SetPartShown(kClearMark, kxMainModeFlags::IsCleared(record) ? 1 : 0);
  if (kxUiObject* mark = story.GetPart(kClearMark)) {
    const zokxVector3 offset(447.0f, 4.0f, 0.0f);
    mark->SetOffset(&offset);
  }
  const kxDuelSettingParam* table = GetMissionParam();
  for (int32_t i = 0; i < kRuleLines; ++i) {
    kxUiScrollFontApp* line = rules[i];
    if (line == nullptr) continue;
    line->ResetScroll();
    line->SetGlyphSize(24.0f, 24.0f);
    line->SetText("");
    const int32_t id = current.ruleIds[i];
    const DuelSetting* setting = id != -1 && table != nullptr ? table->Find(id) : nullptr;
    if (setting != nullptr && !setting->texts[0].empty()) line->SetText(kxGetText(setting->texts[0].c_str()));
  }
  if (secret != nullptr) {
    for (int32_t i = 0; i < 4; ++i) secret->story.SetPartShown(i, 0);
    for (int32_t i = 0; i < 4; ++i) {
      const int32_t id = current.missions[i].missionId;
      if (id == -1 || table == nullptr || table->Find(id) == nullptr) continue;
      secret->story.SetPartShown(i, 1);
      if (kxUiAnm* icon = static_cast<kxUiAnm*>(secret->story.GetPart(i))) {
        icon->SetTime(kxMainModeFlags::IsMissionAchieved(record, i) ? 0 : 100);
        icon->Hold();
      }
    }
  }
  for (const int32_t row : {static_cast<int32_t>(kWindow), static_cast<int32_t>(kKindText)})
    if (kxUiAnm* anm = static_cast<kxUiAnm*>(story.GetPart(row))) {
      anm->SetTime(current.panelKind * 100);
      anm->Hold();
    }
  if (kxUiAnm* rank = static_cast<kxUiAnm*>(story.GetPart(kRank))) {
    rank->SetTime(current.difficulty * 100);
    rank->Hold();
    const zokxVector3 offset(0.0f, 0.0f, -5.0f);
    rank->SetOffset(&offset);
  }
}

void SetupMainModeKeyHelp() {
  kxUiKeyHelpApp* bar = ScenarioMenuKeyHelp();
  if (bar == nullptr) return;
  bar->SetEnable(1);
  bar->Clear();
  bar->AddPreset(kScenarioPresetConfirm);
  bar->AddPreset(kScenarioPresetBack);
  bar->AddKey(kScenarioSecretKey, kxGetText("pausemenu_t009"));
  bar->AddKey(kScenarioRewardKey, kxGetText("main_mode_t011"));
  bar->AddKey(kScenarioTipsKey, kxGetText("tips_show"));
  bar->dirty = 1;
}

kxUiStorySelectScenario::kxUiStorySelectScenario() = default;

kxUiStorySelectScenario::kxUiStorySelectScenario(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                 const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiStorySelectScenario::~kxUiStorySelectScenario() { kxUiStorySelectScenario::ReleaseAll(); }

int32_t kxUiStorySelectScenario::AddLoadFiles(kxFileLoadListForUi* list) {
  if (list == nullptr) return 0;
  const MainModePanelParam* panel = FindMainModePanel(-1, -1);
  if (panel == nullptr || !kxMainModeFlags::IsOpened(GetSaveData(), panel->board - 1, panel->panelIndex)) return 1;
  char path[128];
  for (int32_t side = 0; side < 2; ++side) {
    std::snprintf(path, sizeof(path), kPictureFormat, panel->fighterCodes[side][0].c_str());
    list->AddFile(path);
  }
  return 1;
}

void kxUiStorySelectScenario::Guide(uint32_t line) {
  lastGuideLine_ = line;
  if (kxCmnMenuManager* manager = kxCmnMenuManager::Get()) manager->GuideTalk(line);
}

void kxUiStorySelectScenario::Reset() {
  ResetState();
  panel_ = FindMainModePanel(-1, -1);
  missionTexts_.clear();
  const kxDuelSettingParam* table = GetMissionParam();
  for (int32_t i = 0; i < 3 && panel_ != nullptr; ++i) {
    const int32_t id = panel_->missions[i].missionId;
    const DuelSetting* setting = id != -1 && table != nullptr ? table->Find(id) : nullptr;
    if (setting == nullptr) continue;
    missionTexts_.push_back(kxGetText(setting->texts[0].empty() ? "cmn_unknown" : setting->texts[0].c_str()));
  }
  gold_ = kxUiXoWindow::GetGold();
  CreatePartsMirrored(kScenarioParts, kPartCount, nullptr, nullptr);
  kxUiObject* part0 = GetPart(kWindowIn);
  PushHeap();
  info_ = new kxUiStoryInfoWindow(kScenarioLayer);
  goldWindow_ = new kxUiXoWindow(kScenarioLayer);
  PopHeap();
  if (info_ != nullptr) {
    info_->Load(kMainFile, "");
    elements.Add(info_);
    if (part0 != nullptr) info_->AttachTo(part0, "dmy_main_info_window", "matrix", 1);
    info_->Build(part0);
  }
  if (goldWindow_ != nullptr) {
    goldWindow_->Load(kxUiXoWindow::kFile, kxUiXoWindow::kNode);
    elements.Add(goldWindow_);
    if (part0 != nullptr) goldWindow_->AttachTo(part0, "dmy_main_gold", "matrix", 1);
    goldWindow_->CreateText();
    goldWindow_->SetGold(gold_);
  }
  decided = 0;
  if (info_ != nullptr && panel_ != nullptr) info_->Fill(*panel_);
  if (part0 != nullptr) {
    const zokxVector3 offset(0.0f, 0.0f, -20.0f);
    part0->SetOffset(&offset);
  }
  SetupMainModeKeyHelp();
  Guide(kOpenLine);
  PushHeap();
  rewardList_ =
      ZOKX_NEW kxUiMainModeRewardList("kxUiMainModeRewardList::Ctrl", 28, 0, "kxUiMainModeRewardList::Draw", 115, 0);
  PopHeap();
  if (rewardList_ != nullptr) rewardList_->Setup(false);
}

void kxUiStorySelectScenario::DeleteConfirm() {
  PushHeap();
  if (confirm_ != nullptr) zokxDestroy(confirm_);
  PopHeap();
  confirm_ = nullptr;
  confirmOpen = 0;
}

void kxUiStorySelectScenario::ReleaseAll() {
  DeleteConfirm();
  PushHeap();
  if (rewardList_ != nullptr) zokxDestroy(rewardList_);
  if (tutorial_ != nullptr) zokxDestroy(tutorial_);
  PopHeap();
  rewardList_ = nullptr;
  tutorial_ = nullptr;
  kxUiCmnBase::ReleaseAll();
  info_ = nullptr;
  goldWindow_ = nullptr;
  files_.ReleaseAll();
}

void kxUiStorySelectScenario::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (confirm_ != nullptr) confirm_->Ctrl();
  if (rewardList_ != nullptr && rewardList_->GetState() != kCmnIdle && !rewardList_->IsClosed()) rewardList_->Ctrl();
  if (tutorial_ != nullptr) tutorial_->Ctrl();
  if (goldWindow_ != nullptr) goldWindow_->SetGold(kxUiXoWindow::GetGold());
}

void kxUiStorySelectScenario::Draw() {
  if (files_.IsLoaded() == 0) return;
  kxUiCmnBase::Draw();
  if (confirm_ != nullptr) confirm_->Draw();
  if (rewardList_ != nullptr && rewardList_->GetState() != kCmnIdle && !rewardList_->IsClosed()) rewardList_->Draw();
  if (tutorial_ != nullptr) tutorial_->Draw();
}

void kxUiStorySelectScenario::SetInputEnabled(int32_t on) {
  kxUiCmnBase::SetInputEnabled(on);
  active_ = on;
  if (on != 0 && goldWindow_ != nullptr) {
    const zokxVector3 offset(0.0f, 0.0f, 0.0f);
    goldWindow_->SetOffset(&offset);
  }
}

void kxUiStorySelectScenario::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiCmnBase::RequestOpenClose(kind);
}

void kxUiStorySelectScenario::OnOpenStart() {
  if (files_.IsLoaded() == 0) return;
  ScenarioPlay(static_cast<kxUiAnm*>(GetPart(kWindowIn)), 0, 1.0f);
  ScenarioPlay(static_cast<kxUiAnm*>(GetPart(kBlack)), 0, 1.0f);
  SetState(kCmnOpening);
}

void kxUiStorySelectScenario::OnOpening() {
  for (const int32_t part : {static_cast<int32_t>(kWindowIn), static_cast<int32_t>(kBlack)}) {
    const kxUiAnm* anm = static_cast<kxUiAnm*>(GetPart(part));
    if (anm != nullptr && anm->IsFinished() == 0) return;
  }
  SetInputEnabled(1);
  SetState(kCmnOpen);
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  int32_t* show = shared != nullptr ? shared->Find(kTutorialShared)->Get<int32_t>() : nullptr;
  if (show != nullptr && *show != 0) {
    OpenTutorial();
    *show = 0;
  } else if (kxUiKeyHelpApp* bar = ScenarioMenuKeyHelp()) {
    bar->kxUiTransition::Open();
  }
}

void kxUiStorySelectScenario::OpenTutorial() {
  PushHeap();
  tutorial_ = ZOKX_NEW kxUiTutorial();
  PopHeap();
  if (tutorial_ != nullptr) {
    tutorial_->Reset();
    tutorial_->LoadTutorial(kTutorialName);
    tutorial_->SetOffset(-30.0f);
    tutorial_->SetDepth(-200.0f);
  }
  if (kxSaveData* save = GetSaveData()) SetTutorialShown(save->tutorial.shown, kTutorialFlag, 1);
}

void kxUiStorySelectScenario::OpenConfirm() {
  if (confirm_ != nullptr) return;
  PushHeap();
  confirm_ = kxNew<kxUiSelectWindowApp>();
  PopHeap();
  if (confirm_ == nullptr) return;
  confirm_->CreateDefault();
  confirm_->SetYesNoMessage("main_mode_q000", 0, 1);
  if (kxUiSelectListApp* list = confirm_->GetList()) list->cursor = 0;
  confirm_->kxUiTransition::Open();
  if (kxUiKeyHelpApp* bar = ScenarioMenuKeyHelp()) {
    bar->Clear();
    bar->AddPreset(kScenarioPresetConfirm);
    bar->AddPreset(kScenarioPresetBack);
    bar->SetDepth(kxUiKeyHelpApp::GetBaseDepth() - 200.0f);
    bar->dirty = 1;
  }
  confirmOpen = 1;
}

void kxUiStorySelectScenario::CloseAs(bool confirmed) {
  SetCancelled(confirmed ? 0 : 1);
  SetResult(0);
  SetState(kCmnClosing);
  SetInputEnabled(0);
  if (!confirmed) {
    ScenarioPlay(static_cast<kxUiAnm*>(GetPart(kWindowIn)), 0, -1.0f);
    ScenarioPlay(static_cast<kxUiAnm*>(GetPart(kBlack)), 0, -1.0f);
    return;
  }
  zokxSystem* system = zokxSystem::Get();
  kxPadInput* pad = ScenarioPad();
  if (system != nullptr && pad != nullptr && !system->IsKeyboardLastUsed() && pad->lastPad != 0)
    system->SwapPlayerDevices(0, pad->lastPad);
  if (pad != nullptr) {
    pad->UseOnlySlot(0);
    pad->SetSlot(0);
  }
}

void kxUiStorySelectScenario::OnOpen() {
  if (tutorial_ != nullptr) {
    if (!tutorial_->IsClosed()) return;
    PushHeap();
    zokxDestroy(tutorial_);
    PopHeap();
    tutorial_ = nullptr;
    SetupMainModeKeyHelp();
    if (kxUiKeyHelpApp* bar = ScenarioMenuKeyHelp()) bar->kxUiTransition::Open();
    return;
  }
  kxUiKeyHelpApp* bar = ScenarioMenuKeyHelp();
  if (active_ == 0 || (rewardList_ != nullptr && rewardList_->IsOpenFlagSet())) {
    if (rewardList_ != nullptr && rewardList_->GetState() == kCmnClosing && bar != nullptr &&
        bar->GetPhase() == kxUiTransition::kClosed) {
      SetupMainModeKeyHelp();
      bar->kxUiTransition::Open();
    }
    return;
  }
  if (confirm_ != nullptr) {
    if (confirm_->GetPhase() != kxUiTransition::kClosed) return;
    const kxUiSelectListApp* list = confirm_->GetList();
    const int32_t chosen = list != nullptr ? list->decided : kxUiSelectListApp::kCancelled;
    if (chosen == kxUiSelectListApp::kNothing) return;
    DeleteConfirm();
    if (chosen == 0) {
      decided = 1;
      if (bar != nullptr) bar->kxUiTransition::Close();
      Guide(kConfirmLine);
      CloseAs(true);
    } else {
      SetupMainModeKeyHelp();
    }
    return;
  }
  const kxPadInput* pad = ScenarioPad();
  uint32_t word = (pad != nullptr ? pad->GetTriggered() : 0) | (bar != nullptr ? bar->HitTest() : 0);
  const uint32_t decide = kxGetDecideButton(), cancel = kxGetCancelButton();
  if (kxScreenInputManager* pointer = kxFramework::Get().screenInput)
    if (pointer->IsActive() != 0 && pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0 &&
        pointer->HitTestArea(kPointerLayout, "MenuItem") == 0)
      word |= decide;
  if (ScenarioGuideTalking() && (word & (kStartBit | decide | cancel)) != 0) {
    if (kxUiGuide* guide = ScenarioGuide()) guide->StopVoice();
    word = 0;
  }
  if ((word & decide) != 0) {
    ScenarioSound(kSoundDecide);
    OpenConfirm();
  } else if ((word & cancel) != 0) {
    ScenarioSound(kSoundCancel);
    Guide(kBackLine);
    CloseAs(false);
  } else if ((word & kSecretBit) != 0) {
    if (kxSceneManager* scenes = kxFramework::Get().sceneManager) scenes->SceneChange(kSecretScene);
    SetInputEnabled(0);
    if (goldWindow_ != nullptr) {
      const zokxVector3 offset(0.0f, 0.0f, -70.0f);
      goldWindow_->SetOffset(&offset);
    }
  } else if ((word & kRewardBit) != 0) {
    if (bar != nullptr) bar->kxUiTransition::Close();
    if (rewardList_ != nullptr) rewardList_->Open();
    ScenarioSound(23);
  } else if ((word & kStartBit) != 0) {
    OpenTutorial();
  }
}

void kxUiStorySelectScenario::OnClosed() {
  if (kxUiKeyHelpApp* bar = ScenarioMenuKeyHelp()) bar->kxUiTransition::Close();
  if (ScenarioGuideTalking()) {
    const kxPadInput* pad = ScenarioPad();
    const uint32_t word = pad != nullptr ? pad->GetTriggered() : 0;
    if ((word & (kStartBit | kxGetDecideButton() | kxGetCancelButton())) != 0)
      if (kxUiGuide* guide = ScenarioGuide()) guide->StopVoice();
    return;
  }
  const kxUiAnm* in = static_cast<kxUiAnm*>(GetPart(kWindowIn));
  if (in == nullptr || in->IsFinished() != 0) SetState(kCmnClosed);
}
