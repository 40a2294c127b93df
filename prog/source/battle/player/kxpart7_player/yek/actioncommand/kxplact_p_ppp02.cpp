#include "battle/player/kxpart7_player/yek/actioncommand/kxplact_p_ppp02.h"

#include "battle/player/kxpart7_player/yek/actioncommand/kxpppactionsupport.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxplayer/action/kxplayeractionmanager.h"
#include "battle/player/kxplayer/action/kxspmdata.h"

KX_IMPLEMENT_TYPEINFO(kxPlAct_P_PPP02, "kxPlAct_P_PPP02", kxPlAct_SpecialMove);

namespace {
constexpr int32_t kPppGaugeCostKind = 6;
}  // namespace

kxPlAct_P_PPP02::kxPlAct_P_PPP02(kxPlayer* owner, kxPlayerActionManager* manager, const char* name, int32_t priority)
    : kxPlAct_SpecialMove(owner, manager, name, priority), player(kxPppOf(owner)) {}

bool kxPlAct_P_PPP02::ReadParameters(const cmnXmlElement* element) {
  kxSpmData::ReadAnimationId(element, "endAnmID", &endAnimationId);
  int32_t endMode = 0;
  kxSpmData::ReadBool(element, "isEndMode", &endMode);
  int32_t cost = static_cast<int32_t>(gaugeCost);
  if (kxSpmData::ReadInt(element, "checkConsumption", &cost)) gaugeCost = static_cast<float>(cost);
  if (endMode != 0 && player != nullptr) {
    int32_t id = player->powerUpEndActionId;
    if (kxSpmData::ReadActionId(element, "actID", &id)) player->SetPowerUpEndActionId(id);
  }
  return kxPlAct_SpecialMove::ReadParameters(element);
}

bool kxPlAct_P_PPP02::IsExecutable(int32_t button) {
  if (player == nullptr) return false;
  if (player->powerUpActive == 0 && !player->HasGauge(gaugeCost)) return false;
  return kxPlAct_SpecialMove::IsExecutable(button);
}

bool kxPlAct_P_PPP02::IsReplacedWhenSealed() const { return player == nullptr || player->powerUpActive == 0; }

void kxPlAct_P_PPP02::Begin(int32_t previousId, kxPlayerActionCommand* previous) {
  kxPlayerActionCommand::Begin(previousId, previous);
  if (player == nullptr || manager == nullptr) return;
  bool played = false;
  if (player->powerUpActive == 0) {
    player->AddGauge(-gaugeCost, kPppGaugeCostKind);
    played = player->HasAnm(GetStartAnimationId()) && player->SetAnm(GetStartAnimationId(), 1.0f, -1, 0, 0, 0, 0);
    player->BeginPowerUp();
  } else {
    played = player->HasAnm(endAnimationId) && player->SetAnm(endAnimationId, 1.0f, -1, 0, 0, 0, 0);
    player->EndPowerUp();
  }
  if (!played) manager->RequestFallOrFallback();
}

bool kxPlAct_P_PPP02::Ctrl() {
  if (owner != nullptr && manager != nullptr && owner->IsAnmEnd()) manager->RequestFallOrFallback();
  return true;
}
