#include "battle/player/kxpart7_player/qav/kxhorse_7_yiw.h"

#include "battle/player/kxpart7_player/qav/kxplayer_7_qav.h"

KX_IMPLEMENT_TYPEINFO(kxHorse_7_YIW, "kxHorse_7_YIW", kxCharacter_Horse);

void kxHorse_7_YIW::SetRider(kxPlayer_HorsebackStyle* value) {
  if (value == nullptr) return;
  kxCharacter_Horse::SetRider(value);
  rider = IsKindOf<kxPlayer_7_QAV>(value);
}

void kxHorse_7_YIW::GetConditionFlags(uint32_t* flags) const {
  kxCharacter_Horse::GetConditionFlags(flags);
  if (rider == nullptr || flags == nullptr) return;
  rider->AddConditionBits(flags);
  if (rider->IsEasyBeatActive()) *flags |= 0x40u;
}
