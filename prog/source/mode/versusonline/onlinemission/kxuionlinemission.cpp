#include "mode/versusonline/onlinemission/kxuionlinemission.h"

#include <cstdio>
#include <cstring>

#include "kxframework.h"
#include "animation/zokxanmbase.h"
#include "kxscreeninputmanager.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "mode/mainmode/kxuimainmoderewardsortwindow.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/tutorial/kxuitutorial.h"
#include "mode/versusonline/kxuinetbattlemanager.h"
#include "mode/versusonline/onlinemission/kxonlinemissionmanager.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuimanager.h"
#include "zokxsystem.h"

namespace VSOnline {

namespace {

constexpr int32_t kLayer = 5;
constexpr float kCardFront = -5.0f;
constexpr float kGoldIconLeft = 30.0f;
constexpr int32_t kTipsKey = 18;
constexpr const char* kTipsText = "tips_show";

void PlaySound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxUiNetBattleManager* Menu() { return kxUiNetBattleManager::Get(); }

int32_t Language() {
  const zokxSystem* system = zokxSystem::Get();
  return system != nullptr ? system->GetLanguage() : 0;
}

void Show(kxUiObject* part, bool on) {
  if (part != nullptr) part->SetVisible(on ? 1 : 0);
}

// Holds an animation at a frame (100 time units a frame).
void HoldFrame(kxUiAnm* anm, int32_t frame) {
  if (anm == nullptr) return;
  anm->SetTime(100 * frame);
  anm->Hold();
}

void MoveToFront(kxUiObject* part, float z) {
  if (part == nullptr) return;
  const zokxVector3 offset(0.0f, 0.0f, z);
  part->SetOffset(&offset);
}

// A key cap shows its button's label as its models' pattern.
void SetKeyPattern(kxUiObject* part, int32_t button) {
  kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
  const kxUiManager* ui = kxFramework::Get().uiManager;
  zokxAnmCore* player = anm != nullptr ? anm->GetPlayer() : nullptr;
  if (ui == nullptr || player == nullptr) return;
  const auto pattern = static_cast<uint32_t>(ui->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr));
  for (zokxAnmEntry& entry : player->entries)
    if (entry.clump != nullptr) entry.clump->SetModelPattern(pattern);
}

bool TutorialDue() {
  const kxSaveData* save = GetSaveData();
  return save != nullptr && save->options.tutorialSwitch == 0 &&
         !IsTutorialShown(save->tutorial.shown, kxUiOnlineMission::kTutorialFlag);
}

}  // namespace

kxUiOnlineMission::kxUiOnlineMission() = default;

kxUiOnlineMission::~kxUiOnlineMission() { ReleaseAll(); }

kxUiAnm* kxUiOnlineMission::GetAnm(int32_t part) const { return IsKindOf<kxUiAnm>(GetPart(part)); }

void kxUiOnlineMission::BuildParts() {
  static kxUiPartDesc table[kPartCount];
  static bool made = false;
  if (!made) {
    made = true;
    auto anm = [](const char* file, const char* node, const char* attach, int32_t parent) {
      return kxUiPartDesc{file, node, attach, kxUiPartDesc::kAnm, parent, 0, 1, 0, 0};
    };
    table[kPartAll] = anm(kFile, "dmy_online_mission_all", nullptr, kxUiPartDesc::kNoParent);
    table[kPartWindow] = anm(kFile, "online_mission_window", "dmy_online_mission_window", kPartAll);
    table[kPartPageBase] = anm(kFile, "online_mission_page_base", "dmy_online_mission_page", kPartAll);
    table[kPartTitleBase] = anm(kFile, "online_mission_title_base", "dmy_online_mission_title_base", kPartAll);
    table[kPartPeriod] = anm(kFile, "online_mission_period_bg", "dmy_online_mission_period", kPartAll);
    table[kPartKeyLeft] = anm(kKeyFile, "cmn_key_#000", "dmy_guide_btn_l", kPartAll);
    table[kPartKeyRight] = anm(kKeyFile, "cmn_key_#000", "dmy_guide_btn_r", kPartAll);
    table[kPartArrowLeft] = anm(kFile, "online_mission_page_arrow", "dmy_arrow_l", kPartAll);
    table[kPartArrowRight] = anm(kFile, "online_mission_page_arrow", "dmy_arrow_r", kPartAll);
    table[kPartDifficulty] = anm(kFile, "online_mission_difficulty_bg", "dmy_difficulty_plt", kPartWindow);
    table[kPartDifficultyText1] =
        anm(kTextFile, "online_mission_txt_difficlty01", "dmy_txt_difficulty01", kPartDifficulty);
    table[kPartDifficultyText2] =
        anm(kTextFile, "online_mission_txt_difficlty02", "dmy_txt_difficulty02", kPartDifficulty);
    table[kPartComplete] = anm(kTextFile, "online_mission_txt_comlete", "dmy_txt_difficulty01", kPartDifficulty);
    table[kPartGoldIcon] = anm(kCmnFile, "cmn_reward_icon_gold", "dmy_num_get_gold", kPartWindow);
  }
  CreateParts(table, kPartCount, nullptr, 0, nullptr);
}

void kxUiOnlineMission::BuildCards() {
  kxUiObject* window = GetPart(kPartWindow);
  for (int32_t i = 0; i < kCards; ++i) {
    Card& c = cards_[i];
    if (c.card != nullptr) continue;
    char node[24];
    if (i == 0)
      std::snprintf(node, sizeof node, "dmy_reward_comp");
    else
      std::snprintf(node, sizeof node, "dmy_reward%02d", i);
    c.shownPart = i == 0 ? "online_mission_reward_flm_comp" : "online_mission_reward_flm01";
    c.card = elements.CreateAnmAttached(kFile, c.shownPart.c_str(), node, window, "pos", 1, kLayer);
    MoveToFront(c.card, kCardFront);
    auto mark = [this, &c](const char* file, const char* name, const char* at) {
      kxUiAnm* anm = elements.CreateAnmAttached(file, name, at, c.card, "pos", 1, kLayer);
      MoveToFront(anm, -0.5f);
      return anm;
    };
    c.rewardIcon = mark(kCmnFile, "cmn_reward_icon", "dmy_icon_reward");
    if (i == 0)
      c.gotMark = mark(kCmnTextFile, "cmn_txt_get", "dmy_icon_get");
    else
      c.clearedMark = mark(kTextFile, "online_mission_txt_clear", "dmy_icon_get");
    c.newMark = mark(kCmnFile, "cmn_new_icon00", "dmy_icon_new");
    c.effect = i == 0 ? mark(kFile, "online_mission_reward_flm_eff", "dmy_icon_reward")
                      : mark(kTextFile, "online_mission_txt_difficlty03", "dmy_icon_reward");
    c.dark = mark(kFile, i == 0 ? "online_mission_reward_flm_black02" : "online_mission_reward_flm_black01",
                  "dmy_icon_reward");
  }
}

void kxUiOnlineMission::BuildTexts() {
  struct TextPlace {
    int32_t part;
    const char* node;
    int32_t anchor;
    float size;
    bool white;
  };
  const TextPlace places[kTextCount] = {
      {kPartPageBase, "dmy_page_txt", 4, 25.0f, true},    {kPartTitleBase, "dmy_txt", 4, 30.0f, true},
      {kPartPeriod, "dmy_txt_period", 4, 24.0f, true},    {kPartWindow, "dmy_txt_mission", 0, 24.0f, false},
      {kPartWindow, "dmy_txt_get_gold", 1, 24.0f, false}, {kPartWindow, "dmy_num_get_gold", 7, 24.0f, false},
      {kPartWindow, "dmy_thumb", 0, 24.0f, false},
  };
  for (int32_t i = 0; i < kTextCount; ++i) {
    if (texts_[i] == nullptr) {
      texts_[i] = kxUiFontApp::CreateText(-1, kLayer, -1);
      if (texts_[i] == nullptr) continue;
      elements.Add(texts_[i]);
    }
    kxUiFontApp* t = texts_[i];
    const TextPlace& s = places[i];
    t->SetSize(s.size, s.size);
    t->SetAnchor(s.anchor);
    if (s.white)
      t->SetColorRGB(1.0f, 1.0f, 1.0f);
    else
      t->SetColorRGB(0.0f, 0.0f, 0.0f);
    t->Setup(GetPart(s.part), s.node, "pos", 1);
    t->SetText("");
  }
}

void kxUiOnlineMission::ResetState() {
  back_ = 0;
  pages_.Open(kxOnlineMissionManager::Get());
  kxUiVsOnlineBase::ResetState();
  BuildParts();
  BuildTexts();
  BuildCards();
  phase_ = kPhaseBrowse;
  step = 0;
  shownPage_ = shownSelection_ = -1;
}

void kxUiOnlineMission::RemoveThumbnail() { DeleteOwnChild(thumbnail_); }

void kxUiOnlineMission::ReleaseAll() {
  RemoveThumbnail();
  if (tutorial_ != nullptr)
    if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) common->SetTutorialKeyHelp(0);
  DeleteOwnChild(tutorial_);
  pages_ = kxOnlineMissionPages();
  for (Card& c : cards_) c = Card();
  for (kxUiFontApp*& t : texts_) t = nullptr;
  kxUiVsOnlineBase::ReleaseAll();
}

void kxUiOnlineMission::RequestOpenClose(int32_t kind) {
  if (kind == kRequestOpen) {
    SetState(kCmnOpenStart);
    return;
  }
  kxUiVsOnlineBase::RequestOpenClose(kind);
}

void kxUiOnlineMission::Ctrl() {
  if (IsReady() != 0) {
    SetKeyPattern(GetPart(kPartKeyLeft), 5);
    SetKeyPattern(GetPart(kPartKeyRight), 4);
  }
  kxUiVsOnlineBase::Ctrl();
}

// ---- what the page shows

void kxUiOnlineMission::ShowCards() {
  for (int32_t i = 0; i < kCards; ++i) {
    const kxOnlineMissionCard& model = pages_.GetCard(i);
    Card& c = cards_[i];
    const bool filled = model.mission != nullptr;
    Show(c.card, filled);
    if (!filled) {
      for (kxUiAnm* anm : {c.rewardIcon, c.gotMark, c.clearedMark, c.newMark, c.effect, c.dark}) Show(anm, false);
      continue;
    }
    const std::string part = i == pages_.GetSelected() ? model.partName + "_select" : model.partName;
    if (c.card != nullptr && part != c.shownPart) {
      c.card->ReplaceFile(kFile, part.c_str());
      c.shownPart = part;
      // The marks follow the nodes of the part now shown.
      const struct {
        kxUiAnm* mark;
        const char* node;
      } marks[] = {{c.rewardIcon, "dmy_icon_reward"}, {c.gotMark, "dmy_icon_get"},   {c.clearedMark, "dmy_icon_get"},
                   {c.newMark, "dmy_icon_new"},       {c.effect, "dmy_icon_reward"}, {c.dark, "dmy_icon_reward"}};
      for (const auto& m : marks)
        if (m.mark != nullptr) m.mark->AttachTo(c.card, m.node, "pos", 1);
    }
    if (i == 0) {
      Show(c.rewardIcon, true);
      HoldFrame(c.rewardIcon, model.mission->rewardKind);
      Show(c.effect, true);
    } else {
      Show(c.rewardIcon, false);
      Show(c.effect, true);
      HoldFrame(c.effect, model.mission->slot);
    }
    Show(c.newMark, model.newMark);
    Show(c.gotMark, model.gotMark);
    Show(c.clearedMark, model.clearedMark);
    Show(c.dark, model.dark);
  }
}

void kxUiOnlineMission::ShowSelection() {
  const int32_t selected = pages_.GetSelected();
  const kxOnlineMissionCard* model = selected >= 0 ? &pages_.GetCard(selected) : nullptr;
  const kxOnlineMission* m = model != nullptr ? model->mission : nullptr;
  const bool mission = selected > 0 && m != nullptr;
  Show(GetPart(kPartDifficultyText1), mission);
  Show(GetPart(kPartDifficultyText2), mission);
  Show(GetPart(kPartComplete), !mission && m != nullptr);
  const int32_t shadow = Language() == 0 ? 0 : 1;
  kxUiFontApp* detail = texts_[kTextDetail];
  kxUiFontApp* label = texts_[kTextRewardLabel];
  kxUiFontApp* gold = texts_[kTextGold];
  kxUiFontApp* progress = texts_[kTextProgress];
  if (detail != nullptr) detail->SetShadow(shadow);
  if (label != nullptr) label->SetShadow(1);
  if (m == nullptr) {
    for (kxUiFontApp* t : {detail, label, gold, progress})
      if (t != nullptr) t->SetText("");
    Show(GetPart(kPartGoldIcon), false);
    return;
  }
  if (mission) {
    RemoveThumbnail();
    if (detail != nullptr) {
      detail->SetFit(1, 675.0f);
      detail->SetText(pages_.GetDetailText().c_str());
    }
    if (label != nullptr) {
      label->Setup(GetPart(kPartWindow), "dmy_txt_get_gold", "pos", 1);
      label->SetFit(1, 600.0f);
      label->SetTextById("reward_point");
    }
    if (gold != nullptr) gold->SetText(pages_.GetGoldText().c_str());
    if (kxUiObject* icon = GetPart(kPartGoldIcon)) {
      icon->SetVisible(1);
      const zokxVector3 offset(-kGoldIconLeft - (gold != nullptr ? gold->GetTextWidth() : 0.0f), 0.0f, kCardFront);
      icon->SetOffset(&offset);
    }
    if (progress != nullptr) progress->SetText(pages_.GetProgressText().c_str());
    HoldFrame(GetAnm(kPartWindow), 1);
    HoldFrame(GetAnm(kPartDifficulty), m->slot);
    HoldFrame(GetAnm(kPartDifficultyText2), m->slot);
    return;
  }
  // The campaign card: the reward item's picture and name, made anew.
  RemoveThumbnail();
  PushHeap();
  thumbnail_ = kxNew<kxUiMainModeThumbnail>();
  PopHeap();
  if (thumbnail_ != nullptr) {
    AddChild(thumbnail_);
    thumbnail_->SetThumbnail(m->rewardKind, m->rewardName.c_str(), GetPart(kPartWindow), "dmy_thumb");
  }
  const std::string text = pages_.GetDetailText();
  const size_t cut = text.find('\n');
  if (detail != nullptr) {
    detail->SetFit(1, 500.0f);
    detail->SetText(text.substr(0, cut).c_str());
  }
  if (label != nullptr) {
    label->Setup(GetPart(kPartWindow), "dmy_txt_reward", "pos", 1);
    label->SetFit(1, 500.0f);
    label->SetText(cut == std::string::npos ? "" : text.substr(cut + 1).c_str());
  }
  if (gold != nullptr) gold->SetText("");
  if (progress != nullptr) progress->SetText("");
  Show(GetPart(kPartGoldIcon), false);
  HoldFrame(GetAnm(kPartWindow), 0);
  HoldFrame(GetAnm(kPartDifficulty), 5);
}

void kxUiOnlineMission::ShowPage() {
  const bool pageChanged = pages_.GetPage() != shownPage_;
  if (!pageChanged && pages_.GetSelected() == shownSelection_) return;
  shownPage_ = pages_.GetPage();
  shownSelection_ = pages_.GetSelected();
  ShowCards();
  ShowSelection();
  if (!pageChanged) return;
  if (kxUiFontApp* title = texts_[kTextPageTitle]) title->SetTextById(pages_.GetPageTitleId());
  if (kxUiFontApp* name = texts_[kTextCampaign])
    name->SetTextById(kxOnlineMissionPages::CampaignName(pages_.GetPageCampaign()));
  if (kxUiFontApp* period = texts_[kTextPeriod]) period->SetText(pages_.GetPeriodText().c_str());
}

// ---- states

void kxUiOnlineMission::OnOpenStart() {
  kxUiVsOnlineBase::OnOpenStart();
  for (int32_t part : {kPartAll, kPartWindow, kPartPageBase, kPartTitleBase, kPartPeriod, kPartKeyLeft, kPartKeyRight,
                       kPartArrowLeft, kPartArrowRight, kPartDifficulty})
    Show(GetPart(part), true);
  for (int32_t part : {kPartArrowLeft, kPartArrowRight})
    if (kxUiAnm* arrow = GetAnm(part)) {
      arrow->SetLoop(1);
      arrow->Play();
    }
  pages_.Start();
  shownPage_ = shownSelection_ = -1;
  ShowPage();
  for (int32_t part : {kPartWindow, kPartDifficulty, kPartGoldIcon}) MoveToFront(GetPart(part), kCardFront);
  if (kxUiNetBattleManager* menu = Menu()) {
    menu->ShowKeys({3});
    if (kxUiKeyHelpApp* keys = menu->GetKeyHelp()) {
      keys->SetEnable(1);
      // The tips key joins the bar once and shows again on later visits.
      int32_t tips = -1;
      for (const kxUiKeyHelpEntry* entry : keys->GetEntries())
        if (entry != nullptr && entry->string != nullptr && std::strcmp(entry->string, kxGetText(kTipsText)) == 0)
          tips = entry->id;
      if (tips < 0) tips = keys->AddKey(kTipsKey, kxGetText(kTipsText));
      keys->SetEntryVisible(1, tips);
      keys->Refresh();
    }
    menu->OpenKeyHelp();
  }
}

void kxUiOnlineMission::OnOpening() {
  phase_ = kPhaseIntro;
  step = 0;
  SetInputEnabled(1);
  SetState(kCmnOpen);
}

void kxUiOnlineMission::OnOpen() {
  switch (phase_) {
    case kPhaseIntro: IntroPhase(); break;
    case kPhaseBrowse: BrowsePhase(); break;
    case kPhaseTutorial: TutorialPhase(); break;
    case kPhaseClose:
      if (step == 0) {
        step = 1;
      } else {
        step = 0;
        SetState(kCmnClosing);
      }
      break;
    default: break;
  }
}

void kxUiOnlineMission::IntroPhase() {
  kxUiAnm* all = GetAnm(kPartAll);
  switch (step) {
    case 0:
      if (all != nullptr) {
        all->SetSpeed(1.0f);
        all->SetTime(0);
        all->Play();
      }
      step = 1;
      return;
    case 1:
      if (all != nullptr && all->IsFinished() == 0) return;
      step = 2;
      return;
    default:
      phase_ = TutorialDue() ? kPhaseTutorial : kPhaseBrowse;
      step = 0;
      return;
  }
}

uint32_t kxUiOnlineMission::ReadInput(int32_t* pointerCard) {
  *pointerCard = -1;
  const kxUiNetBattleManager* menu = Menu();
  uint32_t pressed = menu != nullptr ? menu->GetPressedButtons() : 0u;
  kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer == nullptr) return pressed;
  if (pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0) {
    if (pointer->IsInAreaScaled(kAreaGroup, "ButtonL", GetPart(kPartKeyLeft), 1.0f, 1.15f) >= 0)
      pressed |= kxOnlineMissionPages::kKeyPageLeft;
    else if (pointer->IsInAreaScaled(kAreaGroup, "ButtonR", GetPart(kPartKeyRight), 1.0f, 1.15f) >= 0)
      pressed |= kxOnlineMissionPages::kKeyPageRight;
  }
  if (pointer->IsActive() != 0) {
    const int32_t item = pointer->HitTestArea(kAreaGroup, "Mission");
    if (item >= 0 && item < kCards && pages_.GetCard(item).mission != nullptr) *pointerCard = item;
  }
  return pressed;
}

void kxUiOnlineMission::BrowsePhase() {
  if (step == 0) {
    step = 1;
    return;
  }
  int32_t pointerCard = -1;
  const uint32_t pressed = ReadInput(&pointerCard);
  const zokxSystem* system = zokxSystem::Get();
  const bool cancel = system != nullptr && (pressed & system->cancelMask) != 0;
  std::vector<int32_t> sounds;
  const int32_t action = pages_.Browse(pressed, cancel, pointerCard, &sounds);
  for (const int32_t id : sounds) PlaySound(id);
  ShowPage();
  if (action == kxOnlineMissionPages::kBack) {
    back_ = 1;
    phase_ = kPhaseClose;
    step = 0;
  } else if (action == kxOnlineMissionPages::kTips) {
    phase_ = kPhaseTutorial;
    step = 0;
  }
}

void kxUiOnlineMission::TutorialPhase() {
  kxUiNetBattleManager* menu = Menu();
  if (step == 0) {
    // The common menu is hidden over the online menus: the window gets its
    // key-help bar, run for the window alone.
    if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) common->SetTutorialKeyHelp(1);
    PushHeap();
    tutorial_ = kxNew<kxUiTutorial>();
    PopHeap();
    if (tutorial_ != nullptr) {
      AddChild(tutorial_);
      tutorial_->Reset();
      tutorial_->LoadTutorial(kTutorialName);
      tutorial_->SetOffset(-30);
      // The cards, their marks and the detail texts stand in front of the
      // screen's plane (down to -12.5); the page and its backdrop stand in
      // front of them all.
      tutorial_->SetDepth(-100.0f);
    }
    if (menu != nullptr) menu->CloseKeyHelp();
    if (kxSaveData* save = GetSaveData()) SetTutorialShown(save->tutorial.shown, kTutorialFlag, 1);
    step = 1;
    return;
  }
  if (tutorial_ != nullptr && !tutorial_->IsClosed()) return;
  DeleteOwnChild(tutorial_);
  if (kxUiCmnMenu* common = kxCmnMenuManager::CurrentMenu()) common->SetTutorialKeyHelp(0);
  if (menu != nullptr) menu->OpenKeyHelp();
  phase_ = kPhaseBrowse;
  step = 0;
}

void kxUiOnlineMission::OnClosed() {
  kxUiAnm* all = GetAnm(kPartAll);
  switch (step) {
    case 0:
      if (all != nullptr) {
        all->SetSpeed(-1.0f);
        all->SetTime(all->GetEndTime());
        all->Play();
      }
      close_.Start();
      step = 1;
      return;
    case 1:
      if (!close_.Step(all == nullptr || all->GetTime() <= 0)) return;
      step = 2;
      return;
    default: SetState(kCmnClosed); return;
  }
}

}  // namespace VSOnline
