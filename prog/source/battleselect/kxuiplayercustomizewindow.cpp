#include "battleselect/kxuiplayercustomizewindow.h"

#include <algorithm>
#include <cstdio>

#include "battle/ui/kxuicreateattached.h"
#include "cmn/kxgame.h"
#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "math/zokxvector.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "savedata/kxsavedata.h"
#include "system/ui/cmn/kxuiscrollfontapp.h"
#include "system/ui/draw/kxfontlanguage.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/kxuisoundeffect.h"
#include "system/ui/kxuisoundeffectmanager.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuianm.h"
#include "ui/kxuisprite.h"
#include "zokxsystem.h"

namespace {

constexpr int32_t kPreviewLayer = 5;
constexpr int32_t kPreviewPresetCount = 4;

// The panel window and the three preset row frames on its icon nodes.
const kxUiPartDesc kPreviewParts[kxUiPlayerCustomizeWindow::kPartCount] = {
    {kxUiPlayerCustomizeWindow::kFile, kxUiPlayerCustomizeWindow::kWindowNode, nullptr, kxUiPartDesc::kAnm,
     kxUiPartDesc::kNoParent, 0, 1, 1, 0},
    {kxUiPlayerCustomizeWindow::kFile, kxUiPlayerCustomizeWindow::kIconNode, "dmy_icon00", kxUiPartDesc::kAnm, 0, 0, 1,
     0, 0},
    {kxUiPlayerCustomizeWindow::kFile, kxUiPlayerCustomizeWindow::kIconNode, "dmy_icon01", kxUiPartDesc::kAnm, 0, 0, 1,
     0, 0},
    {kxUiPlayerCustomizeWindow::kFile, kxUiPlayerCustomizeWindow::kIconNode, "dmy_icon02", kxUiPartDesc::kAnm, 0, 0, 1,
     0, 0},
};

constexpr const char* kPreviewRowNodes[3][2] = {
    {"dmy_txt_00_l", "dmy_txt_00_r"}, {"dmy_txt_01_l", "dmy_txt_01_r"}, {"dmy_txt_02_l", "dmy_txt_02_r"}};

constexpr const char* kVariantSuffixes[8] = {"_a", "_b", "_c", "_d", "_e", "_f", "_g", "_h"};
constexpr const char* kSpecialSuffixes[8] = {"_ex_a", "_ex_b", "_ex_c", "_ex_d", "_ex_e", "_ex_f", "_ex_g", "_ex_h"};

float PreviewFrameRate() {
  const zokxSystem* sys = zokxSystem::Get();
  const float rate = sys != nullptr ? static_cast<float>(sys->GetFrameRate()) : 60.0f;
  return rate > 0.0f ? rate : 60.0f;
}

}  // namespace

kxUiPlayerCustomizeWindow::kxUiPlayerCustomizeWindow(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                     const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiPlayerCustomizeWindow::~kxUiPlayerCustomizeWindow() {
  ReleaseAll();
  PushHeap();
  costumeSuffix_.clear();
  costumeSuffix_.shrink_to_fit();
  PopHeap();
}

void kxUiPlayerCustomizeWindow::Ctrl() {
  kxUiObjectBase::Ctrl();
  UpdateAlpha();
}

void kxUiPlayerCustomizeWindow::Draw() {
  if (shown_ != 0) kxUiObjectBase::Draw();
}

void kxUiPlayerCustomizeWindow::Build() {
  kxUiObjectBase::ResetState();
  if (parts != nullptr) return;
  CreateParts(kPreviewParts, kPartCount, nullptr, 0, nullptr);
  kxUiObject* panel = GetPart(kPanel);

  PushHeap();
  title_ = kxUiFontApp::CreateText(1, kPreviewLayer, -1);
  body_ = kxUiFontApp::CreateText(1, kPreviewLayer, -1);
  PopHeap();
  if (title_ != nullptr) {
    title_->SetAnchor(1);
    title_->SetColorRGB(0.93333334f, 0.41568628f, 0.91764706f);
    title_->SetSize(22.0f, 22.0f);
    title_->Setup(panel, "dmy_txt_title", "pos", 1);
    title_->SetRuby(0);
    if (kxIsSpaceSeparatedLanguage(-1)) title_->SetScale(0.8f, 0.8f, 1.0f);
    elements.Add(title_);
  }
  if (body_ != nullptr) {
    body_->SetVisible(0);
    body_->SetAnchor(4);
    body_->SetRuby(0);
    body_->SetColorBytes(0xFFFFFFFFu, 1);
    body_->SetSize(20.0f, 20.0f);
    body_->SetShadow(1);
    body_->Setup(panel, "dmy_txt", "pos", 1);
    elements.Add(body_);
  }
  for (int32_t i = 0; i < 3; ++i) {
    PushHeap();
    kxUiScrollFontApp* row = kxNew<kxUiScrollFontApp>();
    if (row != nullptr) children.push_back(row);
    PopHeap();
    rows_[i] = row;
    if (row == nullptr) continue;
    row->Create(2, 1, kPreviewLayer);
    row->SetText(" ");
    if (kxUiFontApp* t = row->GetText()) {
      t->SetColorBytes(0xFFFFFFFFu, 1);
      t->SetAnchor(1);
      t->SetRuby(0);
    }
    row->SetGlyphSize(20.0f, 20.0f);
    row->SetScrollEnable(0);
    row->Setup(panel, kPreviewRowNodes[i][0], kPreviewRowNodes[i][0], kPreviewRowNodes[i][1], 0, 1);
    row->shown = 0;
  }
}

void kxUiPlayerCustomizeWindow::Show(int32_t flag) {
  if (kxUiObject* panel = GetPart(kPanel)) panel->SetVisible(flag);
  if (flag == 0) {
    if (body_ != nullptr) body_->SetVisible(0);
    for (kxUiScrollFontApp* row : rows_)
      if (row != nullptr) row->shown = 0;
    if (pictureLoaded_ != 0 && picture_ != nullptr) picture_->SetVisible(0);
    if (title_ != nullptr) title_->SetText("");
  }
  shown_ = flag;
}

void kxUiPlayerCustomizeWindow::HidePicture() {
  if (pictureLoaded_ == 0) return;
  if (picture_ != nullptr) elements.Remove(picture_);
  picture_ = nullptr;
  pictureLoaded_ = 0;
}

void kxUiPlayerCustomizeWindow::ShowBody(int32_t flag) {
  if (body_ != nullptr) body_->SetVisible(flag);
  if (flag != 0)
    for (int32_t part = kRow0; part <= kRow2; ++part)
      if (kxUiObject* p = GetPart(part)) p->SetVisible(0);
  if (flag != 0)
    for (kxUiScrollFontApp* row : rows_)
      if (row != nullptr) row->shown = 0;
}

void kxUiPlayerCustomizeWindow::ShowRows(int32_t flag) {
  for (int32_t part = kRow0; part <= kRow2; ++part)
    if (kxUiObject* p = GetPart(part)) p->SetVisible(flag);
  for (kxUiScrollFontApp* row : rows_)
    if (row != nullptr) {
      row->SetScrollEnable(flag);
      row->shown = flag;
    }
  if (flag != 0 && body_ != nullptr) body_->SetVisible(0);
}

void kxUiPlayerCustomizeWindow::SetPosition(const zokxVector3& position) {
  if (kxUiObject* panel = GetPart(kPanel)) panel->SetPosition(position.x, position.y, position.z);
  for (int32_t part = 0; part < kPartCount; ++part)
    if (kxUiObject* p = GetPart(part)) p->MarkDirty();
}

const char* kxUiPlayerCustomizeWindow::CostumeSuffix(const char* code, int32_t costumeId, int32_t specialBase,
                                                     const char* previous) {
  const kxCustomCardItem* item = costumeId > 0 ? kxCustomCardFindCostume(code, costumeId - 1) : nullptr;
  if (item == nullptr) return previous;
  const int32_t n = item->GetNumber();
  if (item->info.isKind3 != 0) {
    const int32_t k = n - specialBase;
    return k >= 0 && k < 8 ? kSpecialSuffixes[k] : previous;
  }
  return n >= 0 && n < 8 ? kVariantSuffixes[n] : previous;
}

void kxUiPlayerCustomizeWindow::ShowAppearance(const char* code, int32_t costumeId, int32_t colourIndex,
                                               int32_t specialBase, bool colour) {
  ShowBody(1);
  colourIndex_ = colourIndex;
  const kxCustomCardParam* table = kxCustomCardParam::Get();
  const kxCustomCardItem* item = costumeId > 0 ? kxCustomCardFindCostume(code, costumeId - 1) : nullptr;
  PushHeap();
  if (colour) {
    char id[32];
    std::snprintf(id, sizeof id, "cmn_color_%02d", colourIndex + 1);
    if (body_ != nullptr) body_->SetText(kxGetText(id));
    if (title_ != nullptr) title_->SetText(kxGetText("cmn_color_00"));
    if (item != nullptr) costumeSuffix_ = CostumeSuffix(code, costumeId, specialBase, costumeSuffix_.c_str());
  } else {
    costumeSuffix_ = "_normal";
    if (item != nullptr) {
      if (body_ != nullptr) body_->SetText(kxGetTextByHash(item->info.subTextHash));
      std::string name;
      if (table != nullptr) table->GetItemNameText(name, item->name.c_str(), true, true, false);
      if (title_ != nullptr) title_->SetText(name.c_str());
      costumeSuffix_ = CostumeSuffix(code, costumeId, specialBase, costumeSuffix_.c_str());
    } else {
      if (title_ != nullptr) title_->SetText(kxGetText("cmn_costume_00"));
      if (body_ != nullptr) body_->SetText(kxGetText("cmn_costume_01"));
    }
  }
  PopHeap();
  char colourPart[16] = "";
  if (colourIndex != 0) std::snprintf(colourPart, sizeof colourPart, "_%dp", colourIndex + 1);
  const zokxString reduced = NormalizeModelCode(code);
  LoadPicture(kPictureFormat, reduced.c_str(), costumeSuffix_.c_str(), colourPart);
  if (pictureLoaded_ != 0 && picture_ != nullptr) picture_->SetVisible(1);
}

void kxUiPlayerCustomizeWindow::ShowCostume(const char* code, int32_t costumeId, int32_t colourIndex,
                                            int32_t specialBase) {
  ShowAppearance(code, costumeId, colourIndex, specialBase, false);
}

void kxUiPlayerCustomizeWindow::ShowColour(const char* code, int32_t costumeId, int32_t colourIndex,
                                           int32_t specialBase) {
  ShowAppearance(code, costumeId, colourIndex, specialBase, true);
}

void kxUiPlayerCustomizeWindow::ShowPreset(const char* code, int32_t preset, bool victory) {
  ShowRows(1);
  if (kxUiAnm* middle = IsKindOf<kxUiAnm>(GetPart(kRow1))) {
    middle->SetTime((victory ? kVictoryIconFrame : kTauntIconFrame) * 3000 / 30);
    middle->Hold();
  }
  HidePicture();
  const int32_t charaId = GetCharaIdByCode(code);
  const kxSaveData* save = GetSaveData();
  const kxSaveCharaRecord* record = save != nullptr ? save->GetCharacterRecord(charaId) : nullptr;
  zokxString line, sound;
  std::string motion;
  PushHeap();
  if (record != nullptr && preset >= 0 && preset < kPreviewPresetCount) {
    const kxSaveEffectEntry& entry = victory ? record->effects2[preset] : record->effects[preset];
    const int32_t variant = static_cast<int8_t>(entry.byte0);
    int32_t lineNumber = static_cast<int8_t>(entry.byte1);
    std::string lineId;
    if (victory) {
      const char* lineCode = code;
      const int32_t split = kxCustomCardGetWinLineSplit(charaId);
      if (split > 0 && lineNumber >= split) {
        lineCode = GetCharaCode(110);
        lineNumber -= split;
      }
      kxCustomCardMakeWinLineName(lineId, lineCode, static_cast<uint32_t>(lineNumber));
    } else {
      kxCustomCardMakeTauntLineName(lineId, code, static_cast<uint32_t>(lineNumber));
    }
    line = kxGetText(lineId.c_str());
    kxFlattenLineBreaks(&line);
    if (victory)
      kxCustomCardGetWinPoseName(motion, code, variant, false);
    else
      kxCustomCardGetTauntName(motion, code, variant);
    if (kxUiSoundEffectManager* letterings = kxUiSoundEffectManager::Get())
      if (const kxUiSoundEffectEntry* e = letterings->FindEntryById(static_cast<uint32_t>(entry.effectId)))
        sound = kxGetText(e->name);
  }
  PopHeap();
  SetRowTexts(line.c_str(), motion.c_str(), sound.c_str());
  if (title_ != nullptr) title_->SetText(kxGetText(victory ? "customize_t022" : "customize_t021"));
}

void kxUiPlayerCustomizeWindow::ShowTaunt(const char* code, int32_t preset) { ShowPreset(code, preset, false); }

void kxUiPlayerCustomizeWindow::ShowVictory(const char* code, int32_t preset) { ShowPreset(code, preset, true); }

void kxUiPlayerCustomizeWindow::ShowNothing() {
  if (body_ != nullptr) body_->SetVisible(0);
  ShowRows(0);
  if (pictureLoaded_ != 0 && picture_ != nullptr) picture_->SetVisible(0);
  if (title_ != nullptr) title_->SetText("");
}

void kxUiPlayerCustomizeWindow::SetRowTexts(const char* row0, const char* row1, const char* row2) {
  const char* texts[3] = {row0, row1, row2};
  for (int32_t i = 0; i < 3; ++i) {
    kxUiScrollFontApp* row = rows_[i];
    if (row == nullptr) continue;
    row->ResetScroll();
    row->SetText(texts[i]);
    if (kxUiFontApp* t = row->GetText()) t->SetAnchor(1);
    row->SetGlyphSize(20.0f, 20.0f);
  }
}

void kxUiPlayerCustomizeWindow::LoadPicture(const char* format, const char* code, const char* suffix,
                                            const char* colourPart) {
  if (pictureLoaded_ != 0) {
    if (picture_ != nullptr) elements.Remove(picture_);
    picture_ = nullptr;
    pictureLoaded_ = 0;
  }
  char file[254];
  char name[254];
  std::snprintf(file, sizeof file, kPictureFileFormat, code != nullptr ? code : "");
  std::snprintf(name, sizeof name, format, code != nullptr ? code : "", suffix != nullptr ? suffix : "",
                colourPart != nullptr ? colourPart : "");
  kxUiSprite* sprite =
      kxUiCreateSpriteAttached(this, nullptr, &elements, file, name, "dmy_thumbnail", GetPart(kPanel), "matrix");
  if (sprite == nullptr) return;
  sprite->size.x *= 2.0f / 3.0f * 0.6f;
  sprite->size.y *= 2.0f / 3.0f * 0.6f;
  sprite->anchor = 4;
  picture_ = sprite;
  pictureLoaded_ = 1;
}

void kxUiPlayerCustomizeWindow::UpdateAlpha() {
  const float step = 5.0f / PreviewFrameRate();
  if (alpha_ < targetAlpha_)
    alpha_ = std::max(std::min(alpha_ + step, targetAlpha_), 0.0f);
  else if (alpha_ > targetAlpha_)
    alpha_ = std::min(std::max(alpha_ - step, targetAlpha_), 1.0f);
  if (kxUiObject* panel = GetPart(kPanel)) panel->SetAlpha(alpha_);
}
