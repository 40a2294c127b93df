#include "mode/playercard/kxuititlename.h"

#include <algorithm>
#include <cstdio>

#include "database/kxplayerparam.h"
#include "kxkernelmemory.h"
#include "mode/playercard/kxuiscrollfontex.h"
#include "model/zokxtransformnode.h"
#include "mode/playertitle/kxplayertitleparam.h"
#include "system/ui/draw/kxuifontapp.h"
#include "system/ui/kxuiobjectbase.h"
#include "ui/kxmessagemanager.h"
#include "ui/kxmessagetext.h"
#include "ui/kxuisprite.h"

KX_IMPLEMENT_TYPEINFO(kxUiTitleName, "kxUiTitleName", kxUiObject);
KX_IMPLEMENT_TYPEINFO(kxUiRankPlate, "kxUiRankPlate", kxUiObject);

namespace {

constexpr const char* kPlateCardFile = "data/ui/playerCard/playercard.tgbin";
constexpr int32_t kTitleTextPriorityCtrl = 28;
constexpr int32_t kTitleTextPriorityDraw = 115;
// The character whose titles name him in full.
constexpr int32_t kFullNameChara = 93;
constexpr float kPlateGlyph = 20.0f;
constexpr uint32_t kPlateWhite = 0xFFFFFFFFu;

// Rows of the rank plate: the plate and its five stars.
const kxUiPartDesc kRankPlateParts[] = {
    {kPlateCardFile, "playercard_lank_plate00", "dmy_plate", kxUiPartDesc::kSprite, kxUiPartDesc::kDefaultParent, 0, 0,
     1, kxUiPartDesc::kKeepTime},
    {kPlateCardFile, "playercard_lank_plate_icon00", "dmy_icon00", kxUiPartDesc::kSprite, kxUiPartDesc::kDefaultParent,
     0, 0, 1, kxUiPartDesc::kKeepTime},
    {kPlateCardFile, "playercard_lank_plate_icon00", "dmy_icon01", kxUiPartDesc::kSprite, kxUiPartDesc::kDefaultParent,
     0, 0, 1, kxUiPartDesc::kKeepTime},
    {kPlateCardFile, "playercard_lank_plate_icon00", "dmy_icon02", kxUiPartDesc::kSprite, kxUiPartDesc::kDefaultParent,
     0, 0, 1, kxUiPartDesc::kKeepTime},
    {kPlateCardFile, "playercard_lank_plate_icon00", "dmy_icon03", kxUiPartDesc::kSprite, kxUiPartDesc::kDefaultParent,
     0, 0, 1, kxUiPartDesc::kKeepTime},
    {kPlateCardFile, "playercard_lank_plate_icon00", "dmy_icon04", kxUiPartDesc::kSprite, kxUiPartDesc::kDefaultParent,
     0, 0, 1, kxUiPartDesc::kKeepTime},
};
constexpr int32_t kRankPlatePartCount = static_cast<int32_t>(sizeof kRankPlateParts / sizeof kRankPlateParts[0]);

const zokxTransformNode* ClumpNode(kxUiClump* clump, const char* name) {
  return clump->FindNode(zokxChunkKey::Make(name));
}

template <class Plate>
Plate* CreatePlate(kxUiObjectBase* owner, Plate** out, kxUiObjectList* list, const char* file, const char* node,
                   const char* bindNode, kxUiObject* parent, const char* mode) {
  if (file == nullptr || node == nullptr || list == nullptr) return nullptr;
  list->PushHeap();
  Plate* plate = new Plate(kxUiObjectBase::kElementLayer);
  if (plate != nullptr) {
    plate->Load(file, node);
    list->Add(plate);
  }
  list->PopHeap();
  if (plate == nullptr) return nullptr;
  plate->SetOwner(owner);
  if (out != nullptr) *out = plate;
  if (bindNode != nullptr && parent != nullptr) plate->AttachTo(parent, bindNode, mode, 1);
  return plate;
}

}  // namespace

// ---- title plate

kxUiTitleName::kxUiTitleName(int32_t layerIndex) : kxUiClump(layerIndex) {}

kxUiTitleName::~kxUiTitleName() {
  container_.ReleaseAll();
  nameText_ = nullptr;
  if (ownsTitleText_ != 0 && titleText_ != nullptr) kxDelete(titleText_);
  titleText_ = nullptr;
}

void kxUiTitleName::Ctrl() {
  kxUiClump::Ctrl();
  container_.CtrlAll();
}

void kxUiTitleName::Draw() {
  kxUiClump::Draw();
  container_.RequestDrawAll();
}

void kxUiTitleName::MeasureWidth() {
  const zokxTransformNode* right = ClumpNode(this, "dmy_txt_title_plate_r");
  const zokxTransformNode* left = ClumpNode(this, "dmy_txt_title_plate_l");
  if (right == nullptr || left == nullptr) return;
  plateWidth_ = right->GetWorldMatrix().GetTranslation().x - left->GetWorldMatrix().GetTranslation().x;
}

void kxUiTitleName::Setup(int32_t style) {
  style_ = style;
  plateWidth_ = GetRadius();
  MeasureWidth();
  const bool list = style_ == kStyleList;
  if (titleText_ == nullptr) {
    if (owner_ != nullptr) {
      owner_->PushHeap();
      titleText_ = kxNew<kxUiScrollFontEx>();
      owner_->PopHeap();
      if (titleText_ != nullptr) owner_->AddChild(titleText_);
    } else {
      titleText_ = kxNew<kxUiScrollFontEx>("kxUiScrollFontEx::Ctrl", kTitleTextPriorityCtrl, 0xFFFFFFFFu,
                                           "kxUiScrollFontEx::Draw", kTitleTextPriorityDraw, 0xFFFFFFFFu);
      ownsTitleText_ = titleText_ != nullptr ? 1 : 0;
    }
  }
  if (titleText_ != nullptr) {
    titleText_->SetupTitle(this, "dmy_txt_title_plate", plateWidth_, 1);
    if (kxUiFontApp* inner = titleText_->GetText()) {
      inner->SetAnchor(1);
      inner->SetOutline(1);
      inner->SetColorBytes(kPlateWhite);
      if (list) inner->SetOffsetY(-1.0f);
    }
    titleText_->SetScrollSpeed(1, 0);
  }
  if (nameText_ == nullptr) {
    nameText_ = kxUiFontApp::CreateText(0, kxUiObjectBase::kElementLayer, -1);
    if (nameText_ != nullptr) container_.Add(nameText_);
  }
  if (nameText_ != nullptr) {
    nameText_->SetText("");
    nameText_->SetAnchor(list ? 7 : 4);
    nameText_->SetOutline(1);
    nameText_->SetColorBytes(kPlateWhite);
    nameText_->Setup(this, "dmy_txt_title_plate_char", "pos", 0);
    if (list)
      nameText_->SetOffsetY(-1.0f);
    else
      nameText_->SetFit(1, plateWidth_);
  }
}

void kxUiTitleName::SetTitle(int32_t index, int32_t show) {
  if (show == 0) {
    visible = 0;
    if (titleText_ != nullptr) titleText_->shown = 0;
    if (nameText_ != nullptr) nameText_->SetAlpha(0.0f);
    return;
  }
  titleIndex_ = index;
  visible = 1;
  const PlayerTitleParam* table = PlayerTitleParam::GetInstance();
  const kxPlayerTitle* title = table != nullptr ? table->GetByIndex(index) : nullptr;
  if (title == nullptr) return;
  if (titleText_ != nullptr) {
    const kxMessageRecord* record =
        title->info.nameTextHash != 0 ? kxFindMessageByHash(title->info.nameTextHash) : nullptr;
    if (record != nullptr && record != &kxGetErrorMessageRecord()) {
      titleText_->SetGlyphSize(kPlateGlyph, kPlateGlyph);
      titleText_->SetText(kxGetRecordText(record));
    }
    titleText_->shown = show;
  }
  if (nameText_ != nullptr) {
    nameText_->SetSize(kPlateGlyph, kPlateGlyph);
    const char* code = title->info.code.c_str();
    nameText_->SetText(title->info.charaId == kFullNameChara ? GetCharaNameText(code) : GetCharaShortNameText(code));
    nameText_->SetAlpha(1.0f);
  }
}

void kxUiTitleName::SetScrollActive(int32_t flag) {
  if (titleText_ != nullptr) titleText_->SetScrollSpeed(flag == 0 ? 1 : 0, 1);
}

void kxUiTitleName::SetNameStyleBit4(int32_t flag) {
  if (nameText_ != nullptr) nameText_->SetRubySpace(flag);
}

void kxUiTitleName::Relayout() {
  kxUiClump::Ctrl();
  MeasureWidth();
  if (titleText_ != nullptr) titleText_->areaWidth = plateWidth_;
  if (style_ == kStyleCard && nameText_ != nullptr) nameText_->SetFit(1, plateWidth_);
}

// ---- rank plate

kxUiRankPlate::kxUiRankPlate(int32_t layerIndex) : kxUiClump(layerIndex) {}

kxUiRankPlate::~kxUiRankPlate() {
  if (rankText_ != nullptr) kxDelete(rankText_);
  rankText_ = nullptr;
  container_.ReleaseAll();
}

void kxUiRankPlate::Ctrl() {
  kxUiClump::Ctrl();
  container_.CtrlAll();
  if (rankText_ != nullptr) rankText_->Ctrl();
}

void kxUiRankPlate::Draw() {
  kxUiClump::Draw();
  container_.RequestDrawAll();
  if (rankText_ != nullptr && rankText_->shown != 0) rankText_->Draw();
}

void kxUiRankPlate::Setup() {
  container_.CreateParts(kRankPlateParts, kRankPlatePartCount, this, 0, nullptr);
  for (int32_t row = 0; row < kRankPlatePartCount; ++row)
    if (auto* sprite = static_cast<kxUiSprite*>(container_.GetPart(row))) {
      sprite->SetVisible(1);
      sprite->anchor = 4;
    }
  if (rankText_ == nullptr) rankText_ = kxNew<kxUiScrollFontApp>();
  if (rankText_ == nullptr) return;
  rankText_->Create(2, 0, kxUiObjectBase::kElementLayer);
  rankText_->Setup(this, "dmy_txt_lank_l", "dmy_txt_lank_l", "dmy_txt_lank_r", 0, 1);
  if (kxUiFontApp* inner = rankText_->GetText()) {
    inner->SetColorBytes(kPlateWhite);
    inner->SetAnchor(1);
    inner->SetOutline(1);
    inner->SetShadow(0);
    inner->SetRubySpace(0);
  }
  rankText_->SetScrollEnable(0);
  rankText_->SetGlyphSize(kPlateGlyph, kPlateGlyph);
  rankText_->transition.Open();
}

void kxUiRankPlate::ShowRank(int32_t rank) {
  const int32_t r = std::clamp(rank, 0, kMaxRank);
  plateGroup_ = r / kRanksPerGroup;
  stars_ = r - plateGroup_ * kRanksPerGroup + 1;
  char name[64];
  for (int32_t row = 0; row < kRankPlatePartCount; ++row) {
    auto* sprite = static_cast<kxUiSprite*>(container_.GetPart(row));
    if (sprite == nullptr) continue;
    std::snprintf(name, sizeof name, row == 0 ? "playercard_lank_plate%02d" : "playercard_lank_plate_icon%02d",
                  plateGroup_);
    sprite->SetTexture(kPlateCardFile, name);
    if (row > 0) sprite->SetVisible(row - 1 < stars_ ? 1 : 0);
  }
}

void kxUiRankPlate::SetRank(uint32_t points) {
  ShowRank(kxPlayerCardRankOfPoints(points));
  if (rankText_ != nullptr) {
    const char* name = kxPlayerCardRankName(points);
    rankText_->SetText(name != nullptr ? name : "");
    rankText_->ResetScroll();
  }
}

// ---- creators and the rank table

kxUiTitleName* kxUiPlayerCardCreateTitleName(kxUiObjectBase* owner, kxUiTitleName** out, kxUiObjectList* list,
                                             const char* file, const char* node, const char* bindNode,
                                             kxUiObject* parent, const char* mode) {
  return CreatePlate(owner, out, list, file, node, bindNode, parent, mode);
}

kxUiRankPlate* kxUiPlayerCardCreateRankPlate(kxUiObjectBase* owner, kxUiRankPlate** out, kxUiObjectList* list,
                                             const char* file, const char* node, const char* bindNode,
                                             kxUiObject* parent, const char* mode) {
  return CreatePlate(owner, out, list, file, node, bindNode, parent, mode);
}

int32_t kxPlayerCardRankOfPoints(uint32_t /*points*/) { return 0; }

const char* kxPlayerCardRankName(uint32_t /*points*/) { return ""; }
