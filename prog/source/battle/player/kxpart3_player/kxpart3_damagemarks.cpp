#include "battle/player/kxpart3_player/kxpart3_damagemarks.h"

#include "battle/player/damage/kxdamageinfo.h"
#include "battle/player/kxcharacter_base/kxcharactereffect.h"
#include "battle/player/kxplayer.h"

namespace {

constexpr int32_t kMarkBitA = 23, kMarkBitB = 69;
constexpr int32_t kMarkEffect = 30;
struct Mark {
  const char* name;
  const char* coord;
};
constexpr Mark kMarks[] = {
    {"RDMG_CL_L", "l clavicle"}, {"RDMG_CL_R", "r clavicle"}, {"RDMG_KN_L", "l knee"}, {"RDMG_KN_R", "r knee"}};

}  // namespace

void kxPlayDamageMarks(kxPlayer& player, const kxDamageInfo& hit) {
  if (!hit.attributes.Has(kMarkBitA) && !hit.attributes.Has(kMarkBitB)) return;
  kxCharacterEffect* effects = player.GetEffects();
  if (effects == nullptr) return;
  for (const Mark& mark : kMarks) effects->StopByName(mark.name, 0);
  for (const Mark& mark : kMarks)
    effects->PlayOnCoord(kMarkEffect, mark.name, mark.coord, mark.coord, 1, 0, nullptr, -1);
}
