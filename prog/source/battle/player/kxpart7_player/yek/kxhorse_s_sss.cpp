#include "battle/player/kxpart7_player/yek/kxhorse_s_sss.h"

#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "database/kxplayerparam.h"

KX_IMPLEMENT_TYPEINFO(kxHorse_S_SSS, "kxHorse_S_SSS", kxCharacter_Horse);

void kxHorse_S_SSS::SetRider(kxPlayer_HorsebackStyle* rider) {
  kxCharacter_Horse::SetRider(rider);
  if (rider == nullptr) return;
  typedRider = IsKindOf<kxPlayer_P_PPP>(rider);
}

bool kxHorse_S_SSS::UsesSecondSet() const {
  return typedRider != nullptr && typedRider->powerUpActive != 0 && GetCharaParam() != nullptr;
}

float kxHorse_S_SSS::GetParamF388() const {
  if (!UsesSecondSet()) return kxCharacter_Horse::GetParamF388();
  return static_cast<float>(kxParamRowInt(GetCharaParam(), 388 + kSecondSetOffset));
}

float kxHorse_S_SSS::GetParamF392() const {
  if (!UsesSecondSet()) return kxCharacter_Horse::GetParamF392();
  return static_cast<float>(kxParamRowInt(GetCharaParam(), 392 + kSecondSetOffset));
}

float kxHorse_S_SSS::GetParamFlag() const {
  if (!UsesSecondSet()) return kxCharacter_Horse::GetParamFlag();
  return static_cast<float>(kxParamRowInt(GetCharaParam(), 396 + kSecondSetOffset));
}

float kxHorse_S_SSS::GetParamF400() const {
  if (!UsesSecondSet()) return kxCharacter_Horse::GetParamF400();
  return static_cast<float>(kxParamRowInt(GetCharaParam(), 400 + kSecondSetOffset));
}

float kxHorse_S_SSS::GetParamWord404() const {
  if (!UsesSecondSet()) return kxCharacter_Horse::GetParamWord404();
  return kxParamRowFloat(GetCharaParam(), 404 + kSecondSetOffset);
}

bool kxHorse_S_SSS::GetParamPair408(int32_t* a, int32_t* b) const {
  if (!UsesSecondSet()) return kxCharacter_Horse::GetParamPair408(a, b);
  if (a != nullptr) *a = kxParamRowInt(GetCharaParam(), 408 + kSecondSetOffset);
  if (b != nullptr) *b = kxParamRowInt(GetCharaParam(), 412 + kSecondSetOffset);
  return true;
}

bool kxHorse_S_SSS::GetParamPair416(int32_t* a, int32_t* b) const {
  if (!UsesSecondSet()) return kxCharacter_Horse::GetParamPair416(a, b);
  if (a != nullptr) *a = kxParamRowInt(GetCharaParam(), 416 + kSecondSetOffset);
  if (b != nullptr) *b = kxParamRowInt(GetCharaParam(), 420 + kSecondSetOffset);
  return true;
}

void kxHorse_S_SSS::GetConditionFlags(uint32_t* flags) const {
  if (typedRider == nullptr) {
    kxCharacter_Horse::GetConditionFlags(flags);
    return;
  }
  if (flags == nullptr) return;
  *flags = typedRider->AddConditionBits(0);
  if (typedRider->IsEasyBeatActive()) *flags |= 0x40u;
}

bool kxHorse_S_SSS::UseAltStirrupParts() const {
  const int32_t anm = GetModel() != nullptr ? GetCurrentAnm() : 1;
  const bool off = (anm >= 154 && anm <= 156) || anm == 173 || anm == 174 || (anm >= 190 && anm <= 193) || anm == 484 ||
                   (anm >= 566 && anm <= 571) || (anm >= 575 && anm <= 577);
  return !off;
}

void kxHorse_S_SSS::OnEnterOut(zokxString previous) {
  // Left by a ride-off move, the horse stays where it stands.
  if (typedRider != nullptr && typedRider->horseBusy != 0) {
    ReleaseRiderWhereItStands();
    return;
  }
  kxCharacter_Horse::OnEnterOut(previous);
}
