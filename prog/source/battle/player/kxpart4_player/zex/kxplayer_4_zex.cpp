#include "battle/player/kxpart4_player/zex/kxplayer_4_zex.h"

#include "battle/character/kxcharactermanager.h"
#include "battle/player/kxpart4_player/zex/kxstand_4_voj.h"
#include "kxkernelmemory.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_4_ZEX, "kxPlayer_4_ZEX", kxPlayer_StandStyle);

kxPlayer_4_ZEX::kxPlayer_4_ZEX(kxCharacterManager& manager) : kxPlayer_StandStyle(manager) { Construct(&manager); }

kxPlayer_4_ZEX::kxPlayer_4_ZEX() { Construct(nullptr); }

void kxPlayer_4_ZEX::Construct(kxCharacterManager* manager) {
  if (manager != nullptr) AdoptOwnStand(*manager, kxNew<kxStand_4_VOJ>(*manager), kxStand_4_VOJ::kCharaId);
  standActionIds2[49] = 0;
  standActionIds2[50] = 0;
  SetEasyBeatStep(0, 50, 6, 0);
  SetEasyBeatStep(1, 51, 7, 0);
  SetEasyBeatStep(2, 68, 5, 0);
  SetEasyBeatStep(3, 114, 7, 0);
  standOnSpmEntries[0] = {50, 6, 0};
  standOnSpmEntries[1] = {51, 7, 0};
  standOnSpmEntries[2] = {68, 5, 0};
  standOnSpmEntries[3] = {117, 7, 0};
}

kxPlayer_4_ZEX::~kxPlayer_4_ZEX() { ReleaseOwnStand(); }

kxStand_4_VOJ* kxPlayer_4_ZEX::GetVoj() const { return IsKindOf<kxStand_4_VOJ>(GetStandCharacter()); }

void kxPlayer_4_ZEX::SetupPlayer(int32_t charaId, int32_t side, int32_t costume, int32_t colour,
                                 const kxDuelInput* sideSetting, bool isSupport) {
  kxPlayer_StandStyle::SetupPlayer(charaId, side, costume, colour, sideSetting, isSupport);
  AttachPartModel("4voj01", "4voj01", nullptr, nullptr);
}

int32_t kxPlayer_4_ZEX::PlayVoiceSlotOnce(int32_t id) {
  const kxPlayer* enemy = GetEnemy();
  if (enemy != nullptr && enemy->GetCharaId() == kSwapOpponent && id == kSwappedVoice) id = kSwapVoice;
  return kxPlayer_StandStyle::PlayVoiceSlotOnce(id);
}
