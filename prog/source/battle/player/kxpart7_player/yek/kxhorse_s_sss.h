#pragma once
// The horse of the fighter P_PPP (character id 103). It knows its rider as
// that fighter, shows the rider's bits in its own condition flags, moves
// with the second set of its movement values while the rider's power-up
// runs, keeps its alternate stirrup parts off while it plays the watching,
// cancel, guard, HHA and appeal animations, and stays where it stands when
// the rider left it with a ride-off move.

#include <cstdint>

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"

class kxPlayer_P_PPP;

class kxHorse_S_SSS : public kxCharacter_Horse {
  KX_DECLARE_TYPEINFO()
 public:
  // The second set of movement values follows the first in the parameter
  // row.
  static constexpr int32_t kSecondSetOffset = 36;

  explicit kxHorse_S_SSS(kxCharacterManager& manager) : kxCharacter_Horse(manager) {}

  // A rider of another class leaves the typed rider null: the horse then
  // answers as the horse kind does.
  void SetRider(kxPlayer_HorsebackStyle* rider) override;
  kxPlayer_P_PPP* GetTypedRider() const { return typedRider; }

  float GetParamF388() const override;
  float GetParamF392() const override;
  float GetParamFlag() const override;
  float GetParamF400() const override;
  float GetParamWord404() const override;
  bool GetParamPair408(int32_t* a, int32_t* b) const override;
  bool GetParamPair416(int32_t* a, int32_t* b) const override;
  void GetConditionFlags(uint32_t* flags) const override;
  bool UseAltStirrupParts() const override;
  void OnEnterOut(zokxString previous) override;

  kxPlayer_P_PPP* typedRider = nullptr;

 private:
  bool UsesSecondSet() const;
};
