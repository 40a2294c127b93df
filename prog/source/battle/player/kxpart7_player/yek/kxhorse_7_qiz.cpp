#include "battle/player/kxpart7_player/yek/kxhorse_7_qiz.h"

#include "battle/player/kxpart7_player/yek/kxplayer_7_yek.h"

KX_IMPLEMENT_TYPEINFO(kxHorse_7_QIZ, "kxHorse_7_QIZ", kxCharacter_Horse);

void kxHorse_7_QIZ::GetConditionFlags(uint32_t* flags) const {
  kxCharacter_Horse::GetConditionFlags(flags);
  if (flags == nullptr || typedRider == nullptr) return;
  *flags |= kxPlayer_7_YEK::CorpseBits(typedRider->GetCorpseCount(), typedRider->IsSupportBody() != 0);
  if (typedRider->IsEasyBeatActive()) *flags |= 0x40u;
}

void kxHorse_7_QIZ::SetRider(kxPlayer_HorsebackStyle* rider) {
  kxCharacter_Horse::SetRider(rider);
  if (rider == nullptr) return;
  if (auto* own = IsKindOf<kxPlayer_7_YEK>(rider)) typedRider = own;
}

bool kxHorse_7_QIZ::UseAltStirrupParts() const {
  const int32_t anm = GetModel() != nullptr ? GetCurrentAnm() : 1;
  const bool off = (anm >= 154 && anm <= 156) || anm == 173 || anm == 174 || (anm >= 190 && anm <= 193) ||
                   (anm >= 566 && anm <= 571) || (anm >= 575 && anm <= 577);
  return !off;
}
