#include "mode/mainmode/kxuimainmoderewardlist.h"

#include <algorithm>
#include <cstdio>

#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "math/zokxmatrix.h"
#include "memory/zokxmemory.h"
#include "model/zokxclump.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/kxcmnmenumanager.h"
#include "mode/gallery/charviewer/kxcharviewerparam.h"
#include "mode/gallery/dictionary/kxdictionaryparam.h"
#include "mode/gallery/imageviewer/kxgalleryparam.h"
#include "mode/gallery/soundtest/kxsoundtestparam.h"
#include "mode/mainmode/kxmainmodeflags.h"
#include "mode/mainmode/kxmainmodeparam.h"
#include "mode/mainmode/kxuimainmoderewardsortwindow.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "mode/story/kxduelsettingparam.h"
#include "mode/tutorial/kxuitutorial.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "std/zokxstring.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuilistpointer.h"
#include "system/ui/cmn/kxuiscrollbarapp.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/draw/kxuitextprep.h"
#include "tgbin/zokxtgbindocument.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "zokxhash.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kRewardListLayer = 5;
constexpr int32_t kRewardListCursorSound = 0;
constexpr float kRewardListKeyHelpDepth = -200.0f;
constexpr float kRewardListThumbKeyHelpDepth = -290.0f;
constexpr float kRewardListTutorialDepthShift = 200.0f;
constexpr uint32_t kRewardListSubMask = 0xfffbfffdu;
// Key-help presets and kinds of the list's bar.
constexpr int32_t kRewardListClosePreset = 8;
constexpr int32_t kRewardListSortKey = 2, kRewardListTipsKey = 18, kRewardListThumbKey = 3;
// The key-help bar's closed phase.
constexpr int32_t kRewardListBarClosed = 3;
// The part that follows part 6's completion row: the side board's art.
constexpr int32_t kRewardListArtAfterPart = 6;
// The caption behind the header help line: its margins round the text and
// how far in front of the line's frame it stands (the glyphs stand half a
// unit in front).
constexpr float kCaptionMarginX = 80.0f, kCaptionMarginY = 10.0f, kCaptionDepth = 0.25f;
constexpr const char* kRewardListSideArt = "ID_ART_238";

const char* const kRewardListPageNames[] = {
    nullptr, nullptr, "reward_gold_sm", "main_mode_re_t012", nullptr, "main_mode_re_t014", "main_mode_re_t013"};

// Elements 0..6: the opening, its black backdrop, the list window, the two
// page keys, the caption and the dimmer behind a thumbnail.
constexpr kxUiPartDesc kRewardListParts[kxUiMainModeRewardList::kElementCount] = {
    {kxUiMainModeRewardList::kMainFile, "rewardlist_dmy_in", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1,
     0, 0},
    {kxUiMainModeRewardList::kCmnFile, "cmn_command_black", "dmy_bg", kxUiPartDesc::kAnm,
     kxUiMainModeRewardList::kOpening, 0, 0, 1, 0},
    {kxUiMainModeRewardList::kMainFile, "rewardlist_window00", "dmy_window", kxUiPartDesc::kAnm,
     kxUiMainModeRewardList::kOpening, 0, 0, 1, 0},
    {"data/ui/cmn/PLAT/cmn_key.tgbin", "cmn_key_#000", "dmy_l1", kxUiPartDesc::kClump, kxUiMainModeRewardList::kWindow,
     0, 0, 1, 0},
    {"data/ui/cmn/PLAT/cmn_key.tgbin", "cmn_key_#000", "dmy_r2", kxUiPartDesc::kClump, kxUiMainModeRewardList::kWindow,
     0, 0, 1, 0},
    {kxUiMainModeRewardList::kCmnFile, "cmn_caption_window", nullptr, kxUiPartDesc::kAnm, kxUiPartDesc::kNoParent, 0, 1,
     1, 0},
    {kxUiMainModeRewardList::kCmnFile, "cmn_command_black", "dmy_bg", kxUiPartDesc::kAnm,
     kxUiMainModeRewardList::kOpening, 0, 1, 0, 0},
};

void RewardListSound(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

kxPadInput* RewardListPad() {
  kxUiManager* ui = kxUiManager::Get();
  return ui != nullptr ? ui->padInput : nullptr;
}

int32_t RewardListKeyPattern(int32_t button) {
  const kxUiManager* manager = kxFramework::Get().uiManager;
  return manager != nullptr ? manager->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr) : 0;
}

std::string RewardListText(const char* id) {
  const char* text = kxGetText(id);
  return text != nullptr ? text : "";
}

std::string RewardListTextByHash(uint32_t hash) {
  const char* text = kxGetTextByHash(hash);
  return text != nullptr ? text : "";
}

std::string RewardListFormat(const char* id, int32_t value) {
  zokxString out;
  kxTextFormat(out, kxGetText(id), "%d", value);
  return out.c_str();
}

// "【label】name" in Japanese, "[label] name" elsewhere.
std::string RewardListBracketed(const char* labelId, const std::string& name) {
  const zokxSystem* system = zokxSystem::Get();
  const bool japanese = system == nullptr || system->GetLanguage() == 0;
  std::string text = japanese ? "【" : "[";
  text += RewardListText(labelId);
  text += japanese ? "】" : "] ";
  return text + name;
}

int32_t RewardListClamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

kxSaveData* RewardListSave() { return GetSaveData(); }

}  // namespace

kxUiMainModeRewardList::kxUiMainModeRewardList() = default;

kxUiMainModeRewardList::kxUiMainModeRewardList(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                               const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiCmnBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiMainModeRewardList::~kxUiMainModeRewardList() { kxUiMainModeRewardList::ReleaseAll(); }

kxUiAnm* kxUiMainModeRewardList::ElementAnm(int32_t index) const { return static_cast<kxUiAnm*>(GetPart(index)); }

void kxUiMainModeRewardList::Setup(bool cumulative) {
  ResetState();
  cumulative_ = cumulative ? 1 : 0;
  pages_ =
      cumulative ? std::vector<uint8_t>{kPageCleared, kPageAchieved, kPageParts} : std::vector<uint8_t>{kPageMissions};
  if (built_ == 0) {
    CreateParts(kRewardListParts, kElementCount, nullptr, 0, nullptr);
    CreateScreenRows();
    CreateTexts();
    built_ = 1;
  }
  Refresh();
  // The bar stands closed, with nothing shown, until the list opens.
  if (keyHelp_ != nullptr) keyHelp_->RequestPhase(kxUiTransition::kClosed);
  if (!cumulative) {
    for (const int32_t key : {kPageKeyLeft, kPageKeyRight})
      if (kxUiObject* part = GetPart(key)) part->SetVisible(0);
  }
}

void kxUiMainModeRewardList::Open() {
  openFlag_ = 1;
  Refresh();
  state = kCmnOpenStart;
}

void kxUiMainModeRewardList::Refresh() {
  page_ = 0;
  RefreshHeader();
  BuildRows();
  RefreshScreenRows();
}

bool kxUiMainModeRewardList::HasThumbnail() const {
  if (rows_.empty() || cursor_ < 0 || cursor_ >= GetRowCount()) return false;
  const int32_t kind = rows_[static_cast<size_t>(cursor_)].rewardKind;
  return kind == 1 || kind == 3 || kind == 6 || kind == 7;
}

void kxUiMainModeRewardList::BuildRewardText(std::string& text, int32_t kind, const char* item, int32_t gold) {
  const char* name = item != nullptr ? item : "";
  switch (kind) {
    case 0: text = RewardListFormat("unit_num_gold", gold); return;
    case 1: {
      zokxString model;
      GetCharViewerDisplayNameByName(name, model);
      text = RewardListBracketed("gallery_shop_category003", model.c_str());
      return;
    }
    case 2: {
      text = RewardListText("main_mode_t015");
      const kxDictionaryParam* dictionary = GetDictionaryParam();
      const char* title = dictionary != nullptr ? dictionary->GetTitleTextId(name) : nullptr;
      if (title != nullptr) text += "  " + RewardListText(title);
      return;
    }
    case 3:
    case 6: {
      const char* label = kind == 3 ? "main_mode_t035" : "main_mode_t036";
      const kxCustomCardParam* cards = kxCustomCardParam::Get();
      if (kxCustomCardFind(kxCustomCardParam::HashName(name)) == nullptr || cards == nullptr) {
        text = RewardListText(label);
        return;
      }
      std::string piece;
      cards->GetItemNameText(piece, name, true, true, false);
      text = RewardListBracketed(label, piece);
      return;
    }
    case 4: {
      const PlayerTitleParam* titles = PlayerTitleParam::GetInstance();
      const kxPlayerTitle* title = titles != nullptr ? titles->FindByName(name) : nullptr;
      if (title == nullptr) return;
      const char* chara = GetCharaShortNameText(title->info.code.c_str());
      const std::string charaName = chara != nullptr ? chara : "";
      if (text.empty())
        text = RewardListText("main_mode_t017") + "  " + charaName;
      else if (text.find(charaName) == std::string::npos)
        text += " / " + charaName;
      return;
    }
    case 5: {
      const kxSoundTestParam* sound = GetSoundTestParam();
      const kxSoundTestEntry* track = sound != nullptr ? sound->FindMusicByName(name) : nullptr;
      text = RewardListBracketed("gallery_shop_category001",
                                 track != nullptr ? RewardListTextByHash(track->unlock.nameTextHash) : "");
      return;
    }
    case 7: {
      const kxGalleryArtEntry* art = FindGalleryArt(name);
      text = RewardListBracketed("gallery_shop_category000",
                                 art != nullptr ? RewardListTextByHash(art->unlock.nameTextHash) : "");
      return;
    }
    case 8: {
      text = RewardListText("main_mode_t017");
      const kxCustomCardItem* piece = kxCustomCardFind(kxCustomCardParam::HashName(name));
      if (piece == nullptr) return;
      const char* chara = GetCharaNameText(piece->info.code.c_str());
      text += "  ";
      text += chara != nullptr ? chara : "";
      return;
    }
    default: text.clear(); return;
  }
}

void kxUiMainModeRewardList::BuildMissionRows(std::vector<RewardListItem>& acquired,
                                              std::vector<RewardListItem>& notAcquired) {
  const MainModePanelParam* panel = FindMainModePanel(-1, -1);
  const kxDuelSettingParam* table = GetMissionParam();
  if (panel == nullptr || table == nullptr) return;
  const kxSaveMissionRecord* record = kxMainModeFlags::GetPanel(RewardListSave(), panel->board - 1, panel->panelIndex);
  for (int32_t i = 0; i < MainModePanelParam::kMissionSlots; ++i) {
    const MainModeMissionSlot& slot = panel->missions[i];
    if (slot.missionId == -1) continue;
    const DuelSetting* setting = table->Find(slot.missionId);
    if (setting == nullptr) continue;
    const bool achieved = kxMainModeFlags::IsMissionAchieved(record, i);
    const bool pending = kxMainModeFlags::IsMissionPending(record, i);
    const std::string& textId = (pending || achieved) ? setting->texts[0] : setting->texts[1];
    char number[16];
    std::snprintf(number, sizeof(number), "%d. ", i + 1);
    RewardListItem row;
    row.title = std::string(number) + RewardListText(textId.c_str());
    BuildRewardText(row.rewardText, slot.reward.kind, slot.reward.item.c_str(), slot.reward.gold);
    if (slot.reward.kind != 0) row.label = RewardListText("main_mode_t012");
    row.rewardKind = slot.reward.kind;
    row.image = slot.reward.item;
    row.acquired = achieved ? 1 : 0;
    rows_.push_back(row);
    (achieved ? acquired : notAcquired).push_back(row);
    if (achieved && slot.reward.kind != 0 && goldRowFlag == 0) {
      RewardListItem gold;
      gold.title = row.title;
      BuildRewardText(gold.rewardText, 0, "", slot.reward.gold);
      gold.label = RewardListText("main_mode_t013");
      rows_.push_back(gold);
      acquired.push_back(gold);
    }
  }
}

void kxUiMainModeRewardList::BuildCumulativeRows(int32_t type, std::vector<RewardListItem>& acquired,
                                                 std::vector<RewardListItem>& notAcquired) {
  const kxCumulativeRewardParam* table = kxCumulativeRewardParam::Get();
  if (table == nullptr) return;
  const kxSaveData* save = RewardListSave();
  const int32_t category =
      type == kPageCleared ? kxCumulativeRewardParam::kClearedPanels : kxCumulativeRewardParam::kMissions;
  const int32_t progress =
      type == kPageCleared ? kxMainModeFlags::CountCleared(save) : kxMainModeFlags::CountMissions(save, nullptr);
  const char* titleId = type == kPageCleared ? "main_mode_re_t001" : "main_mode_re_t002";
  const CumulativeReward* previous = nullptr;
  bool previousAcquired = false;
  const int32_t count = table->GetCount(category);
  for (int32_t j = 0; j < count; ++j) {
    const CumulativeReward* entry = table->Find(category, j);
    if (entry == nullptr) continue;
    const bool got = progress >= entry->threshold;
    if (previous != nullptr && entry->threshold == previous->threshold && !rows_.empty()) {
      // One row per threshold: the further rewards join the last row's text.
      BuildRewardText(rows_.back().rewardText, entry->reward.kind, entry->reward.item.c_str(), 0);
      std::vector<RewardListItem>& side = previousAcquired ? acquired : notAcquired;
      if (!side.empty()) BuildRewardText(side.back().rewardText, entry->reward.kind, entry->reward.item.c_str(), 0);
      previous = entry;
      continue;
    }
    RewardListItem row;
    row.title = RewardListFormat(titleId, entry->threshold);
    BuildRewardText(row.rewardText, entry->reward.kind, entry->reward.item.c_str(), 0);
    row.rewardKind = entry->reward.kind;
    row.image = entry->reward.item;
    row.acquired = got ? 1 : 0;
    rows_.push_back(row);
    (got ? acquired : notAcquired).push_back(row);
    previous = entry;
    previousAcquired = got;
  }
}

void kxUiMainModeRewardList::BuildPartRows(std::vector<RewardListItem>& acquired,
                                           std::vector<RewardListItem>& notAcquired) {
  const kxCumulativeRewardParam* table = kxCumulativeRewardParam::Get();
  if (table == nullptr) return;
  const kxSaveData* save = RewardListSave();
  const int32_t count = table->GetCount(kxCumulativeRewardParam::kPartComplete);
  for (int32_t j = 0; j < count; ++j) {
    const CumulativeReward* entry = table->Find(kxCumulativeRewardParam::kPartComplete, j);
    if (entry == nullptr) continue;
    const int32_t part = entry->threshold;
    RewardListItem row;
    if (part >= 1 && part <= kxMainModeParam::kParts) {
      char id[32];
      std::snprintf(id, sizeof(id), "main_mode_re_t%03d", part + 2);
      row.title = RewardListText(id);
    }
    BuildRewardText(row.rewardText, entry->reward.kind, entry->reward.item.c_str(), 0);
    row.rewardKind = entry->reward.kind;
    row.image = entry->reward.item;
    row.acquired = kxMainModeFlags::IsPartComplete(save, part, false) ? 1 : 0;
    rows_.push_back(row);
    (row.acquired != 0 ? acquired : notAcquired).push_back(row);
    if (part != kRewardListArtAfterPart) continue;
    RewardListItem art;
    art.title = RewardListText("main_mode_re_t015");
    BuildRewardText(art.rewardText, 7, kRewardListSideArt, 0);
    art.rewardKind = 7;
    art.image = kRewardListSideArt;
    art.acquired = kxMainModeFlags::IsBoardComplete(save, kxMainModeFlags::kSideBoard, true, true) ? 1 : 0;
    rows_.push_back(art);
    (art.acquired != 0 ? acquired : notAcquired).push_back(art);
  }
}

void kxUiMainModeRewardList::BuildRows() {
  rows_.clear();
  std::vector<RewardListItem> acquired, notAcquired;
  switch (GetPageType()) {
    case kPageMissions: BuildMissionRows(acquired, notAcquired); break;
    case kPageCleared:
    case kPageAchieved: BuildCumulativeRows(GetPageType(), acquired, notAcquired); break;
    case kPageParts: BuildPartRows(acquired, notAcquired); break;
    default: break;
  }
  if (sortOrder != 3 && !acquired.empty() && !notAcquired.empty()) {
    std::vector<RewardListItem>& first = sortOrder == 0 ? acquired : notAcquired;
    std::vector<RewardListItem>& second = sortOrder == 0 ? notAcquired : acquired;
    rows_ = first;
    rows_.insert(rows_.end(), second.begin(), second.end());
  }
  cursor_ = 0;
  screenRow_ = 0;
  shownRows_ = std::min(GetRowCount(), kScreenRows);
  top_ = 0;
}

void kxUiMainModeRewardList::RefreshHeader() {
  const int32_t type = GetPageType();
  const char* nameId = type >= 0 && type < 7 ? kRewardListPageNames[type] : nullptr;
  if (pageName_ != nullptr) pageName_->SetText(nameId != nullptr ? kxGetText(nameId) : "");
  if (pageNumber_ != nullptr) {
    if (GetPageCount() > 1) {
      char page[16], count[16];
      std::snprintf(page, sizeof(page), "%d", page_ + 1);
      std::snprintf(count, sizeof(count), "%d", GetPageCount());
      const char* const strings[] = {page, count};
      zokxString text;
      kxTextReplaceStrings(text, kxGetText("cmn_ratio"), strings, 2);
      pageNumber_->SetText(text.c_str());
    } else {
      pageNumber_->SetText("");
    }
  }
  scrollBarEnabled_ = 1;
}

void kxUiMainModeRewardList::RefreshScreenRows() {
  char iconNode[32];
  for (int32_t i = 0; i < kScreenRows; ++i) {
    ScreenRow& s = screen_[i];
    const int32_t r = top_ + i;
    s.shown = i < GetRowCount() && r < GetRowCount() ? 1 : 0;
    const int32_t on = s.shown;
    for (kxUiObject* part : {static_cast<kxUiObject*>(s.bar), static_cast<kxUiObject*>(s.icon)})
      if (part != nullptr) part->SetVisible(on);
    if (s.title != nullptr) s.title->shown = on;
    if (s.reward != nullptr) s.reward->shown = on;
    if (s.label != nullptr) s.label->SetVisible(on);
    if (on == 0) {
      if (s.stamp != nullptr) s.stamp->SetVisible(0);
      continue;
    }
    const RewardListItem& row = rows_[static_cast<size_t>(r)];
    const bool greyed = row.rewardKind != 0 && row.acquired != 0;
    s.colour = greyed ? kGreyed : kWhite;
    if (s.bar != nullptr) s.bar->SetTime(r == cursor_ ? 100 : 0);
    if (s.icon != nullptr) {
      std::snprintf(iconNode, sizeof(iconNode), "main_info_reward_s_%02d",
                    row.rewardKind == 8 ? 5 : row.rewardKind + 1);
      s.icon->ReplaceFile(kMainFile, iconNode);
      s.icon->SetTime(greyed ? 100 : 0);
      s.icon->Hold();
    }
    if (s.stamp != nullptr) s.stamp->SetVisible(row.acquired != 0 ? 1 : 0);
    const bool cursorRow = r == cursor_;
    for (kxUiScrollFontApp* text : {s.title, s.reward}) {
      if (text == nullptr) continue;
      text->SetText(text == s.title ? row.title.c_str() : row.rewardText.c_str());
      if (text->GetText() != nullptr) text->GetText()->SetColorBytes(s.colour);
      text->SetScrollEnable(cursorRow ? 1 : 0);
      if (!cursorRow) text->ResetScroll();
    }
    if (s.label != nullptr) {
      s.label->SetText(row.label.c_str());
      s.label->SetColorBytes(s.colour);
    }
  }
  if (thumbnail_ != nullptr) {
    PushHeap();
    zokxDestroy(thumbnail_);
    PopHeap();
    thumbnail_ = nullptr;
    if (kxUiAnm* dimmer = ElementAnm(kDimmer)) dimmer->SetVisible(0);
  }
  RebuildKeyHelp();
  if (scrollBar_ != nullptr) {
    scrollBar_->SetRange(static_cast<float>(GetRowCount()), static_cast<float>(kScreenRows), 0);
    scrollBar_->SetPosition(static_cast<float>(top_));
  }
  selectorCursor_.value = cursor_;
  selectorCursor_.count = GetRowCount();
  selectorRow_.value = screenRow_;
  selectorRow_.count = shownRows_;
}

void kxUiMainModeRewardList::RebuildKeyHelp() {
  if (keyHelp_ == nullptr) {
    PushHeap();
    keyHelp_ = ZOKX_NEW kxUiKeyHelpApp();
    PopHeap();
    if (keyHelp_ == nullptr) return;
    keyHelp_->Setup();
    keyHelp_->Layout();
  }
  keyHelp_->Clear();
  keyHelp_->SetDepth(kRewardListKeyHelpDepth);
  keyHelp_->AddPreset(kRewardListClosePreset);
  keyHelp_->AddKey(kRewardListSortKey, kxGetText("main_mode_t039"));
  keyHelp_->AddKey(kRewardListTipsKey, kxGetText("tips_show"));
  if (HasThumbnail()) keyHelp_->AddKey(kRewardListThumbKey, kxGetText("main_mode_t044"));
  keyHelp_->dirty = 1;
}

void kxUiMainModeRewardList::CreateScreenRows() {
  kxUiObject* window = GetPart(kWindow);
  char node[32];
  for (int32_t i = 0; i < kScreenRows; ++i) {
    ScreenRow& s = screen_[i];
    std::snprintf(node, sizeof(node), "dmy_list_bar_%02d", i);
    kxUiObject* out = nullptr;
    s.bar = CreateAnmPart(&out, &elements, kMainFile, "rewardlist_bar00", window != nullptr ? node : nullptr, window,
                          "matrix");
    if (s.bar != nullptr) s.bar->Hold();
    s.icon = CreateAnmPart(&out, &elements, kMainFile, "main_info_reward_s_01",
                           s.bar != nullptr ? "dmy_reward_icon" : nullptr, s.bar, "matrix");
    s.stamp = CreateAnmPart(&out, &elements, kTextFile, "main_txt_clear2", s.bar != nullptr ? "dmy_clear" : nullptr,
                            s.bar, "matrix");
    if (s.stamp != nullptr) {
      s.stamp->SetTime(0);
      s.stamp->Hold();
      s.stamp->SetVisible(0);
    }
    PushHeap();
    s.title = ZOKX_NEW kxUiScrollFontApp();
    s.reward = ZOKX_NEW kxUiScrollFontApp();
    s.label = kxUiFontApp::CreateText(-1, kRewardListLayer, -1);
    PopHeap();
    if (s.title != nullptr) {
      s.title->CreateDefault(0, kRewardListLayer);
      s.title->Setup(s.bar, "dmy_mission_l", "dmy_mission_l", "dmy_mission_r", 0, 1);
      s.title->areaWidth = 750.0f;
      s.title->SetGlyphSize(24.0f, 24.0f);
    }
    if (s.reward != nullptr) {
      s.reward->CreateDefault(0, kRewardListLayer);
      s.reward->Setup(s.bar, "dmy_reward_txt", "dmy_reward_txt", "dmy_mission_r", 0, 1);
      s.reward->SetGlyphSize(24.0f, 24.0f);
    }
    if (s.label != nullptr) {
      elements.Add(s.label);
      s.label->SetAnchor(7);
      s.label->SetSize(24.0f, 24.0f);
      s.label->SetShadow(1);
      s.label->SetFit(1, 180.0f);
      if (s.bar != nullptr) s.label->Setup(s.bar, "dmy_mission_r", "pos", 0);
    }
  }
}

void kxUiMainModeRewardList::CreateTexts() {
  kxUiObject* window = GetPart(kWindow);
  PushHeap();
  pageName_ = ZOKX_NEW kxUiScrollFontApp();
  pageNumber_ = kxUiFontApp::CreateText(-1, kRewardListLayer, -1);
  header_ = ZOKX_NEW kxUiScrollFontApp();
  scrollBar_ = ZOKX_NEW kxUiScrollBarApp();
  PopHeap();
  if (pageName_ != nullptr) {
    pageName_->CreateDefault(0, kRewardListLayer);
    pageName_->Setup(window, "dmy_list_type", nullptr, nullptr, 0, 1);
    pageName_->SetGlyphSize(24.0f, 24.0f);
    pageName_->areaWidth = 480.0f;
    pageName_->SetPosition(-240.0f, -6.0f, 0.0f);
  }
  if (pageNumber_ != nullptr) {
    elements.Add(pageNumber_);
    pageNumber_->SetAnchor(4);
    pageNumber_->SetSize(24.0f, 24.0f);
    // Light on the window's dark header, as the page's name beside it.
    pageNumber_->SetColorRGB(1.0f, 1.0f, 1.0f);
    if (window != nullptr) pageNumber_->Setup(window, "dmy_page", "pos", 0);
  }
  if (header_ != nullptr) {
    header_->CreateDefault(0, kRewardListLayer);
    header_->SetText(kxGetText(cumulative_ != 0 ? "main_mode_h007" : "main_mode_h006"));
    header_->transition.Close();
  }
  if (scrollBar_ != nullptr) {
    scrollBar_->SetupDefault();
    scrollBar_->SetLength(scrollBar_->length - 90.0f);
    if (window != nullptr) scrollBar_->Attach(window, "dmy_scrollbar00_top", "dmy_scrollbar00_bottom", 7, 1);
  }
}

void kxUiMainModeRewardList::PlaceCaption() {
  kxUiAnm* caption = ElementAnm(kCaption);
  kxUiFontApp* text = header_ != nullptr ? header_->GetText() : nullptr;
  if (caption == nullptr || text == nullptr) return;
  // Centred on the line's text (a text that fits stands centred in its
  // area, a longer one scrolls through all of it), a margin round it as
  // the other captions have, in front of the line's frame and behind its
  // glyphs.
  const float w = std::min(header_->textWidth, header_->areaWidth), h = text->GetDrawSize().y;
  caption->SetPosition(header_->position.x + header_->areaWidth / 2.0f, header_->position.y + h / 2.0f,
                       header_->position.z - kCaptionDepth);
  const float width = caption->GetWidth(), height = caption->GetHeight();
  caption->SetScale(width > 0.0f ? (w + kCaptionMarginX) / width : 1.0f,
                    height > 0.0f ? (h + kCaptionMarginY) / height : 1.0f, 1.0f);
}

void kxUiMainModeRewardList::CreateRowSelector() {
  if (rowSelector_ != nullptr) return;
  PushHeap();
  rowSelector_ = ZOKX_NEW kxUiListPointer();
  PopHeap();
  if (rowSelector_ == nullptr) return;
  rowSelector_->SetRowSize(1053.0f, 120.0f);
  kxUiAnm* window = ElementAnm(kWindow);
  char node[32];
  for (int32_t i = 0; i < kScreenRows; ++i) {
    std::snprintf(node, sizeof(node), "dmy_list_bar_%02d", i);
    zokxMatrix44 at;
    if (window != nullptr && window->GetNodeWorldMatrix(&at, zokxChunkKey::Make(node)) != 0)
      rowSelector_->SetRowPosition(at.m[0][3], at.m[1][3], i);
  }
  rowSelector_->ComputeBounds();
  rowSelector_->indexRecord = &selectorCursor_;
  rowSelector_->windowRecord = &selectorRow_;
}

void kxUiMainModeRewardList::ShowTutorial() {
  PushHeap();
  tutorial_ = ZOKX_NEW kxUiTutorial("kxUiTutorial::Ctrl", 28, 0xffffffffu, "kxUiTutorial::Draw", 115, 0xffffffffu);
  PopHeap();
  if (tutorial_ != nullptr) {
    tutorial_->Reset();
    tutorial_->LoadTutorial(kTutorialName);
    tutorial_->SetOffset(-30.0f);
    tutorial_->SetDepth(-200.0f);
  }
  if (kxSaveData* save = RewardListSave()) SetTutorialShown(save->tutorial.shown, kTutorialFlag, 1);
}

void kxUiMainModeRewardList::OnOpenStart() {
  if (kxUiAnm* in = ElementAnm(kOpening)) {
    in->SetVisible(1);
    in->SetSpeed(1.0f);
    in->SetTime(0);
    const zokxVector3 offset(0.0f, 0.0f, -90.0f);
    in->SetOffset(&offset);
    in->Play();
  }
  if (kxUiAnm* backdrop = ElementAnm(kBackdrop)) {
    const zokxVector3 z(0.0f, 0.0f, 100.0f);
    backdrop->SetOffset(&z);
  }
  if (kxUiAnm* dimmer = ElementAnm(kDimmer)) {
    const zokxVector3 z(0.0f, 0.0f, -130.0f);
    dimmer->SetOffset(&z);
  }
  SetState(kCmnOpening);
}

void kxUiMainModeRewardList::OnOpening() {
  const kxUiAnm* in = ElementAnm(kOpening);
  if (in != nullptr && in->IsFinished() == 0) return;
  CreateRowSelector();
  RefreshScreenRows();
  if (header_ != nullptr) header_->transition.Open();
  PlaceCaption();
  SetInputEnabled(1);
  SetState(kCmnOpen);
  kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
  int32_t* show = shared != nullptr ? shared->Find(kTutorialShared)->Get<int32_t>() : nullptr;
  kxUiKeyHelpApp* menuBar = nullptr;
  if (const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menuBar = menu->GetKeyHelp();
  if (show != nullptr && *show != 0) {
    *show = 0;
    ShowTutorial();
    if (menuBar != nullptr) menuBar->position.z -= kRewardListTutorialDepthShift;
    if (keyHelp_ != nullptr) keyHelp_->RequestPhase(kRewardListBarClosed);
  } else if (keyHelp_ != nullptr) {
    keyHelp_->kxUiTransition::Open();
  }
}

void kxUiMainModeRewardList::StartClosing() {
  if (kxUiAnm* in = ElementAnm(kOpening)) {
    in->SetVisible(1);
    in->SetSpeed(-1.0f);
    in->SetTime(in->GetEndTime());
    in->Play();
  }
  if (header_ != nullptr) header_->transition.Close();
  if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Close();
  SetState(kCmnClosing);
  RewardListSound(kCancelSound);
}

void kxUiMainModeRewardList::OnClosed() {
  const kxUiAnm* in = ElementAnm(kOpening);
  if (in == nullptr || in->IsFinished() != 0) {
    openFlag_ = 0;
    SetState(kCmnClosed);
  }
}

void kxUiMainModeRewardList::StepCursor(int32_t delta, bool pressed) {
  const int32_t count = GetRowCount();
  if (count < 2) return;
  int32_t next = cursor_ + delta;
  if (next < 0 || next >= count) {
    if (!pressed) return;
    next = next < 0 ? count - 1 : 0;
  }
  if (next == cursor_) return;
  cursor_ = next;
  RewardListSound(kRewardListCursorSound);
  screenRow_ = RewardListClamp(screenRow_ + delta, 0, std::max(shownRows_ - 1, 0));
  ScrollToCursor(delta);
}

void kxUiMainModeRewardList::ScrollToCursor(int32_t direction) {
  const int32_t count = GetRowCount();
  if (count >= kScreenRows) {
    int32_t top = top_;
    if (direction > 0) {
      if (cursor_ == 0)
        top = 0;
      else if (cursor_ - top > kScreenRows - 1)
        ++top;
    } else {
      if (cursor_ == count - 1)
        top = count - kScreenRows;
      else
        top = std::min(cursor_, top);
    }
    top_ = RewardListClamp(top, 0, count);
    screenRow_ = RewardListClamp(cursor_ - top_, 0, kScreenRows - 1);
  }
  RefreshScreenRows();
}

void kxUiMainModeRewardList::PointerInput(uint32_t* pressed) {
  kxScreenInputManager* pointer = kxFramework::Get().screenInput;
  if (pointer == nullptr) return;
  const int32_t count = GetRowCount();
  if (rowSelector_ != nullptr && count > 0 && rowSelector_->Update() != 0) {
    // The top row follows the selector one row at a time; a list that fits
    // the screen never scrolls.
    const int32_t target = selectorCursor_.value;
    int32_t top = top_;
    if (target < top)
      --top;
    else if (target > top + kScreenRows - 1)
      ++top;
    top_ = RewardListClamp(top, 0, std::max(count - kScreenRows, 0));
    RefreshScreenRows();
  }
  const int32_t hit = pointer->IsActive() != 0 ? pointer->HitTestArea(kPointerLayout, "RewardList") : -1;
  if (hit >= 0 && hit < count && top_ + hit < count && top_ + hit != cursor_) {
    cursor_ = top_ + hit;
    screenRow_ = hit;
    RefreshScreenRows();
  }
  const bool down = pointer->IsMouseButtonDown(kxScreenInputManager::kLeftButton) != 0;
  if (pointer->IsInAreaScaled(kPointerLayout, "ButtonL", GetPart(kPageKeyLeft), 1.0f, 1.15f) != 0 && down)
    *pressed |= kPrevPageBit;
  if (pointer->IsInAreaScaled(kPointerLayout, "ButtonR", GetPart(kPageKeyRight), 1.0f, 1.15f) != 0 && down)
    *pressed |= kNextPageBit;
}

void kxUiMainModeRewardList::OnOpen() {
  kxUiKeyHelpApp* menuBar = nullptr;
  if (const kxUiCmnMenu* menu = kxCmnMenuManager::CurrentMenu()) menuBar = menu->GetKeyHelp();
  if (tutorial_ != nullptr) {
    if (!tutorial_->IsClosed()) return;
    PushHeap();
    zokxDestroy(tutorial_);
    PopHeap();
    tutorial_ = nullptr;
    if (menuBar != nullptr) menuBar->position.z += kRewardListTutorialDepthShift;
    if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Open();
    return;
  }
  if (sortWindow_ != nullptr) {
    if (sortWindow_->GetPhase() != kxUiTransition::kClosed) return;
    sortOrder = sortWindow_->order;
    goldRowFlag = sortWindow_->goldRowFlag;
    RefreshHeader();
    BuildRows();
    RefreshScreenRows();
    PushHeap();
    zokxDestroy(sortWindow_);
    PopHeap();
    sortWindow_ = nullptr;
    if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Open();
    return;
  }
  const kxPadInput* pad = RewardListPad();
  const uint32_t clicked = keyHelp_ != nullptr ? keyHelp_->HitTest() : 0;
  uint32_t pressed = clicked | (pad != nullptr ? pad->GetTriggered() : 0);
  const uint32_t repeated = pad != nullptr ? pad->GetRepeat() : 0;
  if (thumbnail_ != nullptr) {
    if ((pressed & kxGetCancelButton()) == 0) return;
    if (kxUiAnm* dimmer = ElementAnm(kDimmer)) dimmer->SetVisible(0);
    PushHeap();
    zokxDestroy(thumbnail_);
    PopHeap();
    thumbnail_ = nullptr;
    RebuildKeyHelp();
    RewardListSound(kCancelSound);
    return;
  }
  PointerInput(&pressed);
  if ((pressed & kxGetCancelButton()) != 0) {
    StartClosing();
  } else if ((repeated & kDownBit) != 0) {
    StepCursor(1, (pressed & kDownBit) != 0);
  } else if ((repeated & kUpBit) != 0) {
    StepCursor(-1, (pressed & kUpBit) != 0);
  } else if ((pressed & (kNextPageBit | kPrevPageBit)) != 0) {
    const int32_t count = GetPageCount();
    if (count < 1) return;
    const int32_t next = (page_ + ((pressed & kNextPageBit) != 0 ? 1 : -1) + count) % count;
    if (next == page_) return;
    page_ = next;
    RewardListSound(kRewardListCursorSound);
    RefreshHeader();
    BuildRows();
    RefreshScreenRows();
  } else if ((pressed & kTipsBit) != 0) {
    ShowTutorial();
    if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Close();
    if (menuBar != nullptr) menuBar->position.z -= kRewardListTutorialDepthShift;
  } else if ((pressed & kSortBit) != 0) {
    PushHeap();
    sortWindow_ = ZOKX_NEW kxUiMainModeRewardSortWindow("kxUiMainModeRewardSortWindow::Ctrl", 28, kRewardListSubMask,
                                                        "kxUiMainModeRewardSortWindow::Draw", 115, kRewardListSubMask);
    PopHeap();
    if (sortWindow_ != nullptr) {
      sortWindow_->CreateSortParts(0);
      sortWindow_->SetState(sortOrder, goldRowFlag);
      sortWindow_->kxUiTransition::Open();
    }
    if (keyHelp_ != nullptr) keyHelp_->kxUiTransition::Close();
    RewardListSound(kDecideSound);
  } else if ((pressed & kThumbnailBit) != 0 && HasThumbnail()) {
    RewardListSound(kDecideSound);
    PushHeap();
    thumbnail_ = ZOKX_NEW kxUiMainModeThumbnail("kxUiMainModeThumbnail::Ctrl", 28, kRewardListSubMask,
                                                "kxUiMainModeThumbnail::Draw", 115, kRewardListSubMask);
    PopHeap();
    if (thumbnail_ != nullptr) {
      const RewardListItem& row = rows_[static_cast<size_t>(cursor_)];
      thumbnail_->SetThumbnail(row.rewardKind, row.image.c_str(), GetPart(kWindow), "");
    }
    if (kxUiAnm* dimmer = ElementAnm(kDimmer)) dimmer->SetVisible(1);
    if (keyHelp_ != nullptr) {
      keyHelp_->Clear();
      keyHelp_->AddPreset(kRewardListClosePreset);
      keyHelp_->SetDepth(kRewardListThumbKeyHelpDepth);
      keyHelp_->dirty = 1;
    }
  }
}

void kxUiMainModeRewardList::Ctrl() {
  kxUiCmnBase::Ctrl();
  if (scrollBar_ != nullptr && scrollBarEnabled_ != 0) scrollBar_->Ctrl();
  if (header_ != nullptr) header_->Ctrl();
  if (pageName_ != nullptr) pageName_->Ctrl();
  for (ScreenRow& s : screen_) {
    if (s.title != nullptr) s.title->Ctrl();
    if (s.reward != nullptr) s.reward->Ctrl();
  }
  if (keyHelp_ != nullptr) keyHelp_->Ctrl();
  // The page keys show the buttons of the current controller.
  const int32_t keys[2][2] = {{kPageKeyLeft, 5}, {kPageKeyRight, 4}};
  for (const auto& key : keys) {
    kxUiClump* part = static_cast<kxUiClump*>(GetPart(key[0]));
    if (part != nullptr && part->GetClump() != nullptr)
      part->GetClump()->SetModelPattern(static_cast<uint32_t>(RewardListKeyPattern(key[1])));
  }
}

void kxUiMainModeRewardList::Draw() {
  // The list draws through a task of its own, in front of the board: it
  // shows from its opening to the end of its closing, not while it waits
  // for the reward key or after it has closed.
  if (GetState() == kCmnIdle || GetState() == kCmnClosed) return;
  kxUiCmnBase::Draw();
  if (scrollBar_ != nullptr) scrollBar_->Draw();
  if (header_ != nullptr) header_->Draw();
  if (pageName_ != nullptr) pageName_->Draw();
  for (ScreenRow& s : screen_) {
    if (s.shown == 0) continue;
    if (s.title != nullptr) s.title->Draw();
    if (s.reward != nullptr) s.reward->Draw();
  }
  if (keyHelp_ != nullptr) keyHelp_->Draw();
}

void kxUiMainModeRewardList::ReleaseAll() {
  kxUiCmnBase::ReleaseAll();
  PushHeap();
  for (ScreenRow& s : screen_) {
    if (s.title != nullptr) zokxDestroy(s.title);
    if (s.reward != nullptr) zokxDestroy(s.reward);
    s = ScreenRow{};
  }
  if (scrollBar_ != nullptr) zokxDestroy(scrollBar_);
  if (keyHelp_ != nullptr) zokxDestroy(keyHelp_);
  if (header_ != nullptr) zokxDestroy(header_);
  if (pageName_ != nullptr) zokxDestroy(pageName_);
  if (rowSelector_ != nullptr) zokxDestroy(rowSelector_);
  if (thumbnail_ != nullptr) zokxDestroy(thumbnail_);
  if (tutorial_ != nullptr) zokxDestroy(tutorial_);
  if (sortWindow_ != nullptr) zokxDestroy(sortWindow_);
  PopHeap();
  scrollBar_ = nullptr;
  keyHelp_ = nullptr;
  header_ = nullptr;
  pageName_ = nullptr;
  pageNumber_ = nullptr;
  rowSelector_ = nullptr;
  thumbnail_ = nullptr;
  tutorial_ = nullptr;
  sortWindow_ = nullptr;
  rows_.clear();
  built_ = 0;
}
