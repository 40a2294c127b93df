#include "battle/player/health/kxhealthfighterclass.h"

#include <cstring>

#include "battle/player/kxcharacter_horse/kxcharacter_horse.h"
#include "battle/player/kxpart4_player/quv/kxplayer_4_quv.h"
#include "battle/player/kxpart5_player/woj/kxplayer_5_woj.h"
#include "battle/player/kxpart5_player/xej/kxplayer_5_xej.h"
#include "battle/player/kxpart7_player/yek/kxplayer_p_ppp.h"
#include "battle/player/kxplayer.h"
#include "battle/player/kxplayer_horseback/kxplayer_horsebackstyle.h"
#include "battle/player/kxplayer_mode/kxplayer_modestyle.h"

// The fighter and style classes these read do not exist yet, except for the
// draining fighter, whose constants are the player's own, the fighter with
// the distorting Stand, the hair fighter QUV, the horseback style and the
// mode style: each other answer is "not that fighter" until its class brings the
// value it holds.

bool kxHealthIsOfClass(const kxPlayer* player, const char* className) {
  if (player == nullptr || className == nullptr) return false;
  for (const kxTypeInfo* node = player->GetTypeInfo(); node != nullptr; node = node->parent) {
    if (node->name != nullptr && std::strcmp(node->name, className) == 0) return true;
  }
  return false;
}

bool kxHealthGetVirusDamperMode(const kxPlayer* player, bool* alternateMode) {
  const kxPlayer_5_XEJ* xej = IsKindOf<const kxPlayer_5_XEJ>(player);
  if (xej == nullptr) return false;
  if (alternateMode != nullptr) *alternateMode = xej->IsStandDistorted();
  return true;
}

bool kxHealthGetStyleMode(const kxPlayer* player, int32_t* mode) {
  const kxPlayer_ModeStyle* style = IsKindOf<const kxPlayer_ModeStyle>(player);
  if (style == nullptr) return false;
  if (mode != nullptr) *mode = style->GetModeState();
  return true;
}

bool kxHealthIsAbsorbSource(const kxPlayer* player) { return kxHealthIsOfClass(player, "kxPlayer_F_FFF"); }

bool kxHealthGetAgingLevel(const kxPlayer* player, int32_t* level) {
  const kxPlayer_5_WOJ* woj = IsKindOf<const kxPlayer_5_WOJ>(player);
  if (woj == nullptr) return false;
  if (level != nullptr) *level = woj->agingLevel;
  return true;
}

bool kxHealthRaiseAging(kxPlayer* player) {
  kxPlayer_5_WOJ* woj = IsKindOf<kxPlayer_5_WOJ>(player);
  if (woj == nullptr) return false;
  woj->RaiseAgingLevel();
  return true;
}

bool kxHealthGetHairPlantValue(const kxPlayer* player, float* value) {
  const kxPlayer_4_QUV* quv = IsKindOf<const kxPlayer_4_QUV>(player);
  if (quv == nullptr) return false;
  if (value != nullptr) *value = quv->hairPlantValue;
  return true;
}

bool kxHealthResetHairPlantValue(kxPlayer* player) {
  kxPlayer_4_QUV* quv = IsKindOf<kxPlayer_4_QUV>(player);
  if (quv == nullptr) return false;
  quv->hairPlantValue = 0.0f;
  return true;
}

kxCharacterBase* kxHealthGetMount(const kxPlayer* player) {
  const kxPlayer_HorsebackStyle* rider = IsKindOf<const kxPlayer_HorsebackStyle>(player);
  if (rider == nullptr || rider->IsRiding() == 0) return nullptr;
  return rider->GetHorse();
}

kxCharacterBase* kxHealthGetLinkedObject(const kxPlayer* player) {
  // The companion the fighter carries while it is out.
  const kxPlayer_P_PPP* fighter = IsKindOf<const kxPlayer_P_PPP>(player);
  if (fighter == nullptr || !fighter->IsCompanionActive()) return nullptr;
  return fighter->GetCompanion();
}

// A fighter in subspace is in range only while it can be reached: not
// invincible, and with its first body shape in the collision.
bool kxHealthIsRangeReactionOn(const kxPlayer* player) { return player != nullptr && player->subspace != 0; }

bool kxHealthTestSecondRange(const kxPlayer* player) {
  return player != nullptr && const_cast<kxPlayer*>(player)->GetBodyShapes().IsEnabled(0);
}
