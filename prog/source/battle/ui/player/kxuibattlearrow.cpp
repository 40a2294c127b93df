#include "battle/ui/player/kxuibattlearrow.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "cmn/kxgame.h"
#include "cmn/kxgameutil.h"
#include "cmntypeinfo.h"
#include "ui/kxuianm.h"

namespace {

using D = kxUiPartDesc;
constexpr const char* kFile = kxUiBattleObject::kCommonFile;
constexpr const char* kText = kxUiBattleObject::kCommonTextFile;

// Held and hidden; the texts follow their arrows.
const kxUiPartDesc kParts[kxUiBattleArrow::kPartCount] = {
    {kFile, "btl_arrow_1p", nullptr, D::kAnm, D::kDefaultParent, 0, 1, 0, D::kKeepTime},
    {kFile, "btl_arrow_2p", nullptr, D::kAnm, D::kDefaultParent, 0, 1, 0, D::kKeepTime},
    {kText, "btl_arrow_1p_txt", "dmy_btl_arrow_1p_txt", D::kAnm, kxUiBattleArrow::kArrow1p, 0, 1, 0, D::kKeepTime},
    {kText, "btl_arrow_2p_txt", "dmy_btl_arrow_2p_txt", D::kAnm, kxUiBattleArrow::kArrow2p, 0, 1, 0, D::kKeepTime},
};

// The round runs and has no result yet.
bool IsRoundUndecided() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  if (duel == nullptr) return false;
  const kxDuelJudge& judge = duel->GetJudge();
  return judge.IsActive() && judge.GetRecord(-1).result == kxDuelJudge::kUndecided;
}

void PlaceAt(kxUiObject* arrow, const zokxVector3& world) {
  zokxVector3 screen(0.0f, 0.0f, 0.0f);
  WorldToUiScreen(&screen, &world);
  arrow->SetPosition(screen.x, screen.y, screen.z);
}

}  // namespace

void kxUiBattleArrow::Build(int32_t side, kxUiObject* parent) {
  side_ = side;
  CreateParts(kParts, kPartCount, parent, side == 1 ? 1 : 0, nullptr);
  UpdateAll(0);
}

kxUiObject* kxUiBattleArrow::ShowPart(int32_t slot, int32_t frames) {
  (void)slot;
  (void)frames;
  return nullptr;
}

kxUiObject* kxUiBattleArrow::Show(int32_t index, int32_t op, const zokxVector3* world) {
  if (!IsRoundUndecided()) return nullptr;
  const int32_t i = index == 0 ? 0 : 1;
  kxUiObject* part = GetPart(i == 0 ? kArrow1p : kArrow2p);
  kxUiAnm* arrow = IsKindOf<kxUiAnm>(part);
  // The arrow's text shows and hides with it.
  kxUiAnm* text = IsKindOf<kxUiAnm>(GetPart(i == 0 ? kText1p : kText2p));
  if (op == kShow && arrow != nullptr) {
    if (world != nullptr) points_[i] = *world;
    for (kxUiAnm* anm : {arrow, text}) {
      if (anm == nullptr) continue;
      anm->CancelPlayTo();
      anm->SetTime(0);
      anm->SetVisible(1);
      anm->Play();
    }
    PlaceAt(arrow, points_[i]);
  } else if (op == kHide && part != nullptr) {
    part->SetVisible(0);
    if (text != nullptr) text->SetVisible(0);
  }
  return part;
}

void kxUiBattleArrow::UpdateAll(int32_t arg) {
  kxUiBattleObject::UpdateAll(arg);
  if (GetSidePlayer(side_) == nullptr) return;
  const int32_t i = side_ == 0 ? 0 : 1;
  kxUiObject* arrow = GetPart(i == 0 ? kArrow1p : kArrow2p);
  if (arrow != nullptr && arrow->active != 0 && arrow->visible != 0) PlaceAt(arrow, points_[i]);
}

kxUiObject* ShowSideArrow(int32_t side, int32_t op, const zokxVector3* world) {
  kxUiBattleHud* hud = kxUiBattleManager::GetSideHud(side);
  kxUiBattleArrow* arrow = hud != nullptr ? hud->GetArrow() : nullptr;
  return arrow != nullptr ? arrow->Show(side, op, world) : nullptr;
}
