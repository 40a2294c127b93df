#pragma once
// A side's arrow over its skill objects: some projectiles and summons mark
// themselves on screen with their owner's arrow ("btl_arrow_1p" or
// "btl_arrow_2p" with its text), shown at the screen projection of a world
// point the skill object gives and following that point every frame while
// shown.

#include <cstdint>

#include "battle/ui/kxuibattleobject.h"
#include "math/zokxvector.h"

class kxUiBattleArrow : public kxUiBattleObject {
 public:
  enum Part : int32_t { kArrow1p = 0, kArrow2p = 1, kText1p = 2, kText2p = 3, kPartCount = 4 };
  enum Op : int32_t { kShow = 0, kHide = 1 };

  kxUiBattleArrow() = default;

  // Makes both sides' arrows (held, hidden) under `parent` (the HUD root);
  // only the side's own arrow is ever shown.
  void Build(int32_t side, kxUiObject* parent);
  // While the round is undecided: op 0 keeps the point for the arrow of
  // `index` (0 the 1p arrow, else the 2p arrow) and shows it there from its
  // start, op 1 hides it, any other op changes nothing. Returns the arrow
  // part, or null (and changes nothing) once the round is decided or
  // before it is judged.
  kxUiObject* Show(int32_t index, int32_t op, const zokxVector3* world);
  // Slot parts are not used: nothing, null.
  kxUiObject* ShowPart(int32_t slot, int32_t frames) override;
  // The slots; then, while the side has a fighter, its shown arrow follows
  // its stored point.
  void UpdateAll(int32_t arg) override;

  int32_t GetSide() const { return side_; }
  const zokxVector3& GetPoint(int32_t index) const { return points_[index == 0 ? 0 : 1]; }

 private:
  int32_t side_ = 0;
  zokxVector3 points_[2] = {zokxVector3(0.0f, 0.0f, 0.0f), zokxVector3(0.0f, 0.0f, 0.0f)};
};

// The side's arrow (Show with the side as index); null without the side's
// HUD or its arrow. Skill objects call it with op 0 every frame while they
// are marked and with op 1 when the marking ends.
kxUiObject* ShowSideArrow(int32_t side, int32_t op, const zokxVector3* world);
