#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"

KX_IMPLEMENT_TYPEINFO(kxPlayer_HorsebackStyle, "kxPlayer_HorsebackStyle", kxPlayer);

kxPlayer_HorsebackStyle::~kxPlayer_HorsebackStyle() {
  // The horse's body boxes are components of the rider: they go before the
  // rider's components do, and the horse keeps no pointer to a rider that
  // is gone.
  if (horse_ != nullptr) {
    horse_->GetBodyShapes().Clear();
    horse_->ForgetRider(this);
  }
}

void kxPlayer_HorsebackStyle::SetHorse(kxCharacter_Horse* horse) {
  horse_ = horse;
  if (horse != nullptr) horse->SetRider(this);
}

void kxPlayer_HorsebackStyle::ForgetHorse(const kxCharacter_Horse* horse) {
  if (horse_ == horse) horse_ = nullptr;
}

bool kxPlayer_HorsebackStyle::IsMounted() const {
  return horse_ != nullptr && riding != 0 && horse_->IsHorseState("Riding");
}

void kxPlayer_HorsebackStyle::PlaceHorseAtRider() {
  if (horse_ == nullptr) return;
  horse_->SetTransform(GetPositionRef(), GetFacingTarget());
}
