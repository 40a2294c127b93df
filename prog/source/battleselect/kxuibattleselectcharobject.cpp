#include "battleselect/kxuibattleselectcharobject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/supportchara/kxsupportcharaparam.h"
#include "battleselect/kxscenebattleselect.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "database/kxplayerparam.h"
#include "ui/kxfileloadlistforui.h"
#include "ui/kxuianm.h"
#include "model/zokxclump.h"
#include "ui/kxuiclump.h"

namespace {

constexpr int32_t kPanelLayer = 5;
constexpr const char* kPanelMemberLabels[3] = {"1st", "2nd", "3rd"};

// One row of the panel's part tables before its names are formatted.
struct PanelPartRow {
  const char* file;
  const char* node;
  const char* attach;
  int32_t kind;
  int32_t parent;
  uint32_t extra;
  uint32_t hold;
  uint32_t visible;
  bool member;  // the attach node takes the member label
};

constexpr int32_t P = kxUiPartDesc::kDefaultParent;
constexpr int32_t N = kxUiPartDesc::kNoParent;

constexpr PanelPartRow kPanelPlainRows[kxUiBattleSelectCharObject::kPartCount] = {
    {kxUiBattleSelectCharObject::kCselFile, "csel_char_%dp_in", nullptr, 0, N, 0, 0, 1, false},
    {nullptr, nullptr, nullptr, 0, N, 0, 0, 0, false},
    {kxUiBattleSelectCharObject::kCmnFile, "btlsel_name_base", "dmy_csel_name_bg_%dp", 0, P, 0, 1, 0, false},
    {kxUiBattleSelectCharObject::kCmnFile, "csel_obj_splash", "dmy_csel_obj_splash_%dp", 0, P, 0, 1, 0, false},
    {kxUiBattleSelectCharObject::kCmnTextFile, "txt_style", "dmy_txt_style_%dp", 0, P, 1, 1, 0, false},
    {"data/ui/btlsel/LANG/btlsel_cmn_txt_150.tgbin", "txt_style2", "dmy_txt_style_%dp", 0, P, 1, 1, 0, false},
    {kxUiBattleSelectCharObject::kCselFile, "csel_support_%dp", nullptr, 0, N, 0, 0, 0, false},
    {kxUiBattleSelectCharObject::kCmnFile, "btlsel_sp_name_base", "dmy_sp_name_base_%dp", 0, 6, 0, 1, 0, false},
    {kxUiBattleSelectCharObject::kCmnTextFile, "txt_support", "dmy_txt_support_%dp", 0, 6, 0, 1, 0, false},
    {kxUiBattleSelectCharObject::kCselFile, "csel_support_type_win_%dp", "dmy_support_type_win_%dp", 1, 6, 0, 0, 0,
     false},
    {"data/ui/cmn/cmn.tgbin", "dmy_cmn_support_window", nullptr, 1, N, 0, 0, 1, false},
    {"data/ui/cmn/cmn.tgbin", "cmn_vampire_icon00", "dmy_vampire_icon_%dp", 0, P, 0, 1, 0, false},
};

constexpr PanelPartRow kPanelTeamRows[kxUiBattleSelectCharObject::kPartCount] = {
    {kxUiBattleSelectCharObject::kCselFile, "dmy_csel_team_char_%dp", "dmy_char_%dp_%s", 0, P, 0, 0, 1, true},
    {kxUiBattleSelectCharObject::kCselFile, "dmy_csel_team_name_%dp", "dmy_name_%dp_%s", 0, P, 1, 1, 0, true},
    {kxUiBattleSelectCharObject::kCmnFile, "btlsel_name_base", "dmy_name_bace_%dp", 0, 1, 1, 1, 0, false},
    {nullptr, nullptr, nullptr, 0, N, 0, 0, 0, false},
    {nullptr, nullptr, nullptr, 0, N, 0, 0, 0, false},
    {nullptr, nullptr, nullptr, 0, N, 0, 0, 0, false},
    {kxUiBattleSelectCharObject::kCselFile, "dmy_csel_team_support_%dp", "dmy_sp_%dp_%s", 0, P, 0, 0, 0, true},
    {kxUiBattleSelectCharObject::kCmnFile, "btlsel_sp_name_base", "dmy_sp_name_bace_%dp", 0, 6, 0, 1, 0, false},
    {kxUiBattleSelectCharObject::kCmnTextFile, "txt_support", "dmy_txt_support_%dp", 0, 6, 0, 1, 0, false},
    {kxUiBattleSelectCharObject::kCselFile, "csel_support_type_win_%dp", "dmy_sp_type_%dp_%s", 1, P, 0, 0, 0, true},
    {"data/ui/cmn/cmn.tgbin", "dmy_cmn_support_window02", nullptr, 1, N, 0, 0, 1, false},
    {"data/ui/cmn/cmn.tgbin", "cmn_vampire_icon00", "dmy_vampire_icon_%dp", 0, 1, 0, 1, 0, false},
};

// Formats a name with the side number and, where it has one, the member
// label; "%d" always comes first.
void PanelFormat(char* out, size_t size, const char* format, int32_t sideNumber, const char* label) {
  if (format == nullptr) {
    out[0] = '\0';
    return;
  }
  if (std::strstr(format, "%s") != nullptr)
    std::snprintf(out, size, format, sideNumber, label);
  else if (std::strstr(format, "%d") != nullptr)
    std::snprintf(out, size, format, sideNumber);
  else
    std::snprintf(out, size, "%s", format);
}

bool PanelPartDone(kxUiObject* part) {
  if (part == nullptr || part->visible == 0) return true;
  const kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
  return anm == nullptr || anm->IsFinished() != 0;
}

void PanelShowAt(kxUiObject* part, int32_t time, bool hold) {
  if (part == nullptr) return;
  part->SetVisible(1);
  if (kxUiAnm* anm = IsKindOf<kxUiAnm>(part)) {
    anm->SetTime(time);
    if (hold)
      anm->Hold();
    else
      anm->Play();
  }
}

void PanelPlayIn(kxUiObject* part, int32_t instant, int32_t startTime) {
  if (part == nullptr) return;
  part->SetVisible(1);
  kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
  if (anm == nullptr) return;
  anm->SetSpeed(1.0f);
  if (instant != 0) {
    anm->SetTime(anm->GetEndTime());
    anm->Hold();
  } else {
    anm->SetTime(startTime);
    anm->Play();
  }
}

void PanelPlayBack(kxUiObject* part, float speed) {
  kxUiAnm* anm = IsKindOf<kxUiAnm>(part);
  if (anm == nullptr) return;
  anm->SetSpeed(speed);
  anm->Play();
}

void PanelHide(kxUiObject* part) {
  if (part != nullptr) part->SetVisible(0);
}

bool PanelTeamBattle() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && duel->GetDuelParam().IsTeamMode();
}

}  // namespace

kxUiBattleSelectCharObject::kxUiBattleSelectCharObject() = default;

kxUiBattleSelectCharObject::kxUiBattleSelectCharObject(const char* ctrlName, int32_t ctrlPriority, uint32_t ctrlMask,
                                                       const char* drawName, int32_t drawPriority, uint32_t drawMask)
    : kxUiObjectBase(ctrlName, ctrlPriority, ctrlMask, drawName, drawPriority, drawMask) {}

kxUiBattleSelectCharObject::~kxUiBattleSelectCharObject() {
  ReleaseAll();
  PushHeap();
  for (Slot* slot : {&fighter_, &support_}) {
    slot->code.clear();
    slot->code.shrink_to_fit();
    slot->nameCode.clear();
    slot->nameCode.shrink_to_fit();
  }
  PopHeap();
}

void kxUiBattleSelectCharObject::Ctrl() {
  kxUiObjectBase::Ctrl();
  StepSlots();
}

void kxUiBattleSelectCharObject::Reset() {
  fighter_.kind = 0;
  support_.kind = 1;
  state = kIdle;
}

void kxUiBattleSelectCharObject::SetLoadList(kxFileLoadListForUi* list) {
  loadList_ = list;
  Reset();
}

void kxUiBattleSelectCharObject::SetSlot(int32_t side, int32_t value, int32_t member) {
  side_ = side;
  value_ = value;
  member_ = member;
  team_ = PanelTeamBattle() ? 1 : 0;
}

kxUiAnm* kxUiBattleSelectCharObject::CreateAttachedAnm(const char* file, const char* node, const char* attach,
                                                       kxUiObject* parent, const char* followMode) {
  kxUiObject* made = nullptr;
  return CreateAnmPart(&made, &elements, file, node, attach, parent, followMode);
}

void kxUiBattleSelectCharObject::Setup(kxUiObject* parent) {
  parent_ = parent;
  const PanelPartRow* rows = team_ != 0 ? kPanelTeamRows : kPanelPlainRows;
  const char* label = kPanelMemberLabels[std::clamp(member_, 0, 2)];
  char nodes[kPartCount][64];
  char attaches[kPartCount][64];
  kxUiPartDesc table[kPartCount];
  for (int32_t i = 0; i < kPartCount; ++i) {
    const PanelPartRow& r = rows[i];
    PanelFormat(nodes[i], sizeof nodes[i], r.node, side_ + 1, label);
    PanelFormat(attaches[i], sizeof attaches[i], r.attach, side_ + 1, label);
    table[i] = kxUiPartDesc{r.file,
                            r.node != nullptr ? nodes[i] : nullptr,
                            r.attach != nullptr ? attaches[i] : nullptr,
                            r.kind,
                            r.parent,
                            r.extra,
                            r.hold,
                            r.visible,
                            kxUiPartDesc::kKeepTime};
  }
  CreateParts(table, kPartCount, parent, 0, nullptr);

  iconSide_ = side_;
  if (kxUiObject* window = GetPart(9)) {
    char node[64];
    std::snprintf(node, sizeof node, "dmy_suport_bom_%dp", side_ + 1);
    const float step = side_ == 1 ? -kStockIconStep : kStockIconStep;
    for (int32_t i = 0; i < kBomIcons + kRevIcons; ++i) {
      kxUiAnm* icon = CreateAttachedAnm(kCmnFile, i < kBomIcons ? "btlsel_support_bom" : "btlsel_support_rev", node,
                                        window, "matrix");
      if (icon == nullptr) continue;
      const zokxVector3 at(step * static_cast<float>(i), 0.0f, 0.0f);
      icon->SetOffset(&at);
      icon->SetVisible(0);
      if (i < kBomIcons)
        bom_[i] = icon;
      else
        rev_[i - kBomIcons] = icon;
    }
    char typeNode[64];
    char typeAttach[64];
    std::snprintf(typeNode, sizeof typeNode, "txt_suport_type_%dp", side_ + 1);
    std::snprintf(typeAttach, sizeof typeAttach, "dmy_txt_suport_type_%dp", side_ + 1);
    typeText_ = elements.CreateClumpAttached(kCmnTextFile, typeNode, typeAttach, window, "pos_only", 0, kPanelLayer);
    if (typeText_ != nullptr) {
      const zokxVector3 s(typeText_->postScale.x * 1.3f, typeText_->postScale.y * 1.3f, typeText_->postScale.z * 1.3f);
      typeText_->SetPostScale(s);
      typeText_->SetVisible(0);
    }
    std::snprintf(typeAttach, sizeof typeAttach, "dmy_txt_type_%dp", side_ + 1);
    typeLabel_ = CreateAttachedAnm(kCmnTextFile, "txt_type", typeAttach, window, "pos");
    if (typeLabel_ != nullptr) typeLabel_->SetVisible(0);
  }
  if (side_ == 1)
    if (kxUiAnm* in = IsKindOf<kxUiAnm>(GetPart(0))) {
      zokxVector3 offset = in->GetOffset();
      offset.z = 5.0f;
      in->SetOffset(&offset);
    }
}

bool kxUiBattleSelectCharObject::SlotFilesReady(const Slot& slot) const {
  if (loadList_ == nullptr) return false;
  for (const char* path : {slot.picturePath, slot.namePath})
    if (path[0] == '\0' || loadList_->Contains(path) == 0 || loadList_->IsFileLoaded(path) == 0) return false;
  return true;
}

void kxUiBattleSelectCharObject::HideSlotElements(Slot& slot) {
  for (kxUiObject* e : {slot.picture, slot.second, slot.name}) PanelHide(e);
}

void kxUiBattleSelectCharObject::DeleteSlotElements(Slot& slot) {
  for (kxUiObject** e : {&slot.picture, &slot.second, &slot.name}) {
    if (*e != nullptr) elements.Remove(*e);
    *e = nullptr;
  }
}

void kxUiBattleSelectCharObject::SetFighter(const char* code, const char* nameCode, int32_t placeholder, int32_t random,
                                            int32_t instant) {
  const char* c = code != nullptr ? code : "";
  if (fighter_.forceReload == 0 && fighter_.code == c && fighter_.random == 0) return;
  fighter_.forceReload = 0;
  PushHeap();
  fighter_.code = c;
  fighter_.nameCode = nameCode != nullptr ? nameCode : "";
  PopHeap();
  fighter_.placeholder = placeholder;
  fighter_.random = random;
  std::snprintf(fighter_.picturePath, sizeof fighter_.picturePath, "data/ui/btlsel/char/bu_%s.tgbin", c);
  std::snprintf(fighter_.namePath, sizeof fighter_.namePath, "data/ui/btlsel/LANG/name_l_%s.tgbin",
                fighter_.nameCode.c_str());
  if (SlotFilesReady(fighter_)) {
    BuildFighter(instant);
    fighter_.state = kSlotPlayingIn;
  } else {
    HideSlotElements(fighter_);
    fighter_.state = kSlotWaiting;
  }
  fighter_.subState = 0;
}

void kxUiBattleSelectCharObject::SetSupport(const char* code, const char* nameCode, int32_t placeholder, int32_t random,
                                            int32_t instant) {
  const char* c = code != nullptr ? code : "";
  if (support_.forceReload == 0 && support_.code == c && support_.random == 0) return;
  support_.forceReload = 0;
  PushHeap();
  support_.code = c;
  support_.nameCode = nameCode != nullptr ? nameCode : "";
  PopHeap();
  support_.placeholder = placeholder;
  support_.random = random;
  support_.picturePath[0] = support_.namePath[0] = '\0';
  if (placeholder == 0 && c[0] != '\0')
    std::snprintf(support_.picturePath, sizeof support_.picturePath, "data/ui/btlsel/char/csel_support_%s.tgbin", c);
  if (!support_.nameCode.empty())
    std::snprintf(support_.namePath, sizeof support_.namePath, "data/ui/btlsel/LANG/name_l_%s.tgbin",
                  support_.nameCode.c_str());
  if (SlotFilesReady(support_)) {
    BuildSupport(instant);
    support_.state = kSlotPlayingIn;
  } else {
    HideSlotElements(support_);
    support_.state = kSlotWaiting;
  }
  support_.subState = 0;
}

void kxUiBattleSelectCharObject::BuildFighter(int32_t instant) {
  DeleteSlotElements(fighter_);
  const char* suffix = side_ == 1 ? "_2p" : "";
  char attach[64];
  if (fighter_.placeholder == 0 && !fighter_.code.empty()) {
    char node[96];
    std::snprintf(node, sizeof node, "bu_%s%s%s", fighter_.code.c_str(), suffix, team_ != 0 ? "_team" : "");
    std::snprintf(attach, sizeof attach, team_ != 0 ? "dmy_char_%dp" : "dmy_csel_bu_%dp", side_ + 1);
    fighter_.picture = CreateAttachedAnm(fighter_.picturePath, node, attach, GetPart(0), "matrix");
    if (team_ == 0) {
      std::snprintf(node, sizeof node, "bu_%s%s_shadow", fighter_.code.c_str(), suffix);
      std::snprintf(attach, sizeof attach, "dmy_csel_bu_%dp_shadow", side_ + 1);
      fighter_.second = CreateAttachedAnm(fighter_.picturePath, node, attach, GetPart(0), "matrix");
    }
    PanelPlayIn(GetPart(0), instant, fighter_.random != 0 ? 700 : 0);
  }
  if (!fighter_.nameCode.empty()) {
    char node[96];
    std::snprintf(node, sizeof node, "name_l_%s", fighter_.nameCode.c_str());
    std::snprintf(attach, sizeof attach, team_ != 0 ? "dmy_name_txt_%dp" : "dmy_csel_name_%dp", side_ + 1);
    fighter_.name = CreateAttachedAnm(fighter_.namePath, node, attach, team_ != 0 ? GetPart(1) : parent_, "matrix");
    // The name takes the other side's frame.
    PanelShowAt(fighter_.name, side_ == 0 ? 100 : 0, true);
    if (team_ != 0)
      if (kxUiAnm* namePart = IsKindOf<kxUiAnm>(GetPart(1))) {
        const zokxVector3 offset(0.0f, 0.0f, static_cast<float>(member_));
        namePart->SetOffset(&offset);
        PanelPlayIn(namePart, instant, 0);
      }
  }
  // The style text and the vampire icon.
  if (fighter_.random != 0 || fighter_.placeholder != 0) {
    PanelShowAt(GetPart(4), 0, true);
    PanelHide(GetPart(5));
    PanelHide(GetPart(11));
  } else {
    const int32_t charaId = GetCharaIdByCode(fighter_.code.c_str());
    PanelHide(GetPart(4));
    PanelHide(GetPart(5));
    if (const kxPlayerParamRow* row = GetDuelPlayerParam(charaId)) {
      const int32_t style = kxParamRowInt(row, kStyleNumberOffset);
      if (style < 9)
        PanelShowAt(GetPart(4), style * 100, true);
      else
        PanelShowAt(GetPart(5), (style - 9) * 100, true);
    }
    if (kxSceneBattleSelect::IsMainModeChara(charaId))
      PanelShowAt(GetPart(11), kxSceneBattleSelect::IsCharaLocked(charaId) ? 0 : 100, true);
    else
      PanelHide(GetPart(11));
  }
  PanelShowAt(GetPart(2), side_ * 100, true);
  PanelShowAt(GetPart(3), side_ * 100, true);
  if (team_ != 0) {
    PanelHide(GetPart(4));
    PanelHide(GetPart(5));
  }
}

void kxUiBattleSelectCharObject::BuildSupport(int32_t instant) {
  DeleteSlotElements(support_);
  kxUiObject* window = GetPart(6);
  PanelPlayIn(window, support_.random != 0 || instant != 0 ? 1 : 0, 0);
  char attach[64];
  if (support_.placeholder == 0 && !support_.code.empty()) {
    char node[96];
    std::snprintf(node, sizeof node, "csel_support_%s", support_.code.c_str());
    std::snprintf(attach, sizeof attach, "dmy_csel_support_%dp", side_ + 1);
    support_.picture = CreateAttachedAnm(support_.picturePath, node, attach, window, "matrix");
    PanelShowAt(support_.picture, side_ * 100, true);
  }
  if (!support_.nameCode.empty()) {
    char node[96];
    std::snprintf(node, sizeof node, "name_l_%s", support_.nameCode.c_str());
    std::snprintf(attach, sizeof attach, "dmy_sp_name_%dp", side_ + 1);
    support_.name = CreateAttachedAnm(support_.namePath, node, attach, window, "matrix");
    PanelShowAt(support_.name, side_ * 100, true);
  }
  PanelShowAt(GetPart(8), side_ * 100, true);
  PanelShowAt(GetPart(7), side_ * 100, true);
  if (support_.placeholder != 0 || support_.random != 0 || team_ != 0) {
    PanelHide(GetPart(9));
    HideStockIcons();
    return;
  }
  const kxSupportCharaParamRow* record = GetSupportCharaParamRow(GetCharaIdByCode(support_.code.c_str()));
  // Without a record the type window stays as it was.
  if (record == nullptr) return;
  if (kxUiObject* part = GetPart(9)) part->SetVisible(1);
  bomCount_ = std::clamp(record->bombStock, 0, kBomIcons);
  revCount_ = std::clamp(record->reversalStock, 0, kRevIcons);
  typeIndex_ = record->selectIconFrame;
  ShowStockIcons();
}

void kxUiBattleSelectCharObject::HideStockIcons() {
  for (kxUiAnm* icon : bom_) PanelHide(icon);
  for (kxUiAnm* icon : rev_) PanelHide(icon);
  PanelHide(typeText_);
  PanelHide(typeLabel_);
  stockShown_ = 0;
}

void kxUiBattleSelectCharObject::ShowStockIcons() {
  // The shown bombs first, then the shown reversals, from the window's
  // stock node outward (to the left on side 1).
  const float step = iconSide_ == 1 ? -kStockIconStep : kStockIconStep;
  int32_t position = 0;
  auto place = [&](kxUiAnm* icon, bool shown) {
    if (icon == nullptr) return;
    if (!shown) {
      icon->SetVisible(0);
      return;
    }
    const zokxVector3 at(step * static_cast<float>(position++), 0.0f, 0.0f);
    icon->SetOffset(&at);
    // Each restarts on its side's colour frame.
    PanelShowAt(icon, iconSide_ * 100, false);
  };
  for (int32_t i = 0; i < kBomIcons; ++i) place(bom_[i], i < bomCount_);
  for (int32_t i = 0; i < kRevIcons; ++i) place(rev_[i], i < revCount_);
  if (typeText_ != nullptr) {
    typeText_->SetVisible(1);
    if (zokxClump* clump = typeText_->GetClump())
      clump->SetModelPattern(static_cast<uint32_t>(std::max(typeIndex_, 0)));
  }
  if (typeLabel_ != nullptr) typeLabel_->SetVisible(1);
  stockShown_ = 1;
}

void kxUiBattleSelectCharObject::SetNoSupport() {
  DeleteSlotElements(support_);
  PushHeap();
  support_.nameCode.clear();
  PopHeap();
  support_.random = 0;
  char attach[64];
  std::snprintf(attach, sizeof attach, "dmy_csel_support_%dp", side_ + 1);
  support_.picture = CreateAttachedAnm(kSupportTextFile, "csel_support_99blank01", attach, GetPart(6), "matrix");
  PanelShowAt(support_.picture, side_ * 100, true);
  PanelPlayIn(GetPart(6), 0, 0);
  for (const int32_t part : {7, 8, 9}) PanelHide(GetPart(part));
  HideStockIcons();
}

void kxUiBattleSelectCharObject::ShowFighter(int32_t instant) {
  for (kxUiObject* e : {fighter_.picture, fighter_.second, fighter_.name})
    if (e != nullptr) e->SetVisible(1);
  kxUiAnm* in = IsKindOf<kxUiAnm>(GetPart(0));
  if (in == nullptr) return;
  if (instant != 0 || in->IsFinished() != 0) PanelPlayIn(in, instant, 0);
}

void kxUiBattleSelectCharObject::ShowSupport(int32_t instant) {
  for (kxUiObject* e : {support_.picture, support_.second, support_.name})
    if (e != nullptr) e->SetVisible(1);
  kxUiAnm* in = IsKindOf<kxUiAnm>(GetPart(6));
  if (in == nullptr) return;
  if (instant != 0 || in->IsFinished() != 0) PanelPlayIn(in, instant, 0);
}

void kxUiBattleSelectCharObject::HideFighter() {
  PanelPlayBack(GetPart(0), -2.0f);
  if (fighter_.name != nullptr) elements.Remove(fighter_.name);
  fighter_.name = nullptr;
  for (const int32_t part : {2, 3, 4, 5, 11}) PanelHide(GetPart(part));
  fighter_.state = kSlotPlayingOut;
}

void kxUiBattleSelectCharObject::HideSupport() {
  PanelPlayBack(GetPart(6), -3.0f);
  for (const int32_t part : {7, 8, 9}) PanelHide(GetPart(part));
  HideStockIcons();
  support_.state = kSlotPlayingOut;
}

void kxUiBattleSelectCharObject::RewindSupport() {
  if (kxUiObject* part = GetPart(6)) part->SetVisible(1);
  PanelPlayBack(GetPart(6), -3.0f);
}

void kxUiBattleSelectCharObject::PlayOutAll() {
  PanelPlayBack(GetPart(0), -1.0f);
  if (team_ != 0) PanelPlayBack(GetPart(1), -1.0f);
  PanelPlayBack(GetPart(6), -1.0f);
  fighter_.state = kSlotPlayingOut;
  support_.state = kSlotPlayingOut;
}

bool kxUiBattleSelectCharObject::IsInFinished() const { return PanelPartDone(GetPart(0)) && PanelPartDone(GetPart(6)); }

void kxUiBattleSelectCharObject::StepSlot(Slot& slot, int32_t mainPart, bool fighter) {
  switch (slot.state) {
    case kSlotWaiting:
      if (SlotFilesReady(slot)) {
        if (fighter)
          BuildFighter(0);
        else
          BuildSupport(0);
        slot.subState = 0;
        slot.state = kSlotPlayingIn;
      }
      break;
    case kSlotPlayingIn:
      if (PanelPartDone(GetPart(mainPart))) {
        slot.state = kSlotShown;
        slot.subState = 0;
      }
      break;
    case kSlotPlayingOut:
      if (PanelPartDone(GetPart(mainPart))) {
        HideSlotElements(slot);
        slot.state = kSlotIdle;
        slot.subState = 0;
      }
      break;
    default: break;
  }
}

void kxUiBattleSelectCharObject::StepSlots() {
  StepSlot(fighter_, 0, true);
  StepSlot(support_, 6, false);
}
