#include "mode/mainmode/kxuimainmodeboard.h"

#include <algorithm>
#include <cstdio>

#include "database/kxplayerparam.h"
#include "math/zokxvector.h"
#include "memory/zokxmemory.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"

namespace {

constexpr int32_t kBoardLayer = 5;
constexpr int32_t kBoardRewardKinds = 11;

void BoardSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

void BoardPlayFrom(kxUiAnm* anm, int32_t time, bool hold) {
  if (anm == nullptr) return;
  anm->SetVisible(1);
  anm->SetSpeed(1.0f);
  anm->SetTime(time);
  if (hold)
    anm->Hold();
  else
    anm->Play();
}

// Plays another animation of the element's file: its node name with a
// suffix, from the start.
void BoardPlayNamed(kxUiAnm* anm, const std::string& file, const std::string& name) {
  if (anm == nullptr) return;
  anm->ReplaceFile(file.c_str(), name.c_str());
  BoardPlayFrom(anm, 0, false);
}

std::string BoardRewardIconName(int32_t kind) {
  char name[32];
  std::snprintf(name, sizeof(name), "main_info_reward_s_%02d", kind + 1);
  return name;
}

}  // namespace

std::vector<MainModeRewardIcon> kxMainModeRewardIcons(const MainModePanelParam& panel,
                                                      const kxSaveMissionRecord* record,
                                                      const kxDuelSettingParam* missions) {
  bool present[kBoardRewardKinds] = {};
  bool obtained[kBoardRewardKinds];
  std::fill(std::begin(obtained), std::end(obtained), true);
  const auto add = [&](int32_t kind, bool got) {
    if (kind < 0 || kind >= kBoardRewardKinds) return;
    present[kind] = true;
    if (!got) obtained[kind] = false;
  };
  add(panel.clearReward.kind, kxMainModeFlags::IsCleared(record));
  for (int32_t slot = 0; slot < MainModePanelParam::kMissionSlots; ++slot) {
    const MainModeMissionSlot& mission = panel.missions[slot];
    if (mission.missionId == -1 || missions == nullptr || missions->Find(mission.missionId) == nullptr) continue;
    add(mission.reward.kind, kxMainModeFlags::IsMissionAchieved(record, slot));
  }
  // A title and a piece share the title's icon.
  present[4] = present[4] || present[8];
  obtained[4] = obtained[4] && obtained[8];
  std::vector<MainModeRewardIcon> icons;
  for (int32_t kind = 0; kind < kBoardRewardKinds; ++kind)
    if (present[kind] && kind != 8) icons.push_back({kind, obtained[kind]});
  return icons;
}

kxUiAnm* kxUiMainModeBoard::MakeAnm(const char* file, const char* node, kxUiObject* parent, const char* attach) {
  kxUiObject* out = nullptr;
  return CreateAnmPart(&out, &elements, file, node, parent != nullptr ? attach : nullptr, parent, "matrix");
}

void kxUiMainModeBoard::SetBoard(int32_t board) {
  board_ = board;
  const kxMainModeParam* table = kxMainModeParam::Get();
  const MainModePanelParam* head = table != nullptr ? table->FindPanel(board, 0) : nullptr;
  part_ = head != nullptr ? head->part : 1;
  ordinal_ = head != nullptr && head->boardOrdinal > 0 ? head->boardOrdinal : 1;
  char name[96];
  std::snprintf(name, sizeof(name), kPanelFileFormat, part_, ordinal_);
  panelFile_ = name;
  slideRight_ = MakeAnm(kMainFile, "dmy_main_panel_in_r", nullptr, nullptr);
  slideLeft_ = MakeAnm(kMainFile, "dmy_main_panel_in_l", nullptr, nullptr);
  for (kxUiAnm* slide : {slideRight_, slideLeft_})
    if (slide != nullptr) {
      slide->SetTime(slide->GetEndTime());
      slide->Hold();
    }
  std::snprintf(name, sizeof(name), "dmy_main_panel_%d_%d", part_, ordinal_);
  boardPart_ = MakeAnm(panelFile_.c_str(), name, slideRight_, "dmy_main_panel");
}

void kxUiMainModeBoard::BuildPanel(int32_t index, const MainModePanelParam& panel) {
  kxSaveData* save = GetSaveData();
  const kxDuelSettingParam* missions = GetMissionParam();
  kxSaveMissionRecord* record = kxMainModeFlags::GetPanel(save, board_, index);
  Slot& slot = slots_[index];
  char name[96];
  std::snprintf(name, sizeof(name), "main_panel_%d_%d_%02d", part_, ordinal_, index + 1);
  slot.panelName = name;
  std::snprintf(name, sizeof(name), "dmy_main_panel_%d_%d_%02d", part_, ordinal_, index + 1);
  slot.anchorName = name;
  std::snprintf(name, sizeof(name), "main_panel_gion_%d_%d", part_, ordinal_);
  slot.decorationName = name;
  slot.panel = MakeAnm(panelFile_.c_str(), slot.panelName.c_str(), boardPart_, slot.anchorName.c_str());
  const bool locked = kxMainModeFlags::IsLocked(record);
  BoardPlayFrom(slot.panel, locked ? 100 : 0, true);
  slot.opened = locked ? 0 : 1;
  if (panel.panelKind == 2) {
    const bool fresh = kxMainModeFlags::IsNew(record);
    openingPending_ = fresh ? 1 : 0;
    if (fresh) {
      // The new panel keeps its locked look until its opening has played.
      BoardPlayFrom(slot.panel, 100, true);
      kxMainModeFlags::SetState(record, 2);
    }
    if (!locked) {
      slot.decoration = MakeAnm(panelFile_.c_str(), slot.decorationName.c_str(), slot.panel, "dmy_decoration");
      if (slot.decoration != nullptr) slot.decoration->SetVisible(fresh ? 0 : 1);
    } else {
      const int32_t remaining =
          kxMainModeFlags::GetBoardThreshold(board_) - kxMainModeFlags::CountClearedOnBoard(save, board_) - 1;
      slot.terms = MakeAnm(kTextFile, "main_txt_terms_mess", slot.panel, "dmy_terms");
      BoardPlayFrom(slot.terms, std::max(remaining, 0) * 100, true);
    }
  }
  if (kxMainModeFlags::IsCleared(record)) {
    slot.clear = MakeAnm(kTextFile, "main_txt_clear", slot.panel, "dmy_clear");
    BoardPlayFrom(slot.clear, 0, true);
  }
  slot.status = MakeAnm(kMainFile, "main_panel_info_difficulty", slot.panel, "dmy_status");
  slot.rank = MakeAnm(kMainFile, "main_rank_icon", slot.status, "dmy_difficulty");
  BoardPlayFrom(slot.rank, panel.difficulty * 100, true);
  slot.rewardBox = MakeAnm(kMainFile, "main_panel_info_reward", slot.panel, "dmy_status");
  int32_t n = 0;
  for (const MainModeRewardIcon& icon : kxMainModeRewardIcons(panel, record, missions)) {
    std::snprintf(name, sizeof(name), "dmy_reward_%02d", ++n);
    kxUiAnm* anm = MakeAnm(kMainFile, BoardRewardIconName(icon.kind).c_str(), slot.rewardBox, name);
    BoardPlayFrom(anm, icon.obtained ? 100 : 0, true);
    if (anm != nullptr) slot.rewardIcons.push_back(anm);
  }
  slot.missionBox = MakeAnm(kMainFile, "main_panel_info_mission", slot.panel, "dmy_status");
  for (int32_t m = 0; m < MainModePanelParam::kMissionSlots; ++m) {
    kxUiAnm* anm = MakeAnm(kMainFile, "main_secret_icon", slot.missionBox, "dmy_mission");
    slot.missionIcons[m] = anm;
    if (anm == nullptr) continue;
    const zokxVector3 offset(kMissionIconPitch * static_cast<float>(m), 0.0f, 0.0f);
    anm->SetOffset(&offset);
    const int32_t id = panel.missions[m].missionId;
    const bool exists = id != -1 && missions != nullptr && missions->Find(id) != nullptr;
    BoardPlayFrom(anm, kxMainModeFlags::IsMissionAchieved(record, m) ? 0 : 100, true);
    anm->SetVisible(exists ? 1 : 0);
  }
}

void kxUiMainModeBoard::Build() {
  const kxMainModeParam* table = kxMainModeParam::Get();
  panelCount_ = 0;
  openingPending_ = 0;
  if (table == nullptr || board_ < 0) return;
  const int32_t listed = std::min(table->GetPanelCount(board_), kPanels);
  for (int32_t i = 0; i < listed; ++i) {
    const MainModePanelParam* panel = table->FindPanel(board_, i);
    if (panel == nullptr) break;
    BuildPanel(i, *panel);
    panelCount_ = i + 1;
  }
  // The opening belongs to the eighth panel: a board without one has none.
  if (panelCount_ <= kOpeningPanel) openingPending_ = 0;
  char name[64], anchor[64];
  for (int32_t k = 1; k <= 2; ++k) {
    std::snprintf(name, sizeof(name), "main_lively_%d_%d_%d", part_, ordinal_, k);
    std::snprintf(anchor, sizeof(anchor), "dmy_main_lively_%d_%d_%d", part_, ordinal_, k);
    if (kxUiAnm* lively = MakeAnm(panelFile_.c_str(), name, boardPart_, anchor)) lively->Play();
  }
  RefreshInfoPages();
}

void kxUiMainModeBoard::PlayBase(int32_t index) {
  Slot& slot = slots_[index];
  if (slot.panel == nullptr) return;
  slot.panel->ReplaceFile(panelFile_.c_str(), slot.panelName.c_str());
  BoardPlayFrom(slot.panel, slot.opened != 0 ? 0 : 100, true);
  if (slot.decoration != nullptr) {
    slot.decoration->ReplaceFile(panelFile_.c_str(), slot.decorationName.c_str());
    slot.decoration->Play();
  }
}

void kxUiMainModeBoard::SelectPanel(int32_t index) {
  if (index < 0 || index >= panelCount_ || index == current_) return;
  if (current_ >= 0) PlayBase(current_);
  current_ = index;
  if (openingPending_ != 0) return;
  Slot& slot = slots_[index];
  BoardPlayNamed(slot.panel, panelFile_, slot.panelName + (slot.opened != 0 ? "_select" : "_select_off"));
  if (slot.decoration != nullptr) BoardPlayNamed(slot.decoration, panelFile_, slot.decorationName + "_select");
}

void kxUiMainModeBoard::PlayDecision() {
  if (current_ < 0 || current_ >= panelCount_) return;
  Slot& slot = slots_[current_];
  BoardPlayNamed(slot.panel, panelFile_, slot.panelName + "_decision");
  decisionPanel_ = current_;
}

void kxUiMainModeBoard::PlayOpening() {
  if (openingPending_ == 0 || openingPlaying_ != 0) return;
  Slot& slot = slots_[kOpeningPanel];
  slot.opened = 1;
  BoardPlayNamed(slot.panel, panelFile_, slot.panelName + "_open");
  openingEffect_ = MakeAnm(kMainFile, "main_panel_open_eff", boardPart_, slot.anchorName.c_str());
  BoardPlayFrom(openingEffect_, 0, false);
  if (slot.decoration != nullptr) BoardPlayFrom(slot.decoration, 0, false);
  openingPlaying_ = 1;
  BoardSound(kOpeningSound);
}

bool kxUiMainModeBoard::IsAppearDone() const {
  const kxUiAnm* slide = onLeft_ != 0 ? slideLeft_ : slideRight_;
  return slide == nullptr || slide->IsFinished() != 0;
}

void kxUiMainModeBoard::StartAppear(int32_t direction) {
  kxUiAnm* slide = direction == kForward ? slideRight_ : slideLeft_;
  onLeft_ = direction == kForward ? 0 : 1;
  if (boardPart_ != nullptr && slide != nullptr) boardPart_->AttachTo(slide, "dmy_main_panel", "matrix", 1);
  BoardPlayFrom(slide, 0, false);
  if (openingPending_ != 0) {
    // A board that slides in shows its new panel as open at once.
    openingPending_ = 0;
    Slot& slot = slots_[kOpeningPanel];
    slot.opened = 1;
    BoardPlayFrom(slot.panel, 0, true);
    if (slot.decoration != nullptr) slot.decoration->SetVisible(1);
  }
}

void kxUiMainModeBoard::SlideOut(int32_t direction) {
  kxUiAnm* slide = direction == kForward ? slideLeft_ : slideRight_;
  onLeft_ = direction == kForward ? 1 : 0;
  if (slide == nullptr) return;
  if (boardPart_ != nullptr) boardPart_->AttachTo(slide, "dmy_main_panel", "matrix", 1);
  slide->SetVisible(1);
  slide->SetTime(slide->GetEndTime());
  slide->SetSpeed(-1.0f);
  slide->Play();
}

void kxUiMainModeBoard::SetInfoPage(int32_t page) {
  infoPage_ = std::clamp(page, 0, kInfoPages - 1);
  RefreshInfoPages();
}

void kxUiMainModeBoard::RefreshInfoPages() {
  for (int32_t i = 0; i < panelCount_; ++i) {
    Slot& slot = slots_[i];
    if (slot.status != nullptr) slot.status->SetVisible(infoPage_ == 1 ? 1 : 0);
    if (slot.rank != nullptr) slot.rank->SetVisible(infoPage_ == 1 ? 1 : 0);
    if (slot.rewardBox != nullptr) slot.rewardBox->SetVisible(infoPage_ == 2 ? 1 : 0);
    for (kxUiAnm* icon : slot.rewardIcons) icon->SetVisible(infoPage_ == 2 ? 1 : 0);
    if (slot.missionBox != nullptr) slot.missionBox->SetVisible(infoPage_ == 3 ? 1 : 0);
  }
  const kxMainModeParam* table = kxMainModeParam::Get();
  const kxDuelSettingParam* missions = GetMissionParam();
  for (int32_t i = 0; i < panelCount_; ++i) {
    const MainModePanelParam* panel = table != nullptr ? table->FindPanel(board_, i) : nullptr;
    for (int32_t m = 0; m < MainModePanelParam::kMissionSlots; ++m) {
      kxUiAnm* icon = slots_[i].missionIcons[m];
      if (icon == nullptr) continue;
      const int32_t id = panel != nullptr ? panel->missions[m].missionId : -1;
      const bool used = id != -1 && missions != nullptr && missions->Find(id) != nullptr;
      icon->SetVisible(infoPage_ == 3 && used ? 1 : 0);
    }
  }
}

void kxUiMainModeBoard::Ctrl() {
  kxUiObjectBase::Ctrl();
  if (decisionPanel_ >= 0) {
    const kxUiAnm* panel = slots_[decisionPanel_].panel;
    if (panel == nullptr || panel->IsFinished() != 0) {
      const int32_t again = decisionPanel_;
      decisionPanel_ = -1;
      current_ = -1;
      SelectPanel(again);
    }
  }
  if (openingPlaying_ != 0) {
    const Slot& slot = slots_[kOpeningPanel];
    const kxUiAnm* done = slot.decoration != nullptr ? slot.decoration : slot.panel;
    if (done == nullptr || done->IsFinished() != 0) {
      openingPlaying_ = 0;
      openingPending_ = 0;
      PlayBase(kOpeningPanel);
      const int32_t again = current_;
      current_ = -1;
      SelectPanel(again);
    }
  }
}

void InfoObject::Start() {
  kxUiObject* out = nullptr;
  in_ = CreateAnmPart(&out, &elements, kxUiMainModeBoard::kMainFile, "dmy_main_info_s_in", nullptr, nullptr, "matrix");
  info_ = CreateAnmPart(&out, &elements, kxUiMainModeBoard::kMainFile, "main_info_s",
                        in_ != nullptr ? "dmy_main_info_s" : nullptr, in_, "matrix");
  rank_ = CreateAnmPart(&out, &elements, kxUiMainModeBoard::kMainFile, "main_rank_icon",
                        info_ != nullptr ? "dmy_rank_icon" : nullptr, info_, "matrix");
  kindText_ = CreateAnmPart(&out, &elements, kxUiMainModeBoard::kTextFile, "main_txt_info_s",
                            info_ != nullptr ? "dmy_txt_info_s" : nullptr, info_, "matrix");
  rewardBox_ = CreateAnmPart(&out, &elements, kxUiMainModeBoard::kMainFile, "main_icon_reward_box",
                             info_ != nullptr ? "dmy_reward_box" : nullptr, info_, "matrix");
  for (kxUiAnm*& icon : missionIcons_)
    icon = CreateAnmPart(&out, &elements, kxUiMainModeBoard::kMainFile, "main_secret_icon",
                         info_ != nullptr ? "dmy_secret_icon" : nullptr, info_, "matrix");
  for (int32_t side = 0; side < 2; ++side) {
    PushHeap();
    kxUiFontApp* text = kxUiFontApp::CreateText(-1, kBoardLayer, -1);
    PopHeap();
    names_[side] = text;
    if (text == nullptr) continue;
    elements.Add(text);
    text->SetSize(24.0f, 24.0f);
    // White on the info box's dark plate.
    text->SetColorBytes(0xFFFFFFFFu);
    text->SetFit(1, 200.0f);
    text->SetShadow(side == 0 ? 1 : 0);
    if (info_ != nullptr) text->Setup(info_, side == 0 ? "dmy_name_1p" : "dmy_name_2p", "pos", 0);
  }
}

void InfoObject::Show(const MainModePanelParam* panel) {
  if (in_ != nullptr) BoardPlayFrom(in_, 0, false);
  if (panel == nullptr) return;
  BoardPlayFrom(info_, panel->panelKind * 100, true);
  BoardPlayFrom(kindText_, panel->panelKind * 100, true);
  BoardPlayFrom(rank_, panel->difficulty * 100, true);
  const kxDuelSettingParam* missions = GetMissionParam();
  const kxSaveMissionRecord* record = kxMainModeFlags::GetPanel(GetSaveData(), panel->board - 1, panel->panelIndex);
  bool used[kMissionIcons] = {};
  int32_t visible = 0;
  for (int32_t k = 0; k < kMissionIcons; ++k) {
    const int32_t id = panel->missions[k].missionId;
    used[k] = id != -1 && missions != nullptr && missions->Find(id) != nullptr;
    if (used[k]) ++visible;
  }
  for (int32_t k = 0; k < kMissionIcons; ++k) {
    missionX_[k] =
        kxUiMainModeBoard::kMissionIconPitch * static_cast<float>(k) - 15.0f * static_cast<float>(visible - 1);
    kxUiAnm* icon = missionIcons_[k];
    if (icon == nullptr) continue;
    BoardPlayFrom(icon, kxMainModeFlags::IsMissionAchieved(record, k) ? 0 : 100, true);
    icon->SetVisible(used[k] ? 1 : 0);
    const zokxVector3 offset(missionX_[k], 0.0f, 0.0f);
    icon->SetOffset(&offset);
  }
  // The reward icons are made again for each panel.
  for (kxUiAnm* icon : rewardIcons_) elements.Remove(icon);
  rewardIcons_.clear();
  rewardKinds_.clear();
  int32_t n = 0;
  char node[32];
  for (const MainModeRewardIcon& icon : kxMainModeRewardIcons(*panel, record, missions)) {
    std::snprintf(node, sizeof(node), "dmy_reward_s_%02d", ++n);
    kxUiObject* out = nullptr;
    kxUiAnm* anm = CreateAnmPart(&out, &elements, kxUiMainModeBoard::kMainFile, BoardRewardIconName(icon.kind).c_str(),
                                 rewardBox_ != nullptr ? node : nullptr, rewardBox_, "matrix");
    BoardPlayFrom(anm, icon.obtained ? 100 : 0, true);
    rewardKinds_.push_back(icon.kind);
    if (anm != nullptr) rewardIcons_.push_back(anm);
  }
  for (int32_t side = 0; side < 2; ++side) {
    if (names_[side] == nullptr) continue;
    const char* name = GetCharaShortNameText(panel->fighterCodes[side][0].c_str());
    names_[side]->SetText(name != nullptr ? name : "");
  }
}
