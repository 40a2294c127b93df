#include "battle/ui/player/kxuibattlewinicon.h"

#include <cstdio>

#include "battle/duelmanager/kxduelmanager.h"
#include "cmn/kxgame.h"
#include "cmntypeinfo.h"
#include "sound/kxsndsys.h"
#include "ui/kxuianm.h"

namespace {

constexpr const char* kIconNodes[kxUiBattleWinIcon::kKinds] = {
    "win_icon_v", "win_icon_t", "win_icon_p", "win_icon_d", "win_icon_c", "win_icon_g", "win_icon_h",
};
constexpr const char* kSlotNodes[kxUiBattleWinIcon::kSlots] = {"dmy_win_icon01", "dmy_win_icon02", "dmy_win_icon03"};

}  // namespace

void kxUiBattleWinIcon::Build(int32_t side, kxUiObject* lifeFrame) {
  side_ = side;
  lifeFrame_ = lifeFrame;
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  rounds_ = duel != nullptr ? duel->GetDuelParam().GetRule().roundCount : 0;
  using D = kxUiPartDesc;
  const kxUiPartDesc table[kPartCount] = {
      {kCommonFile, "win_icon_eff", kSlotNodes[0], D::kAnm, D::kDefaultParent, 0, 1, 1, D::kKeepTime},
      {kCommonFile, "win_icon_blank", kSlotNodes[0], D::kClump, D::kDefaultParent, 0, 0, 0, D::kKeepTime},
      {kCommonFile, "win_icon_blank", kSlotNodes[1], D::kClump, D::kDefaultParent, 0, 0, 0, D::kKeepTime},
      {kCommonFile, "win_icon_blank", kSlotNodes[2], D::kClump, D::kDefaultParent, 0, 0, 0, D::kKeepTime},
      {nullptr, nullptr, kSlotNodes[0], D::kAnm, D::kDefaultParent, 0, 0, 0, D::kKeepTime},
      {nullptr, nullptr, kSlotNodes[1], D::kAnm, D::kDefaultParent, 0, 0, 0, D::kKeepTime},
      {nullptr, nullptr, kSlotNodes[2], D::kAnm, D::kDefaultParent, 0, 0, 0, D::kKeepTime},
  };
  CreateParts(table, kPartCount, lifeFrame, 0, nullptr);
  if (duel != nullptr && duel->GetDuelParam().IsMode3()) return;
  // The wins a side needs: more rounds than the frame has slots show only
  // the slots there are.
  const int32_t blanks = rounds_ > 0 ? rounds_ / 2 + 1 : 0;
  for (int32_t i = 0; i < blanks && i < kSlots; ++i)
    if (kxUiObject* blank = GetPart(kFirstBlank + i)) blank->SetVisible(1);
}

void kxUiBattleWinIcon::AddWin(int32_t kind) {
  if (kind < 0 || kind >= kKinds) return;
  // Past the round count, and past the frame's three slots (a longer match
  // would otherwise write icons beyond the part table).
  if (wins_ >= rounds_ || wins_ >= kSlots || parts == nullptr) return;
  const char* slotNode = kSlotNodes[wins_];
  CreateAnmPart(&parts[kFirstIcon + wins_], &elements, kCommonTextFile, kIconNodes[kind], slotNode, lifeFrame_,
                kFollowMode);
  if (kxUiAnm* effect = IsKindOf<kxUiAnm>(GetPart(kEffect))) {
    if (lifeFrame_ != nullptr) effect->AttachTo(lifeFrame_, slotNode, kFollowMode, 0);
    effect->SetTime(0);
    effect->Play();
  }
  if (kxSndSys* sound = kxSndSys::GetInstance()) sound->Play(kWinSound, -1);
  ++wins_;
}

bool kxUiBattleWinIcon::IsEffectFinished() const {
  const kxUiAnm* effect = IsKindOf<kxUiAnm>(GetPart(kEffect));
  return effect == nullptr || effect->IsFinished() != 0;
}
