#include "battle/player/kxpart3_player/yiq/kxplayer_3_yiq.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxpart3_player/yiq/kxstand_3_kuj.h"
#include "battle/player/kxplayer/cpu/kxhashedname.h"
#include "battle/player/kxplayer/kxplayerinput.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_3_YIQ, "kxPlayer_3_YIQ", kxPlayer_StandStyle);

namespace {
constexpr int32_t kActAtkM = 50;
}  // namespace

kxPlayer_3_YIQ::kxPlayer_3_YIQ(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_3_YIQ::kxPlayer_3_YIQ() { Construct(nullptr); }

void kxPlayer_3_YIQ::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_3_KUJ>(*manager), kStandCharaId);
  // Medium, heavy, the first special move heavy, the first super; with the
  // Stand on the sixth special move medium in place of the first.
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 67, 7, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {72, 6, 0};
  standOnSpmEntries[3] = {114, 7, 0};
}

kxPlayer_3_YIQ::~kxPlayer_3_YIQ() { ReleaseOwnStand(); }

kxStand_3_KUJ* kxPlayer_3_YIQ::GetTrapStand() const { return IsKindOf<kxStand_3_KUJ>(GetStandCharacter()); }

void kxPlayer_3_YIQ::StartGhhaFollow() {
  kxPlayer_StandStyle::StartGhhaFollow();
  if (kxStand_3_KUJ* kuj = GetTrapStand()) kuj->ClearTrap();
}

void kxPlayer_3_YIQ::EvalCpuCondition(zokxVector<uint32_t>* keys) const {
  static const kxHashedName trapOn("YIQ_TRAP_ON"), trapOff("YIQ_TRAP_OFF");
  const kxStand_3_KUJ* kuj = GetTrapStand();
  keys->push_back(kuj != nullptr && kuj->IsTrapLaid() ? trapOn.hash : trapOff.hash);
  kxPlayer_StandStyle::EvalCpuCondition(keys);
}

int32_t kxPlayer_3_YIQ::IsBlockedInStandRush(int32_t id) const {
  if (id != kActAtkM) return kxPlayer_StandStyle::IsBlockedInStandRush(id);
  if (IsOnGround() != 0) return 1;
  return IsCpuActive() == 0 && GetInput().IsLowDirection() ? 1 : 0;
}
