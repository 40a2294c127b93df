#include "mode/mainmode/kxuimainmoderewardsortwindow.h"

#include <cstdio>

#include "database/kxplayerparam.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "system/ui/cmn/kxuikeyhelpapp.h"
#include "system/ui/cmn/kxuiselectlistapp.h"
#include "system/ui/draw/kxuifontapp.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuisprite.h"

namespace {

constexpr const char* kSortCmnFile = "data/ui/cmn/cmn.tgbin";
constexpr int32_t kSortLayer = 5;

struct SortChoice {
  const char* textId;
  int32_t value;
};
constexpr SortChoice kSortChoices[] = {
    {"main_mode_t040", kxUiMainModeRewardSortWindow::kAcquiredFirst},
    {"main_mode_t041", kxUiMainModeRewardSortWindow::kNotAcquiredFirst},
    {"main_mode_t042", kxUiMainModeRewardSortWindow::kGoldRows},
    {"main_mode_t043", kxUiMainModeRewardSortWindow::kListOrder},
};

// The costume pictures' suffixes by piece number.
constexpr const char* kCostumeSuffixes[] = {"_a", "_b", "_c", "_d", "_e", "_f"};

}  // namespace

kxUiMainModeRewardSortWindow::kxUiMainModeRewardSortWindow() = default;

kxUiMainModeRewardSortWindow::kxUiMainModeRewardSortWindow(const char* ctrlName, int32_t ctrlPriority,
                                                           uint32_t ctrlMask, const char* drawName,
                                                           int32_t drawPriority, uint32_t drawMask)
    : kxUiSelectWindowApp(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiMainModeRewardSortWindow::~kxUiMainModeRewardSortWindow() { checks_.clear(); }

void kxUiMainModeRewardSortWindow::CreateSortParts(int32_t fourChoices) {
  CreateDefault();
  SetTitleById("main_mode_t039");
  if (message != nullptr) {
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    message->SetColor(white, 1);
    message->SetSize(24.0f, 24.0f);
  }
  SetPosition(position.x, position.y, position.z + kDepthShift);
  values_.clear();
  widest_ = 0.0f;
  for (const SortChoice& choice : kSortChoices) {
    if (choice.value == kGoldRows && fourChoices == 0) continue;
    AddRow(choice.textId, 1, values_.empty() ? 1 : 0);
    values_.push_back(choice.value);
    if (message != nullptr) {
      const float w = message->MeasureTextWidth(kxGetText(choice.textId));
      if (w > widest_) widest_ = w;
    }
  }
  if (kxUiKeyHelpApp* bar = GetKeyHelp()) {
    bar->Clear();
    bar->AddPreset(0);  // "MSG_Confirm"
    bar->AddPreset(6);  // "MSG_Back"
    bar->SetDepth(position.z);
  }
  if (checks_.empty()) {
    for (size_t i = 0; i < values_.size(); ++i) {
      kxUiAnm* check = elements.CreateAnm(kSortCmnFile, kCheckNode, kSortLayer);
      if (check != nullptr) {
        check->SetPostScale(zokxVector3(0.8f, 0.8f, 0.8f));
        check->SetVisible(0);
        check->SetTime(0);
        check->Hold();
      }
      checks_.push_back(check);
    }
  }
  RefreshChecks();
}

int32_t kxUiMainModeRewardSortWindow::GetChoiceValue(int32_t row) const {
  return row >= 0 && row < GetChoiceCount() ? values_[static_cast<size_t>(row)] : -1;
}

kxUiAnm* kxUiMainModeRewardSortWindow::GetCheck(int32_t row) const {
  return row >= 0 && row < static_cast<int32_t>(checks_.size()) ? checks_[static_cast<size_t>(row)] : nullptr;
}

int32_t kxUiMainModeRewardSortWindow::RowOfOrder(int32_t value) const {
  if (value == kListOrder && GetChoiceCount() <= 3) return 2;
  return value;
}

void kxUiMainModeRewardSortWindow::SetState(int32_t newOrder, int32_t newGoldRowFlag) {
  order = newOrder;
  goldRowFlag = newGoldRowFlag;
  RefreshChecks();
}

void kxUiMainModeRewardSortWindow::RefreshChecks() {
  for (kxUiAnm* check : checks_)
    if (check != nullptr) check->SetTime(0);
  if (checks_.size() > 3 && goldRowFlag != 0 && checks_[2] != nullptr) checks_[2]->SetTime(100);
  if (kxUiAnm* check = GetCheck(RowOfOrder(order))) check->SetTime(100);
}

void kxUiMainModeRewardSortWindow::OnOpenedEntered() {
  kxUiSelectWindowApp::OnOpenedEntered();
  SetSize(widest_ + 2.0f * GetMargins().x + kCheckGap, requestedSize.y);
  currentSize = requestedSize;
  listOffset.x += kCheckGap;
  zokxVector2 origin;
  GetOrigin(&origin, 1);
  for (size_t i = 0; i < checks_.size(); ++i) {
    kxUiAnm* check = checks_[i];
    if (check == nullptr) continue;
    zokxVector2 row(0.0f, position.y);
    if (list != nullptr) list->GetRowPosition(&row, static_cast<int32_t>(i));
    check->SetPosition(origin.x + kCheckGap, row.y, position.z);
    check->SetVisible(1);
    check->Hold();
  }
}

void kxUiMainModeRewardSortWindow::OnClosingEntered() {
  kxUiSelectWindowApp::OnClosingEntered();
  for (kxUiAnm* check : checks_)
    if (check != nullptr) check->SetVisible(0);
  const int32_t row = list != nullptr ? list->decided : -1;
  const int32_t value = GetChoiceValue(row);
  if (value == kAcquiredFirst || value == kNotAcquiredFirst) {
    order = value;
  } else if (value == kGoldRows) {
    goldRowFlag = goldRowFlag != 0 ? 0 : 1;
    RefreshChecks();
    list->decided = -2;
  } else if (value == kListOrder) {
    order = kListOrder;
    goldRowFlag = 0;
  }
  RefreshChecks();
}

// ---- kxUiMainModeThumbnail

kxUiMainModeThumbnail::kxUiMainModeThumbnail() = default;

kxUiMainModeThumbnail::kxUiMainModeThumbnail(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                             const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiMainModeThumbnail::~kxUiMainModeThumbnail() { files_.ReleaseAll(); }

bool kxUiMainModeThumbnail::ChoosePicture(int32_t kind, const char* item, std::string* file, std::string* node) {
  if (item == nullptr || file == nullptr || node == nullptr) return false;
  // Customisation pieces: the costume picture of the piece's character.
  if (kind != 3 && kind != 6) return false;
  const kxCustomCardItem* piece = kxCustomCardFind(kxCustomCardParam::HashName(item));
  if (piece == nullptr) return false;
  const char* chara = GetCharaCode(piece->info.charaId);
  if (chara == nullptr) return false;
  const zokxString code = NormalizeModelCode(chara);
  char path[160];
  std::snprintf(path, sizeof path, "data/ui/customize/img_costume/medal_img_costume_%s%s.tgbin", code.c_str(), "");
  *file = path;
  *node = std::string("medal_img_costume_") + code.c_str();
  const int32_t number = piece->GetNumber();
  if (kind == 3) {
    // Six suffixes: a number outside them has none.
    if (number >= 0 && number < 6) *node += kCostumeSuffixes[number];
  } else {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_normal_%dp", number + 3);
    *node += suffix;
  }
  return true;
}

void kxUiMainModeThumbnail::RemovePicture() {
  if (picture_ != nullptr) {
    elements.Remove(picture_);
    picture_ = nullptr;
  }
  files_.ReleaseAll();
}

void kxUiMainModeThumbnail::SetThumbnail(int32_t kind, const char* item, kxUiObject* parent, const char* parentNode) {
  ResetState();
  RemovePicture();
  file_.clear();
  node_.clear();
  pending_ = false;
  parent_ = parent;
  parentNode_ = parentNode != nullptr ? parentNode : "";
  if (!ChoosePicture(kind, item, &file_, &node_)) return;
  files_.AddFile(file_.c_str());
  pending_ = true;
}

void kxUiMainModeThumbnail::Ctrl() {
  if (pending_ && files_.IsLoaded() != 0) {
    pending_ = false;
    picture_ = elements.CreateSprite(file_.c_str(), node_.c_str(), kSortLayer);
    if (picture_ != nullptr) {
      if (!parentNode_.empty() && parent_ != nullptr)
        picture_->AttachTo(parent_, parentNode_.c_str(), "matrix", 0);
      else
        picture_->SetPosition(640.0f, 360.0f, -250.0f);
      picture_->size = zokxVector2(picture_->size.x * kPictureScale, picture_->size.y * kPictureScale);
      picture_->anchor = 4;
    }
  }
  kxUiObjectBase::Ctrl();
}

void kxUiMainModeThumbnail::Draw() { kxUiObjectBase::Draw(); }

void kxUiMainModeThumbnail::ReleaseAll() {
  kxUiObjectBase::ReleaseAll();
  picture_ = nullptr;
  files_.ReleaseAll();
}
