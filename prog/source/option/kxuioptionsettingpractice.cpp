#include "option/kxuioptionsettingpractice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "cmn/kxgame.h"
#include "kxframework.h"
#include "kxpadinput.h"
#include "kxscreeninputmanager.h"
#include "kxsharedobjectregistry.h"
#include "mode/pause/kxscenepause.h"
#include "model/zokxclump.h"
#include "network/kxbuttonsetting.h"
#include "savedata/kxsavedata.h"
#include "sound/kxsndsys.h"
#include "system/stage/kxstageobjectmanager.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/cmn/kxuiselectwindowapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"
#include "ui/kxuitransition.h"

namespace {

struct PracticeRow {
  int32_t offset;  // -1: a command row
  int32_t max;
};

const PracticeRow kPracticeRows0[] = {{0, 4},  {32, 4}, {4, 1},  {8, 1},  {12, 2},
                                      {16, 1}, {28, 1}, {40, 1}, {24, 1}, {36, 1}};
const PracticeRow kPracticeRows1[] = {{100, 10}, {104, 10}, {108, 10}, {112, 10}, {116, 2}, {20, 3}};
const PracticeRow kPracticeRows2[] = {{-1, 0}, {72, 1}, {80, 4}};
const PracticeRow kPracticeRows3[] = {{84, 4}, {88, 5}, {92, 1}, {96, 1}};

// A row of named choices with the values 0, 1, ... in order.
kxOptionItem PracticeItem(const char* title, const char* help, std::initializer_list<const char*> choices) {
  kxOptionItem item{};
  item.label = title;
  item.description = help;
  int32_t n = 0;
  for (const char* text : choices) {
    if (n >= kxOptionItem::kMaxValues) break;
    item.values[n] = {text, n};
    ++n;
  }
  item.valueCount = n;
  return item;
}

struct PracticeTables {
  kxOptionItem page0[10];
  kxOptionItem page1[6];
  kxOptionItem page2[3];
  kxOptionItem page3[4];
  PracticeTables()
      : page0{PracticeItem("practice_t001", "practice_h001",
                           {"practice_t010", "practice_t011", "practice_t012", "practice_t013", "practice_t014"}),
              PracticeItem("option_t008", "practice_h010",
                           {"arcade_difficult_005", "arcade_difficult_004", "arcade_difficult_001",
                            "arcade_difficult_002", "arcade_difficult_003"}),
              PracticeItem("practice_t002", "practice_h002", {"cmn_off", "cmn_on"}),
              PracticeItem("practice_t003", "practice_h003", {"cmn_off", "cmn_on"}),
              PracticeItem("practice_t004", "practice_h004", {"cmn_off", "practice_t019", "practice_t020"}),
              PracticeItem("practice_t005", "practice_h005", {"cmn_off", "cmn_on"}),
              PracticeItem("practice_t025", "practice_h009", {"practice_t015", "practice_t018"}),
              PracticeItem("practice_t026", "practice_h011", {"cmn_off", "cmn_on"}),
              PracticeItem("practice_t007", "practice_h007", {"cmn_off", "cmn_on"}),
              PracticeItem("practice_t009", "practice_h008", {"cmn_off", "cmn_on"})},
        page1{PracticeItem("practice_t050", "practice_h019", {}),
              PracticeItem("practice_t051", "practice_h020", {}),
              PracticeItem("practice_t052", "practice_h021", {}),
              PracticeItem("practice_t053", "practice_h022", {}),
              PracticeItem("practice_t066", "practice_h023", {"practice_t015", "practice_t016", "practice_t018"}),
              PracticeItem("practice_t006", "practice_h006",
                           {"practice_t015", "practice_t016", "practice_t017", "practice_t018"})},
        page2{PracticeItem("practice_t029", "practice_h012", {}),
              PracticeItem("practice_t030", "practice_h013", {"practice_t036", "practice_t037"}),
              PracticeItem("practice_t031", "practice_h014",
                           {"practice_t015", "practice_t038", "practice_t039", "practice_t040", "practice_t041"})},
        page3{PracticeItem("practice_t032", "practice_h015",
                           {"practice_t042", "practice_t043", "practice_t044", "practice_t045", "practice_t046"}),
              PracticeItem("practice_t033", "practice_h016",
                           {"practice_t042", "practice_t043", "practice_t044", "practice_t045", "practice_t046",
                            "practice_t047"}),
              PracticeItem("practice_t034", "practice_h017", {"practice_t048", "practice_t049"}),
              PracticeItem("practice_t035", "practice_h018", {"cmn_on", "cmn_off"})} {
    // The four gauge rows: "practice_t054" .. "practice_t064" for 0-10.
    static const char* const kSteps[11] = {"practice_t054", "practice_t055", "practice_t056", "practice_t057",
                                           "practice_t058", "practice_t059", "practice_t060", "practice_t061",
                                           "practice_t062", "practice_t063", "practice_t064"};
    for (int32_t row = 0; row < 4; ++row) {
      page1[row].valueCount = 11;
      for (int32_t v = 0; v < 11; ++v) page1[row].values[v] = {kSteps[v], v};
    }
  }
};

const PracticeTables& PracticeTable() {
  static const PracticeTables tables;
  return tables;
}

const PracticeRow* PracticeRowsOf(int32_t subPage, int32_t* count) {
  switch (subPage) {
    case 0: *count = 10; return kPracticeRows0;
    case 1: *count = 6; return kPracticeRows1;
    case 2: *count = 3; return kPracticeRows2;
    default: *count = 4; return kPracticeRows3;
  }
}

constexpr const char* kCmnFile = "data/ui/cmn/cmn.tgbin";
constexpr int32_t kMarkLayer = 1;
constexpr float kArrowScale = 1.5f;
constexpr float kGlyphHitHalfWidth = 35.0f, kGlyphHitHalfHeight = 20.0f, kGlyphHoverScale = 1.15f;
// The key-icon buttons of the L1 and R1 glyphs.
constexpr int32_t kPageButtons[2] = {5, 4};

kxDuelManager* PracticeDuel() { return kxGame::Get().owned.duelManager; }

kxPlayer* PracticeFighter(int32_t side) {
  kxDuelManager* duel = PracticeDuel();
  return duel != nullptr ? duel->GetSideSlot(side).GetPlayer() : nullptr;
}

void PracticePlay(int32_t id) {
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(id, -1);
}

}  // namespace

kxUiOptionSettingPractice::kxUiOptionSettingPractice()
    : kxUiOptionSetting("kxUiOptionSettingPractice::Ctrl", 28, 0, "kxUiOptionSettingPractice::Draw", 115, 0) {
  block_.Reset();
}

kxUiOptionSettingPractice::~kxUiOptionSettingPractice() = default;

const kxOptionItem* kxUiOptionSettingPractice::GetItems(int32_t subPage, int32_t* count) {
  const PracticeTables& t = PracticeTable();
  switch (subPage) {
    case 0: *count = 10; return t.page0;
    case 1: *count = 6; return t.page1;
    case 2: *count = 3; return t.page2;
    default: *count = 4; return t.page3;
  }
}

const char* kxUiOptionSettingPractice::GetTitle(int32_t subPage) {
  static const char* const kTitles[kSubPages] = {"practice_t000", "practice_t065", "practice_t027", "practice_t028"};
  return kTitles[subPage & 3];
}

int32_t kxUiOptionSettingPractice::GetRowOffset(int32_t subPage, int32_t row) {
  int32_t count = 0;
  const PracticeRow* rows = PracticeRowsOf(subPage, &count);
  return row >= 0 && row < count ? rows[row].offset : -1;
}

int32_t kxUiOptionSettingPractice::GetRowMax(int32_t subPage, int32_t row) {
  int32_t count = 0;
  const PracticeRow* rows = PracticeRowsOf(subPage, &count);
  return row >= 0 && row < count ? rows[row].max : 0;
}

int32_t kxUiOptionSettingPractice::ReadWord(const kxSavePracticeBlock& block, int32_t offset) {
  if (offset < 0 || offset + 4 > static_cast<int32_t>(sizeof block)) return 0;
  int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&block) + offset, sizeof value);
  return std::max(value, 0);
}

void kxUiOptionSettingPractice::WriteWord(kxSavePracticeBlock* block, int32_t offset, int32_t value) {
  if (block == nullptr || offset < 0 || offset + 4 > static_cast<int32_t>(sizeof *block)) return;
  std::memcpy(reinterpret_cast<uint8_t*>(block) + offset, &value, sizeof value);
}

zokxVector3 kxUiOptionSettingPractice::ClampToStage(const zokxVector3& position, const zokxVector3& centre) {
  const float dx = position.x - centre.x, dy = position.y - centre.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= kStageReach) return position;
  return zokxVector3(centre.x + dx / length * kStageKeep, centre.y + dy / length * kStageKeep, position.z + centre.z);
}

void kxUiOptionSettingPractice::ResetState() {
  kxUiOptionSetting::ResetState();
  const kxDuelManager* duel = PracticeDuel();
  const int32_t recording = duel != nullptr ? duel->GetDuelParam().GetPracticeRecordStatus() : 0;
  subPage_ = recording != 0 && recording != -1 ? 3 : 0;
  recordRequest_ = 0;
  playbackRequest_ = 0;
  if (const kxSaveData* save = GetSaveData()) block_ = save->options.practice;
  BuildWindow();
  CreateSideMarks();
  LoadValues(false);
}

void kxUiOptionSettingPractice::CreateSideMarks() {
  if (arrows_[0] != nullptr || glyphs_[0] != nullptr) return;
  const zokxVector3 offset(0.0f, 0.0f, 0.01f);
  for (int32_t side = 0; side < 2; ++side) {
    // The arrow's picture points right: the left one is mirrored.
    const float scale = side == 0 ? -kArrowScale : kArrowScale;
    if (kxUiAnm* arrow = elements.CreateAnm(kCmnFile, "cmn_arrow00", kMarkLayer)) {
      arrow->SetScale(scale, scale, 1.0f);
      arrow->SetOffset(&offset);
      arrow->SetTime(0);
      arrow->Hold();
      arrow->SetVisible(1);
      arrows_[side] = arrow;
    }
    if (kxUiClump* glyph = elements.CreateClump(kxUiKeyHelpIcon::kFile, kxUiKeyHelpIcon::kNode, kMarkLayer)) {
      glyph->SetOffset(&offset);
      glyph->SetScale(0.8f, 0.8f, 1.0f);
      glyph->SetVisible(1);
      glyphs_[side] = glyph;
    }
  }
}

void kxUiOptionSettingPractice::PlaceSideMarks() {
  const bool shown = itemWindow_ != nullptr && itemWindow_->GetPhase() == kxUiTransition::kOpened;
  const zokxVector3 anchor = itemWindow_ != nullptr ? itemWindow_->GetPosition() : zokxVector3(0, 0, 0);
  const float reach = itemWindow_ != nullptr ? itemWindow_->GetRequestedSize().x * kGlyphReach : 0.0f;
  const kxUiManager* ui = kxUiManager::Get();
  for (int32_t side = 0; side < 2; ++side) {
    const float dir = side == 0 ? -1.0f : 1.0f;
    if (kxUiClump* glyph = glyphs_[side]) {
      glyph->SetVisible(shown ? 1 : 0);
      glyph->SetPosition(anchor.x + dir * reach, anchor.y, anchor.z - 0.1f);
      const int32_t pattern = ui != nullptr ? ui->GetKeyIconNumber(kPageButtons[side], 0, 1, 0, -1, 1, 0, nullptr) : 0;
      if (zokxClump* clump = glyph->GetClump(); clump != nullptr && pattern != 0)
        clump->SetModelPattern(static_cast<uint32_t>(pattern));
    }
    if (kxUiAnm* arrow = arrows_[side]) {
      arrow->SetVisible(shown ? 1 : 0);
      arrow->SetPosition(anchor.x + dir * (reach + kArrowGap), anchor.y, anchor.z - 0.1f);
    }
  }
}

void kxUiOptionSettingPractice::BuildWindow() {
  int32_t count = 0;
  const kxOptionItem* items = GetItems(subPage_, &count);
  PushHeap();
  itemIds_.clear();
  for (int32_t row = 0; row < count; ++row) itemIds_.push_back(row);
  PopHeap();
  SetUpItemWindow(GetTitle(subPage_), 0, items, count, 1);
  if (itemWindow_ != nullptr && itemWindow_->list != nullptr) {
    itemWindow_->SetListWidths(kListWidth, kLabelWidth);
    itemWindow_->list->SetVisibleRows(kVisibleRows, true);
    // The record-positions row is a command without values.
    if (subPage_ == 2) itemWindow_->list->SetValueDirection(0, 0);
  }
}

void kxUiOptionSettingPractice::LoadValues(bool toDefault) {
  if (toDefault) block_.Reset();
  int32_t count = 0;
  GetItems(subPage_, &count);
  for (int32_t row = 0; row < count; ++row) {
    const int32_t offset = GetRowOffset(subPage_, row);
    if (offset < 0) continue;
    SetRowCursorByValue(row, std::clamp(ReadWord(block_, offset), 0, GetRowMax(subPage_, row)));
  }
  kxUiSelectListApp* list = GetItemList();
  if (list != nullptr && subPage_ == 2) list->SetValueDimmed(2, 4, ReadWord(block_, 44) != 0 ? 0 : 1);
  if (list != nullptr && subPage_ == 3) {
    const kxPlayer* dummy = PracticeFighter(1);
    int32_t empty = 0;
    for (int32_t slot = 0; slot < kRecordSlots; ++slot) {
      const bool none = dummy == nullptr || dummy->GetInput().GetSlotFrameCount(slot) <= 0;
      list->SetValueDimmed(1, slot, none ? 1 : 0);
      if (none) ++empty;
    }
    list->SetValueDimmed(1, kRecordSlots, empty == kRecordSlots ? 1 : 0);
  }
  if (toDefault) PracticePlay(kDefaultSound);
}

void kxUiOptionSettingPractice::ReadValues() {
  int32_t count = 0;
  GetItems(subPage_, &count);
  for (int32_t row = 0; row < count; ++row) {
    const int32_t offset = GetRowOffset(subPage_, row);
    if (offset < 0) continue;
    WriteWord(&block_, offset, std::clamp(GetRowValue(row), 0, GetRowMax(subPage_, row)));
  }
  // The dummy's CPU level changes in the running battle at once.
  if (subPage_ == 0)
    if (kxDuelManager* duel = PracticeDuel())
      if (kxDuelInput* dummy = duel->GetDuelParam().GetPlayerParam(1)) dummy->SetCpuLevel(GetRowValue(1));
}

void kxUiOptionSettingPractice::RecordPositions() {
  zokxVector3 centre(0, 0, 0);
  const kxStageObjectManager* stage = kxStageObjectManager::Get();
  if (stage != nullptr) stage->GetCenter(&centre);
  float* targets[2] = {block_.vector48, block_.vector60};
  int32_t standing = 0;
  for (int32_t side = 0; side < 2; ++side) {
    const kxPlayer* fighter = PracticeFighter(side);
    if (fighter == nullptr) continue;
    zokxVector3 p = fighter->GetPositionRef();
    if (stage != nullptr) p = ClampToStage(p, centre);
    targets[side][0] = p.x;
    targets[side][1] = p.y;
    targets[side][2] = p.z;
    // Side 0 stood on the ground when the positions were taken.
    if (side == 0 && fighter->GetPositionRef().z == 0.0f) standing = 1;
  }
  block_.word44 = 1;
  block_.word76 = static_cast<uint32_t>(standing);
  if (kxSaveData* save = GetSaveData()) {
    kxSavePracticeBlock& stored = save->options.practice;
    std::memcpy(stored.vector48, block_.vector48, sizeof stored.vector48);
    std::memcpy(stored.vector60, block_.vector60, sizeof stored.vector60);
    stored.word44 = block_.word44;
    stored.word76 = block_.word76;
  }
  SetRowCursorByValue(2, 4);
  if (kxUiSelectListApp* list = GetItemList()) list->SetValueDimmed(2, 4, 0);
  keepOpen_ = 1;
}

void kxUiOptionSettingPractice::UpdateRowAvailability() {
  kxUiSelectListApp* list = GetItemList();
  if (list == nullptr) return;
  if (subPage_ == 0) {
    const int32_t on = GetRowValue(0) == 3 ? 0 : 1;
    for (int32_t row : {4, 5, 8}) list->SetRowEnabled(row, on);
  } else if (subPage_ == 2) {
    list->SetRowEnabled(1, GetRowValue(2) == 4 ? 0 : 1);
  }
}

void kxUiOptionSettingPractice::Ctrl() {
  const kxUiManager* ui = kxUiManager::Get();
  const uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0u;
  if (fromPracticeStart_ != 0 && interactive_ != 0 && optionState_ == kBrowse &&
      (pressed & (kxGetDecideButton() | kxGetCancelButton())) != 0) {
    // Leaving the page ends the pause under it: its frame fades out.
    kxSharedObjectRegistry* shared = kxFramework::Get().sharedObjects;
    if (kxScenePause* pause =
            shared != nullptr ? shared->Find(kxScenePause::kRegistryName)->Get<kxScenePause>() : nullptr)
      pause->SetMenuFrameDirection(0);
  }
  if (interactive_ != 0 && optionState_ == kBrowse) {
    const int32_t decision = GetDecision();
    if (decision != kNoDecision) {
      if (subPage_ == 2 && decision == 0) RecordPositions();
      if (subPage_ == 3 && decision == 0) recordRequest_ = 1;
      if (subPage_ == 3 && decision == 1) playbackRequest_ = 1;
      if (decision != kBack) {
        ReadValues();
        accepted_ = 1;
      }
    }
  }
  if (keepOpen_ != 0 && itemWindow_ != nullptr && itemWindow_->GetPhase() == kxUiTransition::kClosed) {
    // The record-positions blink: the window opens again.
    if (kxUiSelectListApp* list = GetItemList()) list->decided = kNoDecision;
    itemWindow_->Open();
    keepOpen_ = 0;
    interactive_ = 1;
  }
  UpdateRowAvailability();
  kxUiOptionSetting::Ctrl();
  PlaceSideMarks();
  if (interactive_ != 0 && itemWindow_ != nullptr && itemWindow_->GetPhase() == kxUiTransition::kOpened) {
    SwitchSubPage();
    CheckDefaultKey();
  }
}

void kxUiOptionSettingPractice::SwitchSubPage() {
  const kxUiManager* ui = kxUiManager::Get();
  uint32_t pressed = ui != nullptr && ui->padInput != nullptr ? ui->padInput->GetTriggered() : 0u;
  if (itemWindow_ != nullptr && itemWindow_->keyHelp != nullptr) pressed |= itemWindow_->keyHelp->HitTest();
  // A click on a glyph turns the page as its button does; the glyph under
  // the pointer stands out.
  if (kxScreenInputManager* pointer = kxFramework::Get().screenInput; pointer != nullptr && pointer->IsActive() != 0) {
    const bool clicked = pointer->IsButtonTriggered(kxScreenInputManager::kLeftButton) != 0;
    for (int32_t side = 0; side < 2; ++side) {
      kxUiClump* glyph = glyphs_[side];
      if (glyph == nullptr) continue;
      const zokxVector3 at = glyph->GetMatrix().GetTranslation();
      const bool inside = pointer->IsInRect(static_cast<int32_t>(at.x - kGlyphHitHalfWidth),
                                            static_cast<int32_t>(at.y - kGlyphHitHalfHeight),
                                            static_cast<int32_t>(at.x + kGlyphHitHalfWidth),
                                            static_cast<int32_t>(at.y + kGlyphHitHalfHeight)) != 0;
      const float scale = inside ? kGlyphHoverScale : 1.0f;
      glyph->SetPostScale(zokxVector3(scale, scale, 1.0f));
      if (inside && clicked) pressed |= side == 0 ? kButtonL1 : kButtonR1;
    }
  }
  int32_t next = subPage_;
  if ((pressed & kButtonR1) != 0) {
    next = (subPage_ + 1) % kSubPages;
  } else if ((pressed & kButtonL1) != 0) {
    next = (subPage_ + 3) % kSubPages;
  }
  if (next == subPage_) return;
  ReadValues();
  subPage_ = next;
  BuildWindow();
  LoadValues(false);
  PracticePlay(kMoveSound);
}

void kxUiOptionSettingPractice::StoreValues() {
  if (kxSaveData* save = GetSaveData()) save->options.practice = block_;
  kxDuelManager* duel = PracticeDuel();
  if (duel == nullptr) return;
  kxDuelParam& param = duel->GetDuelParam();
  param.ReloadRule();
  if (recordRequest_ != 0) {
    param.SetPracticeRecordStatus(1);
  } else if (playbackRequest_ != 0) {
    param.SetPracticeRecordStatus(3);
  }
}
