#pragma once
// The horseback style: the fighters that ride a horse. The style holds the
// horse it rides, the riding word and the mount link the horse reads and
// clears, and answers the two questions the horse asks every frame: whether
// its rider sits on it, and which animation the horse plays for one the
// rider asks for.
//
// The horse is handed over with SetHorse; the style does not own it (the
// character manager that made it does).

#include <cstdint>

#include "battle/player/kxplayer.h"

class kxCharacter_Horse;

class kxPlayer_HorsebackStyle : public kxPlayer {
  KX_DECLARE_TYPEINFO()
 public:
  explicit kxPlayer_HorsebackStyle(kxCharacterManager& manager) : kxPlayer(manager) {}
  kxPlayer_HorsebackStyle() = default;
  ~kxPlayer_HorsebackStyle() override;

  kxCharacter_Horse* GetHorse() const { return horse_; }
  // Hands the horse over and makes this fighter its rider.
  void SetHorse(kxCharacter_Horse* horse);
  // The horse is going: the style lets go of it.
  void ForgetHorse(const kxCharacter_Horse* horse);

  // True while the fighter sits on its horse: the horse is in "Riding" and
  // the riding word is set.
  virtual bool IsMounted() const;
  // The animation the horse plays in place of `*inOutId`: true when it
  // replaced the id. The style maps nothing; fighter classes with horse
  // animations of their own answer here.
  virtual bool MapHorseAnimation(int32_t* inOutId) const {
    (void)inOutId;
    return false;
  }
  // The horse at the rider's position with the rider's facing.
  void PlaceHorseAtRider();

  // Set while the fighter rides; the horse clears it when it throws the
  // rider off or the rider gets off.
  int32_t riding = 0;
  // Set while the fighter's motion is linked to the horse's; the horse
  // clears it when a forced dismount ends.
  int32_t mountLink = 0;

 private:
  kxCharacter_Horse* horse_ = nullptr;
};
