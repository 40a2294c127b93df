#include "battle/ui/player/kxuibattlehud.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/player/kxplayer.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "battle/ui/player/kxuibattlewinicon.h"
#include "cmn/kxgame.h"
#include "kxkernelmemory.h"

namespace {

using D = kxUiPartDesc;
// Part 0 is the given parent (the HUD root); part 1 the combo cut-in layout.
const kxUiPartDesc kParts[kxUiBattleHud::kPartCount] = {
    {nullptr, "", "", D::kAnm, D::kDefaultParent, 0, 1, 0, D::kKeepTime},
    {kxUiBattleObject::kCommonFile, "btl_combo_cutin", nullptr, D::kAnm, D::kNoParent, 0, 1, 0, D::kKeepTime},
};

}  // namespace

template <class T>
T* kxUiBattleHud::AddSideObject(int32_t index) {
  PushHeap();
  T* object = kxNew<T>();
  PopHeap();
  if (object == nullptr) return nullptr;
  AddChild(object);
  children_[index] = object;
  return object;
}

void kxUiBattleHud::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  CreateParts(kParts, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
  if (parts == nullptr) return;
  if (kxUiObject* cutin = parts[kComboCutin]) {
    const zokxVector3 depth(0.0f, 0.0f, GetDefaultDepth());
    cutin->SetOffset(&depth);
  }
  parts[kRoot] = parent;

  const kxPlayer* player = GetSidePlayer(side);
  const char* code = player != nullptr ? player->GetCharaCode() : nullptr;
  if (code == nullptr) code = "unknown";

  // The combo counter, heart-heat gauge, situation texts, guard gauge,
  // crisis mark, status icons, side arrow, practice command overlay,
  // support gauge and mark, the practice and online objects and the
  // fighter's own meter join here, in that order around the two below,
  // as their classes come.
  if (kxUiBattleLifeBar* lifeBar = AddSideObject<kxUiBattleLifeBar>(kLifeBar)) {
    lifeBar_ = lifeBar;
    lifeBar->Build(side, parent, code);
  }
  if (kxUiBattleWinIcon* winIcon = AddSideObject<kxUiBattleWinIcon>(kWinIcon)) {
    winIcon_ = winIcon;
    winIcon->Build(side, lifeBar_ != nullptr ? lifeBar_->GetPart(kxUiBattleLifeBar::kFrame) : nullptr);
  }
}

void kxUiBattleHud::SetFlags(int32_t value) {
  for (kxUiBattleObject* child : children_)
    if (child != nullptr) child->SetFlags(value);
  kxUiBattleObject::SetFlags(value);
}

bool kxUiBattleHud::IsPracticeLayout() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return !kxGame::IsPlayKind(4) && duel != nullptr && duel->GetDuelParam().IsMode3();
}

void kxUiBattleHud::SetHudDepthOffset(float z) {
  if (lifeBar_ != nullptr) lifeBar_->SetDepth(z);
}
