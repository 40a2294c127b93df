#include "battleselect/kxuiplayersettingwindow.h"

#include <algorithm>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxframework.h"
#include "kxkernelmemory.h"
#include "battleselect/kxuiplayercustomizewindow.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "mode/kxplayercolorparam.h"
#include "model/zokxclump.h"
#include "savedata/kxsavedata.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"
#include "ui/kxuimanager.h"

namespace {

constexpr const char* kSettingCostumeTexts[kxUiPlayerSettingWindow::kCostumeTextCount] = {
    "cmn_costume_01", "cmn_costume_02", "cmn_costume_03", "cmn_costume_04", "cmn_costume_05",
    "cmn_costume_06", "cmn_costume_07", "cmn_costume_08", "cmn_costume_09"};
// Where the first and second special costume's texts start in that table.
constexpr int32_t kSettingSpecialTextStart = 6;

constexpr const char* kSettingKeyFile = "data/ui/cmn/PLAT/cmn_key.tgbin";
constexpr const char* kSettingKeyNode = "cmn_key_#000";
constexpr int32_t kSettingLayer = 5;
// Game buttons that switch presets: left and right.
constexpr int32_t kSettingLeftButton = 5;
constexpr int32_t kSettingRightButton = 4;

// The rows offered in this order, each with its mask bit.
constexpr int32_t kSettingRowOrder[] = {0, 1, 2, 3, 4, 5, 7};

kxUiSelectListAppItemSource SettingFixedRow(int32_t kind) {
  kxUiSelectListAppItemSource r{};
  auto add = [&r](const char* text, int32_t value) {
    r.values[r.valueCount].text = text;
    r.values[r.valueCount].id = value;
    ++r.valueCount;
  };
  switch (kind) {
    case 2:
    case 3:
    case 4:
      r.label = kind == 2 ? "cmn_preset_provoke_00" : kind == 3 ? "cmn_preset_provoke_01" : "cmn_preset_btlwin";
      add("cmn_preset_01", 0);
      add("cmn_preset_02", 1);
      add("cmn_preset_03", 2);
      add("cmn_preset_04", 3);
      break;
    case 5:
      r.label = "btl_handicap_00";
      add("btl_handicap_01", 0);
      add("btl_handicap_02", 1);
      add("btl_handicap_03", 2);
      add("btl_handicap_04", 3);
      break;
    case 7:
      r.label = "btl_easybeat_setting";
      add("btl_easybeat_setting_on", 1);
      add("btl_easybeat_setting_off", 0);
      break;
    default: break;
  }
  return r;
}

int32_t SettingInitialItem(int32_t kind) { return kind == 3 ? 1 : kind == 5 ? 3 : 0; }

// The online room rule that switches easy beat off: the room's setting-off
// choice, which the session select keeps in the duel setting's conditions.
bool SettingRoomDisablesEasyBeat(const kxDuelParam& param) { return param.onlineConditions.settingOffChoice == 1; }

const kxDuelParam* SettingDuelParam() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr ? &duel->GetDuelParam() : nullptr;
}

int32_t SettingKeyIconPattern(int32_t button) {
  const kxUiManager* manager = kxFramework::Get().uiManager;
  return manager != nullptr ? manager->GetKeyIconNumber(button, 0, 1, -1, -1, 1, 0, nullptr) : 0;
}

}  // namespace

kxUiPlayerSettingWindow::kxUiPlayerSettingWindow()
    : colourTable_(zokxStdAllocator<ColourList>(GetHeapId())),
      costumeIds_(zokxStdAllocator<int32_t>(GetHeapId())),
      colourIds_(zokxStdAllocator<int32_t>(GetHeapId())),
      rows_(zokxStdAllocator<Row>(GetHeapId())),
      records_{} {}

kxUiPlayerSettingWindow::kxUiPlayerSettingWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                 const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiSelectWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask),
      colourTable_(zokxStdAllocator<ColourList>(GetHeapId())),
      costumeIds_(zokxStdAllocator<int32_t>(GetHeapId())),
      colourIds_(zokxStdAllocator<int32_t>(GetHeapId())),
      rows_(zokxStdAllocator<Row>(GetHeapId())),
      records_{} {}

kxUiPlayerSettingWindow::~kxUiPlayerSettingWindow() {
  PushHeap();
  colourTable_.clear();
  colourTable_.shrink_to_fit();
  costumeIds_.clear();
  costumeIds_.shrink_to_fit();
  colourIds_.clear();
  colourIds_.shrink_to_fit();
  rows_.clear();
  rows_.shrink_to_fit();
  PopHeap();
}

int32_t kxUiPlayerSettingWindow::GameMode() const {
  const kxDuelParam* param = SettingDuelParam();
  return param != nullptr ? param->GetMode() : 0;
}

float kxUiPlayerSettingWindow::GetHandicapRate(int32_t index) {
  static constexpr float kRates[4] = {0.25f, 0.5f, 0.75f, 1.0f};
  return static_cast<uint32_t>(index) < 4u ? kRates[index] : 1.0f;
}

int32_t kxUiPlayerSettingWindow::GetRowDefault(int32_t kind) {
  switch (kind) {
    case kTauntRow2: return 1;
    case kHandicapRow: return 3;
    case kComputerRow: return 2;
    case kEasyBeatRow: {
      const kxDuelParam* param = SettingDuelParam();
      return param != nullptr && param->IsMode6or7() && SettingRoomDisablesEasyBeat(*param) ? 0 : 1;
    }
    default: return 0;
  }
}

void kxUiPlayerSettingWindow::Open(int32_t mode) {
  kxUiSelectWindowApp::CreateDefault();
  systemWindow = 1;
  mode_ = mode;
  SetTitleById("char_sel_t_03");
  if (list != nullptr && list->GetTextElement() != nullptr) list->GetTextElement()->SetShadow(1);
  // Closed until the host opens it; it closes itself on a decision.
  autoClose = 1;
  if (message != nullptr) message->SetColorBytes(0xFFFFFFFFu, 1);
  switch (GameMode()) {
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 14:
    case 16: rowMask_ &= ~0x20u; break;
    case 13: rowMask_ &= ~0x40u; break;
    default: break;
  }
  if (mode == 1) rowMask_ = 0x03u;
}

void kxUiPlayerSettingWindow::SetSide(int32_t side) {
  side_ = side;
  const kxDuelParam* param = SettingDuelParam();
  const kxDuelInput* input = param != nullptr ? param->GetPlayerParam(side) : nullptr;
  const bool computer = input != nullptr && input->IsCpu();
  const bool team = param != nullptr && param->IsTeamMode();
  if (computer && mode_ != 1 && !team)
    rowMask_ |= 0x40u;
  else
    rowMask_ &= ~0x40u;
  const bool roomOff = param != nullptr && param->IsMode6or7() && SettingRoomDisablesEasyBeat(*param);
  if (!computer && mode_ != 1 && !roomOff)
    rowMask_ |= 0x80u;
  else
    rowMask_ &= ~0x80u;
}

void kxUiPlayerSettingWindow::RebuildIdLists(int32_t charaId) {
  PushHeap();
  costumeIds_.clear();
  colourIds_.clear();
  specialBase_ = kNoSpecialCostume;
  costumeIds_.push_back(0);
  colourIds_.push_back(0);
  colourIds_.push_back(1);
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  const kxSaveData* save = GetSaveData();
  if (table != nullptr) {
    const char* code = GetCharaCode(charaId);
    for (const kxCustomCardItem* item : table->GetItemsOfChara(code != nullptr ? code : "", true)) {
      if (save == nullptr || !save->IsCustomItemObtained(item->info.id)) continue;
      if (item->kind != kCustomCardColour && item->kind != kCustomCardCostume) continue;
      const int32_t variant = item->GetNumber();
      if (variant < 0) continue;
      if (item->kind == kCustomCardColour) {
        colourIds_.push_back(variant + 2);
      } else {
        costumeIds_.push_back(variant + 1);
        if (item->info.isKind3 != 0) specialBase_ = std::min(specialBase_, variant);
      }
    }
  }
  std::sort(costumeIds_.begin(), costumeIds_.end());
  std::sort(colourIds_.begin(), colourIds_.end());
  PopHeap();
}

const char* kxUiPlayerSettingWindow::GetCostumeTextAt(int32_t item) const {
  const kxUiSelectListAppItemSource& r = records_[kCostumeRow];
  return item >= 0 && item < r.valueCount ? r.values[item].text : nullptr;
}

void kxUiPlayerSettingWindow::BuildRows() {
  const char* code = GetCharaCode(charaId_);
  kxUiSelectListAppItemSource& costume = records_[kCostumeRow];
  costume = kxUiSelectListAppItemSource{};
  costume.label = "cmn_costume_00";
  for (const int32_t id : costumeIds_) {
    // A row holds 30 items; further costumes are not offered.
    if (costume.valueCount >= kMaxItems) break;
    const kxCustomCardItem* item = id > 0 ? kxCustomCardFindCostume(code, id - 1) : nullptr;
    const bool special = item != nullptr && item->info.isKind3 != 0;
    const int32_t entry = special ? id - specialBase_ + kSettingSpecialTextStart : id;
    // Past the text table an item has no text.
    costume.values[costume.valueCount].text =
        entry >= 0 && entry < kCostumeTextCount ? kSettingCostumeTexts[entry] : nullptr;
    costume.values[costume.valueCount].id = id;
    ++costume.valueCount;
  }
  kxUiSelectListAppItemSource& colour = records_[kColourRow];
  colour = kxUiSelectListAppItemSource{};
  colour.label = "cmn_color_00";
  for (const int32_t id : colourIds_) {
    if (colour.valueCount >= kMaxItems) break;
    colour.values[colour.valueCount].text = nullptr;
    colour.values[colour.valueCount].id = id;
    ++colour.valueCount;
  }
  for (const int32_t kind : {2, 3, 4, 5, 7}) records_[kind] = SettingFixedRow(kind);

  kxUiSelectListAppItemSource shown[kRowKindCount];
  int32_t count = 0;
  PushHeap();
  rows_.clear();
  for (const int32_t kind : kSettingRowOrder) {
    if ((rowMask_ & (1u << kind)) == 0) continue;
    rows_.push_back(Row{kind, SettingInitialItem(kind)});
    shown[count++] = records_[kind];
  }
  PopHeap();
  SetRowKind(3);
  SetItems(shown, count, 1, 1);
  if (list != nullptr)
    for (int32_t i = 0; i < count; ++i) list->SetValueIndex(i, rows_[static_cast<size_t>(i)].initialItem);
  if (message != nullptr) {
    message->SetScale(1.0f, 1.0f, 1.0f);
    message->SetRuby(0);
  }
  if (list != nullptr) {
    list->spacing = 12.0f;
    if (list->GetTextElement() != nullptr) list->GetTextElement()->SetShadow(1);
  }
}

int32_t kxUiPlayerSettingWindow::GetRowKindAt(int32_t i) const {
  return i >= 0 && i < static_cast<int32_t>(rows_.size()) ? rows_[static_cast<size_t>(i)].kind : -1;
}

int32_t kxUiPlayerSettingWindow::RowIndexOfKind(int32_t kind) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].kind == kind) return static_cast<int32_t>(i);
  return -1;
}

int32_t kxUiPlayerSettingWindow::ItemIndexOfValue(int32_t kind, int32_t value) const {
  const int32_t row = RowIndexOfKind(kind);
  if (list == nullptr || row < 0 || kind < 0 || kind >= kRowKindCount) return 0;
  const kxUiSelectListAppItemSource& record = records_[kind];
  for (int32_t i = 0; i < record.valueCount && i < kMaxItems; ++i)
    if (record.values[i].id == value) return i;
  return 0;
}

void kxUiPlayerSettingWindow::SetRowValue(int32_t kind, int32_t value) {
  if (list == nullptr) return;
  const int32_t row = RowIndexOfKind(kind);
  if (row < 0) return;
  list->SetValueIndex(row, ItemIndexOfValue(kind, value));
}

void kxUiPlayerSettingWindow::SetCostume(int32_t value) {
  SetRowValue(kCostumeRow, value);
  if (list == nullptr) return;
  RefreshColourCount();
  RefreshThumbnail();
}

void kxUiPlayerSettingWindow::SetColour(int32_t value) {
  SetRowValue(kColourRow, value);
  if (list == nullptr) return;
  RefreshThumbnail();
}

int32_t kxUiPlayerSettingWindow::GetRowValue(int32_t kind) const {
  if ((rowMask_ & (1u << kind)) == 0 || list == nullptr || rows_.empty()) return GetRowDefault(kind);
  const int32_t row = RowIndexOfKind(kind);
  if (row < 0) return -1;
  if (list->GetValueCount(row) <= 0) return -1;
  return list->GetSelectedValueId(row);
}

int32_t kxUiPlayerSettingWindow::GetCostume() const {
  const int32_t value = GetRowValue(kCostumeRow);
  const uint64_t last = static_cast<uint64_t>(colourTable_.size()) - 1u;
  return static_cast<int32_t>(std::min(static_cast<uint64_t>(static_cast<int64_t>(value)), last));
}

int32_t kxUiPlayerSettingWindow::SelectedCostumeIndex() const {
  const int32_t count = static_cast<int32_t>(colourTable_.size());
  const int32_t row = RowIndexOfKind(kCostumeRow);
  const int32_t value = list != nullptr && row >= 0 && list->GetValueCount(row) > 0 ? list->GetSelectedValueId(row) : 0;
  return value >= 0 && value < count - 1 ? value : count - 1;
}

void kxUiPlayerSettingWindow::RefreshColourCount() {
  const int32_t row = RowIndexOfKind(kColourRow);
  if (list == nullptr || row < 0) return;
  kxUiSelectCursor* cursor = list->GetValueCursor(row);
  if (cursor == nullptr) return;
  // Without costumes in the colour table there are no colours to offer.
  const int32_t costume = SelectedCostumeIndex();
  const uint32_t colours = costume >= 0 ? static_cast<uint32_t>(colourTable_[static_cast<size_t>(costume)].size()) : 0u;
  const uint32_t count = std::min(colours, static_cast<uint32_t>(colourIds_.size()));
  cursor->SetItemCount(static_cast<int32_t>(std::min<uint32_t>(count, kMaxItems)), true);
}

void kxUiPlayerSettingWindow::RefreshThumbnail() {
  const int32_t row = RowIndexOfKind(kColourRow);
  if (list == nullptr || row < 0 || thumbnailAttached_ == 0) return;
  const int32_t costume = SelectedCostumeIndex();
  if (costume < 0 || costume >= static_cast<int32_t>(colourTable_.size())) return;
  const ColourList& colours = colourTable_[static_cast<size_t>(costume)];
  if (list->GetValueCount(row) <= 0) return;
  const int32_t value = list->GetSelectedValueId(row);
  if (value < 0 || value >= static_cast<int32_t>(colours.size())) return;
  const zokxColor& c = colours[static_cast<size_t>(value)];
  const float rgba[4] = {c.r, c.g, c.b, c.a};
  SetSwatchColor(row, rgba);
}

void kxUiPlayerSettingWindow::AttachThumbnail() {
  const int32_t row = RowIndexOfKind(kColourRow);
  if (row < 0) return;
  SetSwatchVisible(row, 1);
  SetSwatchScale(row, zokxVector2(0.3f, 0.3f));
  thumbnailAttached_ = 1;
}

int32_t kxUiPlayerSettingWindow::IsThumbnailShown() const {
  const int32_t row = RowIndexOfKind(kColourRow);
  return row >= 0 && row < static_cast<int32_t>(swatchVisible.size()) ? swatchVisible[static_cast<size_t>(row)] : 0;
}

zokxVector4 kxUiPlayerSettingWindow::GetThumbnailColour() const {
  const int32_t row = RowIndexOfKind(kColourRow);
  return row >= 0 && row < static_cast<int32_t>(swatchColour.size()) ? swatchColour[static_cast<size_t>(row)]
                                                                     : zokxVector4(1, 1, 1, 1);
}

void kxUiPlayerSettingWindow::SetCharacter(int32_t charaId) {
  charaId_ = charaId;
  if (const kxPlayerColorParam* colours = kxPlayerColorParam::Get()) {
    PushHeap();
    colours->GetColors(&colourTable_, charaId);
    PopHeap();
  }
  RebuildIdLists(charaId);
  BuildRows();
  AttachThumbnail();
  RefreshColourCount();
  RefreshThumbnail();
}

void kxUiPlayerSettingWindow::OnCtrl() {
  const int32_t costumeRow = RowIndexOfKind(kCostumeRow);
  const int32_t colourRow = RowIndexOfKind(kColourRow);
  const int32_t costumeBefore = list != nullptr ? list->GetValueIndex(costumeRow) : 0;
  const int32_t colourBefore = list != nullptr ? list->GetValueIndex(colourRow) : 0;
  kxUiSelectWindowApp::OnCtrl();
  if (list != nullptr) {
    const bool costumeChanged = list->GetValueIndex(costumeRow) != costumeBefore;
    const bool colourChanged = list->GetValueIndex(colourRow) != colourBefore;
    if (costumeChanged) RefreshColourCount();
    if (costumeChanged || colourChanged) RefreshThumbnail();
  }
  if (leftKey_ != nullptr && leftKey_->GetClump() != nullptr)
    leftKey_->GetClump()->SetModelPattern(static_cast<uint32_t>(SettingKeyIconPattern(kSettingLeftButton)));
  if (rightKey_ != nullptr && rightKey_->GetClump() != nullptr)
    rightKey_->GetClump()->SetModelPattern(static_cast<uint32_t>(SettingKeyIconPattern(kSettingRightButton)));
}

void kxUiPlayerSettingWindow::OnOpenedEntered() {
  kxUiSelectWindowApp::OnOpenedEntered();
  if (leftKey_ != nullptr) leftKey_->SetVisible(1);
  if (rightKey_ != nullptr) rightKey_->SetVisible(1);
}

void kxUiPlayerSettingWindow::OnClosingEntered() {
  kxUiSelectWindowApp::OnClosingEntered();
  if (leftKey_ != nullptr) leftKey_->SetVisible(0);
  if (rightKey_ != nullptr) rightKey_->SetVisible(0);
}

void kxUiPlayerSettingWindow::AddPresetSwitchIcons() {
  kxUiObject* holder = titlePlate != nullptr ? static_cast<kxUiObject*>(titlePlate) : frame;
  kxUiAnm* lr = elements.CreateAnmAttached(kFile, "dmy_cmn_preset_lr", "cmn_menu_window01_center", holder, "pos_only");
  if (lr == nullptr) return;
  const zokxVector3 back(0.0f, 0.0f, -1.0f);
  lr->SetOffset(&back);
  kxUiClump** keys[2] = {&leftKey_, &rightKey_};
  const char* nodes[2] = {"dmy_l", "dmy_r"};
  const float shifts[2] = {5.0f, -5.0f};
  for (int32_t i = 0; i < 2; ++i) {
    kxUiClump* key =
        elements.CreateClumpAttached(kSettingKeyFile, kSettingKeyNode, nodes[i], lr, "matrix", 0, kSettingLayer);
    if (key == nullptr) continue;
    key->SetVisible(1);
    key->SetPostScale(zokxVector3(0.8f, 0.8f, 0.0f));
    const zokxVector3 shift(shifts[i], 0.0f, 0.0f);
    key->SetOffset(&shift);
    *keys[i] = key;
  }
}

// ---- with the preview panel

kxUiPlayerSettingWindowWithCustomizeWindow::~kxUiPlayerSettingWindowWithCustomizeWindow() { DeletePreview(); }

void kxUiPlayerSettingWindowWithCustomizeWindow::DeletePreview() {
  if (preview_ == nullptr) return;
  PushHeap();
  kxDelete(preview_);
  PopHeap();
  preview_ = nullptr;
}

void kxUiPlayerSettingWindowWithCustomizeWindow::ReleaseParts() {
  DeletePreview();
  kxUiPlayerSettingWindow::ReleaseParts();
}

void kxUiPlayerSettingWindowWithCustomizeWindow::Open(int32_t mode) {
  kxUiPlayerSettingWindow::Open(mode);
  if (preview_ != nullptr) return;
  PushHeap();
  preview_ = kxNew<kxUiPlayerCustomizeWindow>("kxUiPlayerCustomizeWindow::Ctrl", 28, 0u,
                                              "kxUiPlayerCustomizeWindow::Draw", 115, 0u);
  PopHeap();
  if (preview_ == nullptr) return;
  preview_->Build();
  preview_->Show(0);
}

void kxUiPlayerSettingWindowWithCustomizeWindow::SetCharacter(int32_t charaId) {
  kxUiPlayerSettingWindow::SetCharacter(charaId);
  if (list != nullptr && list->cursor >= 0 && list->cursor < static_cast<int32_t>(rows_.size()))
    PreviewRow(rows_[static_cast<size_t>(list->cursor)].kind);
}

void kxUiPlayerSettingWindowWithCustomizeWindow::OnCtrl() {
  const int32_t rowBefore = list != nullptr ? list->cursor : -1;
  const int32_t valueBefore = list != nullptr ? list->GetValueIndex(rowBefore) : -1;
  kxUiPlayerSettingWindow::OnCtrl();
  if (list == nullptr) return;
  const int32_t row = list->cursor;
  if ((row != rowBefore || list->GetValueIndex(row) != valueBefore) && row >= 0 &&
      row < static_cast<int32_t>(rows_.size()))
    PreviewRow(rows_[static_cast<size_t>(row)].kind);
}

void kxUiPlayerSettingWindowWithCustomizeWindow::OnOpenedEntered() {
  kxUiPlayerSettingWindow::OnOpenedEntered();
  if (preview_ != nullptr) preview_->Show(1);
}

void kxUiPlayerSettingWindowWithCustomizeWindow::OnClosedEntered() {
  kxUiPlayerSettingWindow::OnClosedEntered();
  if (preview_ != nullptr) preview_->Show(0);
}

void kxUiPlayerSettingWindowWithCustomizeWindow::OnMoved(float x, float y, float z) {
  kxUiPlayerSettingWindow::OnMoved(x, y, z);
  PlacePreview();
}

void kxUiPlayerSettingWindowWithCustomizeWindow::PlacePreview() {
  if (preview_ == nullptr) return;
  const float rowHeight = list != nullptr ? list->GetRowPitch() : 0.0f;
  const float rows = static_cast<float>(rows_.size());
  // The panel belongs to the window: it stands in front of the window's
  // dimming backdrop (one unit behind the window), which would otherwise
  // shade the panel and its texts to a ghost under the window.
  preview_->SetPosition(zokxVector3(position.x, position.y + rows * rowHeight * 0.5f + 120.0f, position.z - 5.0f));
}

void kxUiPlayerSettingWindowWithCustomizeWindow::ShowPreview(int32_t flag) {
  if (preview_ != nullptr) preview_->Show(flag);
}

void kxUiPlayerSettingWindowWithCustomizeWindow::HidePreviewThumbnail() {
  if (preview_ != nullptr) preview_->HidePicture();
}

void kxUiPlayerSettingWindowWithCustomizeWindow::SetPreviewTargetAlpha(float alpha) {
  if (preview_ != nullptr) preview_->SetTargetAlpha(alpha);
}

void kxUiPlayerSettingWindowWithCustomizeWindow::PreviewRow(int32_t kind) {
  if (preview_ == nullptr) return;
  preview_->Show(kind == kHandicapRow || kind == kEasyBeatRow ? 0 : 1);
  const char* code = GetCharaCode(charaId_);
  switch (kind) {
    case kCostumeRow: preview_->ShowCostume(code, GetCostume(), GetColour(), specialBase_); break;
    case kColourRow: preview_->ShowColour(code, GetCostume(), GetColour(), specialBase_); break;
    case kTauntRow1: preview_->ShowTaunt(code, GetProvokePreset1()); break;
    case kTauntRow2: preview_->ShowTaunt(code, GetProvokePreset2()); break;
    case kVictoryRow: preview_->ShowVictory(code, GetWinPreset()); break;
    default: preview_->ShowNothing(); break;
  }
}

kxUiPlayerSettingWindowNoFrame::~kxUiPlayerSettingWindowNoFrame() {
  PushHeap();
  spare_.clear();
  spare_.shrink_to_fit();
  PopHeap();
}
