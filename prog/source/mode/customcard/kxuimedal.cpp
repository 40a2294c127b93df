#include "mode/customcard/kxuimedal.h"

#include "memory/zokxmemory.h"
#include "mode/customcard/kxcustomcardparam.h"
#include "savedata/kxsavedata.h"
#include "ui/kxuianm.h"

KX_IMPLEMENT_TYPEINFO(kxUiMedal, "kxUiMedal", kxUiObject);

namespace {

constexpr int32_t kMedalLayer = 5;

#define MEDAL_CMN "data/ui/cmn/cmn.tgbin"
#define MEDAL_TXT "data/ui/customize/LANG/customize_txt.tgbin"
#define MEDAL_MAIN "data/ui/customize/customize.tgbin"
constexpr kxUiPartDesc kMedalMarks[kxUiMedal::kMarkCount] = {
    {MEDAL_CMN, "cmn_new_icon00", "dmy_newicon", kxUiPartDesc::kAnm, kxUiPartDesc::kDefaultParent, 0, 0, 0, 0},
    {MEDAL_TXT, "customize_get_icon00", "dmy_geticon", kxUiPartDesc::kAnm, kxUiPartDesc::kDefaultParent, 0, 1, 0, 0},
    {MEDAL_MAIN, "customize_icon_eff", "dmy_medaleff", kxUiPartDesc::kAnm, kxUiPartDesc::kDefaultParent, 0, 0, 0, 0},
    {MEDAL_MAIN, "customize_icon_off", "dmy_medaloff", kxUiPartDesc::kClump, kxUiPartDesc::kDefaultParent, 0, 0, 0, 0},
    {MEDAL_MAIN, "customize_icon_lock", "dmy_lock", kxUiPartDesc::kClump, kxUiPartDesc::kDefaultParent, 0, 0, 0, 0},
};
#undef MEDAL_CMN
#undef MEDAL_TXT
#undef MEDAL_MAIN

bool HasIcon(int32_t kind) { return (kind >= 1 && kind <= 5) || kind == 7 || kind == 9 || kind == 10; }
bool IsSpecialContent(int32_t content) { return content >= 20000 && content <= 20010; }

}  // namespace

kxUiMedal::kxUiMedal(int32_t layerIndex) : kxUiClump(layerIndex) {}

kxUiMedal::~kxUiMedal() { kxUiMedal::ReleaseChild(); }

void kxUiMedal::ReleaseChild() {
  marks_.ReleaseAll();
  icon_ = nullptr;
  item_ = nullptr;
  iconName_.clear();
  for (bool& on : shown_) on = false;
  darken_ = 0.0f;
  kxUiClump::ReleaseChild();
}

void kxUiMedal::Ctrl() {
  kxUiClump::Ctrl();
  marks_.CtrlAll();
}

void kxUiMedal::Draw() {
  kxUiClump::Draw();
  marks_.RequestDrawAllParts();
}

std::string kxUiMedal::IconName(const kxCustomCardItem& item) {
  static const char* const kWords[] = {"color", "costume", "provocation", "victory", "gion"};
  std::string name = "customize_icon_";
  const int32_t kind = item.kind;
  if (kind >= 1 && kind <= 5) {
    name += kWords[kind - 1];
  } else if (kind == 7 || kind == 9 || kind == 10) {
    name += "word";
  } else {
    return std::string();
  }
  const bool special = IsSpecialContent(item.info.contentCode);
  if (!item.variation.empty() && !special && kind != kCustomCardLettering) {
    int32_t n = item.GetNumber() + (kind == kCustomCardColour ? 2 : 0);
    if (kind == kCustomCardCostume && item.info.kind == 3) {
      name += "_ex";
      n = item.info.charaId == 20 && item.variation == "F" ? 1 : 0;
    }
    if (n >= 0) {
      name += '_';
      name += static_cast<char>('a' + n);
    }
  }
  if (special) name += "_special";
  return name;
}

void kxUiMedal::SetMarkShown(int32_t mark, bool on) {
  if (mark < 0 || mark >= kMarkCount) return;
  shown_[mark] = on;
  marks_.SetPartVisible(mark, on ? 1 : 0);
}

bool kxUiMedal::IsMarkShown(int32_t mark) const { return mark >= 0 && mark < kMarkCount && shown_[mark]; }

void kxUiMedal::ReplayEffect() {
  kxUiAnm* effect = static_cast<kxUiAnm*>(marks_.GetPart(kEffect));
  if (effect == nullptr) return;
  effect->SetTime(0);
  effect->Play();
}

void kxUiMedal::SetDarken(float weight) {
  darken_ = weight;
  if (icon_ == nullptr || item_ == nullptr) return;
  const int32_t kind = item_->kind;
  if (kind >= kCustomCardTaunt && kind <= kCustomCardLettering) {
    static_cast<kxUiAnm*>(icon_)->SetColor(0.0f, 0.0f, 0.0f, weight);
  } else {
    static_cast<kxUiClump*>(icon_)->SetColor(0.0f, 0.0f, 0.0f, weight);
  }
}

void kxUiMedal::Show(const kxCustomCardItem* item) {
  marks_.ReleaseAll();
  icon_ = nullptr;
  iconName_.clear();
  for (bool& on : shown_) on = false;
  item_ = item;
  marks_.CreateParts(kMedalMarks, kMarkCount, this, 0, nullptr);
  if (item == nullptr || !HasIcon(item->kind)) return;
  iconName_ = IconName(*item);
  const zokxVector3 offset(0.0f, 0.0f, 2.0f);
  PushHeap();
  if (item->kind >= kCustomCardTaunt && item->kind <= kCustomCardLettering) {
    kxUiAnm* anm = new kxUiAnm(kMedalLayer);
    PopHeap();
    if (anm != nullptr) {
      anm->Load(kFile, iconName_.c_str());
      anm->AttachTo(this, kNode, "matrix", 1);
      anm->SetVisible(1);
      anm->Play();
      anm->SetOffset(&offset);
      marks_.Add(anm);
      icon_ = anm;
    }
  } else {
    kxUiClump* clump = new kxUiClump(kMedalLayer);
    PopHeap();
    if (clump != nullptr) {
      clump->Load(kFile, iconName_.c_str());
      clump->AttachTo(this, kNode, "matrix", 1);
      clump->SetOffset(&offset);
      marks_.Add(clump);
      icon_ = clump;
    }
  }
  const kxSaveData* save = GetSaveData();
  const int32_t id = item->info.id;
  SetMarkShown(kGet, save != nullptr && save->IsCardObtained(id));
  SetMarkShown(kNew, save != nullptr && save->IsCardNew(id));
  if (kxUiAnm* get = static_cast<kxUiAnm*>(marks_.GetPart(kGet))) {
    get->SetTime(0);
    get->SetOffset(&offset);
  }
  ReplayEffect();
}
