#include "battle/ui/kxuibattlemorvantoicon.h"

#include "battle/duelmanager/kxduelmanager.h"
#include "battle/ui/kxuibattlemanager.h"
#include "battle/ui/player/kxuibattlehud.h"
#include "battle/ui/player/kxuibattlelifebar.h"
#include "cmn/kxgame.h"
#include "system/stage/kxstageid.h"
#include "ui/kxuianm.h"
#include "ui/kxuiclump.h"

namespace {

using D = kxUiPartDesc;
constexpr const char* kFile = kxUiBattleObject::kCommonFile;
constexpr const char* kBack = "mrv_vossarin_eff_back";
constexpr const char* kFront = "mrv_vossarin_eff_front";
// Extra parents after the part rows: the HUD root, both life bars' frames
// and both support gauges' roots.
constexpr int32_t kHudRoot = kxUiBattleMorvantoIcon::kPartCount;
constexpr int32_t kLifeBar0 = kHudRoot + 1, kLifeBar1 = kHudRoot + 2;
constexpr int32_t kSupport0 = kHudRoot + 3, kSupport1 = kHudRoot + 4;

// Held and hidden; side 1's rows take the mirror.
const kxUiPartDesc kParts[kxUiBattleMorvantoIcon::kPartCount] = {
    {kFile, "mrv_vossarin_icon", "dmy_mrv_vossarin_icon", D::kClump, kHudRoot, 0, 1, 0, D::kKeepTime},
    {kFile, "mrv_vossarin_icon_eff_back", "dmy_mrv_vossarin_eff_back", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kFile, "mrv_vossarin_icon_eff_front", "dmy_mrv_vossarin_eff_front", D::kAnm, 0, 0, 1, 0, D::kKeepTime},
    {kFile, kBack, "dmy_mrv_vossarin_eff_back", D::kAnm, kLifeBar0, 0, 1, 0, D::kKeepTime},
    {kFile, kFront, "dmy_mrv_vossarin_eff_front", D::kAnm, kLifeBar0, 0, 1, 0, D::kKeepTime},
    {kFile, kBack, "dmy_mrv_vossarin_eff_back", D::kAnm, kLifeBar1, 1, 1, 0, D::kKeepTime},
    {kFile, kFront, "dmy_mrv_vossarin_eff_front", D::kAnm, kLifeBar1, 1, 1, 0, D::kKeepTime},
    {kFile, kBack, "dmy_mrv_vossarin_eff_back_sp", D::kAnm, kSupport0, 0, 1, 0, D::kKeepTime},
    {kFile, kFront, "dmy_mrv_vossarin_eff_front_sp", D::kAnm, kSupport0, 0, 1, 0, D::kKeepTime},
    {kFile, kBack, "dmy_mrv_vossarin_eff_back_sp", D::kAnm, kSupport1, 1, 1, 0, D::kKeepTime},
    {kFile, kFront, "dmy_mrv_vossarin_eff_front_sp", D::kAnm, kSupport1, 1, 1, 0, D::kKeepTime},
};

kxUiObject* RootOf(kxUiBattleObject* object) { return object != nullptr ? object->GetPart(0) : nullptr; }

}  // namespace

bool kxUiBattleMorvantoIcon::IsMorvantoStage() {
  const kxDuelManager* duel = kxGame::Get().owned.duelManager;
  return duel != nullptr && static_cast<uint32_t>(duel->GetDuelParam().GetStageId()) == kxStageKeyToId(kStageKey);
}

void kxUiBattleMorvantoIcon::Build(kxUiObject* parent, const kxUiBattleManager* manager) {
  if (manager == nullptr) manager = kxUiBattleManager::Get();
  auto hud = [manager](int32_t side) {
    return manager != nullptr ? static_cast<kxUiBattleHud*>(manager->GetChild(kxUiBattleManager::kSide0Hud + side))
                              : nullptr;
  };
  auto lifeBar = [&hud](int32_t side) { return hud(side) != nullptr ? hud(side)->GetLifeBar() : nullptr; };
  auto support = [&hud](int32_t side) {
    return hud(side) != nullptr ? hud(side)->GetChild(kxUiBattleHud::kSupportGauge) : nullptr;
  };
  kxUiObject* const extra[5] = {parent, RootOf(lifeBar(0)), RootOf(lifeBar(1)), RootOf(support(0)), RootOf(support(1))};
  CreatePartsMirrored(kParts, kPartCount, parent, extra);
  UpdateAll(1);
}

void kxUiBattleMorvantoIcon::Show() {
  for (int32_t i = 0; i < partCount; ++i) {
    kxUiObject* part = GetPart(i);
    if (part == nullptr) continue;
    part->SetVisible(1);
    // The HUD's nodes settled while the part was hidden (and not updated):
    // it takes its node's place again on its next update.
    part->MarkDirty();
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(part)) anm->Play();
  }
}

void kxUiBattleMorvantoIcon::Hide() {
  for (int32_t i = 0; i < partCount; ++i) {
    kxUiObject* part = GetPart(i);
    if (part == nullptr) continue;
    if (kxUiAnm* anm = IsKindOf<kxUiAnm>(part)) anm->Stop();
    part->SetVisible(0);
  }
}
